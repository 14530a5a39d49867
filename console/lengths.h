// Text and integer lengths.
#pragma once

#include <cstdint>
#include <string>

// Positions (from 1) of the first and last non-blank characters of `text`;
// an all-blank text of length L >= 1 gives L and L; an empty text 1 and 0.
void textlen(int& ifirst, int& ilast, const std::string& text);
// Number of characters of the decimal text of iv, minus sign included.
void integlen(int& n, int32_t iv);
// A text at a fixed length: cut to its first n characters or padded with
// blanks.
std::string textFit(const std::string& s, int n);
// text(ifirst:ilast) as the callers print it.
std::string textTrim(const std::string& text);

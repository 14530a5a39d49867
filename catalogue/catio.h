// Console helpers shared by the catalogue routines: every line goes to the
// standard output unit, in the line shapes that the catalogue menus and
// summaries use.
#pragma once

#include <cstdint>
#include <string>

#include "console/fields.h"

namespace catio {

extern const std::string kDash43;  // 43 hyphens
extern const std::string kDash32;  // 32 hyphens
extern const std::string kEq43;    // 43 equals signs

void out(const Line& line);
// A line of one text (one blank before it).
void text(const std::string& s);
// label, one blank, an integer in 6 columns [, one blank, trailing text].
void count(const std::string& label, int64_t v, const std::string& trailing = "");
// label, one blank, T or F.
void flag(const std::string& label, bool b);
// A name shown in its 40-character field.
std::string name40(const std::string& s);
// The help box of the reader and the writer (after its banner).
void formatHelp();

}  // namespace catio

// Numbers written into texts of a computed width, for labels and files
// where a value stands without surrounding blanks. `cstr` is the caller's
// buffer: its current size is its length (it is lengthened with blanks when
// shorter than the width asked); the result occupies its first characters
// and every character after it is a blank. Callers print cstr(1:nchar).
// A value that needs more room than allowed is reported and written as "9"s;
// an invalid width and decimals pair is reported and written as "X"s.
#pragma once

#include <cstdint>
#include <string>

// iv left-aligned in exactly its own width, at most nmax characters.
void intg2char(std::string& cstr, int32_t& nchar, int32_t nmax, int32_t iv);
// rv in fixed point with ndec decimals, at most nmax characters (fewer
// decimals when the width is capped).
void real2charf1(std::string& cstr, int32_t& nchar, int32_t ndec, int32_t nmax, float rv);
// The text of real2charf1 appended to `out` without a temporary, for a value
// it writes without a message; false (nothing appended) otherwise.
bool appendReal2charf1(std::string& out, int32_t ndec, int32_t nmax, float rv);
// The same text written at p (room for nmax characters); returns the end, or
// nullptr (nothing written) where appendReal2charf1 would return false.
char* putReal2charf1(char* p, int32_t ndec, int32_t nmax, float rv);
// rv in m characters, in fixed point or in exponent form.
void real2charfe(std::string& cstr, int32_t m, float rv);
// rv as Fm.n (valid for 1 <= m <= 99, n < m).
void careafmpn(std::string& cstr, int32_t m, int32_t n, float rv);
// rv as Em.n (valid for 7 <= m <= 99, n <= m - 7).
void careaempn(std::string& cstr, int32_t m, int32_t n, float rv);

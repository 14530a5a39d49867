// Numbers written into texts of a computed width, for labels and files
// where a value stands without surrounding blanks. `cstr` is the caller's
// buffer: its current size is its length (it is lengthened with blanks when
// shorter than the width asked); the result occupies its first characters
// and every character after it is a blank. Callers print cstr(1:nchar).
// A value that needs more room than allowed is reported and written as "9"s;
// an invalid width and decimals pair is reported and written as "X"s.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "console/digits.h"
#include "console/fields.h"

// iv left-aligned in exactly its own width, at most nmax characters.
void intg2char(std::string& cstr, int32_t& nchar, int32_t nmax, int32_t iv);
// rv in fixed point with ndec decimals, at most nmax characters (fewer
// decimals when the width is capped).
void real2charf1(std::string& cstr, int32_t& nchar, int32_t ndec, int32_t nmax, float rv);
// The text of real2charf1 appended to `out` without a temporary, for a value
// it writes without a message; false (nothing appended) otherwise.
bool appendReal2charf1(std::string& out, int32_t ndec, int32_t nmax, float rv);
// The same text written at p (room for nmax characters, which may change
// after the text); returns the end, or nullptr (nothing written) where
// appendReal2charf1 would return false. Inline (defined below): every plot
// coordinate is written this way.
inline char* putReal2charf1(char* p, int32_t ndec, int32_t nmax, float rv);
// rv in m characters, in fixed point or in exponent form.
void real2charfe(std::string& cstr, int32_t m, float rv);
// rv as Fm.n (valid for 1 <= m <= 99, n < m).
void careafmpn(std::string& cstr, int32_t m, int32_t n, float rv);
// rv as Em.n (valid for 7 <= m <= 99, n <= m - 7).
void careaempn(std::string& cstr, int32_t m, int32_t n, float rv);

// The width rule of real2charf1, shared by its writers.
namespace numtext {

// 10 raised to -ndec in single precision, as 1 / 10**ndec.
constexpr float tenToMinus(int32_t ndec) {
  float p = 1.0f;
  for (int32_t i = 0; i < ndec; ++i) p *= 10.0f;
  return 1.0f / p;
}

// One unit of the last of ndec decimals, widened by 1e-7 (the margin of the
// width), for the usual decimals: the same single-precision operations as
// at run time, done once.
inline constexpr float kUnitWidened[] = {
    tenToMinus(0) + 1e-7f, tenToMinus(1) + 1e-7f, tenToMinus(2) + 1e-7f,
    tenToMinus(3) + 1e-7f, tenToMinus(4) + 1e-7f, tenToMinus(5) + 1e-7f,
    tenToMinus(6) + 1e-7f, tenToMinus(7) + 1e-7f, tenToMinus(8) + 1e-7f,
};

inline float unitWidened(int32_t ndec) {
  return ndec >= 0 && ndec <= 8 ? kUnitWidened[ndec] : tenToMinus(ndec) + 1e-7f;
}

// Number of decimal digits of the integer part of |x|, x at least 2^63 (a
// float up to 2^128): the digits printf gives its exact integer.
int32_t digitCountWide(double ax);

// Number of decimal digits of the integer part of |x| >= 1, exactly.
inline int32_t digitCount(float x) {
  const double ax = std::fabs(static_cast<double>(x));
  if (ax < 9223372036854775808.0) {  // 2^63
    // The conversion truncates, which is the floor of a non-negative value.
    return digits::count(static_cast<uint64_t>(static_cast<int64_t>(ax)));
  }
  return digitCountWide(ax);
}

// The width rule of real2charf1, used by f1Layout and putShortF1. The
// integer digits of its text for rv are those of |rv| widened by d (one
// unit of the last decimal and the margin: unitWidened) away from zero,
// counted by `count` (digitCount, or a caller's shorter count where it
// knows the magnitude's range); 1 where |rv| widened by d toward zero is
// below 1 (the 0 before the point).
template <class Count>
[[gnu::always_inline]] inline int32_t integerDigits(float rv, float d, Count count) {
  if (rv < 0.0f) return rv + d <= -1.0f ? count(-(rv - d)) : 1;
  return rv - d >= 1.0f ? count(rv + d) : 1;
}

// The width of that text: the sign, the integer digits, the point and the
// decimals.
constexpr int32_t fixedWidth(int32_t nint, int32_t ndec, bool neg) {
  return nint + ndec + 1 + (neg ? 1 : 0);
}

// The width and decimals real2charf1 gives a finite value: the width rule
// above, at most nmax characters (decimals given up first).
inline void f1Layout(int32_t ndec, int32_t nmax, float rv, int32_t& nint, int32_t& nchar,
                     int32_t& decimals) {
  nint = integerDigits(rv, unitWidened(ndec), [](float w) { return digitCount(w); });
  nchar = fixedWidth(nint, ndec, rv < 0.0f);
  decimals = ndec;
  if (nchar > nmax) {
    nchar = nmax;
    decimals = nmax - nint - 2;
  }
}

// putReal2charf1 for any value and width.
char* putReal2charf1General(char* p, int32_t ndec, int32_t nmax, float rv);

// The text of f1Layout and putF for a short value, built in a register:
// ndec <= 3, |rv| below kShortBound[ndec] and its rounded integer part ip
// below 10^4. Below the bound a float's spacing is at most a quarter of a
// unit u of the last decimal, so the widened value w = |rv| + u + 1e-7 that
// the width rule counts lies between |rv| + 3u/4 and |rv| + 5u/4 and its
// integer part is ip or ip + 1: it has the digits of ip, or one more
// exactly when w reaches the next power of ten (the one more is a leading
// blank). nullptr (nothing written) outside that case or when the width
// passes nmax. With nmax of 10 or more the text is stored in one piece,
// and places after it within the nmax may change.
inline constexpr float kShortBound[4] = {8388608.0f, 524288.0f, 65536.0f, 8192.0f};

[[gnu::always_inline]] inline char* putShortF1(char* p, int32_t ndec, int32_t nmax, float rv) {
  const float a = std::fabs(rv);
  if (ndec < 0 || ndec > 3 || !(a < kShortBound[ndec])) return nullptr;
  // |rv| x 10^ndec is exact in a double; adding a half and truncating
  // rounds halves up, as putF does.
  const uint32_t q = static_cast<uint32_t>(
      static_cast<int64_t>(static_cast<double>(a) * digits::pow10AsDouble(ndec) + 0.5));
  const uint32_t unit = static_cast<uint32_t>(digits::kPow10[ndec]);
  const uint32_t ip = q / unit;
  if (ip >= 10000) return nullptr;
  const uint32_t fp = q - ip * unit;
  // ip in four digits, the point and the decimals; the leading zeros of
  // ip, at most three, are shifted out.
  const uint64_t four = digits::fourWord(ip);
  const int zeros = digits::leadingZeros(four);
  const int nd = 4 - zeros;
  uint64_t decimals = 0;
  switch (ndec) {
    case 0: break;
    case 1: decimals = '0' + fp; break;
    case 2: decimals = digits::pairWord(fp); break;
    default: decimals = ('0' + fp / 100) | digits::pairWord(fp % 100) << 8; break;
  }
  const uint64_t text = (four | static_cast<uint64_t>('.') << 32 | decimals << 40) >> (8 * zeros);
  const int len = 5 + ndec - zeros;  // digits, point, decimals
  const bool neg = rv < 0.0f;
  // The widened magnitude has the nd digits of ip or one more.
  const int32_t nint = integerDigits(rv, kUnitWidened[ndec], [nd](float w) {
    return nd + (w >= digits::kPow10Float[nd] ? 1 : 0);
  });
  if (fixedWidth(nint, ndec, neg) > nmax) return nullptr;
  if (nint > nd) *p++ = ' ';
  if (neg) *p++ = '-';
  // At most a blank and a sign before the eight bytes: within ten.
  if (nmax >= 10)
    digits::storeLowInRoom(p, text, len);
  else
    digits::storeLow(p, text, len);
  return p + len;
}

}  // namespace numtext

// The usual cases inline, so that a caller's constant decimals fold into the
// digit writer: a short value (above), else a value below 1e9 (finite)
// whose width is not capped.
[[gnu::always_inline]] inline char* putReal2charf1(char* p, int32_t ndec, int32_t nmax, float rv) {
  if (char* end = numtext::putShortF1(p, ndec, nmax, rv)) return end;
  if (ndec >= 0 && ndec <= 8 && std::fabs(rv) < 1e9f) {
    int32_t nint, nchar, decimals;
    numtext::f1Layout(ndec, nmax, rv, nint, nchar, decimals);
    if (decimals == ndec && nchar <= 99) return fld::putF(p, rv, nchar, ndec);
  }
  return numtext::putReal2charf1General(p, ndec, nmax, rv);
}

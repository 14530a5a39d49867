// The numbers of fixed columns: a sign, a magnitude of at most 18 digits
// and a count of decimals, read from a fixed number of columns. The
// catalogue's records, the map's line files and the drivers' settings files
// read their numeric fields through here.
//
// `parseNumber` is the complete rule; `readNumber` reads the usual shape in
// one pass and hands anything else to `parseNumber`, which gives the same
// result for that shape. `readNumber` is always inlined, so that a reader
// that knows a field's width and decimals at compile time gets a loop of
// fixed bounds for it. `toFloat` makes the single-precision value of what
// they read; `readInt` and `readReal` read a field that must hold a number
// (at least one digit, or no character at all) into a 32-bit integer or a
// float.
#pragma once

#include <cstdint>
#include <string>

#include "console/digits.h"

namespace fieldscan {

// Reads the numeric field p[0..n) (blanks ignored, an all-blank field is 0).
// Integer fields take a sign and digits; decimal fields also one decimal
// point, and without it their last `dec` digits are the decimals.
inline bool parseNumber(const char* p, int n, bool decimal, int dec, bool& neg, int64_t& mant,
                        int& scale) {
  neg = false;
  mant = 0;
  int digits = 0, after = 0;
  bool sign = false, point = false, seen = false;
  for (int k = 0; k < n; ++k) {
    const char c = p[k];
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') {
      if (digits >= 18) return false;
      seen = true;
      mant = mant * 10 + (c - '0');
      if (mant != 0 || digits > 0) ++digits;
      if (point) ++after;
    } else if ((c == '-' || c == '+') && !sign && !point && !seen) {
      sign = true;
      neg = c == '-';
    } else if (c == '.' && decimal && !point) {
      point = true;
    } else {
      return false;
    }
  }
  scale = point ? after : dec;
  return true;
}

// The usual shape of a numeric field, read in one pass: leading blanks, an
// optional sign, digits, and in a decimal field a decimal point and digits,
// filling the field to its end. Anything else (inner or trailing blanks,
// more than 18 digits, a bad character) goes to parseNumber, which gives the
// same value for this shape.
#if defined(__GNUC__)
__attribute__((always_inline))
#endif
inline bool readNumber(const char* p, int n, bool decimal, int dec, bool& neg, int64_t& mant,
                       int& scale) {
  const char* q = p;
  const char* const e = p + n;
  while (q != e && *q == ' ') ++q;
  neg = false;
  if (q != e && (*q == '-' || *q == '+')) neg = *q++ == '-';
  uint64_t m = 0;
  const char* const first = q;
  while (q != e && static_cast<unsigned>(*q - '0') < 10u) m = m * 10 + static_cast<unsigned>(*q++ - '0');
  int digits = static_cast<int>(q - first);
  scale = dec;
  if (q != e && *q == '.' && decimal) {
    const char* const point = ++q;
    while (q != e && static_cast<unsigned>(*q - '0') < 10u) m = m * 10 + static_cast<unsigned>(*q++ - '0');
    scale = static_cast<int>(q - point);
    digits += scale;
  }
  if (q != e || digits > 18) return parseNumber(p, n, decimal, dec, neg, mant, scale);
  mant = static_cast<int64_t>(m);
  return true;
}

// The nearest float to (neg ? -1 : 1) * mant / 10^scale, for scale 0 to 18:
// both operands are exact and the quotient is rounded once to double and
// then to single precision, which gives the nearest float for the fields
// read here (below 2^53 and at most 12 decimals; a longer mantissa may be
// off by one unit in its last place).
inline float toFloat(bool neg, int64_t mant, int scale) {
  const float v = static_cast<float>(static_cast<double>(mant) / digits::pow10AsDouble(scale));
  return neg ? -v : v;
}

// Columns col..col+width-1 (counted from 1) of `rec`, columns past its end
// read as blanks.
std::string columns(const std::string& rec, int col, int width);

// The field p[0..n) as an integer: blanks ignored (an all-blank field is 0),
// a sign and at least one digit, the magnitude at most 2147483647. False,
// with v unchanged, for anything else.
bool readInt(const char* p, int n, int32_t& v);
// The field p[0..n) as a decimal number: blanks ignored (an all-blank field
// is 0), a sign, digits and at most one decimal point, at least one digit;
// without a point the last `dec` digits are the decimals. The nearest float
// to the decimal value (fields of at most 13 columns). False, with v
// unchanged, for anything else.
bool readReal(const char* p, int n, int dec, float& v);

}  // namespace fieldscan

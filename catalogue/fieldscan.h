// The numeric fields of a record line: a sign, a magnitude of at most 18
// digits and a count of decimals, read from a fixed number of columns.
//
// `parseNumber` is the complete rule; `readNumber` reads the usual shape in
// one pass and hands anything else to `parseNumber`, which gives the same
// result for that shape. `readNumber` is always inlined, so that a reader
// that knows a field's width and decimals at compile time gets a loop of
// fixed bounds for it.
#pragma once

#include <cstdint>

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

}  // namespace fieldscan

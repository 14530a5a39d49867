// The decimal digits of unsigned integers: the powers of ten, how many
// digits a number has, and its digits written into a buffer. Every field,
// number text, record and plot-file writer counts and writes integer digits
// through these few functions.
//
//   kPow10[n]              10^n, n = 0 to 19 (every power of ten in 64 bits)
//   pow10AsDouble(n)       10^n as a double, n = 0 to 18
//   count(v)               the digits of v ("0" has one)
//   magnitude(v)           |v| of a signed v, as an unsigned integer
//   writePair(p, v)        the two digits of v below 100
//   writeBefore(end, v)    the digits of v ending just before `end`
//   write(p, v)            the digits of v from p
//   writePadded(p, v, n)   v in exactly n digits, leading zeros
//
// The writers put two digits at a time from a table of the pairs 00 to 99,
// and never write a terminating NUL; the caller provides the room (20
// characters hold any uint64_t).
#pragma once

#include <cstdint>

namespace digits {

// 10^n, n = 0 to 19.
inline constexpr uint64_t kPow10[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// 10^n (0 <= n <= 18) as a double: exact, since 10^n = 2^n 5^n and 5^18 has
// 42 bits; below 2^63, so it converts as a signed integer.
constexpr double pow10AsDouble(int n) {
  return static_cast<double>(static_cast<int64_t>(kPow10[n]));
}

// The number of decimal digits of v; 1 for 0. A v of b significant bits
// has floor(b log10 2) digits or one more (1233 / 4096 is log10 2 to within
// what 64 bits need), and the power of ten decides between the two. v | 1
// has the digits of v (an even v + 1 is never a power of ten above 1) and
// makes 0 count as 1.
constexpr int count(uint64_t v) {
  v |= 1;
  const int t = ((64 - __builtin_clzll(v)) * 1233) >> 12;
  return t + (v >= kPow10[t] ? 1 : 0);
}

// |v| as an unsigned integer (exact for the most negative v).
constexpr uint64_t magnitude(int64_t v) {
  return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// The two digits of every number below 100, one pair after another.
inline constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The two digits of v (below 100) at p.
inline void writePair(char* p, unsigned v) {
  p[0] = kDigitPairs[2 * v];
  p[1] = kDigitPairs[2 * v + 1];
}

// The digits of v ending just before `end` (at least one: "0" for 0);
// returns where they begin.
inline char* writeBefore(char* end, uint64_t v) {
  while (v >= 100) {
    end -= 2;
    writePair(end, static_cast<unsigned>(v % 100));
    v /= 100;
  }
  if (v >= 10) {
    end -= 2;
    writePair(end, static_cast<unsigned>(v));
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// The digits of v from p; returns the position after them.
inline char* write(char* p, uint64_t v) {
  char* const end = p + count(v);
  writeBefore(end, v);
  return end;
}

// v in exactly n digits from p, with leading zeros (v below 10^n; nothing
// at all for n = 0 and v = 0); returns p + n.
inline char* writePadded(char* p, uint64_t v, int n) {
  char* const end = p + n;
  char* q = v != 0 ? writeBefore(end, v) : end;
  while (q > p) *--q = '0';
  return end;
}

}  // namespace digits

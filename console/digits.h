// The decimal digits of unsigned integers: the powers of ten, how many
// digits a number has, and its digits written into a buffer. Every field,
// number text, record and plot-file writer counts and writes integer digits
// through these few functions.
//
//   kPow10[n]              10^n, n = 0 to 19 (every power of ten in 64 bits)
//   pow10AsDouble(n)       10^n as a double, n = 0 to 18
//   kPow10Float[n]         10^n as a float, n = 0 to 10
//   count(v)               the digits of v ("0" has one)
//   magnitude(v)           |v| of a signed v, as an unsigned integer
//   writePair(p, v)        the two digits of v below 100
//   writeBefore(end, v)    the digits of v ending just before `end`
//   write(p, v)            the digits of v from p
//   writePaddedBefore(end, v, n)  v in exactly n digits ending before `end`
//   writePadded(p, v, n)   v in exactly n digits, leading zeros
//   writeFixed(p, q, neg, w, d)  Fw.d of the scaled magnitude q, asterisks
//                          when it does not fit
//   pairWord(v)            the two digits of v below 100 as a packed word
//   fourWord(v)            the four digits of v below 10^4 as a packed word
//   leadingZeros(four)     the leading zeros of a fourWord, at most 3
//   storeLow(p, w, n)      the first n (2 to 8) characters packed in w
//   storeLowInRoom(p, w, n)  the same where the 8 bytes at p may change
//   blanks(p, n)           n blanks
//
// The writers put two digits at a time from a table of the pairs 00 to 99,
// from the right end of their digits (where a field's width is known, no
// digit count is needed), and never write a terminating NUL; the caller provides the room (20
// characters hold any uint64_t).
#pragma once

#include <cstdint>
#include <cstring>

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

// 10^n (0 <= n <= 10) as a float, taken from kPow10 when compiled: exact,
// since 5^10 has 24 bits.
inline constexpr float kPow10Float[11] = {
    static_cast<float>(kPow10[0]), static_cast<float>(kPow10[1]),
    static_cast<float>(kPow10[2]), static_cast<float>(kPow10[3]),
    static_cast<float>(kPow10[4]), static_cast<float>(kPow10[5]),
    static_cast<float>(kPow10[6]), static_cast<float>(kPow10[7]),
    static_cast<float>(kPow10[8]), static_cast<float>(kPow10[9]),
    static_cast<float>(kPow10[10]),
};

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

// Characters packed into a 64-bit word: the first character in the lowest
// byte. A short text is built in a register and stored at once.
// The two digits of v (below 100), packed.
inline uint64_t pairWord(unsigned v) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint16_t w;
  std::memcpy(&w, kDigitPairs + 2 * v, 2);
  return w;
#else
  return static_cast<uint64_t>(static_cast<unsigned char>(kDigitPairs[2 * v])) |
         static_cast<uint64_t>(static_cast<unsigned char>(kDigitPairs[2 * v + 1])) << 8;
#endif
}

// The four digits of v (below 10^4), packed, leading zeros included: 42
// gives "0042", its first '0' in the lowest byte; the upper four bytes are
// zero.
inline uint64_t fourWord(unsigned v) { return pairWord(v / 100) | pairWord(v % 100) << 16; }

// How many of the first three characters of a fourWord are zeros before
// its first other digit (3 for "0000": the last digit always stays).
// Subtracting '0' from every byte leaves each digit's value in its byte
// (no borrow), so the lowest byte that is not zero is the first digit
// that counts.
inline int leadingZeros(uint64_t four) {
  return __builtin_ctzll((four - 0x30303030u) | (uint64_t{1} << 24)) >> 3;
}

// The first n characters packed in w (2 <= n <= 8) at p, nothing after
// them: two overlapping stores on a little-endian machine.
inline void storeLow(char* p, uint64_t w, int n) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  if (n >= 4) {
    const uint32_t head = static_cast<uint32_t>(w);
    const uint32_t tail = static_cast<uint32_t>(w >> (8 * (n - 4)));
    std::memcpy(p, &head, 4);
    std::memcpy(p + n - 4, &tail, 4);
  } else {
    const uint16_t head = static_cast<uint16_t>(w);
    const uint16_t tail = static_cast<uint16_t>(w >> (8 * (n - 2)));
    std::memcpy(p, &head, 2);
    std::memcpy(p + n - 2, &tail, 2);
  }
#else
  for (int i = 0; i < n; ++i) p[i] = static_cast<char>(w >> (8 * i));
#endif
}

// The same with the room for all 8 bytes at p: the places after the n
// characters may change.
inline void storeLowInRoom(char* p, uint64_t w, int n) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  (void)n;
  std::memcpy(p, &w, 8);
#else
  storeLow(p, w, n);
#endif
}

// The digits of v ending just before `end` (at least one: "0" for 0);
// returns where they begin. Below 2^32 the pairs come from 32-bit
// arithmetic (a division by 100 is a multiplication and a shift).
inline char* writeBefore(char* end, uint64_t v) {
  while (v > 0xffffffffu) {
    end -= 2;
    writePair(end, static_cast<unsigned>(v % 100));
    v /= 100;
  }
  uint32_t u = static_cast<uint32_t>(v);
  while (u >= 100) {
    end -= 2;
    writePair(end, u % 100);
    u /= 100;
  }
  if (u >= 10) {
    end -= 2;
    writePair(end, u);
  } else {
    *--end = static_cast<char>('0' + u);
  }
  return end;
}

// The digits of v from p; returns the position after them.
inline char* write(char* p, uint64_t v) {
  char* const end = p + count(v);
  writeBefore(end, v);
  return end;
}

// v in exactly n digits ending just before `end`, with leading zeros (v
// below 10^n; nothing at all for n = 0): pairs from the right, so no count
// and no separate run of zeros. Returns end - n.
inline char* writePaddedBefore(char* end, uint64_t v, int n) {
  char* const begin = end - n;
  for (; n > 9; n -= 2) {
    end -= 2;
    writePair(end, static_cast<unsigned>(v % 100));
    v /= 100;
  }
  uint32_t u = static_cast<uint32_t>(v);  // below 10^9
  for (; n >= 2; n -= 2) {
    end -= 2;
    writePair(end, u % 100);
    u /= 100;
  }
  if (n == 1) end[-1] = static_cast<char>('0' + u);
  return begin;
}

// v in exactly n digits from p, with leading zeros (v below 10^n; nothing
// at all for n = 0 and v = 0); returns p + n.
inline char* writePadded(char* p, uint64_t v, int n) {
  writePaddedBefore(p + n, v, n);
  return p + n;
}

// c in the n positions from p (fields are short: no library call).
inline void fill(char* p, int n, char c) {
  for (int i = 0; i < n; ++i) p[i] = c;
}

// n blanks from p: the usual few in one or two stores.
inline void blanks(char* p, int n) {
  if (n >= 2 && n <= 8)
    storeLow(p, 0x2020202020202020ULL, n);
  else if (n == 1)
    *p = ' ';
  else
    fill(p, n, ' ');
}

// Fw.d of the magnitude q (|v| x 10^d rounded) with the sign `neg`: exactly
// w characters at p, written from the right end of the field (decimals,
// point, integer digits, sign, blanks), so that the width decides overflow
// (asterisks) without a digit count. A magnitude below 1 has a leading zero
// when the field has room for it (always with d = 0, where "." alone would
// be no number). d is at most 19; the usual decimals divide by a constant.
[[gnu::always_inline]] inline void writeFixed(char* p, uint64_t q, bool neg, int w, int d) {
  uint64_t ip;
  switch (d) {
    case 0: ip = q; break;
    case 1: ip = q / 10; break;
    case 2: ip = q / 100; break;
    case 3: ip = q / 1000; break;
    default: ip = q / kPow10[d]; break;
  }
  // The columns left for the integer digits.
  const int room = w - d - 1 - (neg ? 1 : 0);
  const bool fits = ip != 0 ? room > 0 && (room > 19 || ip < kPow10[room])
                            : room >= (d == 0 ? 1 : 0);
  if (!fits) {
    fill(p, w, '*');
    return;
  }
  char* const end = p + w;
  const uint64_t fp = q - ip * kPow10[d];
  switch (d) {
    case 0: break;
    case 1: end[-1] = static_cast<char>('0' + fp); break;
    case 2: writePair(end - 2, static_cast<unsigned>(fp)); break;
    default: writePaddedBefore(end, fp, d); break;
  }
  char* s = end - d - 1;
  *s = '.';
  if (ip != 0)
    s = writeBefore(s, ip);
  else if (room > 0)
    *--s = '0';
  if (neg) *--s = '-';
  blanks(p, static_cast<int>(s - p));
}

}  // namespace digits

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/digits.h"
#include "tests/support/lcg.h"

namespace {

// The digit count and the table work at compile time.
static_assert(digits::count(0) == 1 && digits::count(9) == 1 && digits::count(10) == 2, "");
static_assert(digits::count(UINT64_MAX) == 20, "");
static_assert(digits::kPow10[19] == 10000000000000000000ULL, "");
static_assert(digits::pow10AsDouble(18) == 1e18, "");
static_assert(digits::kPow10Float[4] == 10000.0f && digits::kPow10Float[10] == 1e10f, "");

// printf's digits of v.
std::string printed(uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%" PRIu64, v);
  return buf;
}

// Every value that starts or ends a digit count (10^k - 1, 10^k for k = 1
// to 19), the neighbours of every power of two (where the count's bit
// length changes) and the ends of the range.
std::vector<uint64_t> edgeValues() {
  std::vector<uint64_t> v = {0, 1, 9, 10, 11, 99, 100, 101, UINT64_MAX, UINT64_MAX - 1};
  uint64_t p = 1;
  for (int k = 1; k <= 19; ++k) {
    p *= 10;
    for (uint64_t x : {p - 1, p, p + 1}) v.push_back(x);
  }
  for (int b = 1; b < 64; ++b) {
    const uint64_t t = 1ULL << b;
    for (uint64_t x : {t - 1, t, t + 1}) v.push_back(x);
  }
  return v;
}

// The table holds 10^0 to 10^19 ("1" and k zeros), and the double form is
// the same number.
TEST(Digits, PowersOfTenAreOneAndZeros) {
  for (int k = 0; k < 20; ++k) {
    EXPECT_EQ(printed(digits::kPow10[k]), "1" + std::string(k, '0')) << k;
    if (k <= 18) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.0f", digits::pow10AsDouble(k));
      EXPECT_EQ(std::string(buf), "1" + std::string(k, '0')) << k;
    }
  }
}

// At every power of ten the count steps from k to k + 1 digits: 10^k - 1 is
// k nines, 10^k is a one and k zeros; 2^64 - 1 has 20 digits.
TEST(Digits, CountStepsAtEveryPowerOfTen) {
  EXPECT_EQ(digits::count(0), 1);
  uint64_t p = 1;
  for (int k = 1; k <= 19; ++k) {
    p *= 10;
    EXPECT_EQ(digits::count(p - 1), k) << p - 1;
    EXPECT_EQ(digits::count(p), k + 1) << p;
  }
  EXPECT_EQ(digits::count(UINT64_MAX), 20);
  for (uint64_t v : edgeValues())
    EXPECT_EQ(digits::count(v), static_cast<int>(printed(v).size())) << v;
}

// The writers give printf's digits, exactly where asked and nothing beyond:
// at the edges and over a sweep of every length (random bits cut to a random
// bit length).
TEST(Digits, WritersGivePrintfDigits) {
  std::vector<uint64_t> values = edgeValues();
  Lcg next(20240611);
  for (int i = 0; i < 200000; ++i) {
    const int bits = 1 + static_cast<int>(next() % 64);
    const uint64_t r = next() ^ (next() << 31) ^ (next() << 62);
    values.push_back(bits == 64 ? r : r & ((1ULL << bits) - 1));
  }
  char buf[48];
  for (uint64_t v : values) {
    const std::string want = printed(v);
    const size_t n = want.size();

    std::memset(buf, '#', sizeof buf);
    char* end = digits::write(buf + 1, v);
    ASSERT_EQ(end, buf + 1 + n) << v;
    EXPECT_EQ(std::string(buf + 1, n), want);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(buf[1 + n], '#');

    std::memset(buf, '#', sizeof buf);
    char* begin = digits::writeBefore(buf + 40, v);
    ASSERT_EQ(begin, buf + 40 - n) << v;
    EXPECT_EQ(std::string(begin, n), want);
    EXPECT_EQ(begin[-1], '#');
    EXPECT_EQ(buf[40], '#');

    // Padded to 20 and to the value's own width: printf's %0*.
    for (int w : {20, static_cast<int>(n)}) {
      char ref[32];
      std::snprintf(ref, sizeof ref, "%0*" PRIu64, w, v);
      std::memset(buf, '#', sizeof buf);
      ASSERT_EQ(digits::writePadded(buf + 1, v, w), buf + 1 + w);
      EXPECT_EQ(std::string(buf + 1, w), ref) << v << " in " << w;
      EXPECT_EQ(buf[0], '#');
      EXPECT_EQ(buf[1 + w], '#');
    }
  }
}

// Every pair 00 to 99, the magnitudes of signed values, and the padded
// writer's empty case (no digits of zero).
TEST(Digits, PairsMagnitudesAndEmptyPadding) {
  char buf[4] = {'#', '#', '#', '#'};
  for (unsigned v = 0; v < 100; ++v) {
    char ref[8];
    std::snprintf(ref, sizeof ref, "%02u", v);
    digits::writePair(buf + 1, v);
    EXPECT_EQ(std::string(buf, 4), std::string("#") + ref + "#");
  }
  EXPECT_EQ(digits::magnitude(0), 0u);
  EXPECT_EQ(digits::magnitude(-1), 1u);
  EXPECT_EQ(digits::magnitude(INT64_MAX), 9223372036854775807ULL);
  EXPECT_EQ(digits::magnitude(INT64_MIN), 9223372036854775808ULL);
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(digits::writePadded(buf + 1, 0, 0), buf + 1);
  EXPECT_EQ(std::string(buf, 4), "####");
}

// Packed characters and blanks land on exactly their n places: nothing
// before or after them changes, whatever n.
TEST(Digits, PackedTextAndBlanksTakeExactlyTheirPlaces) {
  const uint64_t text = 0x3837363534333231ULL;  // "12345678"
  for (int n = 2; n <= 8; ++n) {
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    digits::storeLow(buf + 4, text, n);
    EXPECT_EQ(std::string(buf, sizeof buf),
              std::string(4, '#') + std::string("12345678", n) + std::string(12 - n, '#'))
        << n;
  }
  for (int n = 0; n <= 20; ++n) {
    char buf[32];
    std::memset(buf, '#', sizeof buf);
    digits::blanks(buf + 4, n);
    EXPECT_EQ(std::string(buf, sizeof buf),
              std::string(4, '#') + std::string(n, ' ') + std::string(28 - n, '#'))
        << n;
  }
  EXPECT_EQ(digits::pairWord(7), uint64_t{'0'} | uint64_t{'7'} << 8);
  EXPECT_EQ(digits::pairWord(93), uint64_t{'9'} | uint64_t{'3'} << 8);
}

// The four digits of every value below 10^4 land on bytes 0 to 3 of the
// word, first digit lowest, with nothing above them; the leading zeros are
// those of printf's %04u, but never the last digit.
TEST(Digits, FourDigitsTakeExactlyTheirPlaces) {
  for (unsigned v = 0; v < 10000; ++v) {
    char ref[8];
    std::snprintf(ref, sizeof ref, "%04u", v);
    const uint64_t w = digits::fourWord(v);
    for (int k = 0; k < 4; ++k)
      ASSERT_EQ(static_cast<char>(w >> (8 * k)), ref[k]) << v << " place " << k;
    ASSERT_EQ(w >> 32, 0u) << v;
    int zeros = 0;
    while (zeros < 3 && ref[zeros] == '0') ++zeros;
    ASSERT_EQ(digits::leadingZeros(w), zeros) << v;
  }
  EXPECT_EQ(digits::leadingZeros(digits::fourWord(0)), 3);
  EXPECT_EQ(digits::leadingZeros(digits::fourWord(7)), 3);
  EXPECT_EQ(digits::leadingZeros(digits::fourWord(10)), 2);
  EXPECT_EQ(digits::leadingZeros(digits::fourWord(1000)), 0);
}

}  // namespace

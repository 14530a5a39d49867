#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/fields.h"
#include "tests/support/decimal_reference.h"
#include "tests/support/lcg.h"

namespace {

struct RealCase {
  double v;
  int w, d;
  const char* want;
};

TEST(Fields, FixedPoint) {
  const RealCase cases[] = {
      {-12.5, 4, 0, "-13."},       // halves away from zero, d = 0 ends with the point
      {12.5, 4, 0, " 13."},
      {0.125, 5, 2, " 0.13"},      // an exact binary tie rounds up in magnitude
      {-0.125, 5, 2, "-0.13"},
      {2.675, 5, 2, " 2.67"},      // 2.675 is 2.67499999... in binary
      {0.5, 4, 2, "0.50"},         // leading zero when there is room
      {0.5, 3, 2, ".50"},          // and none when there is not
      {-0.5, 4, 2, "-.50"},
      {-0.001, 5, 2, "-0.00"},     // a negative value keeps its sign
      {0.0, 5, 2, " 0.00"},
      {123.456, 5, 2, "*****"},    // too wide for its field
      {9.996, 5, 2, "10.00"},
      {43.6, 4, 0, " 44."},
      {-3.87, 5, 0, "  -4."},
      {0.4, 2, 0, "0."},
      {1234567.0, 12, 1, "   1234567.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fld::F(c.v, c.w, c.d), c.want) << c.v << " F" << c.w << "." << c.d;
  }
  // 99.995 as a double lies just above the tie, 1.005 just below it.
  EXPECT_EQ(fld::F(99.995, 6, 2), "100.00");
  EXPECT_EQ(fld::F(1.005, 5, 2), " 1.00");
  EXPECT_EQ(fld::F(1.005f, 5, 2), " 1.00");
  EXPECT_EQ(fld::F(NAN, 4, 1), "****");
  EXPECT_EQ(fld::F(INFINITY, 4, 1), "****");
}

TEST(Fields, Integers) {
  EXPECT_EQ(fld::I(7, 2, 2), "07");
  EXPECT_EQ(fld::I(7, 3, 2), " 07");
  EXPECT_EQ(fld::I(-7, 3, 2), "-07");
  EXPECT_EQ(fld::I(-7, 2, 2), "**");
  EXPECT_EQ(fld::I(-1234, 5), "-1234");
  EXPECT_EQ(fld::I(-1234, 4), "****");
  EXPECT_EQ(fld::I(12, 12), "          12");
  EXPECT_EQ(fld::I(0, 1), "0");
  EXPECT_EQ(fld::I(180000, 6), "180000");
  EXPECT_EQ(fld::I(1234567890123LL, 13), "1234567890123");
  EXPECT_EQ(fld::Imin(-45), "-45");
  EXPECT_EQ(fld::Imin(0), "0");
  EXPECT_EQ(fld::Imin(INT64_MAX), "9223372036854775807");
  EXPECT_EQ(fld::Imin(INT64_MIN), "-9223372036854775808");
}

TEST(Fields, ExponentAndGeneral) {
  EXPECT_EQ(fld::E(1234567.0, 12, 6), "0.123457E+07");
  EXPECT_EQ(fld::E(-1234567.0, 13, 6), "-0.123457E+07");
  EXPECT_EQ(fld::E(-1234567.0, 12, 6), "-.123457E+07");
  EXPECT_EQ(fld::E(0.05, 12, 6), "0.500000E-01");
  EXPECT_EQ(fld::E(0.0, 12, 6), "0.000000E+00");
  EXPECT_EQ(fld::E(9.9999996, 12, 6), "0.100000E+02");
  // The examples of the real prompts' echo, G12.6.
  EXPECT_EQ(fld::G(2.5, 12, 6), " 2.50000    ");
  EXPECT_EQ(fld::G(0.0, 12, 6), "0.000000    ");
  EXPECT_EQ(fld::G(100000.0, 12, 6), " 100000.    ");
  EXPECT_EQ(fld::G(1234567.0, 12, 6), "0.123457E+07");
  EXPECT_EQ(fld::G(0.05, 12, 6), "0.500000E-01");
  // Rounding that carries into a new digit moves to the next decade.
  EXPECT_EQ(fld::G(9.9999996, 12, 6), " 10.0000    ");
  EXPECT_EQ(fld::G(999999.5, 12, 6), "0.100000E+07");
  EXPECT_EQ(fld::G(-2.5, 12, 6), "-2.50000    ");
  // The default field of the real prompts for large magnitudes, G20.1.
  EXPECT_EQ(fld::G(0.05, 20, 1), std::string(13, ' ') + "0.5E-01");
}

TEST(Fields, TextsAndLines) {
  EXPECT_EQ(fld::A("abc", 5), "  abc");
  EXPECT_EQ(fld::A("abcdef", 3), "abc");
  EXPECT_EQ(fld::X(3), "   ");
  EXPECT_EQ(fld::L(true, 2), " T");
  EXPECT_EQ(Line("Enter").a("your choice").str(), " Enter your choice");
  EXPECT_EQ(Line("standard  input unit        =").i(5, 2).str(),
            " standard  input unit        =  5");
  EXPECT_EQ(Line("x").raw("]").str(), " x]");
}

}  // namespace

namespace {

// A second method: glibc rounds the exact binary value to nearest, ties to
// even; away from exact ties the two must agree digit for digit.
TEST(Fields, FixedPointAgreesWithCorrectlyRoundedPrintf) {
  uint32_t state = 12345;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return state;
  };
  for (int i = 0; i < 20000; ++i) {
    float v;
    uint32_t bits = next();
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v) || std::fabs(v) > 1e12f || std::fabs(v) < 1e-12f) continue;
    int d = static_cast<int>(next() % 7);
    char exact[200];
    std::snprintf(exact, sizeof exact, "%.120f", static_cast<double>(v));
    std::string tail = std::string(exact).substr(std::string(exact).find('.') + 1 + d);
    bool tie = tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos;
    if (tie) continue;
    char want[100];
    std::snprintf(want, sizeof want, "%30.*f", d, static_cast<double>(v));
    std::string w = want;
    if (d == 0) w = w.substr(1) + ".";
    EXPECT_EQ(fld::F(v, 30, d), w) << exact;
  }
}

}  // namespace

namespace {

// Fw.d by hand from the exact decimal expansion that glibc prints.
std::string handF(double v, int w, int d) { return decref::fixedField(v, w, d); }

// Values whose exact digits run past 19 (written 19 digits at a time): whole
// numbers up to 2^126, among them 2^69 and 2^70, whose lower 19 digits begin
// with a zero, and a fraction of 31 significant digits in exponent form.
TEST(Fields, ExpansionsLongerThanNineteenDigits) {
  for (int k : {63, 64, 65, 69, 70, 100, 114, 126}) {
    for (double v : {std::ldexp(1.0, k), std::ldexp(1.0 + std::ldexp(1.0, -52), k)}) {
      EXPECT_EQ(fld::F(v, 45, 2), handF(v, 45, 2)) << k;
      EXPECT_EQ(fld::F(-v, 45, 1), handF(-v, 45, 1)) << k;
    }
  }
  // 2^69 = 590295810358705651712; 1 + 2^-30 = 1.000000000931322574615478515625.
  EXPECT_EQ(fld::E(std::ldexp(1.0, 69), 14, 8), "0.59029581E+21");
  EXPECT_EQ(fld::E(1.0 + std::ldexp(1.0, -30), 20, 12), "  0.100000000093E+01");
}

// The direct writers fill exactly their width and agree with the field
// rules worked out by hand (F) and with printf's minimum-digit integers (I),
// halves and overflow included.
TEST(Fields, DirectWritersAgreeWithHandRoundingAndPrintf) {
  Lcg next(987654321);
  char buf[64];
  for (int i = 0; i < 40000; ++i) {
    double v;
    switch (i % 4) {
      case 0: {  // a float, as the stores hold them
        uint32_t bits = static_cast<uint32_t>(next());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        v = f;
        break;
      }
      case 1: {  // any double
        uint64_t bits = next() ^ (next() << 40);
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
      case 2:  // exact halves of the last decimal
        v = (static_cast<double>(next() % 2000001) - 1000000.0 + 0.5) / 100.0;
        break;
      default:  // decimal-looking values
        v = (static_cast<double>(next() % 20000001) - 10000000.0) / 1000.0;
        break;
    }
    if (!std::isfinite(v) || std::fabs(v) > 1e15 || (v != 0 && std::fabs(v) < 1e-12)) continue;
    const int d = static_cast<int>(next() % 8);
    const int w = 1 + static_cast<int>(next() % 24);
    std::memset(buf, '#', sizeof buf);
    char* end = fld::putF(buf, v, w, d);
    ASSERT_EQ(end, buf + w);
    EXPECT_EQ(buf[w], '#');
    EXPECT_EQ(std::string(buf, w), handF(v, w, d)) << v << " F" << w << "." << d;
    std::string appended = "x";
    fld::appendF(appended, v, w, d);
    EXPECT_EQ(appended, "x" + handF(v, w, d));

    const int64_t n = static_cast<int64_t>(next()) - (1LL << 46);
    const int64_t iv = (i % 3 == 0) ? n % 1000 : n;
    const int m = 1 + static_cast<int>(next() % 6);
    char want[64];
    std::snprintf(want, sizeof want, "%*.*lld", w, m, static_cast<long long>(iv));
    std::string expect = want;
    if (static_cast<int>(expect.size()) > w) expect = std::string(w, '*');
    std::memset(buf, '#', sizeof buf);
    ASSERT_EQ(fld::putI(buf, iv, w, m), buf + w);
    EXPECT_EQ(buf[w], '#');
    EXPECT_EQ(std::string(buf, w), expect) << iv << " I" << w << "." << m;
  }
}

}  // namespace

namespace {

// The single-precision writer gives the same characters as the hand rule and
// as the double writer, for any float: random bits, exact halves of the last
// decimal (multiples of 1/8, 1/16, ...), large magnitudes near 2^52 / 10^d
// and decimals past the short path.
TEST(Fields, SinglePrecisionWriterAgreesWithHandRoundingAndDoubleWriter) {
  Lcg next(424242);
  char got[64], ref[64];
  for (int i = 0; i < 60000; ++i) {
    float f;
    switch (i % 3) {
      case 0: {
        uint32_t bits = static_cast<uint32_t>(next());
        std::memcpy(&f, &bits, sizeof f);
        break;
      }
      case 1:  // a multiple of 2^-k: exact halves at several decimals
        f = std::ldexp(static_cast<float>(static_cast<int64_t>(next() % 2000001) - 1000000),
                       -static_cast<int>(next() % 8));
        break;
      default:  // a wide spread of magnitudes
        f = std::ldexp(static_cast<float>(next() % 16777216),
                       static_cast<int>(next() % 60) - 30) * ((next() & 1) ? -1.0f : 1.0f);
        break;
    }
    if (!std::isfinite(f) || std::fabs(f) > 1e15f) continue;
    const int d = static_cast<int>(next() % 11);
    const int w = 1 + static_cast<int>(next() % 30);
    std::memset(got, '#', sizeof got);
    std::memset(ref, '#', sizeof ref);
    ASSERT_EQ(fld::putF(got, f, w, d), got + w);
    EXPECT_EQ(got[w], '#');
    fld::putF(ref, static_cast<double>(f), w, d);
    EXPECT_EQ(std::string(got, w), std::string(ref, w)) << f << " F" << w << "." << d;
    if (std::fabs(f) == 0.0f || std::fabs(f) >= 1e-12f) {
      EXPECT_EQ(std::string(got, w), handF(f, w, d)) << f << " F" << w << "." << d;
    }
  }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include "console/numtext.h"
#include "tests/console/files_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/decimal_reference.h"
#include "tests/support/lcg.h"

namespace {

struct F1Case {
  float v;
  int ndec, nmax;
  const char* want;  // cstr(1:nchar)
};

TEST(NumText, FixedPointOfComputedWidth) {
  const F1Case cases[] = {
      {0.0f, 2, 10, "0.00"},        {0.5f, 2, 10, "0.50"},       {-0.5f, 2, 10, "-0.50"},
      {9.996f, 2, 10, "10.00"},     {9.99f, 2, 10, " 9.99"},     {-123.456f, 1, 10, "-123.5"},
      {12345.678f, 3, 7, " 12346."}, {1.0f, 0, 10, "1."},        {-7.25f, 1, 10, "-7.3"},
  };
  for (const auto& c : cases) {
    ConsoleCapture cap;
    std::string cstr(12, '#');
    int32_t nchar = -1;
    real2charf1(cstr, nchar, c.ndec, c.nmax, c.v);
    EXPECT_EQ(cstr.substr(0, nchar), c.want) << c.v;
    EXPECT_EQ(cstr.substr(nchar), std::string(12 - nchar, ' ')) << c.v;
    EXPECT_EQ(cap.text(), "") << c.v;
  }
}

TEST(NumText, FixedPointWithoutRoomFillsWithNines) {
  ConsoleCapture cap("\n");
  std::string cstr(10, ' ');
  int32_t nchar = 0;
  real2charf1(cstr, nchar, 2, 8, 123456789.0f);
  EXPECT_EQ(nchar, 8);
  EXPECT_EQ(cstr, "99999999  ");
  const auto lines = cap.lines();
  EXPECT_TRUE(hasLine(lines, " ==> NEED LONGER CHARACTER STRING"));
  EXPECT_TRUE(hasLine(lines, " with only                     8 digits"));
  EXPECT_TRUE(hasLine(lines, " ==> fill with 9 and set nchar =                    8"));
}

TEST(NumText, FixedPointNeverWiderThanTheCap) {
  ConsoleCapture cap;
  for (int nmax = 4; nmax <= 9; ++nmax) {
    std::string cstr(10, ' ');
    int32_t nchar = 0;
    real2charf1(cstr, nchar, 5, nmax, 12.3456789f);
    EXPECT_LE(nchar, nmax);
    EXPECT_EQ(cstr.substr(nchar), std::string(10 - nchar, ' '));
  }
  std::string cstr(10, ' ');
  int32_t nchar = 0;
  real2charf1(cstr, nchar, 5, 6, 12.3456789f);
  EXPECT_EQ(cstr.substr(0, nchar), " 12.35");  // 6 - 2 - 2 = 2 decimals
}

TEST(NumText, NotANumberIsReportedAndGetsItsWidth) {
  ConsoleCapture cap("\n");
  std::string cstr(12, ' ');
  int32_t nchar = 0;
  real2charf1(cstr, nchar, 2, 10, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(nchar, 7);
  const auto lines = cap.lines();
  EXPECT_TRUE(hasLine(lines, " set nchar =                    7"));
  EXPECT_TRUE(hasLine(lines, " Watch for NaN or +/-Inf in output ?"));
  cap.restart("\n");
  real2charf1(cstr, nchar, 3, 6, std::numeric_limits<float>::infinity());
  EXPECT_EQ(nchar, 6);  // 3 + 5 capped by nmax
}

struct FeCase {
  float v;
  int m;
  const char* want;
};

TEST(NumText, FixedOrExponentInAGivenWidth) {
  const FeCase cases[] = {
      {0.0f, 8, " 0.00000"},      {3.14159f, 8, " 3.14159"},  {123.456f, 8, " 123.456"},
      {1234567.0f, 8, " 0.1E+07"}, {0.000001f, 8, " 0.1E-05"}, {-2.5f, 8, "-2.50000"},
      {9.5f, 6, " 9.500"},  // above 9: m - digits - 2 decimals
  };
  for (const auto& c : cases) {
    ConsoleCapture cap;
    std::string cstr(c.m, '#');
    real2charfe(cstr, c.m, c.v);
    EXPECT_EQ(cstr, c.want) << c.v;
    EXPECT_EQ(cap.text(), "") << c.v;
  }
}

TEST(NumText, ExponentFormWithoutRoomFillsWithNines) {
  ConsoleCapture cap("\n");
  std::string cstr(4, ' ');
  real2charfe(cstr, 4, 12.0f);
  EXPECT_EQ(cstr, "9999");
  const auto lines = cap.lines();
  EXPECT_TRUE(hasLine(lines, " Cannot write real =  0.12000E+02"));
  EXPECT_TRUE(hasLine(lines, " ==> fill with 9"));
}

TEST(NumText, InfiniteValueDoesNotFail) {
  ConsoleCapture cap("\n\n");
  std::string cstr(8, ' ');
  real2charfe(cstr, 8, std::numeric_limits<float>::infinity());
  EXPECT_EQ(cstr.size(), 8u);
}

TEST(NumText, IntegerInItsOwnWidth) {
  ConsoleCapture cap("\n");
  std::string cstr(5, '#');
  int32_t nchar = 0;
  intg2char(cstr, nchar, 5, -7);
  EXPECT_EQ(nchar, 2);
  EXPECT_EQ(cstr, "-7   ");
  EXPECT_EQ(cap.text(), "");

  std::string big(7, '#');
  intg2char(big, nchar, 5, 123456);
  EXPECT_EQ(nchar, 5);
  EXPECT_EQ(big, "99999##");  // the rest is left as it was
  EXPECT_TRUE(hasLine(cap.lines(), " Cannot write integer =               123456"));
}

TEST(NumText, InvalidWidthAndDecimalsFillWithX) {
  struct Case {
    bool fixed;
    int m, n;
  } cases[] = {{true, 5, 5}, {true, 100, 2}, {true, 0, 0}, {false, 8, 2}, {false, 6, 0}};
  for (const auto& c : cases) {
    ConsoleCapture cap("\n");
    std::string cstr(6, ' ');
    if (c.fixed)
      careafmpn(cstr, c.m, c.n, 1.0f);
    else
      careaempn(cstr, c.m, c.n, 1.0f);
    EXPECT_EQ(cstr, "XXXXXX") << c.m << " " << c.n;
    const auto lines = cap.lines();
    EXPECT_TRUE(hasLine(lines, c.fixed ? " fm.n is not a valid format" : " em.n is not a valid format"));
    EXPECT_TRUE(hasLine(lines, "  ===> fill with X"));
  }
}

TEST(NumText, ValidFormsAreWrittenAndTheRestBlanked) {
  ConsoleCapture cap;
  std::string cstr(12, '#');
  careafmpn(cstr, 6, 2, -3.14159f);
  EXPECT_EQ(cstr, " -3.14      ");
  careaempn(cstr, 9, 2, 1234.0f);
  EXPECT_EQ(cstr, " 0.12E+04   ");
  EXPECT_EQ(cap.text(), "");
}

}  // namespace

namespace {

// The appended text is the routine's own text, for every value the routine
// writes without a message; the width is checked against a second way of
// counting the integer digits (printf's "%.0f").
TEST(NumText, AppendedFixedPointIsTheRoutinesText) {
  uint32_t state = 2024;
  auto next = [&state]() {
    state = state * 1664525u + 1013904223u;
    return state;
  };
  ConsoleCapture cap;
  int checked = 0;
  for (int i = 0; i < 40000; ++i) {
    float v;
    if (i % 2 == 0) {
      uint32_t bits = next();
      std::memcpy(&v, &bits, sizeof v);
    } else {
      // Values near the boundaries of the digit counts: k9.99..5 and powers of ten.
      const int k = static_cast<int>(next() % 11);
      const float p = std::pow(10.0f, static_cast<float>(k));
      v = p + (static_cast<float>(next() % 2001) - 1000.0f) * 1e-5f * p;
      if (next() % 2) v = -v;
    }
    const int ndec = static_cast<int>(next() % 4);
    const int nmax = 4 + static_cast<int>(next() % 9);
    std::string cstr(16, '#');
    int32_t nchar = -1;
    cap.clear();
    real2charf1(cstr, nchar, ndec, nmax, v);
    const bool quiet = cap.text().empty();
    std::string got = "<";
    const bool appended = appendReal2charf1(got, ndec, nmax, v);
    EXPECT_EQ(appended, quiet) << v;
    if (!appended || !quiet) continue;
    ++checked;
    EXPECT_EQ(got.substr(1), cstr.substr(0, nchar)) << v << " " << ndec << " " << nmax;
    // The width: sign, integer digits of the value widened by a unit of its
    // last decimal, point and decimals, capped at nmax.
    const float d = 1.0f / std::pow(10.0f, static_cast<float>(ndec)) + 1e-7f;
    int want;
    if (v + d <= -1.0f) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.0f", std::floor(std::fabs(static_cast<double>(v - d))));
      want = static_cast<int>(std::strlen(buf)) + ndec + 2;
    } else if (v < 0.0f) {
      want = ndec + 3;
    } else if (v - d < 1.0f) {
      want = ndec + 2;
    } else {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.0f", std::floor(static_cast<double>(v + d)));
      want = static_cast<int>(std::strlen(buf)) + ndec + 1;
    }
    EXPECT_EQ(nchar, want < nmax ? want : nmax) << v;
  }
  EXPECT_GT(checked, 10000);
}

}  // namespace

namespace {

// The in-place writer gives real2charf1's characters wherever it answers,
// and answers for every finite value that fits without a message.
TEST(NumText, InPlaceFixedPointMatchesTheStringWriter) {
  Lcg next(777);
  char buf[128];
  for (int i = 0; i < 30000; ++i) {
    float v;
    if (i % 2 == 0) {
      uint32_t bits = static_cast<uint32_t>(next());
      std::memcpy(&v, &bits, sizeof v);
    } else {  // page coordinates and halves of their last decimal
      v = static_cast<float>(static_cast<int64_t>(next() % 4000001) - 2000000) / 1000.0f;
      if (i % 4 == 1) v = std::ldexp(std::floor(v), -3);
    }
    if (!std::isfinite(v)) continue;
    const int32_t ndec = static_cast<int32_t>(next() % 5);
    const int32_t nmax = 10;
    ConsoleCapture cap;
    std::string cstr(nmax + 2, ' ');
    int32_t nchar = 0;
    real2charf1(cstr, nchar, ndec, nmax, v);
    const bool quiet = cap.text().empty();
    char* end = putReal2charf1(buf, ndec, nmax, v);
    if (!end) {
      EXPECT_FALSE(quiet && std::fabs(v) < 1e6f) << v;
      continue;
    }
    EXPECT_TRUE(quiet) << v;
    EXPECT_EQ(std::string(buf, end), cstr.substr(0, nchar)) << v << " ndec " << ndec;
    std::string appended = "x";
    ASSERT_TRUE(appendReal2charf1(appended, ndec, nmax, v));
    EXPECT_EQ(appended, "x" + cstr.substr(0, nchar));
  }
}

}  // namespace

namespace {

// putReal2charf1 of v against the slow reference: its text, or nothing
// where the reference has none; nothing changes beyond the room of nmax
// characters. True when a text was written.
bool writesTheReference(float v, int32_t ndec, int32_t nmax) {
  const std::string want = decref::computedWidth(v, ndec, nmax);
  char buf[64];
  std::memset(buf, '#', sizeof buf);
  const char* end = putReal2charf1(buf, ndec, nmax, v);
  if (want.empty()) {
    EXPECT_EQ(end, nullptr) << v << " ndec " << ndec << " nmax " << nmax;
    return false;
  }
  if (!end) {
    ADD_FAILURE() << "nothing written for " << v << " ndec " << ndec << " nmax " << nmax;
    return false;
  }
  EXPECT_EQ(std::string(static_cast<const char*>(buf), end), want)
      << v << " ndec " << ndec << " nmax " << nmax;
  const std::string after(buf + nmax, buf + sizeof buf);
  EXPECT_EQ(after, std::string(after.size(), '#')) << v << " ndec " << ndec << " nmax " << nmax;
  return true;
}

// The in-place writer against the slow reference worked out on the exact
// decimal expansion: every float the writer answers for gives the
// reference's text, and it answers wherever the reference has one. The
// values: random bits (large exponents, tiny magnitudes), page coordinates,
// exact halves of the last decimal (multiples of 1/8 ...), values just
// below and at powers of ten, their rounding carries, and signed zeros.
TEST(NumText, InPlaceFixedPointMatchesTheExactDecimalReference) {
  std::vector<float> values = {0.0f,     -0.0f,    0.004f,    -0.004f,   0.005f,     -0.005f,
                               0.125f,   -0.125f,  0.375f,    9.995f,    -9.995f,    99.995f,
                               999.995f, 9.994f,   9.996f,    -9.996f,   0.995f,     -0.995f,
                               1.0f,     -1.0f,    10.0f,     99.99f,    1e7f,       9.9e7f,
                               -9.9e7f,  1e8f,     123456789.0f, 1e9f,   4294967296.0f, 1e19f,
                               -1e19f,   1e30f,    3.4e38f,   1e-30f,    1.4e-45f};
  Lcg next(20261215);
  for (int i = 0; i < 200000; ++i) {
    float v;
    switch (i % 4) {
      case 0: {
        const uint32_t bits = static_cast<uint32_t>(next());
        std::memcpy(&v, &bits, sizeof v);
        break;
      }
      case 1:  // page coordinates in hundredths and thousandths
        v = static_cast<float>(static_cast<int64_t>(next() % 4000001) - 2000000) /
            ((next() & 1) ? 100.0f : 1000.0f);
        break;
      case 2:  // multiples of 2^-k: exact halves at several decimals
        v = std::ldexp(static_cast<float>(static_cast<int64_t>(next() % 2000001) - 1000000),
                       -static_cast<int>(next() % 8));
        break;
      default:  // a wide spread of magnitudes
        v = std::ldexp(static_cast<float>(next() % 16777216),
                       static_cast<int>(next() % 70) - 40) * ((next() & 1) ? -1.0f : 1.0f);
        break;
    }
    values.push_back(v);
  }
  size_t written = 0;
  for (size_t k = 0; k < values.size(); ++k) {
    const float v = values[k];
    if (!std::isfinite(v)) continue;
    for (int32_t ndec : {2, static_cast<int32_t>(k % 7)}) {
      const int32_t nmax = k % 3 == 0 ? 10 : 6 + static_cast<int32_t>(k % 20);
      if (writesTheReference(v, ndec, nmax)) ++written;
    }
  }
  EXPECT_GT(written, values.size());
}

// The reference's own examples, worked by hand: the widening by one unit of
// the last decimal gives 9.995 (held as 9.99499988...) a leading blank, a
// negative value that rounds to zero keeps its sign, -0 has none.
TEST(NumText, ExactDecimalReferenceByHand) {
  EXPECT_EQ(decref::computedWidth(9.995f, 2, 10), " 9.99");
  EXPECT_EQ(decref::computedWidth(9.996f, 2, 10), "10.00");
  EXPECT_EQ(decref::computedWidth(-0.004f, 2, 10), "-0.00");
  EXPECT_EQ(decref::computedWidth(-0.0f, 2, 10), "0.00");
  EXPECT_EQ(decref::computedWidth(0.125f, 2, 10), "0.13");
  EXPECT_EQ(decref::computedWidth(12345678.0f, 2, 10), " 12345678.");
  EXPECT_EQ(decref::computedWidth(1e9f, 2, 10), "");
  EXPECT_EQ(decref::fixedField(9.995, 4, 2), "9.99");  // 9.99499999999999957...
  EXPECT_EQ(decref::fixedField(99.5, 3, 0), "***");
  EXPECT_EQ(decref::fixedField(-0.4, 3, 0), "-0.");
  EXPECT_EQ(decref::fixedField(0.25, 3, 2), ".25");
}

// The values where the writer's short forms meet the general one, against
// the exact reference: each side of the magnitudes below which 0 to 3
// decimals are written from a register, of 10^4 (the largest integer part
// so written), of every power of ten (where the widened width gains a
// digit, and a value a hair below gets a leading blank) and of the half
// unit that rounds up to it, both signs, in widths from 3 to 12.
TEST(NumText, ShortFormsAtTheirEdgesMatchTheExactDecimalReference) {
  const float bounds[] = {8388608.0f, 524288.0f, 65536.0f, 8192.0f};
  for (int32_t ndec = 0; ndec <= 4; ++ndec) {
    const float unit = std::pow(10.0f, -static_cast<float>(ndec));
    std::vector<float> centres = {0.0f, unit, 0.5f * unit, 1.0f, 10000.0f};
    if (ndec < 4) centres.push_back(bounds[ndec]);
    for (float p = 1.0f; p <= 1e5f; p *= 10.0f) {
      centres.push_back(p);
      centres.push_back(p - 0.5f * unit);
      centres.push_back(p - unit);
    }
    std::vector<float> values;
    for (float c : centres) {
      float lo = c, hi = c;
      for (int k = 0; k < 3; ++k) {
        lo = std::nextafter(lo, -1e30f);
        hi = std::nextafter(hi, 1e30f);
        values.insert(values.end(), {lo, hi, -lo, -hi});
      }
      values.insert(values.end(), {c, -c});
    }
    for (float v : values)
      for (int32_t nmax = 3; nmax <= 12; ++nmax) writesTheReference(v, ndec, nmax);
  }
}

}  // namespace

namespace {

// The integer digits of the width rule, worked by hand: the value widened
// by one unit of its last decimal (plus 1e-7) away from zero is counted,
// and 1 stands wherever the value widened toward zero stays within (-1, 1).
TEST(NumText, IntegerDigitsOfTheWidthRule) {
  const struct {
    float v;
    int ndec;
    int32_t want;
  } cases[] = {
      {0.0f, 2, 1},       {0.5f, 2, 1},       {-0.5f, 2, 1},
      {9.98f, 2, 1},      // 9.9799995 + 0.0100001 stays below 10
      {9.99f, 2, 2},      // reaches 10: the leading blank of " 9.99"
      {-9.995f, 2, 2},    // -9.99499988 - 0.0100001 passes -10
      {-123.456f, 1, 3},  {12345.678f, 3, 5},
      {1.0f, 0, 1},       // 1 - 1.0000001 is below 1
      {1.0f, 2, 1},       {-1.0f, 2, 1},      // -0.99 toward zero
      {-1.02f, 2, 1},     // -1.0099999 toward zero, 1.0300001 counted
      {99999.0f, 0, 6},   // 100000.0000001 in single precision is 100000
  };
  for (const auto& c : cases) {
    const int32_t got = numtext::integerDigits(c.v, numtext::unitWidened(c.ndec),
                                               [](float w) { return numtext::digitCount(w); });
    EXPECT_EQ(got, c.want) << c.v << " ndec " << c.ndec;
  }
}

// The short writer counts the widened magnitude with one comparison,
// taking it to have the digits of the rounded integer part or one more:
// over the short values near every power of ten and near the bounds, that
// count is the full one.
TEST(NumText, ShortCountOfTheWidthRuleIsTheFullCount) {
  const float* const bounds = numtext::kShortBound;
  for (int32_t ndec = 0; ndec <= 3; ++ndec) {
    const float d = numtext::unitWidened(ndec);
    std::vector<float> centres = {0.0f, 0.5f, bounds[ndec]};
    for (float p = 1.0f; p <= 1e4f; p *= 10.0f) centres.push_back(p);
    for (float c : centres) {
      float v = c;
      for (int k = 0; k < 400; ++k) v = std::nextafter(v, -1e30f);
      for (int k = 0; k < 800; ++k, v = std::nextafter(v, 1e30f)) {
        for (float x : {v, -v}) {
          char text[64];
          std::snprintf(text, sizeof text, "%.*f", ndec, std::fabs(static_cast<double>(x)));
          const int nd = static_cast<int>(std::strcspn(text, "."));
          if (nd > 4 || !(std::fabs(x) < bounds[ndec])) continue;  // not a short value
          const int32_t shortCount = numtext::integerDigits(x, d, [nd](float w) {
            return nd + (w >= digits::kPow10Float[nd] ? 1 : 0);
          });
          const int32_t full =
              numtext::integerDigits(x, d, [](float w) { return numtext::digitCount(w); });
          ASSERT_EQ(shortCount, full) << x << " ndec " << ndec;
        }
      }
    }
  }
}

}  // namespace

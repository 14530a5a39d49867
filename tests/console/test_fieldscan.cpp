// The checked readers of fixed columns: what an integer and a decimal field
// accept, and the float a decimal field reads as.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/fieldscan.h"
#include "tests/support/lcg.h"

namespace {

struct IntCase {
  const char* field;
  bool ok;
  int32_t value;
};

// Blanks anywhere are ignored; a sign goes before the first digit; at least
// one digit; no point, exponent or other character; at most 2147483647 in
// magnitude.
const IntCase kIntCases[] = {
    {"     ", true, 0},
    {"", true, 0},
    {"  42", true, 42},
    {" -42", true, -42},
    {"+7", true, 7},
    {"- 5", true, -5},
    {"1 2", true, 12},
    {"007", true, 7},
    {"-0", true, 0},
    {"0000000000000000000005", true, 5},
    {"2147483647", true, 2147483647},
    {"-2147483647", true, -2147483647},
    {"-", false, 0},
    {" + ", false, 0},
    {"5-", false, 0},
    {"+-5", false, 0},
    {"1.0", false, 0},
    {"1E3", false, 0},
    {"12a", false, 0},
    {"1\t2", false, 0},
    {"2147483648", false, 0},
    {"-2147483648", false, 0},
    {"99999999999999999999", false, 0},
};

TEST(FieldScan, IntegerFields) {
  for (const IntCase& c : kIntCases) {
    int32_t v = 123;
    const bool ok = fieldscan::readInt(c.field, static_cast<int>(std::strlen(c.field)), v);
    EXPECT_EQ(ok, c.ok) << '"' << c.field << '"';
    EXPECT_EQ(v, c.ok ? c.value : 123) << '"' << c.field << '"';
  }
}

struct RealCase {
  const char* field;
  int dec;
  bool ok;
  float value;
};

// Without a point the last `dec` digits are the decimals; a point overrides
// them. Values worked out by hand: 1234567890.12 lies between the floats
// 1234567808 and 1234567936 (128 apart), 82.12 above the first; 16777217 is
// halfway between 16777216 and 16777218 and goes to the even one.
const RealCase kRealCases[] = {
    {"      ", 1, true, 0.0f},
    {"  12.5", 1, true, 12.5f},
    {"   125", 1, true, 12.5f},
    {" -125", 2, true, -1.25f},
    {"5", 3, true, 0.005f},
    {"-.5", 1, true, -0.5f},
    {"12.", 1, true, 12.0f},
    {" 1 2.5", 4, true, 12.5f},
    {"+3.25", 0, true, 3.25f},
    {"0.1", 1, true, 0.1f},
    {"0.000001", 1, true, 1e-6f},
    {"1234567890.12", 3, true, 1234567936.0f},
    {"16777217", 0, true, 16777216.0f},
    {"16777217.0", 1, true, 16777216.0f},
    {".", 1, false, 0.0f},
    {"-", 1, false, 0.0f},
    {"+.", 1, false, 0.0f},
    {"1.2.3", 1, false, 0.0f},
    {"1.5E2", 1, false, 0.0f},
    {"1.5e2", 1, false, 0.0f},
    {"1.5D2", 1, false, 0.0f},
    {"12,5", 1, false, 0.0f},
    {"5-", 1, false, 0.0f},
    {"--5", 1, false, 0.0f},
    {"99999999999999999999", 1, false, 0.0f},
};

TEST(FieldScan, DecimalFields) {
  for (const RealCase& c : kRealCases) {
    float v = 123.0f;
    const bool ok = fieldscan::readReal(c.field, static_cast<int>(std::strlen(c.field)), c.dec, v);
    EXPECT_EQ(ok, c.ok) << '"' << c.field << '"';
    EXPECT_EQ(v, c.ok ? c.value : 123.0f) << '"' << c.field << '"';
  }
  // A negative zero keeps its sign.
  float z = 1.0f;
  ASSERT_TRUE(fieldscan::readReal(" -0", 3, 1, z));
  EXPECT_TRUE(z == 0.0f && std::signbit(z));
}

// Random decimal fields of up to 13 columns against a second method: the
// field written out as a decimal number with its point and converted by
// strtof, which rounds correctly.
TEST(FieldScan, DecimalFieldsAreTheNearestFloat) {
  Lcg rnd(20261215);
  for (int round = 0; round < 200000; ++round) {
    const int ndig = 1 + static_cast<int>(rnd() % 12);
    std::string digits;
    for (int k = 0; k < ndig; ++k) digits += static_cast<char>('0' + rnd() % 10);
    const bool neg = rnd() % 2 == 0;
    const bool point = rnd() % 2 == 0;
    const int dec = static_cast<int>(rnd() % 6);
    std::string field = neg ? "-" : "";
    std::string text = field;
    if (point) {
      const size_t at = static_cast<size_t>(rnd() % (digits.size() + 1));
      field += digits.substr(0, at) + "." + digits.substr(at);
      text = field;
    } else {
      field += digits;
      std::string d = digits;
      while (static_cast<int>(d.size()) <= dec) d.insert(0, "0");
      text += d.substr(0, d.size() - static_cast<size_t>(dec)) + "." +
              d.substr(d.size() - static_cast<size_t>(dec)) + "0";
    }
    const float expected = std::strtof(text.c_str(), nullptr);
    float v = 0.0f;
    ASSERT_TRUE(fieldscan::readReal(field.data(), static_cast<int>(field.size()), dec, v)) << field;
    ASSERT_EQ(v, expected) << field << " dec " << dec;
  }
}

TEST(FieldScan, ColumnsPastTheRecordReadAsBlanks) {
  EXPECT_EQ(fieldscan::columns("abcdef", 2, 3), "bcd");
  EXPECT_EQ(fieldscan::columns("abc", 2, 4), "bc  ");
  EXPECT_EQ(fieldscan::columns("abc", 5, 2), "  ");
  EXPECT_EQ(fieldscan::columns("", 1, 3), "   ");
}

}  // namespace

// The compiled record writers of the FPFIT and HASH layouts against the
// table-walking writer: the same line, byte for byte, for store entries of
// every shape, including the values that end in asterisks, negative zeros
// and blank letters.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "catalogue/records.h"
#include "catalogue/store.h"

namespace {

// A single-precision value of one of the shapes that decide a field: zero of
// either sign, halves and near-halves of the written decimals, values just
// inside and far outside the columns, huge, infinite and not-a-number.
float randomReal(std::mt19937& g) {
  std::uniform_int_distribution<int> pick(0, 99);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  const int shape = pick(g);
  const float sign = pick(g) < 50 ? -1.0f : 1.0f;
  if (shape < 5) return sign * 0.0f;
  if (shape < 10) return sign * 0.004f;              // rounds to a signed zero
  if (shape < 20) return sign * (static_cast<float>(g() % 100000) + 0.5f) / 100.0f;  // halves
  if (shape < 25) return sign * (static_cast<float>(g() % 2000) + 0.5f);  // integer halves
  if (shape < 55) return u(g) * 1000.0f;
  if (shape < 70) return u(g) * 1.0e5f;                // often too wide: asterisks
  if (shape < 80) return u(g) * 10.0f;
  if (shape < 88) return sign * std::ldexp(1.0f, static_cast<int>(g() % 90));  // up to huge
  if (shape < 92) return sign * std::numeric_limits<float>::infinity();
  if (shape < 95) return std::numeric_limits<float>::quiet_NaN();
  if (shape < 98) return sign * 8388608.5f;              // beyond exact halves
  return sign * std::numeric_limits<float>::max();
}

int32_t randomInt(std::mt19937& g) {
  switch (g() % 6) {
    case 0: return 0;
    case 1: return -static_cast<int32_t>(g() % 100);
    case 2: return static_cast<int32_t>(g() % 100);
    case 3: return static_cast<int32_t>(g() % 100000) - 50000;  // often too wide
    case 4: return std::numeric_limits<int32_t>::min();
    default: return static_cast<int32_t>(g());
  }
}

int64_t randomId(std::mt19937& g) {
  switch (g() % 5) {
    case 0: return 0;
    case 1: return static_cast<int64_t>(g() % 100000000);
    case 2: return -static_cast<int64_t>(g() % 10000000000LL);
    case 3: return std::numeric_limits<int64_t>::min();
    default: return (static_cast<int64_t>(g()) << 32) | g();
  }
}

char randomChar(std::mt19937& g) {
  static const char kChars[] = " DLWCE*S\xA1";
  return kChars[g() % (sizeof kChars - 1)];
}

// Fills entry i with random values in every column that a record shows.
void randomEntry(std::mt19937& g, int32_t i) {
  Fpsblk& s = fpsblk;
  for (int32_t* c : {s.iyear1, s.imonth1, s.iday1, s.ihour1, s.imn1, s.isp1, s.ipick1, s.ipick2})
    c[i] = randomInt(g);
  s.id1[i] = randomId(g);
  for (float* c : {s.sec1, s.ratio1, s.rlat1, s.rlong1, s.depth1, s.rmag1, s.azgap1, s.dnst1,
                   s.rmstt, s.strike1[0], s.dip1[0], s.rake1[0], s.estrike1, s.edip1, s.erake1,
                   s.exy1, s.ez1, s.qual1, s.qual2, s.qual3})
    c[i] = randomReal(g);
  s.cmtyp1[i] = randomChar(g);
  s.cflag1[i] = randomChar(g);
  s.cflag2[i] = randomChar(g);
}

void expectSameLine(const RecordLayout& lay, int32_t i) {
  std::string general = "left over from an earlier line", compiled = general;
  formatRecordGeneral(lay, i, general);
  formatRecord(lay, i, compiled);
  ASSERT_EQ(general, compiled) << "entry " << i << " of type " << lay.idfps;
  ASSERT_EQ(static_cast<size_t>(lay.width), compiled.size());
}

TEST(CompiledWriter, RandomEntriesWriteTheBytesOfTheTableWalk) {
  std::mt19937 g(15);
  const int32_t n = nfpsmax < 4000 ? nfpsmax : 4000;
  for (int round = 0; round < 25; ++round) {
    for (int32_t i = 0; i < n; ++i) randomEntry(g, i);
    for (int32_t i = 0; i < n; ++i) {
      expectSameLine(fpfitLayout, i);
      expectSameLine(hashLayout, i);
    }
  }
}

TEST(CompiledWriter, EdgeEntriesWriteTheBytesOfTheTableWalk) {
  // Every real column at once: zeros of both signs, values that round to a
  // signed zero, overflow to asterisks, infinities and not-a-number; the
  // letters blank.
  Fpsblk& s = fpsblk;
  const float inf = std::numeric_limits<float>::infinity();
  const float reals[] = {0.0f, -0.0f, -0.001f, 0.004999f, -0.5f, 0.5f, 59.995f, -59.995f,
                         1.0e9f, -1.0e9f, 3.0e38f, inf, -inf,
                         std::numeric_limits<float>::quiet_NaN()};
  const int32_t ints[] = {0, -1, 99, 100, -100, 9999, -9999, 2147483647, -2147483647 - 1};
  const int32_t i = 0;
  for (float r : reals)
    for (int32_t k : ints) {
      for (int32_t* c : {s.iyear1, s.imonth1, s.iday1, s.ihour1, s.imn1, s.isp1, s.ipick1, s.ipick2})
        c[i] = k;
      s.id1[i] = static_cast<int64_t>(k) * 100000;
      for (float* c : {s.sec1, s.ratio1, s.rlat1, s.rlong1, s.depth1, s.rmag1, s.azgap1, s.dnst1,
                       s.rmstt, s.strike1[0], s.dip1[0], s.rake1[0], s.estrike1, s.edip1,
                       s.erake1, s.exy1, s.ez1, s.qual1, s.qual2, s.qual3})
        c[i] = r;
      s.cmtyp1[i] = s.cflag1[i] = s.cflag2[i] = ' ';
      expectSameLine(fpfitLayout, i);
      expectSameLine(hashLayout, i);
    }
}

}  // namespace

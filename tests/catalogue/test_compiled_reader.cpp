// The compiled record readers of the FPFIT and HASH layouts against the
// table-walking reader, and the directly written date/time labels against
// the field writer: the same store, byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/fieldscan.h"
#include "catalogue/records.h"
#include "catalogue/store.h"
#include "catalogue/store_testing.h"
#include "console/fields.h"
#include "geometry/nodal.h"
#include "tests/support/console_capture.h"

namespace {

// Everything the reader can write for one entry, as bytes.
std::string entryBytes(int32_t i, const RecordRaw& raw) {
  std::string b;
  auto add = [&b](const void* p, size_t n) { b.append(static_cast<const char*>(p), n); };
  const Fpsblk& s = fpsblk;
  for (const int32_t* c : {s.iyear1, s.imonth1, s.iday1, s.ihour1, s.imn1, s.isp1, s.ipick1, s.ipick2})
    add(&c[i], 4);
  add(&s.id1[i], 8);
  for (const float* c : {s.sec1, s.ratio1, s.rlat1, s.rlong1, s.depth1, s.rmag1, s.azgap1, s.dnst1,
                         s.rmstt, s.strike1[0], s.dip1[0], s.rake1[0], s.estrike1, s.edip1,
                         s.erake1, s.exy1, s.ez1, s.qual1, s.qual2, s.qual3})
    add(&c[i], 4);
  add(&s.cmtyp1[i], 1);
  add(&s.cflag1[i], 1);
  add(&s.cflag2[i], 1);
  add(&raw, sizeof raw);
  return b;
}

// Clears entry i: every byte of every column.
void clearEntry(int32_t i) {
  Fpsblk& s = fpsblk;
  for (int32_t* c : {s.iyear1, s.imonth1, s.iday1, s.ihour1, s.imn1, s.isp1, s.ipick1, s.ipick2})
    c[i] = 0;
  s.id1[i] = 0;
  for (float* c : {s.sec1, s.ratio1, s.rlat1, s.rlong1, s.depth1, s.rmag1, s.azgap1, s.dnst1,
                   s.rmstt, s.strike1[0], s.dip1[0], s.rake1[0], s.estrike1, s.edip1, s.erake1,
                   s.exy1, s.ez1, s.qual1, s.qual2, s.qual3})
    c[i] = 0;
  s.cmtyp1[i] = s.cflag1[i] = s.cflag2[i] = 0;
}

struct Outcome {
  bool ok;
  std::string bytes;
  std::string written;  // the entry written back (when read)
};

Outcome readWith(bool compiled, const RecordLayout& lay, const std::string& line) {
  clearEntry(0);
  RecordRaw raw;
  raw.i = 0;
  Outcome o;
  o.ok = compiled ? readRecord(lay, line, raw) : readRecordGeneral(lay, line.data(), line.size(), raw);
  if (o.ok && lay.idfps == 1) fpfitToStore(raw);
  o.bytes = entryBytes(0, raw);
  if (o.ok) formatRecord(lay, 0, o.written);
  return o;
}

void expectSameRead(const RecordLayout& lay, const std::string& line) {
  const Outcome a = readWith(false, lay, line), b = readWith(true, lay, line);
  ASSERT_EQ(a.ok, b.ok) << "[" << line << "]";
  ASSERT_EQ(a.bytes, b.bytes) << "[" << line << "]";
  ASSERT_EQ(a.written, b.written) << "[" << line << "]";
}

// A number in `w` columns in one of the shapes a hand-edited file shows.
std::string fieldText(std::mt19937& g, int w) {
  std::uniform_int_distribution<int> pick(0, 99);
  std::string f;
  const int shape = pick(g);
  if (shape < 55) {
    // Right-justified, with or without sign and point.
    std::string digits = std::to_string(g() % 100000);
    if (pick(g) < 40 && digits.size() > 1) digits.insert(digits.size() - 1 - pick(g) % (digits.size() - 1), ".");
    if (pick(g) < 25) digits.insert(0, pick(g) < 70 ? "-" : "+");
    f = digits;
  } else if (shape < 65) {
    f = "";  // blank
  } else {
    // Any mixture of the characters that matter.
    static const char kChars[] = " 0123456789-+.x";
    const int n = 1 + pick(g) % w;
    for (int k = 0; k < n; ++k) f += kChars[g() % (sizeof kChars - 1)];
  }
  if (static_cast<int>(f.size()) > w) f = f.substr(f.size() - w);
  return std::string(w - f.size(), ' ') + f;
}

// A line of the layout with random contents in every column, cut or ended
// in the ways files show.
std::string randomLine(std::mt19937& g, int width) {
  std::string line;
  while (static_cast<int>(line.size()) < width) {
    const int w = 1 + static_cast<int>(g() % 8);
    line += fieldText(g, w);
  }
  line.resize(width);
  switch (g() % 6) {
    case 0:
      line.resize(g() % width);  // short line
      break;
    case 1:
      line += "  trailing columns";
      break;
    default:
      break;
  }
  return line;
}

// A well-formed FPFIT line, as catalogue programs write it.
std::string fpfitLine(std::mt19937& g) {
  char b[200];
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const int n = static_cast<int>(g() % 1000000);
  std::snprintf(b, sizeof b,
                "%4d%02d%02d %02d%02d%6.2f%3d%c%5.2f%4d%c%5.2f%7.2f  %5.2f%3d%4d%5.1f%5.2f%5.1f%5.1f  %c %3d %2d%4d  %4.2f %3d %5.2f %4.2f %4.2f  %2d %2d %2d%c%c%10d",
                1900 + n % 200, 1 + n % 12, 1 + n % 28, n % 24, n % 60, 59.99 * u(g), int(90 * u(g)),
                u(g) < 0.3 ? 'S' : ' ', 59.99 * u(g), int(180 * u(g)), u(g) < 0.5 ? 'E' : ' ',
                59.99 * u(g), 700 * u(g) - 5, 9 * u(g), n % 999, int(360 * u(g)), 999 * u(g),
                9.99 * u(g), 99 * u(g), 99 * u(g), "DLW "[n % 4], int(359 * u(g)), int(90 * u(g)),
                int(360 * u(g)) - 180, u(g), n % 300, 9.99 * u(g), u(g), u(g), n % 99, n % 98,
                n % 97, " *"[n % 2], " C"[n % 3 == 0], n);
  return b;
}

TEST(CompiledReader, WellFormedFpfitLinesReadAsTheTableSays) {
  std::mt19937 g(7);
  for (int k = 0; k < 20000; ++k) {
    std::string line = fpfitLine(g);
    if (k % 5 == 1) line += '\r';  // a CRLF file whose carriage return reached the reader
    expectSameRead(fpfitLayout, line);
  }
}

TEST(CompiledReader, ArbitraryColumnsGiveTheSameValuesOrTheSameError) {
  std::mt19937 g(11);
  for (int k = 0; k < 20000; ++k) {
    expectSameRead(fpfitLayout, randomLine(g, 141));
    expectSameRead(hashLayout, randomLine(g, 114));
  }
}

TEST(CompiledReader, FixtureFilesReadAlikeAndSecondPlanesAgree) {
  for (const char* name : {"fpfit3.txt", "hash3.txt"}) {
    const RecordLayout& lay = name[0] == 'f' ? fpfitLayout : hashLayout;
    int lines = 0;
    for (const std::string& line : fileLines(std::string(MECSEL_TEST_DATA) + "/catalogue/" + name)) {
      ++lines;
      expectSameRead(lay, line);
      const Outcome a = readWith(true, lay, line);
      ASSERT_TRUE(a.ok) << line;
      float s2, d2, r2;
      nodalpladrdeg(s2, d2, r2, fpsblk.strike1[0][0], fpsblk.dip1[0][0], fpsblk.rake1[0][0]);
      const Outcome b = readWith(false, lay, line);
      float t2, e2, q2;
      nodalpladrdeg(t2, e2, q2, fpsblk.strike1[0][0], fpsblk.dip1[0][0], fpsblk.rake1[0][0]);
      EXPECT_EQ(0, std::memcmp(&s2, &t2, 4));
      EXPECT_EQ(0, std::memcmp(&d2, &e2, 4));
      EXPECT_EQ(0, std::memcmp(&r2, &q2, 4));
    }
    EXPECT_GT(lines, 0) << name;
  }
}

TEST(NumberField, OnePassReaderAgreesWithTheFullRuleOnEveryShortField) {
  // Every field of up to 4 columns over the characters that decide the
  // shape, as integer and as decimal field.
  static const char kChars[] = " 07-+.x";
  const int nc = sizeof kChars - 1;
  for (int w = 1; w <= 4; ++w) {
    int total = 1;
    for (int k = 0; k < w; ++k) total *= nc;
    for (int code = 0; code < total; ++code) {
      char f[4];
      for (int k = 0, c = code; k < w; ++k, c /= nc) f[k] = kChars[c % nc];
      for (bool decimal : {false, true}) {
        bool n1, n2;
        int64_t m1 = -1, m2 = -2;
        int s1 = -1, s2 = -2;
        const bool ok1 = fieldscan::parseNumber(f, w, decimal, 2, n1, m1, s1);
        const bool ok2 = fieldscan::readNumber(f, w, decimal, 2, n2, m2, s2);
        ASSERT_EQ(ok1, ok2) << std::string(f, w);
        if (!ok1) continue;
        // The value, not the spelling: "-0" may keep its sign either way.
        EXPECT_EQ(m1, m2) << std::string(f, w);
        EXPECT_EQ(s1, s2) << std::string(f, w);
        EXPECT_EQ(n1, n2) << std::string(f, w);
      }
    }
  }
}

// The label as the field writer spells it.
std::string labelByFields(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mn) {
  return fld::I(y, 4) + "-" + fld::I(mo, 2, 2) + "-" + fld::I(d, 2, 2) + " " + fld::I(h, 2, 2) +
         ":" + fld::I(mn, 2, 2);
}

TEST(StoreLabels, DirectDigitsMatchTheFieldWriter) {
  std::mt19937 g(3);
  std::vector<int32_t> years = {-1000, -999, -1, 0, 1, 9, 99, 999, 1000, 1999, 2024, 9999, 10000, 123456};
  std::vector<int32_t> parts = {-100, -10, -1, 0, 1, 9, 10, 59, 99, 100, 1000};
  for (int k = 0; k < 3000; ++k) years.push_back(static_cast<int32_t>(g() % 12000) - 1000);
  const int32_t i = 5;
  for (size_t k = 0; k < years.size(); ++k) {
    for (int32_t p : parts) {
      const int32_t mo = p, d = parts[(k + 1) % parts.size()], h = parts[(k + 3) % parts.size()],
                    mn = static_cast<int32_t>(g() % 120) - 10;
      fpsblk.iyear1[i] = years[k];
      fpsblk.imonth1[i] = mo;
      fpsblk.iday1[i] = d;
      fpsblk.ihour1[i] = h;
      fpsblk.imn1[i] = mn;
      fpsSetLabels(i);
      const std::string want = labelByFields(years[k], mo, d, h, mn);
      ASSERT_EQ(want, fpsLabel(i));
      ASSERT_EQ(want.substr(0, 10), fpsDate(i));
      ASSERT_EQ(want.substr(11, 5), fpsTime(i));
    }
  }
  // The common case spelled out by hand.
  fpsblk.iyear1[i] = 2007;
  fpsblk.imonth1[i] = 3;
  fpsblk.iday1[i] = 9;
  fpsblk.ihour1[i] = 0;
  fpsblk.imn1[i] = 5;
  fpsSetLabels(i);
  EXPECT_EQ("2007-03-09 00:05", fpsLabel(i));
}

}  // namespace

// FPFIT and HASH records: reading one line into the store, and writing an
// entry back as a record or a tabulated line.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/records.h"
#include "catalogue/store.h"
#include "tests/support/console_capture.h"

namespace {

// A line of `width` blanks with `text` placed from column `col` (from 1).
std::string put(std::string line, int col, const std::string& text) {
  // Pads with blanks when the text would run past the end, so replace never starts beyond the
  // string; for example, column 132 with 10 characters needs a length of 141.
  if (line.size() < col - 1 + text.size()) line.resize(col - 1 + text.size(), ' ');
  // Overwrites exactly text.size() characters from the zero-based index col - 1, so text placed
  // inside the line leaves its length unchanged.
  line.replace(col - 1, text.size(), text);
  return line;
}

std::string blanks(int n) { return std::string(n, ' '); }

// Reads an FPFIT line into entry 0 (with the epicentre conversions).
bool readFpfit(const std::string& line, RecordRaw& raw) {
  // Starts from a fresh RecordRaw so no field from an earlier case carries over, and targets entry
  // 0, whose [0] slots in fpsblk the tests then check.
  raw = RecordRaw();
  raw.i = 0;
  if (!readRecord(fpfitLayout, line, raw)) return false;
  // Runs only after a successful read; this is the step that turns degrees, minutes and letters
  // into the store's signed epicentre and the dip direction into a strike.
  fpfitToStore(raw);
  return true;
}

}  // namespace

// One case: the raw text of the six epicentre fields, plus the store values and letter checks
// expected after reading them.
struct EpicentreCase {
  const char* latdeg;  // columns 20-22
  char hem;            // 23
  const char* latmin;  // 24-28
  const char* londeg;  // 29-32
  char dir;            // 33
  const char* lonmin;  // 34-38
  float lat, lon;
  bool latOk, lonOk;
};

// Traced: 12°30' with 'S' gives -12.5. A blank direction counts as west, so 120°15' becomes
// -120.25, while 'E' keeps it at +120.25. 'N', 'W' and lowercase letters are flagged as not valid
// and leave both values positive.
TEST(FpfitRead, EpicentreFromDegreesMinutesAndLetters) {
  const EpicentreCase cases[] = {
      {" 12", 'S', "30.00", " 120", ' ', "15.00", -12.5f, -120.25f, true, true},
      {" 12", 'S', "30.00", " 120", 'E', "15.00", -12.5f, 120.25f, true, true},
      {" 12", 'N', "30.00", " 120", 'W', "15.00", 12.5f, 120.25f, false, false},
      {" 12", 's', "30.00", " 120", 'e', "15.00", 12.5f, 120.25f, false, false},
      // Decimal degrees are accepted where the writer puts whole degrees.
      {"4.5", ' ', "  0.0", "   0", 'E', "30 00", 4.5f, 0.5f, true, true},
  };
  for (const EpicentreCase& c : cases) {
    std::string line = blanks(141);
    line = put(line, 20, c.latdeg);
    // Index 22 is column 23, the latitude letter; index 32 below is column 33, the longitude
    // letter.
    line[22] = c.hem;
    line = put(line, 24, c.latmin);
    line = put(line, 29, c.londeg);
    line[32] = c.dir;
    line = put(line, 34, c.lonmin);
    RecordRaw raw;
    ASSERT_TRUE(readFpfit(line, raw)) << line;
    EXPECT_FLOAT_EQ(fpsblk.rlat1[0], c.lat) << line;
    EXPECT_FLOAT_EQ(fpsblk.rlong1[0], c.lon) << line;
    // The letter checks pass for a blank and 'S' in latitude, and for a blank and 'E' in
    // longitude, as the cases show.
    EXPECT_EQ(fpfitLatLetterOk(raw.lathem), c.latOk);
    EXPECT_EQ(fpfitLonLetterOk(raw.londir), c.lonOk);
  }
}

// The strike is the dip direction minus 90 and is not folded back into 0-360: 0 gives -90, 45
// gives -45, 270 gives 180 and 370 gives 280.
TEST(FpfitRead, DipDirectionGivesStrikeWithoutFolding) {
  const struct {
    const char* dipdir;
    float strike;
  } cases[] = {{"  0", -90.0f}, {"270", 180.0f}, {" 45", -45.0f}, {"370", 280.0f}};
  for (const auto& c : cases) {
    RecordRaw raw;
    ASSERT_TRUE(readFpfit(put(blanks(141), 84, c.dipdir), raw));
    EXPECT_EQ(fpsblk.strike1[0][0], c.strike) << c.dipdir;
  }
}

TEST(FpfitRead, AllBlankLineIsAnEventOfZeros) {
  // Non-blank values are planted first, so the blank results prove that the reader overwrote these
  // fields.
  fpsblk.cmtyp1[0] = 'x';
  fpsblk.id1[0] = 77;
  RecordRaw raw;
  // An empty string is read as 141 blanks, the same as a short line padded out.
  ASSERT_TRUE(readFpfit("", raw));
  EXPECT_EQ(fpsblk.iyear1[0], 0);
  EXPECT_EQ(fpsblk.rlat1[0], 0.0f);
  // A blank hemisphere means north, so the latitude stays +0.
  EXPECT_FALSE(std::signbit(fpsblk.rlat1[0]));
  // Blank direction is west: the zero longitude is negated.
  EXPECT_EQ(fpsblk.rlong1[0], 0.0f);
  // The longitude is -0.0: the zero is negated because a blank direction means west, so only the
  // sign bit shows it.
  EXPECT_TRUE(std::signbit(fpsblk.rlong1[0]));
  // A blank dip direction reads as 0, so the strike is 0 - 90.
  EXPECT_EQ(fpsblk.strike1[0][0], -90.0f);
  EXPECT_EQ(fpsblk.cmtyp1[0], ' ');
  EXPECT_EQ(fpsblk.id1[0], 0);
  EXPECT_TRUE(fpfitLatLetterOk(raw.lathem));
  EXPECT_TRUE(fpfitLonLetterOk(raw.londir));
}

// The full line is read first so the later columns hold values; the zeros after the 100-column
// read then prove those fields were reset, not left over.
TEST(FpfitRead, ShortLineReadsTheRestAsBlank) {
  const std::vector<std::string> fx = fileLines(MECSEL_TEST_DATA "/catalogue/fpfit3.txt");
  ASSERT_EQ(fx.size(), 3u);
  RecordRaw raw;
  ASSERT_TRUE(readFpfit(fx[0], raw));
  // Only columns 1-100 are kept; ipick1, qual2, cflag2 and the ID lie past column 100 and must
  // come back as zero or blank.
  ASSERT_TRUE(readFpfit(fx[0].substr(0, 100), raw));
  EXPECT_EQ(fpsblk.iyear1[0], 2003);
  EXPECT_EQ(fpsblk.dip1[0][0], 45.0f);
  EXPECT_EQ(fpsblk.qual1[0], 0.12f);
  EXPECT_EQ(fpsblk.ipick1[0], 0);
  EXPECT_EQ(fpsblk.qual2[0], 0.0f);
  EXPECT_EQ(fpsblk.cflag2[0], ' ');
  EXPECT_EQ(fpsblk.id1[0], 0);
}

// Each field has its own implied decimals. Seconds (column 14, six wide) and depth (column 39,
// seven wide) take two, so "  1234" gives 12.34. dnst (column 60) takes one, so "   45" gives 4.5.
// azgap (column 56) takes none. A written point overrides the implied ones, and an inner blank is
// skipped, so "-1 2.5" gives -12.5.
TEST(FpfitRead, ImpliedDecimalsAndLeadingZeros) {
  const struct {
    int col;
    const char* text;
    float* field;
    float value;
  } reals[] = {
      {14, "  1234", &fpsblk.sec1[0], 12.34f},  {14, " 12.34", &fpsblk.sec1[0], 12.34f},
      {14, "-1 2.5", &fpsblk.sec1[0], -12.5f},  {39, "   1234", &fpsblk.depth1[0], 12.34f},
      {60, "   45", &fpsblk.dnst1[0], 4.5f},    {56, "  45", &fpsblk.azgap1[0], 45.0f},
      {56, "4.5 ", &fpsblk.azgap1[0], 4.5f},    {88, " .", &fpsblk.dip1[0][0], 0.0f},
      {14, "   -.5", &fpsblk.sec1[0], -0.5f},   {14, "  +125", &fpsblk.sec1[0], 1.25f},
      {14, "     -", &fpsblk.sec1[0], 0.0f},    {39, " -1 234", &fpsblk.depth1[0], -12.34f},
      {60, "-0045", &fpsblk.dnst1[0], -4.5f},   {60, "12345", &fpsblk.dnst1[0], 1234.5f},
      {39, "1234.56", &fpsblk.depth1[0], 1234.56f},
  };
  for (const auto& c : reals) {
    RecordRaw raw;
    ASSERT_TRUE(readFpfit(put(blanks(141), c.col, c.text), raw)) << c.text;
    EXPECT_EQ(*c.field, c.value) << c.text;
  }
  RecordRaw raw;
  // Month is columns 5-6 and day is columns 7-8, so "01" with a leading zero and " 1" with a
  // leading blank both read as 1.
  ASSERT_TRUE(readFpfit(put(blanks(141), 5, "01 1"), raw));
  EXPECT_EQ(fpsblk.imonth1[0], 1);
  EXPECT_EQ(fpsblk.iday1[0], 1);
}

// The ID fills columns 132-141, and ten digits can go past 32 bits. For example, 4294967297 is
// 2^32 + 1, which would wrap to 1 in 32 bits.
TEST(FpfitRead, TenDigitIdentifierKeepsItsValue) {
  const struct {
    const char* text;
    int64_t id;
  } cases[] = {{"9999999999", 9999999999LL}, {"-999999999", -999999999LL},
               {"4294967297", 4294967297LL}, {"        42", 42}};
  for (const auto& c : cases) {
    RecordRaw raw;
    ASSERT_TRUE(readFpfit(put(blanks(141), 132, c.text), raw));
    EXPECT_EQ(fpsblk.id1[0], c.id) << c.text;
    std::string out;
    formatRecord(fpfitLayout, 0, out);
    // Index 131 is column 132, so this compares the written ID field with the ten characters that
    // were read.
    EXPECT_EQ(out.substr(131), c.text);
  }
}

TEST(RecordRead, MalformedFieldsAreUnreadable) {
  // The explicit length of 7 keeps the NUL at index 3, which a C string would end at.
  static const std::string nul("  1\0 2 ", 7);
  const struct {
    const RecordLayout* lay;
    int col;
    const char* text;
  } cases[] = {
      {&hashLayout, 70, "45.0"},   // a decimal point in an integer field
      {&hashLayout, 1, "20a3"},    // a letter
      {&hashLayout, 34, "      NaN"},
      {&hashLayout, 44, "  Infinity"},
      {&hashLayout, 34, "   1.0e01"},
      {&hashLayout, 18, "1.2.30"},  // two decimal points
      {&hashLayout, 1, "12-3"},     // a sign after a digit
      {&hashLayout, 1, "--12"},
      {&fpfitLayout, 14, "12\t.34"},
      {&fpfitLayout, 132, "\x01\x02\xff"},
      {&fpfitLayout, 39, nul.c_str()},
  };
  for (const auto& c : cases) {
    // Compares pointers to spot the NUL case and use the full 7-byte string, since c.text would be
    // cut off at the NUL.
    const std::string text = c.text == nul.c_str() ? nul : std::string(c.text);
    // The line is as wide as the layout (114 for HASH, 141 for FPFIT), so only the bad field
    // differs from an all-blank record.
    std::string line = put(blanks(c.lay->width), c.col, text);
    RecordRaw raw;
    EXPECT_FALSE(readRecord(*c.lay, line, raw)) << c.text;
  }
  // A NUL inside a numeric field.
  std::string line = blanks(114);
  // Index 2 is column 3, inside the numeric field that starts at column 1.
  line[2] = '\0';
  RecordRaw raw;
  EXPECT_FALSE(readRecord(hashLayout, line, raw));
}

// Column 114, the last column of HASH, is a letter field, so any byte is stored as it is. Bytes
// past the layout's width are ignored instead of failing the read.
TEST(RecordRead, BytesInLetterFieldsAndPastTheLayoutAreKept) {
  std::string line = blanks(114);
  line[113] = '\xff';
  line += "\r\x01 trailing garbage 12a";
  RecordRaw raw;
  ASSERT_TRUE(readRecord(hashLayout, line, raw));
  EXPECT_EQ(fpsblk.cflag1[0], '\xff');
}

TEST(HashRead, IntegerAnglesAndQualitiesBecomeReals) {
  const std::vector<std::string> fx = fileLines(MECSEL_TEST_DATA "/catalogue/hash3.txt");
  ASSERT_EQ(fx.size(), 3u);
  // Planted so the unchanged value shows that a HASH read leaves FPFIT-only fields alone.
  fpsblk.isp1[0] = 123;
  RecordRaw raw;
  ASSERT_TRUE(readRecord(hashLayout, fx[0], raw));
  EXPECT_EQ(fpsblk.imonth1[0], 1);
  EXPECT_EQ(fpsblk.sec1[0], 12.345f);
  EXPECT_EQ(fpsblk.id1[0], 12345678);
  EXPECT_EQ(fpsblk.rlat1[0], 34.5f);
  EXPECT_EQ(fpsblk.rlong1[0], -118.25f);
  EXPECT_EQ(fpsblk.strike1[0][0], 45.0f);
  EXPECT_EQ(fpsblk.rake1[0][0], -90.0f);
  // The HASH qualities are integer columns stored as reals, so 12 becomes 12.0.
  EXPECT_EQ(fpsblk.qual1[0], 12.0f);
  EXPECT_EQ(fpsblk.qual2[0], 5.0f);
  EXPECT_EQ(fpsblk.ipick1[0], 30);
  EXPECT_EQ(fpsblk.ipick2[0], 5);
  EXPECT_EQ(fpsblk.ratio1[0], 0.33f);
  EXPECT_EQ(fpsblk.cflag1[0], 'A');
  // FPFIT-only columns are not touched.
  EXPECT_EQ(fpsblk.isp1[0], 123);
}

// A HASH read fills the store directly. An FPFIT read needs fpfitToStore before formatting,
// because formatRecord writes from the store's signed epicentre and strike.
TEST(RecordRoundTrip, FixturesComeBackByteForByte) {
  const struct {
    const char* file;
    const RecordLayout* lay;
  } files[] = {{"/catalogue/fpfit3.txt", &fpfitLayout}, {"/catalogue/hash3.txt", &hashLayout}};
  for (const auto& f : files) {
    const std::vector<std::string> fx = fileLines(std::string(MECSEL_TEST_DATA) + f.file);
    ASSERT_FALSE(fx.empty());
    for (const std::string& line : fx) {
      RecordRaw raw;
      ASSERT_TRUE(readRecord(*f.lay, line, raw));
      if (f.lay == &fpfitLayout) fpfitToStore(raw);
      std::string out;
      formatRecord(*f.lay, 0, out);
      // Byte-for-byte equality requires each fixture line to already be in the exact form
      // formatRecord writes.
      EXPECT_EQ(out, line);
    }
  }
}

namespace {

// The FPFIT record of entry 0 after setting its epicentre and plane 1.
std::string fpfitOf(float lat, float lon, float strike = 0, float dip = 0, float rake = 0) {
  // Only the epicentre and plane 1 are set; the other fields keep whatever earlier tests left in
  // entry 0.
  fpsblk.rlat1[0] = lat;
  fpsblk.rlong1[0] = lon;
  fpsblk.strike1[0][0] = strike;
  fpsblk.dip1[0][0] = dip;
  fpsblk.rake1[0][0] = rake;
  std::string out;
  formatRecord(fpfitLayout, 0, out);
  EXPECT_EQ(out.size(), 141u);
  return out;
}

}  // namespace

TEST(FpfitWrite, EpicentreDegreesMinutesAndLetters) {
  const struct {
    float lat, lon;
    const char* cols20to38;
  } cases[] = {
      {-0.25f, 0.0f, "  0S15.00   0E 0.00"},
      {-33.5f, -120.25f, " 33S30.00 120 15.00"},
      {34.5f, 7.5f, " 34 30.00   7E30.00"},
      // Minutes that round to 60.00 keep the whole degrees.
      {10.99999f, -0.0f, " 10 60.00   0E 0.00"},
      {-0.0f, -1e-7f, "  0  0.00   0  0.00"},
  };
  // substr(19, 19) is columns 20-38, from the latitude degrees through the longitude minutes.
  for (const auto& c : cases) EXPECT_EQ(fpfitOf(c.lat, c.lon).substr(19, 19), c.cols20to38);
}

// The dip direction is the strike plus 90, with no folding: 280 gives 370 and -90 gives 0. Dip and
// rake round halves away from zero: 44.5 becomes 45 and -90.5 becomes -91. 1090 does not fit three
// columns and 100 does not fit two, so both are written as asterisks.
TEST(FpfitWrite, DipDirectionAndRoundedAngles) {
  std::string r = fpfitOf(0, 0, 280.0f, 44.5f, -90.5f);
  EXPECT_EQ(r.substr(83, 3), "370");
  EXPECT_EQ(r.substr(87, 2), "45");
  EXPECT_EQ(r.substr(89, 4), " -91");
  r = fpfitOf(0, 0, -90.0f, 2.5f, -2.5f);
  EXPECT_EQ(r.substr(83, 3), "  0");
  EXPECT_EQ(r.substr(87, 2), " 3");
  EXPECT_EQ(r.substr(89, 4), "  -3");
  // Too wide for its field.
  r = fpfitOf(0, 0, 1000.0f, 100.0f, 0);
  EXPECT_EQ(r.substr(83, 3), "***");
  EXPECT_EQ(r.substr(87, 2), "**");
}

TEST(FpfitWrite, MonthDayHourMinuteWithLeadingZeroAndWideDepth) {
  fpsblk.iyear1[0] = 999;
  fpsblk.imonth1[0] = 1;
  fpsblk.iday1[0] = 2;
  fpsblk.ihour1[0] = 3;
  fpsblk.imn1[0] = 4;
  fpsblk.depth1[0] = 10000.0f;
  std::string r = fpfitOf(0, 0);
  // Year 999 fills four columns as " 999", month and day are zero-padded to "0102", column 9 is
  // blank, and hour and minute are zero-padded to "0304".
  EXPECT_EQ(r.substr(0, 13), " 9990102 0304");
  // 10000 with two decimals needs eight characters in a seven-column field, so the whole field is
  // asterisks.
  EXPECT_EQ(r.substr(38, 7), "*******");
  // Restored because the store is shared with the tests that run after this one.
  fpsblk.depth1[0] = 0;
}

TEST(RoundedValue, HalvesAwayFromZero) {
  // The float just below 2.5 must round down to 2, which shows that only an exact half goes away
  // from zero.
  const float below = std::nextafter(2.5f, 0.0f);
  const float cases[][2] = {{2.5f, 3.0f},   {-2.5f, -3.0f}, {below, 2.0f},
                            {0.5f, 1.0f},   {-0.5f, -1.0f}, {-0.49999997f, -0.0f},
                            {8388609.0f, 8388609.0f}, {1e20f, 1e20f}};
  for (const auto& c : cases) EXPECT_EQ(roundedValue(c[0]), c[1]) << c[0];
}

TEST(Tabulated, HeaderLines) {
  std::string line;
  // The name line is the name padded to 40 columns, in quotes, after one leading blank.
  formatTabNameLine(std::string("out.tab") + std::string(33, ' '), line);
  EXPECT_EQ(line, " 'out.tab                                 '");
  formatTabTitles(fpfitLayout, line);
  EXPECT_EQ(line,
            " 'Year'\t'Month'\t'Day'\t'Hour'\t'mn'\t'seconds'\t'latitude(\xA1)'\t'hemis'\t"
            "'latitude(')'\t'longitude(\xA1)'\t'hemis'\t'longitude(')'\t'depth'\t'magn'\t'#PS'\t"
            "'azgap'\t'dist'\t'RMStt'\t'Eh'\t'Ev'\t'Magtype'\t'Dip_dir'\t'Dip'\t'Rake'\t"
            "'misfit1'\t'#picks'\t'misfit2'\t'stndist'\t'ratio_p'\t'Estrike'\t'Edip'\t'Erake'\t"
            "'Cvgc'\t'mult'\t'ID'");
  formatTabTitles(hashLayout, line);
  EXPECT_EQ(line,
            " 'Year'\t'Month'\t'Day'\t'Hour'\t'mn'\t'seconds'\t'ID'\t'latitude'\t'longitude'\t"
            "'depth'\t'magn'\t'Strike'\t'Dip'\t'Rake'\t'RMS_p1'\t'RMS_p2'\t'#_P'\t'misfit_P'\t"
            "'#_S/P'\t'misfit_S/P'\t'qual'");
}

TEST(Tabulated, DataLinesInEachOrder) {
  const std::vector<std::string> ff = fileLines(MECSEL_TEST_DATA "/catalogue/fpfit3.txt");
  RecordRaw raw;
  ASSERT_TRUE(readFpfit(ff[0], raw));
  std::string line;
  formatTabLine(fpfitLayout, 0, line);
  EXPECT_EQ(line,
            "2003\t 1\t 5\t 7\t 4\t 12.34\t 34\t \t30.00\t 118\t \t15.00\t  10.50\t 2.50\t 25\t"
            "  90\t  5.2\t 0.12\t  0.5\t  0.8\tD\t135\t45\t -90\t0.12\t 30\t 0.05\t0.45\t0.33\t"
            "10\t 5\t15\t \t*\t1234567890");

  const std::vector<std::string> hh = fileLines(MECSEL_TEST_DATA "/catalogue/hash3.txt");
  ASSERT_TRUE(readRecord(hashLayout, hh[0], raw));
  // A strike of 45.5 rounds to "  46" in the tabulated HASH line, halves going away from zero.
  fpsblk.strike1[0][0] = 45.5f;
  // Nine digits do not fit the eight-column ID field, so it is written as asterisks.
  fpsblk.id1[0] = 123456789;
  formatTabLine(hashLayout, 0, line);
  EXPECT_EQ(line,
            "2003\t 1\t 5\t 7\t 4\t12.345\t********\t 34.50000\t-118.25000\t 10.500\t 2.500\t"
            "  46\t 45\t -90\t 12\t  5\t  30\t 0.12\t   5\t 0.33\tA");
}

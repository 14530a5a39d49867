// The two example catalogues of examples/: demo_catalogue.fpfit holds the
// events of demo_catalogue.hash in the FPFIT layout. Each is read by mecsel
// (no extraction test), listed, and written back in its own layout and as
// tabulated text; the record file must be the catalogue byte for byte, and
// the two stores must hold the same events.
//
// "The same events" is checked field by field on the tabulated texts, with
// the expected FPFIT values worked out here from the HASH ones in integer
// arithmetic: the date, the time to the minute, the identifier and the dip
// and rake of plane 1 are equal, the FPFIT dip direction is the HASH strike
// plus 90, and the seconds, depth, magnitude and epicentre are the HASH
// values rounded (halves up) to the FPFIT decimals, the epicentre to 0.01
// minute of arc.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kExe = buildPath("program/mecsel");
const std::string kExamples = std::string(MECSEL_SOURCE_DIR) + "/examples/";

// One catalogue read and written back by the program.
struct Catalogue {
  const char* file;     // in examples/
  const char* readCmd;  // reader: 1000 FPFIT, 1001 HASH
  const char* tabCmd;   // writer: 2000 FPFIT order, 2001 HASH order
  size_t columns;       // of the tabulated data lines
};
const Catalogue kFpfit = {"demo_catalogue.fpfit", "1000", "2000", 35};
const Catalogue kHash = {"demo_catalogue.hash", "1001", "2001", 21};

struct Written {
  std::string records;  // the record file written with the reader's command
  Lines tab;            // the tabulated data lines
  Lines listing;        // the event lines of the 1100 listing
  std::string console;
};

// Reads the catalogue with every test off, lists it, writes it back in its
// own layout (the writer's 1000 or 1001 is the reader's number) and as
// tabulated text, and quits.
Written readListWrite(const Catalogue& c) {
  Written w;
  const std::string dir = makeTempDir();
  EXPECT_FALSE(dir.empty());
  const std::string input = std::string("\n") +
                            "1000\n" + c.readCmd + "\n" + kExamples + c.file + "\n" +  // read
                            "1100\n" +                                                  // list
                            "1200\n" + c.readCmd + "\nrecords.txt\ny\n" +  // write the records
                            c.tabCmd + "\ntable.tab\ny\n99\n" +            // and the table
                            "9999\n";
  const ProgramRun r = runProgram(kExe, dir, input, RunLimits{60, 0});
  EXPECT_EQ(r.status, 0) << r.output;
  w.console = r.output;
  w.records = readFileBytes(dir + "/records.txt");
  const Lines tab = fileLines(dir + "/table.tab");
  if (tab.size() >= 2) w.tab.assign(tab.begin() + 2, tab.end());
  const Lines out = r.lines();
  const int head = findLine(out, " |   date   |  lat |  long |     label       |");
  EXPECT_GE(head, 0) << r.output;
  for (int i = head + 2; head >= 0 && i < static_cast<int>(out.size()); ++i) {
    if (out[i].compare(0, 3, " |-") == 0) break;
    w.listing.push_back(out[i]);
  }
  return w;
}

std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A decimal text ("-12.345", " 7.5") as a whole number of units of
// 10^-decimals (the text has at most that many decimals).
long long scaled(const std::string& text, int decimals) {
  const std::string t = trimmed(text);
  const bool neg = !t.empty() && t[0] == '-';
  long long v = 0;
  int after = -1;
  for (char ch : t) {
    if (ch == '.') {
      after = 0;
    } else if (ch >= '0' && ch <= '9') {
      v = 10 * v + (ch - '0');
      if (after >= 0) ++after;
    }
  }
  for (int k = after < 0 ? 0 : after; k < decimals; ++k) v *= 10;
  return neg ? -v : v;
}

// A non-negative count of units divided by 10^k, to the nearest whole
// number, halves up.
long long roundOff(long long v, int k) {
  long long d = 1;
  for (int i = 0; i < k; ++i) d *= 10;
  return (v + d / 2) / d;
}

// The FPFIT whole degrees, letter and minutes (in 0.01) of a HASH value of
// signed decimal degrees with 5 decimals.
struct DegMin {
  long long deg, centimin;
  bool negative;
};
DegMin degMinOf(const std::string& hashText) {
  const long long v = scaled(hashText, 5);
  const long long a = v < 0 ? -v : v;
  DegMin d{a / 100000, roundOff((a % 100000) * 60, 3), v < 0};
  if (d.centimin == 6000) {
    ++d.deg;
    d.centimin = 0;
  }
  return d;
}

TEST(DemoCatalogues, EachExampleWritesBackByteForByte) {
  for (const Catalogue& c : {kFpfit, kHash}) {
    SCOPED_TRACE(c.file);
    const std::string original = readFileBytes(kExamples + c.file);
    ASSERT_FALSE(original.empty());
    const Written w = readListWrite(c);
    EXPECT_TRUE(w.records == original) << w.console;
  }
}

TEST(DemoCatalogues, FpfitAndHashExamplesHoldTheSameEvents) {
  const Written f = readListWrite(kFpfit);
  const Written h = readListWrite(kHash);
  ASSERT_EQ(fileLines(kExamples + kHash.file).size(), 44u);
  ASSERT_EQ(h.tab.size(), 44u);
  ASSERT_EQ(f.tab.size(), h.tab.size());

  // The listings (date, latitude, longitude, identifier) are the same.
  EXPECT_EQ(h.listing.size(), 44u);
  EXPECT_EQ(f.listing, h.listing);

  for (size_t i = 0; i < h.tab.size(); ++i) {
    SCOPED_TRACE(h.tab[i]);
    const Lines fc = splitAt(f.tab[i], '\t');
    const Lines hc = splitAt(h.tab[i], '\t');
    ASSERT_EQ(fc.size(), kFpfit.columns) << f.tab[i];
    ASSERT_EQ(hc.size(), kHash.columns);
    // Year, month, day, hour, minute: the first five columns of both orders.
    for (size_t k = 0; k < 5; ++k) EXPECT_EQ(trimmed(fc[k]), trimmed(hc[k])) << k;
    // Identifier: FPFIT column 35, HASH column 7.
    EXPECT_EQ(trimmed(fc[34]), trimmed(hc[6]));
    // Seconds: F6.2 against F6.3.
    EXPECT_EQ(scaled(fc[5], 2), roundOff(scaled(hc[5], 3), 1));
    // Latitude: FPFIT degrees, letter, minutes (columns 7-9); HASH column 8.
    const DegMin lat = degMinOf(hc[7]);
    EXPECT_EQ(scaled(fc[6], 0), lat.deg);
    EXPECT_EQ(fc[7], lat.negative ? "S" : " ");
    EXPECT_EQ(scaled(fc[8], 2), lat.centimin);
    // Longitude: columns 10-12 against HASH column 9; a blank letter is west.
    const DegMin lon = degMinOf(hc[8]);
    EXPECT_EQ(scaled(fc[9], 0), lon.deg);
    EXPECT_EQ(fc[10], lon.negative ? " " : "E");
    EXPECT_EQ(scaled(fc[11], 2), lon.centimin);
    // Depth and magnitude: F7.2 and F5.2 against F7.3 and F6.3.
    EXPECT_EQ(scaled(fc[12], 2), roundOff(scaled(hc[9], 3), 1));
    EXPECT_EQ(scaled(fc[13], 2), roundOff(scaled(hc[10], 3), 1));
    // Plane 1: FPFIT dip direction, dip, rake (22-24); HASH strike, dip,
    // rake (12-14).
    EXPECT_EQ(scaled(fc[21], 0), scaled(hc[11], 0) + 90);
    EXPECT_EQ(scaled(fc[22], 0), scaled(hc[12], 0));
    EXPECT_EQ(scaled(fc[23], 0), scaled(hc[13], 0));
  }
}

}  // namespace

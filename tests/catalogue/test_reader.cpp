// The catalogue reader: menu, reads of both layouts through the extraction
// tests, summary, warnings and the read-error dialogue.
#include <cmath>

#include "catalogue/seistest.h"
#include "catalogue/store_testing.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "console/fields.h"
#include "console/lengths.h"
#include "catalogue_fixture.h"

using Reader = CatalogueTest;

// The count, data type and test switch are set to non-default values so that the reset visibly
// clears them. Reset mode asks nothing, so no input is queued and no " your choice" prompt may
// appear.
TEST_F(Reader, ResetEmptiesTheStoreAndSetsDefaultTests) {
  fpsblk.nfps = 5;
  fpsblk.idfps = 2;
  seistest2.ltestall = true;
  inputMore("");
  fpsreadex1(1, setupmode::kReset);
  EXPECT_EQ(fpsblk.nfps, 0);
  EXPECT_EQ(fpsblk.idfps, 0);
  EXPECT_FALSE(seistest2.ltestall);
  EXPECT_TRUE(hasLine(" INITIALIZING INPUT PARAMETERS"));
  EXPECT_TRUE(hasLine(" INITIALIZING EXTRACTION TESTS"));
  EXPECT_FALSE(hasLine(" your choice"));
  // gscseistest hands back six bounds through its reference parameters; each is compared exactly
  // with its reset default.
  float b[6];
  gscseistest(b[0], b[1], b[2], b[3], b[4], b[5]);
  const float expected[6] = {-90, 90, -180, 180, 0, 50};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(b[k], expected[k]);
}

// Choice 1000 reads the FPFIT layout and then closes the input file, so iopin[1] is false
// afterwards and the data type ID becomes 1.
TEST_F(Reader, FpfitReadOpensReadsSummarisesAndCloses) {
  readCatalogue(data("fpfit3.txt"), 1000);
  EXPECT_EQ(fpsblk.nfps, 3);
  EXPECT_EQ(fpsblk.idfps, 1);
  EXPECT_FALSE(fiocom.iopin[1]);
  EXPECT_EQ(fiocom.infexpl[1], textFit("FPFIT input", 40));
  EXPECT_EQ(fpsDate(0), "2003-01-05");
  EXPECT_EQ(fpsLabel(1), "1999-12-31 23:59");
  // The expected ID 9876543210 is above the 32-bit range, so the literal is long long and id1 must
  // hold it without truncation.
  EXPECT_EQ(fpsblk.id1[1], 9876543210LL);
  // Plane 2 of strike 45, dip 45, rake -90: strike -135, dip 45, rake -90.
  EXPECT_NEAR(fpsblk.strike1[1][0], -135.0f, 1e-3);
  EXPECT_NEAR(fpsblk.dip1[1][0], 45.0f, 1e-3);
  EXPECT_NEAR(fpsblk.rake1[1][0], -90.0f, 1e-3);
  // Padded or cut to 40 characters, the width the menus and summary use for file names.
  const std::string name = textFit(fiocom.infnam[1], 40);
  const char* const expected[] = {
      " -------------------------------------------",
      "",
      " Could store up to : 180000 data",
      " Data type ID      =      1",
      " No test => retain all data",
      " -------------------------------------------",
      " |  Parameter |       Read |   Retained |",
      " -------------------------------------------",
      " | Nb of data |          3 |          3 |",
      " | Long  maxi |    120.250 |    120.250 |",
      " | Long  mini |   -118.250 |   -118.250 |",
      " | Lat   maxi |     45.200 |     45.200 |",
      " | Lat   mini |    -12.500 |    -12.500 |",
      " | Depth maxi |     33.000 |     33.000 |",
      " | Depth mini |      5.000 |      5.000 |",
  };
  const std::vector<std::string> v = lines();
  // Finds the input-file line, then steps back one so the comparison starts at the dashed rule
  // printed before it. The empty entry in expected lines up with the input-file line itself and is
  // skipped.
  auto it = std::find(v.begin(), v.end(), " Input file: " + name);
  ASSERT_NE(it, v.end());
  --it;
  for (const char* e : expected) {
    // Stops the loop if the output ends before the expected block does, so end is never
    // dereferenced.
    ASSERT_NE(it, v.end());
    if (*e) {
      EXPECT_EQ(*it, e);
    }
    ++it;
  }
}

// A HASH read after an FPFIT read leaves three events, not six, and sets the data type to 2.
// Fields only FPFIT supplies (isp1, cmtyp1) still hold the FPFIT values, while HASH supplies the
// ID and the strike of plane 2.
TEST_F(Reader, HashReadKeepsTheFpfitOnlyColumns) {
  readCatalogue(data("fpfit3.txt"), 1000);
  readCatalogue(data("hash3.txt"), 1001);
  EXPECT_EQ(fpsblk.idfps, 2);
  EXPECT_EQ(fpsblk.nfps, 3);
  EXPECT_EQ(fpsblk.rlong1[1], 120.25f);
  EXPECT_EQ(fpsblk.isp1[0], 25);      // FPFIT "#PS"
  EXPECT_EQ(fpsblk.cmtyp1[1], 'L');   // FPFIT "Magtype"
  EXPECT_EQ(fpsblk.id1[0], 12345678);
  EXPECT_EQ(fpsblk.strike1[0][1], 280.0f);
}

// Latitude window -12.5 to 34.5 and rake intervals 1 and 3, with lrakeboth requiring the rake test
// on both planes.
TEST_F(Reader, ExtractionBoundsAndSummaryRows) {
  seistest2.ltestall = true;
  seistest2.ltestlat = true;
  seistest2.latmin = -12.5f;
  seistest2.latmax = 34.5f;
  seistest2.ltestrake[0] = true;
  seistest2.ltestrake[2] = true;
  seistest2.rakemin[0] = -180;
  seistest2.rakemax[0] = -80;
  seistest2.rakemin[2] = 170;
  seistest2.rakemax[2] = 180;
  seistest2.lrakeboth = true;
  readCatalogue(data("fpfit3.txt"), 1000);
  // Event 1 (rake -90 on both planes) is kept; event 2 (rake 20) fails the
  // rake test; event 3 (latitude 45.2) the latitude test.
  EXPECT_EQ(fpsblk.nfps, 1);
  EXPECT_EQ(fpsblk.id1[0], 1234567890);
  for (const char* l : {" |   Test on: |       Mini |       Maxi |",
                        " |  Latitude  |    -12.500 |     34.500 |",
                        " |  Rake test |     Planes |    1 AND 2 |",
                        " |  Rake int1 |   -180.000 |    -80.000 |",
                        " |  Rake int3 |    170.000 |    180.000 |",
                        " | Nb of data |          3 |          1 |",
                        " | Lat   maxi |     45.200 |     34.500 |"})
    EXPECT_TRUE(hasLine(l)) << l;
  // Interval 2 is off, so its row is absent even though its bounds keep the full -180..180 range.
  EXPECT_FALSE(hasLine(" |  Rake int2 |   -180.000 |    180.000 |"));
  EXPECT_FALSE(hasLine(" No test => retain all data"));
}

// With interval 1 off, neither later interval is applied: all three events stay and no line
// mentions Rake. ltestall alone still prints the test table header and suppresses the "retain all
// data" line.
TEST_F(Reader, LaterRakeIntervalsWithoutTheFirstMakeNoRakeTest) {
  // Interval 2 holds none of the fixture's rakes, but interval 1 is off.
  seistest2.ltestall = true;
  seistest2.ltestrake[1] = true;
  seistest2.ltestrake[2] = true;
  seistest2.rakemin[1] = seistest2.rakemin[2] = 100;
  seistest2.rakemax[1] = seistest2.rakemax[2] = 110;
  readCatalogue(data("fpfit3.txt"), 1000);
  EXPECT_EQ(fpsblk.nfps, 3);
  EXPECT_TRUE(hasLine(" |   Test on: |       Mini |       Maxi |"));
  EXPECT_FALSE(has("Rake"));
  EXPECT_FALSE(hasLine(" No test => retain all data"));
}

// Choice 5 (write selected data) is switched on with "y" before the read. With latitude minimum
// 40, one event is stored after three lines, and only that row is printed.
TEST_F(Reader, ReadingRowsForEveryLineOrForKeptEvents) {
  seistest2.ltestall = true;
  seistest2.ltestlat = true;
  seistest2.latmin = 40;
  inputMore("5\ny\n1000\n" + data("fpfit3.txt") + "\n");
  fpsreadex1(1, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" | reading | storing |"));
  EXPECT_TRUE(hasLine(" |       3 |       1 |"));
  EXPECT_FALSE(hasLine(" |       1 |       1 |"));
  inputMore("4\ny\n1000\n" + data("fpfit3.txt") + "\n");
  fpsreadex1(1, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" |       1 |       1 |"));
  EXPECT_TRUE(hasLine(" |       2 |       1 |"));
  EXPECT_EQ(countLine(" |       3 |       1 |"), 1);
}

// With no data the statistics keep their start values, -10000 for each maximum and 10000 for each
// minimum, while the data type is still set to 2.
TEST_F(Reader, EmptyFileShowsStartValuesOfTheStatistics) {
  readCatalogue(writeFile("empty.txt", ""), 1001);
  EXPECT_EQ(fpsblk.nfps, 0);
  EXPECT_EQ(fpsblk.idfps, 2);
  EXPECT_TRUE(hasLine(" | Nb of data |          0 |          0 |"));
  EXPECT_TRUE(hasLine(" | Long  maxi | -10000.000 | -10000.000 |"));
  EXPECT_TRUE(hasLine(" | Depth mini |  10000.000 |  10000.000 |"));
}

TEST_F(Reader, UnreadableLineEmptiesTheStoreAndOffersRewind) {
  readCatalogue(data("hash3.txt"), 1001);
  ASSERT_EQ(fpsblk.nfps, 3);
  // Line 4 holds a decimal point in the strike (an integer field); line 5
  // would be fine.
  const std::string ok = dataLine("hash3.txt", 1);
  std::string bad;
  for (int k = 1; k <= 3; ++k) bad += dataLine("hash3.txt", k) + "\n";
  bad += ok.substr(0, 69) + "45.0" + ok.substr(73) + "\n" + ok + "\n";
  const std::string file = writeFile("bad.txt", bad);
  // Answer 1 to the read-error dialogue rewinds the file, and 99 then leaves the menu.
  inputMore("1001\n" + file + "\n1\n99\n");
  fpsreadex1(1, setupmode::kEdit);
  EXPECT_TRUE(hasLine("   WHILE READING      4 th DATA"));
  EXPECT_TRUE(hasLine("   IN FILE: " + textFit(fiocom.infnam[1], 40)));
  EXPECT_TRUE(hasLine(" input file  " + textFit(fiocom.infnam[1], 40) + "  rewound"));
  // The store is emptied even though the previous read left three events, and the data type drops
  // to 0.
  EXPECT_EQ(fpsblk.nfps, 0);
  EXPECT_EQ(fpsblk.idfps, 0);
  // 99 closed the rewound file.
  EXPECT_FALSE(fiocom.iopin[1]);
}

// A line longer than any line a file unit hands out is a read error on
// that line, found without reading the rest: the read-error dialogue, an
// empty store, and the file closed by the answer 2.
TEST_F(Reader, EndlessLineIsAReadError) {
  // Each case starts from a store of three events, so the emptying on error is visible.
  const std::string good = dataLine("fpfit3.txt", 1);
  struct Case {
    const char* what;
    std::string file;
    int line;
  };
  std::vector<Case> cases = {
      {"10 MB without a line feed", writeFile("long.txt", good + "\n" + std::string(10 << 20, ' ')),
       2},
      {"a line one byte too long", writeFile("over.txt", good + std::string(kUnitLineMax + 1 - good.size(), ' ') + "\n" + good + "\n"),
       1},
  };
  // Added only where /dev/zero opens: an endless stream with no line feed.
  if (std::ifstream("/dev/zero")) cases.push_back({"/dev/zero", "/dev/zero", 1});
  for (const Case& c : cases) {
    readCatalogue(data("fpfit3.txt"), 1000);
    ASSERT_EQ(fpsblk.nfps, 3);
    inputMore("1000\n" + c.file + "\n2\n99\n");
    fpsreadex1(1, setupmode::kEdit);
    EXPECT_TRUE(hasLine("   WHILE READING" + fld::I(c.line, 7) + " th DATA")) << c.what;
    EXPECT_TRUE(hasLine("   IN FILE: " + textFit(fiocom.infnam[1], 40))) << c.what;
    EXPECT_EQ(fpsblk.nfps, 0) << c.what;
    EXPECT_EQ(fpsblk.idfps, 0) << c.what;
    EXPECT_FALSE(fiocom.iopin[1]) << c.what;
  }
}

TEST_F(Reader, MalformedLinesNeverHalfFillTheStore) {
  std::string good = dataLine("fpfit3.txt", 1);
  const struct {
    std::string bytes;
    int nfps;  // events kept, or -1 for a read error
  } cases[] = {
      {good + "\r\n" + good + "\r\n", 2},                               // CRLF endings
      {good + std::string(5000, 'x') + "\n", 1},                        // too long
      {"\n\n", 2},                                                      // blank lines
      {good + "\n" + std::string("\x00\xff\xfe garbage", 12) + "\n", -1},  // binary bytes
      {good + "\n" + good.substr(0, 13) + "   NaN" + good.substr(19) + "\n", -1},
      {good + "\n" + good.substr(0, 38) + "    inf" + good.substr(45) + "\n", -1},
      {good + "\n" + good.substr(0, 131) + "99999999999999" + "\n", 2},  // past column 141
  };
  for (const auto& c : cases) {
    // Preset to 7 so that any case failing to reset the store leaves a visible stale count.
    fpsblk.nfps = 7;
    const std::string file = writeFile("m.txt", c.bytes);
    // Only error cases get "2" for the dialogue (close the file) and "99" to leave the menu.
    inputMore("1000\n" + file + (c.nfps < 0 ? "\n2\n99\n" : "\n"));
    fpsreadex1(1, setupmode::kEdit);
    if (c.nfps < 0) {
      EXPECT_EQ(fpsblk.nfps, 0);
      EXPECT_EQ(fpsblk.idfps, 0);
    } else {
      EXPECT_EQ(fpsblk.nfps, c.nfps);
      EXPECT_EQ(fpsblk.idfps, 1);
    }
    // The file is closed in every case, by the end of the read or by answer 2.
    EXPECT_FALSE(fiocom.iopin[1]);
  }
}

TEST_F(Reader, UnexpectedFpfitLettersAreWarnedAndTakenAsNorthEast) {
  std::string good = dataLine("fpfit3.txt", 1);
  // Offsets 22 and 32 hold the hemisphere and direction letters. N and W are not the S or E the
  // reader expects, so both are warned and the values stay positive: 34 + 30/60 = 34.5 and 118 +
  // 15/60 = 118.25.
  good[22] = 'N';
  good[32] = 'W';
  readCatalogue(writeFile("nw.txt", good + "\n"), 1000);
  EXPECT_EQ(fpsblk.rlat1[0], 34.5f);
  EXPECT_EQ(fpsblk.rlong1[0], 118.25f);
  // Both warnings show the raw values of the line.
  for (const char* l : {" latitude  degrees   =       34.000", " latitude  minutes   =       30.000",
                        " latitude hemisphere = N", " longitude degrees   =      118.000",
                        " longitude minutes   =       15.000", " longitude direction = W"})
    EXPECT_EQ(countLine(l), 2) << l;
  // Each raw value is printed under both warnings, so twice. Each warning's own text is printed
  // once.
  for (const char* l : {" latitude hemisphere", " should be S or blank",
                        " => LATITUDE NEEDS TO BE CORRECTED", " => Assuming = North",
                        " longitude direction", " should be E or blank",
                        " => LONGITUDE NEEDS TO BE CORRECTED", " => Assuming = East"})
    EXPECT_EQ(countLine(l), 1) << l;
}

// On HASH data (type 2) the Frohlich switch prints a warning and drops nothing, so all three
// events remain.
TEST_F(Reader, FrohlichSwitchOnlyWarns) {
  seistest2.ltestfroh = true;
  readCatalogue(data("hash3.txt"), 1001);
  EXPECT_TRUE(hasLine(" NO FROHLICH TESTS WITH THESE DATA"));
  EXPECT_TRUE(hasLine(" Data type ID =      2"));
  EXPECT_EQ(fpsblk.nfps, 3);
}

// 21 finds the file closed and does nothing. The first 11 opens hash3, the second finds it already
// open, and 99 closes it on exit.
TEST_F(Reader, MenuCommandsOnTheInputFile) {
  inputMore("21\n11\n" + data("hash3.txt") + "\n11\n99\n");
  fpsreadex1(1, setupmode::kEdit);
  // 21 with the file closed and the second 11 do nothing; 99 closes it.
  EXPECT_EQ(countLine(" OPENING  INPUT FILE  1"), 1);
  // Opening through choice 11 rather than a typed read leaves the file labelled as unknown data
  // input.
  EXPECT_EQ(fiocom.infexpl[1], textFit("unknown data input", 40));
  EXPECT_FALSE(fiocom.iopin[1]);
  EXPECT_TRUE(hasLine(" OPEN  INPUT FILE .............11 " + textFit(fiocom.infnam[1], 40)));
  EXPECT_TRUE(hasLine(" Maximum nb of stored data= 180000"));
  EXPECT_TRUE(hasLine(" EXTRACTION CRITERIA .........100 F"));
}

// nfpsmax + 5 empty lines give more events than fit, so reading stops at nfpsmax, 180000, with a
// warning, and the file is still closed.
TEST_F(Reader, StoreFullStopsReadingWithWarning) {
  // Blank lines are events of zeros.
  readCatalogue(writeFile("full.txt", std::string(nfpsmax + 5, '\n')), 1001);
  EXPECT_EQ(fpsblk.nfps, nfpsmax);
  EXPECT_TRUE(hasLine(" | Nb of data |     180000 |     180000 |"));
  EXPECT_TRUE(hasLine(" data may not have been fully read"));
  EXPECT_FALSE(fiocom.iopin[1]);
}

// Title, column-name and data lines.
#include <cmath>
#include <limits>
#include <memory>

#include "console/setupmode.h"
#include "tests/readfile/readfile_fixture.h"

namespace {

using TitleLine = ReadfileTest;
using ColumnNames = ReadfileTest;

TEST_F(TitleLine, ReadsTheQuotedTitleAndRewinds) {
  input("\n", Pauses::Wait);
  openOn12("points.dat");
  int32_t ierr = 9;
  std::string title(20, ' ');
  getftitle1(ierr, title, "points.dat", 12, 1, setupmode::kEdit);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(title, "Test points         ");
  const auto l = cap.lines();
  EXPECT_TRUE(hasLine(l, " Read title from header: Test points"));
  EXPECT_TRUE(hasLine(l, " INPUT FILE points.dat IS REWOUND"));
  EXPECT_EQ(nextLine(12), "'Test points'");
}

TEST_F(TitleLine, TitleCases) {
  struct Case {
    const char* file;
    int32_t ititle;
    int titleLen;
    int32_t ierr;
    std::string title;
  };
  const Case cases[] = {
      {"unquoted.dat", 1, 20, 0, "Unquoted            "},    // first word only
      {"long_title.dat", 1, 20, 0, "A title much longer "},  // cut to the caller's length
      {"long_title.dat", 1, 0, 0, "A title much longer than twenty characters"},
      {"three_lines.dat", 5, 20, 2, "Untitled            "},  // line 4 missing
      {"empty.dat", 1, 20, 1, "Untitled            "},
      {"crlf.dat", 1, 20, 0, "Windows lines       "},
  };
  for (const Case& c : cases) {
    input("\n\n");
    openOn12(c.file);
    int32_t ierr = 9;
    // The length of the caller's string sets where the title is cut and how far it is padded with
    // blanks.
    std::string title(c.titleLen, ' ');
    getftitle1(ierr, title, c.file, 12, c.ititle, setupmode::kStore);
    EXPECT_EQ(ierr, c.ierr) << c.file;
    EXPECT_EQ(title, c.title) << c.file;
    const auto l = cap.lines();
    if (c.ierr == 2) {
      EXPECT_TRUE(hasLine(l, " READING ERROR WHILE SKIPPING   4 th LINE"));
      EXPECT_TRUE(hasLine(l, " ==> SETTING title = Untitled"));
    }
    if (c.ierr == 1) {
      EXPECT_TRUE(hasLine(l, " WHILE TRYING TO READ TITLE IN   1 th LINE"));
    }
    // Listing mode 1 shows no title box.
    EXPECT_FALSE(hasLine(l, " Read title from header: " + textTrim(c.title)));
    EXPECT_EQ(nextLine(12).substr(0, 1), c.ierr == 1 ? "" : c.file[0] == 'u' ? "U" : "'");
    // The unit is closed each pass so that the next openOn12 can connect unit 12 again.
    unitClose(12);
  }
}

// ititle 0 reads nothing, so the file must keep its position.
TEST_F(TitleLine, NoTitleLineLeavesTheFileWhereItIs) {
  input("", Pauses::Wait);
  openOn12("points.dat");
  nextLine(12);
  int32_t ierr = 9;
  std::string title(20, ' ');
  getftitle1(ierr, title, " points.dat ", 12, 0, setupmode::kEdit);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(title, "Untitled            ");
  const auto l = cap.lines();
  EXPECT_TRUE(hasLines(l, {
                     " Input file name  : points.dat",
                     " Title line nb =   0",
                     " ==> NOT ATTEMPTING TO READ TITLE",
                     " Title set to default: Untitled",
                     " INPUT FILE points.dat UNTOUCHED",
                 }));
  // Title line 0 is an answer the header set-up takes: no pause.
  EXPECT_EQ(countOf(text(), "HIT RETURN"), 0);
  EXPECT_EQ(nextLine(12), "'Longitude' 'Latitude' 'Depth'");
}

TEST_F(ColumnNames, ReadsNamesAcrossLines) {
  input("", Pauses::Wait);
  openOn12("short_names.dat");
  std::string names[99];
  int32_t ierr = 9;
  // The arguments are the name table, its size (99), the names wanted (3), the file, the unit, the
  // column-name line (2) and the mode. Names come back padded to 11 characters. Slots past those
  // wanted are not written.
  getfnamcol(ierr, names, 99, 3, "short_names.dat", 12, 2, setupmode::kEdit);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(names[0], "First      ");
  EXPECT_EQ(names[1], "Second     ");
  EXPECT_EQ(names[2], "42         ");  // a number on the next line is a name
  EXPECT_EQ(names[3], "");
  const auto l = cap.lines();
  EXPECT_TRUE(hasLine(l, " Name of column   3 42"));
  // After the names are read, the file is rewound to its title line.
  EXPECT_EQ(nextLine(12), "'Two names, three wanted'");
}

// iheader 0 never reads the unit, which is not even connected here. Every wanted name gets the
// default File.col.N, padded to 11.
TEST_F(ColumnNames, NoNameLineGivesDefaults) {
  input("", Pauses::Wait);
  std::string names[99];
  int32_t ierr = 9;
  getfnamcol(ierr, names, 99, 12, "x", 12, 0, setupmode::kEdit);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(names[0], "File.col.1 ");
  EXPECT_EQ(names[11], "File.col.12");
  const auto l = cap.lines();
  EXPECT_TRUE(hasLines(l, {
                     " Column headers line nb =   0",
                     " ==> NOT ATTEMPTING TO READ HEADERS",
                     " Name of column  12 File.col.12",
                 }));
  EXPECT_EQ(countOf(text(), "HIT RETURN"), 0);
}

TEST_F(ColumnNames, FailuresKeepDefaultsAndRewind) {
  for (int32_t iheader : {2, 6}) {
    input("");
    openOn12("three_lines.dat");
    std::string names[99];
    int32_t ierr = 9;
    // Line 2 holds two names; the third is sought on line 3 (a number, a
    // name), the fourth beyond the end of the file.
    getfnamcol(ierr, names, 99, iheader == 2 ? 5 : 2, "three_lines.dat", 12, iheader,
               setupmode::kEdit);
    const auto l = cap.lines();
    if (iheader == 2) {
      EXPECT_EQ(ierr, 1);
      EXPECT_TRUE(hasLine(l, " WHILE TRYING TO READ HEADERS IN   2 th LINE"));
      EXPECT_EQ(names[0], "Lon        ");
      EXPECT_EQ(names[3], "2.0        ");
      EXPECT_EQ(names[4], "File.col.5 ");
    } else {
      EXPECT_EQ(ierr, 2);
      EXPECT_TRUE(hasLine(l, " WHILE SKIPPING   4 th LINE"));
      EXPECT_EQ(names[0], "File.col.1 ");
    }
    EXPECT_TRUE(hasLine(l, " IN FILE: three_lines.dat"));
    EXPECT_EQ(nextLine(12), "'Three lines only'");
    unitClose(12);
  }
}

// A table of size 2 with 50 names wanted: only the first two slots are filled, and the third slot
// must keep its sentinel.
TEST_F(ColumnNames, NeverWritesPastTheCallersTable) {
  input("");
  openOn12("points.dat");
  std::string names[3] = {"a", "b", "sentinel"};
  int32_t ierr = 9;
  getfnamcol(ierr, names, 2, 50, "points.dat", 12, 2, setupmode::kStore);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(names[1], "Latitude   ");
  EXPECT_EQ(names[2], "sentinel");
}

// The data reader with the point plotter's mapping: variables 1 and 2 from
// file columns 1 and 2 into array columns 1 and 2, geometry 2 / 1 / 2.
class DataLines : public ReadfileTest {
 protected:
  // The fill value for every array cell, so any cell the reader writes shows up as changed.
  static constexpr float kUntouched = -999.0f;
  // The setup block is reset by ReadfileTest::SetUp first, then given the mapping. Tests change
  // single fields of it before calling read.
  void SetUp() override {
    ReadfileTest::SetUp();
    Readrealsetup& b = readrealsetup;
    b.iskip = 2;
    b.ititle = 1;
    b.iheader = 2;
    b.nvar = 2;
    b.jcol[0] = 1;
    b.jcol[1] = 2;
    b.jfcol[0] = 1;
    b.jfcol[1] = 2;
    b.nfcol = 2;
  }
  // Runs the reader on a file into an array of ndatmax x ncolmax with one
  // guard column after it.
  void read(const std::string& file, int32_t ndatmax, int32_t ncolmax, int32_t inter = setupmode::kEdit) {
    input("");
    openOn12(file);
    // The array is column-major with ndatmax rows. The last ndatmax cells form the guard column
    // that the reader must never touch.
    rdat_.assign(static_cast<size_t>(ndatmax) * (ncolmax + 1), kUntouched);
    // ierr, ndat and ncolused start at values the reader never returns, so a test can tell whether
    // each was written. ndat staying -5 marks a failed read.
    ierr_ = 9;
    ndat_ = -5;
    ncolused_ = -5;
    getfreal(ierr_, ndat_, ncolused_, rdat_.data(), ndatmax, ncolmax, file, 12, inter);
    ndatmax_ = ndatmax;
    lines_ = lines();
  }
  // Row and column are 1-based. With ndatmax 10, at(4, 1) is cell 3 and at(1, 3) is cell 20, the
  // first guard cell when ncolmax is 2.
  float at(int row, int col) const { return rdat_[(col - 1) * ndatmax_ + (row - 1)]; }
  bool guardUntouched(int ncolmax) const {
    for (int r = 1; r <= ndatmax_; ++r)
      if (at(r, ncolmax + 1) != kUntouched) return false;
    return true;
  }
  std::vector<float> rdat_;
  int32_t ierr_ = 0, ndat_ = 0, ncolused_ = 0, ndatmax_ = 0;
  std::vector<std::string> lines_;
};

TEST_F(DataLines, ReadsTheMappedColumns) {
  read("points.dat", 10, 2);
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(ndat_, 3);
  EXPECT_EQ(ncolused_, 2);
  // Third values on a line are ignored; commas, tabs and exponents are read.
  const float expect[3][2] = {{10.5f, 45.25f}, {-3.0f, 40.0f}, {25.0f, -15.0f}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_EQ(at(r + 1, c + 1), expect[r][c]);
  EXPECT_EQ(at(4, 1), kUntouched);
  EXPECT_TRUE(guardUntouched(2));
  // A full, successful read closes unit 12.
  EXPECT_FALSE(unitIsConnected(12));
  EXPECT_TRUE(hasLines(lines_, {
                          " Title: Test points",
                          " Could read up to:    10 lines",
                          " Actually read   :     3 lines",
                          " Actually used   :   2 columns",
                          " input file points.dat closed",
                      }));
  EXPECT_FALSE(hasLine(lines_, " The array size has been reached"));
}

// ncolmax 3 allows array columns 1 to 3. Only column 2 is written, and ncolused comes back 2.
TEST_F(DataLines, SwappedAndSharedColumns) {
  // Variable 1 from file column 3 into array column 2, variable 2 from file
  // column 1 into array column 2 as well: the later variable wins.
  readrealsetup.jfcol[0] = 3;
  readrealsetup.jcol[0] = 2;
  readrealsetup.jfcol[1] = 1;
  readrealsetup.jcol[1] = 2;
  readrealsetup.nfcol = 3;
  read("points.dat", 4, 3, setupmode::kStore);
  EXPECT_EQ(ndat_, 3);
  EXPECT_EQ(ncolused_, 2);
  // 10.5 is file column 1 of the first record, so variable 2 overwrote what variable 1 put in
  // array column 2.
  EXPECT_EQ(at(1, 2), 10.5f);
  EXPECT_EQ(at(1, 1), kUntouched);
  EXPECT_EQ(at(1, 3), kUntouched);
  EXPECT_TRUE(hasLine(lines_, " Stored   2 variables and   3 lines"));
}

TEST_F(DataLines, AShortLineIsAReadErrorNeverCompletedFromTheNext) {
  // "10 20" / "30" / "40 50" / "-60 -70": the second record has one value
  // for two columns. It is not merged with "40 50": (30, 40) never existed.
  const struct {
    const char* file;
    const char* error;  // names the short data line
    float row1[2];
  } cases[] = {{"short_line.dat", " WHILE READING   2 th DATA LINE", {10.0f, 20.0f}},
               {"split.dat", " WHILE READING   1 th DATA LINE", {kUntouched, kUntouched}}};
  for (const auto& c : cases) {
    read(c.file, 10, 2);
    EXPECT_EQ(ierr_, 1) << c.file;
    // On a read error, the records before the bad one stay in the array. The file is rewound and
    // left open, so it is closed by hand below.
    EXPECT_EQ(ndat_, -5) << c.file;  // left as it was
    EXPECT_TRUE(hasLine(lines_, c.error)) << c.file;
    EXPECT_TRUE(hasLine(lines_, std::string(" input file ") + c.file + " rewound")) << c.file;
    EXPECT_EQ(at(1, 1), c.row1[0]) << c.file;
    EXPECT_EQ(at(1, 2), c.row1[1]) << c.file;
    EXPECT_EQ(at(2, 1), kUntouched) << c.file;
    EXPECT_EQ(at(2, 2), kUntouched) << c.file;
    unitClose(12);
  }
}

TEST_F(DataLines, BlankLinesBetweenRecordsArePassedOver) {
  read("blank_between.dat", 10, 2);
  EXPECT_EQ(ierr_, 0);
  ASSERT_EQ(ndat_, 2);
  EXPECT_EQ(at(1, 1), 1.0f);
  EXPECT_EQ(at(1, 2), 2.0f);
  EXPECT_EQ(at(2, 1), 3.0f);
  EXPECT_EQ(at(2, 2), 4.0f);
}

// Each file has a good first record (1, 2) and a bad second one: non-numeric text, NaN, infinity,
// a value out of float range, binary bytes or an overlong line.
TEST_F(DataLines, BadValuesAreReadErrors) {
  for (const char* file :
       {"malformed.dat", "nan.dat", "inf.dat", "overflow.dat", "binary.dat", "longline.dat"}) {
    read(file, 10, 2);
    EXPECT_EQ(ierr_, 1) << file;
    EXPECT_EQ(ndat_, -5) << file;  // left as it was
    EXPECT_EQ(at(1, 1), 1.0f) << file;
    EXPECT_EQ(at(1, 2), 2.0f) << file;
    EXPECT_EQ(at(2, 1), kUntouched) << file;
    EXPECT_TRUE(hasLine(lines_, " WHILE READING   2 th DATA LINE")) << file;
    EXPECT_TRUE(hasLine(lines_, std::string(" IN FILE: ") + file)) << file;
    EXPECT_TRUE(hasLine(lines_, std::string(" input file ") + file + " rewound")) << file;
    EXPECT_EQ(nextLine(12).substr(0, 1), "'") << file;  // rewound, still open
    unitClose(12);
  }
}

// The reader stops after ndatmax records. The warning appears even for exactly ten records, since
// the rest of the file is not looked at.
TEST_F(DataLines, MoreRecordsThanRowsStopsAtTheArraySize) {
  for (const char* file : {"twelve.dat", "ten.dat"}) {
    read(file, 10, 2);
    EXPECT_EQ(ierr_, 0) << file;
    EXPECT_EQ(ndat_, 10) << file;
    EXPECT_EQ(at(10, 1), 10.0f) << file;
    EXPECT_EQ(at(10, 2), 10.5f) << file;
    EXPECT_TRUE(guardUntouched(2)) << file;
    // Also with exactly ten records: the rest of the file is not looked at.
    EXPECT_TRUE(hasLine(lines_, " The array size has been reached")) << file;
    EXPECT_TRUE(hasLine(lines_, " ==> the data may not have been fully read")) << file;
  }
}

// No data lines is not an error: ndat is 0, nothing is written and the file is closed.
TEST_F(DataLines, NoDataLines) {
  for (const char* file : {"header_only.dat", "blank_data.dat"}) {
    read(file, 10, 2);
    EXPECT_EQ(ierr_, 0) << file;
    EXPECT_EQ(ndat_, 0) << file;
    EXPECT_FALSE(unitIsConnected(12)) << file;
    EXPECT_EQ(at(1, 1), kUntouched);
  }
}

// Here the failure is in the header lines, before any data, and unit 12 stays connected.
TEST_F(DataLines, MissingHeaderLinesAreAFailure) {
  read("empty.dat", 10, 2);
  EXPECT_EQ(ierr_, 1);
  EXPECT_TRUE(hasLine(lines_, " WHILE READING   1 th HEADER LINE"));
  EXPECT_TRUE(unitIsConnected(12));
}

// An array column past ncolmax is lowered to ncolmax in the block itself, and the read continues
// with ierr 2. Column 2 then receives file column 2 of the first record.
TEST_F(DataLines, ArrayColumnAboveTheArrayIsLowered) {
  readrealsetup.jcol[1] = 3;
  read("points.dat", 10, 2);
  EXPECT_EQ(ierr_, 2);
  EXPECT_EQ(readrealsetup.jcol[1], 2);
  EXPECT_EQ(ncolused_, 2);
  EXPECT_EQ(at(1, 2), 45.25f);
  EXPECT_TRUE(guardUntouched(2));
  EXPECT_TRUE(hasLine(lines_, " array col nb to fill   =   3"));
  EXPECT_TRUE(hasLine(lines_, " ==> RESET array col nb =   2"));
}

// Out-of-range array columns, file columns, column counts and variable counts: whatever the reader
// returns, no array cell and no guard cell may change.
TEST_F(DataLines, ColumnsOutsideTheirRangesNeverAddressMemory) {
  readrealsetup.jcol[0] = 0;
  readrealsetup.jcol[1] = -4;
  readrealsetup.jfcol[0] = 150;
  readrealsetup.nfcol = 500;
  readrealsetup.nvar = 400;
  read("points.dat", 10, 2);
  EXPECT_TRUE(guardUntouched(2));
  for (int r = 1; r <= 10; ++r) {
    EXPECT_EQ(at(r, 1), kUntouched);
    EXPECT_EQ(at(r, 2), kUntouched);
  }
}

// CR/LF line ends must be read like plain line ends, in the title and in the data.
TEST_F(DataLines, CrlfLinesReadAsPlainLines) {
  read("crlf.dat", 10, 2);
  EXPECT_EQ(ierr_, 0);
  ASSERT_EQ(ndat_, 2);
  EXPECT_EQ(at(2, 1), 3.5f);
  EXPECT_EQ(at(2, 2), 4.5f);
  EXPECT_TRUE(hasLine(lines_, " Title: Windows lines"));
}

}  // namespace

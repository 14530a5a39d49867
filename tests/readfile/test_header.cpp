// Header display and header set-up.
#include "console/fields.h"
#include "console/setupmode.h"
#include "tests/readfile/readfile_fixture.h"

namespace {

using FileHeader = ReadfileTest;

TEST_F(FileHeader, DisplayTagsEachLineWithItsRole) {
  input("", Pauses::Wait);
  openOn12("points.dat");
  int32_t ierr = 9;
  showfhead1(ierr, "  points.dat ", 12, 4, 2, 1, 2);
  EXPECT_EQ(ierr, 0);
  const auto l = cap.lines();
  expectBlock(l, {" ==>Line nb:   1 = Header: Title ===========", " 'Test points'",
                  " ==>Line nb:   2 = Header: Column names ====", " 'Longitude' 'Latitude' 'Depth'",
                  " ==>Line nb:   3 = Data ====================", " 10.5 45.25 3.0",
                  " ==>Line nb:   4 = Data ====================", " -3.0, 40.0, 7",
                  " " + std::string(43, '='), " ==> FILE points.dat IS REWOUND"});
  // The name was passed as "  points.dat " yet prints as "points.dat", so the surrounding blanks
  // are trimmed before it is shown.
  EXPECT_TRUE(hasLine(l, " OF FILE: points.dat"));
  // The first line read after the display is the title, which shows the unit was put back at the
  // start of the file.
  EXPECT_EQ(nextLine(12), "'Test points'");  // rewound
}

TEST_F(FileHeader, DisplayTagsOfSkippedAndSharedLines) {
  input("", Pauses::Wait);
  openOn12("points.dat");
  int32_t ierr = 9;
  showfhead1(ierr, "points.dat", 12, 2, 3, 1, 1);
  const auto l = cap.lines();
  const int t = findLine(l, " ==>Line nb:   1 = Header: Title ===========");
  ASSERT_GE(t, 0);
  EXPECT_EQ(l[t + 1], " ==>Line nb:   1 = Header: Column names ====");
  EXPECT_TRUE(hasLine(l, " ==>Line nb:   2 = Header to skip =========="));
}

TEST_F(FileHeader, DisplayCutsLinesInPiecesOfHundred) {
  input("", Pauses::Wait);
  openOn12("display.dat");
  int32_t ierr = 9;
  showfhead1(ierr, "display.dat", 12, 4, 1, 1, 0);
  EXPECT_EQ(ierr, 0);
  const auto l = cap.lines();
  // Line 2 is empty: four pieces of 100 blanks.
  // Line 2 is empty: four pieces of 100 blanks. Line 3 has 250 characters:
  // 100, 100 and 50.
  const std::string blanks = " " + std::string(100, ' ');
  expectBlock(l, {" ==>Line nb:   2 = Data ====================", blanks, blanks, blanks, blanks,
                  " ==>Line nb:   3 = Data ====================", "  " + std::string(99, 'x'),
                  " " + std::string(100, 'x'), " " + std::string(50, 'x'),
                  " ==>Line nb:   4 = Data ====================", "    leading blanks kept"});
}

TEST_F(FileHeader, DisplayPastTheEndWarnsAndRewinds) {
  for (const char* name : {"three_lines.dat", "empty.dat"}) {
    input("", Pauses::Wait);
    openOn12(name);
    // The line number at which the end was met: the three-line file runs out on its 4th line, the
    // empty file on its 1st.
    const int missing = std::string(name) == "empty.dat" ? 1 : 4;
    int32_t ierr = 0;
    showfhead1(ierr, name, 12, 4, 2, 1, 2);
    // ierr starts at 0 here so that the 1 can only come from the end of file.
    EXPECT_EQ(ierr, 1) << name;
    const auto l = cap.lines();
    expectBlock(l, {" REACHED END OF FILE", std::string(" IN FILE: ") + name,
                    " WHILE READING" + fld::I(missing, 4) + " th LINE",
                    std::string(" ==> FILE ") + name + " IS REWOUND"});
    // The ruler of 43 '=' belongs to a display that got through all its lines, so it must not
    // appear after the end-of-file warning.
    EXPECT_FALSE(hasLine(l, " " + std::string(43, '=')));
    if (missing == 4) {
      // Even after the end of file the unit is rewound, so its first line reads again.
      EXPECT_EQ(nextLine(12), "'Three lines only'");
    }
    // Closing unit 12 lets the next iteration open a fresh file on the same unit.
    unitClose(12);
  }
}

TEST_F(FileHeader, ResetModesStoreTheDefaultsWithoutMenu) {
  for (int32_t mode : {setupmode::kResetEdit, setupmode::kReset}) {
    // The stored block is cleared before each mode so that values kept by the first mode cannot
    // pass for the defaults in the second.
    readrealsetup = Readrealsetup();
    // Mode 4 runs the menu: the file is not open, so a warning precedes it.
    const bool menu = mode == setupmode::kResetEdit;
    // Only the menu mode gets answers, ending in 99 to leave the menu; the plain reset gets none,
    // so it must not prompt.
    input(menu ? "\n99\n\n" : "", Pauses::Wait);
    int32_t ierr = 7, nldisp = 9, iskip = 9, ititle = 9, iheader = 9;
    sfheader1(ierr, nldisp, iskip, ititle, iheader, "none.dat", 12, mode);
    // ierr was 7 and stays 7: a reset only stores defaults and never runs the display that would
    // write it.
    EXPECT_EQ(ierr, 7);  // no display ran
    expectGeometry(nldisp, iskip, ititle, iheader, {3, 2, 1, 2});
    const auto l = cap.lines();
    EXPECT_TRUE(hasLine(l, " INITIALIZING INPUT FILE HEADER"));
    EXPECT_EQ(hasLine(l, " Input file none.dat is not opened"), menu);
    EXPECT_EQ(hasLine(l, " nb of header lines without data .110   2"), menu);
  }
}

// Reset and said without a pause: the count of dataless lines lowered at
// 110 below them is an answer taken.
TEST_F(FileHeader, LineNumbersBeyondTheSkippedLinesAreReset) {
  input("", Pauses::Wait);
  int32_t ierr = 0, nldisp = 3, iskip = 2, ititle = 3, iheader = 5;
  sfheader1(ierr, nldisp, iskip, ititle, iheader, "x", 12, setupmode::kStore);
  EXPECT_EQ(ititle, 0);
  EXPECT_EQ(iheader, 0);
  EXPECT_EQ(readrealsetup.ititle, 0);
  EXPECT_EQ(readrealsetup.iheader, 0);
  const auto l = cap.lines();
  EXPECT_TRUE(hasLines(l, {
                     " ititle =   3 > iskip =   2",
                     " ===> RESET ititle =   0",
                     " iheader =   5 > iskip =   2",
                     " ===> RESET iheader =   0",
                 }));
  // No "HIT RETURN" prompt appears, so these resets are reported without a pause.
  EXPECT_EQ(countOf(text(), "HIT RETURN"), 0);
}

TEST_F(FileHeader, StoredModesFetchTheBlock) {
  readrealsetup.nldisp = 6;
  readrealsetup.iskip = 4;
  readrealsetup.ititle = 2;
  readrealsetup.iheader = 3;
  input("", Pauses::Wait);
  int32_t ierr = 0, nldisp = 0, iskip = 0, ititle = 0, iheader = 0;
  // The fetch mode copies the stored block into the four arguments and writes nothing at all.
  sfheader1(ierr, nldisp, iskip, ititle, iheader, "x", 12, setupmode::kFetch);
  expectGeometry(nldisp, iskip, ititle, iheader, {6, 4, 2, 3});
  EXPECT_EQ(cap.text(), "");
}

TEST_F(FileHeader, MenuEditsTheValuesAndRedisplays) {
  // 100 -> 3 lines, 110 -> 1 dataless line, 130 -> 0, then leave.
  input("100\n3\n110\n1\n130\n0\n\n");
  openOn12("points.dat");
  int32_t ierr = 5, nldisp = 4, iskip = 2, ititle = 1, iheader = 2;
  sfheader1(ierr, nldisp, iskip, ititle, iheader, "points.dat", 12, setupmode::kEdit);
  // ierr starts at 5 and ends at 0 because the redisplays after the edits ran without meeting the
  // end of file.
  EXPECT_EQ(ierr, 0);
  expectGeometry(nldisp, iskip, ititle, iheader, {3, 1, 1, 0});
  const auto l = cap.lines();
  // Four menus: the first showing plus one after each of the three edits.
  EXPECT_EQ(countLine(l, "             FILE HEADER SET UP             "), 4);
  // The last display shows the new geometry: line 2 is data now.
  EXPECT_TRUE(hasLine(l, " ==>Line nb:   2 = Data ===================="));
  EXPECT_TRUE(hasLine(l, " line nb to read column header....130   0"));
  EXPECT_EQ(nextLine(12), "'Test points'");
}

TEST_F(FileHeader, ShorterDisplayClearsTheEndOfFileResult) {
  // The first display of 4 lines runs past the end of a three-line file; the answer 100 with 3
  // redisplays it successfully and clears ierr back to 0 before 99 leaves.
  input("100\n3\n99\n");
  openOn12("three_lines.dat");
  int32_t ierr = 0, nldisp = 4, iskip = 2, ititle = 1, iheader = 2;
  sfheader1(ierr, nldisp, iskip, ititle, iheader, "three_lines.dat", 12, setupmode::kEdit);
  EXPECT_EQ(ierr, 0);
  // The end-of-file warning comes only from the first display, so it appears once.
  EXPECT_EQ(countLine(cap.lines(), " REACHED END OF FILE"), 1);
}

TEST_F(FileHeader, NegativeDatalessCountIsRefused) {
  // A negative count is refused in two lines without a pause and the count
  // stays as it was (the title line would otherwise be read as data); the
  // next answer is the menu's. 0 and the largest count are counts like any
  // other.
  const struct {
    const char* answer;
    int32_t iskip;
    bool refused;
  } cases[] = {{"-3", 2, true},
               {"-1", 2, true},
               {"-2147483648", 2, true},
               {"0", 0, false},
               {"2147483647", 2147483647, false}};
  for (const auto& c : cases) {
    // 110 takes the count, then 120 with 0 sets the title line to 0, which is why ititle is 0 in
    // every case, and 99 leaves.
    input(std::string("110\n") + c.answer + "\n120\n0\n99\n");
    int32_t ierr = 0, nldisp = 0, iskip = 2, ititle = 1, iheader = 2;
    sfheader1(ierr, nldisp, iskip, ititle, iheader, "x", 12, setupmode::kEdit);
    // A refused count keeps 2, while 0 and 2147483647 are kept as given, in the arguments and in
    // the stored block alike.
    EXPECT_EQ(iskip, c.iskip) << c.answer;
    EXPECT_EQ(readrealsetup.iskip, c.iskip) << c.answer;
    EXPECT_EQ(ititle, 0) << c.answer;
    // The kept value is printed right-aligned in a wide field after the refusal text.
    EXPECT_EQ(hasLine(cap.lines(), " ==> LESS THAN 0 REFUSED, KEEPING            2"), c.refused)
        << c.answer;
    // The only warnings are those of the file that is not open, one at each
    // showing of the menu: none came with the refusal.
    EXPECT_EQ(count("WARNING"), count("======> cannot display header")) << c.answer;
    // The count prompt appears once per case, so a refused answer is not asked again.
    EXPECT_EQ(count("Enter Number of dataless lines to skip"), 1) << c.answer;
  }
}

TEST_F(FileHeader, HelpBox) {
  // 900 opens the help box and 99 leaves the menu.
  input("900\n99\n");
  int32_t ierr = 0, nldisp = 0, iskip = 2, ititle = 1, iheader = 2;
  sfheader1(ierr, nldisp, iskip, ititle, iheader, "x", 12, setupmode::kEdit);
  const auto l = cap.lines();
  // The box runs from its centred title down to a ruler of 50 '@'.
  expectBlock(l, {"           ACCEPTABLE FILE FORMAT           ",
                  " -------------------------------------------",
                  " Default file header",
                  " line nb content",
                  " -------------------------------------------",
                  " 1   'Title of the data set'",
                  " 2   'header1'   'header2'   'header3'",
                  " 3       65.3           5         6.3",
                  " -------------------------------------------",
                  " line nb for title  = 0 => do not read title",
                  " line nb for header = 0 => do not read header",
                  " -------------------------------------------",
                  " numerical data are read in",
                  "   free format (list-directed)",
                  "   => they can be separated by tabs or spaces",
                  " ",
                  " character strings are read in",
                  "   free format (list-directed)",
                  "   => they must be enclosed within quotes",
                  "      as above. If not, do not read them.",
                  " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"});
}

}  // namespace

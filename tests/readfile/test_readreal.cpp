// One read from opening to data, as the map's point plotter runs it.
#include <fstream>

#include "console/setupmode.h"
#include "tests/readfile/readfile_fixture.h"

namespace {

// The point plotter's call: geometry 4 / 2 / 1 / 2, variables "X-long" and
// "Y-lat" from file columns 1 and 2 into the 1000 x 2 curve buffer.
class Readreal : public ReadfileTest {
 protected:
  static constexpr float kUntouched = -777.0f;
  static constexpr int kRows = 1000;
  void run(const std::string& answers, int32_t inter, const std::string& name = "") {
    input(answers);
    fname_ = name;
    // Two columns of kRows floats, column after column, followed by a guard column of the same
    // length, all set to kUntouched so that any unwritten cell can be told apart.
    buf_.assign(kRows * 2 + kRows, kUntouched);  // a guard column after the two
    ierr_ = 9;
    // ierr_ starts at 9 so that its value afterwards comes from readreal6; title_ is 20 characters
    // and the result is padded to that width.
    readreal6(ierr_, title_, fname_, "long-lat data input", 12, nldisp_, iskip_, ititle_, iheader_,
              jcol_, jfcol_, nam_, nvar_, 2, buf_.data(), rnam_, ndat_, ncolused_, kRows, 2, 1,
              inter);
    lines_ = lines();
  }
  // Row i is 1-based; column 1 starts at index 0 and column 2 at kRows, so y(1) is buf_[1000].
  float x(int i) const { return buf_[i - 1]; }
  float y(int i) const { return buf_[kRows + i - 1]; }
  // Scans the guard column, which a read must never reach.
  bool guardUntouched() const {
    for (int i = 0; i < kRows; ++i)
      if (buf_[2 * kRows + i] != kUntouched) return false;
    return true;
  }
  int32_t ierr_ = 0, nldisp_ = 4, iskip_ = 2, ititle_ = 1, iheader_ = 2;
  int32_t jcol_[2] = {1, 2}, jfcol_[2] = {1, 2}, nvar_ = 2, ndat_ = -1, ncolused_ = -1;
  std::string title_ = std::string(20, ' '), fname_;
  std::string nam_[2] = {"X-long    ", "Y-lat     "};
  std::string rnam_[2] = {std::string(10, ' '), std::string(10, ' ')};
  std::vector<float> buf_;
  std::vector<std::string> lines_;
};

TEST_F(Readreal, KeyboardRunReadsThePoints) {
  const std::string path = dataFile("points.dat");
  // After the file name, three plain returns take the default of each menu; the third is the read
  // menu, whose default reads and exits.
  run(path + "\n\n\n\n", setupmode::kEdit);
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(fname_, path);
  EXPECT_EQ(title_, "Test points         ");
  ASSERT_EQ(ndat_, 3);
  EXPECT_EQ(ncolused_, 2);
  EXPECT_EQ(x(1), 10.5f);
  EXPECT_EQ(y(1), 45.25f);
  EXPECT_EQ(x(3), 25.0f);
  EXPECT_EQ(y(3), -15.0f);
  // Only 3 data lines exist, so row 4 stays as it was filled.
  EXPECT_EQ(x(4), kUntouched);
  EXPECT_TRUE(guardUntouched());
  EXPECT_EQ(rnam_[0], "Longitude ");
  EXPECT_EQ(rnam_[1], "Latitude  ");
  // The file is closed once the data are read.
  EXPECT_FALSE(unitIsConnected(12));
  const auto& l = lines_;
  EXPECT_TRUE(hasLines(l, {
                     " READ AND EXIT ..................1000",
                     " EXIT WITHOUT READING .............99",
                     " ==>Line nb:   4 = Data ====================",
                     " input file " + path + " closed",
                 }));
  // The stored geometry and mapping.
  EXPECT_EQ(readrealsetup.nldisp, 4);
  EXPECT_EQ(readrealsetup.nfcol, 2);
}

TEST_F(Readreal, OddModeAsksNothing) {
  // The store mode reads straight through with no menu and reports how many variables and lines it
  // stored.
  run("", setupmode::kStore, dataFile("points.dat"));
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(ndat_, 3);
  EXPECT_EQ(y(2), 40.0f);
  const auto& l = lines_;
  EXPECT_FALSE(hasLine(l, " READ AND EXIT ..................1000"));
  EXPECT_FALSE(hasLine(l, "             FILE HEADER SET UP             "));
  EXPECT_FALSE(hasLine(l, " Change listing type .............300"));
  EXPECT_TRUE(hasLine(l, " Stored   2 variables and   3 lines"));
}

TEST_F(Readreal, HeaderFailureOffersRecovery) {
  const std::string path = dataFile("three_lines.dat");
  // The header display of 4 lines runs past the end of the three-line file; the first 99 leaves
  // the header menu and the second leaves the recovery menu.
  run(path + "\n99\n99\n", setupmode::kEdit);
  EXPECT_EQ(ierr_, 1);
  EXPECT_FALSE(unitIsConnected(12));
  const auto& l = lines_;
  expectBlock(l, {" WHILE READING HEADER LINES", " IN FILE: " + path, " " + std::string(30, '-'),
                  " Try again on same file ......1", " New file ....................0",
                  " Exit .......................99"});
  EXPECT_TRUE(hasLine(l, " input file " + path + " closed"));
}

TEST_F(Readreal, ShorterHeaderDisplayLetsTheReadGoOn) {
  // 100 with 3 shrinks the display so that it fits; 99 leaves, and the two returns accept the
  // mapping and read. One data line remains after the 2 skipped.
  run(dataFile("three_lines.dat") + "\n100\n3\n99\n\n\n", setupmode::kEdit);
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(ndat_, 1);
  // The shortened display count is written back to the caller's argument.
  EXPECT_EQ(nldisp_, 3);
  EXPECT_FALSE(hasLine(lines_, " WHILE READING HEADER LINES"));
}

TEST_F(Readreal, OtherReadMenuAnswerGoesToRecoveryWithoutPhase) {
  // 5 at the read menu is neither read nor exit, so it leads to recovery; 7 there is no listed
  // choice and ends the call.
  run(dataFile("points.dat") + "\n\n\n5\n7\n", setupmode::kEdit);
  EXPECT_EQ(ierr_, 1);
  // ndat_ keeps its -1 because no data were read.
  EXPECT_EQ(ndat_, -1);
  EXPECT_FALSE(unitIsConnected(12));
  const auto& l = lines_;
  EXPECT_TRUE(hasLine(l, " Try again on same file ......1"));
  // This path to recovery prints no "WHILE READING" phase line.
  for (const std::string& s : l) EXPECT_EQ(s.find("WHILE READING"), std::string::npos) << s;
}

TEST_F(Readreal, RecoveryDefaultTakesAnotherFile) {
  const std::string first = dataFile("three_lines.dat"), second = dataFile("points.dat");
  // 5 at the read menu leads to recovery, whose plain return takes a new file; the second name
  // follows and three returns read it.
  run(first + "\n\n\n5\n\n" + second + "\n\n\n\n", setupmode::kEdit);
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(fname_, second);
  EXPECT_EQ(ndat_, 3);
  EXPECT_TRUE(hasLine(lines_, " input file " + first + " closed"));
}

TEST_F(Readreal, ReadMenuExitClosesTheFile) {
  const std::string path = dataFile("points.dat");
  run(path + "\n\n\n99\n", setupmode::kEdit);
  // Without data, by the user's choice: the caller says so without a pause.
  EXPECT_EQ(ierr_, kReadLeft);
  EXPECT_FALSE(unitIsConnected(12));
  const auto& l = lines_;
  expectBlock(l, {" EXITING WITHOUT READING DATA FILE", " input file " + path + " closed"});
  EXPECT_EQ(x(1), kUntouched);
}

TEST_F(Readreal, ResetModeOpensNothing) {
  nldisp_ = iskip_ = ititle_ = iheader_ = 8;
  // The reset mode restores the default geometry, empties the mapping and never opens a file.
  run("", setupmode::kReset);
  EXPECT_EQ(ierr_, 0);
  expectGeometry(nldisp_, iskip_, ititle_, iheader_, {3, 2, 1, 2});
  EXPECT_EQ(nvar_, 0);
  EXPECT_FALSE(unitIsConnected(12));
  const auto& l = lines_;
  EXPECT_TRUE(hasLine(l, " INITIALIZING INPUT FILE TYPE"));
  EXPECT_FALSE(hasLine(l, " OPENING long-lat data input FILE"));
}

TEST_F(Readreal, UnreadableDataCanBeRetriedThenAbandoned) {
  run("1\n99\n", setupmode::kStore, dataFile("malformed.dat"));
  EXPECT_EQ(ierr_, 1);
  EXPECT_EQ(countLine(lines_, " WHILE READING DATA"), 2);
  EXPECT_EQ(countLine(lines_, " WHILE READING   2 th DATA LINE"), 2);
  EXPECT_FALSE(unitIsConnected(12));
}

TEST_F(Readreal, EmptyFileIsReportedNotRead) {
  // The empty file fails at the title, before any data, and 99 leaves recovery.
  run("99\n", setupmode::kStore, dataFile("empty.dat"));
  EXPECT_EQ(ierr_, 1);
  EXPECT_TRUE(hasLine(lines_, " WHILE READING TITLE"));
  EXPECT_EQ(x(1), kUntouched);
}

TEST_F(Readreal, MissingFileAtTheKeyboardEndsWithoutData) {
  // The name given does not exist; at the keyboard this ends the call with ierr_ = 1 and no data.
  run(dataFile("no_such_file.dat") + "\n", setupmode::kEdit);
  EXPECT_EQ(ierr_, 1);
  EXPECT_TRUE(hasLine(lines_, " EXITING WITHOUT READING DATA FILE"));
  EXPECT_FALSE(unitIsConnected(12));
}

TEST_F(Readreal, MissingFileInOddModeStopsTheRun) {
  // Without the keyboard a missing file ends the whole process with code 2, so it runs as a death
  // test in a child process.
  EXPECT_EXIT(run("", setupmode::kStore, dataFile("no_such_file.dat")),
              ::testing::ExitedWithCode(2), "");
}

TEST_F(Readreal, ModeOutsideTheRangeAsksToStop) {
  // inter = 7 lies outside the modes, and the process exits with code 2.
  EXPECT_EXIT(run("\n", 7, dataFile("points.dat")), ::testing::ExitedWithCode(2), "");
}

TEST_F(Readreal, FileLongerThanTheBufferFillsItExactly) {
  const std::string dir = makeTempDir();
  const std::string path = dir + "/many.dat";
  {
    std::ofstream f(path);
    // A title, a name line, then 1200 data rows with x = i and y = -i.
    f << "'Many points'\n'Lon' 'Lat'\n";
    for (int i = 1; i <= 1200; ++i) f << i << " " << -i << "\n";
  }
  // The store mode with the 4 / 2 / 1 / 2 geometry reads rows until the buffer's kRows rows are
  // full, stopping at row 1000 while 200 rows remain.
  run("", setupmode::kStore, path);
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(ndat_, 1000);
  EXPECT_EQ(x(1000), 1000.0f);
  EXPECT_EQ(y(1000), -1000.0f);
  EXPECT_TRUE(guardUntouched());
  EXPECT_TRUE(hasLine(lines_, " The array size has been reached"));
}

}  // namespace

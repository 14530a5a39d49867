// Run information, program header and figure stamps.
#include "console/platform_sys_testing.h"
#include "console/setupmode.h"
#include "tests/plot/plot_fixture.h"

namespace {

class RunInfo : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    // The platform fakes are installed before startUp and smaininfo2, so the user and host that
    // registration records come from fixed rather than from the machine.
    fixed.clock = PlatformClock{2024, 3, 5, 14, 7, 9};
    fixed.host = "node7";
    fixed.login = "ana";
    platformUseFixed(&fixed);
    startUp();
    smaininfo2("mecsel", " 2.4", "2013-03-12");
    // These are set straight after registration, trailing blanks included; the header and the
    // stamp print them trimmed, as in "System: Linux6.1.0".
    runinfo2com.osname = "Linux6.1.0   ";
    runinfo2com.hardw = "i86-2.4GHz     ";
    // Start-up and registration output is dropped, so each test checks only its own console text.
    cap.clear();
  }
  void TearDown() override {
    // The fakes are removed before the base tear-down, because fixed is a member that goes away
    // with the fixture.
    platformUseFixed(nullptr);
    PlotTest::TearDown();
  }
  // The stamp's texts, trailing blanks cut.
  std::vector<std::string> stamp() {
    // Each stamp line reaches the driver as a detext2 text padded to 60 characters; a text of
    // blanks only becomes empty here, since npos + 1 wraps to 0.
    driverLog().clear();
    cmplotruninfo2(10.5f, 28.0f);
    std::vector<std::string> t;
    for (const DriverCall& c : driverLog()) {
      if (c.op != "detext2") continue;
      EXPECT_EQ(c.text.size(), 60u);
      t.push_back(c.text.substr(0, c.text.find_last_not_of(' ') + 1));
    }
    return t;
  }
  // Stores the run info code that chooses which stamp and header lines appear.
  void code(int32_t c) { swpinfo(c, setupmode::kStore); }
  PlatformFixed fixed;
};

// Registration pads the fields: routine names to 11 characters, the user to 10, the host to 35. A
// name that is too long is cut to 11 characters and a version to 4.
TEST_F(RunInfo, MainProgramRegistration) {
  EXPECT_EQ(runinfo2com.ilevel, 1);
  EXPECT_EQ(runinfo2com.icmnd, 0);
  EXPECT_EQ(runinfo2com.iruninfo, 0);
  EXPECT_EQ(runinfo2com.routname[0], "mecsel     ");
  EXPECT_EQ(runinfo2com.usernm, "ana       ");
  EXPECT_EQ(runinfo2com.hostnm.substr(0, 6), "node7 ");
  EXPECT_EQ(runinfo2com.hostnm.size(), 35u);
  smaininfo2("a_name_of_twelve", "12345", "2013-03-12");
  EXPECT_EQ(runinfo2com.routname[0], "a_name_of_t");
  EXPECT_EQ(runinfo2com.routvers[0], "1234");
  EXPECT_TRUE(hasLine(" INITIALISING RUN INFO"));
}

// Each ssubinfo2 raises the level by one above the main program's 1. At level 4 the routine is
// reported as not registered, and routname holds only the lower levels.
TEST_F(RunInfo, RoutineLevels) {
  ssubinfo2("mapseis4", " 4.1", "2013-01-01");
  ssubinfo2("inner", " 1.0", "2013-01-01");
  EXPECT_EQ(runinfo2com.ilevel, 3);
  ssubinfo2("deep", " 1.0", "2013-01-01");
  EXPECT_EQ(runinfo2com.ilevel, 4);
  EXPECT_TRUE(hasLine(" Current routine level =    4"));
  EXPECT_TRUE(hasLine(" => Subroutine information not registered"));
  EXPECT_EQ(runinfo2com.routname[2], "inner      ");
  input("");
  ssubexitinfo("deep", " 1.0", "2013-01-01");
  EXPECT_EQ(runinfo2com.ilevel, 3);
  EXPECT_EQ(text(), "");
  // Starting at level 3, the first two exits reach 1; the third is refused with a message, so the
  // level never drops below 1.
  ssubexitinfo("x", "", "");
  ssubexitinfo("x", "", "");
  ssubexitinfo("x", "", "");
  EXPECT_EQ(runinfo2com.ilevel, 1);
  EXPECT_TRUE(hasLine(" Cannot decrease subroutine level"));
}

TEST_F(RunInfo, RunInfoCodeSetUp) {
  // Storing 7 resets the code to 0 and writes that 0 back into c, while 3 is stored without a
  // word.
  int32_t c = 7;
  swpinfo(c, setupmode::kStore);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(runinfo2com.iruninfo, 0);
  EXPECT_TRUE(hasLine(" ==> RESET run info code =     0"));
  input("");
  c = 3;
  swpinfo(c, setupmode::kStore);
  EXPECT_EQ(runinfo2com.iruninfo, 3);
  EXPECT_EQ(text(), "");
  c = 1;
  swpinfo(c, setupmode::kFetch);
  EXPECT_EQ(c, 3);
  c = 1;
  swpinfo(c, 6);  // a mode outside the rule: nothing handed back or stored
  EXPECT_EQ(c, 1);
  EXPECT_EQ(runinfo2com.iruninfo, 3);
  // In edit mode the answer 4 is not kept and 2 is, so the dialogue asks again after the first
  // answer.
  input("4\n2\n");
  c = 5;
  swpinfo(c, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" run info code current value =     0"));
  EXPECT_TRUE(hasLine(" date          +os+hardw+main+subr+cmnd...2"));
  EXPECT_EQ(runinfo2com.iruninfo, 2);
}

TEST_F(RunInfo, ProgramHeader) {
  // The header ends by waiting for a return, which this queued empty answer supplies.
  input("\n");
  progheadbc2();
  const std::vector<std::string> want = {
      " " + std::string(50, '@'),
      " @",
      " @          MAIN PROGRAM: mecsel",
      " @               Version: 2.4",
      " @                  Date: 2013-03-12",
      " @",
      " @" + std::string(49, '-'),
      " @       Starting on 2024-03-05 at 14:07:09",
      " @      User: ana",
      " @      Host: node7",
      " @    System: Linux6.1.0",
      " @       CPU: i86-2.4GHz",
      " @" + std::string(49, '-'),
      " @      Report of any problem is appreciated",
      " @" + std::string(49, '-'),
      " @             HIT RETURN TO CONTINUE",
      " " + std::string(50, '@')};
  EXPECT_EQ(cap.lines(), want);
  EXPECT_EQ(runinfo2com.rundate, "2024-03-05");
  input("\n");
  code(2);
  // With code 2 the user and host lines are left out of the header.
  progheadbc2();
  EXPECT_FALSE(has("User:"));
  EXPECT_FALSE(has("Host:"));
}

// Opening a plot lets the stamp's text calls reach the recording driver.
class Stamp : public RunInfo {
 protected:
  void SetUp() override {
    RunInfo::SetUp();
    openPlot();
  }
};

TEST_F(Stamp, LinesPerCode) {
  ssubinfo2("mapseis4", " 4.1", "2013-01-01");
  scmndinfo(1000);
  // Code 2 gives three lines and code 1 four, adding the user and host but not the command; code 0
  // gives four lines.
  code(2);
  EXPECT_EQ(stamp(), (std::vector<std::string>{"Run on 2024-03-05 at 14:07:09",
                                               "System : Linux6.1.0 i86-2.4GHz",
                                               "mecsel_2.4 -> mapseis4_4.1 Command = 1000"}));
  code(1);
  EXPECT_EQ(stamp(), (std::vector<std::string>{"Run on 2024-03-05 at 14:07:09",
                                               "by ana on node7",
                                               "System : Linux6.1.0 i86-2.4GHz",
                                               "mecsel_2.4 -> mapseis4_4.1"}));
  code(3);
  EXPECT_EQ(stamp().size(), 3u);
  // Positions: lines step down by 1.5 times the half height; the height
  // comes back.
  code(0);
  stamp();
  // The half height goes to the driver before the lines, the height after.
  ASSERT_EQ(driverOps(), (std::vector<std::string>{"intstextsize", "intstextsize", "detext2",
                                                   "detext2", "detext2", "detext2",
                                                   "intstextsize"}));
  // 0.25 cm is half the start-up height of 0.5; x is 10.5 cm at 28.35 points per cm, and the lines
  // are 1.5 × 0.25 = 0.375 cm apart.
  EXPECT_EQ(driverLog()[1].v, 0.25f);
  EXPECT_NEAR(driverLog()[2].x[0], 10.5f * 28.35f, 1e-3);
  EXPECT_NEAR(driverLog()[2].y[0] - driverLog()[3].y[0], 0.375f * 28.35f, 1e-3);
  // The full text height is restored after the stamp.
  EXPECT_EQ(plt2blk.textsize, 0.5f);
}

// The stamp gives back how low it reaches: its last line's baseline, 1.5
// half heights a line below (28 - 0.375 per line with the start-up height
// of 0.5 cm), less a quarter of the half height for the descenders.
TEST_F(Stamp, GivesBackTheDepthOfItsLastLine) {
  ssubinfo2("mapseis4", " 4.1", "2013-01-01");
  scmndinfo(1000);
  code(2);  // three lines
  EXPECT_NEAR(cmplotruninfo2(10.5f, 28.0f), 28.0 - 2 * 0.375 - 0.0625, 1e-5);
  code(0);  // four lines
  EXPECT_NEAR(cmplotruninfo2(10.5f, 28.0f), 28.0 - 3 * 0.375 - 0.0625, 1e-5);
  // Twice the height: lines 0.75 cm apart, descenders of 0.125 cm.
  float h = 1.0f;
  stextsize(h, setupmode::kStore);
  code(2);
  EXPECT_NEAR(cmplotruninfo2(10.5f, 20.0f), 20.0 - 2 * 0.75 - 0.125, 1e-5);
  // A chain that wraps takes a line more.
  smaininfo2("abcdefghijk", "1234", "2013-03-12");
  ssubinfo2("lmnopqrstuv", "5678", "d");
  ssubinfo2("wxyzabcdefg", "9012", "d");
  code(2);
  EXPECT_NEAR(cmplotruninfo2(10.5f, 20.0f), 20.0 - 3 * 0.75 - 0.125, 1e-5);
}

TEST_F(Stamp, LongChainsWrapAndDeepLevelsEndWithX) {
  smaininfo2("abcdefghijk", "1234", "2013-03-12");
  ssubinfo2("lmnopqrstuv", "5678", "d");
  ssubinfo2("wxyzabcdefg", "9012", "d");
  scmndinfo(1234);
  code(2);
  auto lines = stamp();
  // The chain line already holds 56 of the 60 characters, and adding " Command = 1234" would make
  // 71, so the command goes on a fourth line.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "abcdefghijk_1234 -> lmnopqrstuv_5678 -> wxyzabcdefg_9012");
  EXPECT_EQ(lines[2].size(), 56u);
  EXPECT_EQ(lines[3], " Command = 1234");

  input("");
  // A routine above the last recorded level is shown as "x". The first line then keeps only two
  // names, and the rest wraps onto the next.
  ssubinfo2("deeper", "1", "d");
  scmndinfo(7);
  lines = stamp();
  EXPECT_EQ(lines[2], "abcdefghijk_1234 -> lmnopqrstuv_5678");
  // Adding to a line trims it first, so the wrapped line loses its blank.
  EXPECT_EQ(lines[3], "-> wxyzabcdefg_9012 -> x Command = 7");
  EXPECT_TRUE(hasLine(" Current subroutine level     =    3"));
  EXPECT_TRUE(hasLine(" Information only up to level =    2"));
}

TEST_F(Stamp, NoProgramRegistered) {
  // At level 0 the stamp still draws four lines, the last an error text, and reports on the
  // console.
  runinfo2com.ilevel = 0;
  input("");
  const auto lines = stamp();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3], "*** program information ERROR : routine level < 1 ***");
  EXPECT_TRUE(hasLine(" => No program information"));
}

TEST_F(Stamp, TextLinesMatchStampLines) {
  driverLog().clear();
  cmplotcharinfo2("Number of data: 12", 3, 2.0f, 28.0f, setupmode::kEdit);
  ASSERT_EQ(driverLog().size(), 4u);
  EXPECT_EQ(driverLog()[2].text, "Number of data: 12");
  EXPECT_NEAR(driverLog()[2].y[0], (28.0f - 2 * 0.375f) * 28.35f, 1e-3);
  // Half of a height the text height takes (0.02 to 0.04) is held at the
  // least height, 0.02, without a word; the height is then given back.
  for (const float h0 : {0.03f, 0.02f, 0.04f}) {
    SCOPED_TRACE(h0);
    // Half of 0.03 is 0.015, raised to 0.02; half of 0.04 is 0.02 itself.
    float h = h0;
    stextsize(h, setupmode::kStore);
    driverLog().clear();
    cmplotcharinfo2("x", 1, 2.0f, 28.0f, setupmode::kEdit);
    EXPECT_EQ(driverLog()[1].op, "intstextsize");
    EXPECT_EQ(driverLog()[1].v, 0.02f);
    EXPECT_FALSE(has("TEXT HEIGHT (cm) OUT OF RANGE:"));
    EXPECT_EQ(plt2blk.textsize, h0);
  }
}

}  // namespace

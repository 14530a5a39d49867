/*
 * Checks scall, the combined curve set-up over the fixed parameters, level parameters and running
 * point. Odd modes print nothing, and reset returns every group to its defaults. kSummary prints
 * the three groups, and the edit modes show a menu whose choices open each group's own set-up.
 * Choices 1 to the current count select a fixed parameter, and items in the 200s and 300s open the
 * level and running-point set-ups. Group state is shared through pfixblock, plevblock and ptblock.
 */
#include "console/setupmode.h"
#include "tests/curves/curves_fixture.h"

namespace {

using Scall = CurvesTest;

TEST_F(Scall, OddModesDoNothing) {
  // 7 is outside the rule for this set-up: odd, so no menu either.
  for (int32_t mode : {setupmode::kStore, setupmode::kFetch, 7}) {
    // Input is left waiting to show that no menu reads it.
    input("10\n");
    scall(mode);
    EXPECT_EQ(text(), "") << mode;
  }
}

TEST_F(Scall, ResetSetsEveryGroupToItsDefaults) {
  input("");
  // A non-zero count is set first so that the reset visibly clears it.
  pfixblock.nparfix = 3;
  scall(setupmode::kReset);
  // Only scall and the point-count reset print banners; the other groups reset silently.
  std::vector<std::string> want = bannerHead("scall");
  want.push_back(" INITIALIZING CURVES PARAMETERS");
  for (const std::string& l : bannerHead("scptnp")) want.push_back(l);
  want.push_back(" INITIALIZING NUMBER OF POINTS TO:      11");
  EXPECT_EQ(lines(), want);
  EXPECT_EQ(pfixblock.nparfix, 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(pfixblock.pfixname[k], "param");
    EXPECT_EQ(pfixblock.ipfixtype[k], 1);
    EXPECT_EQ(pfixblock.pfixinfo[k], "parameter = 0.000");
  }
  EXPECT_EQ(plevblock.nlev, 11);
  EXPECT_FLOAT_EQ(plevblock.levd, 0.1f);
  EXPECT_EQ(plevblock.levname, "level");
  EXPECT_EQ(ptblock.np, 11);
  EXPECT_EQ(ptblock.pti, 0.0f);
  EXPECT_EQ(ptblock.ptf, 1.0f);
  EXPECT_EQ(ptblock.ptd, 0.1f);
  EXPECT_EQ(ptblock.ptname, "Point");
}

TEST_F(Scall, SummaryAfterReset) {
  quietly([] { scall(setupmode::kReset); });
  // rnseg is set by hand; after a reset alone, the menu shows 0.000 segments.
  ptblock.rnseg = 10.0f;
  input("");
  scall(setupmode::kSummary);
  EXPECT_EQ(lines(), menuBlock("scall", {
      kRule,
      "                  CURVES",
      "          1 - FIXED PARAMETERS",
      " max nb of fixed params    :      4",
      " current nb of fixed params:      0",
      " current fixed parameters:",
      " name       value     type   index",
      kRule,
      "          2 - LEVEL PARAMETERS",
      " level name ...............: level",
      " level initial value ......:    0.000",
      " level final   value ......:    1.000",
      " level increment ..........:    0.100",
      " single level value .......:    0.000",
      " nb of level curves .......:     11",
      kRule,
      "          3 - RUNNING POINT PARAMETERS",
      " max nb of points .........:   1000",
      " nb of points to draw .....:     11",
      " nb of segments to draw ...:   10.000",
      " initial value ............:    0.000",
      " final   value ............:    1.000",
      " increment ................:    0.100",
      " name .....................: Point",
  }));
}

TEST_F(Scall, FixedParameterLines) {
  quietly([] {
    int32_t n = 2;
    scparfixnb(n, setupmode::kStore);
    std::string name = "vp        ", value(35, ' ');
    int32_t type = 1, ival = 0, index = 1;
    float rval = 6.25f;
    scparfix1(name, type, rval, ival, value, index, setupmode::kStore);
    name = "rock      ";
    value = "granite";
    value.resize(35, ' ');
    type = 3;
    index = 2;
    scparfix1(name, type, rval, ival, value, index, setupmode::kStore);
  });
  input("");
  scall(setupmode::kSummary);
  EXPECT_TRUE(hasLine(" current nb of fixed params:      2"));
  // The summary columns are name, value text, type and index.
  EXPECT_TRUE(hasLine("      vp     6.250000  1 ....... 1"));
  EXPECT_TRUE(hasLine("      rock  granite    3 ....... 2"));
}

TEST_F(Scall, MenuChoicesOpenTheGroupSetups) {
  // 1 selects nothing while no fixed parameter is in use; 200 and 210 open
  // the level set-up with types 1 and 2; 330 renames the running point.
  input("1\n200\n99\n210\n99\n330\n10\nTheta\n99\n\n");
  scall(setupmode::kEdit);
  EXPECT_EQ(countLine("            CURVES PARAMETERS"), 5);
  EXPECT_EQ(countLine(" Calculation type =    1"), 1);
  EXPECT_EQ(countLine(" Calculation type =    2"), 1);
  EXPECT_EQ(ptblock.ptname, "Theta");
  EXPECT_TRUE(hasLine(" name .........................330 Theta"));
}

TEST_F(Scall, ChoiceBeyondCountRedisplays) {
  quietly([] {
    int32_t n = 2;
    scparfixnb(n, setupmode::kStore);
  });
  // With a count of 2, choice 3 just redisplays, while 2 opens slot 2 until 99; the final 99
  // leaves scall.
  input("3\n2\n99\n99\n");
  scall(setupmode::kFetchEdit);
  EXPECT_EQ(countLine("            CURVES PARAMETERS"), 3);
  EXPECT_EQ(countLine(" @ subroutine scparfix   "), 1);
  EXPECT_TRUE(hasLine(" current nb of fixed params ...100      2"));
  EXPECT_TRUE(hasLine(" index  ..........................      2"));
}

TEST_F(Scall, MenuLayout) {
  quietly([] { scall(setupmode::kReset); });
  input("\n");
  scall(setupmode::kEdit);
  expectBlock(menuBlock("scall", {
      kRule,
      "            CURVES PARAMETERS",
      kRule,
      "          1 - FIXED PARAMETERS",
      " max nb of fixed params ..........      4",
      " current nb of fixed params ...100      0",
      " current fixed parameters:",
      " name       value     type   index",
      kRule,
      "          2 - LEVEL PARAMETERS",
      " nb of level curves ...........200     11",
      " level initial value ..........210    0.000",
      " level final   value ..........210    1.000",
      " level increment ..............210    0.100",
      " single level value ...........210    0.000",
      " level name ...................210 level",
      kRule,
      "          3 - RUNNING POINT PARAMETERS",
      " max nb of points ................   1000",
      " nb of points to draw .........300     11",
      " nb of segments to draw .......300    0.000",
      " initial value ................310    0.000",
      " final   value ................310    1.000",
      " increment ....................320    0.100",
      " name .........................330 Point",
      kRule,
      " EXIT ..........................99",
  }));
}

}  // namespace

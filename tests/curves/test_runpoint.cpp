/*
 * Checks the running point set-up: scptnp keeps the point count between 1 and the 1000-point
 * buffer, while scptif, scptd and scptnam hold the bounds, increment and name in ptblock. scptend
 * completes them by calculation type, each with its own rule for deriving the increment or the
 * count. The fixture helpers follow the drawing protocol of count, then bounds, then completion,
 * or bounds and increment for the types that derive the count. Inconsistent or unset values open
 * the curve set-up menu so that input can correct them.
 */
#include <cmath>

#include "console/setupmode.h"
#include "tests/curves/curves_fixture.h"

namespace {

class RunPoint : public CurvesTest {
 protected:
  // Sets the block as a drawer does before a completion of type 2 or 3.
  void bounds(float pti, float ptf, float ptd) {
    scptif(pti, ptf, setupmode::kStore);
    scptd(ptd, setupmode::kStore);
  }
  // The drawing protocol up to the completion: count, bounds, type.
  void cycle(int32_t n, float pti, float ptf, int32_t type, int32_t inter = setupmode::kStore) {
    scptnp(n, setupmode::kStore);
    scptif(pti, ptf, setupmode::kStore);
    scptend(type, inter);
  }
};

TEST_F(RunPoint, CountAboveBufferIsCappedWithWarning) {
  input("");
  // 1200 exceeds the buffer, so it is capped at 1000 with a warning that not all data will be
  // plotted.
  int32_t n = 1200;
  scptnp(n, setupmode::kStore);
  EXPECT_EQ(n, 1000);
  EXPECT_EQ(ptblock.np, 1000);
  EXPECT_TRUE(hasLine(" nb of points =    1200 > curve buffer size =    1000"));
  EXPECT_TRUE(hasLine(" ===> reset nb of points =    1000"));
  EXPECT_TRUE(hasLine(" ===> WILL NOT PLOT ALL THE DATA"));
}

TEST_F(RunPoint, CountBelowOneBecomesOneWithError) {
  struct Case {
    int32_t given;
    const char* line;
  };
  for (Case c : {Case{0, " nb of points np =       0"}, Case{-5, " nb of points np =      -5"}}) {
    input("");
    int32_t n = c.given;
    scptnp(n, setupmode::kStore);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(ptblock.np, 1);
    EXPECT_TRUE(has("ERROR"));
    EXPECT_TRUE(hasLine(c.line));
    EXPECT_TRUE(hasLine(" ===> UPSTREAM PROBLEM ?"));
    EXPECT_TRUE(hasLine(" ===> RESETTING np =       1"));
  }
}

TEST_F(RunPoint, OnePointWarnsExceptInModesSixAndSeven) {
  struct Case {
    int32_t mode;
    bool warned;
  };
  // One point warns in kStore but not in kResetAll.
  for (Case c : {Case{setupmode::kStore, true}, Case{setupmode::kResetAll, false}}) {
    input("");
    int32_t n = 1;
    scptnp(n, c.mode);
    EXPECT_EQ(ptblock.np, 1);
    EXPECT_EQ(hasLine(" ===> WILL PLOT ONLY ONE POINT"), c.warned) << c.mode;
  }
}

TEST_F(RunPoint, ResetOfCountSaysSoAndOtherSetupsResetSilently) {
  input("");
  int32_t n = 400;
  scptnp(n, setupmode::kReset);
  // The count resets to 11 with a banner, while the bounds, increment and name below reset
  // silently.
  EXPECT_EQ(n, 11);
  std::vector<std::string> want = bannerHead("scptnp");
  want.push_back(" INITIALIZING NUMBER OF POINTS TO:      11");
  EXPECT_EQ(lines(), want);
  input("");
  float a = 5, b = 6, d = 7;
  std::string name(8, 'x');
  scptif(a, b, setupmode::kReset);
  scptd(d, setupmode::kReset);
  scptnam(name, setupmode::kReset);
  EXPECT_EQ(text(), "");
  EXPECT_EQ(a, 0.0f);
  EXPECT_EQ(b, 1.0f);
  EXPECT_EQ(d, 0.1f);
  // The caller's 8-character string receives the default name cut to its width, while the block
  // keeps five characters.
  EXPECT_EQ(name, "Point.pa");
  EXPECT_EQ(ptblock.ptname, "Point");
}

TEST_F(RunPoint, FetchModesReturnStoredValues) {
  input("");
  int32_t n = 37;
  float a = 2, b = 3, d = 0.5f;
  std::string name = "Azimuth";
  scptnp(n, setupmode::kStore);
  scptif(a, b, setupmode::kStore);
  scptd(d, setupmode::kStore);
  scptnam(name, setupmode::kStore);
  EXPECT_EQ(ptblock.ptname, "Azimu");
  int32_t n2 = 0;
  float a2 = 0, b2 = 0, d2 = 0;
  std::string name2(8, '?');
  scptnp(n2, setupmode::kFetch);
  scptif(a2, b2, setupmode::kFetch);
  scptd(d2, setupmode::kFetch);
  scptnam(name2, setupmode::kFetch);
  EXPECT_EQ(n2, 37);
  EXPECT_EQ(a2, 2.0f);
  EXPECT_EQ(b2, 3.0f);
  EXPECT_EQ(d2, 0.5f);
  // A fetch pads the stored name to the caller's 8 characters or cuts it to 3.
  EXPECT_EQ(name2, "Azimu   ");
  std::string shortName(3, '?');
  scptnam(shortName, setupmode::kFetch);
  EXPECT_EQ(shortName, "Azi");
}

TEST_F(RunPoint, CountMenuShowsValuesAndRefusesOutOfRange) {
  // The input runs as follows: 10 opens the count, 2000 is refused as outside the range, 25 is
  // taken, and 99 leaves.
  input("10\n2000\n25\n99\n");
  int32_t n = 11;
  scptnp(n, setupmode::kEdit);
  EXPECT_EQ(n, 25);
  EXPECT_EQ(ptblock.np, 25);
  EXPECT_TRUE(hasLine(" RUNNING POINT PARAMETERS:                  "));
  EXPECT_TRUE(hasLine(" max nb of points ................    1000"));
  EXPECT_TRUE(hasLine(" nb of points ..................10      11"));
  // Segments are always shown as points minus one, for example 11 points and 10 segments.
  EXPECT_TRUE(hasLine(" nb of segments ..................      10"));
  EXPECT_TRUE(hasLine(" nb of points ..................10      25"));
  EXPECT_TRUE(hasLine(" nb of segments ..................      24"));
  EXPECT_TRUE(hasLine(" EXIT ..........................99"));
  EXPECT_TRUE(has("outside ["));
  EXPECT_EQ(countLine(" RUNNING POINT PARAMETERS:                  "), 2);
}

TEST_F(RunPoint, ValueMenusEditTheirItems) {
  // The answers are consumed by the three menus in turn: bounds (10, 11, 7, 99), increment (10,
  // 99) and name (10, 99).
  input("10\n-1.5\n11\n2.25\n7\n99\n10\n0.125\n99\n10\nTheta\n99\n");
  float a = 0, b = 1, d = 0.1f;
  std::string name(10, ' ');
  scptif(a, b, setupmode::kEdit);
  scptd(d, setupmode::kFetchEdit);
  scptnam(name, setupmode::kEdit);
  EXPECT_EQ(a, -1.5f);
  EXPECT_EQ(b, 2.25f);
  EXPECT_EQ(d, 0.125f);
  EXPECT_EQ(name, "Theta     ");
  EXPECT_EQ(ptblock.pti, -1.5f);
  EXPECT_EQ(ptblock.ptf, 2.25f);
  EXPECT_EQ(ptblock.ptd, 0.125f);
  EXPECT_EQ(ptblock.ptname, "Theta");
  EXPECT_TRUE(hasLine(" RUNNING POINT parameters :                 "));
  EXPECT_TRUE(hasLine(" initial value .................10   -1.500"));
  EXPECT_TRUE(hasLine(" final   value .................11    2.250"));
  EXPECT_TRUE(hasLine(" increment .....................10    0.125"));
  EXPECT_TRUE(hasLine(" name ..........................10 Theta     "));
}

TEST_F(RunPoint, IncrementFromCount) {
  input("");
  // Type 1 over [0, 1] with 11 points gives ptd = 1 / 10, rnp 11 and rnseg 10.
  cycle(11, 0, 1, 1);
  EXPECT_FLOAT_EQ(ptblock.ptd, 0.1f);
  EXPECT_EQ(ptblock.rnp, 11.0f);
  EXPECT_EQ(ptblock.rnseg, 10.0f);
  int32_t n = 1;
  scptnp(n, setupmode::kResetAll);
  // Type 0 zeroes the increment and the segment count.
  scptend(0, setupmode::kStore);
  EXPECT_EQ(ptblock.ptd, 0.0f);
  EXPECT_EQ(ptblock.rnseg, 0.0f);
}

TEST_F(RunPoint, CountFromIncrementCases) {
  struct Case {
    int32_t type;
    float pti, ptf, ptd;
    int32_t np;
    float ptdAfter;
    const char* message;  // nullptr: no banner at all
  };
  // 0.1 fits exactly and stays silent. 0.0999 gives 10.01 increments, which is refitted with a
  // report. 0.0005 would need 2001 points, so the count is capped at 1000 and the increment
  // refitted to 1/999.
  const Case cases[] = {
      {2, 0, 1, 0.1f, 11, 0.1f, nullptr},
      {2, 0, 1, 0.0999f, 11, 0.1f, " RECOMPUTED VALUE:"},
      {2, 0, 1, 0.3f, 4, 1.0f / 3.0f, " RECOMPUTED VALUE:"},
      {3, 0, 1, 0.3f, 4, 0.3f, " ==> final point is not reached"},
      {2, 1, 0, -0.25f, 5, -0.25f, nullptr},
      {3, 0, 2, 0.5f, 5, 0.5f, nullptr},
      {2, 0, 1, 0.0005f, 1000, 1.0f / 999.0f, " ===> WILL NOT PLOT ALL THE DATA"},
  };
  for (const Case& c : cases) {
    input("");
    bounds(c.pti, c.ptf, c.ptd);
    scptend(c.type, setupmode::kStore);
    SCOPED_TRACE(c.ptd);
    EXPECT_EQ(ptblock.np, c.np);
    EXPECT_NEAR(ptblock.ptd, c.ptdAfter, 1e-6);
    // rnp and rnseg mirror np and np - 1 as floats.
    EXPECT_EQ(ptblock.rnp, static_cast<float>(c.np));
    EXPECT_EQ(ptblock.rnseg, static_cast<float>(c.np - 1));
    if (c.message) {
      EXPECT_TRUE(hasLine(c.message));
      EXPECT_TRUE(hasLine(" ==> large remainder"));
    } else {
      EXPECT_EQ(text(), "");
    }
  }
}

TEST_F(RunPoint, LargeRemainderBannerLines) {
  input("");
  // 1 / 0.3 gives np = 4 and a remainder of 0.333 increments.
  bounds(0, 1, 0.3f);
  scptend(2, setupmode::kStore);
  const std::vector<std::string> want = {
      " Calculation type =      2", " np computed from td with:", "  mp  =   1000",
      "  np  =      4",             "  pti =    0.000",           "  ptf =    1.000",
      "  ptd =    0.300",           "  remainder/ptd =    0.333", " ==> large remainder",
      " RECOMPUTED VALUE:",         "  ptd =    0.333"};
  expectBlock(want);
}

TEST_F(RunPoint, SmallRemainderRefitsSilently) {
  // 1 / 0.33332 = 3.00012: a remainder of 3.6e-4 increments, refitted
  // without a word for type 2.
  input("");
  bounds(0, 1, 0.33332f);
  scptend(2, setupmode::kStore);
  EXPECT_EQ(ptblock.np, 4);
  EXPECT_NEAR(ptblock.ptd, 1.0f / 3.0f, 1e-6);
  EXPECT_EQ(text(), "");
}

TEST_F(RunPoint, InconsistentLoopOpensTheCurveSetupUntilCorrected) {
  // The curve menu: increment (320), its menu item 10, -0.1, leave both.
  input("320\n10\n-0.1\n99\n99\n");
  // A falling range with a positive increment is inconsistent; the menu sets -0.1, giving 11
  // points from 1 down to 0.
  bounds(1, 0, 0.1f);
  scptend(2, setupmode::kStore);
  EXPECT_TRUE(hasLine(" ==> INCONSISTENT LOOP"));
  EXPECT_TRUE(hasLine(" ==> NEED TO CORRECT IT"));
  EXPECT_TRUE(hasLine("   ptd =    0.100"));
  EXPECT_TRUE(hasLine("            CURVES PARAMETERS"));
  EXPECT_EQ(ptblock.np, 11);
  EXPECT_FLOAT_EQ(ptblock.ptd, -0.1f);
}

TEST_F(RunPoint, CountNeverSetOpensTheCurveSetup) {
  // The curve menu: number of points (300), its item 10, 5, leave both.
  input("300\n10\n5\n99\n99\n");
  float a = 0, b = 1;
  scptif(a, b, setupmode::kStore);
  // The count was never stored, so it is 0 and the curve set-up is opened; 5 points then give ptd
  // = 1 / 4.
  scptend(1, setupmode::kStore);
  EXPECT_TRUE(hasLine(" Computing increment from np =      0"));
  EXPECT_TRUE(hasLine(" ==> NEED TO SET np > 0"));
  EXPECT_EQ(ptblock.np, 5);
  EXPECT_FLOAT_EQ(ptblock.ptd, 0.25f);
}

TEST_F(RunPoint, DescriptionTexts) {
  input("");
  std::string name = "Angle (radians)";
  scptnam(name, setupmode::kStore);
  cycle(11, 0, 1, 1);
  // Each value in 9 characters: 0 and values up to 9 in fixed point with
  // 9 - 3 = 6 decimals.
  const std::string desc = " init =  0.000000 final =  1.000000 inc =  0.100000";
  EXPECT_EQ(ptblock.ptdesc, desc);
  EXPECT_EQ(ptblock.ptnamedesc, "Angle" + desc);
  // Type 101 leaves the texts as they are.
  float c = 0, e = 2;
  scptif(c, e, setupmode::kStore);
  // Type 101 still recomputes the increment, (2 - 0) / 10 = 0.2, but leaves the description texts
  // unchanged.
  scptend(101, setupmode::kStore);
  EXPECT_FLOAT_EQ(ptblock.ptd, 0.2f);
  EXPECT_EQ(ptblock.ptdesc, desc);
}

TEST_F(RunPoint, UnknownTypeIsTreatedAsOne) {
  input("");
  // Type 7 is unknown and is handled as type 1, giving 2 / (5 - 1) = 0.5.
  cycle(5, 0, 2, 7);
  EXPECT_TRUE(hasLine(" Calculation type =      7"));
  EXPECT_TRUE(hasLine(" ==> Unknown"));
  EXPECT_TRUE(hasLine(" ==> RESETTING TYPE TO USE NP"));
  EXPECT_TRUE(hasLine(" Calculation type =      1"));
  EXPECT_FLOAT_EQ(ptblock.ptd, 0.5f);
  EXPECT_EQ(ptblock.ptdesc.substr(0, 8), " init = ");
}

TEST_F(RunPoint, EvenModeOpensTheCurveSetupFirst) {
  input("\n");
  // In kEdit, scptend shows the curve set-up before completing; RETURN leaves it, and type 1 then
  // gives 1 / 2.
  cycle(3, 0, 1, 1, setupmode::kEdit);
  EXPECT_TRUE(hasLine("            CURVES PARAMETERS"));
  EXPECT_FLOAT_EQ(ptblock.ptd, 0.5f);
}

}  // namespace

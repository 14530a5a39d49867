/*
 * Checks sclevel2, which turns an initial value, final value, increment, count and calculation
 * type into a set of level curves stored in plevblock. Cases in this file show type 1 deriving the
 * increment from the count, type 2 deriving the count from the increment and refitting it, type 3
 * keeping the increment even when the final level is missed, and type 4 giving a single level.
 * Inconsistent loops fall back to a single level of type 1. Reset, fetch, name truncation and the
 * edit menu are also covered, with the name cut to five characters in the block and the
 * description text built from the three values.
 */
#include "console/setupmode.h"
#include "tests/curves/curves_fixture.h"

namespace {

using Levels = CurvesTest;

struct LevelValues {
  float levi, levf, levd;
  int32_t nlev, itype;
};

// Passes the fields by reference, so the values sclevel2 corrects land back in v.
void callLevels(LevelValues& v, std::string& name, int32_t inter) {
  sclevel2(v.levi, v.levf, v.levd, v.nlev, v.itype, name, inter);
}

TEST_F(Levels, ResetGivesDefaultsSilently) {
  input("");
  // Reset ignores every incoming value and prints nothing.
  LevelValues v{5, 6, 7, 8, 3};
  std::string name(35, 'z');
  callLevels(v, name, setupmode::kReset);
  EXPECT_EQ(text(), "");
  EXPECT_EQ(v.levi, 0.0f);
  EXPECT_EQ(v.levf, 1.0f);
  EXPECT_FLOAT_EQ(v.levd, 0.1f);
  EXPECT_EQ(v.nlev, 11);
  EXPECT_EQ(v.itype, 1);
  EXPECT_EQ(name, "level" + std::string(30, ' '));
  EXPECT_EQ(plevblock.levname, "level");
  // The description text is 39 characters padded with 12 spaces, and levnamedesc prefixes it with
  // the stored name.
  const std::string desc = " init = 0.000 final = 1.000 inc = 0.100" + std::string(12, ' ');
  EXPECT_EQ(plevblock.levdesc, desc);
  EXPECT_EQ(plevblock.levnamedesc, "level" + desc);
}

TEST_F(Levels, Calculations) {
  struct Case {
    LevelValues in;
    LevelValues out;
    const char* message;  // a line of the report, or nullptr for none
  };
  // For example, {0, 1, 0.3, 0, 2}: 1 / 0.3 = 3.33 gives 4 levels and a refitted increment of 1/3.
  // Type 3 keeps 0.3 and reports that the final level is missed. A negative or zero increment over
  // a rising range, or equal bounds with a negative increment, falls back to one level of type 1
  // with increment 1. Type 7 becomes type 2.
  const Case cases[] = {
      {{0, 1, 9, 1, 1}, {0, 1, 1.0f, 1, 1}, nullptr},
      {{0, 1, 9, 0, 1}, {0, 1, 1.0f, 1, 1}, " ==> NEED nb > 0"},
      {{2, 2, 9, 5, 0}, {2, 2, 0.0f, 5, 0}, nullptr},
      {{0, 1, 0.3f, 0, 2}, {0, 1, 1.0f / 3, 4, 2}, " ==> RECOMPUTED:"},
      {{0, 1, 0.3f, 0, 3}, {0, 1, 0.3f, 4, 3}, " ==> final level not reached"},
      {{0, 1, 0.1f, 0, 2}, {0, 1, 0.1f, 11, 2}, nullptr},
      {{0, 1, -0.1f, 7, 2}, {0, 1, 1.0f, 1, 1}, " ==> INCONSISTENT LOOP"},
      {{3, 3, -1.0f, 7, 3}, {3, 3, 1.0f, 1, 1}, " ==> SETTING SINGLE LEVEL"},
      {{0, 1, 0.0f, 7, 2}, {0, 1, 1.0f, 1, 1}, " ==> INCONSISTENT LOOP"},
      {{1, 0, -0.25f, 0, 2}, {1, 0, -0.25f, 5, 2}, nullptr},
      {{0, 1, 0.1f, 0, 7}, {0, 1, 0.1f, 11, 2}, " ==> RESETTING TYPE TO USE INCREMENT"},
      {{0, 4, 0.5f, 3, 4}, {0, 4, 0.5f, 1, 4}, " Single level:"},
      {{0, 4, 0.5f, 1, 4}, {0, 4, 0.5f, 1, 4}, nullptr},
  };
  for (const Case& c : cases) {
    input("");
    LevelValues v = c.in;
    std::string name = "depth";
    callLevels(v, name, setupmode::kStore);
    SCOPED_TRACE(testing::Message() << c.in.levi << " " << c.in.levf << " " << c.in.levd << " "
                                    << c.in.nlev << " type " << c.in.itype);
    EXPECT_EQ(v.nlev, c.out.nlev);
    EXPECT_NEAR(v.levd, c.out.levd, 1e-6);
    EXPECT_EQ(v.levf, c.out.levf);
    EXPECT_EQ(v.itype, c.out.itype);
    EXPECT_EQ(plevblock.nlev, c.out.nlev);
    // The block keeps the same, possibly corrected, increment that was returned.
    EXPECT_EQ(plevblock.levd, v.levd);
    if (c.message)
      EXPECT_TRUE(hasLine(c.message));
    else
      EXPECT_EQ(text(), "");
  }
}

TEST_F(Levels, LargeRemainderReport) {
  input("");
  // 1 / 0.3 leaves a remainder of 0.333 increments, which is reported as large, and the increment
  // is recomputed to 1/3.
  LevelValues v{0, 1, 0.3f, 0, 2};
  std::string name = "d";
  callLevels(v, name, setupmode::kStore);
  const std::vector<std::string> want = {
      " Levels computed from increment:", "  Calculation type    =    2",
      "  nb of levels        =    4",     "  initial             =    0.000",
      "  final               =    1.000", "  increment           =    0.300",
      "  remainder/increment =    0.333", " ==> large remainder",
      " ==> RECOMPUTED:",                 "  increment =    0.333"};
  expectBlock(want);
}

TEST_F(Levels, FetchRecomputesFromStoredCount) {
  input("");
  LevelValues v{0, 2, 0.5f, 5, 1};
  std::string name = "x";
  callLevels(v, name, setupmode::kStore);
  // The stored increment is spoiled on purpose: the fetch recomputes it from the stored count, (2
  // - 0) / (5 - 1) = 0.5.
  plevblock.levd = 99.0f;
  LevelValues w{0, 0, 0, 0, 1};
  std::string n2(3, '?');
  callLevels(w, n2, setupmode::kFetch);
  EXPECT_EQ(w.nlev, 5);
  EXPECT_FLOAT_EQ(w.levd, 0.5f);
  EXPECT_FLOAT_EQ(plevblock.levd, 0.5f);
  // The fetched name is padded to the caller's three characters.
  EXPECT_EQ(n2, "x  ");
}

TEST_F(Levels, NameIsStoredInFiveCharacters) {
  input("");
  LevelValues v{0, 1, 0.1f, 11, 1};
  std::string longName = "magnitude";
  callLevels(v, longName, setupmode::kStore);
  EXPECT_EQ(plevblock.levname, "magni");
  // Truncation affects only the block's copy, not the caller's string.
  EXPECT_EQ(longName, "magnitude");
  std::string shortName = "M";
  callLevels(v, shortName, setupmode::kStore);
  EXPECT_EQ(plevblock.levname, "M    ");
  EXPECT_EQ(plevblock.levnamedesc.substr(0, 9), "M init = ");
}

TEST_F(Levels, SingleLevelChoiceRedisplaysWithoutCalculation) {
  // Item 20 sets the single level 2.5, making both bounds 2.5, the count 1, the increment 1 and
  // the type 4.
  input("20\n2.5\n99\n");
  LevelValues v{0, 1, 0.1f, 11, 1};
  std::string name = "lev";
  callLevels(v, name, setupmode::kEdit);
  EXPECT_EQ(v.levi, 2.5f);
  EXPECT_EQ(v.levf, 2.5f);
  EXPECT_EQ(v.levd, 1.0f);
  EXPECT_EQ(v.nlev, 1);
  EXPECT_EQ(v.itype, 4);
  EXPECT_EQ(plevblock.levf, 2.5f);
  EXPECT_TRUE(hasLine(" Calculation type =    4"));
  EXPECT_TRUE(hasLine(" single level value ............20    2.500"));
  EXPECT_EQ(countLine(" ==> RESETTING:"), 0);
}

TEST_F(Levels, MenuRefusesZeroIncrementAndCount) {
  // The input runs as follows: 12 opens the increment, 0 is refused and 0.25 accepted; 14 opens
  // the count, 0 and -3 are refused and 3 accepted; 99 leaves.
  input("12\n0\n0.25\n14\n0\n-3\n3\n99\n");
  LevelValues v{0, 1, 0.1f, 11, 1};
  std::string name = "lev";
  callLevels(v, name, setupmode::kEdit);
  EXPECT_EQ(countLine(" Increment MUST be non zero"), 1);
  EXPECT_EQ(countLine(" MUST BE > 0"), 2);
  EXPECT_TRUE(hasLine(" Nb of level curves =   -3"));
  // The last edit was the count: type 1, increment (1 - 0) / 2.
  EXPECT_EQ(v.itype, 1);
  EXPECT_EQ(v.nlev, 3);
  EXPECT_FLOAT_EQ(v.levd, 0.5f);
  EXPECT_TRUE(hasLine(" level increment ...............12    0.250"));
  // After the increment of 0.25, the count shown is 5; only the later count edit switches to type
  // 1.
  EXPECT_TRUE(hasLine(" nb of level curves ............14    5"));
}

TEST_F(Levels, MenuLayout) {
  input("\n");
  LevelValues v{0, 1, 0.1f, 11, 1};
  std::string name = "temp ";
  callLevels(v, name, setupmode::kEdit);
  expectBlock(menuBlock("sclevel2", {
      kRule,
      "          CURVES LEVEL PARAMETER",
      kRule,
      " level name       : temp ",
      " Calculation type =    1",
      " level initial value ...........10    0.000",
      " level final   value ...........11    1.000",
      " level increment ...............12    0.100",
      " modify init, final & inc ......13",
      " nb of level curves ............14   11",
      " modify init, final & nb .......15",
      " single level value ............20    0.000",
      kRule,
      " EXIT ..........................99",
  }));
}

}  // namespace

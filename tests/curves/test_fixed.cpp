/*
 * Checks the fixed-parameter set-up: scparfixnb stores how many of the four slots are in use, and
 * scparfix1 resets, stores, fetches or menu-edits one slot in pfixblock. Out-of-range counts,
 * types and indices raise a STOP question; kGoOn declines it and answers the pause, after which
 * the value is clamped. Storing completes a slot by its type, deriving the real, integer,
 * 12-character value text and 17-character info text. The caller's strings keep their 10- and
 * 35-character widths, while the block keeps shorter copies.
 */
#include "console/setupmode.h"
#include "tests/curves/curves_fixture.h"

namespace {

// Declining the STOP question of a range check, then its RETURN pause.
const char* const kGoOn = "n\n\n";

// Holds the caller-side variables, so a test sets them, calls, then inspects both them and
// pfixblock.
class Fixed : public CurvesTest {
 protected:
  // Caller's variables as the curve-family set-up passes them.
  std::string name = std::string(10, ' ');
  std::string value = std::string(35, ' ');
  int32_t type = 0, ival = 0, index = 1;
  float rval = 0;

  void call(int32_t inter) { scparfix1(name, type, rval, ival, value, index, inter); }
  void setCount(int32_t n) {
    // The count is stored in kStore mode before the test gives its own input.
    quietly([&] { scparfixnb(n, setupmode::kStore); });
  }
};

TEST_F(Fixed, CountResetIsSilent) {
  input("");
  int32_t n = 3;
  // Reset writes 0 back into the caller's count and prints nothing.
  scparfixnb(n, setupmode::kReset);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(pfixblock.nparfix, 0);
  EXPECT_EQ(text(), "");
}

TEST_F(Fixed, CountOutsideRangeBecomesFour) {
  // 7 and -1 both lie outside the range, and each is clamped to 4 once the STOP question is
  // declined.
  for (int32_t given : {7, -1}) {
    input(kGoOn);
    int32_t n = given;
    scparfixnb(n, setupmode::kStore);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(pfixblock.nparfix, 4);
    EXPECT_TRUE(hasLine(" nparfixa = " + std::to_string(given)));
    EXPECT_TRUE(hasLine("   ===> reset nparfixa =      4"));
  }
}

// An empty answer to the STOP question ends the process with exit code 2, so the test runs as a
// death test.
TEST_F(Fixed, CountOutsideRangeStopsOnEmptyAnswer) {
  EXPECT_EXIT(
      {
        input("\n");
        int32_t n = 9;
        scparfixnb(n, setupmode::kStore);
      },
      ::testing::ExitedWithCode(2), "");
}

// The count 0 the caller passes lies outside the prompt's range [1,4]:
// RETURN keeps it; typed, 0 and 5 are refused and 3 taken.
TEST_F(Fixed, CountMenuRefusesZeroAndFive) {
  // The input runs as follows: 10 opens the count, RETURN keeps 0; 10 again, then 0 and 5 are
  // refused and 3 is accepted; 99 leaves.
  input("10\n\n10\n0\n5\n3\n99\n");
  int32_t n = 0;
  scparfixnb(n, setupmode::kEdit);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(pfixblock.nparfix, 3);
  EXPECT_TRUE(hasLine("           CURVES FIXED PARAMETERS   "));
  EXPECT_TRUE(hasLine(" New value =             0"));
  EXPECT_EQ(countLine(" outside [1,4]"), 2);
  EXPECT_TRUE(hasLine(" max nb of fixed params ..........      4"));
  EXPECT_TRUE(hasLine(" current nb of fixed params ....10      0"));
  EXPECT_TRUE(hasLine(" current nb of fixed params ....10      3"));
}

// Index 2 maps to element [1] of the zero-based pfixblock arrays.
TEST_F(Fixed, SlotResetIsARealZero) {
  setCount(4);
  input("");
  index = 2;
  call(setupmode::kReset);
  EXPECT_EQ(text(), "");
  // The caller receives a 10-character default name, while the block keeps its five-character
  // form.
  EXPECT_EQ(name, "parameter ");
  EXPECT_EQ(type, 1);
  EXPECT_EQ(rval, 0.0f);
  EXPECT_EQ(ival, 0);
  // 0 in 9 characters: fixed point with 6 decimals.
  EXPECT_EQ(value, " 0.000000" + std::string(26, ' '));
  EXPECT_EQ(pfixblock.pfixname[1], "param");
  EXPECT_EQ(pfixblock.ipfixtype[1], 1);
  // The stored value text is the first 12 characters and the info text 17.
  EXPECT_EQ(pfixblock.pfixvalue[1], " 0.000000   ");
  EXPECT_EQ(pfixblock.pfixinfo[1], "parameter = 0.000");
}

TEST_F(Fixed, RefusedWithoutAnyParameterInUse) {
  input("");
  // Slot 0 is copied beforehand to prove a refused store leaves it unchanged.
  const Pfixblock before = pfixblock;
  name = "abc       ";
  call(setupmode::kStore);
  EXPECT_TRUE(hasLine(" nparfix =      0"));
  EXPECT_TRUE(hasLine(" need to set nparfix > 1 first"));
  EXPECT_TRUE(hasLine(" =====> NO ACTION"));
  EXPECT_TRUE(hasLine(" OUTDATED    warningtail0"));
  EXPECT_EQ(pfixblock.pfixname[0], before.pfixname[0]);
  EXPECT_EQ(pfixblock.ipfixtype[0], before.ipfixtype[0]);
  EXPECT_EQ(pfixblock.pfixinfo[0], before.pfixinfo[0]);
}

// Type 1 truncates the real into the integer (-2.7 gives -2), type 2 copies the integer into the
// real, type 3 zeroes both and keeps the text, and type 0 zeroes both, stores "---" and uses the
// bare name as info.
TEST_F(Fixed, CompletionByType) {
  struct Case {
    int32_t type;
    float rval;
    int32_t ival;
    const char* value;
    float rOut;
    int32_t iOut;
    std::string vOut;  // first 12 characters stored
    std::string info;  // first 17 characters stored
  };
  const Case cases[] = {
      {1, -2.7f, 0, "", -2.7f, -2, "-2.700000  ", "vp = -2.700000"},
      {2, 9.5f, 42, "", 42.0f, 42, "42", "vp = 42"},
      {3, 1.5f, 8, "granite", 0.0f, 0, "granite", "vp = granite"},
      {0, 1.5f, 8, "granite", 0.0f, 0, "---", "vp"},
  };
  setCount(2);
  for (const Case& c : cases) {
    input("");
    name = "vp        ";
    type = c.type;
    rval = c.rval;
    ival = c.ival;
    value = c.value;
    // The value is padded back to the caller's 35 characters before each call.
    value.resize(35, ' ');
    index = 1;
    call(setupmode::kStore);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(rval, c.rOut);
    EXPECT_EQ(ival, c.iOut);
    EXPECT_EQ(pfixblock.pfix[0], c.rOut);
    EXPECT_EQ(pfixblock.ipfix[0], c.iOut);
    std::string v12 = c.vOut;
    v12.resize(12, ' ');
    EXPECT_EQ(pfixblock.pfixvalue[0], v12);
    std::string i17 = c.info;
    i17.resize(17, ' ');
    EXPECT_EQ(pfixblock.pfixinfo[0], i17);
  }
}

TEST_F(Fixed, TypeOutsideRangeBecomesNameOnly) {
  setCount(1);
  input(kGoOn);
  name = "flag      ";
  type = 5;
  rval = 3;
  call(setupmode::kStore);
  // Type 5 is outside the accepted types and becomes 0, so only the name is kept.
  EXPECT_TRUE(hasLine("   ===> reset ipfixtypea =      0"));
  EXPECT_EQ(type, 0);
  EXPECT_EQ(pfixblock.pfixvalue[0], "---         ");
  EXPECT_EQ(pfixblock.pfixinfo[0], "flag             ");
}

TEST_F(Fixed, IndexAboveCountBecomesCount) {
  setCount(2);
  input(kGoOn);
  name = "third     ";
  type = 2;
  ival = 3;
  index = 3;
  call(setupmode::kStore);
  // Index 3 exceeds the count of 2, so it is clamped to 2 and the slot lands in element [1].
  EXPECT_TRUE(hasLine("   ===> reset ifix1 =      2"));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(pfixblock.pfixname[1], "third");
  EXPECT_EQ(pfixblock.ipfix[1], 3);
}

TEST_F(Fixed, FetchFromSlot) {
  setCount(2);
  input("");
  name = "alpha     ";
  type = 1;
  rval = 0.5f;
  index = 2;
  call(setupmode::kStore);
  // The name is filled with '?' so the fetch must visibly overwrite it.
  name = std::string(10, '?');
  type = 0;
  rval = 0;
  call(setupmode::kFetch);
  EXPECT_EQ(name, "alpha     ");
  EXPECT_EQ(type, 1);
  EXPECT_EQ(rval, 0.5f);
  // The fetched value text is regenerated from the real, 0.5, in 9 characters with 6 decimals.
  EXPECT_EQ(value, " 0.500000" + std::string(26, ' '));
}

TEST_F(Fixed, MenuLayoutForARealParameter) {
  setCount(2);
  input("\n");
  name = "vp        ";
  type = 1;
  rval = 6.25f;
  index = 2;
  call(setupmode::kEdit);
  expectBlock(menuBlock("scparfix", {
      kRule,
      "           CURVES FIXED PARAMETERS    ",
      kRule,
      " max nb of fixed params .........      4",
      " current nb of fixed params .....      2",
      kRule,
      " Parameter to modify",
      kRule,
      " index  ..........................      2",
      " name ..........................10 vp        ",
      " type ..........................20      1",
      " real      value ...............30    6.250",
      " integer   value .................      6",
      " character value ................. " + std::string(" 6.250000") + std::string(26, ' '),
      " info: vp = 6.250000       ",
      kRule,
      " EXIT ..........................99",
  }));
}

TEST_F(Fixed, MenuEdits) {
  setCount(1);
  // Rename, then leave: the info text runs name and value together.
  input("10\nrho\n99\n");
  name = "vp        ";
  type = 1;
  rval = 2.5f;
  call(setupmode::kEdit);
  // The stored name is cut to five characters, "rho  ".
  EXPECT_EQ(pfixblock.pfixinfo[0], "rho2.500000      ");
  EXPECT_EQ(pfixblock.pfixname[0], "rho  ");

  // Wrong type: an integer value for a real parameter.
  input("40\n99\n");
  // Menu item 40 edits the integer value, which a type-1 slot refuses, so the real and the type
  // stay as they were.
  call(setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" Wrong type of parameter"));
  EXPECT_EQ(pfixblock.pfix[0], 2.5f);
  EXPECT_EQ(pfixblock.ipfixtype[0], 1);

  // Real to text, leaving at once: the real's values stay, with type 3.
  input("20\n3\n99\n");
  // Changing the type through item 20 alone does not redo the completion, so the real's derived
  // values remain.
  call(setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" character..................3"));
  EXPECT_EQ(pfixblock.ipfixtype[0], 3);
  EXPECT_EQ(pfixblock.pfix[0], 2.5f);
  EXPECT_EQ(pfixblock.ipfix[0], 2);
  EXPECT_EQ(pfixblock.pfixvalue[0], " 2.500000   ");

  // The next call completes it as a text parameter; set its text.
  input("50\nsand\n99\n");
  call(setupmode::kFetchEdit);
  // The completion at the start of this call zeroes both numbers for type 3.
  EXPECT_EQ(pfixblock.pfix[0], 0.0f);
  EXPECT_EQ(pfixblock.ipfix[0], 0);
  EXPECT_EQ(pfixblock.pfixvalue[0], "sand        ");
  EXPECT_EQ(pfixblock.pfixinfo[0], "rho = sand       ");

  // Integer value through the menu.
  input("20\n2\n40\n-17\n99\n");
  call(setupmode::kFetchEdit);
  EXPECT_EQ(pfixblock.ipfix[0], -17);
  // Type 2 copies the integer into the real, giving -17.
  EXPECT_EQ(pfixblock.pfix[0], -17.0f);
  EXPECT_EQ(pfixblock.pfixvalue[0], "-17         ");
}

}  // namespace

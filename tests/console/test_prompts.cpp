#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "console/banners.h"
#include "console/iocom.h"
#include "console/lengths.h"
#include "console/prompts.h"
#include "tests/support/console_capture.h"

namespace {

using Lines = std::vector<std::string>;
const std::string kRule = " " + std::string(42, '.');

TEST(Lengths, TextAndInteger) {
  int f, l;
  textlen(f, l, "  abc  ");
  EXPECT_EQ(f, 3);
  EXPECT_EQ(l, 5);
  textlen(f, l, "     ");
  EXPECT_EQ(f, 5);
  EXPECT_EQ(l, 5);
  textlen(f, l, "");
  EXPECT_EQ(f, 1);
  EXPECT_EQ(l, 0);
  textlen(f, l, "\tx ");
  EXPECT_EQ(f, 1);
  EXPECT_EQ(l, 2);
  const struct {
    const char* text;
    int first, last;
  } texts[] = {{" ", 1, 1}, {"a", 1, 1}, {" a", 2, 2}, {"a ", 1, 1}, {"a  b", 1, 4}, {"  a b  ", 3, 5}};
  for (const auto& t : texts) {
    textlen(f, l, t.text);
    EXPECT_EQ(f, t.first) << "[" << t.text << "]";
    EXPECT_EQ(l, t.last) << "[" << t.text << "]";
  }
  const std::pair<int32_t, int> ints[] = {{0, 1},       {999999, 6},        {1000000, 7},
                                          {-999999, 7}, {-2147483647 - 1, 11}, {-45, 3}};
  for (auto [v, n] : ints) {
    int got;
    integlen(got, v);
    EXPECT_EQ(got, n) << v;
  }
}

TEST(FreeFormat, Integers) {
  struct C {
    const char* text;
    FreeRead r;
    int32_t v;
  } cases[] = {{"5 7", FreeRead::Read, 5},   {"5,7", FreeRead::Read, 5},
               {"+5", FreeRead::Read, 5},    {"\t12", FreeRead::Read, 12},
               {"-3/", FreeRead::Read, -3},  {"12abc", FreeRead::Bad, 0},
               {"1.5", FreeRead::Bad, 0},    {"abc", FreeRead::Bad, 0},
               {",5", FreeRead::Absent, 0},  {"/", FreeRead::Absent, 0},
               {"2147483648", FreeRead::Bad, 0}, {"-2147483648", FreeRead::Read, -2147483647 - 1},
               // A sign inside an item is a real's exponent, never an integer's.
               {"7+1", FreeRead::Bad, 0},    {"40-50", FreeRead::Bad, 0}};
  for (const auto& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(freeReadInt(c.text, v), c.r) << c.text;
    EXPECT_EQ(v, c.v) << c.text;
  }
}

TEST(FreeFormat, Reals) {
  struct C {
    const char* text;
    FreeRead r;
    float v;
  } cases[] = {{"1.5e3", FreeRead::Read, 1500.f}, {"1.5D3", FreeRead::Read, 1500.f},
               {"1.5q-1", FreeRead::Read, 0.15f}, {"2.5+2", FreeRead::Read, 250.f},
               {".5", FreeRead::Read, 0.5f},      {"-7", FreeRead::Read, -7.f},
               {"1.2.3", FreeRead::Bad, 0.f},     {"1e", FreeRead::Bad, 0.f},
               {"nan", FreeRead::Bad, 0.f},       {"1e99", FreeRead::Bad, 0.f},
               {",", FreeRead::Absent, 0.f},
               // A sign inside the item begins the exponent: 7e+1, 40e-50.
               {"7+1", FreeRead::Read, 70.f},     {"1.5-2", FreeRead::Read, 0.015f},
               // Too large for single precision (the largest is 3.4028235e38,
               // rounding takes up to 3.40282357e38 to it) is refused; too
               // small is rounded, like any real, to the nearest it holds:
               // 40e-50 and 1e-400 lie below half the least (1.4e-45) and
               // read 0, 1e-40 keeps a subnormal value.
               {"3.4028235e38", FreeRead::Read, 3.4028235e38f},
               {"3.5e38", FreeRead::Bad, 0.f},    {"1e39", FreeRead::Bad, 0.f},
               {"40-50", FreeRead::Read, 0.f},    {"1e-400", FreeRead::Read, 0.f},
               {"1e-40", FreeRead::Read, 1e-40f}};
  for (const auto& c : cases) {
    float v = 0;
    EXPECT_EQ(freeReadReal(c.text, v), c.r) << c.text;
    EXPECT_EQ(v, c.v) << c.text;
  }
  float vals[3] = {9, 9, 9};
  int got = 0;
  EXPECT_EQ(freeReadReals("1, 2 3 4", vals, 3, got), FreeRead::Read);
  EXPECT_EQ(got, 3);
  EXPECT_EQ(vals[2], 3.f);
}

// The first item less a whole number, taken from its digits: the value
// the item written that much lower reads as (the float literal of the
// difference worked out by hand). Reading the item into single precision
// first, or subtracting in double precision, rounds twice: 1689.0347 is
// held as 1689.03467 (-110.96533 after the subtraction, where -110.9653
// reads as -110.96530), and 3240.00086 and 1080.000001 less 3240 and 1080
// come out a unit of their last place off in double precision (0.00086
// reads 8.59999971e-4, the double gives 8.60000029e-4).
TEST(FreeFormat, RealsShiftedExactlyFromTheirDigits) {
  struct C {
    const char* text;
    int64_t shift;
    FreeRead r;
    float v;
  } cases[] = {{"1689.0347", 1800, FreeRead::Read, -110.9653f},
               {"-1190.9653", -1080, FreeRead::Read, -110.9653f},
               {"3240.00086", 3240, FreeRead::Read, 0.00086f},
               {"1080.000001", 1080, FreeRead::Read, 0.000001f},
               {"-3599.9", -3600, FreeRead::Read, 0.1f},
               {"-0.0001", -360, FreeRead::Read, 359.9999f},
               {".5", 360, FreeRead::Read, -359.5f},
               {"1.5e3", 1440, FreeRead::Read, 60.f},
               {"2.5+2", 360, FreeRead::Read, -110.f},
               {"3.6D-1", 0, FreeRead::Read, 0.36f},
               {"  540 , 7", 360, FreeRead::Read, 180.f},
               {"360", 360, FreeRead::Read, 0.f},
               {"1e40", 0, FreeRead::Bad, 9.f},
               {"12abc", 360, FreeRead::Bad, 9.f},
               {",5", 360, FreeRead::Absent, 9.f}};
  for (const auto& c : cases) {
    float v = 9;
    EXPECT_EQ(freeReadRealShifted(c.text, c.shift, v), c.r) << c.text;
    EXPECT_EQ(v, c.v) << c.text;
  }
  // More digits than 128 bits hold: the item read and moved in double
  // precision (0.1 less 360, by hand -359.9).
  float v = 0;
  EXPECT_EQ(freeReadRealShifted("0." + std::string(40, '1'), 360, v), FreeRead::Read);
  EXPECT_EQ(v, static_cast<float>(0.1111111111111111 - 360.0));
}

// Where the caller asks for it, the prompt gives back the item its answer
// was read from as typed, and the items of a line of values; RETURN, which
// takes the default, leaves it as it was.
TEST(RealPrompts, TheItemTypedIsGivenBack) {
  ConsoleCapture cap("  1689.0347  \n\n");
  float rv = 1.f;
  int ierr = 0;
  std::string item = "kept";
  inrealdef(rv, "value", rv, ierr, &item);
  EXPECT_EQ(rv, 1689.0347f);
  EXPECT_EQ(item, "1689.0347");
  item = "kept";
  inrealdef(rv, "value", rv, ierr, &item);
  EXPECT_EQ(rv, 1689.0347f);
  EXPECT_EQ(item, "kept");
  float vals[3] = {9, 9, 9};
  std::string items[3] = {"a", "b", "c"};
  int got = 0;
  EXPECT_EQ(freeReadReals("-3.5,, 2e1", vals, 3, got, items), FreeRead::Read);
  EXPECT_EQ(got, 3);
  EXPECT_EQ(items[0], "-3.5");
  EXPECT_EQ(items[1], "b");
  EXPECT_EQ(items[2], "2e1");
  EXPECT_EQ(vals[2], 20.f);
}

TEST(IntegerPrompts, FullDialogueWithRangeAndDefault) {
  ConsoleCapture cap("\n");
  int32_t iv = 4, ierr = 7;
  inintegvindef(iv, "number of vertices", iv, 3, 100, ierr);
  EXPECT_EQ(iv, 4);
  EXPECT_EQ(ierr, 0);
  Lines want = {kRule,
                " Enter number of vertices",
                " inside  [3,100]",
                " or return for default value",
                " Default =            4",
                " New value =             4",
                kRule};
  EXPECT_EQ(cap.lines(), want);
}

TEST(IntegerPrompts, SecondOutputLevelOff) {
  ConsoleCapture cap("5\n");
  iocom.lwito[1] = false;
  int32_t iv = 4, ierr;
  inintegvindef(iv, "number of vertices", iv, 3, 100, ierr);
  Lines want = {" Enter number of vertices", " inside  [3,100]", " New value =             5"};
  EXPECT_EQ(cap.lines(), want);
}

// Answers to the integer prompt with a default: the value taken and the
// lines it shows.
struct DefaultAnswer {
  const char* name;
  const char* input;
  const char* prompt;
  int32_t dflt;
  int32_t want;
  Lines shown;
};

const DefaultAnswer kDefaultAnswers[] = {
    // The answer is read after its leading blanks and tabs; a line of
    // nothing else is RETURN.
    {"BlankLedAnswerIsReadAfterTheBlanks", " 7\n", "your choice", 99, 7, {}},
    {"TabsAndBlanksBeforeTheAnswer", "\t \t320 5\n", "your choice", 99, 320, {}},
    {"BlanksAndTabsAloneAreReturn", "  \t \n", "your choice", 99, 99, {}},
    {"BlanksThenCarriageReturnAreReturn", "   \r\n", "your choice", 99, 99, {}},
    // The pause of the error tail reads one line of the error input unit.
    {"UnreadableAnswerIsReportedAndAskedAgain",
     "1.5\n\n12\n",
     "your choice",
     99,
     12,
     {" could not read your choice", " ==> RETRYING",
      " ***          subroutine   inintegdef           ***", " ===> HIT RETURN TO CONTINUE"}},
    // The whole answer is read, however long: 22 characters are 123, not
    // the first 20 ("...001"); 40 leading blanks before it change nothing.
    {"AnswerReadWhole", "0000000000000000000123\n", "q", 1, 123, {}},
    {"AnswerAfterFortyBlanksReadWhole",
     "                                        -2147483648\n", "q", 1, -2147483647 - 1, {}},
    // An integer too long for 32 bits is refused as unreadable, whatever
    // its first 20 characters read as; the next answer is taken.
    {"IntegerTooLongIsRefused",
     "12345678901234567890123456789\n\n17\n",
     "q",
     1,
     17,
     {" could not read q", " ==> RETRYING"}},
    // Letters past the 20th character make the item unreadable: it is not
    // the number its first 20 characters spell (5).
    {"LettersPastTheTwentiethAreRefused",
     "00000000000000000005abc\n\n8\n",
     "q",
     1,
     8,
     {" could not read q"}},
};

void PrintTo(const DefaultAnswer& c, std::ostream* os) { *os << c.name; }

class IntegerDefaultPrompt : public ::testing::TestWithParam<DefaultAnswer> {};

TEST_P(IntegerDefaultPrompt, TakesTheValueAndShowsTheLines) {
  const DefaultAnswer& c = GetParam();
  ConsoleCapture cap(c.input);
  int32_t iv = 0, ierr;
  inintegdef(iv, c.prompt, c.dflt, ierr);
  EXPECT_EQ(iv, c.want);
  Lines l = cap.lines();
  for (const std::string& line : c.shown) EXPECT_TRUE(hasLine(l, line)) << line;
}

INSTANTIATE_TEST_SUITE_P(IntegerPrompts, IntegerDefaultPrompt, ::testing::ValuesIn(kDefaultAnswers),
                         [](const ::testing::TestParamInfo<DefaultAnswer>& i) {
                           return std::string(i.param.name);
                         });

// A default outside the range (a value stored before the range applied to
// it): RETURN keeps the value in effect, with no error and no pause; a typed
// value outside is still refused and the question asked again, RETURN then
// keeping the value in effect as before.
TEST(RangedPrompts, ReturnKeepsAValueInEffectOutsideTheRange) {
  {
    ConsoleCapture cap("\n");
    int32_t iv = 200, ierr;
    inintegvindef(iv, "number of vertices", iv, 3, 100, ierr);
    EXPECT_EQ(iv, 200);
    EXPECT_TRUE(hasLine(cap.lines(), " New value =           200"));
    EXPECT_EQ(countOf(cap.text(), "outside"), 0);
    EXPECT_EQ(countOf(cap.text(), "HIT RETURN"), 0);
  }
  {
    // The colour index 0 (the background) in the range [1,12].
    ConsoleCapture cap("13\n\n\n");
    int32_t iv = 0, ierr;
    inintegvindef(iv, "new color index", iv, 1, 12, ierr);
    EXPECT_EQ(iv, 0);
    const Lines l = cap.lines();
    EXPECT_TRUE(hasLine(l, " new color index =           13"));
    EXPECT_TRUE(hasLine(l, " outside [1,12]"));
    EXPECT_EQ(countLine(l, " Default =            0"), 2);
    EXPECT_TRUE(hasLine(l, " New value =             0"));
  }
  {
    // A default of its own outside the range: RETURN keeps the value.
    ConsoleCapture cap("\n");
    int32_t iv = 5, def = 0, ierr;
    inintegvindef(iv, "index", def, 1, 12, ierr);
    EXPECT_EQ(iv, 5);
  }
  {
    ConsoleCapture cap("\n");
    float rv = 150.0f;
    int ierr;
    inrealvindef(rv, "Major size", rv, 0.0f, 100.0f, ierr);
    EXPECT_EQ(rv, 150.0f);
    EXPECT_TRUE(hasLine(cap.lines(), " New value =   150.000    "));
    EXPECT_EQ(countOf(cap.text(), "outside"), 0);
  }
  {
    // A default inside the range is taken as before.
    ConsoleCapture cap("\n");
    int32_t iv = 7, def = 4, ierr;
    inintegvindef(iv, "projection number", def, 1, 4, ierr);
    EXPECT_EQ(iv, 4);
  }
}

TEST(IntegerPrompts, NoDefaultSkipsBlankLinesAndKeepsValueOnNullItem) {
  ConsoleCapture cap("\n   \n,\n");
  int32_t iv = 42, ierr;
  ininteg1(iv, "your choice", ierr);
  EXPECT_EQ(iv, 42);
  Lines want = {kRule, " Enter your choice", " New value =            42", kRule};
  EXPECT_EQ(cap.lines(), want);
}

TEST(IntegerPrompts, MinEqualsMaxAcceptsOnlyThatValue) {
  ConsoleCapture cap("4\n\n-90\n");
  int32_t iv = 0, ierr;
  inintegvin1(iv, "lat", -90, -90, ierr);
  EXPECT_EQ(iv, -90);
  EXPECT_TRUE(hasLine(cap.lines(), " inside  [-90,-90]"));
}

TEST(RealPrompts, RangeAndDefaultFields) {
  // The default taken on an empty answer; the lines that show its range
  // and its value.
  const struct {
    const char* prompt;
    float value, min, max;
    Lines shown;
  } fields[] = {
      {"size", 2.5f, 0.f, 5.f,
       {" inside  [ 0.000, 5.000]", " Default =  2.500", " New value =   2.50000    "}},
      {"percent", 10.f, 0.f, 100.f, {" inside  [   0.00, 100.00]"}},
      // A bound the class's decimals would round (0.01 in F9.1 is 0.0) is
      // shown with the decimals it needs, both bounds alike, each field one
      // column wider for each decimal added.
      {"step", 0.05f, 0.01f, 1000.f,
       {" inside  [      0.01,   1000.00]", " Default = " + std::string(13, ' ') + "0.5E-01"}},
      {"height", 0.5f, 0.02f, 1000.f, {" inside  [      0.02,   1000.00]"}},
      {"eighth", 0.5f, 0.125f, 1000.f, {" inside  [      0.125,   1000.000]"}},
      {"half", 0.5f, 0.5f, 1000.f, {" inside  [      0.5,   1000.0]"}},
      {"small", 0.5f, 0.0625f, 5.f, {" inside  [ 0.0625, 5.0000]"}},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.prompt);
    ConsoleCapture cap("\n");
    float rv = f.value;
    int ierr;
    inrealvindef(rv, f.prompt, rv, f.min, f.max, ierr);
    for (const std::string& line : f.shown) EXPECT_TRUE(hasLine(cap.lines(), line)) << line;
  }
}

// Real answers read whole, however long, after any blanks and tabs: the
// value is the one the whole text spells (by hand), or the answer is
// refused as unreadable and the next one taken.
TEST(RealPrompts, LongAnswersAreReadWholeOrRefused) {
  const std::string fiveThousandFives(5000, '5');
  const std::string tinyDigits = "0." + std::string(3000, '0') + "1";
  const struct {
    const char* name;
    std::string input;
    float want;
    bool refused;
  } cases[] = {
      {"exponent past the 20th character", "1.0000000000000000000e10\n", 1e10f, false},
      {"many zeros then a digit", "2.0000000000000000000000000000000000001\n", 2.0f, false},
      {"after 30 blanks and a tab", std::string(30, ' ') + "\t-0.125\n", -0.125f, false},
      {"5000 digits: beyond any real", fiveThousandFives + "\n\n3.5\n", 3.5f, true},
      {"exponent sign past the 20th", "0.000000000000000001e+2\n", 1e-16f, false},
      {"letter past the 20th", "1.000000000000000000000x\n\n6\n", 6.0f, true},
      {"a tiny value written out", tinyDigits + "\n", 0.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleCapture cap(c.input);
    float rv = 1.f;
    int ierr;
    inrealdef(rv, "value", rv, ierr);
    EXPECT_EQ(rv, c.want);
    EXPECT_EQ(countLine(cap.lines(), " could not read value"), c.refused ? 1 : 0);
  }
}

TEST(RealPrompts, ExponentAnswerAndEcho) {
  ConsoleCapture cap("1.5e3\n");
  float rv = 1.f;
  int ierr;
  inrealdef(rv, "value", rv, ierr);
  EXPECT_EQ(rv, 1500.f);
  EXPECT_TRUE(hasLine(cap.lines(), " Default =  1.00000    "));
  EXPECT_TRUE(hasLine(cap.lines(), " New value =   1500.00    "));
}

// A refused answer is not left in the value, nor in the default that most
// callers pass as the same variable: the question asked again offers the
// default in effect when it was first asked, RETURN takes it, and a null
// item keeps the value in effect before the refusal. Each input ends with
// answers that a prompt offering the refused value would go on to take.
TEST(Prompts, RefusedAnswerNeverBecomesTheDefault) {
  struct Case {
    const char* name;
    const char* input;
    int kind;  // 0 integer with default, 1 integer without, 2 real with default
    float start, want;
    const char* defaultLine;  // the default offered, shown on every pass
    const char* refusedDefault;  // the line that must not be shown
  } cases[] = {
      {"IntegerReturn", "7\n\n\n\n3\n", 0, 1, 1, " Default =            1",
       " Default =            7"},
      {"IntegerNullItem", "7\n\n,\n\n3\n", 0, 2, 2, " Default =            2",
       " Default =            7"},
      {"IntegerReadFailureThenReturn", "7\n\nx\n\n\n\n3\n", 0, 4, 4, " Default =            4",
       " Default =            7"},
      {"IntegerWithoutDefaultNullItem", "7\n\n,\n\n3\n", 1, 2, 2, nullptr, nullptr},
      {"RealReturn", "7\n\n\n\n3\n", 2, 2.5f, 2.5f, " Default =  2.500", " Default =  7.000"},
      {"RealNullItem", "-1\n\n,\n\n3\n", 2, 0.5f, 0.5f, " Default =  0.500", " Default = -1.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleCapture cap(c.input);
    int ierr = 0;
    float got = 0.0f;
    if (c.kind == 2) {
      float rv = c.start;
      inrealvindef(rv, "v", rv, 0.f, 5.f, ierr);
      got = rv;
    } else {
      int32_t iv = static_cast<int32_t>(c.start);
      if (c.kind == 0)
        inintegvindef(iv, "v", iv, 1, 4, ierr);
      else
        inintegvin1(iv, "v", 1, 4, ierr);
      got = static_cast<float>(iv);
    }
    EXPECT_EQ(got, c.want);
    const Lines l = cap.lines();
    const std::string outside = c.kind == 2 ? " outside [ 0.000, 5.000]" : " outside [1,4]";
    EXPECT_EQ(countLine(l, outside), 1);
    if (c.defaultLine) {
      EXPECT_GE(countLine(l, c.defaultLine), 2);
    }
    if (c.refusedDefault) {
      EXPECT_FALSE(hasLine(l, c.refusedDefault));
    }
  }
}

// A line of blanks is RETURN: the default is taken and said with the code
// of the line's first character.
TEST(TextPrompts, DefaultTakenOnBlankAnswer) {
  ConsoleCapture cap("   \n");
  std::string cv = "abc";
  int ierr;
  inchardef(cv, 5, "new color name", cv, ierr);
  EXPECT_EQ(cv, "abc  ");
  Lines want = {kRule,
                " Enter new color name",
                " or return for default value",
                " Default = abc",
                " ichar =  32 => use default value",
                " New value = abc  ",
                kRule};
  EXPECT_EQ(cap.lines(), want);
}

// A text is read after its leading blanks and tabs, whole: a name longer
// than any former buffer (80, 4096) comes back as typed.
TEST(TextPrompts, AnswerReadAfterLeadingBlanksAndTabsAndWhole) {
  const std::string longName = "d/" + std::string(5000, 'n') + ".fpfit";
  const struct {
    const char* name;
    std::string input;
    int cvlen;
    std::string want;
    const char* ichar;  // the RETURN line, or nullptr
  } cases[] = {
      {"blank before a name", " cat.fpfit\n", -1, "cat.fpfit", nullptr},
      {"tabs and blanks before", "\t \tx y \n", 5, "x y  ", nullptr},
      {"a tab alone is RETURN", "\t\n", 3, "def", " ichar =   9 => use default value"},
      {"blanks then a carriage return", "  \rabc\n", 3, "def", " ichar =  32 => use default value"},
      {"a name of 5000 characters", "  " + longName + "\n", -1, longName, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleCapture cap(c.input);
    std::string cv;
    int ierr;
    inchardef(cv, c.cvlen, "file name", "default", ierr);
    EXPECT_EQ(cv, c.want);
    if (c.ichar)
      EXPECT_TRUE(hasLine(cap.lines(), c.ichar));
    else
      EXPECT_EQ(countOf(cap.text(), "ichar"), 0);
  }
}

TEST(TextPrompts, CarriageReturnFirstAndCutting) {
  {
    ConsoleCapture cap("\rabc\n");
    std::string cv;
    int ierr;
    inchardef(cv, 3, "q", "default-long", ierr);
    EXPECT_EQ(cv, "def");
    EXPECT_TRUE(hasLine(cap.lines(), " ichar =  13 => use default value"));
  }
  {
    ConsoleCapture cap("abcdef\n");
    std::string cv;
    int ierr;
    inchardef(cv, 3, "q", "", ierr);
    EXPECT_EQ(cv, "abc");
  }
  {
    ConsoleCapture cap("\n");
    std::string cv = "zz";
    int ierr;
    inchar1(cv, 4, "CR = Return", ierr);
    EXPECT_EQ(cv, "    ");
    EXPECT_TRUE(hasLine(cap.lines(), " New value =     "));
  }
}

TEST(LogicPrompts, FirstCharacterRule) {
  struct C {
    const char* answer;
    bool def, want;
  } cases[] = {{"yes", false, true}, {"Y", false, true}, {"1", false, true},
               {"no", true, false},  {"N", true, false}, {"0", true, false},
               {"", true, true},     {"", false, false},
               // The first character after leading blanks and tabs.
               {" y", false, true},  {"\t n", true, false}, {"   Yes", false, true},
               {" \t ", true, true}, {"  ", false, false}};
  for (const auto& c : cases) {
    ConsoleCapture cap(std::string(c.answer) + "\n");
    bool lv = !c.want;
    int ierr;
    inlogicdef(lv, "activate polygon test", c.def, ierr);
    EXPECT_EQ(lv, c.want) << "answer '" << c.answer << "'";
  }
}

TEST(LogicPrompts, IncorrectAnswerShowsHelpAndAsksAgain) {
  ConsoleCapture cap("x\n\ny\n");
  bool lv = false;
  int ierr;
  inlogicdef(lv, "activate polygon test", lv, ierr);
  EXPECT_TRUE(lv);
  Lines l = cap.lines();
  EXPECT_TRUE(hasLine(l, " incorrect answer: x"));
  EXPECT_TRUE(hasLine(l, " ==> WILL ASK QUESTION AGAIN"));
  EXPECT_TRUE(hasLine(l, " answer Yes    y or Y or 1    "));
  EXPECT_TRUE(hasLine(l, " New value =  Yes"));
  int questions = 0;
  for (auto& s : l)
    if (s == " activate polygon test ?") ++questions;
  EXPECT_EQ(questions, 2);
}

TEST(LogicPrompts, QuietLevelAndLongForm) {
  {
    ConsoleCapture cap("n\n");
    iocom.lwito[1] = false;
    bool lv = true;
    int ierr;
    inlogicdef(lv, "q", lv, ierr);
    Lines want = {" q ?", " New value =  No "};
    EXPECT_EQ(cap.lines(), want);
  }
  {
    ConsoleCapture cap("h\n\n");
    iocom.lwito[1] = false;
    bool lv = false;
    int ierr;
    inlogicdef2(lv, "STOP", true, 5, 6, ierr);
    EXPECT_TRUE(lv);
    Lines l = cap.lines();
    int rules = 0;
    for (auto& s : l)
      if (s == kRule) ++rules;
    EXPECT_EQ(rules, 2);  // one opening rule only, and the closing one
    EXPECT_EQ(l.front(), kRule);
    EXPECT_EQ(l.back(), kRule);
  }
}

TEST(EndOfInput, KeyboardEndStopsTheRunWithAnError) {
  EXPECT_EXIT(
      {
        ConsoleCapture cap("");
        int32_t iv = 0;
        int32_t ierr;
        inintegdef(iv, "your choice", 99, ierr);
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(EndOfInput, PauseReturnsAtEndOfInput) {
  ConsoleCapture cap("");
  errortail00();
  Lines want = {" ===> HIT RETURN TO CONTINUE", " " + std::string(50, '*')};
  EXPECT_EQ(cap.lines(), want);
}

}  // namespace

/*
 * Tests of the console range checks cinvin, cinmax and crevin2 and of the box locator locate2dbox.
 * Each test runs under a ConsoleCapture, which feeds scripted keyboard lines and records what is
 * printed. A value that passes leaves ierr at 0 and prints nothing. A value that fails sets ierr
 * to 1, prints a report naming the caller, and may ask STOP or RESUME; the answers come from the
 * capture's input. Death tests run the call in a child process and expect exit code 2 when a
 * default answer, a "y" or gravity 4 ends the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "console/checks.h"
#include "console/iocom.h"
#include "tests/support/console_capture.h"

namespace {

using Lines = std::vector<std::string>;

// Counts the lines that contain s anywhere, not only whole lines; it is used where a marker, such
// as the head naming the checking routine, must appear exactly once.
int countContaining(const Lines& l, const std::string& s) {
  return static_cast<int>(
      std::count_if(l.begin(), l.end(), [&](const std::string& x) { return x.find(s) != std::string::npos; }));
}

TEST(Cinvin, BoundsPassSilently) {
  ConsoleCapture cap;
  // 1 and 35 are the bounds themselves, so the interval is closed: ierr is preset to 7 and must
  // fall to 0 for each value.
  for (int32_t iv : {1, 17, 35}) {
    int32_t ierr = 7;
    cinvin(iv, 1, 35, "ssubplot", "isub", ierr);
    EXPECT_EQ(ierr, 0) << iv;
  }
  EXPECT_TRUE(cap.text().empty());
}

TEST(Cinvin, OutsideReportsAndAsksStop) {
  // "n" to STOP, then the RETURN pause of the twilight lines.
  ConsoleCapture cap("n\n\n");
  int32_t ierr = 0;
  // The caller's name carries trailing blanks, and the expected " subroutine: ssubplot" line shows
  // they are trimmed in the report.
  cinvin(0, 1, 35, "ssubplot   ", "isub", ierr);
  EXPECT_EQ(ierr, 1);
  Lines l = cap.lines();
  for (const char* s : {" isub = 0", " outside [ 1 , 35 ]", " Problem originated in :",
                        " subroutine: ssubplot", " Default = Yes",
                        " ENTERING THE TWILIGHT ZONE OF COMPUTING !"})
    EXPECT_TRUE(hasLine(l, s)) << s;
  // The report's head names cinvin once; a second count would mean the report was written twice.
  EXPECT_EQ(countContaining(l, "subroutine   cinvin"), 1);
}

TEST(CinvinDeath, DefaultAnswerStops) {
  // The only input is a RETURN at the STOP question, so its default "Yes" applies and the process
  // exits with code 2. EXPECT_EXIT runs this in a child so the test process survives.
  EXPECT_EXIT(
      {
        ConsoleCapture cap("\n");
        int32_t ierr = 0;
        cinvin(36, 1, 35, "ssubplot", "isub", ierr);
      },
      ::testing::ExitedWithCode(2), "");
}

TEST(Cinmax, EqualPassesGreaterReports) {
  ConsoleCapture cap("n\n\n");
  int32_t ierr = 5;
  // A value equal to the maximum passes: ierr, preset to 5, is reset to 0 and nothing is printed;
  // only 7 > 6 below is reported.
  cinmax(7, 7, "arrow2d", "plot array dimension", ierr);
  EXPECT_EQ(ierr, 0);
  EXPECT_TRUE(cap.text().empty());
  cinmax(7, 6, "arrow2d", "plot array dimension", ierr);
  EXPECT_EQ(ierr, 1);
  Lines l = cap.lines();
  EXPECT_TRUE(hasLine(l, " plot array dimension = 7 > max = 6"));
  EXPECT_TRUE(hasLine(l, " subroutine: arrow2d"));
  EXPECT_EQ(countContaining(l, "subroutine   cinmax"), 1);
}

TEST(Crevin2, InsideAndNotANumberPass) {
  ConsoleCapture cap;
  // NaN is not reported as outside either: ierr, preset to 3, comes back 0 for all four values.
  for (float v : {0.0f, 0.5f, 1.0f, std::numeric_limits<float>::quiet_NaN()}) {
    float rv = v;
    int32_t ierr = 3;
    crevin2("x", rv, 0.0f, 1.0f, "caller", 1, ierr);
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_TRUE(cap.text().empty());
}

// One row per gravity: the keyboard lines it consumes, whether the banner reads WARNING rather
// than ERROR, and whether the unknown-gravity reset lines appear.
struct GravityCase {
  int32_t igrav;
  const char* input;  // answers to the questions and pauses of that gravity
  bool warning;
  bool unknown;
  const char* question;  // "" when no question is asked
};

TEST(Crevin2, GravitiesResetToNearerBound) {
  // Gravity 0 is a warning with one pause, 1 an error with one pause, 2 an error that asks RESUME,
  // and 3 asks STOP (answered "n"). Gravity 7 is unknown, is reset to 3 and so also asks STOP.
  const GravityCase cases[] = {
      {0, "\n", true, false, ""},
      {1, "\n", false, false, ""},
      {2, "\n\n", false, false, " RESUME ?"},
      {3, "n\n", false, false, " STOP ?"},
      {7, "n\n", false, true, " STOP ?"},
  };
  for (const GravityCase& c : cases) {
    SCOPED_TRACE(c.igrav);
    ConsoleCapture cap(c.input);
    float rv = -0.25f;
    int32_t ierr = 0;
    crevin2("plunge", rv, 0.0f, 1.5f, "siap2sv    ", c.igrav, ierr);
    EXPECT_EQ(ierr, 1);
    // -0.25 lies below the lower bound 0.0, so it is reset to that nearer bound and the RESET line
    // prints 0.00000.
    EXPECT_EQ(rv, 0.0f);
    Lines l = cap.lines();
    EXPECT_EQ(countContaining(l, c.warning ? "///                  WARNING" : "***                   ERROR"), 1);
    EXPECT_TRUE(hasLine(l, " Problem in subroutine: siap2sv"));
    EXPECT_TRUE(hasLine(l, " plunge = -0.25000 outside [ 0.00000 , 1.50000 ]"));
    EXPECT_TRUE(hasLine(l, " ==> RESET plunge = 0.00000"));
    EXPECT_EQ(hasLine(l, " unknown  gravity = 7"), c.unknown);
    EXPECT_EQ(hasLine(l, " ==> RESET gravity = 3"), c.unknown);
    if (*c.question) {
      EXPECT_TRUE(hasLine(l, c.question));
    }
    // RESUME may appear only for gravity 2, and STOP only for gravity 3 and above, which includes
    // the unknown 7 once it is reset to 3.
    EXPECT_FALSE(hasLine(l, " RESUME ?") && c.igrav != 2);
    EXPECT_FALSE(hasLine(l, " STOP ?") && c.igrav < 3);
  }
  // Above the interval: the upper bound.
  ConsoleCapture cap("\n");
  // 2.0 is above 1.5 and is reset to the upper bound; gravity 0 needs only the one RETURN.
  float rv = 2.0f;
  int32_t ierr = 0;
  crevin2("plunge", rv, 0.0f, 1.5f, "x", 0, ierr);
  EXPECT_EQ(rv, 1.5f);
}

// The ways a value outside its interval ends the run: gravity 4 at once,
// gravity 3 on the answer "y" to its STOP question.
struct EndingCase {
  const char* name;
  const char* input;
  int32_t igrav;
};

// Gravity 4 ends the run without reading anything, so its input is empty; gravity 3 needs "y" to
// end.
const EndingCase kEndingCases[] = {
    {"GravityFourStops", "", 4},
    {"StopAnswerYesEnds", "y\n", 3},
};

// Lets gtest print a case by its name in failure messages instead of dumping its bytes.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class Crevin2Death : public ::testing::TestWithParam<EndingCase> {};

TEST_P(Crevin2Death, EndsTheRun) {
  const EndingCase& c = GetParam();
  EXPECT_EXIT(
      {
        ConsoleCapture cap(c.input);
        float rv = 5.0f;
        int32_t ierr = 0;
        crevin2("v", rv, 0.0f, 1.0f, "x", c.igrav, ierr);
      },
      ::testing::ExitedWithCode(2), "");
}

// The name generator turns each case's name into the test's suffix, e.g.
// EndsTheRun/GravityFourStops.
INSTANTIATE_TEST_SUITE_P(Crevin2, Crevin2Death, ::testing::ValuesIn(kEndingCases),
                         [](const ::testing::TestParamInfo<EndingCase>& i) {
                           return std::string(i.param.name);
                         });

// Zones per the table: 0 inside or on the edge, 1 upper left, 2 above, 3 upper right, 4 right, 5
// lower right, 6 below, 7 lower left, 8 left. Corners such as (0,5) and (10,0) count as inside,
// while y = 5.0001 is above, zone 2.
TEST(Locate2dbox, ZonesOfTheBox) {
  ConsoleCapture cap;
  // Box 0..10 by 0..5.
  const float x[] = {0, 10, 5, -1, 5, 11, 11, 11, 5, -1, -1, 0, 10, 0};
  const float y[] = {0, 5, 2, 6, 6, 6, 2, -1, -1, -1, 2, 5, 0, 5.0001f};
  const int32_t want[] = {0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 2};
  const int n = sizeof(x) / sizeof(x[0]);
  int32_t iloc[n];
  locate2dbox(iloc, 0, 10, 0, 5, x, y, n);
  for (int i = 0; i < n; ++i) EXPECT_EQ(iloc[i], want[i]) << i;
  EXPECT_TRUE(cap.text().empty());
}

// With xmin 10 and xmax 0, x = 0 and 5 are below xmin and get left (8); 10 and 15 are not below 10
// but are above 0, and get right (4). No x can be inside.
TEST(Locate2dbox, InvertedBoxHasNoInside) {
  ConsoleCapture cap;
  const float x[] = {-5, 0, 5, 10, 15};
  const float y[] = {2, 2, 2, 2, 2};
  int32_t iloc[5];
  locate2dbox(iloc, 10, 0, 0, 5, x, y, 5);
  const int32_t want[] = {8, 8, 8, 4, 4};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(iloc[i], want[i]) << i;
}

TEST(Locate2dbox, NotANumberWarnsPerPoint) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Three points hold a NaN, and each one's warning pauses once, so three RETURNs are queued.
  ConsoleCapture cap("\n\n\n");
  const float x[] = {nan, 3, nan, 3};
  const float y[] = {2, nan, nan, 2};
  int32_t iloc[4] = {9, 9, 9, 9};
  locate2dbox(iloc, 0, 10, 0, 5, x, y, 4);
  // A NaN x gives -1 and a NaN y gives -2. The point with both NaN gets -2 and only a Y report
  // (one X failure, two Y failures in all). The finite point (3,2) is inside and gets 0 with no
  // warning.
  EXPECT_EQ(iloc[0], -1);
  EXPECT_EQ(iloc[1], -2);
  EXPECT_EQ(iloc[2], -2);
  EXPECT_EQ(iloc[3], 0);
  Lines l = cap.lines();
  EXPECT_EQ(countContaining(l, "WARNING"), 3);
  EXPECT_EQ(countContaining(l, " X RANGE TEST FAILED FOR:"), 1);
  EXPECT_EQ(countContaining(l, " Y RANGE TEST FAILED FOR:"), 2);
  // The warning echoes the box bounds in fixed fields and shows the NaN coordinate as a field of
  // asterisks.
  EXPECT_TRUE(hasLine(l, " Xmin =  0.00000    "));
  EXPECT_TRUE(hasLine(l, " Ymax =   5.0000    "));
  EXPECT_TRUE(hasLine(l, " Y    = ************"));
  EXPECT_TRUE(hasLine(l, " => SET LOCATION =  -1"));
  EXPECT_EQ(countContaining(l, " => SET LOCATION =  -2"), 2);
}

TEST(Locate2dbox, CountBelowOneDoesNothing) {
  ConsoleCapture cap;
  int32_t iloc[1] = {42};
  const float v[1] = {100};
  // With a count of 0 nothing is written: iloc keeps its 42 and nothing is printed.
  locate2dbox(iloc, 0, 1, 0, 1, v, v, 0);
  EXPECT_EQ(iloc[0], 42);
}

}  // namespace

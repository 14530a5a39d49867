// Whole-program runs of what a prompt shows and what a run says of the
// values it took: the dataless lines of a point file refused below 0 without
// a pause, the real ranges shown as the values they take, a tick size that
// leaves the box without a tick or label said by the RUN, and the
// beach-ball screens that name the nets' directions and each axis. Each run
// ends at its 9999 with status 0, the start-up banner's RETURN the only one
// it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/answers_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using namespace answers;

void expectOneReturn(const ProgramRun& r) {
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1) << r.output;
}

// The line before an axis's symbol screens, a text of 35 characters.
std::string chosen(const char* axis) {
  std::string t = std::string("choose symbols for ") + axis;
  t.resize(35, ' ');
  return " " + t;
}

// The point dialogue's file (200) at the map's RUN: a negative number of
// dataless lines (110) is refused in two lines, the 2 in effect kept, and
// the next answer is the header menu's; 3 and 2 are taken. The file is then
// read with 2 in effect, its data lines after a title and the column names,
// and the points plotted.
TEST(SaidAndNamed, ANegativeCountOfDatalessLinesIsRefusedInStep) {
  const struct {
    const char* answers;  // at the header menu, before its 99
    Lines said;           // the refusals, in order
  } cases[] = {
      {"110\n-1\n",
       {" Number of dataless lines to skip =           -1",
        " ==> LESS THAN 0 REFUSED, KEEPING            2"}},
      {"110\n-2147483648\n110\n-7\n",
       {" Number of dataless lines to skip =  -2147483648",
        " ==> LESS THAN 0 REFUSED, KEEPING            2",
        " Number of dataless lines to skip =           -7",
        " ==> LESS THAN 0 REFUSED, KEEPING            2"}},
      {"110\n3\n110\n-3\n110\n2\n",
       {" Number of dataless lines to skip =           -3",
        " ==> LESS THAN 0 REFUSED, KEEPING            3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    std::string dir;
    const ProgramRun r = runIn(dir, {"readfile/points.dat"}, {},
                               std::string("\n2001\n340\nn\n1000\n\nm.ps\n200\npoints.dat\n") +
                                   c.answers + "99\n99\n1000\n99\n99\n20\n\n9999\n");
    expectInStep(r);
    expectOneReturn(r);
    EXPECT_EQ(countOf(r.output, "REFUSED, KEEPING"), static_cast<int>(c.said.size() / 2));
    expectInOrder(r, c.said);
    expectInOrder(r, {" nb of header lines without data .110   2", " PLOTTING LOCATION",
                      " New value =          9999"});
    EXPECT_EQ(countOf(r.output, "MUST NOT BE NEGATIVE"), 0);
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/m.ps"));
  }
}

// The text height (31) and line thickness (10) of 330 show their least
// values, 0.02 and 0.01, as the prompts take them; each is taken.
TEST(SaidAndNamed, TheLeastTextHeightAndThicknessAreShown) {
  const std::string dir = makeTempDir();
  const ProgramRun r = runProgram(
      kExe, dir, "\n10\n\np.ps\n330\n31\n0.02\n10\n0.01\n99\n20\n\n9999\n", RunLimits{60});
  expectInStep(r);
  expectOneReturn(r);
  expectInOrder(r, {" Enter text height in cm", " inside  [      0.02,   1000.00]",
                    " New value =  0.200000E-01", " Enter line thickness in cm",
                    " inside  [      0.01,   1000.00]", " New value =  0.100000E-01"});
  EXPECT_EQ(countOf(r.output, "outside ["), 0);
}

// A tick size within -90..90 that leaves no tick or label on the map of the
// box 41..49 by 3..13 (the 30, 90 and -90; our own -30 and 60) is
// said by the RUN in one line; 0.2, 5, -5 and 10 draw ticks and labels and
// say nothing.
TEST(SaidAndNamed, ATickSizeThatLeavesNoTickOrLabelIsSaid) {
  const struct {
    const char* size;
    const char* said;  // nullptr: nothing said
  } cases[] = {
      {"30", " NO TICK OR LABEL ON THE BOX: tic size (degrees) =     30.000"},
      {"90", " NO TICK OR LABEL ON THE BOX: tic size (degrees) =     90.000"},
      {"-90", " NO TICK OR LABEL ON THE BOX: tic size (degrees) =    -90.000"},
      {"-30", " NO TICK OR LABEL ON THE BOX: tic size (degrees) =    -30.000"},
      {"60", " NO TICK OR LABEL ON THE BOX: tic size (degrees) =     60.000"},
      {"0.2", nullptr},
      {"5", nullptr},
      {"-5", nullptr},
      {"10", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string dir = makeTempDir();
    const ProgramRun r = runProgram(kExe, dir,
                                    std::string("\n2001\n320\n10\n41 49 1\n20\n3 13 2\n33\n") +
                                        c.size +
                                        "\n99\n340\nn\n343\nn\n1000\n\nm.ps\n99\n20\n\n9999\n",
                                    RunLimits{60});
    expectInStep(r);
    expectOneReturn(r);
    if (c.said) {
      expectInOrder(r, {" PLOTTING LAT LONG GRID", " nb of parallels =    9", c.said,
                        " New value =          9999"});
    } else {
      EXPECT_EQ(countOf(r.output, "NO TICK OR LABEL"), 0);
    }
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/m.ps"));
  }
}

// The beach balls' net menu (3000, 300) names where north and east point on
// each net, and the symbol screens of 310 name their axis at every showing
// (P twice here, after its 10); the nets drawn after them with the direct
// Schmidt net chosen.
TEST(SaidAndNamed, TheBeachBallScreensNameTheNetsAndTheAxes) {
  std::string dir;
  const ProgramRun r =
      runIn(dir, {"catalogue/hash3.txt"}, {},
            "\n1000\n1001\nhash3.txt\n3000\n300\n3\n310\n10\n2\n99\n99\n99\n1000\n\nbb.ps\n99\n"
            "20\n\n9999\n");
  expectInStep(r);
  expectOneReturn(r);
  expectInOrder(r, {"    direct     X,Y axis ............1 north right, east up",
                    "    retrograde X,Y axis ............2 north up, east right",
                    "    direct     X,Y axis ............3 north right, east up",
                    "    retrograde X,Y axis ............4 north up, east right"});
  expectInOrder(r, {chosen("P"), " for the P axis (pressure, sigma 1)",
                    " New value =             2", " for the P axis (pressure, sigma 1)",
                    chosen("B"), " for the B axis (null, sigma 2)",
                    chosen("T"), " for the T axis (tension, sigma 3)",
                    " PLOTTING Page 1/1" + std::string(27, ' '), " New value =          9999"});
  EXPECT_EQ(countOf(r.output, "for the P axis"), 2);
  EXPECT_EQ(countOf(r.output, "for the B axis"), 1);
  EXPECT_EQ(countOf(r.output, "for the T axis"), 1);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/bb.ps"));
}

}  // namespace

// Answer files that stay in step through a map run: a box the projection
// hides or that has no size on the map is said without a pause, an
// unknown number at the projection or ellipsoid menu keeps its warning with
// its pause, and the same answers draw a coastline on every projection.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/answers_fixture.h"
#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// ---- a box the projection hides -----------------------------------------------

struct HiddenCase {
  const char* name;
  int iproj;
  const char* before;  // set-ups shared by several projections
  Box box;
};

void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class MapHiddenBox : public ::testing::TestWithParam<HiddenCase> {};

// The fit finds no point of the box that the projection places: it says so
// in words, without a pause, and keeps the scale in effect; the hidden
// point's marker value never reaches the console. The same answers then
// draw a coastline (whose answers a pause would have taken) and a second
// page, and reach the end.
TEST_P(MapHiddenBox, SaysSoWithoutAPauseAndTheAnswersStayInStep) {
  const HiddenCase& c = GetParam();
  const std::string dir = makeTempDir();
  ProgramRun r = coastlineTwoPages(dir, std::string(c.before) + chooseProjection(c.iproj) +
                                            "343\nn\n320\n" + c.box.answers + "99\n");
  const std::vector<std::string> lines = splitLines(r.output);
  const int note = expectBlock(lines, {" NO PART OF THE GRID BOX IS ON THE VISIBLE SIDE",
                                       " OF THE MAP: NOTHING TO SCALE TO",
                                       " ===> SCALING IN EFFECT KEPT"});
  ASSERT_GE(note, 0);
  // Once for each map run, and no pause between the note and the grid.
  EXPECT_EQ(countLine(lines, " NO PART OF THE GRID BOX IS ON THE VISIBLE SIDE"), 2);
  const int grid = findLine(lines, " PLOTTING LAT LONG GRID", note);
  ASSERT_GT(grid, note);
  for (int i = note; i < grid; ++i) EXPECT_EQ(lines[i].find("HIT RETURN"), std::string::npos);
  EXPECT_EQ(r.output.find("ZERO OR NOT FINITE SCALE"), std::string::npos);
  EXPECT_EQ(r.output.find("E+21"), std::string::npos);
  EXPECT_EQ(r.output.find("E+20"), std::string::npos);
  EXPECT_EQ(r.output.find("1e+20"), std::string::npos);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

// The polar orthographic with a southern box; the oblique orthographic
// centred on (0, 45) with a box round its antipode (180, -45); the polar
// equal-area, stereographic and orthographic maps told to reach 90 degrees
// from the North Pole (set on projection 5, which they share) with a
// southern box.
const char kReach90[] = "300\n5\n99\n1\n90\n99\n99\n";
const Box kSouthern{"Southern", "11\n-80\n12\n-10\n"};
const Box kAntipodal{"Antipodal", "21\n150\n22\n210\n11\n-70\n12\n-20\n"};

INSTANTIATE_TEST_SUITE_P(
    HidingProjections, MapHiddenBox,
    ::testing::Values(HiddenCase{"OrthographicPolar", 9, "", kSouthern},
                      HiddenCase{"OrthographicOblique", 10, "", kAntipodal},
                      HiddenCase{"EqualAreaPolarReach90", 5, kReach90, kSouthern},
                      HiddenCase{"StereographicPolarReach90", 7, kReach90, kSouthern},
                      HiddenCase{"OrthographicPolarReach90", 9, kReach90, kSouthern}),
    [](const ::testing::TestParamInfo<HiddenCase>& i) { return std::string(i.param.name); });

// ---- a box of no size ---------------------------------------------------------

struct NoSizeCase {
  const char* name;
  std::string before;  // answers from the main menu up to the map menu's first
  std::string map;     // map-menu answers: the projection and the grid box
};

void PrintTo(const NoSizeCase& c, std::ostream* os) { *os << c.name; }

class MapBoxOfNoSize : public ::testing::TestWithParam<NoSizeCase> {};

// The part of the box the projection places is one point of the map (a box
// of one point, a box on the pole of a polar map, a box whose bounds are
// one single-precision value): no scale fits it. The run says so without a
// pause, keeps the scale in effect and draws on; the answers after it (the
// grid's edges, a second run) stay in step, and the plot reads.
TEST_P(MapBoxOfNoSize, SaidWithoutAPauseAndTheAnswersStayInStep) {
  const NoSizeCase& c = GetParam();
  std::string dir;
  const ProgramRun r =
      answers::runIn(dir, {"catalogue/fpfit3.txt"}, {},
                     "\n" + c.before + "2001\n" + c.map + "340\nn\n343\nn\n" +
                         "1000\n\nmap.ps\n"   // RUN, opening map.ps
                         "1000\n2\n"         // again, on the same page
                         "99\n20\n\n9999\n");
  answers::expectInStep(r);
  const std::vector<std::string> lines = splitLines(r.output);
  EXPECT_EQ(countLine(lines, " THE GRID BOX HAS NO SIZE ON THE MAP:"), 2) << r.output;
  EXPECT_GE(expectBlock(lines, {" THE GRID BOX HAS NO SIZE ON THE MAP:", " NOTHING TO SCALE TO",
                                " ===> SCALING IN EFFECT KEPT",
                                " ==> WIDEN THE GRID BOX (MAP MENU 320)"}),
            0);
  // The start-up pause only.
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1) << r.output;
  EXPECT_EQ(r.output.find("ZERO OR NOT FINITE SCALE"), std::string::npos);
  EXPECT_EQ(countLine(lines, " PLOTTING LAT LONG GRID"), 2);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

// The extraction bounds 45..45 and 7..7 (fpfit3.txt read with them) reach
// the grid through the map menu's 330.
const std::string kPointBounds =
    "1000\n100\n10\ny\n100\ny\n110\n45\n45\n200\ny\n210\n7\n7\n99\n1000\nfpfit3.txt\n";

INSTANTIATE_TEST_SUITE_P(
    Boxes, MapBoxOfNoSize,
    ::testing::Values(
        NoSizeCase{"PointOnMercator", "", "320\n21\n10\n22\n10\n11\n20\n12\n20\n99\n"},
        NoSizeCase{"OriginOnTransverseMercator", "",
                   chooseProjection(1) + "320\n10\n0 0 10\n20\n0 0 10\n99\n"},
        NoSizeCase{"NorthPoleOnPolarEqualArea", "",
                   chooseProjection(5) + "320\n10\n90 90 1\n20\n0 10 1\n99\n"},
        // -59.999999 and -99.999999 are -60 and -100 in single precision.
        NoSizeCase{"RoundedToOnePointOnMollweide", "",
                   chooseProjection(24) +
                       "320\n10\n-60 -59.999999 1\n20\n-100 -99.999999 1\n99\n"},
        NoSizeCase{"ExtractionBoundsOnStereographic", kPointBounds,
                   chooseProjection(8) + "330\n"}),
    [](const ::testing::TestParamInfo<NoSizeCase>& i) { return std::string(i.param.name); });

// ---- answer files stay in step -----------------------------------------------

// A number the projection menu or the ellipsoid menu does not know gets a
// warning, which waits for RETURN: on the standard input the pause takes
// the next line, in a command file it waits for the keyboard. Either way
// the answers after it set up the projection (Albers, 19, after an unknown
// projection number; the ellipsoidal Mercator, 16, on Hayford's ellipsoid,
// 3, after an unknown ellipsoid number) and draw the map to the end.
TEST(MapProjectionMenu, AnUnknownNumberWarnsAndItsPauseTakesOneLine) {
  const struct {
    const char* name;
    std::vector<const char*> unknown;   // numbers the menu does not know
    std::string toUnknown, afterPause;  // the answers before and after the pause
    std::vector<std::string> warning;
    const char* setUp;  // a line the projection's set-up then prints
  } menus[] = {
      {"projection",
       {"0", "26", "-3", "7777"},
       "300\n",
       "19\n99\n99\n99\n",
       {" UNKNOWN ANSWER !", " ==> BACK TO MENU WITHOUT ACTION"},
       " ALBERS SPHERICAL EARTH"},
      {"ellipsoid",
       {"0", "10", "-1"},
       "300\n16\n99\n",
       "3\n99\n99\n",
       {" NEITHER IN [1,9] NOR = 99", " ==> BACK TO MENU WITHOUT ACTION"},
       "  Ellipsoid number  =   3"},
  };
  const std::string mapRun = "341\nn\n342\nn\n343\nn\n1000\n\nmap.ps\n99\n99\n20\n\n9999\n";
  for (const auto& m : menus) {
    for (const char* unknown : m.unknown) {
      for (const bool commandFile : {false, true}) {
        SCOPED_TRACE(std::string(m.name) + " " + unknown +
                     (commandFile ? " in a command file" : " on stdin"));
        const std::string dir = makeTempDir();
        const std::string before = "2001\n" + m.toUnknown + unknown + "\n";
        ProgramRun r;
        if (commandFile) {
          writeFileBytes(dir + "/cmd.txt", before + m.afterPause + mapRun);
          r = runProgram(kExe, dir, "\n5000\n5001\ncmd.txt\n\n", RunLimits{60});
        } else {
          r = runProgram(kExe, dir, "\n" + before + "\n" + m.afterPause + mapRun, RunLimits{60});
        }
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
        const std::vector<std::string> lines = splitLines(r.output);
        std::vector<std::string> box = m.warning;
        box.push_back(commandFile ? " ===> HIT RETURN TO RESUME COMMANDS"
                                  : " ===> HIT RETURN TO CONTINUE");
        const int warned = expectBlock(lines, box);
        ASSERT_GE(warned, 0) << r.output;
        EXPECT_EQ(countLine(lines, m.warning[0]), 1);
        EXPECT_GT(findLine(lines, m.setUp, warned), warned);
        EXPECT_GT(findLine(lines, " The PostScript plot file is closed", warned), warned);
        REQUIRE_GHOSTSCRIPT();
        EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
      }
    }
  }
}

class MapAnswersInStep : public ::testing::TestWithParam<std::tuple<int, bool>> {};

// The same answers draw a coastline on every projection, with the start-up
// box and with a world box: the projection chosen as a new user would (the
// perspective's angle of view proposed), the map run, the line file, then a
// second page with the grid alone, and the end. A message that waited for
// RETURN on some projection only (a point far outside the page, the
// perspective's proposal) would take an answer meant for a question and
// throw the rest out of step. The coastline file has curves near the
// places some projection sends to infinity: the equator at 90 E (transverse
// Mercator), the antipode of the oblique centre (180, -45), the poles.
TEST_P(MapAnswersInStep, ACoastlineIsDrawnAndTheRunReachesItsEnd) {
  const int iproj = std::get<0>(GetParam());
  const bool world = std::get<1>(GetParam());
  const std::string dir = makeTempDir();
  ProgramRun r = coastlineTwoPages(
      dir, chooseProjection(iproj) + "341\nn\n342\nn\n343\nn\n" +
               (world ? "320\n" + std::string(kWorld.answers) + "99\n" : ""));
  const std::vector<int> pages = segmentsPerPage(readFileBytes(dir + "/map.ps"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_GT(pages[0], pages[1]) << "no coastline drawn";
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(EveryProjection, MapAnswersInStep,
                         ::testing::Combine(::testing::Range(1, 26), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<int, bool>>& i) {
                           return "P" + std::to_string(std::get<0>(i.param)) +
                                  (std::get<1>(i.param) ? "World" : "StartUp");
                         });

}  // namespace

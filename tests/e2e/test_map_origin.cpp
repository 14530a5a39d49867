// A map origin the projection cannot place: said by the origin menu and by
// the run without a pause, nothing of the map drawn, and the map drawn once
// the origin is moved onto it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

struct OriginCase {
  const char* name;
  std::string projection;  // answers that choose it with the origin it cannot place
  std::string moved;       // the same with the origin moved onto the map
};

void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.name; }

class MapOriginUnplaced : public ::testing::TestWithParam<OriginCase> {};

// The oblique stereographic centred on (180, -45) keeps the start-up origin
// (0, 45), the antipode it sends to infinity; the polar gnomonic has its
// origin on its horizon, the equator. The origin menu says so before its
// lines and the run says so instead of a hidden box, both without a pause:
// the coastline's answers and the second page are taken in step, and
// nothing of the map is drawn. With the origin moved onto the map, the map
// draws.
TEST_P(MapOriginUnplaced, IsSaidWithoutAPauseAndTheMapDrawsOnceItIsMoved) {
  const OriginCase& c = GetParam();
  const std::string dir = makeTempDir();
  ProgramRun r = coastlineTwoPages(dir, c.projection + "343\nn\n");
  const std::vector<std::string> lines = splitLines(r.output);
  const int menu = expectBlock(lines, {" THE MAP ORIGIN CANNOT BE PLACED ON THIS PROJECTION",
                                       " ==> CHANGE ITS LONGITUDE (1) OR LATITUDE (2)"});
  ASSERT_GE(menu, 0);
  EXPECT_GT(findLine(lines, " MAP PROJECTION ORIGIN SET UP", menu), menu);
  const int run = expectBlock(lines, {" THE MAP ORIGIN CANNOT BE PLACED ON THIS PROJECTION:",
                                      " NOTHING IS PLACED ON THE MAP",
                                      " ==> CHANGE ITS LONGITUDE OR LATITUDE",
                                      "     (ORIGIN MENU 1 AND 2: MAP MENU 300)"});
  ASSERT_GT(run, menu);
  EXPECT_EQ(countLine(lines, " NOTHING IS PLACED ON THE MAP"), 2);
  EXPECT_EQ(r.output.find("NO PART OF THE GRID BOX"), std::string::npos);
  for (int i = menu; i < static_cast<int>(lines.size()); ++i)
    EXPECT_EQ(lines[i].find("HIT RETURN"), std::string::npos) << i;
  EXPECT_EQ(r.output.find("ZERO OR NOT FINITE SCALE"), std::string::npos);
  EXPECT_EQ(r.output.find("far outside the page"), std::string::npos);
  const std::vector<int> pages = segmentsPerPage(readFileBytes(dir + "/map.ps"));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0], 0);
  EXPECT_EQ(pages[1], 0);

  const std::string dir2 = makeTempDir();
  ProgramRun moved = coastlineTwoPages(dir2, c.moved + "343\nn\n");
  // Said once, at the menu's first showing, before the origin moved.
  EXPECT_EQ(countLine(splitLines(moved.output),
                      " THE MAP ORIGIN CANNOT BE PLACED ON THIS PROJECTION"), 1);
  EXPECT_EQ(moved.output.find("NOTHING IS PLACED ON THE MAP"), std::string::npos);
  const std::vector<int> drawn = segmentsPerPage(readFileBytes(dir2 + "/map.ps"));
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_GT(drawn[1], 0) << "no grid drawn";
  EXPECT_GT(drawn[0], drawn[1]) << "no coastline drawn";
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  EXPECT_TRUE(ghostscriptReads(dir2 + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(
    AntipodeAndHorizon, MapOriginUnplaced,
    ::testing::Values(
        OriginCase{"StereographicAtTheAntipode", "300\n8\n99\n99\n1\n180\n2\n-45\n99\n99\n",
                   "300\n8\n99\n99\n1\n180\n2\n-45\n99\n1\n180\n2\n-45\n99\n"},
        OriginCase{"GnomonicOnTheEquatorAt0", "300\n17\n99\n2\n0\n99\n",
                   "300\n17\n99\n2\n0\n2\n60\n99\n"},
        OriginCase{"GnomonicOnTheEquatorAt30", "300\n17\n99\n1\n30\n2\n0\n99\n",
                   "300\n17\n99\n1\n30\n2\n0\n2\n60\n99\n"}),
    [](const ::testing::TestParamInfo<OriginCase>& i) { return std::string(i.param.name); });

}  // namespace

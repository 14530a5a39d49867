// A map origin the projection cannot place: said by the origin menu and by
// the run without a pause, nothing of the map drawn, and the map drawn once
// the origin is moved onto it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// The modified polyconic on 130 E with the parallels 60 S and 20 S, up to
// its origin menu.
const std::string kPolyconicSouth = "300\n14\n99\n99\n1\n130\n99\n99\n1\n-60\n99\n1\n-20\n99\n";

struct OriginCase {
  const char* name;
  std::string projection;  // answers that choose it with the origin it cannot place
  std::string moved;       // the same with the origin moved onto the map
};

void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.name; }

class MapOriginUnplaced : public ::testing::TestWithParam<OriginCase> {};

// The oblique stereographic centred on (180, -45) keeps the start-up origin
// (0, 45), the antipode it sends to infinity; the polar gnomonic has its
// origin on its horizon, the equator; the modified polyconic on 130 E with
// the parallels 60 S and 20 S has no place for 0 E 45 N. The origin menu
// says so before its lines and, with the fit off, the run says so instead
// of a hidden box, both without a pause: the coastline's answers and the
// second page are taken in step, and nothing of the map is drawn. With the
// origin moved onto the map, the map draws; with the fit on, which places
// the map on the page whatever the origin, the map draws where the origin
// has no place, the same map as with it moved.
TEST_P(MapOriginUnplaced, IsSaidWithoutAPauseAndTheMapDrawsOnceItIsMoved) {
  const OriginCase& c = GetParam();
  const std::string dir = makeTempDir();
  ProgramRun r = coastlineTwoPages(dir, c.projection + "15\nn\n343\nn\n");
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

  const std::string dir3 = makeTempDir();
  ProgramRun fitted = coastlineTwoPages(dir3, c.projection + "343\nn\n");
  EXPECT_EQ(countLine(splitLines(fitted.output),
                      " THE MAP ORIGIN CANNOT BE PLACED ON THIS PROJECTION"), 1);
  EXPECT_EQ(fitted.output.find("NOTHING IS PLACED ON THE MAP"), std::string::npos);
  const std::string movedFitted = readFileBytes(dir2 + "/map.ps");
  const std::string unplacedFitted = readFileBytes(dir3 + "/map.ps");
  EXPECT_EQ(segmentsPerPage(unplacedFitted), drawn);
  std::vector<std::pair<double, double>> a, b;
  segments(movedFitted, a);
  segments(unplacedFitted, b);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].first, b[i].first, 0.0101) << i;
    EXPECT_NEAR(a[i].second, b[i].second, 0.0101) << i;
  }
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  EXPECT_TRUE(ghostscriptReads(dir2 + "/map.ps"));
  EXPECT_TRUE(ghostscriptReads(dir3 + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(
    AntipodeAndHorizon, MapOriginUnplaced,
    ::testing::Values(
        OriginCase{"StereographicAtTheAntipode", "300\n8\n99\n99\n1\n180\n2\n-45\n99\n99\n",
                   "300\n8\n99\n99\n1\n180\n2\n-45\n99\n1\n180\n2\n-45\n99\n"},
        OriginCase{"GnomonicOnTheEquatorAt0", "300\n17\n99\n2\n0\n99\n",
                   "300\n17\n99\n2\n0\n2\n60\n99\n"},
        OriginCase{"GnomonicOnTheEquatorAt30", "300\n17\n99\n1\n30\n2\n0\n99\n",
                   "300\n17\n99\n1\n30\n2\n0\n2\n60\n99\n"},
        OriginCase{"ModifiedPolyconicFarFromIt", kPolyconicSouth + "99\n",
                   kPolyconicSouth + "1\n130\n2\n-40\n99\n"}),
    [](const ::testing::TestParamInfo<OriginCase>& i) { return std::string(i.param.name); });

// A world lattice of events in the HASH layout: every 30 degrees of
// longitude from 180 W, every 20 degrees of latitude from 80 S to 80 N.
std::string latticeEvents() {
  std::string text;
  int id = 0;
  for (int lat = -80; lat <= 80; lat += 20)
    for (int lon = -180; lon < 180; lon += 30) {
      ++id;
      text += hashEvent(id, lat, lon, (id * 37) % 360, 30 + id % 60, (id * 53) % 360 - 180);
    }
  return text;
}

// The modified polyconic on 130 E with the parallels 60 S and 20 S, the
// world box, fitted: the start-up origin 0 E 45 N has no place on it, yet
// the map is drawn, grid, epicentres and stress symbols, the very map of
// the origin moved onto it (130 E 40 S), and its events said alike.
TEST(ModifiedPolyconicFarFromItsOrigin, DrawsTheWorldMapWhateverTheOrigin) {
  auto map = [](const std::string& origin, std::string& dir) {
    dir = makeTempDir();
    writeFileBytes(dir + "/events.hash", latticeEvents());
    return runProgram(kExe, dir,
                      "\n1000\n1001\n" + dir + "/events.hash\n2001\n" + kPolyconicSouth +
                          origin + "340\nn\n343\nn\n" +
                          "320\n31\n30\n10\n-80 80 20\n20\n-180 180 30\n99\n"
                          "1000\n\nmap.ps\n99\n20\n\n9999\n");
  };
  std::string dirStart, dirMoved;
  const ProgramRun start = map("99\n", dirStart);
  const ProgramRun moved = map("1\n130\n2\n-40\n99\n", dirMoved);
  ASSERT_EQ(start.status, 0) << start.output;
  ASSERT_EQ(moved.status, 0) << moved.output;
  EXPECT_EQ(start.output.find("NOTHING IS PLACED ON THE MAP"), std::string::npos);
  // The events not drawn are said alike (by their counts).
  auto said = [](const ProgramRun& r) {
    std::vector<std::string> v;
    for (const std::string& l : splitLines(r.output))
      if (l.rfind(" nb of events", 0) == 0) v.push_back(l);
    return v;
  };
  EXPECT_EQ(said(start), said(moved));
  const std::string a = readFileBytes(dirStart + "/map.ps");
  const std::string b = readFileBytes(dirMoved + "/map.ps");
  const std::vector<PsPath> pa = psPaths(a), pb = psPaths(b);
  ASSERT_EQ(pa.size(), pb.size());
  int filled = 0;
  for (size_t i = 0; i < pa.size(); ++i) {
    filled += pa[i].filled;
    ASSERT_EQ(pa[i].v.size(), pb[i].v.size()) << i;
    for (size_t j = 0; j < pa[i].v.size(); ++j) {
      EXPECT_NEAR(pa[i].v[j].first, pb[i].v[j].first, 0.0101) << i;
      EXPECT_NEAR(pa[i].v[j].second, pb[i].v[j].second, 0.0101) << i;
    }
  }
  // Symbols drawn: more than the grid's.
  EXPECT_GT(filled, 50);
  EXPECT_GT(segmentsPerPage(a)[0], 100);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dirStart + "/map.ps"));
}

}  // namespace

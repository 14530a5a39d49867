// Nothing drawn outside the rectangle a fitted map is drawn in: no line of
// the grid or the line files, no epicentre, point or stress symbol, on every
// projection and box; the events left out of the drawing are still in the
// Si-Sh file and in the count.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// A catalogue of events in the HASH layout, one every 8 degrees of latitude
// from 88 S to 88 N (23 rows) and every 20 degrees of longitude from 180 W
// to 160 E (18 columns), 414 events, with mechanisms of every kind.
constexpr int kEventRows = 23, kEventColumns = 18;
std::string worldEvents() {
  std::string text;
  int id = 0;
  for (int lat = -88; lat <= 88; lat += 8) {
    for (int lon = -180; lon < 180; lon += 20) {
      ++id;
      text += hashEvent(id, lat, lon, (id * 37) % 360, 30 + id % 60, (id * 53) % 360 - 180);
    }
  }
  return text;
}

// A point file: a point every 20 degrees of latitude and longitude.
std::string worldPoints() {
  std::string text = "Points round the globe\nlongitude latitude\n";
  for (int lat = -80; lat <= 80; lat += 20)
    for (int lon = -180; lon < 180; lon += 20)
      text += std::to_string(lon) + " " + std::to_string(lat) + "\n";
  return text;
}

// Within the fit's rectangle, up to the printing of two decimals and the
// hair the rectangle is widened by.
bool inRectangle(double x, double y) {
  const double tol = 0.03;
  return x >= kRectLeft - tol && x <= kRectLeft + kRectWidth + tol && y >= kRectBottom - tol &&
         y <= kRectBottom + kRectHeight + tol;
}

struct RectangleCase {
  int iproj;
  Box box;
  bool hidden;  // the projection places no point of the box
};

void PrintTo(const RectangleCase& c, std::ostream* os) { *os << c.iproj << c.box.name; }

std::vector<RectangleCase> rectangleCases() {
  std::vector<RectangleCase> v;
  // The transverse Mercator places nothing more than 90 degrees from its
  // central meridian 0: nothing of the box 160..200.
  for (int p = 1; p <= 25; ++p)
    for (const Box& b : {kStartUp, kWorld, kPacific, kPacificNarrow})
      v.push_back({p, b, p <= 2 && std::string(b.name) == kPacificNarrow.name});
  for (int p : {5, 7, 9, 11, 17}) v.push_back({p, kPoleToPole, false});
  return v;
}

// The map of the events catalogue with everything on: the grid (ticks of no
// length: ticks and labels stand in the margin on purpose), point symbols
// from a point file, the epicentres, the stress symbols, a coastline drawn
// pen step by pen step (GEBCO) and another drawn as polylines (GSHHS
// without clipping). Every symbol is a filled circle (the epicentres' and
// the points' symbol type -1), drawn as a polygon of 20 vertices round its
// place; the stress symbols are filled polygons in pairs, the second the
// first turned half a turn about the epicentre, so that the middle of their
// two centroids is the epicentre.
// With `sish`, the Si-Sh file is written while mapping, to dir/sish.txt.
ProgramRun fullMap(const std::string& dir, const std::string& projection, const Box& box,
                   bool sish = false) {
  writeFileBytes(dir + "/events.hash", worldEvents());
  writeFileBytes(dir + "/points.txt", worldPoints());
  copyTestData(dir, "projection/coast_world.txt");
  copyTestData(dir, "projection/coast_world_c.txt");
  return runProgram(kExe, dir,
                    "\n1000\n1001\n" + dir + "/events.hash\n" +
                        (sish ? "7\ny\n2001\nsish.txt\n" : "2001\n") + projection +
                        "320\n33\n0\n" + box.answers + "99\n"
                        "1000\n\nmap.ps\n"
                        "53\n-1\n200\n" + dir + "/points.txt\n\n\n\n99\n"
                        "3\n" + dir + "/coast_world.txt\n10\nn\n5\n" + dir +
                        "/coast_world_c.txt\n99\n"
                        "20\n\n"
                        "99\n"
                        "9999\n");
}

class MapRectangle : public ::testing::TestWithParam<RectangleCase> {};

// With "scale to fit grid" on, nothing of the map is drawn outside the
// rectangle the grid is fitted into: no line (of the grid or a line file)
// runs outside it, and no epicentre, point or stress symbol is drawn at a
// place outside it, on every projection, with the start-up box, a world
// box, two Pacific boxes and (on the azimuthal maps) a box from pole to
// pole.
TEST_P(MapRectangle, NothingIsDrawnOutsideTheRectangle) {
  const RectangleCase& c = GetParam();
  const std::string dir = makeTempDir();
  ProgramRun r = fullMap(dir, chooseProjection(c.iproj), c.box);
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  ASSERT_NE(r.output.find("total nb of plotted curves =       5"), std::string::npos);
  int lines = 0, symbols = 0, pairs = 0;
  const std::vector<PsPath> paths = psPaths(readFileBytes(dir + "/map.ps"));
  const PsPath* pending = nullptr;
  for (const PsPath& p : paths) {
    if (p.filled) {
      if (p.v.size() == 20) {
        const auto at = centroid(p);
        EXPECT_TRUE(inRectangle(at.first, at.second)) << "symbol at " << at.first << " " << at.second;
        ++symbols;
      } else if (pending) {
        const auto a = centroid(*pending), b = centroid(p);
        const double x = (a.first + b.first) / 2, y = (a.second + b.second) / 2;
        EXPECT_TRUE(inRectangle(x, y)) << "stress symbol at " << x << " " << y;
        ++pairs;
        pending = nullptr;
      } else {
        pending = &p;
      }
      continue;
    }
    for (size_t i = 1; i < p.v.size(); ++i) {
      const auto& a = p.v[i - 1];
      const auto& b = p.v[i];
      if (a == b) continue;
      ++lines;
      EXPECT_TRUE(inRectangle(a.first, a.second) && inRectangle(b.first, b.second))
          << "segment " << a.first << " " << a.second << " to " << b.first << " " << b.second;
    }
  }
  EXPECT_EQ(pending, nullptr);
  EXPECT_GT(lines, 0);
  EXPECT_GT(symbols, 0);
  // Some events lie in every box on the visible side of the map; none of
  // a hidden box is drawn (the map keeps the scale in effect, the start-up
  // one, and the rectangle: the points and coastlines are drawn in it).
  if (c.hidden) {
    EXPECT_NE(r.output.find("NO PART OF THE GRID BOX IS ON THE VISIBLE SIDE"), std::string::npos);
    EXPECT_EQ(pairs, 0);
  } else {
    EXPECT_GT(pairs, 0);
  }
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryProjectionAndBox, MapRectangle, ::testing::ValuesIn(rectangleCases()),
    [](const ::testing::TestParamInfo<RectangleCase>& i) {
      return "P" + std::to_string(i.param.iproj) + i.param.box.name;
    });

// The events left out of the drawing are still in the Si-Sh file and in the
// count: the stereographic polar map of a box from pole to pole, whose
// events south of the last drawn parallel lie outside the rectangle.
TEST(MapRectangleCounts, TheSiShFileAndTheCountKeepEveryEvent) {
  const std::string dir = makeTempDir();
  ProgramRun r = fullMap(dir, chooseProjection(7), kPoleToPole, true);
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  // A header line and a line per event.
  const int events = kEventRows * kEventColumns;
  EXPECT_EQ(splitLines(readFileBytes(dir + "/sish.txt")).size(), 1u + events);
  const std::string ps = readFileBytes(dir + "/map.ps");
  EXPECT_NE(ps.find("(Number of data: " + std::to_string(events) + ")"), std::string::npos);
  char count[40];
  std::snprintf(count, sizeof count, " current nb of data = %6d", events);
  EXPECT_NE(r.output.find(count), std::string::npos);
  // The events of the box at 88 S lie outside the rectangle: fewer circles
  // are drawn than the box's events (on the 9 meridians from 80 W to 80 E,
  // each drawn twice: epicentre, then with its stress symbols) and the
  // points (9 rows of 18) together.
  int circles = 0;
  for (const PsPath& p : psPaths(ps)) circles += p.filled && p.v.size() == 20;
  EXPECT_LT(circles, 2 * 9 * kEventRows + 9 * 18);
}

}  // namespace

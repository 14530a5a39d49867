// Maps drawn by the program on every projection, with the start-up grid and
// a line file whose curves run round the globe: no segment of the grid or
// the lines jumps across the page, and a world coastline drawn across the
// date line never crosses the map at its seam; Ghostscript reads the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// Two curves in the GEBCO layout (code and count, then latitude and
// longitude): the meridian 30 E from 80 S to 80 N and the equator once
// round from 180 W to 180 E, 2 degrees apart.
std::string lineFile() {
  std::ostringstream f;
  f << "1 81\n";
  for (int lat = -80; lat <= 80; lat += 2) f << lat << " 30\n";
  f << "2 181\n";
  for (int lon = -180; lon <= 180; lon += 2) f << "0 " << lon << "\n";
  return f.str();
}

// Length of the part of a segment inside the box [0, w] x [0, h]
// (Liang-Barsky).
double clippedLength(const Segment& s, double w, double h) {
  double t0 = 0, t1 = 1;
  const double dx = s.x1 - s.x0, dy = s.y1 - s.y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x0, w - s.x0, s.y0, h - s.y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return 0;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
  }
  if (t0 >= t1) return 0;
  return (t1 - t0) * std::hypot(dx, dy);
}

class MapProjections : public ::testing::TestWithParam<int> {};

TEST_P(MapProjections, GridAndLinesStayOnTheNearSideAndOnThePage) {
  const int iproj = GetParam();
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/lines.txt", lineFile());
  // The perspective views the globe under 60 degrees: the angle is set on
  // projection 5, which shares it.
  const std::string angle = "300\n5\n99\n1\n60\n99\n99\n";
  // The start-up grid draws each line through 4 points (3 intervals): a
  // parallel round the globe is then 3 chords of 120 degrees, and on the
  // transverse Mercator the chord from 60 E to 60 W crosses the page as the
  // true parallel does through 0. Such chords are the grid asked for, not a
  // jump across a break, so the lines get 30 points here.
  ProgramRun r = lineMap(iproj, angle, "320\n31\n30\n99\n", "3\n" + dir + "/lines.txt\n", dir);
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_NE(r.output.find("total nb of plotted curves =       2"), std::string::npos) << r.output;

  const std::string ps = readFileBytes(dir + "/map.ps");
  ASSERT_FALSE(ps.empty());
  std::vector<std::pair<double, double>> pts;
  const std::vector<Segment> segs = segments(ps, pts);
  EXPECT_GT(segs.size(), 20u);
  // A4 portrait in points.
  const double w = 595, h = 842;
  const double half = 0.5 * std::hypot(w, h);
  double longest = 0;
  for (const Segment& s : segs) longest = std::max(longest, clippedLength(s, w, h));
  EXPECT_LT(longest, half) << "projection " << iproj;
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(EveryProjection, MapProjections, ::testing::Range(1, 26));

// ---- a world coastline across the date line ---------------------------------

// GMT's crude coastline (tests/data/projection/coast_world_c.txt, in the
// GSHHS layout, made as its note there says) drawn on a world map, box
// -180..180 and -80..80, with clipping on: every point is folded into the
// window [-180, 180), so points on 180 E land on 180 W, and Chukotka,
// Wrangel Island, Fiji and the Ross Ice Shelf run across that seam.
//
// The map is where the drawn vertices lie, leaving out those more than half
// the span between the 1st and the 99th percentile (in x or in y) beyond
// those percentiles: a gnomonic map throws the points next to its horizon a
// hundred map widths out. A segment crosses the map at the seam when both
// its ends lie on the map and it runs from the outer quarter of the map's
// extent on one side to the outer quarter on the other, over more than half
// the extent, in x or in y. No coastline segment does that: the crude
// coastline's points lie at most a few degrees apart (next to the
// gnomonic's horizon such a segment can still span half the map, but from
// nearer its middle).
TEST_P(MapProjections, WorldCoastlineNeverCrossesTheMapAtTheSeam) {
  const int iproj = GetParam();
  const std::string dir = makeTempDir();
  const std::string coast = std::string(MECSEL_TEST_DATA) + "/projection/coast_world_c.txt";
  // The perspectives see the globe under 60 degrees (set on projection 5,
  // which shares the angle); the other azimuthal maps keep 180.
  const std::string angle = (iproj == 11 || iproj == 12) ? "300\n5\n99\n1\n60\n99\n99\n" : "";
  // The start-up scale (the map as it is), the world box, no grid.
  ProgramRun r = lineMap(iproj, angle, "15\nn\n320\n21\n-180\n22\n180\n40\n0\n99\n",
                         "5\n" + coast + "\n", dir);
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_NE(r.output.find("Korbat ASCII polygons with clipping"), std::string::npos) << r.output;
  std::vector<std::pair<double, double>> pts;
  const std::vector<Segment> segs = segments(readFileBytes(dir + "/map.ps"), pts);
  ASSERT_GT(segs.size(), 1000u) << "projection " << iproj;
  // The extent of the map: that of the vertices lying within half the
  // span between the 1st and the 99th percentile beyond those percentiles.
  std::vector<double> xs, ys;
  for (const auto& p : pts) {
    xs.push_back(p.first);
    ys.push_back(p.second);
  }
  std::sort(xs.begin(), xs.end());
  std::sort(ys.begin(), ys.end());
  const size_t lo = pts.size() / 100, hi = pts.size() - 1 - pts.size() / 100;
  const double wx = (xs[hi] - xs[lo]) / 2, wy = (ys[hi] - ys[lo]) / 2;
  auto onMap = [&](double x, double y) {
    return x >= xs[lo] - wx && x <= xs[hi] + wx && y >= ys[lo] - wy && y <= ys[hi] + wy;
  };
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  for (const auto& p : pts) {
    if (!onMap(p.first, p.second)) continue;
    x0 = std::min(x0, p.first);
    x1 = std::max(x1, p.first);
    y0 = std::min(y0, p.second);
    y1 = std::max(y1, p.second);
  }
  // From the outer quarter of the extent on one side to the outer quarter
  // on the other.
  auto across = [](double a, double b, double low, double high) {
    const double q = (high - low) / 4;
    return std::fabs(b - a) > (high - low) / 2 && std::min(a, b) < low + q &&
           std::max(a, b) > high - q;
  };
  int crossings = 0;
  for (const Segment& s : segs) {
    if (!onMap(s.x0, s.y0) || !onMap(s.x1, s.y1)) continue;
    if (across(s.x0, s.x1, x0, x1) || across(s.y0, s.y1, y0, y1)) ++crossings;
  }
  EXPECT_EQ(crossings, 0) << "projection " << iproj;
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

}  // namespace

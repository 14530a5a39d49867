// Maps drawn by the program on every projection, with the start-up grid and
// a line file whose curves run round the globe: nothing beyond the horizon
// is drawn, no segment jumps across the page, and Ghostscript reads the
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

const std::string kExe = buildPath("program/mecsel");

// Answers that leave each projection's dialogues at their values: "99" for
// the ellipsoid menu (2, 4, 14, 16), one per parameter dialogue and one for
// the origin.
int exitsFor(int iproj) {
  static const int k[26] = {0, 2, 3, 4, 5, 2, 3, 2, 3, 2, 2, 2, 3, 2,
                            6, 1, 2, 1, 2, 2, 2, 1, 1, 1, 2, 2};
  return k[iproj];
}

std::string chooseProjection(int iproj) {
  std::string s = "300\n" + std::to_string(iproj) + "\n99\n";
  for (int i = 0; i < exitsFor(iproj); ++i) s += "99\n";
  return s;
}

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

struct Segment {
  double x0, y0, x1, y1;
};

// The pen paths of a PostScript file: every lineto joined to the point
// before it.
std::vector<Segment> segments(const std::string& ps, std::vector<std::pair<double, double>>& pts) {
  std::vector<Segment> v;
  std::istringstream in(ps);
  std::string line;
  bool have = false;
  double px = 0, py = 0;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    double x, y;
    std::string op, rest;
    if (!(l >> x >> y >> op) || (l >> rest)) {
      continue;
    }
    if (op == "M" || op == "moveto") {
      have = true;
    } else if (op == "L" || op == "lineto") {
      if (have) v.push_back({px, py, x, y});
      have = true;
    } else {
      continue;
    }
    pts.emplace_back(x, y);
    px = x;
    py = y;
  }
  return v;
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
  ProgramRun r = runProgram(kExe, dir,
                            "\n"
                            "2001\n" +  // the map of the first nodal planes, no event

                                angle + chooseProjection(iproj) +
                                "341\nn\n342\nn\n343\nn\n"  // grid and line file only
                                // The start-up grid draws each line through 4 points (3
                                // intervals): a parallel round the globe is then 3
                                // chords of 120 degrees, and on the transverse
                                // Mercator the chord from 60 E to 60 W crosses the
                                // page as the true parallel does through 0. Such
                                // chords are the grid asked for, not a jump across a
                                // break, so the lines get 30 points here.
                                "320\n31\n30\n99\n"  // the start-up grid, 30 points a line
                                "1000\n\nmap.ps\n"           // run: opens the plot
                                "3\n" + dir + "/lines.txt\n99\n"
                                "20\n\n"
                                "99\n"
                                "9999\n");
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

// The oblique orthographic centred on (0, 45) draws the equator as the half
// of an ellipse below the centre: on the unit sphere x = sin(lon),
// y = -sin 45 cos(lon) for |lon| <= 90, the points at 90 E and 90 W on the
// centre line. Its far half would be the upper half, so every drawn vertex
// of a map with the equator alone (no grid) lies on the lower half-ellipse
// spanned by the two outermost vertices.
TEST(MapFarSide, OrthographicDrawsOnlyTheNearHalfOfTheEquator) {
  const std::string dir = makeTempDir();
  std::ostringstream f;
  f << "1 181\n";
  for (int lon = -180; lon <= 180; lon += 2) f << "0 " << lon << "\n";
  writeFileBytes(dir + "/equator.txt", f.str());
  ProgramRun r = runProgram(kExe, dir,
                            "\n2001\n" + chooseProjection(10) +
                                "341\nn\n342\nn\n343\nn\n"
                                "320\n40\n0\n99\n"  // no grid
                                "1000\n\nmap.ps\n"
                                "3\n" + dir + "/equator.txt\n99\n"
                                "20\n\n"
                                "99\n"
                                "9999\n");
  ASSERT_EQ(r.status, 0) << r.output;
  std::vector<std::pair<double, double>> pts;
  const std::vector<Segment> segs = segments(readFileBytes(dir + "/map.ps"), pts);
  std::vector<std::pair<double, double>> v;
  for (const Segment& s : segs) {
    v.emplace_back(s.x0, s.y0);
    v.emplace_back(s.x1, s.y1);
  }
  ASSERT_GT(v.size(), 20u);
  const auto west = *std::min_element(v.begin(), v.end());
  const auto east = *std::max_element(v.begin(), v.end());
  // 90 W and 90 E: both on the centre line.
  const double a = 0.5 * (east.first - west.first);
  EXPECT_NEAR(west.second, east.second, 1e-3 * a);
  const double xc = 0.5 * (east.first + west.first);
  const double yc = west.second;
  const double b = a * std::sqrt(0.5);
  for (const auto& p : v) {
    EXPECT_LE(p.second, yc + 1e-3 * a) << p.first << " " << p.second;
    const double u = (p.first - xc) / a;
    const double w = (p.second - yc) / b;
    EXPECT_NEAR(u * u + w * w, 1.0, 1e-2) << p.first << " " << p.second;
  }
}

}  // namespace

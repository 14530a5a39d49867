// The antipode of the equal-area and stereographic maps' centre: drawn
// through the program, no segment of a line file or the grid jumps across
// the map there, and none that the textbook formulas draw is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"
#include "tests/support/linefile_text.h"

namespace {

// The equal-area and stereographic maps reaching half a turn from their
// centre (the start-up largest distance): the polar ones (5, 7) about the
// North Pole, the oblique ones (6, 8) about the start-up centre (0, 45).
// The antipode of the centre, the South Pole or (180, -45), is one point
// that the equal-area map spreads over its whole rim and the stereographic
// sends to infinity: a line through it leaves the map on one side and comes
// back on the other. Drawn through the program, the lines of a map must
// show each segment between two consecutive vertices whose image is a
// piece of line and no segment whose short way jumps across the map.
//
// The judge, independent of the program: the textbook formulas of the two
// projections on the unit sphere,
//   polar:   rho = 2 sin(45 - lat/2) (equal-area), 2 tan(45 - lat/2)
//            (stereographic), x = rho sin lon, y = -rho cos lon;
//   oblique: cos c = sin 45 sin lat + cos 45 cos lat cos lon,
//            k = sqrt(2 / (1 + cos c)) (equal-area), 2 / (1 + cos c)
//            (stereographic), x = k cos lat sin lon,
//            y = k (cos 45 sin lat - sin 45 cos lat cos lon),
// applied to 400 steps along the segment's way on the sphere (the great
// circle for a line file's vertices, the meridian or parallel for the grid's).
// A segment whose way meets the antipode (no image, or one at infinity) or
// whose images jump (a step longer than 0.4 of the chord between its ends)
// must not be drawn; one whose images run continuously within 0.1 of the
// chord's length of it must be; one in between (a continuous curve the
// chord follows loosely, as next to the antipode) may be. The page is
// placed on the formulas' plane by a calibration curve of three vertices,
// drawn last.
struct LonLat {
  double lon, lat;
};

bool textbookImage(int iproj, const LonLat& p, double& x, double& y) {
  const double lam = p.lon * kPi / 180, phi = p.lat * kPi / 180;
  const bool equalArea = iproj == 5 || iproj == 6;
  if (iproj == 5 || iproj == 7) {
    const double a = kPi / 4 - phi / 2;
    const double rho = equalArea ? 2 * std::sin(a) : 2 * std::tan(a);
    if (!(std::fabs(rho) < 1e8)) return false;
    x = rho * std::sin(lam);
    y = -rho * std::cos(lam);
    return true;
  }
  const double s0 = std::sqrt(0.5), c0 = std::sqrt(0.5);
  const double cosc = s0 * std::sin(phi) + c0 * std::cos(phi) * std::cos(lam);
  if (!(1 + cosc > 1e-10)) return false;
  const double k = equalArea ? std::sqrt(2 / (1 + cosc)) : 2 / (1 + cosc);
  x = k * std::cos(phi) * std::sin(lam);
  y = k * (c0 * std::sin(phi) - s0 * std::cos(phi) * std::cos(lam));
  return true;
}

// The point at t (0..1) of the way from a to b: along the great circle, or
// straight in longitude and latitude. The ends are a and b themselves (a
// pole keeps its longitude).
LonLat wayPoint(const LonLat& a, const LonLat& b, double t, bool greatCircle) {
  if (t == 0 || (a.lon == b.lon && a.lat == b.lat)) return a;
  if (t == 1) return b;
  if (!greatCircle) return {a.lon + t * (b.lon - a.lon), a.lat + t * (b.lat - a.lat)};
  auto vec = [](const LonLat& p, double v[3]) {
    const double l = p.lon * kPi / 180, f = p.lat * kPi / 180;
    v[0] = std::cos(f) * std::cos(l);
    v[1] = std::cos(f) * std::sin(l);
    v[2] = std::sin(f);
  };
  double u[3], w[3];
  vec(a, u);
  vec(b, w);
  const double om = std::acos(std::max(-1.0, std::min(1.0, u[0] * w[0] + u[1] * w[1] + u[2] * w[2])));
  const double sa = std::sin((1 - t) * om) / std::sin(om), sb = std::sin(t * om) / std::sin(om);
  double v[3];
  for (int i = 0; i < 3; ++i) v[i] = sa * u[i] + sb * w[i];
  return {std::atan2(v[1], v[0]) * 180 / kPi,
          std::atan2(v[2], std::hypot(v[0], v[1])) * 180 / kPi};
}

enum class Judged { Drawn, Either, Lifted };

struct Expected {
  double x0, y0, x1, y1;  // the ends on the formulas' plane
  Judged judged;
};

Judged judge(int iproj, const LonLat& a, const LonLat& b, bool greatCircle, Expected& e) {
  constexpr int kSteps = 400;
  std::vector<std::pair<double, double>> img;
  for (int k = 0; k <= kSteps; ++k) {
    double x, y;
    if (!textbookImage(iproj, wayPoint(a, b, static_cast<double>(k) / kSteps, greatCircle), x, y))
      return Judged::Lifted;
    img.emplace_back(x, y);
  }
  e.x0 = img.front().first;
  e.y0 = img.front().second;
  e.x1 = img.back().first;
  e.y1 = img.back().second;
  const double chord = std::hypot(e.x1 - e.x0, e.y1 - e.y0);
  double step = 0, off = 0;
  for (int k = 0; k <= kSteps; ++k) {
    if (k > 0)
      step = std::max(step, std::hypot(img[k].first - img[k - 1].first,
                                       img[k].second - img[k - 1].second));
    // Distance from the chord (as a segment).
    const double dx = e.x1 - e.x0, dy = e.y1 - e.y0;
    const double l2 = dx * dx + dy * dy;
    const double t = l2 > 0 ? std::max(0.0, std::min(1.0, ((img[k].first - e.x0) * dx +
                                                           (img[k].second - e.y0) * dy) / l2))
                            : 0.0;
    off = std::max(off, std::hypot(img[k].first - e.x0 - t * dx, img[k].second - e.y0 - t * dy));
  }
  if (chord == 0) return Judged::Either;
  if (step > 0.4 * chord) return Judged::Lifted;
  return off < 0.1 * chord ? Judged::Drawn : Judged::Either;
}

// The vertices of the last pen path of a PostScript file (a moveto and the
// linetos after it).
std::vector<std::pair<double, double>> lastPath(const std::string& ps) {
  std::vector<std::pair<double, double>> path;
  for (const std::string& line : splitLines(ps)) {
    std::istringstream l(line);
    double x, y;
    std::string op, rest;
    if (!(l >> x >> y >> op) || (l >> rest)) continue;
    if (op == "M" || op == "moveto") {
      path.assign(1, {x, y});
    } else if (op == "L" || op == "lineto") {
      path.emplace_back(x, y);
    }
  }
  return path;
}

// A curve as the text of a line file of `type` (3 GEBCO, 5 GSHHS, 6 a
// selection polygon); its points have at most three decimals, which the
// file gives exactly.
std::string curveText(int type, const std::vector<LonLat>& c) {
  std::vector<std::pair<float, float>> pts;
  for (const LonLat& p : c) pts.emplace_back(static_cast<float>(p.lon), static_cast<float>(p.lat));
  return curveFile(type, pts);
}

std::vector<LonLat> steps(LonLat from, LonLat step, int n) {
  std::vector<LonLat> v;
  for (int i = 0; i < n; ++i) v.push_back({from.lon + i * step.lon, from.lat + i * step.lat});
  return v;
}

// Points at `dist` degrees from (lon, lat), every `every` degrees of
// azimuth round it, closed, to three decimals.
std::vector<LonLat> ring(LonLat c, double dist, double every) {
  std::vector<LonLat> v;
  const double d = dist * kPi / 180, f = c.lat * kPi / 180;
  for (double az = 0; az <= 360; az += every) {
    const double a = az * kPi / 180;
    const double s = std::sin(f) * std::cos(d) + std::cos(f) * std::sin(d) * std::cos(a);
    const double lat = std::asin(s);
    const double dl = std::atan2(std::sin(a) * std::sin(d) * std::cos(f), std::cos(d) - std::sin(f) * s);
    v.push_back({std::round((c.lon + dl * 180 / kPi) * 1000) / 1000,
                 std::round(lat * 180 / kPi * 1000) / 1000});
  }
  return v;
}

bool polarMap(int iproj) { return iproj == 5 || iproj == 7; }

// Curves by the antipode, each within the box of its map.
std::vector<std::vector<LonLat>> curvesByTheAntipode(int iproj) {
  if (polarMap(iproj)) {
    std::vector<LonLat> over = steps({0, -80}, {0, -2}, 5);
    for (const LonLat& p : steps({180, -88}, {0, 2}, 5)) over.push_back(p);
    return {over,
            {{30, -87}, {30, -89}, {210, -88}, {210, -86}},
            // Through the pole itself, given at the longitude 60.
            {{60, -86}, {60, -88}, {60, -90}, {240, -88}, {240, -86}},
            steps({-80, -85}, {20, 0}, 18),
            steps({100, -70}, {0, -2}, 10)};
  }
  return {steps({180, -35}, {0, -2}, 11),  // through the antipode, a vertex on it
          steps({180, -40}, {0, -4}, 4),   // across it between two vertices
          steps({179.5, -41}, {0, -2}, 5), // 0.35 degrees away
          steps({170, -45}, {2, 0}, 11),   // along its parallel, a vertex on it
          steps({170, -50}, {2, 0}, 11),
          ring({180, -45}, 3, 30)};
}

struct GridBox {
  double lonmin, lonmax, latmin, latmax;
};

// The calibration curve: three vertices in the box, about its middle
// meridian, away from the seam of its longitude window.
std::vector<LonLat> calibrationCurve(const GridBox& b) {
  const double mid = (b.lonmin + b.lonmax) / 2;
  return {{mid - 60, 0}, {mid + 60, 0}, {mid - 30, 50}};
}

// The grid's lines over the box, as the grid drawer walks them: meridians
// every 10 degrees from the eastern edge westwards, each from south to
// north, parallels every 10 degrees from the southern edge northwards, each
// from east to west, 30 intervals a line.
std::vector<std::vector<LonLat>> gridLines(const GridBox& b) {
  std::vector<std::vector<LonLat>> v;
  const int m = static_cast<int>(std::lround((b.lonmax - b.lonmin) / 10));
  const int p = static_cast<int>(std::lround((b.latmax - b.latmin) / 10));
  for (int k = 0; k <= m; ++k) {
    const double lon = b.lonmax - (b.lonmax - b.lonmin) * k / m;
    v.push_back(steps({lon, b.latmin}, {0, (b.latmax - b.latmin) / 30}, 31));
  }
  for (int k = 0; k <= p; ++k) {
    const double lat = b.latmin + (b.latmax - b.latmin) * k / p;
    v.push_back(steps({b.lonmax, lat}, {-(b.lonmax - b.lonmin) / 30, 0}, 31));
  }
  return v;
}

// Which drawer draws: a line-file type (GEBCO 3, GSHHS 5, selection
// polygon 6) with clipping on or off, or the grid over a box (type 0).
struct AntipodeCase {
  int iproj;
  int type;
  bool clip;
  GridBox box;
  const char* name;
};

void PrintTo(const AntipodeCase& c, std::ostream* os) { *os << c.name; }

class MapAntipode : public ::testing::TestWithParam<AntipodeCase> {};

TEST_P(MapAntipode, NoSegmentJumpsAcrossTheAntipodeAndNoneOtherIsLost) {
  const AntipodeCase& c = GetParam();
  const std::string dir = makeTempDir();
  const bool grid = c.type == 0;
  const std::vector<std::vector<LonLat>> data = curvesByTheAntipode(c.iproj);
  // The lines drawn, each as its vertices and its kind of way.
  std::vector<std::pair<std::vector<LonLat>, bool>> lines;
  std::string answers = c.clip ? "" : "10\nn\n";
  if (grid) {
    for (const auto& l : gridLines(c.box)) lines.push_back({l, false});
  } else if (c.type == 6) {
    // One polygon a file.
    for (size_t i = 0; i < data.size(); ++i) {
      const std::string f = dir + "/poly" + std::to_string(i) + ".txt";
      writeFileBytes(f, curveText(6, data[i]));
      answers += "6\n" + f + "\n";
      lines.push_back({data[i], true});
    }
  } else {
    std::string text;
    for (size_t i = 0; i < data.size(); ++i) {
      text += curveText(c.type, data[i]);
      lines.push_back({data[i], true});
    }
    writeFileBytes(dir + "/lines.txt", text);
    answers += std::to_string(c.type) + "\n" + dir + "/lines.txt\n";
  }
  const std::vector<LonLat> calibration = calibrationCurve(c.box);
  writeFileBytes(dir + "/calibration.txt", curveText(3, calibration));
  answers += "3\n" + dir + "/calibration.txt\n";
  lines.push_back({calibration, true});
  // The map as it is (no fit), the box, grid lines of 30 intervals with
  // ticks of no length, or no grid.
  char box[200];
  std::snprintf(box, sizeof box, "21\n%g\n22\n%g\n11\n%g\n12\n%g\n", c.box.lonmin, c.box.lonmax,
                c.box.latmin, c.box.latmax);
  const std::string settings =
      "15\nn\n320\n" + std::string(box) + (grid ? "31\n30\n33\n0\n" : "40\n0\n") + "99\n";
  ProgramRun r = lineMap(c.iproj, "", settings, answers, dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("far outside the page"), std::string::npos);
  const std::string ps = readFileBytes(dir + "/map.ps");

  // The page against the formulas' plane: page = a + M (x, y), from the
  // calibration curve's three vertices.
  const std::vector<std::pair<double, double>> cal = lastPath(ps);
  ASSERT_EQ(cal.size(), 3u);
  double px[3], py[3];
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(textbookImage(c.iproj, calibration[i], px[i], py[i]));
  const double det = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
  ASSERT_GT(std::fabs(det), 1e-6);
  double m[2][2], a[2];
  for (int k = 0; k < 2; ++k) {
    const double q0 = k ? cal[0].second : cal[0].first;
    const double q1 = (k ? cal[1].second : cal[1].first) - q0;
    const double q2 = (k ? cal[2].second : cal[2].first) - q0;
    m[k][0] = (q1 * (py[2] - py[0]) - q2 * (py[1] - py[0])) / det;
    m[k][1] = ((px[1] - px[0]) * q2 - (px[2] - px[0]) * q1) / det;
    a[k] = q0 - m[k][0] * px[0] - m[k][1] * py[0];
  }
  auto page = [&](double x, double y, double& u, double& v) {
    u = a[0] + m[0][0] * x + m[0][1] * y;
    v = a[1] + m[1][0] * x + m[1][1] * y;
  };

  std::vector<Expected> expected;
  int lifted = 0;
  for (const auto& l : lines) {
    for (size_t i = 1; i < l.first.size(); ++i) {
      Expected e{};
      e.judged = judge(c.iproj, l.first[i - 1], l.first[i], l.second, e);
      if (e.judged == Judged::Lifted) {
        ++lifted;
        continue;
      }
      page(e.x0, e.y0, e.x0, e.y0);
      page(e.x1, e.y1, e.x1, e.y1);
      expected.push_back(e);
    }
  }
  // The drawn segments against the expected ones: printed with two
  // decimals, the calibration's rounding growing with the distance.
  std::vector<std::pair<double, double>> pts;
  std::vector<Segment> drawn;
  for (const Segment& s : segments(ps, pts))
    if (s.x0 != s.x1 || s.y0 != s.y1) drawn.push_back(s);
  auto matches = [](const Segment& s, const Expected& e) {
    const double tol = 0.5 + 2e-4 * std::max({std::fabs(e.x0), std::fabs(e.y0), std::fabs(e.x1),
                                               std::fabs(e.y1)});
    auto near = [tol](double x, double y, double u, double v) {
      return std::fabs(x - u) < tol && std::fabs(y - v) < tol;
    };
    return (near(s.x0, s.y0, e.x0, e.y0) && near(s.x1, s.y1, e.x1, e.y1)) ||
           (near(s.x0, s.y0, e.x1, e.y1) && near(s.x1, s.y1, e.x0, e.y0));
  };
  // Every drawn segment is one of the lines' that may be drawn; every one
  // that must be drawn is.
  for (const Segment& s : drawn) {
    EXPECT_TRUE(std::any_of(expected.begin(), expected.end(),
                            [&](const Expected& e) { return matches(s, e); }))
        << c.name << ": (" << s.x0 << ", " << s.y0 << ") to (" << s.x1 << ", " << s.y1 << ")";
  }
  for (const Expected& e : expected) {
    if (e.judged != Judged::Drawn) continue;
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Segment& s) { return matches(s, e); }))
        << c.name << ": (" << e.x0 << ", " << e.y0 << ") to (" << e.x1 << ", " << e.y1 << ") not drawn";
  }
  // The lines do pass the antipode (the grid of a polar map does not).
  if (!(grid && polarMap(c.iproj))) {
    EXPECT_GT(lifted, 0) << c.name;
  }
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

std::vector<AntipodeCase> antipodeCases() {
  static const char* const names[] = {"EqualAreaPolar", "EqualAreaOblique", "StereographicPolar",
                                      "StereographicOblique"};
  const GridBox polarBox{-90, 270, -90, 70}, pacific{90, 300, -60, 60},
      world{-180, 180, -80, 80};
  std::vector<AntipodeCase> v;
  static std::vector<std::string> keep;
  keep.reserve(64);
  for (int p = 5; p <= 8; ++p) {
    const std::string base = names[p - 5];
    const GridBox& lineBox = polarMap(p) ? polarBox : pacific;
    for (int type : {3, 5, 6})
      for (bool clip : {true, false}) {
        keep.push_back(base + (type == 3 ? "Gebco" : type == 5 ? "Gshhs" : "Polygon") +
                       (clip ? "Clipped" : "Unclipped"));
        v.push_back({p, type, clip, lineBox, keep.back().c_str()});
      }
    keep.push_back(base + "GridWorld");
    v.push_back({p, 0, true, world, keep.back().c_str()});
    if (!polarMap(p)) {
      keep.push_back(base + "GridPacific");
      v.push_back({p, 0, true, pacific, keep.back().c_str()});
    }
  }
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    EqualAreaAndStereographic, MapAntipode, ::testing::ValuesIn(antipodeCases()),
    [](const ::testing::TestParamInfo<AntipodeCase>& i) { return std::string(i.param.name); });

}  // namespace

// Maps drawn by the program on every projection, with the start-up grid and
// a line file whose curves run round the globe: nothing beyond the horizon
// is drawn, no segment jumps across the page (nor across the antipode of
// the equal-area and stereographic maps' centre), a map fitted to its grid
// draws nothing outside the rectangle it is fitted into, a box the
// projection hides is said to be so without a pause, and Ghostscript reads
// the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"
#include "tests/support/linefile_text.h"

namespace {

const std::string kExe = buildPath("program/mecsel");
const double kPi = 3.14159265358979323846;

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

// A map without events (the first nodal planes, nothing read) on projection
// iproj, after the answers `before` (set-ups shared by several
// projections), with the map-menu answers `settings` before the run and the
// answers `lines` in the line-file dialogue; written to dir/map.ps.
ProgramRun lineMap(int iproj, const std::string& before, const std::string& settings,
                   const std::string& lines, const std::string& dir) {
  return runProgram(kExe, dir,
                    "\n2001\n" + before + chooseProjection(iproj) +
                        "341\nn\n342\nn\n343\nn\n"  // grid and line files only
                        + settings + "1000\n\nmap.ps\n" + lines + "99\n20\n\n99\n9999\n");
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
  bool have = false;
  double px = 0, py = 0;
  for (const std::string& line : splitLines(ps)) {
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
                                "15\nn\n320\n40\n0\n99\n"  // the map as it is, no grid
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


// The vertices of the drawn lines of a PostScript file, in drawing order:
// the moveto and lineto points between a newpath and its stroke. Text
// positions (a moveto outside a path) are not vertices.
std::vector<std::pair<double, double>> pathVertices(const std::string& ps) {
  std::vector<std::pair<double, double>> pts;
  bool inPath = false;
  for (const std::string& line : splitLines(ps)) {
    std::istringstream l(line);
    std::string first;
    if (!(l >> first)) continue;
    if (first == "newpath") {
      inPath = true;
      continue;
    }
    if (first == "stroke" || first == "fill" || first == "closepath") {
      inPath = false;
      continue;
    }
    if (!inPath) continue;
    std::istringstream m(line);
    double x, y;
    std::string op, rest;
    if (!(m >> x >> y >> op) || (m >> rest)) continue;
    if (op == "M" || op == "moveto" || op == "L" || op == "lineto") pts.emplace_back(x, y);
  }
  return pts;
}

// The vertices a map of the line file `lines` alone (no grid) draws on
// projection `iproj`, after the answers `before` (set-ups shared by
// several projections), with clipping off: the points are drawn as read,
// not folded into the box's window. The map keeps the start-up scale (2.5
// cm a radius, the origin at (10, 8) cm), so that every near vertex is on
// the page: a map fitted to its grid draws nothing outside the rectangle
// that frames the grid's drawn lines, and a vertex between them and the
// horizon may lie beyond it. The map is written to `dir`/map.ps.
std::vector<std::pair<double, double>> drawnVertices(int iproj, const std::string& before,
                                                     const std::string& lines,
                                                     const std::string& dir) {
  writeFileBytes(dir + "/lines.txt", lines);
  ProgramRun r =
      lineMap(iproj, before, "15\nn\n320\n40\n0\n99\n", "10\nn\n3\n" + dir + "/lines.txt\n", dir);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("total nb of plotted curves =       1"), std::string::npos) << r.output;
  return pathVertices(readFileBytes(dir + "/map.ps"));
}

// Every projection that hides points, through the real program: one curve
// along a great circle through the map's centre (through the North Pole
// for the polar maps, along the meridians 0 and 180 through the oblique
// centre (0, 45), along the equator from the central meridian 0 for the
// transverse Mercator). Its vertices lie at signed angular distances d from
// the centre; eight of them within 50 degrees, the others beyond the
// horizon: 90 degrees from the centre (60 for the perspective seen under 60
// degrees, whose horizon lies at arccos sin 30; 90 for the equal-area and
// stereographic maps told to reach 90 degrees from their centre). Only the
// eight may be drawn, as one polyline in file order, and each where the
// formula puts it. On the unit sphere the images lie on a line through the
// centre at the signed distance
//   orthographic        u = sin d
//   perspective (60)    u = cos 30 sin d / (1 - sin 30 cos d)
//   gnomonic            u = tan d
//   equal-area          u = sin(d/2)
//   stereographic       u = tan(d/2)
//   transverse Mercator u = atanh(cos lat sin(lon - lon0)) = atanh sin d,
// and, on the ellipsoid, u = PROJ's easting of the point (below), so the
// page positions are A + u B for two vectors A (centre and offsets) and B
// (scale and direction), fitted by least squares.
struct FarSideCase {
  int iproj;
  const char* name;
  double centreLat;  // 90 polar, 45 oblique, 0 the equator
  double horizon;    // degrees from the centre
  double (*u)(double d);
};

double orthoU(double d) { return std::sin(d); }
double gnomU(double d) { return std::tan(d); }
double perspU(double d) { return std::cos(kPi / 6) * std::sin(d) / (1 - 0.5 * std::cos(d)); }
double tmercU(double d) { return std::atanh(std::sin(d)); }
double laeaU(double d) { return std::sin(d / 2); }
double stereU(double d) { return std::tan(d / 2); }

// The eight near vertices on the equator of GRS80, metres from
//   echo "D 0" | proj -f %.10f +proj=tmerc +ellps=GRS80 +lon_0=0
// in equatorial radii.
double tmercEllipsoidU(double d) {
  const double near[8] = {-50, -35, -20, -5, 10, 25, 40, 50};
  const double easting[8] = {-6455393.1487195510, -4166056.0492766472, -2273363.7246837011,
                             -557310.0440788110,  1118928.8957227289,  2876429.1501702508,
                             4869525.7480067117,  6455393.1487195510};
  for (int i = 0; i < 8; ++i)
    if (std::fabs(d * 180 / kPi - near[i]) < 1e-9) return easting[i] / 6378137.0;
  ADD_FAILURE() << "no PROJ value at " << d * 180 / kPi;
  return 0;
}

const double kDist[] = {-170, -140, -115, -95, -50, -35, -20, -5,
                        10,   25,   40,   50,  95,  120, 150, 175};

// The vertex at distance d (degrees) as latitude and longitude.
std::pair<double, double> vertexAt(double centreLat, double d) {
  if (centreLat == 0) return {0, d};
  if (centreLat == 90) return d > 0 ? std::make_pair(90 - d, 30.0) : std::make_pair(90 + d, -150.0);
  // Northwards along the meridian 0 from (0, 45), over the North Pole onto
  // the meridian 180; southwards over the South Pole likewise.
  const double lat = centreLat + d;
  if (lat > 90) return {180 - lat, 180};
  if (lat < -90) return {-180 - lat, 180};
  return {lat, 0};
}

void PrintTo(const FarSideCase& c, std::ostream* os) { *os << c.name; }

class MapFarSideEvery : public ::testing::TestWithParam<FarSideCase> {};

TEST_P(MapFarSideEvery, DrawsExactlyTheNearVerticesWhereTheFormulaPutsThem) {
  const FarSideCase& c = GetParam();
  std::ostringstream f;
  f << "1 " << std::size(kDist) << "\n";
  std::vector<double> near;
  for (double d : kDist) {
    const auto ll = vertexAt(c.centreLat, d);
    f << ll.first << " " << ll.second << "\n";
    if (std::fabs(d) < c.horizon) near.push_back(d);
  }
  ASSERT_EQ(near.size(), 8u);
  // The perspective is seen under 60 degrees, the equal-area and
  // stereographic maps reach 90 degrees from their centre: the angle is
  // set on projection 5, which all of them share (sangle1).
  const bool setsAngle = c.horizon == 60 || (c.iproj >= 5 && c.iproj <= 8);
  const std::string before =
      setsAngle ? "300\n5\n99\n1\n" + std::to_string(static_cast<int>(c.horizon)) + "\n99\n99\n"
                : "";
  const std::string dir = makeTempDir();
  const std::vector<std::pair<double, double>> v = drawnVertices(c.iproj, before, f.str(), dir);
  ASSERT_EQ(v.size(), near.size()) << c.name;
  double su = 0, suu = 0, sx = 0, sy = 0, sux = 0, suy = 0;
  const double n = static_cast<double>(near.size());
  for (size_t i = 0; i < near.size(); ++i) {
    const double u = c.u(near[i] * kPi / 180);
    su += u;
    suu += u * u;
    sx += v[i].first;
    sy += v[i].second;
    sux += u * v[i].first;
    suy += u * v[i].second;
  }
  const double den = n * suu - su * su;
  const double bx = (n * sux - su * sx) / den, by = (n * suy - su * sy) / den;
  const double ax = (sx - bx * su) / n, ay = (sy - by * su) / n;
  // A map, not a dot: a radius is 2.5 cm, 70.9 points.
  EXPECT_GT(std::hypot(bx, by), 15.0) << c.name;
  // Page positions are printed with two decimals.
  for (size_t i = 0; i < near.size(); ++i) {
    const double u = c.u(near[i] * kPi / 180);
    EXPECT_NEAR(v[i].first, ax + u * bx, 0.05) << c.name << " d = " << near[i];
    EXPECT_NEAR(v[i].second, ay + u * by, 0.05) << c.name << " d = " << near[i];
  }
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(
    HidingProjections, MapFarSideEvery,
    ::testing::Values(FarSideCase{9, "OrthographicPolar", 90, 90, orthoU},
                      FarSideCase{10, "OrthographicOblique", 45, 90, orthoU},
                      FarSideCase{11, "PerspectivePolar", 90, 60, perspU},
                      FarSideCase{12, "PerspectiveOblique", 45, 60, perspU},
                      FarSideCase{17, "GnomonicPolar", 90, 90, gnomU},
                      FarSideCase{18, "GnomonicOblique", 45, 90, gnomU},
                      FarSideCase{1, "TransverseMercator", 0, 90, tmercU},
                      FarSideCase{2, "TransverseMercatorEllipsoid", 0, 90, tmercEllipsoidU},
                      FarSideCase{5, "EqualAreaPolar", 90, 90, laeaU},
                      FarSideCase{6, "EqualAreaOblique", 45, 90, laeaU},
                      FarSideCase{7, "StereographicPolar", 90, 90, stereU},
                      FarSideCase{8, "StereographicOblique", 45, 90, stereU}),
    [](const ::testing::TestParamInfo<FarSideCase>& i) { return std::string(i.param.name); });

// ---- the fit of the map to the page ----------------------------------------

// The rectangle the fit maps the grid into: 17 x 26 cm with its lower-left
// corner at (2, 2) cm, in PostScript points (28.35 a centimetre). Points
// are written with two decimals.
const double kCm = 28.35;
const double kRectLeft = 2 * kCm, kRectWidth = 17 * kCm;
const double kRectBottom = 2 * kCm, kRectHeight = 26 * kCm;
const double kPrinted = 0.02;

// A grid box (degrees) as answers to the grid menu; empty: the start-up box.
struct Box {
  const char* name;
  const char* answers;
};
const Box kStartUp{"StartUp", ""};
const Box kWorld{"World", "21\n-180\n22\n180\n11\n-80\n12\n80\n"};
const Box kPolar{"Polar", "21\n-180\n22\n180\n11\n0\n12\n90\n"};
const Box kPacific{"Pacific", "21\n90\n22\n300\n11\n-80\n12\n80\n"};
const Box kPacificNarrow{"PacificNarrow", "21\n160\n22\n200\n11\n-80\n12\n80\n"};
const Box kPoleToPole{"PoleToPole", "21\n-80\n22\n80\n11\n-90\n12\n90\n"};

struct FitCase {
  int iproj;
  Box box;
  int nptsgrid;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.iproj << c.box.name << c.nptsgrid;
}

std::vector<FitCase> fitCases() {
  std::vector<FitCase> v;
  for (int p = 1; p <= 25; ++p)
    for (const Box& b : {kStartUp, kWorld})
      for (int n : {3, 30}) v.push_back({p, b, n});
  for (int p : {5, 7, 9, 11, 17})
    for (int n : {3, 30}) v.push_back({p, kPolar, n});
  return v;
}

class MapFit : public ::testing::TestWithParam<FitCase> {};

// With "scale to fit grid" on (the start-up setting), every segment of the
// grid lies in the rectangle, whatever the projection and the box: the
// projection chosen as a new user would, the grid lines in 3 intervals (the
// start-up value) or 30. Ticks are given no length: ticks and labels stand
// outside the box on purpose, in the margin round the rectangle. With lines
// of 30 intervals, which follow the curved lines closely, the grid also
// fills the rectangle's width or height (to 80 %); with 3 the fit takes
// the bulge of the true lines between the drawn chords.
TEST_P(MapFit, EveryGridSegmentLiesInTheRectangle) {
  const FitCase& c = GetParam();
  const std::string dir = makeTempDir();
  ProgramRun r = runProgram(kExe, dir,
                            "\n2001\n" + chooseProjection(c.iproj) +
                                "341\nn\n342\nn\n343\nn\n340\nn\n"
                                "320\n31\n" + std::to_string(c.nptsgrid) + "\n33\n0\n" +
                                c.box.answers + "99\n"
                                "1000\n\nmap.ps\n"
                                "20\n\n"
                                "99\n"
                                "9999\n");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("ZERO OR NOT FINITE SCALE"), std::string::npos);
  std::vector<std::pair<double, double>> pts;
  const std::vector<Segment> segs = segments(readFileBytes(dir + "/map.ps"), pts);
  double xmin = 1e30, xmax = -1e30, ymin = 1e30, ymax = -1e30;
  int drawn = 0;
  for (const Segment& s : segs) {
    if (s.x0 == s.x1 && s.y0 == s.y1) continue;
    ++drawn;
    for (const auto& q : {std::make_pair(s.x0, s.y0), std::make_pair(s.x1, s.y1)}) {
      EXPECT_GE(q.first, kRectLeft - kPrinted);
      EXPECT_LE(q.first, kRectLeft + kRectWidth + kPrinted);
      EXPECT_GE(q.second, kRectBottom - kPrinted);
      EXPECT_LE(q.second, kRectBottom + kRectHeight + kPrinted);
      xmin = std::min(xmin, q.first);
      xmax = std::max(xmax, q.first);
      ymin = std::min(ymin, q.second);
      ymax = std::max(ymax, q.second);
    }
  }
  ASSERT_GT(drawn, 0);
  // (The modified polyconic's construction leaves the corners of the
  // start-up box without a place, where PROJ's has none: its lines end short
  // of the region the fit holds.)
  if (c.nptsgrid == 30 && !(c.iproj == 14 && std::string(c.box.name) == kStartUp.name)) {
    EXPECT_TRUE(xmax - xmin >= 0.8 * kRectWidth || ymax - ymin >= 0.8 * kRectHeight)
        << (xmax - xmin) / kRectWidth << " " << (ymax - ymin) / kRectHeight;
  }
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryProjectionAndBox, MapFit, ::testing::ValuesIn(fitCases()),
    [](const ::testing::TestParamInfo<FitCase>& i) {
      return "P" + std::to_string(i.param.iproj) + i.param.box.name + "Lines" +
             std::to_string(i.param.nptsgrid);
    });

// ---- nothing drawn outside the fitted map ------------------------------------

// A catalogue of events in the HASH layout, one every 8 degrees of latitude
// from 88 S to 88 N (23 rows) and every 20 degrees of longitude from 180 W
// to 160 E (18 columns), 414 events, with mechanisms of every kind.
constexpr int kEventRows = 23, kEventColumns = 18;
std::string worldEvents() {
  std::string text;
  int id = 0;
  char line[200];
  for (int lat = -88; lat <= 88; lat += 8) {
    for (int lon = -180; lon < 180; lon += 20) {
      ++id;
      std::snprintf(line, sizeof line,
                    "2000  1  1  0  0  0.000 %8d %9.5f %10.5f  10.000  3.000 %4d %3d %4d   5   5"
                    "   10  0.10   10  0.10 A\n",
                    100000 + id, static_cast<double>(lat), static_cast<double>(lon),
                    (id * 37) % 360, 30 + id % 60, (id * 53) % 360 - 180);
      text += line;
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

// The paths of a PostScript file, from newpath to stroke, in order: their
// vertices and whether they are filled.
struct PsPath {
  std::vector<std::pair<double, double>> v;
  bool filled = false;
};

std::vector<PsPath> psPaths(const std::string& ps) {
  std::vector<PsPath> paths;
  bool in = false;
  for (const std::string& line : splitLines(ps)) {
    std::istringstream l(line);
    std::string first;
    if (!(l >> first)) continue;
    if (first == "newpath") {
      paths.emplace_back();
      in = true;
      continue;
    }
    if (!in) continue;
    if (first == "stroke") {
      in = false;
      continue;
    }
    if (line.find(" fill") != std::string::npos) paths.back().filled = true;
    std::istringstream m(line);
    double x, y;
    std::string op, rest;
    if (!(m >> x >> y >> op) || (m >> rest)) continue;
    if (op == "moveto" || op == "lineto" || op == "M" || op == "L") paths.back().v.emplace_back(x, y);
  }
  return paths;
}

// The mean of a polygon's vertices, its closing vertex (a repeat of the
// first) left out.
std::pair<double, double> centroid(const PsPath& p) {
  size_t n = p.v.size();
  if (n > 1 && p.v.front() == p.v.back()) --n;
  double x = 0, y = 0;
  for (size_t i = 0; i < n; ++i) {
    x += p.v[i].first;
    y += p.v[i].second;
  }
  return {x / static_cast<double>(n), y / static_cast<double>(n)};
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

// ---- every event the projection places, on the fitted map or counted -------

// A catalogue in the HASH layout with an event at every point of a lattice:
// longitudes lon0 + k dlon (k < nlon), latitudes lat0 + j dlat (j < nlat).
std::string latticeEvents(double lon0, double dlon, int nlon, double lat0, double dlat, int nlat) {
  std::string text;
  int id = 0;
  char line[200];
  for (int j = 0; j < nlat; ++j) {
    for (int k = 0; k < nlon; ++k) {
      ++id;
      std::snprintf(line, sizeof line,
                    "2000  1  1  0  0  0.000 %8d %9.5f %10.5f  10.000  3.000 %4d %3d %4d   5   5"
                    "   10  0.10   10  0.10 A\n",
                    100000 + id, lat0 + j * dlat, lon0 + k * dlon, (id * 37) % 360, 30 + id % 60,
                    (id * 53) % 360 - 180);
      text += line;
    }
  }
  return text;
}

// The epicentres of a map of the catalogue `events` (filled circles, the
// start-up symbol), and how many the console says it leaves off the map.
struct EventMap {
  int drawn = 0;
  int inPage = 0;  // of those drawn, the ones on the A4 page
  int off = 0;
  double left = 1e30, right = -1e30;  // of the events drawn (points)
  std::string output;
};

EventMap eventMap(const std::string& dir, const std::string& events, const std::string& projection,
                  const std::string& box, bool fit) {
  writeFileBytes(dir + "/events.hash", events);
  ProgramRun r = runProgram(kExe, dir,
                            "\n1000\n1001\n" + dir + "/events.hash\n2001\n" + projection +
                                "342\nn\n343\nn\n340\nn\n" + (fit ? "" : "15\nn\n") + "320\n" +
                                box + "99\n"
                                "1000\n\nmap.ps\n"
                                "20\n\n"
                                "99\n"
                                "9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  EventMap m;
  m.output = r.output;
  for (const PsPath& p : psPaths(readFileBytes(dir + "/map.ps"))) {
    if (!p.filled || p.v.size() != 20) continue;
    ++m.drawn;
    const auto at = centroid(p);
    m.inPage += at.first >= 0 && at.first <= 595 && at.second >= 0 && at.second <= 842;
    m.left = std::min(m.left, at.first);
    m.right = std::max(m.right, at.first);
  }
  const std::string said = " nb of events off the map =";
  const size_t k = r.output.find(said);
  if (k != std::string::npos) m.off = std::atoi(r.output.c_str() + k + said.size());
  return m;
}

struct HoldCase {
  int iproj;
  Box box;
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.iproj << c.box.name; }

std::vector<HoldCase> holdCases() {
  std::vector<HoldCase> v;
  for (int p = 1; p <= 25; ++p)
    for (const Box& b : {kStartUp, kWorld, kPacific, kPacificNarrow}) v.push_back({p, b});
  return v;
}

// The boxes whose visible part runs off towards infinity: the gnomonic's
// horizon (17, 18: it crosses every one of these boxes), the
// stereographic's antipode (8: (180, -45), in every box but the start-up
// one), the transverse Mercator's equator 90 degrees from its meridian (1,
// 2: at 90 E and W, in the world and Pacific boxes) and the meridians on
// which the modified polyconic's construction turns over (14: its
// meridians' images grow without end next to them, beyond the start-up
// box). Every other map holds its box's visible part.
bool runsOff(int iproj, const Box& b) {
  if (iproj == 17 || iproj == 18) return true;
  const bool startUp = std::string(b.name) == kStartUp.name;
  const bool narrow = std::string(b.name) == kPacificNarrow.name;
  if ((iproj == 1 || iproj == 2) && !startUp && !narrow) return true;
  return !startUp && (iproj == 8 || iproj == 14);
}

class MapFitHolds : public ::testing::TestWithParam<HoldCase> {};

// An event every 5 degrees of longitude and 4 of latitude round the globe,
// mapped with the fit and without (the start-up scale): the fitted map draws
// every event the projection places in the box, that the map without the
// fit draws (on the page or off it), but for those it says it leaves off;
// it leaves none off where the box's visible part has a bound.
TEST_P(MapFitHolds, EveryPlacedEventIsDrawnOrCounted) {
  const HoldCase& c = GetParam();
  const std::string events = latticeEvents(-180, 5, 72, -88, 4, 45);
  const std::string dir = makeTempDir();
  const EventMap fitted = eventMap(dir, events, chooseProjection(c.iproj), c.box.answers, true);
  const EventMap free = eventMap(dir, events, chooseProjection(c.iproj), c.box.answers, false);
  EXPECT_EQ(fitted.drawn + fitted.off, free.drawn);
  EXPECT_EQ(fitted.inPage, fitted.drawn);
  if (!runsOff(c.iproj, c.box)) {
    EXPECT_EQ(fitted.off, 0);
    EXPECT_EQ(fitted.output.find("nb of events off the map"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProjectionAndBox, MapFitHolds, ::testing::ValuesIn(holdCases()),
    [](const ::testing::TestParamInfo<HoldCase>& i) {
      return "P" + std::to_string(i.param.iproj) + i.param.box.name;
    });

// The perspective seen from above (165 W, 0) with the box 90..300 by
// -60..60 and an event every 10 degrees of longitude and 12 of latitude in
// it: under every angle of view the fitted map draws every event that the
// map without the fit draws on the page, those next to the horizon too.
TEST(MapFitHoldsEvents, PerspectiveSeenFromAboveThePacific) {
  const std::string events = latticeEvents(90, 10, 22, -60, 12, 11);
  const std::string box = "21\n90\n22\n300\n11\n-60\n12\n60\n";
  for (int angle : {10, 30, 60, 90, 150}) {
    const std::string projection = "300\n12\n99\n1\n" + std::to_string(angle) +
                                   "\n99\n1\n-165\n2\n0\n99\n99\n";
    const std::string dir = makeTempDir();
    const EventMap fitted = eventMap(dir, events, projection, box, true);
    const EventMap free = eventMap(dir, events, projection, box, false);
    EXPECT_GT(free.inPage, 0) << angle;
    EXPECT_EQ(fitted.drawn, free.inPage) << angle;
    EXPECT_EQ(fitted.off, 0) << angle;
  }
}

// ---- a box whose region runs off towards infinity ------------------------------

struct RunawayCase {
  const char* name;
  std::string projection;  // the projection menu's answers
  std::string box;         // the grid menu's answers
  bool angle;              // the map has a largest distance from its centre
};

void PrintTo(const RunawayCase& c, std::ostream* os) { *os << c.name; }

std::vector<RunawayCase> runawayCases() {
  const std::string world = "21\n-180\n22\n180\n11\n-80\n12\n80\n";
  return {
      {"StereographicOn75E10N", "300\n8\n99\n99\n1\n75\n2\n10\n99\n1\n75\n2\n10\n99\n",
       world + "23\n30\n13\n20\n", true},
      {"GnomonicOn140E20S", "300\n18\n99\n1\n140\n2\n-20\n99\n1\n140\n2\n-20\n99\n",
       world + "23\n20\n13\n10\n", false},
      {"PolarGnomonicToTheEquator", "300\n17\n99\n1\n0\n2\n60\n99\n",
       "21\n-180\n22\n180\n11\n0\n12\n85\n23\n45\n13\n15\n", false},
      {"PolarStereographicToTheSouthPole", "300\n7\n99\n99\n99\n",
       "21\n-180\n22\n180\n11\n-90\n12\n80\n23\n30\n13\n30\n", true},
      {"ModifiedPolyconicOn100E", "300\n14\n99\n99\n1\n100\n99\n99\n99\n99\n1\n100\n99\n",
       world + "23\n30\n13\n20\n", false},
      {"TransverseMercatorOn71EBy20", "300\n1\n99\n1\n71\n99\n1\n71\n99\n",
       world + "23\n20\n13\n20\n", false},
      {"EllipsoidalTransverseMercatorOn45W",
       "300\n2\n99\n99\n1\n-45\n99\n1\n-45\n99\n", world + "23\n30\n13\n20\n", false},
  };
}

class MapRunsOff : public ::testing::TestWithParam<RunawayCase> {};

// Boxes that reach a point the projection sends to infinity, with centres,
// boxes and steps of their own, an event every 5 degrees of longitude and 4
// of latitude: the fitted map says so without a pause, with the values to
// change (the largest distance from the centre too, on the azimuthal maps
// that have one), draws every event the map without the fit places on the
// page but those it counts, and is not squeezed into a corner of the page:
// the events drawn spread over half the rectangle's width (17 cm) at least.
TEST_P(MapRunsOff, SaidWithoutAPauseTheMapReadable) {
  const RunawayCase& c = GetParam();
  const std::string events = latticeEvents(-180, 5, 72, -88, 4, 45);
  const std::string dir = makeTempDir();
  const EventMap fitted = eventMap(dir, events, c.projection, c.box, true);
  const EventMap free = eventMap(dir, events, c.projection, c.box, false);
  const std::vector<std::string> lines = splitLines(fitted.output);
  std::vector<std::string> note = {" THE PROJECTION SENDS PART OF THE GRID BOX",
                                   " TOWARDS INFINITY: THE MAP HOLDS THE PART",
                                   " WHERE ITS SCALE IS AT MOST 10 TIMES",
                                   " ITS LEAST IN THE BOX; LINES BEYOND ARE CUT",
                                   " ==> NARROW THE GRID BOX (MAP MENU 320)"};
  if (c.angle) {
    note.push_back("     OR THE MAXIMUM ANGLE FROM THE CENTRE");
    note.push_back("     (PROJECTION: MAP MENU 300)");
  }
  const int at = expectBlock(lines, note);
  ASSERT_GE(at, 0) << fitted.output;
  EXPECT_EQ(countLine(lines, note[0]), 1);
  const int grid = findLine(lines, " PLOTTING LAT LONG GRID", at);
  ASSERT_GT(grid, at);
  for (int i = at; i < grid; ++i) EXPECT_EQ(lines[i].find("HIT RETURN"), std::string::npos);
  if (!c.angle) {
    EXPECT_EQ(fitted.output.find("MAXIMUM ANGLE"), std::string::npos);
  }
  // Without the fit nothing is said of it.
  EXPECT_EQ(free.output.find("TOWARDS INFINITY"), std::string::npos);
  EXPECT_EQ(fitted.drawn + fitted.off, free.drawn);
  EXPECT_EQ(fitted.inPage, fitted.drawn);
  EXPECT_GE(fitted.right - fitted.left, 0.5 * 17.0 / 2.54 * 72.0);
}

INSTANTIATE_TEST_SUITE_P(OwnCentresAndBoxes, MapRunsOff, ::testing::ValuesIn(runawayCases()),
                         [](const ::testing::TestParamInfo<RunawayCase>& i) {
                           return std::string(i.param.name);
                         });

// A box that runs off is said whether or not an event is left off: one
// event at the stereographic's centre, drawn; no count.
TEST(MapRunsOffNote, SaidWithNoEventOff) {
  const std::string dir = makeTempDir();
  const EventMap m = eventMap(dir, latticeEvents(75, 5, 1, 10, 4, 1),
                              "300\n8\n99\n99\n1\n75\n2\n10\n99\n1\n75\n2\n10\n99\n",
                              "21\n-180\n22\n180\n11\n-80\n12\n80\n", true);
  EXPECT_EQ(m.drawn, 1);
  EXPECT_EQ(m.off, 0);
  EXPECT_NE(m.output.find(" TOWARDS INFINITY: THE MAP HOLDS THE PART"), std::string::npos);
  EXPECT_EQ(m.output.find("nb of events off the map"), std::string::npos);
}

// The modified polyconic on a box that keeps away from the meridians its
// construction turns over on (central meridian -120, 150..-150 by -40..40,
// and 0 with -60..60 by -30..30): the box has a bound, and the fitted map
// draws every event the map without the fit places, counting none off:
// where the construction drops a square root neither places one.
TEST(MapFitHoldsEvents, ModifiedPolyconicPlacesNoEventItCannotDraw) {
  struct Case {
    int centre;
    std::string box;
  };
  for (const Case& c : {Case{-120, "21\n150\n22\n210\n11\n-40\n12\n40\n"},
                        Case{0, "21\n-60\n22\n60\n11\n-30\n12\n30\n"}}) {
    const std::string cm = std::to_string(c.centre);
    const std::string projection =
        "300\n14\n99\n99\n1\n" + cm + "\n99\n99\n99\n99\n1\n" + cm + "\n99\n";
    const std::string events = latticeEvents(-180, 0.5, 720, -44, 0.5, 177);
    const std::string dir = makeTempDir();
    const EventMap fitted = eventMap(dir, events, projection, c.box, true);
    const EventMap free = eventMap(dir, events, projection, c.box, false);
    EXPECT_EQ(fitted.output.find("TOWARDS INFINITY"), std::string::npos) << c.centre;
    EXPECT_EQ(fitted.off, 0) << c.centre;
    EXPECT_EQ(fitted.drawn, free.drawn) << c.centre;
    EXPECT_GT(fitted.drawn, 1000) << c.centre;
  }
}

// ---- a box the projection hides -----------------------------------------------

// A map run that draws a coastline (coast_world.txt, 5 curves), then a
// second page with the grid alone, and the end, after the map-menu answers
// `setup`; the run must reach its end in step, the coastline drawn.
ProgramRun coastlineTwoPages(const std::string& dir, const std::string& setup) {
  copyTestData(dir, "projection/coast_world.txt");
  ProgramRun r = runProgram(kExe, dir,
                            "\n2001\n" + setup +
                                "1000\n\nmap.ps\n"
                                "3\n" + dir + "/coast_world.txt\n99\n"
                                "340\nn\n"
                                "1000\n\n"  // a new page, the grid alone
                                "20\n\n"
                                "99\n"
                                "9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("total nb of plotted curves =       5"), std::string::npos);
  return r;
}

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

// A box of no size, on the visible side, keeps the refusal of a window of
// no size, with its pause (answered here, as are the grid's warnings that
// its increments give no line in a box of no size).
TEST(MapPointBox, AWindowOfNoSizeIsRefused) {
  const std::string dir = makeTempDir();
  ProgramRun r = runProgram(kExe, dir,
                            "\n2001\n343\nn\n340\nn\n320\n21\n10\n22\n10\n11\n20\n12\n20\n99\n"
                            "1000\n\nmap.ps\n"
                            "\n\n\n"  // the pauses: the refusal, the grid's two increments
                            "20\n\n"
                            "99\n"
                            "9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  const std::vector<std::string> lines = splitLines(r.output);
  EXPECT_TRUE(hasLines(lines, {" GIVES A ZERO OR NOT FINITE SCALE:",
                               " ===> REFUSED, PREVIOUS TRANSFORM KEPT"}));
  EXPECT_FALSE(hasLine(lines, " NO PART OF THE GRID BOX IS ON THE VISIBLE SIDE"));
}

// ---- answer files stay in step -----------------------------------------------

// The number of segments of non-zero length on each page of a PostScript
// file.
std::vector<int> segmentsPerPage(const std::string& ps) {
  std::vector<int> pages;
  size_t from = 0;
  for (;;) {
    const size_t end = ps.find("showpage", from);
    if (end == std::string::npos) break;
    std::vector<std::pair<double, double>> pts;
    int n = 0;
    for (const Segment& s : segments(ps.substr(from, end - from), pts))
      n += !(s.x0 == s.x1 && s.y0 == s.y1);
    pages.push_back(n);
    from = end + 8;
  }
  return pages;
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

// ---- a map origin the projection cannot place ---------------------------------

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
  auto across = [](double a, double b, double lo, double hi) {
    const double q = (hi - lo) / 4;
    return std::fabs(b - a) > (hi - lo) / 2 && std::min(a, b) < lo + q && std::max(a, b) > hi - q;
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

// ---- the antipode of the equal-area and stereographic maps ------------------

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

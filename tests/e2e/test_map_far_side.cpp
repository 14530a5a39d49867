// The far side of the maps that hide points: the oblique orthographic draws
// only the near half of the equator, and every projection that hides points
// draws exactly the near vertices of a great circle through its centre,
// where its formula puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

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
// those of its paths, from a newpath to its stroke. Text positions (a
// moveto outside a path) are not vertices.
std::vector<std::pair<double, double>> pathVertices(const std::string& ps) {
  std::vector<std::pair<double, double>> pts;
  for (const PsPath& p : psPaths(ps)) pts.insert(pts.end(), p.v.begin(), p.v.end());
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

}  // namespace

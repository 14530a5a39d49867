// The events a map run does not draw, said on the console: how many lie
// outside the grid box, on the hidden side of the map, where the projection
// gives them no place (the ellipsoidal transverse Mercator beyond the reach
// of its series), and off the fitted map, one line each, without a pause,
// only where there are some. Each case maps a lattice of events of its own
// with the program, counts the epicentres drawn in the PostScript, and
// compares every count with one made by hand: the box's bounds, the angular
// distance from the map's centre, the gnomonic's and the transverse
// Mercator's textbook formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

double rd(double degrees) { return degrees * kPi / 180.0; }

// The longitude from lon0 to lon, in (-180, 180].
double fromMeridian(double lon, double lon0) {
  double d = std::fmod(lon - lon0, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d <= -180.0) d += 360.0;
  return d;
}

// The cosine of the angular distance between two points (degrees).
double cosDistance(double lon, double lat, double lon0, double lat0) {
  return std::sin(rd(lat0)) * std::sin(rd(lat)) +
         std::cos(rd(lat0)) * std::cos(rd(lat)) * std::cos(rd(lon - lon0));
}

// What becomes of an event, by hand: drawn on the map; placed but off the
// fitted map; placed, on the map or off it (not told apart); outside the
// grid box; on the hidden side; placed by the side but with no place on the
// map; or too near a limit for a hand count (left out of the catalogue).
enum class Fate { Drawn, Off, Placed, Outside, Hidden, NoPlace, Near };

struct Case {
  const char* name;
  std::string projection;  // the map menu's answers that set it up
  std::string box;         // the grid menu's answers
  bool fit;
  double lon0, dlon;  // the lattice of events: nlon by nlat
  int nlon;
  double lat0, dlat;
  int nlat;
  Fate (*fate)(double lon, double lat);
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// What the run says and draws.
struct Said {
  int drawn = 0;
  int outside = 0, hidden = 0, noPlace = 0, off = 0;
  std::string output;
  std::string file;
};

Said run(const Case& c, const std::vector<std::pair<double, double>>& events) {
  const std::string dir = makeTempDir();
  std::string text;
  char line[200];
  for (size_t i = 0; i < events.size(); ++i) {
    std::snprintf(line, sizeof line,
                  "2001  2  3  4  5  6.000 %8zu %9.4f %10.4f  12.000  2.500  %3zu  45  -90   5   5"
                  "   10  0.10   10  0.10 A\n",
                  200000 + i, events[i].second, events[i].first, (i * 17) % 360);
    text += line;
  }
  writeFileBytes(dir + "/events.hash", text);
  const ProgramRun r = runProgram(kExe, dir,
                                  "\n1000\n1001\n" + dir + "/events.hash\n2001\n" + c.projection +
                                      "342\nn\n343\nn\n340\nn\n" + (c.fit ? "" : "15\nn\n") +
                                      "320\n" + c.box + "99\n1000\n\nmap.ps\n20\n\n99\n9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  Said s;
  s.output = r.output;
  s.file = dir + "/map.ps";
  for (const PsPath& p : psPaths(readFileBytes(s.file))) s.drawn += p.filled && p.v.size() == 20;
  s.outside = countSaid(r.output, " nb of events outside the grid box =");
  s.hidden = countSaid(r.output, " nb of events on the hidden side =");
  s.noPlace = countSaid(r.output, " nb of events with no place on the map =");
  s.off = countSaid(r.output, " nb of events off the map =");
  return s;
}

// ---- the cases' hand counts ---------------------------------------------------

// A point on the horizon up to this cosine is too near to call.
constexpr double kNearHorizon = 0.02;

Fate hemisphere(double lon, double lat, double lon0, double lat0) {
  const double c = cosDistance(lon, lat, lon0, lat0);
  if (std::fabs(c) < kNearHorizon) return Fate::Near;
  return c < 0.0 ? Fate::Hidden : Fate::Drawn;
}

// The orthographic centred on (40 E, 35 N), the world box: the far
// hemisphere hidden.
Fate orthographicWorld(double lon, double lat) { return hemisphere(lon, lat, 40, 35); }

// The orthographic centred on (160 W, 20 N), the box 120 W..30 W by 60 S..30
// N: whatever lies outside it, then the far hemisphere (the Andes among it).
Fate orthographicAmericas(double lon, double lat) {
  if (lon < -120 || lon > -30 || lat < -60 || lat > 30) return Fate::Outside;
  return hemisphere(lon, lat, -160, 20);
}

// The start-up Mercator with the box 100 E..150 E by 10 S..40 N.
Fate mercatorRegional(double lon, double lat) {
  return lon >= 100 && lon <= 150 && lat >= -10 && lat <= 40 ? Fate::Drawn : Fate::Outside;
}

// The gnomonic centred on (140 E, 20 S), the world box from 90 S to 60 N:
// north of 60 N outside; the far hemisphere hidden; the fit holds the part
// within 10 times the least scale 1 / cos^2 c (1, at the centre, on its
// tracing lattice): the disk of radius tan c = 3 round the centre. Its
// width fills the 17 cm of the rectangle from its left edge, its height
// does not fill the rectangle's: a point (x, y) of the gnomonic (PROJ's
// +proj=gnom +R=1 +lon_0=140 +lat_0=-20) with x < -3 is off the map, one
// with |x|, |y| < 3 on it, one with |x| <= 3 < |y| left out (it depends on
// where the rectangle's height lies), one with x > 3 placed, on the map or
// off it (where the top edge's labels need the scale shrunk to keep below
// the page's header, the map keeps its lower-left corner and the
// rectangle's right part shows more of it).
Fate gnomonic(double lon, double lat) {
  if (lat > 60) return Fate::Outside;
  const double c = cosDistance(lon, lat, 140, -20);
  if (std::fabs(c) < kNearHorizon) return Fate::Near;
  if (c < 0.0) return Fate::Hidden;
  const double dl = rd(lon - 140), p = rd(lat), p0 = rd(-20);
  const double x = std::cos(p) * std::sin(dl) / c;
  const double y = (std::cos(p0) * std::sin(p) - std::sin(p0) * std::cos(p) * std::cos(dl)) / c;
  constexpr double kEdge = 3.0, kNear = 0.05;
  if (std::fabs(std::fabs(x) - kEdge) < kNear) return Fate::Near;
  if (x < -kEdge) return Fate::Off;
  if (x > kEdge) return Fate::Placed;
  if (std::fabs(y) > kEdge - kNear) return Fate::Near;
  return Fate::Drawn;
}

// The transverse Mercator on 60 E, the world box: more than 90 degrees from
// the central meridian hidden. The sphere's places every other point, on
// the map or beyond its scale bound. The ellipsoid's series (GRS80) holds
// while the abscissa on the conformal sphere, eta' = asinh(sin dl /
// hypot(tan chi, cos dl)) with chi the conformal latitude, stays within
// 2.38: on the equator atanh(sin dl), to 79.42 degrees from the meridian.
Fate transverseSide(double dl) {
  if (std::fabs(std::fabs(dl) - 90.0) < 0.5) return Fate::Near;
  return std::fabs(dl) > 90.0 ? Fate::Hidden : Fate::Placed;
}

Fate sphericalTransverse(double lon, double) {
  return transverseSide(fromMeridian(lon, 60));
}

Fate ellipsoidalTransverse(double lon, double lat) {
  const double dl = fromMeridian(lon, 60);
  const Fate side = transverseSide(dl);
  if (side != Fate::Placed) return side;
  const double e = 0.0818191910428158;  // GRS80
  const double s = std::sin(rd(lat));
  const double chi = std::atan(std::sinh(std::atanh(s) - e * std::atanh(e * s)));
  const double eta = std::asinh(std::sin(rd(dl)) / std::hypot(std::tan(chi), std::cos(rd(dl))));
  if (std::fabs(std::fabs(eta) - 2.38) < 0.03) return Fate::Near;
  return std::fabs(eta) > 2.38 ? Fate::NoPlace : Fate::Drawn;
}

const std::string kWorld = "21\n-180\n22\n180\n11\n-80\n12\n80\n";

std::vector<Case> cases() {
  auto oblique = [](int iproj, const std::string& lon, const std::string& lat) {
    const std::string at = "1\n" + lon + "\n2\n" + lat + "\n99\n";
    return "300\n" + std::to_string(iproj) + "\n99\n" + at + at;
  };
  auto transverse = [](int iproj) {
    const std::string at = "1\n60\n99\n";
    return "300\n" + std::to_string(iproj) + "\n99\n" + (iproj == 2 ? "99\n" : "") + at + at;
  };
  return {
      {"OrthographicOn40E35N", oblique(10, "40", "35"), kWorld, true, -175, 10, 36, -75, 15, 11,
       orthographicWorld},
      {"OrthographicOn160W20NABoxOfTheAmericas", oblique(10, "-160", "20"),
       "21\n-120\n22\n-30\n11\n-60\n12\n30\n", true, -155, 5, 28, -58, 6, 16,
       orthographicAmericas},
      {"MercatorRegionalBoxUnfitted", "", "21\n100\n22\n150\n11\n-10\n12\n40\n", false, -170, 12,
       30, -70, 11, 13, mercatorRegional},
      {"GnomonicOn140E20S", oblique(18, "140", "-20"), "21\n-180\n22\n180\n11\n-90\n12\n60\n",
       true, -175, 7.5, 48, -85, 7, 25, gnomonic},
      {"SphericalTransverseMercatorOn60E", transverse(1), kWorld, true, -178.75, 2.5, 144, -12,
       4, 7, sphericalTransverse},
      {"EllipsoidalTransverseMercatorOn60E", transverse(2), kWorld, true, -178.75, 2.5, 144,
       -12, 4, 7, ellipsoidalTransverse},
      {"EllipsoidalTransverseMercatorOn60EUnfitted", transverse(2), kWorld, false, -178.75, 2.5,
       144, -12, 4, 7, ellipsoidalTransverse},
  };
}

class MapEventsSaid : public ::testing::TestWithParam<Case> {};

// Every event of the catalogue is drawn or counted under its reason, each
// count the hand count; a reason's line is said only where it has events,
// in one note without a pause, after the epicentres are drawn.
TEST_P(MapEventsSaid, EveryEventIsDrawnOrCountedByItsReason) {
  const Case& c = GetParam();
  std::vector<std::pair<double, double>> events;
  int expected[7] = {0, 0, 0, 0, 0, 0, 0};
  for (int j = 0; j < c.nlat; ++j) {
    for (int i = 0; i < c.nlon; ++i) {
      const double lon = c.lon0 + i * c.dlon, lat = c.lat0 + j * c.dlat;
      const Fate f = c.fate(lon, lat);
      if (f == Fate::Near) continue;
      ++expected[static_cast<int>(f)];
      events.emplace_back(lon, lat);
    }
  }
  auto n = [&expected](Fate f) { return expected[static_cast<int>(f)]; };
  const Said s = run(c, events);
  EXPECT_EQ(s.outside, n(Fate::Outside));
  EXPECT_EQ(s.hidden, n(Fate::Hidden));
  EXPECT_EQ(s.noPlace, n(Fate::NoPlace));
  EXPECT_EQ(s.drawn + s.off, n(Fate::Drawn) + n(Fate::Off) + n(Fate::Placed));
  EXPECT_GE(s.drawn, n(Fate::Drawn));
  EXPECT_GE(s.off, n(Fate::Off));
  EXPECT_EQ(s.drawn + s.off + s.outside + s.hidden + s.noPlace, static_cast<int>(events.size()));
  // Each reason said only where it has events; the ellipsoid's series
  // named where it leaves events without a place.
  for (const auto& [line, k] : {std::make_pair("outside the grid box", s.outside),
                                std::make_pair("on the hidden side", s.hidden),
                                std::make_pair("with no place on the map", s.noPlace),
                                std::make_pair("off the map", s.off)}) {
    EXPECT_EQ(countOf(s.output, std::string(" nb of events ") + line + " ="), k > 0 ? 1 : 0)
        << line;
  }
  EXPECT_EQ(countOf(s.output, " WHERE THE ELLIPSOIDAL SERIES DOES NOT HOLD"), s.noPlace > 0 ? 1 : 0);
  // One note, after the epicentres, without a pause.
  const std::vector<std::string> lines = splitLines(s.output);
  const int drawnAt = findLine(lines, " PLOTTING EPICENTERS");
  ASSERT_GT(drawnAt, 0);
  int first = -1, last = -1;
  for (int k = 0; k < static_cast<int>(lines.size()); ++k) {
    if (lines[static_cast<size_t>(k)].rfind(" nb of events ", 0) != 0) continue;
    if (first < 0) first = k;
    last = k;
  }
  if (first >= 0) {
    EXPECT_GT(first, drawnAt);
    EXPECT_EQ(lines[static_cast<size_t>(first) - 1], " @" + std::string(49, '='));
    for (int k = first; k <= last; ++k)
      EXPECT_EQ(lines[static_cast<size_t>(k)].find('@'), std::string::npos) << lines[k];
  }
  EXPECT_EQ(s.output.find("HIT RETURN TO CONTINUE", static_cast<size_t>(drawnAt)),
            std::string::npos);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(s.file));
}

INSTANTIATE_TEST_SUITE_P(OwnCentresBoxesAndEvents, MapEventsSaid, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return std::string(i.param.name);
                         });

// A map that draws every event says nothing of them: the Andes on the
// orthographic centred over them.
TEST(MapEventsSaidNothing, EveryEventDrawn) {
  Case c{"Andes", "300\n10\n99\n1\n-70\n2\n-15\n99\n1\n-70\n2\n-15\n99\n", kWorld, true,
         -78, 2, 5, -40, 3, 15, nullptr};
  std::vector<std::pair<double, double>> events;
  for (int j = 0; j < c.nlat; ++j)
    for (int i = 0; i < c.nlon; ++i) events.emplace_back(c.lon0 + i * c.dlon, c.lat0 + j * c.dlat);
  const Said s = run(c, events);
  EXPECT_EQ(s.drawn, 75);
  EXPECT_EQ(s.output.find("nb of events"), std::string::npos);
}

// At a pole the Sanson-Flamsteed (22) draws every meridian's end at one
// point: the map's steps east and north of an event there (along the great
// circles through it, each way) come out as one and the same stretch along
// the pole's parallel, so an azimuth whose east and north parts cancel on it
// has no direction. The strike-slip event at 90 N (strike 90, dip 90, rake
// 0: its P and T axes horizontal, at 45 and 135 degrees) has its SHmax at
// 45 degrees: sin 45 east plus cos 45 north is drawn; its Shmin at 135, sin
// 135 east plus cos 135 north, is nothing, and its pair is not drawn. The
// run says so, without a pause (the answers stay in step), and draws the
// other event's four symbols and this one's two.
TEST(MapStressSaid, APairWithNoDirectionAtAPoleIsSaid) {
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/events.hash", hashEvent(1, 90, -120, 90, 90, 0) +
                                           hashEvent(2, 60, -120, 90, 90, 0));
  const ProgramRun r = runProgram(
      kExe, dir,
      "\n1000\n1001\n" + dir +
          "/events.hash\n2001\n300\n22\n99\n1\n144\n2\n0\n99\n"
          "320\n21\n-168\n22\n-88\n11\n47\n12\n90\n99\n341\nn\n343\nn\n340\nn\n"
          "1000\n\nmap.ps\n20\n\n99\n9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  const std::string said = " nb of Shmin symbols not drawn =       1\n"
                           " NO DIRECTION ON THE MAP AT THEIR EVENTS\n"
                           " (SUCH AS A POLE DRAWN AS A POINT)\n";
  EXPECT_NE(r.output.find(said), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("SHmax symbols not drawn"), std::string::npos);
  EXPECT_EQ(leftOut(r.output, "events"), 0);
  // The stress pairs: arrows of 7 points and bars of 4, filled (the
  // epicentres' circles have 20).
  int pairs = 0;
  for (const PsPath& p : psPaths(readFileBytes(dir + "/map.ps")))
    pairs += p.filled && (p.v.size() == 7 || p.v.size() == 4);
  EXPECT_EQ(pairs, 4 + 2);
}

}  // namespace

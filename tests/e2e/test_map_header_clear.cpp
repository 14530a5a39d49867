// The page's header clear of a fitted map: whatever the text angle, the
// header's lines stand upright above the map, and no ink of the map (its
// lines, ticks, labels, epicentre, stress and point symbols) reaches the
// header's ink. Ghostscript measures the ink: each map page is cut in two
// PostScript files, the header's texts and the map, and the bounding box
// of what each paints is read back (tests/e2e/page_ink_fixture.h). Every event in the box is still drawn
// (its symbols counted in the plot file), a map whose symbols keep clear
// of the header stays as it was, and what is left out is said.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/e2e/page_ink_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// ---- events, answers, runs --------------------------------------------------

// An event at (lon, lat) with the strike, dip and rake of its first nodal
// plane.
struct Event {
  double lon, lat;
  int strike, dip, rake;
};

// A lattice of nlon by nlat events from (lon0, lat0); `mechanism` gives
// each its strike, dip and rake from its index.
std::vector<Event> lattice(double lon0, double dlon, int nlon, double lat0, double dlat, int nlat,
                           void (*mechanism)(int i, Event& e)) {
  std::vector<Event> v;
  for (int a = 0; a < nlon; ++a)
    for (int b = 0; b < nlat; ++b) {
      Event e{lon0 + a * dlon, lat0 + b * dlat, 0, 45, -90};
      mechanism(static_cast<int>(v.size()), e);
      v.push_back(e);
    }
  return v;
}

// Normal faults of strikes spread round the compass.
void normalFaults(int i, Event& e) {
  e.strike = (i * 17) % 360;
  e.dip = 45;
  e.rake = -90;
}
// Reverse faults, likewise.
void reverseFaults(int i, Event& e) {
  e.strike = (i * 23) % 360;
  e.dip = 40;
  e.rake = 90;
}
// Vertical strike-slip faults striking N45E. Right-lateral (rake 180): a
// shear that shortens the ground along N45E of the fault's frame, turned by
// the strike, shortens it east-west, so SHmax lies east-west. Left-lateral
// (rake 0): shortening along N135E of the frame, turned by the strike,
// north-south.
void rightLateralN45E(int, Event& e) {
  e.strike = 45;
  e.dip = 90;
  e.rake = 180;
}
void leftLateralN45E(int, Event& e) {
  e.strike = 45;
  e.dip = 90;
  e.rake = 0;
}

std::string hashEvents(const std::vector<Event>& events) {
  std::string text;
  char line[200];
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    std::snprintf(line, sizeof line,
                  "2001  2  3  4  5  6.000 %8zu %9.4f %10.4f  12.000  2.500  %3d %3d %4d   5   5"
                  "   10  0.10   10  0.10 A\n",
                  300000 + i, e.lat, e.lon, e.strike, e.dip, e.rake);
    text += line;
  }
  return text;
}

// A fitted map of `events` (the first nodal planes; none read when there
// are none): after the text angle
// (none when empty: main menu 330, entry 33, with the plot opened first,
// the map then on its second page), the projection's answers and the map
// menu's `settings` (symbols, switches), the grid menu's `box`; the line
// files off, and the point dialogue given `points` (off when empty).
ProgramRun eventMap(const std::string& dir, const std::vector<Event>& events,
                    const std::string& angle, const std::string& projection,
                    const std::string& settings, const std::string& box,
                    const std::string& points = "") {
  writeFileBytes(dir + "/events.hash", hashEvents(events));
  const std::string read = events.empty() ? "" : "1000\n1001\n" + dir + "/events.hash\n";
  const std::string opening = angle.empty() ? "" : "10\n\nmap.ps\n330\n33\n" + angle + "\n99\n";
  return runProgram(kExe, dir,
                    "\n" + read + opening + "2001\n" + projection +
                        settings + (points.empty() ? "343\nn\n" : "") + "340\nn\n320\n" + box +
                        "99\n1000\n" + (angle.empty() ? "\nmap.ps\n" : "\n") + points +
                        "20\n\n99\n9999\n");
}

// ---- the ink of a page -------------------------------------------------------

// The filled paths of a plot file by their number of vertices: filled
// circles have 20, filled squares 5, stress arrows 7, stress bars and
// filled triangles 4.
std::map<size_t, int> filledPaths(const std::string& ps) {
  std::map<size_t, int> n;
  for (const PsPath& p : psPaths(ps))
    if (p.filled) ++n[p.v.size()];
  return n;
}

// The run ended in step and Ghostscript reads its plot; the map page's
// header is upright (no text of it turned) and its ink lies wholly above
// the map's: gives the gap between them (points).
double expectHeaderClear(const ProgramRun& r, const std::string& dir, const std::string& name) {
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  const std::string file = dir + "/map.ps";
  EXPECT_TRUE(ghostscriptReads(file));
  const MapPage page = lastMapPage(readFileBytes(file));
  EXPECT_EQ(page.header().find("rotate"), std::string::npos) << name << ": the header turned";
  const Ink header = headerInk(page, dir + "/ink");
  const Ink map = mapInk(page, dir + "/ink");
  EXPECT_TRUE(header.any && map.any) << name;
  EXPECT_LT(map.y1, header.y0) << name << ": the map's ink reaches " << map.y1
                               << " pt, the header's comes down to " << header.y0;
  return header.y0 - map.y1;
}

// ---- the header clear of every map ------------------------------------------

// The grid box 0..40 by -70..70 on the Lambert cylindrical equal-area map,
// with the grid's lines and marks, or without them: a tall map whose top
// row of events stands on the top of the fitted rectangle.
const std::string kTallBox = "21\n0\n22\n40\n11\n-70\n12\n70\n";
const std::string kNoGrid = "40\n0\n";
const std::string kLambertCylindrical = chooseProjection(23);
// Epicentres only.
const std::string kEpicentres = "342\nn\n";
// Stress symbols only (dmapsh2's own epicentre symbols where their type is
// not 0).
const std::string kStressOnly = "341\nn\n";

struct ClearCase {
  const char* name;
  std::string angle;       // the text angle set before the map (none: empty)
  std::string projection;  // the projection's answers
  std::string settings;    // the map menu's answers: symbols and switches
  std::string box;         // the grid menu's answers
  std::vector<Event> events;
  std::map<size_t, int> filled;  // the filled paths drawn, by vertices, by hand
  bool tight;  // the symbols on the top row drove the shrink: the map's ink
               // comes to within 1.5 pt of the header
};

void PrintTo(const ClearCase& c, std::ostream* os) { *os << c.name; }

std::vector<ClearCase> clearCases() {
  const std::vector<Event> tall = lattice(0, 10, 5, -70, 20, 8, normalFaults);  // 40 events
  return {
      // The circles of 0.4 cm of the top row reached over the header's
      // third line.
      {"LambertCylindricalEpicentresOf04Cm", "", kLambertCylindrical, kEpicentres,
       kTallBox + kNoGrid, tall, {{20, 40}}, true},
      // Stress symbols of 0.2 and 0.1 cm reached through its second line:
      // each event's circle twice (the epicentres, then the stress step's)
      // and four symbols.
      {"LambertCylindricalStressOf02And01", "", kLambertCylindrical,
       "315\n10\n0.2\n20\n0.1\n99\n", kTallBox + kNoGrid, tall, {{20, 80}, {7, 80}, {4, 80}},
       true},
      // SHmax only, north-south arrows of 0.05 cm: 1.2 L = 0.3 cm above the
      // top row.
      {"VerticalArrowsOf005Cm", "", kLambertCylindrical,
       kStressOnly + "315\n10\n0.05\n30\n0\n40\n2\n99\n", kTallBox + kNoGrid,
       lattice(0, 10, 5, -70, 20, 8, leftLateralN45E), {{7, 80}}, true},
      // A text angle turned the header down over the map's top labels.
      {"TextAngle30WithTheGrid", "30", kLambertCylindrical, kEpicentres, kTallBox, tall,
       {{20, 40}}, false},
      // A tall Mercator filling the page's height, its labels turned on end.
      {"TextAngle90TallMercator", "90", chooseProjection(15), kEpicentres + "315\n10\n0.5\n99\n",
       "21\n-10\n22\n10\n11\n-75\n12\n75\n13\n15\n",
       lattice(-10, 10, 3, -75, 15, 11, normalFaults), {{20, 33}}, false},
      // Circles of 0.8 cm on a narrow Mollweide, the pole row at 80 N.
      {"MollweideEpicentresOf08Cm", "", chooseProjection(24), kEpicentres + "315\n10\n0.8\n99\n",
       "21\n0\n22\n60\n11\n-80\n12\n80\n" + kNoGrid, lattice(0, 20, 4, -80, 40, 5, normalFaults),
       {{20, 20}}, true},
      // The oblique stereographic on (20 E, 45 N), tall, with filled
      // squares and small SHmax symbols (Sh type -1).
      {"ObliqueStereographicSquaresAndStress", "",
       "300\n8\n99\n99\n1\n20\n2\n45\n99\n1\n20\n2\n45\n99\n",
       "315\n10\n0.3\n20\n0.15\n30\n-4\n40\n-1\n99\n", "21\n10\n22\n30\n11\n20\n12\n70\n" + kNoGrid,
       lattice(10, 10, 3, 20, 10, 6, normalFaults), {{5, 36}, {7, 36}, {4, 36}}, true},
      // The Lambert conic, its corners highest, with filled triangles and
      // SHmax arrows alone.
      {"LambertConicTrianglesAndArrows", "", chooseProjection(3),
       kStressOnly + "315\n10\n0.5\n30\n-3\n40\n2\n99\n",
       "21\n-10\n22\n10\n11\n20\n12\n70\n" + kNoGrid, lattice(-10, 10, 3, 20, 10, 6, reverseFaults),
       {{4, 18}, {7, 36}}, true},
  };
}

class MapHeaderClear : public ::testing::TestWithParam<ClearCase> {};

// Whatever the text angle and the symbols, the header stands upright and
// no ink of the map reaches it; every event of the box is drawn with all
// its symbols, and none is said to be left out.
TEST_P(MapHeaderClear, NoInkOfTheMapReachesTheHeader) {
  REQUIRE_GHOSTSCRIPT();
  const ClearCase& c = GetParam();
  const std::string dir = makeTempDir();
  const ProgramRun r = eventMap(dir, c.events, c.angle, c.projection, c.settings, c.box);
  const double gap = expectHeaderClear(r, dir, c.name);
  if (c.tight) {
    EXPECT_LT(gap, 1.5) << c.name << ": the map shrank more than its symbols need";
  }
  const std::string ps = readFileBytes(dir + "/map.ps");
  if (!c.angle.empty()) {
    EXPECT_NE(ps.find("rotate"), std::string::npos) << "no text turned";
  }
  EXPECT_EQ(filledPaths(ps), c.filled);
  EXPECT_EQ(r.output.find("nb of events"), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(TextsAnglesAndSymbols, MapHeaderClear,
                         ::testing::ValuesIn(clearCases()),
                         [](const ::testing::TestParamInfo<ClearCase>& i) { return i.param.name; });

// ---- maps whose symbols keep clear of the header stay as they were --------

// The middles of the filled paths with `vertices` vertices, taken two by two
// (a stress symbol's pair: their middle is the epicentre), or one by one.
std::vector<std::pair<double, double>> places(const std::string& ps, size_t vertices, bool pairs) {
  std::vector<std::pair<double, double>> v;
  const PsPath* first = nullptr;
  for (const PsPath& p : psPaths(ps)) {
    if (!p.filled || p.v.size() != vertices) continue;
    if (!pairs) {
      v.push_back(centroid(p));
    } else if (!first) {
      first = &p;
    } else {
      const auto a = centroid(*first), b = centroid(p);
      v.emplace_back((a.first + b.first) / 2, (a.second + b.second) / 2);
      first = nullptr;
    }
  }
  return v;
}

// The fitted rectangle's top (the 767.9 pt: a millimetre below the
// three-line header) and bottom (2 cm), where the tall box's top and bottom
// rows stand when nothing shrinks the map.
constexpr double kRectTop = 767.93, kRectBottomPt = 56.70;

struct KeptCase {
  const char* name;
  std::string settings;
  void (*mechanism)(int, Event&);
  size_t vertices;
  bool pairs;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class MapHeaderKept : public ::testing::TestWithParam<KeptCase> {};

// Symbols on the top row whose ink stays below the header's (circles of
// 0.15 cm; east-west arrows of 0.05 cm, 0.054 cm high either side) change
// nothing: the top and bottom rows stand on the rectangle's edges, as
// without symbols.
TEST_P(MapHeaderKept, SmallSymbolsLeaveTheMapAsItWas) {
  REQUIRE_GHOSTSCRIPT();
  const KeptCase& c = GetParam();
  const std::string dir = makeTempDir();
  const ProgramRun r = eventMap(dir, lattice(0, 10, 5, -70, 20, 8, c.mechanism), "",
                                kLambertCylindrical, c.settings, kTallBox + kNoGrid);
  expectHeaderClear(r, dir, c.name);
  const std::string ps = readFileBytes(dir + "/map.ps");
  const auto at = places(ps, c.vertices, c.pairs);
  ASSERT_EQ(at.size(), 40u);
  double top = -1e30, bottom = 1e30;
  for (const auto& p : at) {
    top = std::max(top, p.second);
    bottom = std::min(bottom, p.second);
  }
  EXPECT_NEAR(top, kRectTop, 0.03);
  EXPECT_NEAR(bottom, kRectBottomPt, 0.03);
  // The arrows lie east-west: flatter than long.
  for (const PsPath& p : psPaths(ps)) {
    if (!p.filled || p.v.size() != 7) continue;
    const Bounds b = boundsOf(p);
    EXPECT_LT(b.height(), 0.5 * b.width()) << "an arrow not east-west";
  }
}

INSTANTIATE_TEST_SUITE_P(
    TopRow, MapHeaderKept,
    ::testing::Values(KeptCase{"CirclesOf015Cm", kEpicentres + "315\n10\n0.15\n99\n", normalFaults,
                               20, false},
                      KeptCase{"EastWestArrowsOf005Cm",
                               kStressOnly + "315\n10\n0.05\n30\n0\n40\n2\n99\n",
                               rightLateralN45E, 7, true}),
    [](const ::testing::TestParamInfo<KeptCase>& i) { return i.param.name; });

// ---- what is left out is said ------------------------------------------------

struct SaidCase {
  const char* name;
  std::string projection, settings, box;
  std::vector<Event> events;
  int nearHeader;  // the events said too near the header, by hand (-1: not counted)
};

void PrintTo(const SaidCase& c, std::ostream* os) { *os << c.name; }

class MapHeaderSaid : public ::testing::TestWithParam<SaidCase> {};

// Where the map cannot make room for every symbol (a box that runs off
// towards infinity, whose events beyond the scale bound come onto the map
// as it shrinks; circles of 15 cm on the tall map), no ink still reaches
// the header: each event is drawn or said.
TEST_P(MapHeaderSaid, EveryEventDrawnOrSaid) {
  REQUIRE_GHOSTSCRIPT();
  const SaidCase& c = GetParam();
  const std::string dir = makeTempDir();
  const ProgramRun r = eventMap(dir, c.events, "", c.projection, c.settings, c.box);
  expectHeaderClear(r, dir, c.name);
  const int drawn = filledPaths(readFileBytes(dir + "/map.ps"))[20];
  EXPECT_EQ(drawn + leftOut(r.output, "events"), static_cast<int>(c.events.size())) << r.output;
  if (c.nearHeader >= 0) {
    EXPECT_EQ(countSaid(r.output, " nb of events too near the header ="), c.nearHeader)
        << r.output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    NoRoom, MapHeaderSaid,
    ::testing::Values(
        // The gnomonic on (140 E, 20 S), the world box.
        SaidCase{"GnomonicWorldCirclesOf06Cm",
                 "300\n18\n99\n1\n140\n2\n-20\n99\n1\n140\n2\n-20\n99\n",
                 kEpicentres + "315\n10\n0.6\n99\n", "21\n-180\n22\n180\n11\n-80\n12\n80\n",
                 lattice(-180, 15, 24, -75, 15, 11, normalFaults), -1},
        // The rows stand (sin lat + sin 70) s above the rectangle's foot,
        // s = 25.09 cm / (2 sin 70) = 13.35 cm: 0, 2.32, 5.87, 10.23,
        // 14.87, 19.22, 22.78 and 25.09 cm; the header's foot 25.19 cm
        // above it, the page's foot 2 cm below. Circles of 15 cm reach
        // 7.485 cm over and under their centres (the top and bottom
        // vertices of the 20-gon, 0.9966 r, and the pen): the foot row
        // needs the map 5.485 cm up, and the rows then keep below the
        // header for f <= (25.19 - 7.485 - 5.485) cm / their height,
        // 12.22 cm: 0.487 for 70 N, below half. The 5 events of 70 N are
        // left out (each by itself needs 17.705 / 25.09 = 0.71, the foot
        // row 19.6 / 25.09 = 0.78), and the map shrinks to 0.536 for 50 N,
        // its circles still clear of the page's sides (the map 5 cm wide
        // between centres 7.41 cm from the left edge and 7.51 cm from the
        // right).
        SaidCase{"CirclesOf15Cm", kLambertCylindrical, kEpicentres + "315\n10\n15\n99\n",
                 kTallBox + kNoGrid, lattice(0, 10, 5, -70, 20, 8, normalFaults), 5}),
    [](const ::testing::TestParamInfo<SaidCase>& i) { return i.param.name; });

// ---- points -------------------------------------------------------------------

struct PointsCase {
  const char* name;
  const char* size;  // the points' symbol size (cm)
  int drawn, off, near;
};

void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.name; }

class MapHeaderPoints : public ::testing::TestWithParam<PointsCase> {};

// A point file on the tall map without events: the 40 points of the box's
// lattice, 5 at 80 N (above the map, in the header's band) and one at
// (100 E, 0) (beyond the rectangle's right edge, 23.3 cm from its left at
// the map's scale of 13.35 cm a unit). The top row at 70 N stands on the
// rectangle's top, a millimetre below the header: filled circles of 0.3 cm
// reach 1.5 mm over it (and the pen), and are left out; circles of 0.1 cm
// are drawn. What is left out is said, without a pause.
TEST_P(MapHeaderPoints, PointsLeftOutAreSaid) {
  REQUIRE_GHOSTSCRIPT();
  const PointsCase& c = GetParam();
  const std::string dir = makeTempDir();
  std::string text = "Points\nlongitude latitude\n";
  for (int lon = 0; lon <= 40; lon += 10) {
    for (int lat = -70; lat <= 80; lat += lat == 70 ? 10 : 20)
      text += std::to_string(lon) + " " + std::to_string(lat) + "\n";
  }
  text += "100 0\n";
  writeFileBytes(dir + "/points.txt", text);
  const ProgramRun r = eventMap(dir, {}, "", kLambertCylindrical, "341\nn\n342\nn\n",
                                kTallBox + kNoGrid,
                                "53\n-1\n54\n" + std::string(c.size) + "\n200\n" + dir +
                                    "/points.txt\n\n\n\n99\n");
  expectHeaderClear(r, dir, c.name);
  EXPECT_EQ(filledPaths(readFileBytes(dir + "/map.ps"))[20], c.drawn);
  EXPECT_EQ(countSaid(r.output, " nb of points off the map ="), c.off) << r.output;
  EXPECT_EQ(countSaid(r.output, " nb of points too near the header ="), c.near) << r.output;
}

INSTANTIATE_TEST_SUITE_P(TopRow, MapHeaderPoints,
                         ::testing::Values(PointsCase{"CirclesOf03Cm", "0.3", 35, 6, 5},
                                           PointsCase{"CirclesOf01Cm", "0.1", 40, 6, 0}),
                         [](const ::testing::TestParamInfo<PointsCase>& i) { return i.param.name; });

}  // namespace

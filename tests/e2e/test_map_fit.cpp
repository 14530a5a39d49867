// The fit of the map to its grid ("scale to fit grid", on at start-up): the
// grid's segments lie in the rectangle the map is fitted into and fill it;
// every event the projection places is drawn on the fitted map or counted
// off it; a box whose region runs off towards infinity is said without a
// pause and its map stays readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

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

// ---- every event the projection places, on the fitted map or counted -------

// A catalogue in the HASH layout with an event at every point of a lattice:
// longitudes lon0 + k dlon (k < nlon), latitudes lat0 + j dlat (j < nlat).
std::string latticeEvents(double lon0, double dlon, int nlon, double lat0, double dlat, int nlat) {
  std::string text;
  int id = 0;
  for (int j = 0; j < nlat; ++j) {
    for (int k = 0; k < nlon; ++k) {
      ++id;
      text += hashEvent(id, lat0 + j * dlat, lon0 + k * dlon, (id * 37) % 360, 30 + id % 60,
                        (id * 53) % 360 - 180);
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
// 2: at 90 E and W, in the world and Pacific boxes), and on the modified
// polyconic (14) the meridians on which its construction turns over (its
// meridians' images grow without end next to them, beyond the start-up
// box) and the edge of what it places, where its scale grows without
// bound (80 E 5 S is placed, 80 E 10 S not: in the start-up box too).
// Every other map holds its box's visible part.
bool runsOff(int iproj, const Box& b) {
  if (iproj == 17 || iproj == 18 || iproj == 14) return true;
  const bool startUp = std::string(b.name) == kStartUp.name;
  const bool narrow = std::string(b.name) == kPacificNarrow.name;
  if ((iproj == 1 || iproj == 2) && !startUp && !narrow) return true;
  return !startUp && iproj == 8;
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
  int bound = 10;          // the multiple of the least scale the fit holds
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
       world + "23\n30\n13\n20\n", false, 3},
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
                                   " WHERE ITS SCALE IS AT MOST " + std::to_string(c.bound) +
                                       " TIMES",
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

// The modified polyconic (parallels 30 and 60 N) on boxes that keep away
// from the meridians its construction turns over on: central meridian
// -120 with 150..-150, and 0 with -60..60. South of the equator, far from
// the central meridian, the construction drops a square root and places no
// point: the boxes -40..40 and -30..30 reach that edge, where the scale
// grows without bound, and the fitted map holds the part within the scale
// bound, counting the events it leaves off; the boxes 0..40 and 0..60 stay
// north of it and have a bound, and the fitted map draws every event the
// map without the fit places, counting none off. Neither map places an
// event where the construction has no point.
TEST(MapFitHoldsEvents, ModifiedPolyconicPlacesNoEventItCannotDraw) {
  struct Case {
    int centre;
    std::string box;
    bool runsOff;
    double step;  // of the lattice of events, degrees
  };
  for (const Case& c : {Case{-120, "21\n150\n22\n210\n11\n-40\n12\n40\n", true, 0.5},
                        Case{0, "21\n-60\n22\n60\n11\n-30\n12\n30\n", true, 0.5},
                        Case{-120, "21\n150\n22\n210\n11\n0\n12\n40\n", false, 1},
                        Case{0, "21\n-60\n22\n60\n11\n0\n12\n60\n", false, 1}}) {
    const std::string cm = std::to_string(c.centre);
    const std::string projection =
        "300\n14\n99\n99\n1\n" + cm + "\n99\n99\n99\n99\n1\n" + cm + "\n99\n";
    const int along = static_cast<int>(360 / c.step), up = static_cast<int>(88 / c.step) + 1;
    const std::string events = latticeEvents(-180, c.step, along, -44, c.step, up);
    const std::string dir = makeTempDir();
    const EventMap fitted = eventMap(dir, events, projection, c.box, true);
    const EventMap free = eventMap(dir, events, projection, c.box, false);
    EXPECT_EQ(fitted.output.find("TOWARDS INFINITY") != std::string::npos, c.runsOff)
        << c.centre;
    if (c.runsOff) {
      EXPECT_GT(fitted.off, 0) << c.centre;
    } else {
      EXPECT_EQ(fitted.off, 0) << c.centre;
    }
    EXPECT_EQ(fitted.drawn + fitted.off, free.drawn) << c.centre;
    EXPECT_EQ(fitted.inPage, fitted.drawn) << c.centre;
    EXPECT_GT(fitted.drawn, 1000) << c.centre;
  }
}

// The grid's lines and ticks of a map (the header's texts are no
// segments): their bounds on the page.
Bounds lineBounds(const std::string& ps) {
  Bounds lines;
  std::vector<std::pair<double, double>> pts;
  for (const Segment& g : segments(ps, pts)) {
    lines.add(g.x0, g.y0);
    lines.add(g.x1, g.y1);
  }
  return lines;
}

// The answers of the modified polyconic's set-up: its central meridian,
// parallels and origin (the second meridian proposed 2 degrees east).
std::string polyconic(const std::string& centre, const std::string& south,
                      const std::string& north, const std::string& lat0) {
  return "300\n14\n99\n99\n1\n" + centre + "\n99\n99\n1\n" + south + "\n99\n1\n" + north +
         "\n99\n1\n" + centre + "\n2\n" + lat0 + "\n99\n";
}

// The modified polyconic's world map (-180..180 by -80..80, lines in 60
// pieces), whatever its parameters: the box holds the meridians its
// construction turns over on or the edge of what it places, and the fitted
// map holds the part where its scale is at most 3 times its least, said so,
// its lines filling the rectangle's width (cut at its sides) and more than
// half of it in height. Drawn with the construction's whole region fitted,
// the maps of central meridian 132 and parallels 60 and 20 S, and of 0 with
// 20 and 60 N, filled some 251 by 34 points at the rectangle's foot: a
// sliver of the box next to the equator, half a turn from the central
// meridian, which no line passes through, lies twice as far out as the
// equator's ends.
TEST(ModifiedPolyconicWorldMap, FillsItsRectangle) {
  struct Case {
    const char* centre;
    const char* south;
    const char* north;
  };
  for (const Case& c : {Case{"132", "-60", "-20"}, Case{"0", "20", "60"}, Case{"0", "30", "60"},
                        Case{"-120", "10", "40"}, Case{"60", "-40", "-10"}}) {
    SCOPED_TRACE(std::string(c.centre) + " " + c.south + " " + c.north);
    const std::string dir = makeTempDir();
    // The origin on the central meridian at 40 degrees on the parallels'
    // side (one the construction places).
    const std::string lat0 = std::stod(c.south) < 0 ? "-40" : "40";
    const ProgramRun r = runProgram(
        kExe, dir,
        "\n2001\n" + polyconic(c.centre, c.south, c.north, lat0) +
            "341\nn\n342\nn\n343\nn\n340\nn\n320\n31\n60\n" + kWorld.answers +
            "99\n1000\n\nmap.ps\n99\n20\n\n9999\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" TOWARDS INFINITY: THE MAP HOLDS THE PART"), std::string::npos);
    const Bounds lines = lineBounds(readFileBytes(dir + "/map.ps"));
    EXPECT_NEAR(lines.x0, kRectLeft, 0.05);
    EXPECT_NEAR(lines.x1, kRectLeft + kRectWidth, 0.05);
    EXPECT_GT(lines.height(), 0.5 * kRectWidth);
    EXPECT_GE(lines.y0, kRectBottom - 0.05);
  }
}

// Regional boxes on the modified polyconic that its construction places
// whole, with parallels of their own, ticks of no length: nothing runs
// off, and the fitted map's lines fill its rectangle's width, or its height
// (below the header), within it.
TEST(ModifiedPolyconicRegionalMap, FillsItsRectangle) {
  struct Case {
    const char *centre, *south, *north, *lat0, *lat, *lon;
  };
  for (const Case& c : {Case{"8", "43", "47", "45", "42 48 1", "4 12 2"},
                        Case{"132", "-60", "-20", "-40", "-60 -20 10", "110 150 10"},
                        Case{"-70", "-10", "10", "0", "-15 15 5", "-80 -60 5"},
                        Case{"0", "30", "60", "45", "20 70 10", "-30 30 10"}}) {
    SCOPED_TRACE(std::string(c.centre) + " " + c.south + " " + c.north);
    const std::string dir = makeTempDir();
    const ProgramRun r = runProgram(
        kExe, dir,
        "\n2001\n" + polyconic(c.centre, c.south, c.north, c.lat0) +
            "341\nn\n342\nn\n343\nn\n340\nn\n320\n31\n30\n33\n0\n10\n" + c.lat + "\n20\n" +
            c.lon + "\n99\n1000\n\nmap.ps\n99\n20\n\n9999\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("TOWARDS INFINITY"), std::string::npos);
    const Bounds lines = lineBounds(readFileBytes(dir + "/map.ps"));
    EXPECT_GE(lines.x0, kRectLeft - 0.05);
    EXPECT_LE(lines.x1, kRectLeft + kRectWidth + 0.05);
    EXPECT_GE(lines.y0, kRectBottom - 0.05);
    EXPECT_TRUE(lines.width() > kRectWidth - 0.05 || lines.height() > 0.9 * kRectHeight)
        << lines.width() << " x " << lines.height();
  }
}

}  // namespace

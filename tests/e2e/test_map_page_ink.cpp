// Every symbol's ink on the page, and the header's own lines apart.
//
// A fitted map keeps the ink of the symbols at its events (epicentres,
// stress pairs as turned) on the page on all four sides: where it would
// leave the page by its left, right or bottom edge, the map shrinks and
// moves in its rectangle until it keeps on it, as it shrinks for the
// header; an event or a point that would still leave the page is left out
// and said. The header's lines (the run-information stamp and the number of
// data) are laid out from the font's widths: side by side at ordinary text
// heights, one under another where they would meet, at a smaller height
// where a line would be wider than the page, and never over the page's top.
//
// Ghostscript measures the ink (tests/e2e/page_ink_fixture.h): the map
// and each header line drawn by themselves on a page larger than A4, so
// that ink off the page shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/e2e/page_ink_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// ---- events, runs, counts -----------------------------------------------------

struct Event {
  double lon, lat;
  int strike, dip, rake;
};

// Events on every edge of the box lon0..lon1 by lat0..lat1: its corners
// and n - 1 points along each edge between them, and its centre; their
// mechanisms turn round the compass through the three regimes.
std::vector<Event> onTheEdges(double lon0, double lon1, double lat0, double lat1, int n) {
  std::vector<Event> v;
  auto add = [&v](double lon, double lat) {
    const int i = static_cast<int>(v.size());
    const int rakes[3] = {-90, 0, 90};
    v.push_back({lon, lat, (i * 37) % 360, 45 + 15 * (i % 3), rakes[i % 3]});
  };
  for (int k = 0; k <= n; ++k) {
    const double t = static_cast<double>(k) / n;
    add(lon0 + t * (lon1 - lon0), lat0);
    add(lon0 + t * (lon1 - lon0), lat1);
    if (k > 0 && k < n) {
      add(lon0, lat0 + t * (lat1 - lat0));
      add(lon1, lat0 + t * (lat1 - lat0));
    }
  }
  add(0.5 * (lon0 + lon1), 0.5 * (lat0 + lat1));
  return v;
}

std::string hashOf(const std::vector<Event>& events) {
  std::string text;
  for (size_t i = 0; i < events.size(); ++i) {
    const Event& e = events[i];
    text += hashEvent(static_cast<int>(i), e.lat, e.lon, e.strike, e.dip, e.rake);
  }
  return text;
}

// A grid box as answers to the grid menu.
std::string boxOf(double lon0, double lon1, double lat0, double lat1) {
  auto n = [](double v) {
    std::ostringstream o;
    o << v;
    return o.str();
  };
  return "21\n" + n(lon0) + "\n22\n" + n(lon1) + "\n11\n" + n(lat0) + "\n12\n" + n(lat1) + "\n";
}

// A fitted map of `events` (the first nodal planes; none read when there
// are none), the plot opened first with the plot parameters `attributes`
// (main menu 330: its entries and answers, the map then on the plot's
// second page), the projection's answers, the map menu's `settings`, the
// grid box `box` (grid menu answers), the line files off and the point
// dialogue given `points` (off when empty).
ProgramRun pageMap(const std::string& dir, const std::vector<Event>& events,
                   const std::string& attributes, const std::string& projection,
                   const std::string& settings, const std::string& box,
                   const std::string& points = "") {
  writeFileBytes(dir + "/events.hash", hashOf(events));
  const std::string read = events.empty() ? "" : "1000\n1001\n" + dir + "/events.hash\n";
  return runProgram(kExe, dir,
                    "\n" + read + "10\n\nmap.ps\n330\n" + attributes + "99\n2001\n" + projection +
                        settings + (points.empty() ? "343\nn\n" : "") + "340\nn\n320\n" + box +
                        "99\n1000\n\n" + points + "20\n\n99\n9999\n");
}

// The filled paths of the map's page by their number of vertices: filled
// circles have 20, filled squares 5, stress arrows 7, stress bars 4.
std::map<size_t, int> filledPaths(const std::string& ps) {
  std::map<size_t, int> n;
  for (const PsPath& p : psPaths(lastMapPage(ps).map))
    if (p.filled) ++n[p.v.size()];
  return n;
}

// The run ended in step and Ghostscript reads its plot; the map's ink lies
// on the page (within a pixel of the bbox device) and below the header's:
// gives the map's ink.
Ink expectOnThePage(const ProgramRun& r, const std::string& dir, const std::string& name) {
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  const std::string file = dir + "/map.ps";
  EXPECT_TRUE(ghostscriptReads(file));
  const MapPage page = lastMapPage(readFileBytes(file));
  const Ink header = headerInk(page, dir + "/ink");
  const Ink map = mapInk(page, dir + "/ink");
  EXPECT_TRUE(header.any && map.any) << name;
  EXPECT_GE(map.x0, -kBboxPixel) << name << ": ink past the page's left edge";
  EXPECT_LE(map.x1, kPageWidthPt + kBboxPixel) << name << ": ink past the page's right edge";
  EXPECT_GE(map.y0, -kBboxPixel) << name << ": ink below the page's foot";
  EXPECT_LT(map.y1, header.y0) << name << ": the map's ink reaches " << map.y1
                               << " pt, the header's comes down to " << header.y0;
  return map;
}

// The start-up symbols: epicentre circles (drawn twice at each event: by
// the epicentres' step and by the stress step) and stress symbols whose
// major size is the epicentre's.
const std::string kStartUpSymbols = "";
std::string sizes(const char* major, const char* minor) {
  return "315\n10\n" + std::string(major) + "\n20\n" + minor + "\n99\n";
}
const std::string kEpicentresOnly = "342\nn\n";
const std::string kNoGrid = "40\n0\n";

// ---- every symbol's ink on the page --------------------------------------------

struct InkCase {
  const char* name;
  std::string attributes;  // main menu 330's answers (empty: none)
  std::string projection;
  std::string settings;
  double lon0, lon1, lat0, lat1;
  int circlesPerEvent;  // filled circles each drawn event has
};

void PrintTo(const InkCase& c, std::ostream* os) { *os << c.name; }

std::string proj(int iproj) { return chooseProjection(iproj); }
// The oblique stereographic (8) and the oblique Lambert azimuthal (6) on
// (lon, lat): the projection's centre and the origin.
std::string oblique(int iproj, const char* lon, const char* lat) {
  const std::string centre = std::string("1\n") + lon + "\n2\n" + lat + "\n99\n";
  return "300\n" + std::to_string(iproj) + "\n99\n99\n" + centre + centre;
}

std::vector<InkCase> inkCases() {
  const std::string angle30 = "33\n30\n", angle90 = "33\n90\n";
  return {
      // The README's box at the start-up sizes, on the start-up Mercator.
      {"MercatorRegionalStartUpSizes", "", proj(15), kStartUpSymbols, 4, 12, 42, 48, 2},
      {"MercatorRegional04And02", "", proj(15), sizes("0.4", "0.2"), 4, 12, 42, 48, 2},
      {"MercatorWide05And025", "", proj(15), sizes("0.5", "0.25"), -30, 30, -20, 20, 2},
      {"MercatorTall1And05", "", proj(15), sizes("1", "0.5"), 0, 20, -60, 60, 2},
      {"LambertConicWide05And025", "", proj(3), sizes("0.5", "0.25"), -30, 30, 20, 60, 2},
      {"TransverseMercatorTall04And02", "", proj(1), sizes("0.4", "0.2"), 0, 20, -60, 60, 2},
      {"MollweideWorld05And025", "", proj(24), sizes("0.5", "0.25"), -180, 180, -80, 80, 2},
      {"BonneRegional1And05", angle30, proj(20), sizes("1", "0.5"), -10, 30, 30, 60, 2},
      {"ObliqueStereographic04And02", angle90, oblique(8, "20", "45"), sizes("0.4", "0.2"), 0,
       40, 30, 60, 2},
      {"ObliqueLambertAzimuthal2And1", "", oblique(6, "-60", "-30"), sizes("2", "1"), -80, -40,
       -50, -10, 2},
      {"LambertCylindricalTallEpicentresOf3Cm", "", proj(23), kEpicentresOnly + sizes("3", "1"),
       0, 40, -70, 70, 1},
      {"AlbersRegionalStressOnly05And025", angle30, proj(19), "341\nn\n" + sizes("0.5", "0.25"),
       -20, 20, 30, 50, 1},
  };
}

class MapPageInk : public ::testing::TestWithParam<InkCase> {};

// Events on every edge of the box: the map's ink stays on the page on all
// four sides and below the header, at any text angle; every event is
// drawn or said.
TEST_P(MapPageInk, EverySymbolOnThePage) {
  REQUIRE_GHOSTSCRIPT();
  const InkCase& c = GetParam();
  const std::string dir = makeTempDir();
  const std::vector<Event> events = onTheEdges(c.lon0, c.lon1, c.lat0, c.lat1, 4);
  const ProgramRun r = pageMap(dir, events, c.attributes, c.projection, c.settings,
                               boxOf(c.lon0, c.lon1, c.lat0, c.lat1));
  expectOnThePage(r, dir, c.name);
  const int drawn = filledPaths(readFileBytes(dir + "/map.ps"))[20] / c.circlesPerEvent;
  EXPECT_EQ(drawn + leftOut(r.output, "events"), static_cast<int>(events.size())) << r.output;
}

INSTANTIATE_TEST_SUITE_P(ProjectionsBoxesAndSizes, MapPageInk, ::testing::ValuesIn(inkCases()),
                         [](const ::testing::TestParamInfo<InkCase>& i) { return i.param.name; });

// The README's first map without its symbol sizes (the start-up 0.4 cm):
// the stress symbols of the event at 4.058 E reached 8.3 pt past the
// page's left edge. The map moves right just as far as its ink needs, and
// every one of the 44 events is drawn.
TEST(MapPageInkReadme, FirstMapAtTheStartUpSizes) {
  REQUIRE_GHOSTSCRIPT();
  const std::string dir = makeTempDir();
  const ProgramRun r =
      runProgram(kExe, dir,
                 "\n1000\n1001\n" + std::string(MECSEL_SOURCE_DIR) +
                     "/examples/demo_catalogue.hash\n2001\n320\n10\n42 48 1\n20\n4 12 2\n33\n0.2\n"
                     "99\n340\nn\n343\nn\n1000\n\nmap.ps\n99\n20\n\n9999\n");
  const Ink map = expectOnThePage(r, dir, "FirstMap");
  EXPECT_LT(map.x0, 1.0) << "the map moved further than its ink needs";
  EXPECT_EQ(filledPaths(readFileBytes(dir + "/map.ps"))[20], 2 * 44);
  EXPECT_EQ(leftOut(r.output, "events"), 0) << r.output;
}

// Circles of 6 cm at the corners and along the edges of a box that fills
// the rectangle's width (Mercator, 60 by 40 degrees): they reached 1 cm
// past both sides and the foot. The map shrinks until the circles on its
// two sides both touch the page's sides, no more, and moves up off the
// foot.
TEST(MapPageInkFit, AsLargeAsThePageAllows) {
  REQUIRE_GHOSTSCRIPT();
  const std::string dir = makeTempDir();
  const std::vector<Event> events = onTheEdges(-30, 30, -20, 20, 4);
  const ProgramRun r = pageMap(dir, events, "", proj(15), kEpicentresOnly + sizes("6", "1"),
                               boxOf(-30, 30, -20, 20) + kNoGrid);
  const Ink map = expectOnThePage(r, dir, "SixCentimetreCircles");
  EXPECT_LT(map.x0, 0.5);
  EXPECT_GT(map.x1, kPageWidthPt - 0.5);
  EXPECT_LT(map.y0, 0.5);
  EXPECT_EQ(filledPaths(readFileBytes(dir + "/map.ps"))[20], static_cast<int>(events.size()));
  EXPECT_EQ(r.output.find("nb of events"), std::string::npos) << r.output;
}

// Circles of 0.12 cm on the edges keep on the page where the fit puts them:
// the map is as it was, the box's corners on the rectangle's corners
// (2 cm from the page's left and foot, 19 cm from its left).
TEST(MapPageInkFit, SmallSymbolsLeaveTheMapAsItWas) {
  REQUIRE_GHOSTSCRIPT();
  const std::string dir = makeTempDir();
  const ProgramRun r = pageMap(dir, onTheEdges(4, 12, 42, 48, 4), "", proj(15),
                               kEpicentresOnly + sizes("0.12", "0.06"), boxOf(4, 12, 42, 48));
  expectOnThePage(r, dir, "SmallCircles");
  double x0 = 1e30, x1 = -1e30, y0 = 1e30;
  for (const PsPath& p : psPaths(lastMapPage(readFileBytes(dir + "/map.ps")).map)) {
    if (!p.filled || p.v.size() != 20) continue;
    const auto c = centroid(p);
    x0 = std::min(x0, c.first);
    x1 = std::max(x1, c.first);
    y0 = std::min(y0, c.second);
  }
  EXPECT_NEAR(x0, kRectLeft, 0.03);
  EXPECT_NEAR(x1, kRectLeft + kRectWidth, 0.03);
  EXPECT_NEAR(y0, kRectBottom, 0.03);
}

// The tall map of the Lambert cylindrical equal-area (23) on 0..40 by
// -70..70 stands 9.32 cm wide from 2 cm (13.35 cm to an earth radius),
// without a grid. Three events on the equator at 0, 20 and 40 E, 4.66 cm
// apart, with circles of 17 cm, which reach 8.39 cm left (the 20-gon's
// vertices either side of its leftmost point, 0.9864 r, and the pen) and
// 8.51 cm right (its vertex on the right, and the pen): the outer two
// would stand 8.39 and 8.51 cm from the page's sides, 4.1 cm apart, at
// 0.44 of the scale, below half. By itself the western event needs
// (17 - 6.39) / 9.32 of the scale (the map moved across the rectangle),
// the eastern one less, 10.49 / 9.32: the eastern one is left out, and the
// map shrinks to 0.88 for the other two, touching both sides of the page.
TEST(MapPageInkFit, TheEventThatNeedsMostIsLeftOut) {
  REQUIRE_GHOSTSCRIPT();
  const std::string dir = makeTempDir();
  const std::vector<Event> events{{0, 0, 10, 45, -90}, {20, 0, 20, 45, -90}, {40, 0, 30, 45, -90}};
  const ProgramRun r = pageMap(dir, events, "", proj(23), kEpicentresOnly + sizes("17", "1"),
                               boxOf(0, 40, -70, 70) + kNoGrid);
  const Ink map = expectOnThePage(r, dir, "SeventeenCentimetreCircles");
  EXPECT_LT(map.x0, 0.5);
  EXPECT_GT(map.x1, kPageWidthPt - 0.5);
  EXPECT_EQ(filledPaths(readFileBytes(dir + "/map.ps"))[20], 2);
  EXPECT_EQ(countSaid(r.output, " nb of events too near the page's edge ="), 1) << r.output;
  EXPECT_EQ(leftOut(r.output, "events"), 1) << r.output;
  EXPECT_NE(r.output.find("THEIR SYMBOLS WOULD LEAVE THE PAGE"), std::string::npos);
}

// A point file on the same tall map, without events: the nine points of
// 0, 20, 40 E by 70 S, 0, 70 N with filled circles of 5 cm (2.5 cm round
// their centres). Those of 70 N reach the header (at 27.19 cm, the row at
// 27.09 cm): 3 said too near the header, the one of 0 E among them. Those
// of 0 E stand on the page's 2 cm margin and those of 70 S on its foot's:
// 4 more said too near the page's edge. The two others are drawn. Points
// do not move the map: they are read after it is laid out.
TEST(MapPageInkPoints, PointsOffThePageAreSaid) {
  REQUIRE_GHOSTSCRIPT();
  const std::string dir = makeTempDir();
  std::string text = "Points\nlongitude latitude\n";
  for (int lon : {0, 20, 40})
    for (int lat : {-70, 0, 70}) text += std::to_string(lon) + " " + std::to_string(lat) + "\n";
  writeFileBytes(dir + "/points.txt", text);
  const ProgramRun r = pageMap(dir, {}, "", proj(23), "341\nn\n342\nn\n",
                               boxOf(0, 40, -70, 70) + kNoGrid,
                               "53\n-1\n54\n5\n200\n" + dir + "/points.txt\n\n\n\n99\n");
  expectOnThePage(r, dir, "FiveCentimetrePoints");
  EXPECT_EQ(filledPaths(readFileBytes(dir + "/map.ps"))[20], 2);
  EXPECT_EQ(countSaid(r.output, " nb of points too near the header ="), 3) << r.output;
  EXPECT_EQ(countSaid(r.output, " nb of points too near the page's edge ="), 4) << r.output;
  EXPECT_EQ(leftOut(r.output, "points"), 7) << r.output;
}

// ---- the header's lines apart ----------------------------------------------------

struct HeaderCase {
  const char* name;
  const char* height;  // the text height (cm)
  const char* font;    // the text font
  const char* angle;   // the text angle
  bool beside;         // "Number of data" beside the stamp's first line
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class MapHeaderLines : public ::testing::TestWithParam<HeaderCase> {};

// The ink of each header line (the stamp's three, "Number of data"): none
// meets another, all lie on the page, and the map's ink lies below them.
// At ordinary heights the lines stand as they always did, the stamp's first
// and "Number of data" side by side 2 cm below the page's top (28 cm); from
// about 1.1 cm (Helvetica) the number of data stands above the stamp.
TEST_P(MapHeaderLines, ApartAndOnThePage) {
  REQUIRE_GHOSTSCRIPT();
  const HeaderCase& c = GetParam();
  const std::string dir = makeTempDir();
  const ProgramRun r =
      pageMap(dir, onTheEdges(4, 12, 42, 48, 2),
              std::string("30\n") + c.font + "\n31\n" + c.height + "\n33\n" + c.angle + "\n",
              proj(15), sizes("0.12", "0.06"), boxOf(4, 12, 42, 48));
  expectOnThePage(r, dir, c.name);
  const MapPage page = lastMapPage(readFileBytes(dir + "/map.ps"));
  ASSERT_EQ(page.texts.size(), 4u);
  const std::vector<Ink> lines = lineInks(page, dir + "/ink");
  for (size_t i = 0; i < lines.size(); ++i) {
    const Ink& a = lines[i];
    ASSERT_TRUE(a.any) << c.name << " line " << i;
    EXPECT_GE(a.x0, -kBboxPixel) << c.name << " line " << i;
    EXPECT_LE(a.x1, kPageWidthPt + kBboxPixel) << c.name << " line " << i;
    EXPECT_LE(a.y1, kPageHeightPt + kBboxPixel) << c.name << " line " << i;
    for (size_t k = 0; k < i; ++k) {
      const Ink& b = lines[k];
      const bool apart = a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
      EXPECT_TRUE(apart) << c.name << ": lines " << k << " and " << i << " meet";
    }
  }
  // The stamp's first line, then "Number of data" (the last text drawn).
  const std::string& stamp = page.texts[0];
  const std::string& number = page.texts[3];
  ASSERT_NE(number.find("(Number of data: 9)"), std::string::npos) << number;
  const double stampY = std::atof(stamp.c_str() + stamp.find(' '));
  const double numberY = std::atof(number.c_str() + number.find(' '));
  if (c.beside) {
    EXPECT_NEAR(stampY, 28 * kCm, kPrinted);
    EXPECT_NEAR(numberY, 28 * kCm, kPrinted);
  } else {
    EXPECT_GT(numberY, stampY);
    EXPECT_GT(lines[3].y0, lines[0].y1) << c.name << ": the number of data not above the stamp";
  }
}

INSTANTIATE_TEST_SUITE_P(
    HeightsFontsAngles, MapHeaderLines,
    ::testing::Values(HeaderCase{"Helvetica03", "0.3", "1", "0", true},
                      HeaderCase{"Helvetica05Turned30", "0.5", "1", "30", true},
                      HeaderCase{"Helvetica1", "1", "1", "0", true},
                      HeaderCase{"Helvetica12", "1.2", "1", "0", false},
                      HeaderCase{"Helvetica15", "1.5", "1", "0", false},
                      HeaderCase{"Helvetica2Turned90", "2", "1", "90", false},
                      HeaderCase{"Helvetica3", "3", "1", "0", false},
                      HeaderCase{"Helvetica5", "5", "1", "0", false},
                      HeaderCase{"Helvetica10", "10", "1", "0", false},
                      HeaderCase{"TimesBold15", "1.5", "6", "0", false},
                      HeaderCase{"Courier08", "0.8", "9", "0", true},
                      HeaderCase{"Courier1", "1", "9", "0", false},
                      HeaderCase{"CourierBold4", "4", "10", "0", false}),
    [](const ::testing::TestParamInfo<HeaderCase>& i) { return i.param.name; });

}  // namespace

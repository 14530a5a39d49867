// The ticks and labels round a fitted map and the page's header: on a map
// whose box runs off towards infinity, a tick and label stand only where
// the end of their line lies in the map's rectangle, and no label lies off
// the page; the fitted map, its lines, ticks and labels, stays below the
// header's texts, and a tall map keeps every label.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// The widths of Helvetica's characters that a label or a number is made of,
// in thousandths of the text height (its font metrics: digits 556, the
// point 278, the hyphen 333).
double helveticaWidth(const std::string& text) {
  double w = 0;
  for (char c : text) w += c == '.' ? 278 : c == '-' ? 333 : 556;
  return w / 1000;
}
// How far Helvetica's glyphs reach above and below the baseline, in text
// heights: the digits and capitals 0.72 up, the descenders 0.21 down.
constexpr double kAscent = 0.72, kDescent = 0.21;

struct Rect {
  double x0, x1, y0, y1;
};

// A page of a map read back from its PostScript: the header's texts (the
// stamp and "Number of data", drawn before the grid), the labels with the
// box their glyphs take, the ticks (pen paths of nptstick + 1 points that
// start with a draw to the point they moved to: a tick of 2 intervals has
// 4 points) and every segment of the other pen paths.
struct MapPage {
  std::vector<Rect> header, labels;
  std::vector<std::string> labelTexts;
  std::vector<std::vector<std::pair<double, double>>> ticks;
  std::vector<Segment> lines;
  // The lowest point of the header's texts.
  double headerBottom() const {
    double b = 1e30;
    for (const Rect& r : header) b = std::min(b, r.y0);
    return b;
  }
};

MapPage readPage(const std::string& ps, int tickPoints) {
  MapPage page;
  const std::vector<std::string> lines = splitLines(ps);
  bool grid = false;
  std::vector<std::pair<double, double>> path;
  auto endPath = [&]() {
    const bool tick = static_cast<int>(path.size()) == tickPoints && path[0] == path[1];
    if (tick) {
      page.ticks.push_back(path);
    } else {
      for (size_t i = 1; i < path.size(); ++i)
        page.lines.push_back({path[i - 1].first, path[i - 1].second, path[i].first, path[i].second});
    }
    path.clear();
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    std::istringstream l(lines[i]);
    double x, y;
    std::string op, rest;
    if (lines[i] == "newpath") grid = true;
    if (lines[i] == "stroke") endPath();
    if (!(l >> x >> y >> op) || (l >> rest)) continue;
    if (op == "lineto") path.emplace_back(x, y);
    if (op != "moveto") continue;
    // A text: its place, then its size and font, its string and where the
    // alignment moves it along the baseline.
    if (i + 2 < lines.size() && lines[i + 1].find("findfont") != std::string::npos) {
      const double size = std::stod(lines[i + 1]);
      const std::string s = lines[i + 2];
      const std::string text = s.substr(1, s.rfind(')') - 1);
      const std::string more = i + 3 < lines.size() ? lines[i + 3] : "";
      const double w = helveticaWidth(text) * size;
      const double left = more.find("-2 div") != std::string::npos   ? x - w / 2
                          : more.find("-1 div") != std::string::npos ? x - w
                                                                     : x;
      if (grid) {
        page.labels.push_back({left, left + w, y, y + kAscent * size});
        page.labelTexts.push_back(text);
      } else {
        page.header.push_back({left, left + static_cast<double>(text.size()) * size, y - kDescent * size,
                               y + kAscent * size});
      }
      continue;
    }
    if (!path.empty()) endPath();
    path.emplace_back(x, y);
  }
  return page;
}

// The A4 page in points; the rectangle of the fitted map: 17 cm wide from
// (2, 2) cm, up to below the header. Within the hundredths of a point of the
// plot file.
bool onPage(double x, double y) {
  return x >= -kPrinted && x <= 595 + kPrinted && y >= -kPrinted && y <= 842 + kPrinted;
}
bool inRectangle(double x, double y, double top) {
  return x >= kRectLeft - 0.03 && x <= kRectLeft + kRectWidth + 0.03 && y >= kRectBottom - 0.03 &&
         y <= top;
}

// A map of the grid alone, fitted: lines in 30 intervals, ticks in 2, after
// the projection's and the grid's answers (and `before`, at the map menu).
ProgramRun gridMap(const std::string& dir, const std::string& projection, const std::string& box,
                   const std::string& before = "") {
  return runProgram(kExe, dir,
                    "\n2001\n" + projection + "341\nn\n342\nn\n343\nn\n340\nn\n" + before +
                        "320\n31\n30\n32\n2\n" + box + "99\n1000\n\nmap.ps\n20\n\n99\n9999\n");
}

// Every mark of the page and every segment of its lines stays below the
// header's lowest point, on the page; the labels too.
void expectClearOfTheHeader(const MapPage& p, const std::string& name) {
  const double bottom = p.headerBottom();
  ASSERT_LT(bottom, 842) << name;
  for (size_t i = 0; i < p.labels.size(); ++i) {
    const Rect& b = p.labels[i];
    EXPECT_TRUE(onPage(b.x0, b.y0) && onPage(b.x1, b.y1))
        << name << ": label " << p.labelTexts[i] << " at " << b.x0 << " " << b.y0;
    EXPECT_LT(b.y1, bottom) << name << ": label " << p.labelTexts[i] << " at " << b.x0;
  }
  for (const auto& t : p.ticks)
    for (const auto& q : t) {
      EXPECT_TRUE(onPage(q.first, q.second)) << name << ": tick at " << q.first << " " << q.second;
      EXPECT_LT(q.second, bottom) << name << ": tick at " << q.first;
    }
  for (const Segment& s : p.lines) {
    EXPECT_LT(std::max(s.y0, s.y1), bottom) << name << ": line at " << s.x0 << " " << s.y0;
  }
}

struct RunawayCase {
  const char* name;
  std::string projection;  // the projection menu's answers
  std::string box;         // the grid menu's answers
};

void PrintTo(const RunawayCase& c, std::ostream* os) { *os << c.name; }

const std::string kWorld = "21\n-180\n22\n180\n11\n-80\n12\n80\n";

// A world, a polar and a Pacific map on each projection that sends part of
// a box towards infinity, with centres, boxes and steps of their own.
std::vector<RunawayCase> runawayCases() {
  return {
      {"TransverseMercatorOn20EEdges95Away", "300\n1\n99\n1\n20\n99\n1\n20\n99\n",
       "21\n-75\n22\n115\n11\n-70\n12\n70\n23\n19\n13\n10\n"},
      {"TransverseMercatorOn30EWorld", "300\n1\n99\n1\n30\n99\n1\n30\n99\n",
       kWorld + "23\n30\n13\n20\n"},
      {"TransverseMercatorOn100WPacific", "300\n1\n99\n1\n-100\n99\n1\n-100\n99\n",
       "21\n120\n22\n300\n11\n-60\n12\n70\n23\n15\n13\n10\n"},
      {"EllipsoidalTransverseMercatorOn60WEdges100Away",
       "300\n2\n99\n99\n1\n-60\n99\n1\n-60\n99\n",
       "21\n-160\n22\n40\n11\n-60\n12\n75\n23\n25\n13\n15\n"},
      {"PolarStereographicPoleToPole", "300\n7\n99\n99\n99\n",
       "21\n-180\n22\n180\n11\n-90\n12\n90\n23\n20\n13\n15\n"},
      {"StereographicOn120W30NWorld", "300\n8\n99\n99\n1\n-120\n2\n30\n99\n1\n-120\n2\n30\n99\n",
       kWorld + "23\n20\n13\n20\n"},
      {"StereographicOn20E10SPacific", "300\n8\n99\n99\n1\n20\n2\n-10\n99\n1\n20\n2\n-10\n99\n",
       "21\n120\n22\n280\n11\n-70\n12\n60\n23\n20\n13\n10\n"},
      {"ModifiedPolyconicOn40EWorld", "300\n14\n99\n99\n1\n40\n99\n99\n99\n99\n1\n40\n99\n",
       kWorld + "23\n20\n13\n20\n"},
      {"PolarGnomonicToThe10thSouth", "300\n17\n99\n1\n0\n2\n60\n99\n",
       "21\n-180\n22\n180\n11\n-10\n12\n80\n23\n30\n13\n10\n"},
      {"GnomonicOn60W30SWorldBy3", "300\n18\n99\n1\n-60\n2\n-30\n99\n1\n-60\n2\n-30\n99\n",
       kWorld + "23\n3\n13\n3\n"},
      {"GnomonicOn150W10NPacific", "300\n18\n99\n1\n-150\n2\n10\n99\n1\n-150\n2\n10\n99\n",
       "21\n110\n22\n290\n11\n-60\n12\n70\n23\n15\n13\n15\n"},
  };
}

class MapMarksRunOff : public ::testing::TestWithParam<RunawayCase> {};

// On a map whose box runs off towards infinity, every tick starts in the
// map's rectangle (at the end of its line on the map), every label lies on
// the page, and no line, tick or label reaches the header's texts; the map
// still carries labels.
TEST_P(MapMarksRunOff, MarksOnlyWhereTheirLinesEnd) {
  const RunawayCase& c = GetParam();
  const std::string dir = makeTempDir();
  ProgramRun r = gridMap(dir, c.projection, c.box);
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  ASSERT_NE(r.output.find("TOWARDS INFINITY"), std::string::npos) << c.name;
  const MapPage p = readPage(readFileBytes(dir + "/map.ps"), 4);
  const double bottom = p.headerBottom();
  for (const auto& t : p.ticks)
    EXPECT_TRUE(inRectangle(t[0].first, t[0].second, bottom))
        << "tick from " << t[0].first << " " << t[0].second;
  expectClearOfTheHeader(p, c.name);
  EXPECT_GT(p.labels.size(), 0u);
  EXPECT_GT(p.ticks.size(), 0u);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(OwnCentresAndBoxes, MapMarksRunOff, ::testing::ValuesIn(runawayCases()),
                         [](const ::testing::TestParamInfo<RunawayCase>& i) {
                           return std::string(i.param.name);
                         });

struct TallCase {
  const char* name;
  std::string projection;
  std::string box;
  int labels;  // two a meridian and two a parallel
  std::string before = "";
};

void PrintTo(const TallCase& c, std::ostream* os) { *os << c.name; }

std::vector<TallCase> tallCases() {
  const std::string mercator = "300\n15\n99\n99\n";
  return {
      // 5 meridians and 11 parallels.
      {"MercatorNarrowTo75", mercator, "21\n-30\n22\n30\n11\n-75\n12\n75\n23\n15\n13\n15\n", 32},
      // 3 meridians, 18 parallels.
      {"MercatorStripTo85", mercator, "21\n100\n22\n110\n11\n-85\n12\n85\n23\n5\n13\n10\n", 42},
      // 7 meridians and 7 parallels, from the equator up.
      {"MercatorNorthTo84", mercator, "21\n-20\n22\n40\n11\n0\n12\n84\n23\n10\n13\n14\n", 28},
      // The same with labels 0.8 cm high (the plot's text size, set once
      // the plot is open), and the stamp as large.
      {"MercatorNarrowTo75TallLabels", mercator,
       "21\n-30\n22\n30\n11\n-75\n12\n75\n23\n15\n13\n15\n", 32,
       "10\n\nmap.ps\n12\n31\n0.8\n99\n"},
      // Mollweide: 3 meridians and 9 parallels.
      {"MollweideNarrow", chooseProjection(24),
       "21\n-20\n22\n40\n11\n-80\n12\n80\n23\n30\n13\n20\n", 24},
      // The Lambert conformal conic: 3 meridians and 9 parallels.
      {"LambertConformalNarrow", chooseProjection(3),
       "21\n-10\n22\n10\n11\n0\n12\n80\n23\n10\n13\n10\n", 24},
  };
}

class MapMarksTall : public ::testing::TestWithParam<TallCase> {};

// A fitted map taller than the rectangle's proportions reaches the top of
// its rectangle: it stands below the header, its lines, ticks and labels
// clear of the header's texts, every label kept, and it still fills its
// height: its highest label within half a centimetre of the header.
TEST_P(MapMarksTall, BelowTheHeaderEveryLabelKept) {
  const TallCase& c = GetParam();
  const std::string dir = makeTempDir();
  ProgramRun r = c.before.empty()
                     ? gridMap(dir, c.projection, c.box)
                     : runProgram(kExe, dir,
                                  "\n2001\n" + c.projection + "341\nn\n342\nn\n343\nn\n340\nn\n" +
                                      "320\n31\n30\n32\n2\n" + c.box + "99\n" + c.before +
                                      "1000\n2\n20\n\n99\n9999\n");
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  ASSERT_EQ(r.output.find("TOWARDS INFINITY"), std::string::npos) << c.name;
  const MapPage p = readPage(readFileBytes(dir + "/map.ps"), 4);
  expectClearOfTheHeader(p, c.name);
  EXPECT_EQ(static_cast<int>(p.labels.size()), c.labels);
  double top = 0;
  for (const Rect& b : p.labels) top = std::max(top, b.y1);
  EXPECT_GT(top, p.headerBottom() - 0.5 * kCm);
  // The map stands on the rectangle's lower edge.
  double low = 1e30;
  for (const Segment& s : p.lines) low = std::min({low, s.y0, s.y1});
  EXPECT_NEAR(low, kRectBottom, 0.05);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(FittedMaps, MapMarksTall, ::testing::ValuesIn(tallCases()),
                         [](const ::testing::TestParamInfo<TallCase>& i) {
                           return std::string(i.param.name);
                         });

// ---- labels past the rim ---------------------------------------------------------

// The polar equal-area map drawn to 175.3 degrees from the North Pole (its
// largest angle), the box from 84 S to the pole, meridians every 30
// degrees and parallels every 29: the southern edge lies 174 degrees from
// the pole, on the map, but the places of its labels, a tick and a half
// (1.5 degrees) beyond it, lie 175.5 degrees out, past the rim. Each
// stands inside the rim on its meridian instead. By hand: the 13 meridians
// from 180 to -180 (those two one place) label 12 places, 180.0, 150.0, ...
// -150.0, each on its meridian (longitude 0 down the page, 90 E to the
// right) between the edge's circle and the rim, whose radii are in the
// ratio sin(87.65) / sin(87) = 1.00053; the parallels 84 S to 61 N keep
// their 6 labels on the meridian 180 (none at the pole, none again on -180).
TEST(MapMarksRim, LabelsPastTheLargestAngleStandInsideTheRim) {
  const std::string dir = makeTempDir();
  const ProgramRun r = gridMap(dir, "300\n5\n99\n1\n175.3\n99\n99\n",
                               "10\n-84 90 29\n20\n-180 180 30\n");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string ps = readFileBytes(dir + "/map.ps");
  // The pole: where the meridians end; the edge's circle: where they begin.
  // A line of 30 intervals is a move and 31 draws.
  constexpr size_t kPointsPerLine = 32;
  std::vector<PsPath> meridians;
  const std::vector<PsPath> paths = psPaths(ps);
  for (const PsPath& p : paths)
    if (p.v.size() == kPointsPerLine) meridians.push_back(p);
  std::pair<double, double> pole{0, 0};
  int atPole = 0;
  for (const PsPath& a : meridians) {
    int n = 0;
    for (const PsPath& b : meridians) n += std::hypot(a.v.back().first - b.v.back().first,
                                                      a.v.back().second - b.v.back().second) < 0.02;
    if (n > atPole) {
      atPole = n;
      pole = a.v.back();
    }
  }
  // The 13 meridians and the parallel of the pole, drawn on it.
  ASSERT_EQ(atPole, 14);
  double edge = 0;
  for (const PsPath& m : meridians)
    if (std::hypot(m.v.back().first - pole.first, m.v.back().second - pole.second) < 0.02)
      edge = std::max(edge, std::hypot(m.v.front().first - pole.first,
                                       m.v.front().second - pole.second));
  const double rim = edge * std::sin(87.65 * kPi / 180) / std::sin(87.0 * kPi / 180);
  ASSERT_GT(edge, 200.0);
  const MapPage page = readPage(ps, 4);
  std::vector<std::string> meridianTexts, parallelTexts;
  for (size_t i = 0; i < page.labels.size(); ++i) {
    const std::string& t = page.labelTexts[i];
    const double value = std::stod(t);
    if (std::fmod(value, 30.0) != 0.0) {
      parallelTexts.push_back(t);
      continue;
    }
    meridianTexts.push_back(t);
    // Centred on its point, its baseline a text height (0.5 cm) below it.
    const Rect& b = page.labels[i];
    const double x = (b.x0 + b.x1) / 2 - pole.first, y = b.y0 + 0.5 * kCm - pole.second;
    const double lon = value * kPi / 180;
    const double along = x * std::sin(lon) - y * std::cos(lon);
    const double across = x * std::cos(lon) + y * std::sin(lon);
    EXPECT_NEAR(across, 0.0, 0.05) << t;
    EXPECT_GE(along, edge - 0.05) << t;
    EXPECT_LE(along, rim + 0.05) << t;
  }
  const std::vector<std::string> meridianLabels = {"180.0", "150.0", "120.0", "90.0",
                                                   "60.0",  "30.0",  "0.0",   "-30.0",
                                                   "-60.0", "-90.0", "-120.0", "-150.0"};
  EXPECT_EQ(meridianTexts, meridianLabels);
  EXPECT_EQ(parallelTexts,
            (std::vector<std::string>{"-84.0", "-55.0", "-26.0", "3.0", "32.0", "61.0"}));
  expectClearOfTheHeader(page, "rim");
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

}  // namespace

// ---- labels past the antipode of the centre ---------------------------------

// Maps of the whole circle of longitudes, meridians every 30 degrees, whose
// box has an edge next to the antipode of the map's centre: the places of
// that edge's labels, a tick and a half (1.5 degrees) beyond it, lie past
// the pole there, past half a turn from the centre, or past the largest
// angle. Each stands on the rim where its meridian reaches it.
struct PastAntipodeCase {
  const char* name;
  std::string projection;  // the projection menu's answers
  std::string latitudes;   // the box's "min max increment" (increments that
                           // put no parallel on a multiple of 30 degrees)
  bool southCentred;       // centred on the South Pole: longitude 0 up
  double lonc;             // the centre's longitude (0 down or up the page)
  bool northEdge;          // the labels' edge: the northern (bottom-centre
                           // alignment) or the southern (top-centre)
  double edge;             // the box's widest circle, degrees from the centre
  double label;            // where the labels stand, degrees from the centre
};

void PrintTo(const PastAntipodeCase& c, std::ostream* os) { *os << c.name; }

const std::string kOblique = "300\n6\n99\n99\n1\n";

std::vector<PastAntipodeCase> pastAntipodeCases() {
  return {
      // The polar equal-area map: the southern edge 1, 0.6 and 0.5 degree
      // from the South Pole, the labels' places past it; they stand on the
      // pole, the rim, each meridian reaching it at its own place.
      {"PolarEdgeAt89S", "300\n5\n99\n99\n99\n", "-89 80 13", false, 0, false, 179, 180},
      {"PolarEdgeAt88.6S", "300\n5\n99\n99\n99\n", "-88.6 80 13", false, 0, false, 178.6, 180},
      {"PolarEdgeAt89.5S", "300\n5\n99\n99\n99\n", "-89.5 80 13", false, 0, false, 179.5, 180},
      // The places 0.1 degree short of the pole: where they are.
      {"PolarEdgeAt88.4S", "300\n5\n99\n99\n99\n", "-88.4 80 13", false, 0, false, 178.4, 179.9},
      // Drawn to 179.5 degrees from the pole: on that rim, short of the pole.
      {"PolarTo179.5EdgeAt89.3S", "300\n5\n99\n1\n179.5\n99\n99\n", "-89.3 80 13", false, 0, false,
       179.3, 179.5},
      // The oblique equal-area map centred on the North Pole: the polar map.
      {"ObliqueOnTheNorthPoleEdgeAt89S", kOblique + "0\n2\n90\n99\n99\n", "-89 80 13", false, 0,
       false, 179, 180},
      // Centred on the South Pole (0 up, 90 E right), the northern edge 1
      // and 0.5 degree from the North Pole.
      {"ObliqueOnTheSouthPoleEdgeAt89N", kOblique + "0\n2\n-90\n99\n99\n", "-80 89 13", true, 0,
       true, 179, 180},
      {"ObliqueOn30EOnTheSouthPoleEdgeAt89.5N", kOblique + "30\n2\n-90\n99\n99\n", "-61 89.5 17",
       true, 30, true, 179.5, 180},
  };
}

class MapMarksPastAntipode : public ::testing::TestWithParam<PastAntipodeCase> {};

// By hand: the box's widest circle (`edge` from the centre) spans the map's
// width, 17 cm, so that a point c degrees from the centre lies 8.5 cm
// sin(c / 2) / sin(edge / 2) from it (the equal-area's radius 2 sin(c /
// 2)). The 13 meridians from 180 to -180 (those two one place) label 12
// places, 180.0, 150.0, ... -150.0, each on its meridian at that distance
// for c = `label`, its meridian pointing down the page from the North Pole
// (x = r sin(lon - lonc), y = -r cos(lon - lonc)) or up from the South Pole.
// The centre: the mean of the 12 labels' points, evenly round it.
TEST_P(MapMarksPastAntipode, LabelsStandOnTheRimOnTheirMeridians) {
  const PastAntipodeCase& c = GetParam();
  const std::string dir = makeTempDir();
  const ProgramRun r =
      gridMap(dir, c.projection, "10\n" + c.latitudes + "\n20\n-180 180 30\n");
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  const MapPage page = readPage(readFileBytes(dir + "/map.ps"), 4);
  std::vector<std::string> texts;
  std::vector<std::pair<double, double>> points;
  std::vector<double> lons;
  for (size_t i = 0; i < page.labels.size(); ++i) {
    const std::string& t = page.labelTexts[i];
    const double value = std::stod(t);
    if (std::fmod(value, 30.0) != 0.0) continue;
    texts.push_back(t);
    // Centred on its point, its baseline on it (a northern edge's label)
    // or a text height (0.5 cm) below it (a southern edge's).
    const Rect& b = page.labels[i];
    points.emplace_back((b.x0 + b.x1) / 2, b.y0 + (texts.size() > 12 ? 0.0 : 0.5 * kCm));
    lons.push_back(value);
  }
  // Both edges label the 12 places, the southern edge first: the labels
  // of the edge next to the antipode are the first 12 or the last.
  ASSERT_EQ(texts.size(), 24u);
  const size_t from = c.northEdge ? 12 : 0;
  texts.assign(texts.begin() + from, texts.begin() + from + 12);
  points.assign(points.begin() + from, points.begin() + from + 12);
  lons.assign(lons.begin() + from, lons.begin() + from + 12);
  std::vector<std::string> sorted = texts;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"-120.0", "-150.0", "-30.0", "-60.0", "-90.0",
                                              "0.0", "120.0", "150.0", "180.0", "30.0", "60.0",
                                              "90.0"}));
  double cx = 0, cy = 0;
  for (const auto& p : points) {
    cx += p.first / 12;
    cy += p.second / 12;
  }
  const double radius = kRectWidth / 2 * std::sin(c.label / 2 * kPi / 180) /
                        std::sin(c.edge / 2 * kPi / 180);
  const double up = c.southCentred ? 1.0 : -1.0;
  for (size_t i = 0; i < points.size(); ++i) {
    const double a = (lons[i] - c.lonc) * kPi / 180;
    const double x = points[i].first - cx, y = points[i].second - cy;
    EXPECT_NEAR(x * std::sin(a) + y * up * std::cos(a), radius, 0.05) << texts[i];
    EXPECT_NEAR(x * std::cos(a) - y * up * std::sin(a), 0.0, 0.05) << texts[i];
  }
  // The map's centre lies in the middle of the rectangle's width.
  EXPECT_NEAR(cx, kRectLeft + kRectWidth / 2, 0.05);
  expectClearOfTheHeader(page, c.name);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(FittedMaps, MapMarksPastAntipode, ::testing::ValuesIn(pastAntipodeCases()),
                         [](const ::testing::TestParamInfo<PastAntipodeCase>& i) {
                           std::string n = i.param.name;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });

// A label whose place lies past a pole that is not the antipode of the
// map's centre is left out: past the North Pole at the centre of the polar
// equal-area map (its northern edge at 89.5 N), and past the North Pole
// 0.1 degree from the antipode of an oblique map centred at 89.9 S (its
// northern edge at 89 N; its meridians all meet at one place of the rim).
// Only the 12 labels of the other edge stand, 12 places, once each.
TEST(MapMarksPastAPole, LabelsPastThePoleAtTheCentreOrNearTheAntipodeAreLeftOut) {
  for (const std::string& projection :
       {std::string("300\n5\n99\n99\n99\n"), kOblique + "0\n2\n-89.9\n99\n99\n"}) {
    const bool polar = projection.find("\n5\n") != std::string::npos;
    const std::string dir = makeTempDir();
    const ProgramRun r = gridMap(dir, projection,
                                 polar ? "10\n1 89.5 17\n20\n-180 180 30\n"
                                       : "10\n-61 89 17\n20\n-180 180 30\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const MapPage page = readPage(readFileBytes(dir + "/map.ps"), 4);
    int meridians = 0;
    for (const std::string& t : page.labelTexts) meridians += std::fmod(std::stod(t), 30.0) == 0.0;
    EXPECT_EQ(meridians, 12) << projection;
  }
}

// The oblique equal-area map centred on 0 E 45 N, whose antipode (180 E,
// 45 S) lies a degree south of the box's southern edge (-44) on the
// meridian 180: that meridian's label's way passes the antipode, and the
// formula would draw it across the map. It stands on the rim where the
// meridian reaches it, straight above the centre: above the meridian's
// label of the northern edge (the equator, also on the centre's meridian
// north of it) on the page, at the top of the map's lines (the rim).
TEST(MapMarksPastAntipode, ALabelWhoseWayPassesTheAntipodeStandsOnTheRim) {
  const std::string dir = makeTempDir();
  const ProgramRun r =
      gridMap(dir, kOblique + "0\n2\n45\n99\n99\n", "10\n-44 0 11\n20\n150 210 10\n");
  ASSERT_EQ(r.status, 0) << r.output;
  const MapPage page = readPage(readFileBytes(dir + "/map.ps"), 4);
  std::vector<Rect> at180;
  for (size_t i = 0; i < page.labels.size(); ++i)
    if (page.labelTexts[i] == "180.0") at180.push_back(page.labels[i]);
  ASSERT_EQ(at180.size(), 2u);
  // The southern edge's (top-centre: its point a text height above its
  // baseline) is the higher.
  const Rect& south = at180[0].y0 > at180[1].y0 ? at180[0] : at180[1];
  const Rect& north = at180[0].y0 > at180[1].y0 ? at180[1] : at180[0];
  EXPECT_NEAR((south.x0 + south.x1) / 2, (north.x0 + north.x1) / 2, 0.05);
  double top = -1e9;
  for (const Segment& s : page.lines) top = std::max({top, s.y0, s.y1});
  EXPECT_NEAR(south.y0 + 0.5 * kCm, top, 0.05);
}

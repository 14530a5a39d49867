// Maps whose longitudes run round the globe: a world box on a map centred
// on any meridian, with its meridians where they were typed and labelled
// in the range typed, a world box on the projections centred on Greenwich,
// a box across the date line written with its western edge east of its
// eastern one, and every meridian a dialogue asks for written in any turn
// of its range (one beyond refused). Each map is drawn by the program from answers, compared with
// the map of the same place written another way or with the places the
// projection's formula gives, and read by Ghostscript.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// The answers that choose projection iproj with its central meridian or its
// oblique centre's longitude `centre`: every question of its set-up left at
// its value but the central longitude (or the oblique centre's, its
// latitude kept), typed, and the origin moved to that longitude (its
// latitude kept), where every projection places it.
std::string projectionCentredOn(int iproj, int centre) {
  const std::string meridian = "1\n" + std::to_string(centre) + "\n99\n";
  auto answer = [&meridian](projlist::Dlg d) {
    return d == projlist::Dlg::Long1 || d == projlist::Dlg::Oblique ? meridian
                                                                    : std::string("99\n");
  };
  return "300\n" + std::to_string(iproj) + "\n99\n" + setUpAnswers(iproj, answer, meridian);
}

// The grid box (degrees) as answers to the grid menu, with 30 intervals a
// line, and the meridians' spacing when one is given (else 10 degrees, the
// start-up one).
std::string box(double lonmin, double lonmax, double latmin, double latmax,
                double loninc = 0.0) {
  std::ostringstream s;
  s << "320\n31\n30\n21\n" << lonmin << "\n22\n" << lonmax << "\n11\n" << latmin << "\n12\n"
    << latmax << "\n";
  if (loninc > 0.0) s << "23\n" << loninc << "\n";
  s << "99\n";
  return s.str();
}

// A map of the three events of fpfit3.txt (epicentres and stress symbols)
// with the line file lines.txt (GEBCO, clipped to the box), after the map
// menu's answers `settings`; its PostScript without the line of the run's
// time, and the console.
struct Drawn {
  std::string ps;
  ProgramRun run;
  std::string file;  // the PostScript file
};
Drawn drawMap(const std::string& settings) {
  Drawn d;
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  // The equator once round from 180 W to 180 E, 2 degrees apart, and a
  // curve round the Pacific from 150 E to 150 W at 20 S.
  std::ostringstream f;
  f << "1 181\n";
  for (int lon = -180; lon <= 180; lon += 2) f << "0 " << lon << "\n";
  f << "2 31\n";
  for (int lon = 150; lon <= 210; lon += 2) f << "-20 " << (lon > 180 ? lon - 360 : lon) << "\n";
  writeFileBytes(dir + "/lines.txt", f.str());
  d.run = runProgram(kExe, dir,
                     "\n1000\n1000\nfpfit3.txt\n2001\n" + settings +
                         "343\nn\n1000\n\nmap.ps\n3\n" + dir +
                         "/lines.txt\n99\n20\n\n99\n9999\n");
  d.file = dir + "/map.ps";
  std::string ps = readFileBytes(d.file);
  const size_t at = ps.find("(Run on ");
  if (at != std::string::npos) ps.erase(at, ps.find('\n', at) - at);
  d.ps = ps;
  return d;
}

// ---- reading the map's PostScript ------------------------------------------------

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// The labels of the meridians: the texts drawn centred on their point (the
// southern and northern edges' labels; the parallels' stand to the left or
// right of theirs) that are numbers, with the line each is written on.
struct Label {
  size_t line;
  double value;
};
std::vector<Label> meridianLabels(const std::vector<std::string>& lines) {
  std::vector<Label> v;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.size() < 3 || l.front() != '(' || l.back() != ')') continue;
    if (lines[i + 1].find(" -2 div 0 ") == std::string::npos) continue;
    const std::string text = l.substr(1, l.size() - 2);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) continue;
    v.push_back({i, value});
  }
  return v;
}

// The longitude v read in the range lo..hi (a whole turn): of v + 360 n in
// it, the one nearer 0, the positive one of two as near.
double inRange(double v, double lo, double hi) {
  double best = 0.0;
  bool found = false;
  for (int n = -3; n <= 3; ++n) {
    const double c = v + 360.0 * n;
    if (c < lo - 1e-6 || c > hi + 1e-6) continue;
    if (!found || std::fabs(c) < std::fabs(best) - 1e-6 ||
        (std::fabs(std::fabs(c) - std::fabs(best)) <= 1e-6 && c > best)) {
      best = c;
      found = true;
    }
  }
  return best;
}

// The PostScript with every meridian label (written with one decimal)
// read in the range lo..hi. With `edges`, the labels of the meridian
// `edge` (the map's eastern and western edges, the east one first along
// each edge) read hi and lo: the typed box's edges.
std::string withMeridianLabelsIn(const std::string& ps, double lo, double hi,
                                 bool edges = false, double edge = 180.0) {
  std::vector<std::string> lines = splitLines(ps);
  bool east = true;
  for (const Label& l : meridianLabels(lines)) {
    char text[32];
    double v = inRange(l.value, lo, hi);
    if (edges && std::fabs(inRange(l.value - edge, -180, 180)) < 1e-6) {
      v = east ? hi : lo;
      east = !east;
    }
    std::snprintf(text, sizeof text, "(%.1f)", v + 0.0);
    lines[l.line] = std::string(text) == "(-0.0)" ? "(0.0)" : text;
  }
  return joined(lines);
}

// The paths stroked (points in PostScript units, in their order).
using Path = std::vector<std::pair<double, double>>;
std::vector<Path> pathsOf(const std::string& ps) {
  std::vector<Path> v;
  Path p;
  for (const std::string& l : splitLines(ps)) {
    double x = 0, y = 0;
    char op[16] = {};
    if (std::sscanf(l.c_str(), "%lf %lf %15s", &x, &y, op) == 3 &&
        (std::string(op) == "moveto" || std::string(op) == "lineto")) {
      p.emplace_back(x, y);
    } else if (l == "stroke" || l.rfind("closepath", 0) == 0) {
      if (!p.empty()) v.push_back(p);
      p.clear();
    } else if (l == "newpath") {
      p.clear();
    }
  }
  return v;
}

// The paths of two maps the same, every point within `tolerance` points.
void expectSamePaths(const std::string& a, const std::string& b, double tolerance) {
  const std::vector<Path> pa = pathsOf(a), pb = pathsOf(b);
  ASSERT_EQ(pa.size(), pb.size());
  for (size_t i = 0; i < pa.size(); ++i) {
    ASSERT_EQ(pa[i].size(), pb[i].size()) << i;
    for (size_t j = 0; j < pa[i].size(); ++j) {
      EXPECT_NEAR(pa[i][j].first, pb[i][j].first, tolerance) << i << " " << j;
      EXPECT_NEAR(pa[i][j].second, pb[i][j].second, tolerance) << i << " " << j;
    }
  }
}

// The grid lines of 30 intervals that the maps below draw: a move to the
// first point, then draws to the 31 points of the line.
constexpr size_t kGridLinePoints = 32;

// ---- a world box on a map centred anywhere ------------------------------------

class MapCentredAnywhere : public ::testing::TestWithParam<std::tuple<int, int>> {};

// The box -180..180 is the whole globe: on a map centred on 150, 180 or
// -150 degrees it draws the map of the box centred there (c - 180 to
// c + 180), its grid, fit, events, stress symbols and lines, with the
// meridians' labels read in the range typed, -180..180.
TEST_P(MapCentredAnywhere, AWorldBoxDrawsTheMapOfTheBoxCentredThere) {
  const int iproj = std::get<0>(GetParam());
  const int c = std::get<1>(GetParam());
  const Drawn world = drawMap(projectionCentredOn(iproj, c) + box(-180, 180, -80, 80));
  const Drawn centred = drawMap(projectionCentredOn(iproj, c) + box(c - 180, c + 180, -80, 80));
  ASSERT_EQ(world.run.status, 0) << world.run.output;
  ASSERT_EQ(centred.run.status, 0) << centred.run.output;
  ASSERT_NE(world.run.output.find("total nb of plotted curves =       2"), std::string::npos);
  // The map of the whole globe: its grid, lines and symbols drawn.
  ASSERT_GT(countOf(centred.ps, "lineto"), 300) << "projection " << iproj;
  EXPECT_TRUE(world.ps == withMeridianLabelsIn(centred.ps, -180, 180))
      << "projection " << iproj << " centred on " << c;
  for (const Label& l : meridianLabels(splitLines(world.ps))) {
    EXPECT_GE(l.value, -180.0) << "projection " << iproj << " centred on " << c;
    EXPECT_LE(l.value, 180.0) << "projection " << iproj << " centred on " << c;
  }
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(world.file));
  EXPECT_TRUE(ghostscriptReads(centred.file));
}

INSTANTIATE_TEST_SUITE_P(
    EveryCentredProjection, MapCentredAnywhere,
    ::testing::Combine(::testing::Values(1, 2, 3, 4, 6, 8, 10, 12, 13, 14, 18, 24, 25),
                       ::testing::Values(150, 180, -150)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
      const int c = std::get<1>(i.param);
      return "P" + std::to_string(std::get<0>(i.param)) + (c < 0 ? "West" : "East") +
             std::to_string(std::abs(c));
    });

// ---- the meridians typed, wherever the map is centred ------------------------

using Centred = std::tuple<int, int>;

std::string centredName(const ::testing::TestParamInfo<Centred>& i) {
  const int c = std::get<1>(i.param);
  return "P" + std::to_string(std::get<0>(i.param)) + (c < 0 ? "West" : "East") +
         std::to_string(std::abs(c));
}

class WorldGridLabels : public ::testing::TestWithParam<Centred> {};

// The globe typed -180..180 every 30 degrees, on a map centred anywhere:
// its meridians are the multiples of 30, each labelled in -180..180, the
// date line 180; all twelve are labelled.
TEST_P(WorldGridLabels, EveryMeridianIsLabelledAtItsTypedLongitude) {
  const int iproj = std::get<0>(GetParam());
  const int c = std::get<1>(GetParam());
  const Drawn d = drawMap(projectionCentredOn(iproj, c) + box(-180, 180, -80, 80, 30));
  ASSERT_EQ(d.run.status, 0) << d.run.output;
  EXPECT_NE(d.run.output.find(" nb of meridians =   13"), std::string::npos);
  const std::vector<Label> labels = meridianLabels(splitLines(d.ps));
  ASSERT_FALSE(labels.empty());
  std::set<int> seen;
  for (const Label& l : labels) {
    const double k = (l.value + 180.0) / 30.0;
    EXPECT_EQ(k, std::round(k)) << l.value;
    EXPECT_GT(l.value, -180.0);
    EXPECT_LE(l.value, 180.0);
    seen.insert(static_cast<int>(std::lround(l.value)));
  }
  std::set<int> typed;
  for (int v = -150; v <= 180; v += 30) typed.insert(v);
  EXPECT_EQ(seen, typed);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(d.file));
}

INSTANTIATE_TEST_SUITE_P(VanDerGrintenAndPolyconic, WorldGridLabels,
                         ::testing::Combine(::testing::Values(25, 13),
                                            ::testing::Values(195, 10, 180, -100)),
                         centredName);

class MollweideWorldGrid : public ::testing::TestWithParam<int> {};

// Mollweide centred on c, the globe typed -180..180 every 30 degrees: the
// meridians drawn are the map's rim, half a turn east and west of c, and
// the multiples of 30 between, east to west. Along every parallel the
// map's x is linear in the longitude: at each point of a meridian lambda,
// it lies (lambda - c) / 180 of the way from the centre to the eastern rim
// at that latitude, the two rims mirror images of each other.
TEST_P(MollweideWorldGrid, MeridiansCrossTheEquatorAtTheTypedLongitudesWithinTheRim) {
  const int c = GetParam();
  const Drawn d = drawMap(projectionCentredOn(24, c) + box(-180, 180, -80, 80, 30));
  ASSERT_EQ(d.run.status, 0) << d.run.output;
  // The meridians: the grid lines whose points do not all lie at one
  // height (the parallels and the line file's curves do).
  std::vector<Path> meridians;
  for (const Path& p : pathsOf(d.ps)) {
    if (p.size() != kGridLinePoints) continue;
    bool level = true;
    for (const auto& q : p) level = level && q.second == p[0].second;
    if (!level) meridians.push_back(p);
  }
  // Expected: c + 180, the multiples of 30 strictly inside, c - 180.
  std::vector<double> expected = {c + 180.0};
  for (int v = 360 * 3; v >= -360 * 3; v -= 30)
    if (v < c + 180 && v > c - 180) expected.push_back(v);
  expected.push_back(c - 180.0);
  ASSERT_EQ(meridians.size(), expected.size()) << "centred on " << c;
  // The equator is the 16th point of 31 (latitudes -80 + 160 j / 30).
  const size_t equator = 16;
  const double east = meridians.front()[equator].first;
  const double west = meridians.back()[equator].first;
  const double mid = (east + west) / 2, half = (east - west) / 2;
  ASSERT_GT(half, 100.0);
  for (size_t k = 0; k < expected.size(); ++k) {
    const double share = (expected[k] - c) / 180.0;
    EXPECT_NEAR(meridians[k][equator].first, mid + half * share, 0.03)
        << "centred on " << c << ", meridian " << expected[k];
    EXPECT_NEAR(meridians[k][equator].second, meridians[0][equator].second, 0.01);
    for (size_t j = 0; j < kGridLinePoints; ++j) {
      const double rim = meridians.front()[j].first - mid;
      EXPECT_NEAR(mid - meridians.back()[j].first, rim, 0.03) << "point " << j;
      EXPECT_NEAR(meridians[k][j].first, mid + rim * share, 0.03)
          << "centred on " << c << ", meridian " << expected[k] << ", point " << j;
    }
  }
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(d.file));
}

INSTANTIATE_TEST_SUITE_P(Centres, MollweideWorldGrid, ::testing::Values(195, 10, -100, 180),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return std::string(i.param < 0 ? "West" : "East") +
                                  std::to_string(std::abs(i.param));
                         });

// ---- a world box on the projections centred on Greenwich -----------------------

class GreenwichWorldBox : public ::testing::TestWithParam<std::tuple<int, int>> {};

// Albers, Bonne, Werner and Sanson-Flamsteed measure longitudes from the
// meridian 0: the globe typed 0..360 or 180..540 draws the map of
// -180..180, its meridians' labels read in the range typed; where the
// typed box's edge is the map's (180..540), the eastern edge reads the
// typed maximum and the western the minimum.
TEST_P(GreenwichWorldBox, AWholeTurnTypedAnywhereDrawsTheGlobeCentredOnGreenwich) {
  const int iproj = std::get<0>(GetParam());
  const int lonmin = std::get<1>(GetParam());
  const std::string setUp = projectionCentredOn(iproj, 0);
  const Drawn typed = drawMap(setUp + box(lonmin, lonmin + 360, -80, 80, 30));
  const Drawn world = drawMap(setUp + box(-180, 180, -80, 80, 30));
  ASSERT_EQ(typed.run.status, 0) << typed.run.output;
  ASSERT_EQ(world.run.status, 0) << world.run.output;
  ASSERT_GT(countOf(world.ps, "lineto"), 300) << "projection " << iproj;
  const bool edges = std::fmod(lonmin + 180.0, 360.0) == 0.0;
  EXPECT_TRUE(typed.ps == withMeridianLabelsIn(world.ps, lonmin, lonmin + 360, edges))
      << "projection " << iproj << " box from " << lonmin;
  // Read in the range typed, some labels are beyond 180.
  double largest = -1e9;
  for (const Label& l : meridianLabels(splitLines(typed.ps))) largest = std::max(largest, l.value);
  EXPECT_GT(largest, 180.0);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(typed.file));
}

INSTANTIATE_TEST_SUITE_P(
    AlbersBonneWernerSanson, GreenwichWorldBox,
    ::testing::Combine(::testing::Values(19, 20, 21, 22), ::testing::Values(0, 180)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
      return "P" + std::to_string(std::get<0>(i.param)) + "From" +
             std::to_string(std::get<1>(i.param));
    });

class GreenwichNarrowBox : public ::testing::TestWithParam<int> {};

// A box narrower than the globe across the date line, 170..190, is drawn as
// typed: its three meridians labelled 190, 180 and 170, east to west, on
// the southern and then the northern edge, and every grid line (three
// meridians, seven parallels) in one piece.
TEST_P(GreenwichNarrowBox, TheBoxAcrossTheDateLineIsDrawnAsTyped) {
  const int iproj = GetParam();
  const Drawn d = drawMap(projectionCentredOn(iproj, 0) + box(170, 190, -50, 10));
  ASSERT_EQ(d.run.status, 0) << d.run.output;
  std::vector<double> values;
  for (const Label& l : meridianLabels(splitLines(d.ps))) values.push_back(l.value);
  EXPECT_EQ(values, (std::vector<double>{190, 180, 170, 190, 180, 170}));
  size_t whole = 0;
  for (const Path& p : pathsOf(d.ps)) whole += p.size() == kGridLinePoints;
  EXPECT_EQ(whole, 10u);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(d.file));
}

INSTANTIATE_TEST_SUITE_P(AlbersBonneWernerSanson, GreenwichNarrowBox,
                         ::testing::Values(19, 20, 21, 22),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "P" + std::to_string(i.param);
                         });

using TurnAway = std::tuple<int, std::tuple<int, int>>;
class GreenwichBoxATurnAway : public ::testing::TestWithParam<TurnAway> {};

// On Albers, Bonne, Werner and Sanson-Flamsteed a box a whole turn away
// from Greenwich (350..370, -370..-350, 530..550, 720..740) is the same
// meridians as the box near it (-10..10, 170..190, 0..20): the same map,
// its meridians' labels read in the range typed.
TEST_P(GreenwichBoxATurnAway, DrawsTheMapOfTheSameMeridiansNearGreenwich) {
  const int iproj = std::get<0>(GetParam());
  const int lonmin = std::get<0>(std::get<1>(GetParam()));
  const int near = std::get<1>(std::get<1>(GetParam()));
  const std::string setUp = projectionCentredOn(iproj, 0);
  const Drawn typed = drawMap(setUp + box(lonmin, lonmin + 20, -50, 10));
  const Drawn ref = drawMap(setUp + box(near, near + 20, -50, 10));
  ASSERT_EQ(typed.run.status, 0) << typed.run.output;
  ASSERT_EQ(ref.run.status, 0) << ref.run.output;
  ASSERT_GT(countOf(ref.ps, "lineto"), 100);
  EXPECT_TRUE(typed.ps == withMeridianLabelsIn(ref.ps, lonmin, lonmin + 20))
      << "projection " << iproj << " box from " << lonmin;
  std::vector<double> values;
  for (const Label& l : meridianLabels(splitLines(typed.ps))) values.push_back(l.value);
  const double lo = lonmin, hi = lonmin + 20;
  EXPECT_EQ(values, (std::vector<double>{hi, lo + 10, lo, hi, lo + 10, lo}));
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(typed.file));
}

INSTANTIATE_TEST_SUITE_P(
    AlbersBonneWernerSanson, GreenwichBoxATurnAway,
    ::testing::Combine(::testing::Values(19, 20, 21, 22),
                       ::testing::Values(std::make_tuple(350, -10), std::make_tuple(-370, -10),
                                         std::make_tuple(530, 170), std::make_tuple(720, 0))),
    [](const ::testing::TestParamInfo<TurnAway>& i) {
      const int lonmin = std::get<0>(std::get<1>(i.param));
      return "P" + std::to_string(std::get<0>(i.param)) + (lonmin < 0 ? "FromWest" : "From") +
             std::to_string(std::abs(lonmin));
    });

// ---- the central meridian written a turn away -----------------------------------

class CentralMeridianATurnAway
    : public ::testing::TestWithParam<std::tuple<int, int, int, int>> {};

// The central meridian c and c + 360 k are one meridian: the world box on
// the map centred on it is one map, its labels the same, the western edge
// reading the typed minimum and the eastern edge the typed maximum as on
// the box typed centred on c.
TEST_P(CentralMeridianATurnAway, LabelsTheEdgesWithTheTypedBounds) {
  const int iproj = std::get<0>(GetParam());
  const int lonmin = std::get<1>(GetParam());
  const int c = std::get<2>(GetParam());
  const int turned = std::get<3>(GetParam());
  const Drawn a = drawMap(projectionCentredOn(iproj, c) + box(lonmin, lonmin + 360, -80, 80, 30));
  const Drawn b =
      drawMap(projectionCentredOn(iproj, turned) + box(lonmin, lonmin + 360, -80, 80, 30));
  ASSERT_EQ(a.run.status, 0) << a.run.output;
  ASSERT_EQ(b.run.status, 0) << b.run.output;
  std::vector<double> la, lb;
  for (const Label& l : meridianLabels(splitLines(a.ps))) la.push_back(l.value);
  for (const Label& l : meridianLabels(splitLines(b.ps))) lb.push_back(l.value);
  // Thirteen on each of the southern and northern edges, east to west:
  // the typed maximum first, the typed minimum last.
  std::vector<double> edge;
  for (int k = 0; k <= 12; ++k) edge.push_back(lonmin + 360.0 - 30.0 * k);
  std::vector<double> both = edge;
  both.insert(both.end(), edge.begin(), edge.end());
  EXPECT_EQ(la, both) << "projection " << iproj << " centred on " << c;
  EXPECT_EQ(lb, both) << "projection " << iproj << " centred on " << turned;
  // The same map, up to the rounding of the longitudes taken from the
  // central meridian.
  expectSamePaths(a.ps, b.ps, 0.0101);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(b.file));
}

INSTANTIATE_TEST_SUITE_P(
    CutMaps, CentralMeridianATurnAway,
    ::testing::Values(std::make_tuple(25, -180, 0, 360), std::make_tuple(25, -180, 0, -360),
                      std::make_tuple(24, 0, 180, -180), std::make_tuple(24, 0, 180, 540),
                      std::make_tuple(13, -90, 90, 450), std::make_tuple(3, 20, 200, -160),
                      std::make_tuple(24, -180, 0, 720)),
    [](const ::testing::TestParamInfo<std::tuple<int, int, int, int>>& i) {
      const int centre = std::get<3>(i.param);
      return "P" + std::to_string(std::get<0>(i.param)) + "Box" +
             std::to_string(std::abs(std::get<1>(i.param))) +
             (centre < 0 ? "CentredWest" : "Centred") + std::to_string(std::abs(centre));
    });

// The modified polyconic centred on `centre` with its true-scale meridian
// typed (`second`), or left where the set-up proposes it, 2 degrees east of
// the central one, as typed; the origin on the central meridian.
std::string polyconicOn(int centre, const std::string& second = "") {
  const std::string meridian = "1\n" + std::to_string(centre) + "\n99\n";
  auto answer = [&](projlist::Dlg d) {
    if (d == projlist::Dlg::Long1) return meridian;
    if (d == projlist::Dlg::Long2 && !second.empty()) return "1\n" + second + "\n99\n";
    return std::string("99\n");
  };
  return "300\n14\n99\n" + setUpAnswers(14, answer, meridian);
}

struct PolyconicTurn {
  const char* name;
  std::string typed;      // the projection's answers, a meridian written in another turn
  std::string principal;  // the same meridians within half a turn of Greenwich
  std::string box;
};

void PrintTo(const PolyconicTurn& c, std::ostream* os) { *os << c.name; }

class ModifiedPolyconicATurnAway : public ::testing::TestWithParam<PolyconicTurn> {};

// The central meridian, or the true-scale meridian, written a turn away
// from -180..180 names the same meridian: the map, fitted to a world box
// (whose visible part runs off, the fit then holding it to its scale bound)
// or to a regional one, is the map of the meridians written within half a
// turn of Greenwich, its grid, events, stress symbols and lines within 0.2
// points, and the fit says the same.
TEST_P(ModifiedPolyconicATurnAway, DrawsTheSameMap) {
  const PolyconicTurn& c = GetParam();
  const Drawn typed = drawMap(c.typed + c.box);
  const Drawn principal = drawMap(c.principal + c.box);
  ASSERT_EQ(typed.run.status, 0) << typed.run.output;
  ASSERT_EQ(principal.run.status, 0) << principal.run.output;
  ASSERT_GT(pathsOf(principal.ps).size(), 20u);
  expectSamePaths(typed.ps, principal.ps, 0.2);
  EXPECT_EQ(typed.run.output.find("TOWARDS INFINITY") == std::string::npos,
            principal.run.output.find("TOWARDS INFINITY") == std::string::npos);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(typed.file));
}

INSTANTIATE_TEST_SUITE_P(
    CentresAndBoxes, ModifiedPolyconicATurnAway,
    ::testing::Values(
        PolyconicTurn{"West150As210", polyconicOn(210), polyconicOn(-150),
                      box(-180, 180, -80, 80, 30)},
        PolyconicTurn{"East35AsWest325", polyconicOn(-325), polyconicOn(35),
                      box(-180, 180, -70, 85, 20)},
        PolyconicTurn{"East170As530", polyconicOn(530), polyconicOn(170),
                      box(-180, 180, -80, 80, 30)},
        PolyconicTurn{"Greenwich", polyconicOn(720), polyconicOn(0), box(-180, 180, -60, 60, 15)},
        PolyconicTurn{"West100As260Regional", polyconicOn(260), polyconicOn(-100),
                      box(-140, -60, 0, 60, 10)},
        PolyconicTurn{"TrueScaleMeridianATurnAway", polyconicOn(-150, "212"),
                      polyconicOn(-150), box(-180, 180, -80, 80, 30)},
        PolyconicTurn{"CentralMeridianATurnAwayTrueScaleNot", polyconicOn(210, "-148"), polyconicOn(-150),
                      box(-180, 180, -80, 80, 30)}),
    [](const ::testing::TestParamInfo<PolyconicTurn>& i) { return std::string(i.param.name); });

// ---- a box across the date line ------------------------------------------------

class MapAcrossTheDateLine : public ::testing::TestWithParam<std::tuple<int, int>> {};

// A box written 170..-170 is the box across the date line, 170..190: the
// same map, drawn whole, with nothing said of its edges.
TEST_P(MapAcrossTheDateLine, WrittenWestOfItsWestEdgeItDrawsTheMapOfEastPlus360) {
  const int iproj = std::get<0>(GetParam());
  const int c = std::get<1>(GetParam());
  const std::string setUp = iproj == 15 ? "" : projectionCentredOn(iproj, c);
  const Drawn written = drawMap(setUp + box(170, -170, -50, 10));
  const Drawn across = drawMap(setUp + box(170, 190, -50, 10));
  ASSERT_EQ(written.run.status, 0) << written.run.output;
  ASSERT_EQ(across.run.status, 0) << across.run.output;
  EXPECT_EQ(written.run.output.find("WEST EDGE EAST OF EAST EDGE"), std::string::npos);
  EXPECT_NE(written.run.output.find(" nb of meridians =    3"), std::string::npos);
  ASSERT_GT(countOf(across.ps, "lineto"), 100) << "projection " << iproj;
  EXPECT_TRUE(written.ps == across.ps) << "projection " << iproj;
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(written.file));
  EXPECT_TRUE(ghostscriptReads(across.file));
}

INSTANTIATE_TEST_SUITE_P(
    StartUpAndCentred, MapAcrossTheDateLine,
    ::testing::Values(std::make_tuple(15, 0), std::make_tuple(24, 180), std::make_tuple(1, 180),
                      std::make_tuple(3, 180), std::make_tuple(19, 0), std::make_tuple(20, 0),
                      std::make_tuple(21, 0), std::make_tuple(22, 0)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
      return "P" + std::to_string(std::get<0>(i.param));
    });

// ---- every meridian a dialogue asks for, in any turn of its range ---------------

// The answers of projection iproj's set-up with the meridian `v` typed at
// one of its dialogues (`at`: the central longitude, the second one, the
// origin's, its latitude `originLat` typed too, or the oblique centre's),
// the other questions left at their values.
enum class Meridian { Central, Second, Origin, ObliqueCentre };
std::string meridianTyped(int iproj, Meridian at, const std::string& v,
                          const std::string& originLat = "") {
  const std::string typed = "1\n" + v + "\n99\n";
  auto answer = [&](projlist::Dlg d) {
    if ((d == projlist::Dlg::Long1 && at == Meridian::Central) ||
        (d == projlist::Dlg::Long2 && at == Meridian::Second) ||
        (d == projlist::Dlg::Oblique && at == Meridian::ObliqueCentre))
      return typed;
    return std::string("99\n");
  };
  const std::string origin =
      at == Meridian::Origin ? "1\n" + v + "\n2\n" + originLat + "\n99\n" : "99\n";
  return "300\n" + std::to_string(iproj) + "\n99\n" + setUpAnswers(iproj, answer, origin);
}

struct AnyTurn {
  const char* name;
  int iproj;
  Meridian at;
  std::vector<std::string> turns;  // one meridian, typed in several turns
  std::string settings;            // the box (and the fit switched off)
  std::string originLat;
};

void PrintTo(const AnyTurn& c, std::ostream* os) { *os << c.name; }

class MeridianInAnyTurn : public ::testing::TestWithParam<AnyTurn> {};

// A meridian typed in any turn within ten turns either way (the values
// binary fractions, which single precision holds exactly in every turn)
// draws the same map, its grid, events, stress symbols and lines within
// the hundredth of a point the plot file writes: the dialogues take it
// within half a turn of Greenwich before single precision turns it into
// radians, and the fitted map takes its origin so. Small boxes, whose fit
// magnifies the rounding of a meridian's radians some thousand times.
TEST_P(MeridianInAnyTurn, DrawsTheSameMap) {
  const AnyTurn& c = GetParam();
  const Drawn first = drawMap(meridianTyped(c.iproj, c.at, c.turns[0], c.originLat) + c.settings);
  ASSERT_EQ(first.run.status, 0) << first.run.output;
  ASSERT_GT(pathsOf(first.ps).size(), 10u);
  for (size_t k = 1; k < c.turns.size(); ++k) {
    SCOPED_TRACE(c.turns[k]);
    const Drawn turned =
        drawMap(meridianTyped(c.iproj, c.at, c.turns[k], c.originLat) + c.settings);
    ASSERT_EQ(turned.run.status, 0) << turned.run.output;
    EXPECT_EQ(turned.run.output.find("REFUSED"), std::string::npos);
    expectSamePaths(first.ps, turned.ps, 0.0101);
  }
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(first.file));
}

const std::string kNoFit = "15\nn\n";

// The grid and the line file alone.
const std::string kGridAndLines = "341\nn\n342\nn\n";

// A small box (degrees) with lines every `inc` both ways, in 30 intervals,
// and ticks half an increment long.
std::string smallBox(double lonmin, double lonmax, double latmin, double latmax, double inc) {
  std::ostringstream s;
  s << "320\n31\n30\n33\n" << inc / 2 << "\n10\n" << latmin << " " << latmax << " " << inc
    << "\n20\n" << lonmin << " " << lonmax << " " << inc << "\n99\n";
  return s.str();
}

INSTANTIATE_TEST_SUITE_P(
    DialoguesAndProjections, MeridianInAnyTurn,
    ::testing::Values(
        // Boxes round an event (118.25 W 34.5 N, 120.25 E 12.5 S, 7.5 E 45.2 N).
        AnyTurn{"TransverseMercatorCentral", 1, Meridian::Central,
                {"-118.25", "241.75", "-478.25", "3121.75", "-3358.25"},
                smallBox(-118.5, -118, 34.25, 34.75, 0.1), ""},
        AnyTurn{"EllipsoidalTransverseMercatorCentral", 2, Meridian::Central,
                {"-71.5", "288.5", "3528.5", "-3311.5"}, smallBox(-72, -71.75, -33.25, -33, 0.05),
                ""},
        AnyTurn{"LambertConicCentral", 4, Meridian::Central, {"120", "480", "-240", "3000"},
                smallBox(120, 120.5, -12.75, -12.25, 0.1), ""},
        AnyTurn{"PolyconicCentral", 13, Meridian::Central, {"195", "-165", "555", "-3405"},
                smallBox(190, 190.5, 20, 20.5, 0.1), ""},
        AnyTurn{"ModifiedPolyconicSecond", 14, Meridian::Second, {"2", "362", "-358", "3242"},
                smallBox(0, 1, 40, 41, 0.25), ""},
        AnyTurn{"MollweideCentralWorld", 24, Meridian::Central, {"195", "-165", "555", "3435"},
                kGridAndLines + box(-180, 180, -80, 80, 30), ""},
        AnyTurn{"VanDerGrintenCentral", 25, Meridian::Central, {"-100", "260", "-3340"},
                smallBox(-101, -100.5, 10, 10.5, 0.1), ""},
        AnyTurn{"ObliqueStereographicCentre", 8, Meridian::ObliqueCentre,
                {"25", "385", "3265", "-3575"}, smallBox(25, 25.25, 50, 50.25, 0.05), ""},
        AnyTurn{"ObliqueGnomonicCentre", 18, Meridian::ObliqueCentre, {"-150", "210", "-3390"},
                smallBox(-150.25, -150, 40, 40.25, 0.05), ""},
        AnyTurn{"MercatorOriginFitted", 15, Meridian::Origin, {"10", "370", "3250", "-3590"},
                smallBox(7.25, 7.75, 45, 45.5, 0.1), "10"},
        AnyTurn{"SansonOriginFitted", 22, Meridian::Origin, {"-20", "340", "-3260"},
                smallBox(30, 30.25, 10, 10.25, 0.05), "10"},
        AnyTurn{"PolarStereographicOriginUnfitted", 7, Meridian::Origin,
                {"10", "370", "3250", "-3590"}, kNoFit + box(0, 40, 40, 80, 10), "60"},
        AnyTurn{"TransverseMercatorOriginUnfitted", 1, Meridian::Origin,
                {"30", "-330", "3270"}, kNoFit + box(0, 40, 0, 40, 10), "20"},
        // World boxes, read centred on the meridian as typed, with the
        // events' epicentres and stress symbols, those of 7.5 E on the
        // map's western edge where the centre is 187.5 E.
        AnyTurn{"MollweideWorldWithSymbols", 24, Meridian::Central,
                {"195", "-165", "555", "3435", "-3045"}, box(-180, 180, -80, 80, 30), ""},
        AnyTurn{"PolyconicWorldEdgeEvent", 13, Meridian::Central,
                {"187.5", "-172.5", "-532.5", "3427.5"}, box(-180, 180, -80, 80, 30), ""},
        AnyTurn{"VanDerGrintenWorldWithSymbols", 25, Meridian::Central,
                {"-100", "260", "-3340", "620"}, box(-180, 180, -80, 80, 30), ""},
        AnyTurn{"LambertConicWorldWithSymbols", 3, Meridian::Central,
                {"-60", "300", "-420", "3540"}, box(-180, 180, -60, 80, 30), ""},
        AnyTurn{"ObliqueOrthographicWorldWithSymbols", 10, Meridian::ObliqueCentre,
                {"-20", "340", "-3260"}, box(-180, 180, -80, 80, 30), ""}),
    [](const ::testing::TestParamInfo<AnyTurn>& i) { return std::string(i.param.name); });

// ---- a meridian outside its range -------------------------------------------------

struct Refused {
  const char* name;
  int iproj;
  Meridian at;
  std::string inEffect;  // the value typed first
  std::string outside;   // then this, refused
  std::string settings;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class MeridianOutOfRange : public ::testing::TestWithParam<Refused> {};

// A meridian beyond ten turns from Greenwich is refused at its dialogue
// without a pause, the value in effect kept: the map is the one of that
// value, byte for byte, and the answers after it stay in step.
TEST_P(MeridianOutOfRange, IsRefusedAndTheValueInEffectKept) {
  const Refused& c = GetParam();
  const std::string both = c.inEffect + "\n1\n" + c.outside;
  const Drawn refused = drawMap(meridianTyped(c.iproj, c.at, both, "30") + c.settings);
  const Drawn kept = drawMap(meridianTyped(c.iproj, c.at, c.inEffect, "30") + c.settings);
  ASSERT_EQ(refused.run.status, 0) << refused.run.output;
  EXPECT_EQ(refused.run.output.find("END OF INPUT"), std::string::npos);
  const std::vector<std::string> lines = splitLines(refused.run.output);
  const std::string prompt = c.at == Meridian::Origin ? " origin longitude in degrees ="
                                                      : " central longitude in degrees =";
  const int at = findLine(lines, " ==> OUTSIDE [-3600,3600] REFUSED, KEEPING THE VALUE IN EFFECT");
  ASSERT_GT(at, 0) << refused.run.output;
  EXPECT_EQ(lines[static_cast<size_t>(at) - 1].rfind(prompt, 0), 0u) << lines[at - 1];
  // The start-up pause only.
  EXPECT_EQ(countOf(refused.run.output, "HIT RETURN"), 1);
  ASSERT_GT(countOf(kept.ps, "lineto"), 50);
  EXPECT_TRUE(refused.ps == kept.ps);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(refused.file));
}

INSTANTIATE_TEST_SUITE_P(
    DialoguesAndProjections, MeridianOutOfRange,
    ::testing::Values(
        Refused{"MollweideCentral1e30", 24, Meridian::Central, "40", "1e30",
                box(-180, 180, -80, 80, 30)},
        Refused{"PolyconicCentral1e30", 13, Meridian::Central, "-60", "1e30",
                box(-90, -30, -40, 40, 10)},
        Refused{"TransverseMercatorCentral1e7", 1, Meridian::Central, "10", "1e7",
                box(0, 20, 30, 50, 5)},
        Refused{"VanDerGrintenCentralJustBeyond", 25, Meridian::Central, "-100", "-3600.5",
                box(-180, 180, -80, 80, 30)},
        Refused{"ModifiedPolyconicSecond", 14, Meridian::Second, "5", "-1e7",
                box(0, 10, 30, 60, 5)},
        Refused{"StereographicOrigin", 7, Meridian::Origin, "30", "3601",
                kNoFit + box(0, 60, 40, 80, 10)}),
    [](const ::testing::TestParamInfo<Refused>& i) { return std::string(i.param.name); });

}  // namespace

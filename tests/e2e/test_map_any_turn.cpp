// Every longitude a dialogue of the map takes, typed in other turns within
// ten turns either way (-3600..3600): the central and second longitudes,
// the oblique centre's, the map origin's, the grid box's edges and the
// point typed in, all at once, on each of the 25 projections with the fit
// on and off. Each map is compared with the map of the same meridians
// typed within -180..180, point by point in its PostScript (within the
// hundredth of a point the plot file writes); the meridians' labels read
// the degrees as typed, so that their places (set by the widths of their
// texts) are left out of the comparison. Longitudes with decimals, which
// single precision holds differently in every turn, with events on the
// box's edges: the map is drawn from the digits typed. With the box where
// it was typed, the meridians typed in another turn draw the very plot
// file. The menus show every longitude they take, and the origin's menu
// names its values the origin's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/e2e/answers_fixture.h"
#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// The longitudes typed (degrees, as the answers write them).
struct Longitudes {
  const char* central;
  const char* second;
  const char* oblique;
  const char* origin;
  const char* west;  // the grid box's edges
  const char* east;
  const char* point;
};

// One meridian of each dialogue, typed in three turns: the first within
// -180..180 (the map compared with), the others in turns away.
struct Family {
  const char* name;
  Longitudes typed[3];
  double boxWest, boxEast;  // the box's edges as in typed[0], for its events
};

// The meridian 5 in the turns the issue measured (365, -1075, 3245); the
// meridian 0 at ten turns either way (3600, -3600); the meridian 180, the
// edge of the maps centred on Greenwich or without a centre, typed on
// either side of it (-180, 540, -540, 3420); meridians with decimals (the
// box -110.9653..-2.9653 five turns east and three west, 1689.0347 held
// in single precision as 1689.03467, whose value less 1800 would put the
// events on its eastern edge, -2.9653, outside it).
const Family kFamilies[] = {
    {"Meridian5",
     {{"5", "7", "5", "5", "-5", "15", "7.25"},
      {"365", "-353", "3245", "-1075", "3235", "3255", "-712.75"},
      {"-1075", "3247", "365", "3245", "-1085", "-1065", "367.25"}},
     -5, 15},
    {"Meridian0",
     {{"0", "2", "0", "0", "0", "20", "2.25"},
      {"3600", "-3598", "-3600", "-3600", "-3600", "-3580", "3602.25"},
      {"-3600", "362", "3600", "3600", "360", "380", "-3597.75"}},
     0, 20},
    {"Meridian180",
     {{"180", "-178", "180", "180", "170", "-170", "-178.75"},
      {"-180", "182", "540", "-540", "-190", "-170", "181.25"},
      {"3420", "-3418", "-3420", "3420", "3410", "3430", "-3418.75"}},
     170, 190},
    {"Decimals",
     {{"-60.35", "-58.35", "-60.35", "-55.45", "-110.9653", "-2.9653", "-50.3"},
      {"299.65", "2821.65", "-1500.35", "1744.55", "1689.0347", "1797.0347", "1749.7"},
      {"-1500.35", "-418.35", "2819.65", "-415.45", "-1190.9653", "-1082.9653", "-770.3"}},
     -110.9653, -2.9653},
};

bool polar(int iproj) {
  return iproj == 5 || iproj == 7 || iproj == 9 || iproj == 11 || iproj == 17;
}

// The answers of projection iproj's set-up with the longitudes `l` (the
// oblique centre and the origin at latitude `lat`; the other questions
// left at their values).
std::string setUp(int iproj, const Longitudes& l, int lat) {
  const std::string latitude = std::to_string(lat);
  auto answer = [&](projlist::Dlg d) {
    switch (d) {
      case projlist::Dlg::Long1: return "1\n" + std::string(l.central) + "\n99\n";
      case projlist::Dlg::Long2: return "1\n" + std::string(l.second) + "\n99\n";
      case projlist::Dlg::Oblique:
        return "1\n" + std::string(l.oblique) + "\n2\n" + latitude + "\n99\n";
      default: return std::string("99\n");
    }
  };
  return "300\n" + std::to_string(iproj) + "\n99\n" +
         setUpAnswers(iproj, answer,
                      "1\n" + std::string(l.origin) + "\n2\n" + latitude + "\n99\n");
}

// Twenty events on a lattice over the box (written within -180..180, as a
// catalogue has them), and a wavy line across it with 5 degrees either side.
std::string events(double west, double east, int south, int north) {
  std::string text;
  int id = 0;
  for (int k = 0; k < 5; ++k)
    for (int j = 0; j < 4; ++j) {
      ++id;
      double lon = west + (east - west) * k / 4.0;
      if (lon > 180) lon -= 360;
      const double lat = south + (north - south) * j / 3.0;
      text += hashEvent(id, lat, lon, (id * 37) % 360, 30 + id % 60, (id * 53) % 360 - 180);
    }
  return text;
}

std::string lineFile(double west, double east, int south, int north) {
  std::ostringstream f;
  f << "1 41\n";
  for (int k = 0; k < 41; ++k) {
    double lon = west - 5 + (east - west + 10) * k / 40.0;
    if (lon > 180) lon -= 360;
    const double lat = (south + north) / 2.0 + (north - south) / 4.0 * std::sin(k / 3.0);
    char row[64];
    std::snprintf(row, sizeof row, "%.4f %.4f\n", lat, lon);
    f << row;
  }
  return f.str();
}

struct Drawn {
  ProgramRun run;
  std::string ps;
  std::string file;
};

// The map of the events, the line file and the point on projection iproj
// with the longitudes `l`, fitted or not.
Drawn draw(int iproj, bool fit, const Family& fam, const Longitudes& l) {
  const int south = polar(iproj) ? 50 : 20, north = polar(iproj) ? 80 : 50;
  const int lat = polar(iproj) ? 60 : 35;
  Drawn d;
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/events.hash", events(fam.boxWest, fam.boxEast, south, north));
  writeFileBytes(dir + "/lines.txt", lineFile(fam.boxWest, fam.boxEast, south, north));
  std::ostringstream box;
  box << "320\n31\n30\n33\n2.5\n10\n" << south << " " << north << " 5\n20\n" << l.west << " "
      << l.east << " 5\n99\n";
  d.run = runProgram(kExe, dir,
                     "\n1000\n1001\n" + dir + "/events.hash\n2001\n" + setUp(iproj, l, lat) +
                         box.str() + (fit ? "" : "15\nn\n") + "1000\n\nmap.ps\n" + "10\n" +
                         l.point + "\n20\n" + std::to_string(south + 16) + "\n100\n99\n" +
                         "3\n" + dir + "/lines.txt\n99\n20\n\n99\n9999\n",
                     RunLimits{120});
  d.file = dir + "/map.ps";
  d.ps = readFileBytes(d.file);
  return d;
}

// The places of the pen (moveto and lineto) in order, but a label's (the
// place before a font is set).
std::vector<std::pair<double, double>> penPlaces(const std::string& ps) {
  std::vector<std::pair<double, double>> v;
  const std::vector<std::string> l = splitLines(ps);
  for (size_t i = 0; i < l.size(); ++i) {
    if (i + 1 < l.size() && l[i + 1].find("findfont") != std::string::npos) continue;
    std::istringstream s(l[i]);
    double x, y;
    std::string op, rest;
    if (!(s >> x >> y >> op) || (s >> rest)) continue;
    if (op == "moveto" || op == "lineto") v.emplace_back(x, y);
  }
  return v;
}

using TurnCase = std::tuple<int, bool>;

class EveryLongitudeInAnyTurn : public ::testing::TestWithParam<TurnCase> {};

// Each family's longitudes typed in the two other turns draw the map of
// those typed within -180..180, its grid, ticks, events, stress symbols,
// line and point, within 0.01 point; every run takes its answers in step,
// refuses none and pauses only at the start.
TEST_P(EveryLongitudeInAnyTurn, DrawsTheSameMap) {
  const int iproj = std::get<0>(GetParam());
  const bool fit = std::get<1>(GetParam());
  for (const Family& fam : kFamilies) {
    SCOPED_TRACE(fam.name);
    const Drawn first = draw(iproj, fit, fam, fam.typed[0]);
    ASSERT_EQ(first.run.status, 0) << first.run.output;
    const std::vector<std::pair<double, double>> a = penPlaces(first.ps);
    // The grid (7 parallels, 5 meridians of 31 points), the symbols, the line.
    ASSERT_GT(a.size(), 500u);
    for (int k = 1; k < 3; ++k) {
      const Longitudes& l = fam.typed[k];
      SCOPED_TRACE(std::string("central ") + l.central + ", second " + l.second +
                   ", oblique centre " + l.oblique + ", origin " + l.origin + ", box " +
                   l.west + ".." + l.east + ", point " + l.point);
      const Drawn turned = draw(iproj, fit, fam, l);
      ASSERT_EQ(turned.run.status, 0) << turned.run.output;
      EXPECT_EQ(countOf(turned.run.output, "HIT RETURN"), 1);
      EXPECT_EQ(countOf(turned.run.output, "END OF INPUT"), 0);
      EXPECT_EQ(countOf(turned.run.output, "REFUSED"), 0);
      const std::vector<std::pair<double, double>> b = penPlaces(turned.ps);
      ASSERT_EQ(a.size(), b.size());
      double most = 0;
      for (size_t i = 0; i < a.size(); ++i)
        most = std::max({most, std::fabs(a[i].first - b[i].first),
                         std::fabs(a[i].second - b[i].second)});
      EXPECT_LE(most, 0.0101);
    }
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(first.file));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProjection, EveryLongitudeInAnyTurn,
                         ::testing::Combine(::testing::Range(1, 26), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<TurnCase>& i) {
                           return "P" + std::to_string(std::get<0>(i.param)) +
                                  (std::get<1>(i.param) ? "Fitted" : "Unfitted");
                         });

// The plot file but the line of its run's time.
std::string withoutTime(std::string ps) {
  const size_t at = ps.find("(Run on ");
  if (at != std::string::npos) ps.erase(at, ps.find('\n', at) - at);
  return ps;
}

class EveryMeridianInAnotherTurn : public ::testing::TestWithParam<TurnCase> {};

// The meridians of the family with decimals (the central and second
// longitudes, the oblique centre's and the origin's) typed in the other
// turns, the box and the point where they were typed within -180..180: the
// dialogues take each meridian from its digits, so that the map is drawn
// from the values of the meridians typed within -180..180 and its plot
// file is that very file (but the time of its run), symbols and all.
TEST_P(EveryMeridianInAnotherTurn, DrawsTheVeryPlotFile) {
  const int iproj = std::get<0>(GetParam());
  const bool fit = std::get<1>(GetParam());
  const Family& fam = kFamilies[3];
  const Drawn first = draw(iproj, fit, fam, fam.typed[0]);
  ASSERT_EQ(first.run.status, 0) << first.run.output;
  ASSERT_GT(penPlaces(first.ps).size(), 500u);
  for (int k = 1; k < 3; ++k) {
    Longitudes l = fam.typed[k];
    l.west = fam.typed[0].west;
    l.east = fam.typed[0].east;
    l.point = fam.typed[0].point;
    SCOPED_TRACE(std::string("central ") + l.central + ", second " + l.second +
                 ", oblique centre " + l.oblique + ", origin " + l.origin);
    const Drawn turned = draw(iproj, fit, fam, l);
    ASSERT_EQ(turned.run.status, 0) << turned.run.output;
    EXPECT_EQ(countOf(turned.run.output, "REFUSED"), 0);
    EXPECT_TRUE(withoutTime(turned.ps) == withoutTime(first.ps));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProjection, EveryMeridianInAnotherTurn,
                         ::testing::Combine(::testing::Range(1, 26), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<TurnCase>& i) {
                           return "P" + std::to_string(std::get<0>(i.param)) +
                                  (std::get<1>(i.param) ? "Fitted" : "Unfitted");
                         });

// The example of the issue: Mercator, the fit off, the origin 10 N typed on
// the meridian 365: the map of the origin on the meridian 5, on the page
// (the grid's box -80..80 by -80..80 is 445 points wide a turn: its
// drawing lies within the page's 595 points).
TEST(MapOriginInAnyTurn, MercatorUnfittedDrawsTheMapOfTheMeridianOnThePage) {
  auto map = [](const std::string& lon, std::string& dir) {
    dir = makeTempDir();
    return runProgram(kExe, dir,
                      "\n10\n\nmap.ps\n2001\n300\n15\n99\n1\n" + lon +
                          "\n2\n10\n99\n15\nn\n340\nn\n343\nn\n1000\n2\n99\n20\n\n9999\n");
  };
  std::string d5, d365;
  const ProgramRun r5 = map("5", d5);
  const ProgramRun r365 = map("365", d365);
  ASSERT_EQ(r365.status, 0) << r365.output;
  EXPECT_EQ(countOf(r365.output, "HIT RETURN"), 1);
  const std::string ps5 = readFileBytes(d5 + "/map.ps"), ps365 = readFileBytes(d365 + "/map.ps");
  const std::vector<std::pair<double, double>> a = penPlaces(ps5), b = penPlaces(ps365);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_GT(a.size(), 100u);
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(a[i].first, b[i].first, 0.0101) << i;
    EXPECT_NEAR(a[i].second, b[i].second, 0.0101) << i;
    EXPECT_GE(b[i].first, 0.0) << i;
    EXPECT_LE(b[i].first, 595.0) << i;
  }
}

// The value lines of the menus (a label, dots, its number, the value)
// whose value is stars.
int starredValues(const ProgramRun& r) {
  int n = 0;
  for (const std::string& l : r.lines())
    n += l.find(".1 *") != std::string::npos || l.find(".2 *") != std::string::npos ||
         l.find("21 *") != std::string::npos || l.find("22 *") != std::string::npos;
  return n;
}

// A longitude of -1000 to -3600, which the dialogues take, is shown in a
// field widened to hold it; -999.5 still fits the usual 8 columns. At the
// central and second longitudes, the oblique centre's, the origin's and
// the grid box's edges.
TEST(LongitudeMenus, ShowEveryLongitudeTheyTake) {
  const std::string dir = makeTempDir();
  const ProgramRun r = runProgram(
      kExe, dir,
      "\n2001\n"
      "300\n14\n99\n99\n1\n-3600\n99\n1\n-1075\n99\n99\n99\n1\n-999.5\n99\n"
      "300\n18\n99\n1\n-1000\n99\n1\n-2000.25\n99\n"
      "320\n21\n-3600\n22\n-3500\n99\n99\n9999\n");
  answers::expectInStep(r);
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
  EXPECT_EQ(starredValues(r), 0);
  EXPECT_TRUE(hasLines(r.lines(), {" central longitude .....1 -3600.000",
                                   " central longitude .....1 -1075.000",
                                   " origin longitude ......1 -999.500",
                                   " central longitude .....1 -1000.000",
                                   " origin longitude ......1 -2000.250",
                                   " longitude minimum .............21 -3600.000",
                                   " longitude maximum .............22 -3500.000"}));
  // The origin's menu names its values the origin's.
  EXPECT_TRUE(hasLine(r.lines(), " origin latitude .......2   45.000"));
  EXPECT_FALSE(hasLine(r.lines(), " central latitude  .....2   45.000"));
}

// A central angle of 3.4e38 (a largest angle from the centre beyond half a
// turn, the whole sphere) is shown in full: the digits of the single
// precision value nearest 3.4e38, written here by the C library.
TEST(LongitudeMenus, ShowsTheLargestCentralAngle) {
  char expected[96];
  std::snprintf(expected, sizeof expected, " central angle .........1 %.3f",
                static_cast<double>(3.4e38f));
  const std::string dir = makeTempDir();
  const ProgramRun r =
      runProgram(kExe, dir, "\n2001\n300\n5\n99\n1\n3.4e38\n99\n99\n99\n9999\n");
  answers::expectInStep(r);
  EXPECT_TRUE(hasLine(r.lines(), expected)) << expected;
  EXPECT_EQ(starredValues(r), 0);
}

}  // namespace

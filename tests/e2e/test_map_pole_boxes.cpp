// Boxes that are one point of the globe: a box on a pole (its latitudes 90
// 90 or -90 -90, whatever its longitudes), a box of one point, on every
// projection, and on the oblique maps centred on a pole. Where the
// projection draws the point as one point of the map, spread only by the
// rounding of the formulas, the run says the box has no size; where it
// places no point of it, that nothing is on the visible side; where it
// draws the point as a line or an arc, the map is fitted to it. Nothing is
// drawn outside the rectangle, and the answers stay in step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// What the run makes of the box.
enum class Said {
  NoSize,  // "THE GRID BOX HAS NO SIZE ON THE MAP"
  Hidden,  // "NO PART OF THE GRID BOX IS ON THE VISIBLE SIDE"
  Fitted,  // neither: the map is fitted to the box
};

struct PoleCase {
  std::string name;
  int iproj;
  std::string centre;  // the oblique centre's answers ("lon\nlat\n"), or none
  std::string box;     // "latmin latmax inc\nlonmin lonmax inc\n"
  Said said;
};

void PrintTo(const PoleCase& c, std::ostream* os) { *os << c.name; }

// The boxes: the North Pole with every longitude, the South Pole with a
// few, the point 25 E 35 N.
const char kNorth[] = "90 90 1\n-180 180 30\n";
const char kSouth[] = "-90 -90 1\n20 80 20\n";
const char kPoint[] = "35 35 1\n25 25 1\n";

// Events in the HASH layout: one on each pole, one on the point, one a
// thousandth of a degree from it, one elsewhere.
std::string events() {
  const double at[][2] = {{90, 0}, {-90, 50}, {35, 25}, {35.0005, 25.0005}, {0, 100}};
  std::string text;
  int id = 0;
  for (const auto& e : at) {
    ++id;
    text += hashEvent(id, e[0], e[1], 30 * id, 40 + id, 10 * id - 90);
  }
  return text;
}

std::string projectionAnswers(const PoleCase& c) {
  if (c.centre.empty()) return chooseProjection(c.iproj);
  return "300\n" + std::to_string(c.iproj) + "\n99\n" +
         setUpAnswers(
             c.iproj,
             [&c](projlist::Dlg d) {
               if (d != projlist::Dlg::Oblique) return std::string("99\n");
               const size_t nl = c.centre.find('\n');
               return "1\n" + c.centre.substr(0, nl) + "\n2\n" + c.centre.substr(nl + 1) + "99\n";
             },
             "99\n");
}

// Worked out by hand from the formulas, for the start-up parameters (the
// Lambert conics' parallels 30 and 60 N, the largest angle 180, the angle
// of view 60 whose horizon lies 60 degrees from the centre, the oblique
// centre 0 E 45 N, the modified polyconic's parallels 30 and 60 and its
// meridians 0 and 2).
std::vector<PoleCase> cases() {
  std::vector<PoleCase> v;
  const Said N = Said::NoSize, H = Said::Hidden, F = Said::Fitted;
  // The North Pole: one point of every map but these: the modified
  // polyconic's construction has no point there (its parallel's circle has
  // no radius, the true-scale meridian lies off the central one), the
  // Mercators send it to infinity, the Albers conic draws it as an arc of
  // radius (1 - n) / n = 1 (n = sin 30), the cylindrical equal-area as the
  // map's top edge.
  const Said north[25] = {N, N, N, N, N, N, N, N, N, N, N, N, N,
                          H, H, H, N, N, F, N, N, N, F, N, N};
  // The South Pole: one point where it is placed; the Lambert conics (cone
  // on the north) and the polar stereographic send it to infinity, the
  // polar orthographic, perspective and gnomonic and the oblique ones
  // centred on 45 N but the equal-area and the stereographic (which reach
  // 180 degrees from their centre) hide it, as the modified polyconic and
  // the Mercators do; the polar equal-area spreads it round its rim (the
  // arc of 20..80), the Albers conic draws it as an arc of radius
  // (1 + n) / n = 3, the cylindrical equal-area as the bottom edge.
  const Said south[25] = {N, N, H, H, F, N, H, N, H, H, H, H, N,
                          H, H, H, H, H, F, N, N, N, F, N, N};
  for (int p = 1; p <= 25; ++p) {
    const std::string n = "P" + std::to_string(p);
    v.push_back({n + "NorthPole", p, "", kNorth, north[p - 1]});
    v.push_back({n + "SouthPole", p, "", kSouth, south[p - 1]});
    // 55 degrees from the North Pole, 20 from the oblique centre: placed
    // by every projection (within the perspectives' 60 degrees).
    v.push_back({n + "Point", p, "", kPoint, N});
  }
  // The oblique maps centred on a pole: the centre is one point; its
  // antipode the equal-area spreads round its rim, the stereographic sends
  // to infinity, the orthographic, perspective and gnomonic hide.
  for (int p : {6, 8, 10, 12, 18}) {
    const std::string n = "P" + std::to_string(p);
    const Said antipode = p == 6 ? F : H;
    v.push_back({n + "CentredOnTheNorthPole", p, "37\n90\n", kNorth, N});
    v.push_back({n + "CentredOnTheNorthPoleItsAntipode", p, "37\n90\n", kSouth, antipode});
    v.push_back({n + "CentredOnTheSouthPole", p, "-120\n-90\n", kSouth, N});
    v.push_back({n + "CentredOnTheSouthPoleItsAntipode", p, "-120\n-90\n", kNorth, antipode});
  }
  // Centred 0.01 degree off a pole, the equal-area map has the other pole
  // 0.01 degree from its antipode: one point of the map next to the rim,
  // however it stretches the rounding there.
  v.push_back({"P6CentredNearTheNorthPoleNextToItsAntipode", 6, "37\n89.99\n", kSouth,
               Said::NoSize});
  v.push_back({"P6CentredNearTheSouthPoleNextToItsAntipode", 6, "-120\n-89.99\n", kNorth,
               Said::NoSize});
  return v;
}

// Within the fit's rectangle, up to the printing of two decimals and the
// hair the rectangle is widened by.
bool inRectangle(double x, double y) {
  const double tol = 0.03;
  return x >= kRectLeft - tol && x <= kRectLeft + kRectWidth + tol && y >= kRectBottom - tol &&
         y <= kRectBottom + kRectHeight + tol;
}

class MapPoleBox : public ::testing::TestWithParam<PoleCase> {};

// The map of the box with its epicentres, ticks of no length (their labels
// on the box's edge), run twice on one page: each run says what it makes of
// the box, without a pause, and the answers after it are taken in step;
// every vertex of a pen path and every epicentre lies in the rectangle.
TEST_P(MapPoleBox, IsSaidAndNothingIsDrawnOutsideTheRectangle) {
  const PoleCase& c = GetParam();
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/events.hash", events());
  const std::string lat = c.box.substr(0, c.box.find('\n'));
  const std::string lon = c.box.substr(c.box.find('\n') + 1);
  const ProgramRun r = runProgram(kExe, dir,
                                  "\n1000\n1001\n" + dir + "/events.hash\n2001\n" +
                                      projectionAnswers(c) + "340\nn\n342\nn\n343\nn\n" +
                                      "320\n33\n0\n10\n" + lat + "\n20\n" + lon + "99\n" +
                                      "1000\n\nmap.ps\n"  // RUN, opening map.ps
                                      "1000\n2\n"          // again, on the same page
                                      "99\n20\n\n9999\n");
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  // The start-up pause only.
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1) << r.output;
  const std::vector<std::string> lines = splitLines(r.output);
  EXPECT_EQ(countLine(lines, " PLOTTING LAT LONG GRID"), 2);
  const int noSize = countLine(lines, " THE GRID BOX HAS NO SIZE ON THE MAP:");
  const int hidden = countLine(lines, " NO PART OF THE GRID BOX IS ON THE VISIBLE SIDE");
  EXPECT_EQ(noSize, c.said == Said::NoSize ? 2 : 0) << r.output;
  EXPECT_EQ(hidden, c.said == Said::Hidden ? 2 : 0) << r.output;
  EXPECT_EQ(r.output.find("ZERO OR NOT FINITE SCALE"), std::string::npos);
  EXPECT_EQ(r.output.find("TOWARDS INFINITY"), std::string::npos);
  const std::vector<PsPath> paths = psPaths(readFileBytes(dir + "/map.ps"));
  int outside = 0;
  for (const PsPath& p : paths) {
    if (p.filled) {
      const auto at = centroid(p);
      outside += !inRectangle(at.first, at.second);
      continue;
    }
    for (const auto& v : p.v) outside += !inRectangle(v.first, v.second);
  }
  EXPECT_EQ(outside, 0);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryProjection, MapPoleBox, ::testing::ValuesIn(cases()),
    [](const ::testing::TestParamInfo<PoleCase>& i) { return i.param.name; });

// A box a thousandth of a degree wide and high (some 100 m of the earth)
// has a size on the map, however small: it is fitted to the rectangle, its
// edges 17 cm apart (up to the rounding of a transform that scales a
// hundred-thousandth of a radius to 17 cm), on the Mercator and on the
// oblique stereographic.
TEST(MapSmallBox, AThousandthOfADegreeIsFittedToTheRectangle) {
  for (int iproj : {15, 8}) {
    SCOPED_TRACE(iproj);
    const std::string dir = makeTempDir();
    const ProgramRun r =
        runProgram(kExe, dir,
                   "\n2001\n" + chooseProjection(iproj) + "340\nn\n341\nn\n342\nn\n343\nn\n" +
                       "320\n34\n4\n10\n35 35.001 0.0005\n20\n25 25.001 0.0005\n99\n"
                       "1000\n\nmap.ps\n99\n20\n\n9999\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("HAS NO SIZE"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("NO PART OF THE GRID BOX"), std::string::npos) << r.output;
    double xmin = 1e9, xmax = -1e9;
    for (const PsPath& p : psPaths(readFileBytes(dir + "/map.ps")))
      for (const auto& v : p.v) {
        xmin = std::min(xmin, v.first);
        xmax = std::max(xmax, v.first);
      }
    EXPECT_NEAR(xmax - xmin, kRectWidth, 2.0);
  }
}

// The transverse Mercator places the hemisphere round its centre on the
// equator at the central meridian; its horizon is the meridian 90 degrees
// away, through both poles. A box on the far side of that meridian that
// holds a pole meets the hemisphere at that pole alone (the distance's
// cosine, cos(lat) cos(lon - cm), is below zero at each of its other
// points): one point of the map, said so without a pause, on the spherical
// (1) and the ellipsoidal (2) forms alike, however far the box's meridians
// are beyond the horizon and in whatever turn they are typed. PROJ's
// etmerc on WGS84 (radius 1) puts the box's points that the placement's
// slack of a millionth still takes in, 155 degrees from the central
// meridian and 1.10e-6 from the South Pole, 1.003e-6 above it and 4.7e-7
// aside: a sliver past the millionth of a radius of a point's rounding
// (the pole in single precision, 4.4e-8 past it, is within 4e-8 of it),
// which the map would be fitted to at a scale of hundreds of kilometres a
// centimetre. A box that reaches the near side, or a thousandth of a
// degree on the near side of the pole, is fitted as ever.
struct FarSideBox {
  const char* name;
  int iproj;
  const char* cm;   // the central meridian as typed
  const char* box;  // "latmin latmax inc\nlonmin lonmax inc\n"
  Said said;
};

TEST(MapFarSideOfTheTransverseMercator, ABoxMeetingItsHemisphereAtAPoleAloneHasNoSize) {
  const Said N = Said::NoSize, F = Said::Fitted;
  const FarSideBox boxes[] = {
      // 155..170 degrees west of the central meridian, on the South Pole.
      {"P2SouthPole155To170", 2, "-146.4", "-90 -76 1\n9 24 1\n", N},
      // Typed a turn away: 16..47 E against 169.6 W, 143..174 degrees away.
      {"P2NorthPoleTurned", 2, "550.4", "21 90 9\n-344 -313 7\n", N},
      {"P1NorthPoleTurned", 1, "550.4", "21 90 9\n-344 -313 7\n", N},
      // Just past the horizon (91 degrees) and right across (180).
      {"P2NorthPole91To120", 2, "0", "80 90 2\n91 120 5\n", N},
      {"P1SouthPole160To200", 1, "10", "-90 -60 10\n170 210 10\n", N},
      {"P2AThousandthOfADegreeFar", 2, "0", "89.999 90 0.0005\n100 100.001 0.0005\n", N},
      // The box reaches the near side: fitted.
      {"P2NorthPole80To120", 2, "0", "80 90 2\n80 120 5\n", F},
      {"P1SouthPoleAcrossTheCentre", 1, "10", "-90 -60 10\n-30 40 10\n", F},
      {"P2AThousandthOfADegreeNear", 2, "0", "89.999 90 0.0005\n20 20.001 0.0005\n", F},
  };
  for (const FarSideBox& b : boxes) {
    SCOPED_TRACE(b.name);
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/events.hash", events());
    const std::string box = b.box;
    const std::string cm = b.cm;
    const std::string projection =
        "300\n" + std::to_string(b.iproj) + "\n99\n" +
        setUpAnswers(
            b.iproj,
            [&cm](projlist::Dlg d) {
              return d == projlist::Dlg::Long1 ? "1\n" + cm + "\n99\n" : std::string("99\n");
            },
            "99\n");
    const ProgramRun r = runProgram(
        kExe, dir,
        "\n1000\n1001\n" + dir + "/events.hash\n2001\n" + projection +
            "340\nn\n342\nn\n343\nn\n320\n33\n0\n10\n" + box.substr(0, box.find('\n')) +
            "\n20\n" + box.substr(box.find('\n') + 1) + "99\n1000\n\nmap.ps\n99\n20\n\n9999\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
    EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1) << r.output;
    const std::vector<std::string> lines = splitLines(r.output);
    EXPECT_EQ(countLine(lines, " THE GRID BOX HAS NO SIZE ON THE MAP:"), b.said == N ? 1 : 0)
        << r.output;
    EXPECT_EQ(r.output.find("NO PART OF THE GRID BOX"), std::string::npos) << r.output;
    if (b.said == F) {
      // Fitted: the grid's lines span half the rectangle's width or
      // height at least (the symbols at the edges may shrink it).
      Bounds all;
      for (const PsPath& p : psPaths(readFileBytes(dir + "/map.ps")))
        if (!p.filled)
          for (const auto& v : p.v) all.add(v.first, v.second);
      EXPECT_TRUE(all.width() > kRectWidth / 2 || all.height() > kRectHeight / 2)
          << all.width() << " x " << all.height();
    }
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  }
}

}  // namespace

namespace {

// The oblique equal-area map centred on a pole with the box on the other
// pole, the antipode of its centre (90 90 or -90 -90 by -180..180, meridians
// every 30 degrees, lines in 60 pieces), events on that pole at 0, 60, 120
// and 100 W: drawn as the polar map draws the South Pole, the rim each
// meridian reaches at its own place. By hand, the rim spans the map's
// width, 17 cm, round the centre, and a point of longitude lon on it lies
// at (sin(lon - lonc), up cos(lon - lonc)) times 8.5 cm from the centre, up
// -1 from the North Pole (longitude lonc down the page), 1 from the South
// Pole (up): the rim's every vertex, each event, and the labels of the
// meridians' 12 places (180 and -180 one place) on the rim. The map reads
// the box round its centre, from lonc - 180 to lonc + 180: its eastern and
// western edges, one place each as on every box of no height, keep the
// meridians' label off their place (lonc + 180), a meridian's place where
// lonc is a multiple of 30: then 11 labels stand.
struct AntipodalBox {
  const char* name;
  double clat, clon;  // the centre
  const char* lat;    // the box's latitudes
  const char* events;
  int labels;
};

TEST(MapAntipodalPoleBox, IsDrawnAsThePolarMapDrawsItsRim) {
  const AntipodalBox boxes[] = {
      {"on the South Pole, box on the North", -90, 0, "90 90 5", "90", 11},
      {"on 30 E on the South Pole", -90, 30, "90 90 5", "90", 11},
      {"on the North Pole, box on the South", 90, 0, "-90 -90 5", "-90", 11},
      {"on 37 E on the North Pole", 90, 37, "-90 -90 5", "-90", 12},
  };
  const double eventLons[] = {0, 60, 120, -100};
  for (const AntipodalBox& b : boxes) {
    SCOPED_TRACE(b.name);
    const std::string dir = makeTempDir();
    std::string events;
    for (int i = 0; i < 4; ++i)
      events += hashEvent(i + 1, std::stod(b.events), eventLons[i], 30 * i, 40, 0);
    writeFileBytes(dir + "/events.hash", events);
    char centre[64];
    std::snprintf(centre, sizeof centre, "1\n%g\n2\n%g\n99\n", b.clon, b.clat);
    const ProgramRun r = runProgram(
        kExe, dir,
        "\n1000\n1001\n" + dir + "/events.hash\n2001\n300\n6\n99\n99\n" + centre + "99\n" +
            "340\nn\n342\nn\n343\nn\n320\n31\n60\n10\n" + b.lat + "\n20\n-180 180 30\n99\n" +
            "1000\n\nmap.ps\n99\n20\n\n9999\n");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("HAS NO SIZE"), std::string::npos);
    EXPECT_EQ(r.output.find("NO PART OF THE GRID BOX"), std::string::npos);
    EXPECT_EQ(r.output.find("nb of events"), std::string::npos) << r.output;
    const std::string ps = readFileBytes(dir + "/map.ps");
    // The rim: the parallel of the pole, the widest path (the meridians,
    // of no length, are points).
    const std::vector<PsPath> paths = psPaths(ps);
    const PsPath* rim = nullptr;
    Bounds at;
    for (const PsPath& p : paths) {
      if (p.filled || p.v.empty()) continue;
      const Bounds pb = boundsOf(p);
      if (rim && pb.width() <= at.width()) continue;
      rim = &p;
      at = pb;
    }
    ASSERT_NE(rim, nullptr);
    ASSERT_GE(rim->v.size(), 61u);
    const double radius = kRectWidth / 2;
    EXPECT_NEAR(at.width(), kRectWidth, 0.05);
    EXPECT_NEAR(at.height(), kRectWidth, 0.05);
    const double cx = (at.x0 + at.x1) / 2, cy = (at.y0 + at.y1) / 2;
    for (const auto& v : rim->v)
      EXPECT_NEAR(std::hypot(v.first - cx, v.second - cy), radius, 0.05);
    const double up = b.clat < 0 ? 1.0 : -1.0;
    auto onRim = [&](double lon, double x, double y) {
      const double a = (lon - b.clon) * kPi / 180;
      return std::hypot(x - (cx + radius * std::sin(a)), y - (cy + up * radius * std::cos(a)));
    };
    // The epicentres: the filled symbols, in the order of the events.
    std::vector<std::pair<double, double>> drawn;
    for (const PsPath& p : paths)
      if (p.filled) drawn.push_back(centroid(p));
    ASSERT_EQ(drawn.size(), 4u);
    for (int i = 0; i < 4; ++i)
      EXPECT_LT(onRim(eventLons[i], drawn[static_cast<size_t>(i)].first,
                      drawn[static_cast<size_t>(i)].second),
                0.05)
          << eventLons[i];
    // The labels: their points on the rim, each at its meridian's place.
    int labels = 0;
    std::vector<std::pair<double, double>> pts;
    for (const std::string& line : splitLines(ps)) {
      std::istringstream l(line);
      double x, y;
      std::string op;
      if (l >> x >> y >> op && op == "moveto") pts.emplace_back(x, y);
      if (line.size() < 3 || line[0] != '(' || line.find(".0)") == std::string::npos) continue;
      const double lon = std::stod(line.substr(1));
      // Its point: the text's middle, its baseline a text height (0.5 cm)
      // below it. Both edges are the pole and label each place once, the
      // southern edge first: past the South Pole, on it; 1.5 degrees short
      // of the North Pole, 8.5 cm (1 - sin(89.25) / sin(90)) = 0.02 point
      // inside the rim.
      const double x0 = pts.back().first, y0 = pts.back().second;
      ++labels;
      EXPECT_LT(onRim(lon, x0, y0 + 0.5 * kCm), 0.05) << lon << " at " << x0 << " " << y0;
    }
    EXPECT_EQ(labels, b.labels);
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  }
}

}  // namespace

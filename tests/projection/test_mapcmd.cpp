// The map command: reset, menu, plot handling and the order of a run.
#include <algorithm>
#include <cmath>

#include "catalogue/seistest.h"
#include "console/setupmode.h"
#include "projection/grid/grid.h"
#include "projection/map/shsymbols.h"
#include "tests/projection/map_fixture.h"

namespace {

const std::string kRun = "1000\n99\n99\n";  // RUN, leaving the point and line-file dialogues

class MapCommand : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    event(0, 10, 20, 5, 30, 60, 45, "2001-02-03", "04:05");
    event(1, -30, -10, 5, 120, 35, -70, "2001-02-03", "04:05");
    event(2, 0, 45, 5, 200, 80, 170, "2001-02-03", "04:05");
  }
  void menu(const std::string& answers, int32_t n = 3, bool lshout = false) {
    input(answers);
    callMap(n, lshout, 0);
  }
  const DriverCall* textDrawn(const std::string& prefix) const {
    for (const DriverCall& c : driverLog())
      if (c.op == "detext2" && c.text.compare(0, prefix.size(), prefix) == 0) return &c;
    return nullptr;
  }
};

}  // namespace

TEST_F(MapCommand, ResetSetsEveryDefault) {
  input("");
  mapReset();
  EXPECT_TRUE(hasLine(" INITIALIZING MAP PARAMETERS"));
  EXPECT_TRUE(hasLine(" INITIALIZING MAP CONTOURS"));
  EXPECT_TRUE(hasLine(" INITIALIZING Sh MAP PARAMETERS"));
  EXPECT_FALSE(has("your choice"));
  EXPECT_EQ(plt1blk.isub, 1);
  EXPECT_FLOAT_EQ(plt1blk.ustocm[0][0], 2.5f);
  EXPECT_FLOAT_EQ(plt1blk.ustocm[0][3], 2.5f);
  EXPECT_FLOAT_EQ(plt1blk.us0tocm[0][0], 10.0f);
  EXPECT_FLOAT_EQ(plt1blk.us0tocm[0][1], 8.0f);
  EXPECT_EQ(projtype.iproj, 15);
  EXPECT_EQ(gridll.gridtype, 1);
  EXPECT_FLOAT_EQ(mapshpar.sizmaxa, 0.4f);
  EXPECT_EQ(runinfo2com.ilevel, 1);
}

TEST_F(MapCommand, MenuShowsTheSettings) {
  menu("99\n");
  const int k = findLine(" SET UP:");
  ASSERT_GT(k, 0);
  const std::vector<std::string> want = {
      " SET UP:",
      " " + std::string(32, '-'),
      " PLOT:",
      " plot file name: seis.map.ps         ",
      " open plot file  ..............10",
      " scaling ......................11",
      " plot parameters ..............12",
      " scale to fit grid ............15 T",
      " close file = end plot ........20",
      " " + std::string(32, '-'),
      " MAP:",
      " projection ..................300",
      " Epicenter symbol + Sh type ..315",
      " lat long grid ...............320",
      " grid bounds from test bounds 330",
      " Plot contours ...............340 T",
      " plot epicenters .............341 T",
      " plot sh directions ..........342 T",
      " plot symbol lat-long ........343 T",
      " " + std::string(32, '-'),
      " DATA:",
      " maximum nb of data =      8",
      " current nb of data =      3",
      " plunge threshold for isv ....400    0.000",
      " " + std::string(43, '-'),
      " RUN = CREATE MAP ...........1000",
      " EXIT .........................99",
  };
  const auto l = lines();
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(l[k + i], want[i]) << i;
  EXPECT_EQ(l[k - 1], " " + std::string(43, '-'));
  EXPECT_EQ(runinfo2com.ilevel, 1);
}

TEST_F(MapCommand, RunOpensThePlotAndDrawsInOrder) {
  menu(kRun + "99\n");
  const auto log = driverLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].op, "intplinit");
  EXPECT_EQ(log[0].text, "seis.map.ps");
  EXPECT_EQ(log[0].n, 2);
  EXPECT_TRUE(iocom.lplotf);
  EXPECT_EQ(plt2blk.ifillstyle, 1);
  // Titles in the order of the run.
  int at = 0;
  for (const char* t : {" PLOTTING INFORMATION", " SCALING GRID IN A4 Portrait",
                        " PLOTTING LAT LONG GRID", " PLOTTING LOCATION", " PROJECTING EPICENTERS",
                        " LONG, LAT --> X, Y", " PLOTTING EPICENTERS", " PLOTTING STRESS DIRECTIONS",
                        " PLOTTING LAT LONG CONTOURS"}) {
    const int k = findLine(t, at);
    EXPECT_GT(k, at) << t;
    if (k > at) at = k;
  }
  EXPECT_TRUE(hasLine(" " + std::string(36, '=')));
  // "Number of data: " and the count, at (2, 28) cm.
  const DriverCall* nd = textDrawn("Number of data: 3");
  ASSERT_NE(nd, nullptr);
  EXPECT_NEAR(nd->x[0], 2.0f * 28.35f, 1e-2);
  // Equal scales. The start-up box, -80..80 by -80..80 on the Mercator,
  // is taller than 26 / 17 of its width: it would fill the 26 cm of the
  // page's rectangle up to 28 cm, over the stamp. It is fitted below the
  // stamp instead, and lower still by its labels above the northern edge:
  // each at 81.5 degrees (a tick and a half of 1 degree out), its text
  // standing on that point, one text height (0.5 cm) high; the highest
  // label's top a millimetre below the stamp's lowest line, whose
  // descenders reach a quarter of the stamp's text height (half the
  // current one) below its baseline.
  EXPECT_FLOAT_EQ(plt1blk.ustocm[0][0], plt1blk.ustocm[0][3]);
  float lowest = 1e9f;
  for (const DriverCall& c : driverLog())
    if (c.op == "detext2" && c.text.find("Command =") != std::string::npos)
      lowest = std::min(lowest, c.y[0] / 28.35f);
  ASSERT_LT(lowest, 28.0f);
  const double header = lowest - 0.25 * (0.5 * 0.5);
  const auto mercator = [](double deg) { return std::log(std::tan(kPi / 4 + deg * kPi / 360.0)); };
  const double scale = (header - 0.1 - 0.5 - 2.0) / (mercator(81.5) - mercator(-80));
  EXPECT_NEAR(plt1blk.ustocm[0][3], scale, 1e-3);
  // The southern edge stays at 2 cm.
  float xs = 0, ys = 0;
  devicePoint(0, -80, xs, ys);
  EXPECT_NEAR(ys / 28.35f, 2.0, 1e-3);
  // The epicentres, projected in place; the catalogue columns unchanged.
  EXPECT_NEAR(xd[0], 10.0 * kPi / 180.0, 1e-6);
  EXPECT_NEAR(yd[2], 0.0, 1e-5);  // the origin latitude
  EXPECT_FLOAT_EQ(lon[0], 10.0f);
  // The text alignment of the stamp is given back; the stress symbols are
  // filled polygons.
  EXPECT_GE(countOps("depolygon"), 3 * 4);
  EXPECT_TRUE(allFinite());
  EXPECT_EQ(runinfo2com.ilevel, 1);
  EXPECT_EQ(runinfo2com.icmnd, 1000);
}

TEST_F(MapCommand, SecondRunOffersANewPage) {
  menu(kRun + kRun.substr(0, 5) + "0\n99\n99\n99\n");
  EXPECT_TRUE(has("IT IS SUGGESTED TO CLEAR THE PLOT"));
  EXPECT_EQ(countOps("intplinit"), 1);
  EXPECT_EQ(countOps("intnewpage"), 1);
}

TEST_F(MapCommand, OpenWithAPlotOpenOnlyWarnsAndCloseEndsIt) {
  menu("10\n10\n20\n99\n");
  EXPECT_EQ(countOps("intplinit"), 1);
  EXPECT_TRUE(has("Plot file or window is already opened"));
  EXPECT_EQ(countOps("intplend"), 1);
  EXPECT_FALSE(iocom.lplotf);
}

TEST_F(MapCommand, GridBoundsFromTheExtractionTests) {
  seistest2.latmin = 10;
  seistest2.latmax = 20;
  seistest2.longmin = 30;
  seistest2.longmax = 40;
  seistest2.ltestall = false;
  const float inc = gridll.latinc;
  menu("330\n99\n");
  EXPECT_NEAR(gridll.latmin, 10 * kPi / 180, 1e-6);
  EXPECT_NEAR(gridll.latmax, 20 * kPi / 180, 1e-6);
  EXPECT_NEAR(gridll.lonmin, 30 * kPi / 180, 1e-6);
  EXPECT_NEAR(gridll.lonmax, 40 * kPi / 180, 1e-6);
  EXPECT_FLOAT_EQ(gridll.latinc, inc);
}

// Extraction bounds that no map can draw (a latitude off the globe, a
// longitude beyond ten turns: a test bound that keeps every event) are
// refused at 330 without a pause, the whole grid box kept; the bounds of the
// ranges themselves and a box a few turns on are taken.
TEST_F(MapCommand, GridBoundsBeyondTheGlobeAreRefused) {
  const std::string latRefused = " ==> OUTSIDE [-90,90] REFUSED, KEEPING THE VALUES IN EFFECT";
  const std::string lonRefused =
      " ==> OUTSIDE [-3600,3600] REFUSED, KEEPING THE VALUES IN EFFECT";
  const struct {
    float lat[2], lon[2];
    const char* said;  // the bound refused, nullptr when taken
  } cases[] = {
      {{-90.001f, 20}, {30, 40}, " latitude minimum = -90.0010    "},
      {{10, 3e38f}, {30, 40}, " latitude maximum = 0.300000E+39"},
      {{-2147483648.0f, 89}, {30, 40}, " latitude minimum = -.214748E+10"},
      {{10, 20}, {-7200, 40}, " longitude minimum = -7200.00    "},
      {{10, 20}, {30, 1e30f}, " longitude maximum = 0.100000E+31"},
      {{-90, 90}, {-3600, 3600}, nullptr},
      {{-60, 70}, {1000, 1360}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lat[0]);
    mapReset();
    cap.clear();
    seistest2.latmin = c.lat[0];
    seistest2.latmax = c.lat[1];
    seistest2.longmin = c.lon[0];
    seistest2.longmax = c.lon[1];
    iocom.lpause = true;  // a pause would show, and take an answer
    // 330, then 320 shows the box in effect.
    menu("330\n320\n99\n99\n");
    iocom.lpause = false;
    GridDegrees g;
    g.call(setupmode::kFetch);
    if (c.said) {
      const bool latitude = std::string(c.said).find("latitude") != std::string::npos;
      const int at = findLine(c.said);
      ASSERT_GE(at, 0) << text();
      EXPECT_EQ(lines()[at + 1], latitude ? latRefused : lonRefused);
      EXPECT_EQ(count("REFUSED"), 1);
      EXPECT_FLOAT_EQ(g.latmin, -80);
      EXPECT_FLOAT_EQ(g.latmax, 80);
      EXPECT_FLOAT_EQ(g.lonmin, -80);
      EXPECT_FLOAT_EQ(g.lonmax, 80);
    } else {
      EXPECT_FALSE(has("REFUSED"));
      EXPECT_FLOAT_EQ(g.latmin, c.lat[0]);
      EXPECT_FLOAT_EQ(g.latmax, c.lat[1]);
      EXPECT_FLOAT_EQ(g.lonmin, c.lon[0]);
      EXPECT_FLOAT_EQ(g.lonmax, c.lon[1]);
    }
    // The answers after 330 stay the menu's: 320 showed the grid's menu.
    EXPECT_TRUE(has("LATITUDE-LONGITUDE GRID PARAMETERS"));
    EXPECT_FALSE(has("HIT RETURN"));
  }
}

TEST_F(MapCommand, WithoutEpicentresAndStressTheWorkArraysStay) {
  xd[0] = 123.0f;
  menu("341\nn\n342\nn\n" + kRun + "99\n");
  EXPECT_FLOAT_EQ(xd[0], 123.0f);
  EXPECT_FALSE(hasLine(" PROJECTING EPICENTERS"));
  EXPECT_EQ(countOps("depolygon"), 0);
}

TEST_F(MapCommand, NoEventStillDrawsGridAndStamp) {
  menu(kRun + "99\n", 0);
  EXPECT_NE(textDrawn("Number of data: 0"), nullptr);
  EXPECT_GT(countOps("deplot"), 0);
  EXPECT_EQ(countOps("depolygon"), 0);
}

TEST_F(MapCommand, WithoutScalingTheStressSymbolsKeepTheirSize) {
  // The default transform was stored while no plot was open; the symbols
  // must still be 2 cm long.
  menu("15\nn\n340\nn\n343\nn\n1000\n99\n", 1);
  EXPECT_FLOAT_EQ(plt1blk.ustocm[0][0], 2.5f);
  float longest = 0;
  for (const DriverCall& c : driverLog()) {
    if (c.op != "depolygon" || c.n != 4) continue;
    for (size_t i = 1; i < c.x.size(); ++i)
      longest = std::max(longest, std::hypot(c.x[i] - c.x[0], c.y[i] - c.y[0]) / 28.35f);
  }
  EXPECT_NEAR(longest, std::hypot(2.0f, 6.0f / 28.0f * 0.4f * 5.0f), 1e-3);
}

TEST_F(MapCommand, HelpAndOtherModesShowTheMenu) {
  for (int32_t mode : {setupmode::kStore, setupmode::kFetchEdit, setupmode::kFetch}) {
    input("900\n99\n");
    callMap(0, false, mode);
    EXPECT_TRUE(hasLine("                 HELP DESK:                 ")) << mode;
    EXPECT_EQ(countLine(" SET UP:"), 2) << mode;
  }
}

TEST_F(MapCommand, PlungeThresholdIsKeptInDegrees) {
  menu("400\n45.5\n99\n");
  EXPECT_TRUE(hasLine(" plunge threshold for isv ....400   45.500"));
}

// ---- epicentres on Pacific and date-line maps -----------------------------

namespace {

struct Placed {
  float lon, lat;
  bool inside;
  double lonOnMap;  // the longitude it is drawn at, degrees
};

}  // namespace

TEST_F(MapCommand, EpicentresAreFoldedIntoTheBoxAndThoseOutsideAreNotDrawn) {
  // Spherical Mercator, origin (0, 45): x is the longitude in radians. The
  // box's window is [87, 447) for 90..300 and [157, 517) for 160..200.
  struct Case {
    float lonmin, lonmax, latmin, latmax;
    std::vector<Placed> events;
  };
  const Case cases[] = {
      {90, 300, -60, 60,
       {{-150, 10, true, 210}, {-60, -20, true, 300}, {120, 5, true, 120},
        {-179.9f, 0, true, 180.1}, {0, 0, false, 0}, {100, 70, false, 0}, {-59, 0, false, 0}}},
      {160, 200, -30, 30,
       {{-179.9f, -15, true, 180.1}, {170, 0, true, 170}, {-160, 30, true, 200},
        {150, 0, false, 0}, {-150, 0, false, 0}, {175, 31, false, 0}}},
  };
  for (const Case& c : cases) {
    SetUp();
    storeBox(c.lonmin, c.lonmax, c.latmin, c.latmax);
    const int32_t n = static_cast<int32_t>(c.events.size());
    int inside = 0;
    for (int32_t i = 0; i < n; ++i) {
      event(i, c.events[i].lon, c.events[i].lat, 5, 30, 60, 45, "2001-02-03", "04:05");
      inside += c.events[i].inside;
    }
    menu(kRun + "99\n", n);
    for (int32_t i = 0; i < n; ++i) {
      const Placed& e = c.events[i];
      if (e.inside) {
        EXPECT_NEAR(xd[i], e.lonOnMap * kPi / 180.0, 1e-5) << c.lonmin << " " << e.lon;
        const double y = std::log(std::tan(kPi / 4 + e.lat * kPi / 360.0)) -
                         std::log(std::tan(kPi / 4 + 45.0 * kPi / 360.0));
        EXPECT_NEAR(yd[i], y, 1e-5) << c.lonmin << " " << e.lon;
      } else {
        EXPECT_EQ(xd[i], 1e20f) << c.lonmin << " " << e.lon;
      }
    }
    // Each event inside: the epicentre symbol of each drawer, two SHmax and
    // two Shmin symbols; nothing for the others. Every event is counted.
    EXPECT_EQ(countOps("depolygon"), 6 * inside) << c.lonmin;
    EXPECT_NE(textDrawn("Number of data: " + std::to_string(n)), nullptr);
    EXPECT_FLOAT_EQ(lon[0], c.events[0].lon);
    plend();
  }
}

TEST_F(MapCommand, MollweideOnMeridian150PutsEveryEventInsideTheEllipse) {
  // Origin on the central meridian at the equator: the ellipse is
  // x^2 / 4 + y^2 <= 1 with x = (2 / pi) (lon - 150) cos t, y = sin t.
  float clon = 150, olat = 0;
  slong1(clon, setupmode::kStore);
  sllorig(clon, olat, setupmode::kStore);
  int32_t iproj = 24;
  sprojll2(iproj, setupmode::kStore);
  storeBox(-30, 330, -80, 80);
  const float lons[] = {-180, -170, -120, -60, -31, 0, 100, 179};
  const int32_t n = static_cast<int32_t>(std::size(lons));
  for (int32_t i = 0; i < n; ++i)
    event(i, lons[i], static_cast<float>(-60 + 17 * i), 5, 30, 60, 45, "2001-02-03", "04:05");
  menu(kRun + "99\n", n);
  for (int32_t i = 0; i < n; ++i) {
    EXPECT_LE(xd[i] * xd[i] / 4 + yd[i] * yd[i], 1.0 + 1e-5) << lons[i];
    // East of the central meridian from -30 on, west of it before: folded
    // into -30..330.
    const double d = (lons[i] < -30 ? lons[i] + 360 : lons[i]) - 150;
    EXPECT_EQ(xd[i] > 0, d > 0) << lons[i];
  }
  EXPECT_EQ(countOps("depolygon"), 6 * n);
}

namespace {

struct NotDrawnCase {
  const char* what;
  std::vector<std::pair<float, float>> events;  // (lon, lat), degrees
  int drawn;
  std::vector<std::string> note;  // the note's lines, none when all are drawn
};

}  // namespace

// The events a RUN leaves out are said after the epicentres, without a
// pause, in one note of one line for each reason, in this order: outside
// the grid box, on the hidden side, with no place on the map (on the
// ellipsoidal transverse Mercator, where its series does not hold; every
// event of the box where the map's origin has no place, on a map not
// fitted to its grid: the fitted map is drawn whatever its origin); the
// others are drawn. By hand: the Mercator box 0..60 by 0..50 holds its edges, and
// the Mercator sends the pole to infinity; the orthographic centred on
// (20 E, 10 N) hides a point whose angular distance c from it has cos c =
// sin 10 sin lat + cos 10 cos lat cos(lon - 20) < 0: -0.086 at (75 W, 0),
// -0.373 at (150 E, 40 N); the ellipsoidal transverse Mercator on 100 W,
// the world box round it, places the equator's points while atanh(sin
// dlon) <= 2.38, to 79.42 degrees from its meridian (79: 2.340; 80: 2.436;
// 81: 2.533), the half beyond 90 degrees hidden, and at 12 N the series
// holds 85 degrees out (2.18, by the conformal latitude).
TEST_F(MapCommand, EventsNotDrawnAreSaidOneLineAReason) {
  const std::vector<NotDrawnCase> cases = {
      {"Mercator 0..60 by 0..50",
       {{10, 20}, {-30, -10}, {0, 45}, {61, 5}, {30, 51}, {60, 50}},
       3,
       {" nb of events outside the grid box =       3"}},
      {"orthographic on (20 E, 10 N)",
       {{-75, 0}, {20, 10}, {150, 40}, {60, -60}, {-40, 30}},
       3,
       {" nb of events on the hidden side =       2"}},
      {"ellipsoidal transverse Mercator on 100 W",
       {{-21, 0}, {-20, 0}, {-5, 0}, {-185, 12}, {-100, 85}, {-181, 0}, {0, -30}},
       2,
       {" nb of events outside the grid box =       1",
        " nb of events on the hidden side =       2",
        " nb of events with no place on the map =       2",
        " WHERE THE ELLIPSOIDAL SERIES DOES NOT HOLD"}},
      {"Mercator with its origin on the North Pole, which it cannot place, unfitted",
       {{10, 20}, {30, 40}, {70, 0}},
       0,
       {" nb of events outside the grid box =       1",
        " nb of events with no place on the map =       2"}},
      {"Mercator with its origin on the North Pole, fitted",
       {{10, 20}, {30, 40}, {70, 0}},
       2,
       {" nb of events outside the grid box =       1"}},
      {"all drawn", {{10, 20}, {30, 40}}, 2, {}},
  };
  for (const NotDrawnCase& c : cases) {
    SetUp();
    const std::string what = c.what;
    if (what.rfind("orthographic", 0) == 0) {
      useProjection(10, 180, 20, 10);
      storeBox(-180, 180, -80, 80);
    } else if (what.rfind("ellipsoidal", 0) == 0) {
      float lon0 = -100;
      slong1(lon0, setupmode::kStore);
      useProjection(2);
      storeBox(-180, 180, -80, 80);
    } else {
      storeBox(0, 60, 0, 50);
    }
    if (what.find("North Pole") != std::string::npos) {
      float lon0 = 0, lat0 = 90;
      sllorig(lon0, lat0, setupmode::kStore);
    }
    const int32_t n = static_cast<int32_t>(c.events.size());
    for (int32_t i = 0; i < n; ++i)
      event(i, c.events[i].first, c.events[i].second, 5, 30, 60, 45, "2001-02-03", "04:05");
    menu((what.find("unfitted") != std::string::npos ? "15\nn\n" : "") + kRun + "99\n", n);
    // The epicentre, two SHmax and two Shmin symbols and the stress
    // drawer's epicentre for each event drawn.
    EXPECT_EQ(countOps("depolygon"), 6 * c.drawn) << what;
    int said = 0;
    for (const std::string& l : c.note) said += l.rfind(" nb of events", 0) == 0;
    EXPECT_EQ(count("nb of events"), said) << what;
    if (c.note.empty()) continue;
    const int at = expectBlock(c.note);
    ASSERT_GT(at, findLine(" PLOTTING EPICENTERS")) << what;
    // The command's banner before it, its tail after it, and no pause.
    EXPECT_EQ(lines()[static_cast<size_t>(at) - 1], " @" + std::string(49, '=')) << what;
    EXPECT_EQ(lines()[at + c.note.size()].rfind(" @@@@", 0), 0u) << what;
    EXPECT_FALSE(has("HIT RETURN")) << what;
    plend();
  }
}

// The fit's sides move out to the region the projection places wherever a
// sample lies beyond them by more than a hair, so that no placed point is
// left off the rectangle. The orthographic centred on (0, 45 N) places
// (90 E, 0) on its horizon (cos c = sin 45 sin 0 + cos 45 cos 0 cos 90 = 0)
// at x = cos 0 sin 90 = 1, its rightmost point. With the box -100..100 by
// -80..80, lines 20 degrees apart in 19 intervals, the equator's last vertex
// the projection places before the horizon is 100 - 200 / 19 = 89.47 E, at
// x = sin 89.47 = 1 - 4.2e-5: the grid's lines stop that short of the
// horizon (some 2e-5 of the map's width, past the rectangle's own hair and
// within ten times the fit's), and the fit still reaches x = 1, so the
// event on the horizon is drawn and nothing is said off the map.
TEST_F(MapCommand, AnEventOnTheHorizonPastTheGridsLastVertexIsDrawn) {
  useProjection(10);
  changeGrid([](GridDegrees& g) {
    g.setBox(-100, 100, -80, 80);
    g.latinc = g.loninc = 20;
    g.nptsgrid = 19;
  });
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  extrllgrid(xmin, ymin, xmax, ymax);
  EXPECT_NEAR(xmax, 1.0, 1e-6);
  event(0, 90, 0, 5, 30, 60, 45, "2001-02-03", "04:05");
  menu(kRun + "99\n", 1);
  // The epicentre, two SHmax and two Shmin symbols and the stress drawer's
  // epicentre.
  EXPECT_EQ(countOps("depolygon"), 6);
  EXPECT_FALSE(has("nb of events"));
  plend();
}

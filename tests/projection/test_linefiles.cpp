// The line-file dialogue: folding of the clip box, the six readers with
// their listings and endings, clipping, buffers and malformed files.
#include <array>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "console/iocom.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "console/fields.h"
#include "curves/runpoint.h"
#include "projection/lines/contours.h"
#include "projection/lines/linefiles.h"
#include "tests/support/linefile_text.h"
#include "tests/projection/map_fixture.h"
#include "tests/projection/proj_fixture.h"

namespace {

std::string data(const std::string& name) {
  return std::string(MECSEL_TEST_DATA) + "/projection/" + name;
}

struct Pen {
  int pen;
  float lon, lat;
};

class LineFiles : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    openPlot();
  }
  // Runs the dialogue on the box with the given answers (its menu, mode 0),
  // its pauses waiting for RETURN where `pauses` says so.
  void dialogue(const std::string& answers, float lonmin = -80, float lonmax = 80,
                float latmin = -80, float latmax = 80) {
    input(answers, pauses);
    contours1(lonmin, lonmax, latmin, latmax, setupmode::kEdit);
  }
  // After a dialogue whose answers ended in "99\nnext\n" (the 99 that
  // leaves it, then one more): the dialogue took its answers in step, no
  // pause among them.
  void expectNextUnread() {
    std::string rest;
    ASSERT_TRUE(unitRead(5, rest));
    EXPECT_EQ(rest, "next");
  }
  Pauses pauses = Pauses::Skip;
  // Reads file `path` of type `type`, clipping on or off.
  void readFile(int type, const std::string& path, bool clip = true, float lonmin = -80,
                float lonmax = 80, float latmin = -80, float latmax = 80) {
    // The next test starts from the reset, with clipping on.
    std::string a = clip ? "" : "10\nn\n";
    a += std::to_string(type) + "\n" + path + "\n99\n";
    dialogue(a, lonmin, lonmax, latmin, latmax);
  }
  // Device coordinates of a point in degrees.
  static void dev(float lon, float lat, float& x, float& y) {
    float lo = rad(lon), la = rad(lat);
    projlln(&x, &y, &lo, &la, 1);
    us2de(&x, &y, &x, &y, 1);
  }
  // The pen moves and draws sent to the driver are exactly these.
  void expectPens(const std::vector<Pen>& want) {
    std::vector<const DriverCall*> got;
    for (const DriverCall& c : driverLog())
      if (c.op == "deplot") got.push_back(&c);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      float x, y;
      dev(want[i].lon, want[i].lat, x, y);
      EXPECT_EQ(got[i]->n, want[i].pen) << i;
      EXPECT_NEAR(got[i]->x[0], x, 1e-2) << i;
      EXPECT_NEAR(got[i]->y[0], y, 1e-2) << i;
    }
  }
  std::vector<const DriverCall*> polylines() const {
    std::vector<const DriverCall*> v;
    for (const DriverCall& c : driverLog())
      if (c.op == "deline") v.push_back(&c);
    return v;
  }
  std::string temp(const std::string& name, const std::string& content) {
    const std::string p = makeTempDir() + "/" + name;
    writeFileBytes(p, content);
    return p;
  }
};

}  // namespace

TEST_F(LineFiles, ResetModesSetTheDefaultsWithoutMenu) {
  for (int32_t mode : {setupmode::kResetEdit, setupmode::kReset}) {
    input("");
    float z = 0;
    contours1(z, z, z, z, mode);
    EXPECT_EQ(lines().back(), " INITIALIZING MAP CONTOURS");
    EXPECT_FALSE(has("MAPPING CONTOURS"));
  }
  dialogue("99\n");
  EXPECT_TRUE(hasLine(" Clipping on ................10 T"));
  EXPECT_TRUE(hasLine(" Nb of points for 1 deg .....11    10.000"));
}

TEST_F(LineFiles, FoldingWindowOfTheBox) {
  struct Case {
    float lonmin, lonmax, org, minf, maxf;
    bool warn;
  };
  for (const Case c : {Case{-80, 80, -83, -80, 80, false}, Case{-180, 180, -180, -180, 180, false},
                       Case{170, 190, 167, 170, 190, false}, Case{-177, 177, -180, -177, 177, false},
                       Case{-179, 179, -180, -179, 179, false}, Case{10, 10, 7, 10, 10, true},
                       Case{-200, 200, -203, -200, -160, false}}) {
    dialogue("99\n", c.lonmin, c.lonmax, -10, 10);
    EXPECT_TRUE(hasLine(std::string(" ") + fld::F(c.minf, 9, 3) + fld::X(7) + fld::F(c.maxf, 9, 3)))
        << c.lonmin << " " << c.lonmax;
    EXPECT_TRUE(hasLine(" Longitude origin =" + std::string(" ") + fld::F(c.org, 9, 3)))
        << c.lonmin << " " << c.lonmax;
    EXPECT_EQ(has("INCONSISTENT BOUNDS"), c.warn);
  }
  // Without clipping the box diagram is not shown.
  dialogue("10\nn\n99\n");
  EXPECT_EQ(cap.text().find("Longitude origin"), cap.text().rfind("Longitude origin"));
}

// Bounds that leave the box no width (equal, or a western edge whole turns
// east of the eastern one: the grid's 21 7 22 7, 10 and -350, 3600 and
// -3600, the README's box of no size 45 45) are taken as the map takes
// them, a box of one meridian, and said without a pause: a clipped reader
// draws only the segments with an end on that meridian (where the map's
// events are kept). An IGN file of two curves, one from the meridian
// (m, 0) to (m + 1, 1), one from (m - 2, 0) to (m - 1, 0): the first is
// drawn, the second not.
TEST_F(LineFiles, BoundsOfNoWidthAreSaidWithoutAPause) {
  const struct {
    float lonmin, lonmax;
    float m;  // the box's meridian as the file writes it
  } cases[] = {{7, 7, 7}, {10, -350, 10}, {3600, -3600, 0}, {45, 45, 45}};
  pauses = Pauses::Wait;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lonmin) + " " + std::to_string(c.lonmax));
    auto rec = [](const char* code, float x, float y) {
      return code + std::string(" ") + fld::F(x, 9, 4) + " " + fld::F(y, 9, 4) + "\n";
    };
    const std::string path = temp("ign.txt", rec("10", c.m, 0) + rec("10", c.m + 1, 1) +
                                                 rec("20", c.m - 2, 0) + rec("20", c.m - 1, 0));
    driverLog().clear();
    dialogue("2\n" + path + "\n99\nnext\n", c.lonmin, c.lonmax, -10, 10);
    expectNextUnread();
    EXPECT_FALSE(has("HIT RETURN"));
    EXPECT_FALSE(has("WARNING"));
    EXPECT_EQ(countLine(" INCONSISTENT BOUNDS"), 1);
    EXPECT_TRUE(hasLine(" longitude min =" + std::string(" ") + fld::F(c.lonmin, 9, 3)));
    EXPECT_TRUE(hasLine(" longitude max =" + std::string(" ") + fld::F(c.lonmax, 9, 3)));
    EXPECT_TRUE(hasLine(" ==> A BOX OF NO WIDTH: THE CLIPPED TYPES (1, 2, 5)"));
    // The folded box: one meridian.
    const float mf = c.lonmin;
    EXPECT_TRUE(hasLine(std::string(" ") + fld::F(mf, 9, 3) + fld::X(7) + fld::F(mf, 9, 3)));
    expectPens({{0, mf, 0}, {1, mf + 1, 1}});
    EXPECT_TRUE(hasLine(" total nb of plotted curves =       2"));
  }
}

TEST_F(LineFiles, MenuRefusesAnswersOutsideItsRangeAndIgnoresUnusedOnes) {
  dialogue("0\n7\n12\n100\n99\n");
  EXPECT_EQ(countLine(" MAPPING CONTOURS") + countLine("  MAPPING CONTOURS"), 3);
}

TEST_F(LineFiles, UtigWithoutClippingDecodesTheStepsIntoOnePolylinePerCurve) {
  readFile(1, data("utig.txt"), false);
  const auto p = polylines();
  ASSERT_EQ(p.size(), 2u);
  ASSERT_EQ(p[0]->n, 3);
  ASSERT_EQ(p[1]->n, 18);
  const float want[3][2] = {{20, 10}, {19, 11}, {19, 11}};
  for (int i = 0; i < 3; ++i) {
    float x, y;
    dev(want[i][0], want[i][1], x, y);
    EXPECT_NEAR(p[0]->x[i], x, 1e-2);
    EXPECT_NEAR(p[0]->y[i], y, 1e-2);
  }
  // Point 17 at latitude 16, point 18 (continuation record) two degrees on.
  float x, y;
  dev(0, 18, x, y);
  EXPECT_NEAR(p[1]->y[17], y, 1e-2);
  EXPECT_TRUE(hasLine(" | line #|# point|"));
  EXPECT_TRUE(hasLine(" |     2 |    18 |"));
  EXPECT_TRUE(hasLine(" UTIG coastline without clipping"));
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       2"));
}

TEST_F(LineFiles, UtigEndingInsideContinuationRecordsIsANormalEnd) {
  readFile(1, data("utig_eof.txt"), false);
  EXPECT_EQ(polylines().size(), 1u);
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       2"));
  EXPECT_FALSE(has("WHILE READING FILE"));
}

TEST_F(LineFiles, UnreadableRecordGivesTheReadErrorAfterWhatWasDrawn) {
  readFile(1, data("utig_bad.txt"));
  EXPECT_TRUE(has("WHILE READING FILE"));
  EXPECT_GT(countOps("deplot"), 0);
  EXPECT_FALSE(unitIsConnected(linefile::kUnit));
}

TEST_F(LineFiles, UtigLongestCurveIsOnePolyline) {
  // A count of 999 values in the 3-column field: 499 points, 25
  // continuation records; codes 50 keep the coordinates.
  std::ostringstream s;
  s << "999" << "   100" << "    200";
  for (int k = 0; k < 32; ++k) s << "50";
  s << "\n";
  for (int r = 0; r < 25; ++r) {
    for (int k = 0; k < 40; ++k) s << "50";
    s << "\n";
  }
  readFile(1, temp("utig_long.txt", s.str()), false);
  const auto p = polylines();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0]->n, 499);
  EXPECT_TRUE(hasLine(" |     1 |   499 |"));
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       1"));
}

TEST_F(LineFiles, IgnCodesSeparateCurves) {
  readFile(2, data("ign.txt"), false);
  expectPens({{0, 10, 45}, {1, 11, 46}, {0, 12, 47}, {1, 13, 48}, {0, 14, 49}, {0, 15, 50}});
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       4"));
  EXPECT_TRUE(hasLine(" IGN line without clipping"));
}

TEST_F(LineFiles, ClippedWalkDrawsSegmentsWithOneEndInside) {
  auto ign = [](float lo, float la) {
    return "10 " + fld::F(lo, 9, 4) + " " + fld::F(la, 9, 4) + "\n";
  };
  const std::string path = temp("walk.txt", ign(0, 0) + ign(5, 0) + ign(20, 0) + ign(25, 0) +
                                                ign(8, 0) + ign(10, 0) + ign(-20, 0) + ign(20, 0));
  readFile(2, path, true, -10, 10, -10, 10);
  // A point on the bound is inside; the crossing from -20 to 20 is not drawn.
  // The way from 10 to -20 (folded to 340 in the window [-13, 347)) crosses
  // the window's seam at -13: it is drawn out to the seam.
  expectPens({{0, 0, 0}, {1, 5, 0}, {1, 20, 0}, {0, 25, 0}, {1, 8, 0}, {1, 10, 0}, {1, -13, 0}});
  EXPECT_TRUE(hasLine(" IGN line with clipping"));
}

TEST_F(LineFiles, EmptyFileEndsNormallyWithNoCurve) {
  readFile(2, data("empty.txt"));
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       0"));
  EXPECT_EQ(countOps("deplot"), 0);
}

TEST_F(LineFiles, GebcoDrawsCurvesAndReportsAShortCurve) {
  readFile(3, data("gebco.txt"));
  EXPECT_TRUE(hasLine(" |     2 |     8 |      3|"));
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       2"));
  expectPens({{0, 20, 10}, {1, 20.5f, 10.5f}, {0, 1, 1}, {1, 2, 2}, {1, 3, 3}});
  driverLog().clear();
  readFile(3, data("gebco_short.txt"));
  EXPECT_TRUE(has("WHILE READING FILE"));
  expectPens({{0, 20, 10}, {1, 20.5f, 10.5f}, {1, 21, 11}, {1, 21.5f, 11.5f}});
}

TEST_F(LineFiles, UsgsSeparatorsAndEndOfData) {
  readFile(4, data("usgs.txt"));
  // Curves: (10 20, 11 21); (12 22) ended by -999; (13 23, 14 24) ended
  // by -999.0; the next -999, where a curve begins, is a curve of no
  // point; (15 25).
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       5"));
  expectPens({{0, 20, 10}, {1, 21, 11}, {0, 22, 12}, {0, 23, 13}, {1, 24, 14}, {0, 25, 15}});
  driverLog().clear();
  readFile(4, data("usgs_single.txt"));
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       1"));
  expectPens({{0, 20, 10}, {1, 21, 11}});
  driverLog().clear();
  readFile(4, data("usgs_col26.txt"));
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       2"));
}

TEST_F(LineFiles, GshhsClippingFoldsSkipsAndWarns) {
  readFile(5, data("gshhs.txt"));
  // Polygon 1 folds to -10..10 and is drawn; polygon 2 is skipped; polygon
  // 3 has east < west: warned about, then drawn with clipping.
  EXPECT_TRUE(hasLine(" |     1 |     1 |      3|     1 |  350.0|   10.0|    0.0|   20.0|"));
  EXPECT_TRUE(hasLine(" |       |       |       |       |  -10.0|   10.0|       |       |"));
  EXPECT_TRUE(has("PROBLEM IN INPUT FILE ?"));
  EXPECT_TRUE(hasLine(" => No global longitude clipping for this polygon"));
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       2"));
  expectPens({{0, -5, 5}, {1, 5, 10}, {1, -0.5f, 15}, {0, 25, 5}, {1, 26, 6}});
}

// The warning of a GSHHS polygon whose east is below its west as read
// (polygons 1 and 3 of the file) waits for RETURN where the keyboard chose
// the file, and is said without a pause where a command file did.
TEST_F(LineFiles, GshhsWarningPausesOnlyAtTheKeyboard) {
  for (const bool commandFile : {false, true}) {
    SCOPED_TRACE(commandFile ? "command file" : "keyboard");
    input("5\n" + data("gshhs.txt") + "\n" + (commandFile ? "" : "\n\n") + "99\nnext\n",
          Pauses::Wait);
    iocom.lcmdf = commandFile;
    float lonmin = -80, lonmax = 80, latmin = -80, latmax = 80;
    contours1(lonmin, lonmax, latmin, latmax, setupmode::kEdit);
    iocom.lcmdf = false;
    expectNextUnread();
    EXPECT_EQ(countLine(" PROBLEM IN INPUT FILE ?"), 2);
    EXPECT_EQ(countLine(" => No global longitude clipping for this polygon"), 2);
    EXPECT_EQ(count("WARNING"), commandFile ? 0 : 2);
    EXPECT_EQ(count("HIT RETURN"), commandFile ? 0 : 2);
    EXPECT_TRUE(hasLine(" total nb of plotted curves =       2"));
  }
}

TEST_F(LineFiles, GshhsWithoutClippingDrawsChunksSharingTheirEnds) {
  struct Case {
    int np;
    std::vector<int> chunks;
  };
  for (const Case& c : {Case{1, {}}, Case{1000, {1000}}, Case{1001, {1000, 2}},
                        Case{1999, {1000, 1000}}, Case{2000, {1000, 1000, 2}}}) {
    std::ostringstream s;
    s << "  " << fld::I(1, 6) << fld::I(c.np, 8) << " 1  " << std::string(53, ' ') << "\n";
    for (int i = 0; i < c.np; ++i) s << (i % 50) * 0.1 << " " << (i % 7) << "\n";
    const std::string path = temp("gshhs_big.txt", s.str());
    driverLog().clear();
    readFile(5, path, false);
    // usline hands the driver pieces of at most 501 points; count the
    // chunks by the points of all pieces: each chunk of k points gives
    // k + (pieces - 1) points.
    std::vector<int> got;
    for (const DriverCall& d : driverLog()) {
      if (d.op != "deline") continue;
      got.push_back(d.n);
    }
    int total = 0;
    for (int n : got) total += n;
    int want = 0;
    for (int k : c.chunks) want += k + (k - 1) / 500;
    EXPECT_EQ(total, want) << c.np;
    EXPECT_TRUE(hasLine(" total nb of plotted curves =       1")) << c.np;
  }
}

TEST_F(LineFiles, GshhsUnreadablePointIsAReadError) {
  readFile(5, data("gshhs_bad.txt"));
  EXPECT_TRUE(has("WHILE READING FILE"));
}

TEST_F(LineFiles, SelectionPolygonGreatCirclesAndPlaneLines) {
  readFile(6, data("selection_gc.txt"));
  const auto p = polylines();
  ASSERT_EQ(p.size(), 4u);
  // 10-degree sides at 5 points per degree: 50 points each.
  EXPECT_EQ(p[0]->n, 50);
  EXPECT_TRUE(hasLine(" Boundaries = great circles"));
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       1"));
  // The last side ends at the first vertex.
  float x, y;
  dev(0, 0, x, y);
  EXPECT_NEAR(p[3]->x.back(), x, 1e-2);
  EXPECT_NEAR(p[3]->y.back(), y, 1e-2);
  // The file's points per degree stay in effect.
  input("99\n");
  float z = 0;
  contours1(z, z, z, z, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" Nb of points for 1 deg .....11     5.000"));
  driverLog().clear();
  readFile(6, data("selection_plane.txt"));
  ASSERT_EQ(polylines().size(), 1u);
  EXPECT_EQ(polylines()[0]->n, 4);
  EXPECT_TRUE(hasLine(" Number of sides =      3"));
}

TEST_F(LineFiles, SelectionPolygonErrors) {
  readFile(6, data("selection_missing.txt"));
  EXPECT_TRUE(hasLine(" WHILE READING DATA LINE #      4"));
  EXPECT_EQ(countOps("deline"), 0);
  readFile(6, data("selection_badfirst.txt"));
  EXPECT_TRUE(has("WHILE READING 1st LINE OF FILE"));
  readFile(6, data("selection_nan.txt"));
  EXPECT_TRUE(hasLine(" WHILE READING DATA LINE #      2"));
  EXPECT_EQ(countOps("deline"), 0);
  EXPECT_FALSE(unitIsConnected(linefile::kUnit));
}

// The polygon of a selection file as users write it: a vertex equal to the
// one before it is dropped (it would be a great-circle side of no circle),
// and a closed polygon whose last vertex repeats its first takes it as its
// closing, each said in one line without a pause, as the polygon files of
// the extraction are read. Every sort of side, both turns, across the date
// line, CRLF; the sides drawn, from the first vertex to the last point.
TEST_F(LineFiles, SelectionPolygonTakesRepeatsAndItsClosingAsPolygonFilesDo) {
  struct V {
    float lon, lat;
  };
  const struct {
    const char* name;
    std::string bytes;
    int dropped;     // the repeats said dropped (0: not said)
    bool closing;    // the closing said
    size_t sides;    // the polylines drawn (plane sides: one)
    V first, last;   // the first point drawn and the last
  } cases[] = {
      {"the README's recipe closed by its first vertex",
       "5 1 1 10\n8 43\n11 43\n11 47\n8 47\n8 43\n", 0, true, 4, {8, 43}, {8, 43}},
      {"the same in CRLF", "5 1 1 10\r\n8 43\r\n11 43\r\n11 47\r\n8 47\r\n8 43\r\n", 0, true, 4,
       {8, 43}, {8, 43}},
      {"clockwise, long-lat sides, a vertex repeated",
       "5 2 1 10\n6 43\n6 47\n10 47\n10 47\n10 43\n", 1, false, 4, {6, 43}, {6, 43}},
      {"repeated vertex and closing, great circles",
       "6 1 1 10\n6 43\n10 43\n10 43\n10 47\n6 47\n6 43\n", 1, true, 4, {6, 43}, {6, 43}},
      {"open, its first vertex repeated: drawn as the file gives it",
       "6 1 0 10\n8 43\n8 43\n11 43\n11 47\n8 47\n8 43\n", 1, false, 4, {8, 43}, {8, 43}},
      {"across the date line, closed by its first vertex",
       "5 1 1 10\n175 -5\n-175 -5\n-175 5\n175 5\n175 -5\n", 0, true, 4, {175, -5}, {175, -5}},
      {"plane sides, a repeat", "4 3 1 10\n8 43\n11 43\n11 43\n8 47\n", 1, false, 1, {8, 43},
       {8, 43}},
      {"one vertex twice, closed: nothing to close", "2 1 1 10\n5 5\n5 5\n", 1, false, 0, {0, 0},
       {0, 0}},
  };
  pauses = Pauses::Wait;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driverLog().clear();
    dialogue("6\n" + temp("sel.txt", c.bytes) + "\n99\nnext\n");
    expectNextUnread();
    EXPECT_FALSE(has("HIT RETURN"));
    EXPECT_FALSE(has("ERROR"));
    EXPECT_FALSE(has("INCONSISTENT"));
    EXPECT_EQ(countLine(" Repeated vertices dropped =      1"), c.dropped);
    EXPECT_EQ(countLine(" Last vertex = first: taken as the closing"), c.closing ? 1 : 0);
    EXPECT_TRUE(hasLine(" total nb of plotted curves =       1"));
    const auto p = polylines();
    // A side longer than a plot buffer comes in pieces; these are short.
    ASSERT_EQ(p.size(), c.sides);
    if (p.empty()) continue;
    float x, y;
    dev(c.first.lon, c.first.lat, x, y);
    EXPECT_NEAR(p.front()->x.front(), x, 1e-2);
    EXPECT_NEAR(p.front()->y.front(), y, 1e-2);
    dev(c.last.lon, c.last.lat, x, y);
    EXPECT_NEAR(p.back()->x.back(), x, 1e-2);
    EXPECT_NEAR(p.back()->y.back(), y, 1e-2);
    // No side of no length.
    for (auto* q : p) EXPECT_GE(q->n, 2);
  }
}

// A selection polygon holds as many points as the curve buffer (1000), its
// closing point included: one of more is refused without a pause, nothing
// drawn, with its counts, as the polygon files of the extraction refuse a
// count they cannot hold. A closed file of 1000 vertices whose last repeats
// the first is 999 vertices and their closing: drawn.
TEST_F(LineFiles, SelectionPolygonOfMorePointsThanTheBufferIsRefusedWithoutAPause) {
  // n vertices on a circle of radius 20 about (0, 0); `repeat` repeats the
  // first as the last (n counts it).
  auto ring = [](int n, int closed, bool repeat) {
    std::ostringstream s;
    s << n << " 3 " << closed << " 1.0\n";
    const int distinct = repeat ? n - 1 : n;
    for (int j = 0; j < n; ++j) {
      const double a = 2 * std::acos(-1.0) * (j % distinct) / distinct;
      s << 20 * std::cos(a) << " " << 20 * std::sin(a) << "\n";
    }
    return s.str();
  };
  const struct {
    const char* name;
    std::string bytes;
    const char* read;  // the counts said, or nullptr where the polygon is drawn
    const char* plot;
    int points;        // the points of the polygon drawn
  } cases[] = {
      {"1200 closed", ring(1200, 1, false), "  1200", "  1201", 0},
      {"1000 closed", ring(1000, 1, false), "  1000", "  1001", 0},
      {"1001 open", ring(1001, 0, false), "  1001", "  1001", 0},
      {"the largest count, closed", "2147483647 3 1 1.0\n0 0\n", "******", "******", 0},
      {"1000 closed by the last", ring(1000, 1, true), nullptr, nullptr, 1000},
      {"1000 open", ring(1000, 0, false), nullptr, nullptr, 1000},
  };
  pauses = Pauses::Wait;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    driverLog().clear();
    dialogue("6\n" + temp("sel_big.txt", c.bytes) + "\n99\nnext\n");
    expectNextUnread();
    EXPECT_FALSE(has("HIT RETURN"));
    EXPECT_FALSE(has("WARNING"));
    EXPECT_FALSE(has("ERROR"));
    EXPECT_FALSE(unitIsConnected(linefile::kUnit));
    int total = 0;
    for (auto* q : polylines()) total += q->n;
    if (c.read) {
      EXPECT_TRUE(hasLine(std::string(" Number of vertices to read     = ") + c.read));
      EXPECT_TRUE(hasLine(std::string(" Number of vertices to plot     = ") + c.plot));
      EXPECT_TRUE(hasLine(" Max number of vertices to plot =   1000"));
      EXPECT_TRUE(hasLine(" => MORE THAN 1000 POINTS REFUSED, NOTHING DRAWN"));
      EXPECT_EQ(total, 0);
      EXPECT_FALSE(has("total nb of plotted curves"));
    } else {
      EXPECT_FALSE(has("RESETTING"));
      EXPECT_FALSE(has("REFUSED"));
      // One polyline in two pieces of the plot buffer (501 points), which
      // share a point.
      EXPECT_EQ(total, c.points + 1);
    }
  }
}

// The first record of a selection file holds its four numbers on its own
// line: one missing is not taken from the next record (which would put
// every vertex out of step), the line is refused as unreadable, and the
// points per degree in effect kept. A slash ends the record, keeping them
// too; blank lines before it are passed over.
TEST_F(LineFiles, SelectionFirstLineHoldsItsFourNumbers) {
  const struct {
    const char* bytes;
    bool refused;
    const char* perDegree;  // the menu's points per degree afterwards
  } cases[] = {
      {"4 1 1\n8 43\n11 43\n11 47\n8 47\n", true, "10.000"},
      {"4 1\n8 43\n11 43\n11 47\n8 47\n", true, "10.000"},
      {"4,1,1,\n8,43\n11,43\n11,47\n8,47\n", true, "10.000"},
      {"4 1 1 /\n8 43\n11 43\n11 47\n8 47\n", false, "10.000"},
      {"\n\n4 1 1 5\n8 43\n11 43\n11 47\n8 47\n", false, " 5.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    driverLog().clear();
    readFile(6, temp("sel_first.txt", c.bytes));
    EXPECT_EQ(count("WHILE READING 1st LINE OF FILE"), c.refused ? 1 : 0);
    EXPECT_EQ(countOps("deline") > 0, !c.refused);
    dialogue("99\n");
    EXPECT_TRUE(hasLine(std::string(" Nb of points for 1 deg .....11    ") + c.perDegree));
    dialogue("11\n10\n99\n");
  }
}

// A file with no line at all is said once, in its summary, by every reader;
// its type-6 reading is no unreadable first line.
TEST_F(LineFiles, EveryReaderSaysAnEmptyFileOnce) {
  pauses = Pauses::Wait;
  for (int type = 1; type <= 6; ++type) {
    for (bool clip : {true, false}) {
      SCOPED_TRACE(type);
      dialogue(std::string(clip ? "" : "10\nn\n") + std::to_string(type) + "\n" +
               data("empty.txt") + "\n99\nnext\n");
      expectNextUnread();
      EXPECT_EQ(countLine(" EMPTY FILE: NOTHING TO DRAW"), 1);
      EXPECT_TRUE(hasLine(" total nb of plotted curves =       0"));
      EXPECT_FALSE(has("ERROR"));
      EXPECT_FALSE(has("HIT RETURN"));
      EXPECT_FALSE(unitIsConnected(linefile::kUnit));
    }
  }
  // A line, even blank, is no empty file.
  dialogue("4\n" + temp("blank.txt", "\n") + "\n99\nnext\n");
  expectNextUnread();
  EXPECT_FALSE(has("EMPTY FILE"));
  EXPECT_TRUE(hasLine(" total nb of plotted curves =       0"));
}

// Every reader's read error is one message, the error with the file's
// closing; it waits for RETURN where the keyboard chose the file, and is
// said without a pause where a command file did.
TEST_F(LineFiles, EveryReadErrorIsOneMessagePausedOnlyAtTheKeyboard) {
  const struct {
    int type;
    std::string path;
    const char* said;
  } cases[] = {
      {1, data("utig_bad.txt"), " WHILE READING FILE"},
      {2, temp("ign_bad.txt", "10   5.0000   44.0000\n1x   6.0000   45.0000\n"),
       " WHILE READING FILE"},
      {3, data("gebco_short.txt"), " WHILE READING FILE"},
      {4, temp("usgs_bad.txt", "44 5\n45 six\n"), " WHILE READING FILE"},
      {5, data("gshhs_bad.txt"), " WHILE READING FILE"},
      {6, data("selection_missing.txt"), " WHILE READING DATA LINE #      4"},
      {6, data("selection_badfirst.txt"), " WHILE READING 1st LINE OF FILE"},
  };
  for (const bool commandFile : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.type) + (commandFile ? " command file" : " keyboard"));
      // At the keyboard the pause takes the line after the file's name.
      input(std::to_string(c.type) + "\n" + c.path + "\n" + (commandFile ? "" : "\n") +
                "99\nnext\n",
            Pauses::Wait);
      iocom.lcmdf = commandFile;
      float lonmin = -80, lonmax = 80, latmin = -80, latmax = 80;
      contours1(lonmin, lonmax, latmin, latmax, setupmode::kEdit);
      iocom.lcmdf = false;
      expectNextUnread();
      EXPECT_EQ(count(c.said), 1) << text();
      EXPECT_EQ(count("WHILE READING"), 1);
      EXPECT_EQ(count(" input file "), 1);
      EXPECT_EQ(count("ERROR"), commandFile ? 0 : 1);
      EXPECT_EQ(count("HIT RETURN"), commandFile ? 0 : 1);
      EXPECT_FALSE(unitIsConnected(linefile::kUnit));
    }
  }
}

// A side asks for trunc(points per degree x its arc) points: one that asks
// for exactly the curve buffer's 1000 (100 degrees at 10.005, 1000.5) is
// drawn with them and is no long side; one that asks for 1001 (10.015,
// 1001.5) is drawn with the buffer's 1000 and said.
TEST_F(LineFiles, ASideAskingExactlyTheCurveBufferIsNoLongSide) {
  const struct {
    const char* bytes;
    int most;  // the most points a long side asks for, 0 where none is long
  } cases[] = {
      {"2 1 0 10.005\n0 0\n100 0\n", 0},
      {"2 2 0 10.005\n0 0\n100 0\n", 0},
      {"2 1 0 10.015\n0 0\n100 0\n", 1001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    driverLog().clear();
    readFile(6, temp("sel_exact.txt", c.bytes));
    EXPECT_EQ(ptblock.np, 1000);
    int total = 0;
    for (auto* q : polylines()) total += q->n;
    EXPECT_EQ(total, 1000 + 1);  // two pieces of the plot buffer share a point
    EXPECT_EQ(has("longer than the curve buffer"), c.most > 0);
    if (c.most > 0) {
      EXPECT_TRUE(hasLine(" most points asked for one side = " + fld::I(c.most, 10) +
                          " > curve buffer size =    1000"));
    }
  }
}

// A side straight in longitude and latitude that runs more than half a turn
// in longitude goes the other way round than the great-circle arc between
// its ends (of no length where it spans a whole turn): its points follow
// its own length, sqrt(dlon^2 + dlat^2) degrees. By hand at 10.001 points a
// degree: -170 to 170, 340 degrees, 3400 points (its arc, 20 degrees, 200);
// -100 to 100, 200 degrees, 2000 (the arc 160, 1600); -180 to 180 at -10,
// 3600 (the arc none); 0 to 100 keeps its arc's 1000.
TEST_F(LineFiles, LongLatSideOfMoreThanHalfATurnFollowsItsOwnLength) {
  const struct {
    const char* bytes;
    int most;  // the points asked for, above the buffer's; 0 where within it
  } cases[] = {
      {"2 2 0 10.001\n-170 0\n170 0\n", 3400},
      {"2 2 0 10.001\n-100 0\n100 0\n", 2000},
      {"2 2 0 10.001\n-180 -10\n180 -10\n", 3600},
      {"2 2 0 10.001\n0 0\n100 0\n", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    readFile(6, temp("sel_turn.txt", c.bytes), false, -180, 180, -80, 80);
    EXPECT_EQ(has("longer than the curve buffer"), c.most > 0);
    if (c.most > 0) {
      EXPECT_TRUE(hasLine(" most points asked for one side = " + fld::I(c.most, 10) +
                          " > curve buffer size =    1000"));
    }
  }
  // The band of the README's world map, -180..180 by -10..10: its long
  // sides drawn across the whole map, with clipping (the window's seam on
  // the map's edge) and without; the Mercator map's parallel -10 one line
  // of the page.
  float xw, xe, y, y2;
  dev(-175, -10, xw, y);
  dev(175, -10, xe, y2);
  ASSERT_FLOAT_EQ(y, y2);
  for (bool clip : {true, false}) {
    SCOPED_TRACE(clip);
    driverLog().clear();
    readFile(6, temp("band.txt", "4 2 1 10\n-180 -10\n180 -10\n180 10\n-180 10\n"), clip, -180,
             180, -80, 80);
    EXPECT_FALSE(has("HIT RETURN"));
    float lo = 1e30f, hi = -1e30f;
    int along = 0;
    for (auto* q : polylines())
      for (size_t i = 0; i < q->x.size(); ++i)
        if (std::fabs(q->y[i] - y) < 1e-2f) {
          ++along;
          lo = std::min(lo, q->x[i]);
          hi = std::max(hi, q->x[i]);
        }
    EXPECT_GE(along, 1000);
    EXPECT_LT(lo, xw);
    EXPECT_GT(hi, xe);
  }
}

TEST_F(LineFiles, GreatCircleSideNeedingMoreThanThousandPointsIsCapped) {
  const std::string path = temp("sel_dense.txt", "2 1 0 20.0\n0 0\n90 0\n");
  readFile(6, path);
  int total = 0;
  for (auto* c : polylines()) total += c->n;
  EXPECT_EQ(total, 1000 + 1);
  EXPECT_EQ(ptblock.np, 1000);
}

// Sides that ask for more points than the curve buffer holds (1000) are
// drawn whole, from their first vertex to their last, with the buffer's
// points, and said once a file, after the sides, without a pause. The
// points a side asks for, by hand: trunc(points per degree x its arc); the
// arc of (165 10) to (0 10) is 155.046 degrees (cos = sin^2 10 + cos^2 10
// cos 165), of (-170 5) to (-40 5) 129.073 and of (-40 5) to (100 5)
// 138.819; a long-lat side takes the count of its great-circle arc.
TEST_F(LineFiles, SidesLongerThanTheCurveBufferAreDrawnWholeAndSaidOnce) {
  struct V {
    float lon, lat;
  };
  const struct {
    const char* bytes;
    bool clip;
    int longSides;   // sides asking for more than 1000 points
    int most;        // the most points a side asks for
    V first, last;   // the polygon's first and last points drawn
  } cases[] = {
      // 165 x 10.3 = 1699.5.
      {"2 1 0 10.3\n0 0\n165 0\n", true, 1, 1699, {0, 0}, {165, 0}},
      // 1699 and 155.046 x 10.3 = 1596.97; closed back to (0 0).
      {"4 1 1 10.3\n0 0\n165 0\n165 10\n0 10\n", true, 2, 1699, {0, 0}, {0, 0}},
      // 162.5 x 7 = 1137.5; the second side 140 points.
      {"3 2 0 7\n0 0\n162.5 0\n162.5 20\n", true, 1, 1137, {0, 0}, {162.5f, 20}},
      // 129.073 x 8.5 = 1097.1 and 138.819 x 8.5 = 1179.96.
      {"3 1 0 8.5\n-170 5\n-40 5\n100 5\n", false, 2, 1179, {-170, 5}, {100, 5}},
      // Straight on the map: no sampling. Short sides: 100 points.
      {"4 3 1 10.3\n0 0\n165 0\n165 10\n0 10\n", true, 0, 0, {0, 0}, {0, 0}},
      {"4 1 1 10\n0 0\n10 0\n10 10\n0 10\n", true, 0, 0, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    driverLog().clear();
    readFile(6, temp("sel_long.txt", c.bytes), c.clip);
    EXPECT_TRUE(hasLine(" total nb of plotted curves =       1"));
    EXPECT_EQ(count("WARNING"), 0);
    EXPECT_EQ(count("HIT RETURN"), 0);
    EXPECT_FALSE(has("WILL NOT PLOT"));
    if (c.longSides > 0) {
      EXPECT_EQ(countLine(" nb of sides longer than the curve buffer = " +
                          fld::I(c.longSides, 6)),
                1);
      EXPECT_TRUE(hasLine(" most points asked for one side = " + fld::I(c.most, 10) +
                          " > curve buffer size =    1000"));
      EXPECT_TRUE(hasLine(" ===> EACH DRAWN WHOLE WITH    1000 POINTS"));
      // Said after the sides, before the summary.
      EXPECT_LT(findLine(" ===> EACH DRAWN WHOLE WITH    1000 POINTS"),
                findLine(" total nb of plotted curves =       1"));
    } else {
      EXPECT_FALSE(has("longer than the curve buffer"));
    }
    const auto p = polylines();
    ASSERT_FALSE(p.empty());
    float x, y;
    dev(c.first.lon, c.first.lat, x, y);
    EXPECT_NEAR(p.front()->x.front(), x, 0.05);
    EXPECT_NEAR(p.front()->y.front(), y, 0.05);
    dev(c.last.lon, c.last.lat, x, y);
    EXPECT_NEAR(p.back()->x.back(), x, 0.05);
    EXPECT_NEAR(p.back()->y.back(), y, 0.05);
    // No piece of a side holds more points than its plot buffer (501).
    for (auto* q : p) EXPECT_LE(q->n, 501);
  }
}

TEST_F(LineFiles, MissingFileReturnsToTheMenu) {
  dialogue("1\n/nonexistent/coast.txt\n\n\n\n\n\n99\n");
  EXPECT_TRUE(has("COULD NOT OPEN FILE"));
  EXPECT_FALSE(unitIsConnected(linefile::kUnit));
}

TEST_F(LineFiles, RandomRecordsNeverOverrunOrLeaveTheFileOpen) {
  // Records of digits, blanks, signs, points, commas and letters, some
  // long, in every format, with clipping on and off.
  uint32_t seed = 12345;
  auto rnd = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  const std::string alphabet = "0123456789          -+.,.eENa/\t9";
  const std::string dir = makeTempDir();
  for (int round = 0; round < 60; ++round) {
    std::string content;
    const int nrec = static_cast<int>(rnd(40));
    for (int r = 0; r < nrec; ++r) {
      const int len = static_cast<int>(rnd(r % 7 == 0 ? 200 : 40));
      for (int k = 0; k < len; ++k) content += alphabet[rnd(static_cast<uint32_t>(alphabet.size()))];
      content += '\n';
    }
    const std::string path = dir + "/r" + std::to_string(round) + ".txt";
    writeFileBytes(path, content);
    const int type = 1 + round % 6;
    readFile(type, path, round % 12 < 6, -30, 40, -20, 60);
    EXPECT_FALSE(unitIsConnected(linefile::kUnit)) << round;
    EXPECT_TRUE(has("input file")) << round;
  }
}

// ---- the seam of the longitude window ------------------------------------

TEST_F(LineFiles, ASegmentAcrossTheSeamIsCutThere) {
  // Mercator, box -180..180: the window is [-180, 180), 180 folds to -180.
  // The way from 175 to 180 ends on the seam: drawn up to it, the pen then
  // moves to the same point on the window's other side.
  readFile(5, temp("fiji.txt", curveFile(5, {{170, -16}, {175, -17}, {180, -18}})), true, -180,
           180, -80, 80);
  expectPens({{0, 170, -16}, {1, 175, -17}, {1, 180, -18}, {0, -180, -18}});
  // Lambert conformal conic, box -60..60, 20..80: the window is [-63, 297),
  // -66 folds to 294. The way from -58 to -66 crosses the seam at -63, 5/8
  // of the way: drawn up to (-63, 53.875); its part beyond the seam, from
  // (297, 53.875) to (294, 55), lies outside the box and is left out.
  setUpProjection("+proj=lcc +R=1 +lat_1=30 +lat_2=60 +lat_0=0 +lon_0=0", "latp1=30 latp2=60", 3);
  driverLog().clear();
  readFile(5, temp("labrador.txt", curveFile(5, {{-55, 50}, {-58, 52}, {-66, 55}})), true, -60, 60,
           20, 80);
  expectPens({{0, -55, 50}, {1, -58, 52}, {1, -63, 53.875f}});
}

TEST_F(LineFiles, EveryReaderFoldsAndCutsWhileClippingAndDrawsAsReadWithout) {
  // A curve across the date line, and where each reader puts its points as
  // read (UTIG's steps run on past 180).
  const std::vector<std::pair<float, float>> pts = {
      {170, -16}, {175, -17}, {180, -18}, {-175, -19}, {-170, -20}};
  const std::vector<std::pair<float, float>> utig = {
      {170, -16}, {175, -17}, {180, -18}, {185, -19}, {190, -20}};
  float xw, xe, y;
  dev(-180, 0, xw, y);
  dev(180, 0, xe, y);
  for (int type = 1; type <= 6; ++type) {
    const auto& asRead = type == 1 ? utig : pts;
    const std::string path = temp("seam.txt", curveFile(type, type == 1 ? utig : pts));
    // Without clipping: the points as read, in order, nothing else.
    driverLog().clear();
    readFile(type, path, false, -180, 180, -80, 80);
    std::vector<std::pair<float, float>> drawn;
    for (const DriverCall& c : driverLog())
      if (c.op == "deplot" || c.op == "deline")
        for (size_t i = 0; i < c.x.size(); ++i) drawn.push_back({c.x[i], c.y[i]});
    ASSERT_EQ(drawn.size(), asRead.size()) << type;
    for (size_t i = 0; i < drawn.size(); ++i) {
      float x, yy;
      dev(asRead[i].first, asRead[i].second, x, yy);
      EXPECT_FLOAT_EQ(drawn[i].first, x) << type << " " << i;
      EXPECT_FLOAT_EQ(drawn[i].second, yy) << type << " " << i;
    }
    // With clipping: every point in the window, no segment longer than a
    // few degrees.
    driverLog().clear();
    dialogue("10\ny\n" + std::to_string(type) + "\n" + path + "\n99\n", -180, 180, -80, 80);
    float longest = 0;
    int points = 0;
    bool have = false;
    float px = 0, py = 0;
    for (const DriverCall& c : driverLog()) {
      if (c.op != "deplot" && c.op != "deline") continue;
      for (size_t i = 0; i < c.x.size(); ++i) {
        ++points;
        EXPECT_GE(c.x[i], xw - 0.01f) << type;
        EXPECT_LE(c.x[i], xe + 0.01f) << type;
        const bool draws = c.op == "deline" ? i > 0 : c.n == 1;
        if (draws && have) longest = std::max(longest, std::hypot(c.x[i] - px, c.y[i] - py));
        have = true;
        px = c.x[i];
        py = c.y[i];
      }
    }
    EXPECT_GE(points, 5) << type;
    EXPECT_LT(longest, (xe - xw) / 36) << type;  // 10 degrees of longitude
  }
}

// ---- the antipode of the azimuthal maps -------------------------------------

// The oblique equal-area map centred on (0, 45) reaching half a turn spreads
// the antipode (180, -45) over its whole rim: the points of the meridian 180
// just north of it lie at the top of the rim, those just south at the
// bottom. A curve down that meridian, 2 degrees a step, from 40 S to 48 S,
// read by every reader with clipping on (the box 90..300, -60..60) and off,
// draws its segments on either side of the antipode and nothing across it.
TEST_F(LineFiles, EveryReaderLiftsThePenWhereACurvePassesTheAntipode) {
  setUpProjection("+proj=laea +R=1 +lat_0=45 +lon_0=0", "angp=180 clon=0 clat=45", 6);
  const std::vector<std::pair<float, float>> pts = {
      {180, -40}, {180, -42}, {180, -44}, {180, -46}, {180, -48}};
  const float want[][2] = {{-40, -42}, {-42, -44}, {-46, -48}};
  for (int type = 1; type <= 6; ++type) {
    const std::string path = temp("antipode.txt", curveFile(type, pts));
    for (bool clip : {false, true}) {
      driverLog().clear();
      readFile(type, path, clip, 90, 300, -60, 60);
      // The segments drawn: the pen's draws and the polylines' sides.
      std::vector<std::array<float, 4>> drawn;
      bool have = false;
      float px = 0, py = 0;
      for (const DriverCall& c : driverLog()) {
        if (c.op != "deplot" && c.op != "deline") continue;
        for (size_t i = 0; i < c.x.size(); ++i) {
          const bool draws = c.op == "deline" ? i > 0 : c.n == 1;
          if (draws && have) drawn.push_back({px, py, c.x[i], c.y[i]});
          have = true;
          px = c.x[i];
          py = c.y[i];
        }
      }
      ASSERT_EQ(drawn.size(), std::size(want)) << type << (clip ? " clipped" : "");
      for (size_t k = 0; k < std::size(want); ++k) {
        float x0, y0, x1, y1;
        dev(180, want[k][0], x0, y0);
        dev(180, want[k][1], x1, y1);
        EXPECT_NEAR(drawn[k][0], x0, 1e-2) << type << " " << k;
        EXPECT_NEAR(drawn[k][1], y0, 1e-2) << type << " " << k;
        EXPECT_NEAR(drawn[k][2], x1, 1e-2) << type << " " << k;
        EXPECT_NEAR(drawn[k][3], y1, 1e-2) << type << " " << k;
      }
    }
  }
}

// The latitude-longitude grid: set-up, drawing with the default Mercator
// projection, unusable values, and the projected extent.
#include <cmath>
#include <set>

#include "console/fields.h"
#include "projection/grid.h"
#include "tests/projection/map_fixture.h"

namespace {

constexpr double kPiD = 3.14159265358979323846;
// Device x, y of a map point with the map's default transform (2.5 cm per
// unit, origin at (10, 8) cm), spherical Mercator with origin latitude 45.
double devX(double lonDeg) { return 28.35 * (2.5 * lonDeg * kPiD / 180.0 + 10.0); }
double devY(double latDeg) {
  const double y0 = std::log(std::tan(kPiD / 4 + 22.5 * kPiD / 180.0));
  const double y = std::log(std::tan(kPiD / 4 + latDeg * kPiD / 360.0)) - y0;
  return 28.35 * (2.5 * y + 8.0);
}

class Grid : public MapTest {
 protected:
  int pens(int pen) const {
    int k = 0;
    for (const DriverCall& c : driverLog()) k += c.op == "deplot" && c.n == pen;
    return k;
  }
  std::vector<const DriverCall*> texts() const {
    std::vector<const DriverCall*> v;
    for (const DriverCall& c : driverLog())
      if (c.op == "detext2") v.push_back(&c);
    return v;
  }
};

}  // namespace

TEST_F(Grid, ResetStoresTheDefaultsInRadians) {
  GridArgs g;
  g.call(3);
  EXPECT_FLOAT_EQ(g.latmin, -80.0f);
  EXPECT_FLOAT_EQ(g.lonmax, 80.0f);
  EXPECT_FLOAT_EQ(g.loninc, 10.0f);
  EXPECT_EQ(g.nptsgrid, 3);
  EXPECT_EQ(g.nptstick, 2);
  EXPECT_EQ(g.gridtype, 1);
  EXPECT_EQ(g.ndec, 1);
  EXPECT_NEAR(gridll.latmax, 80.0 * kPiD / 180.0, 1e-6);
  EXPECT_NEAR(gridll.ticksize, kPiD / 180.0, 1e-7);
}

TEST_F(Grid, DefaultGridDrawsSeventeenMeridiansAndParallelsWithTicksAndLabels) {
  openPlot();
  drawllgrid();
  EXPECT_TRUE(hasLine(" LAT-LONG GRID TYPE =    1"));
  EXPECT_TRUE(hasLine(" nb of meridians =   17"));
  EXPECT_TRUE(hasLine(" nb of parallels =   17"));
  // A move per grid line and per tick; 4 points per line, 3 per tick.
  EXPECT_EQ(pens(0), 17 * 6);
  EXPECT_EQ(pens(1), 17 * 4 * 2 + 17 * 4 * 3);
  const auto t = texts();
  ASSERT_EQ(t.size(), 68u);
  // First label: the eastern meridian on the southern edge, 1.5 degrees
  // outside the box.
  EXPECT_EQ(t[0]->text, "80.0");
  EXPECT_NEAR(t[0]->x[0], devX(80.0), 0.05);
  EXPECT_NEAR(t[0]->y[0], devY(-81.5), 0.05);
  std::set<std::string> labels;
  for (auto* c : t) labels.insert(c->text);
  EXPECT_TRUE(labels.count("-80.0"));
  EXPECT_TRUE(labels.count("0.0"));
  // The first meridian runs from south to north at longitude 80.
  const DriverCall& move = driverLog()[0];
  EXPECT_EQ(move.n, 0);
  EXPECT_NEAR(move.x[0], devX(80.0), 0.05);
  EXPECT_NEAR(move.y[0], devY(-80.0), 0.05);
  int32_t just = 0;
  stextalign(just, 3);
  EXPECT_EQ(just, -7);
  EXPECT_TRUE(allFinite());
}

TEST_F(Grid, IncrementThatDoesNotDivideTheBoxIsTruncated) {
  GridArgs g;
  g.call(3);
  g.loninc = 15.0f;
  g.call(1);
  openPlot();
  drawllgrid();
  EXPECT_TRUE(hasLine(" nb of meridians =   11"));
  // The second southern label is 16 degrees west of the first.
  const auto t = texts();
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[1]->text, "64.0");
}

TEST_F(Grid, BoxTypesDrawOnlyTheEdgesButTickEveryPosition) {
  GridArgs g;
  g.call(3);
  for (int type : {2, 3}) {
    g.gridtype = type;
    g.call(1);
    openPlot();
    drawllgrid();
    // Two edge meridians and two edge parallels, 17 ticks on each edge.
    EXPECT_EQ(pens(0), 4 + 17 * 4) << type;
    EXPECT_EQ(texts().size(), 68u) << type;
    plend();
  }
}

TEST_F(Grid, TypeZeroDrawsNothing) {
  GridArgs g;
  g.call(3);
  g.gridtype = 0;
  g.call(1);
  openPlot();
  drawllgrid();
  EXPECT_TRUE(hasLine(" NO LAT-LONG GRID"));
  EXPECT_EQ(countOp("deplot"), 0);
  EXPECT_EQ(countOp("detext2"), 0);
}

TEST_F(Grid, UnusableValuesDrawNoUndefinedCoordinate) {
  struct Case {
    float loninc, latinc;
    int32_t nptsgrid, nptstick;
  };
  for (const Case c : {Case{0.0f, 10.0f, 3, 2}, Case{10.0f, -5.0f, 3, 2}, Case{200.0f, 10.0f, 3, 2},
                       Case{10.0f, 10.0f, 0, 2}, Case{10.0f, 10.0f, 3, 0},
                       Case{1e-30f, 1e-30f, 3, 2}}) {
    GridArgs g;
    g.call(3);
    g.loninc = c.loninc;
    g.latinc = c.latinc;
    g.nptsgrid = c.nptsgrid;
    g.nptstick = c.nptstick;
    g.call(1);
    openPlot();
    drawllgrid();
    EXPECT_TRUE(allFinite());
    EXPECT_NE(cap->text().find("WARNING"), std::string::npos) << c.loninc << " " << c.nptsgrid;
    plend();
  }
}

TEST_F(Grid, MenuReadsThreeValuesAcrossRecordsAndRetriesAnUnreadableOne) {
  // 10: "x, y" then "z" on the next record; 20: an unreadable record, then
  // a good one; 34 refuses 7 and takes 2.
  input("10\n-30, 40\n5\n20\n1 2 abc\n-10 10 2.5\n34\n7\n2\n99\n");
  GridArgs g;
  g.call(2);
  EXPECT_FLOAT_EQ(g.latmin, -30.0f);
  EXPECT_FLOAT_EQ(g.latmax, 40.0f);
  EXPECT_FLOAT_EQ(g.latinc, 5.0f);
  EXPECT_FLOAT_EQ(g.lonmin, -10.0f);
  EXPECT_FLOAT_EQ(g.lonmax, 10.0f);
  EXPECT_FLOAT_EQ(g.loninc, 2.5f);
  EXPECT_EQ(g.ndec, 2);
  EXPECT_EQ(countLine("  enter longitude mini, maxi and increment"), 2);
  EXPECT_NEAR(gridll.lonmax, 10.0 * kPiD / 180.0, 1e-6);
}

TEST_F(Grid, MenuWarnsAboutTooManyTickPoints) {
  input("40\n2\n32\n5\n99\n");
  GridArgs g;
  g.call(2);
  EXPECT_TRUE(hasLine(" too many points for tick marks ?"));
}

// Points per grid line (31) and per tick (32) past 10,000 are refused, the
// value in effect kept; up to the bound, and below 1 (drawn as nothing),
// they are stored as entered.
TEST_F(Grid, MenuRefusesPointCountsPastTheBound) {
  const struct {
    const char* answer;
    int32_t grid, tick;  // the values in effect afterwards
    bool refused;
  } cases[] = {
      {"10000", 10000, 10000, false},    {"10001", 3, 2, true}, {"2147483647", 3, 2, true},
      {"50", 50, 50, false},             {"0", 0, 0, false},    {"-7", -7, -7, false},
  };
  for (const auto& c : cases) {
    mapReset();
    input(std::string("31\n") + c.answer + "\n32\n" + c.answer + "\n99\n");
    iocom.lpause = true;  // a pause would show, and take an answer
    GridArgs g;
    g.call(2);
    EXPECT_EQ(g.nptsgrid, c.grid) << c.answer;
    EXPECT_EQ(g.nptstick, c.tick) << c.answer;
    EXPECT_EQ(gridll.nptsgrid, c.grid) << c.answer;
    EXPECT_EQ(gridll.nptstick, c.tick) << c.answer;
    const std::string keeping = " ==> MORE THAN 10000 REFUSED, KEEPING ";
    const int refusals =
        countLine(keeping + fld::I(3, 12)) + countLine(keeping + fld::I(2, 12));
    EXPECT_EQ(refusals, c.refused ? 2 : 0) << c.answer;
    if (c.refused) {
      EXPECT_TRUE(hasLine(" nb of pts per grid line = " + fld::I(std::stoi(c.answer), 12)));
      EXPECT_TRUE(hasLine(" nb of pts per tick = " + fld::I(std::stoi(c.answer), 12)));
    }
    // The refusal adds no RETURN pause.
    EXPECT_FALSE(hasLine(" ===> HIT RETURN TO CONTINUE")) << c.answer;
  }
}

TEST_F(Grid, ExtentIsThatOfTheFourProjectedCorners) {
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  extrllgrid(xmin, ymin, xmax, ymax);
  const double y0 = std::log(std::tan(kPiD / 4 + 22.5 * kPiD / 180.0));
  EXPECT_NEAR(xmin, -80.0 * kPiD / 180.0, 1e-5);
  EXPECT_NEAR(xmax, 80.0 * kPiD / 180.0, 1e-5);
  EXPECT_NEAR(ymin, std::log(std::tan(kPiD / 4 - 40.0 * kPiD / 180.0)) - y0, 1e-4);
  EXPECT_NEAR(ymax, std::log(std::tan(kPiD / 4 + 40.0 * kPiD / 180.0)) - y0, 1e-4);
}

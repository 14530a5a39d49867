// The latitude-longitude grid: set-up, drawing with the default Mercator
// projection, unusable values, and the projected extent.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "console/fields.h"
#include "console/setupmode.h"
#include "projection/grid/grid.h"
#include "projection/map/mapclip.h"
#include "projection/map/maputil.h"
#include "tests/projection/map_fixture.h"
#include "tests/projection/map_ink.h"

namespace {

// Device x, y of a map point with the map's default transform (2.5 cm per
// unit, origin at (10, 8) cm), spherical Mercator with origin latitude 45.
double devX(double lonDeg) { return 28.35 * (2.5 * lonDeg * kPi / 180.0 + 10.0); }
double devY(double latDeg) {
  const double y0 = std::log(std::tan(kPi / 4 + 22.5 * kPi / 180.0));
  const double y = std::log(std::tan(kPi / 4 + latDeg * kPi / 360.0)) - y0;
  return 28.35 * (2.5 * y + 8.0);
}

// The start-up grid with the changes of `f`.
GridDegrees with(void (*f)(GridDegrees&)) {
  GridDegrees a;
  a.setBox(-80, 80, -80, 80);
  a.latinc = a.loninc = 10;
  a.nptsgrid = 3;
  a.ticksize = 1;
  a.nptstick = 2;
  a.gridtype = 1;
  a.ndec = 1;
  f(a);
  return a;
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
  GridDegrees g;
  g.call(setupmode::kFetch);
  EXPECT_FLOAT_EQ(g.latmin, -80.0f);
  EXPECT_FLOAT_EQ(g.lonmax, 80.0f);
  EXPECT_FLOAT_EQ(g.loninc, 10.0f);
  EXPECT_EQ(g.nptsgrid, 3);
  EXPECT_EQ(g.nptstick, 2);
  EXPECT_EQ(g.gridtype, 1);
  EXPECT_EQ(g.ndec, 1);
  EXPECT_NEAR(gridll.latmax, 80.0 * kPi / 180.0, 1e-6);
  EXPECT_NEAR(gridll.ticksize, kPi / 180.0, 1e-7);
}

// A fetch gives back the degrees as stored, to the last bit, while the block
// holds their radians; once any one value of the block is changed, the
// values come from the block, that one among them.
TEST_F(Grid, FetchGivesTheStoredDegreesUntilAnyValueOfTheBlockChanges) {
  GridDegrees typed;
  typed.setBox(-70.3f, 33.3f, -10.1f, 0.7f);
  typed.latinc = 0.3f;
  typed.loninc = 2.7f;
  typed.nptsgrid = 11;
  typed.ticksize = 0.9f;
  typed.nptstick = 4;
  typed.gridtype = 2;
  typed.ndec = 3;
  const float half = 0.5f;  // radians: 28.6479 degrees
  const double halfDeg = 0.5 * 180.0 / kPi;
  const struct {
    const char* value;
    float Gridll::*angle;    // the angle changed in the block, or
    int32_t Gridll::*count;  // the count changed
    float GridDegrees::*angleDeg;
    int32_t GridDegrees::*countDeg;
  } cases[] = {
      {"latmin", &Gridll::latmin, nullptr, &GridDegrees::latmin, nullptr},
      {"latmax", &Gridll::latmax, nullptr, &GridDegrees::latmax, nullptr},
      {"lonmin", &Gridll::lonmin, nullptr, &GridDegrees::lonmin, nullptr},
      {"lonmax", &Gridll::lonmax, nullptr, &GridDegrees::lonmax, nullptr},
      {"latinc", &Gridll::latinc, nullptr, &GridDegrees::latinc, nullptr},
      {"loninc", &Gridll::loninc, nullptr, &GridDegrees::loninc, nullptr},
      {"ticksize", &Gridll::ticksize, nullptr, &GridDegrees::ticksize, nullptr},
      {"nptsgrid", nullptr, &Gridll::nptsgrid, nullptr, &GridDegrees::nptsgrid},
      {"nptstick", nullptr, &Gridll::nptstick, nullptr, &GridDegrees::nptstick},
      {"gridtype", nullptr, &Gridll::gridtype, nullptr, &GridDegrees::gridtype},
      {"ndec", nullptr, &Gridll::ndec, nullptr, &GridDegrees::ndec},
  };
  for (const auto& c : cases) {
    GridDegrees g = typed;
    g.call(setupmode::kStore);
    GridDegrees back;
    back.call(setupmode::kFetch);
    EXPECT_EQ(back.latmin, -10.1f) << c.value;
    EXPECT_EQ(back.latmax, 0.7f) << c.value;
    EXPECT_EQ(back.lonmin, -70.3f) << c.value;
    EXPECT_EQ(back.lonmax, 33.3f) << c.value;
    EXPECT_EQ(back.latinc, 0.3f) << c.value;
    EXPECT_EQ(back.loninc, 2.7f) << c.value;
    EXPECT_EQ(back.ticksize, 0.9f) << c.value;
    EXPECT_EQ(back.nptsgrid, 11) << c.value;
    EXPECT_EQ(back.nptstick, 4) << c.value;
    EXPECT_EQ(back.gridtype, 2) << c.value;
    EXPECT_EQ(back.ndec, 3) << c.value;

    if (c.angle) gridll.*c.angle = half;
    if (c.count) gridll.*c.count = 7;
    GridDegrees changed;
    changed.call(setupmode::kFetch);
    if (c.angle) {
      EXPECT_NEAR(changed.*c.angleDeg, halfDeg, 1e-4) << c.value;
    } else {
      EXPECT_EQ(changed.*c.countDeg, 7) << c.value;
    }
    // The other values are the block's, in degrees again.
    EXPECT_NEAR(changed.lonmax, c.angleDeg == &GridDegrees::lonmax ? halfDeg : 33.3, 1e-4)
        << c.value;
    EXPECT_EQ(changed.ndec, c.countDeg == &GridDegrees::ndec ? 7 : 3) << c.value;
  }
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
  stextalign(just, setupmode::kFetch);
  EXPECT_EQ(just, -7);
  EXPECT_TRUE(allFinite());
}

TEST_F(Grid, IncrementThatDoesNotDivideTheBoxIsTruncated) {
  changeGrid([](GridDegrees& g) { g.loninc = 15.0f; });
  openPlot();
  drawllgrid();
  EXPECT_TRUE(hasLine(" nb of meridians =   11"));
  // The second southern label is 16 degrees west of the first.
  const auto t = texts();
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[1]->text, "64.0");
}

TEST_F(Grid, BoxTypesDrawOnlyTheEdgesButTickEveryPosition) {
  for (int type : {2, 3}) {
    changeGrid([type](GridDegrees& g) { g.gridtype = type; });
    openPlot();
    drawllgrid();
    // Two edge meridians and two edge parallels, 17 ticks on each edge.
    EXPECT_EQ(pens(0), 4 + 17 * 4) << type;
    EXPECT_EQ(texts().size(), 68u) << type;
    plend();
  }
}

TEST_F(Grid, TypeZeroDrawsNothing) {
  changeGrid([](GridDegrees& g) { g.gridtype = 0; });
  openPlot();
  drawllgrid();
  EXPECT_TRUE(hasLine(" NO LAT-LONG GRID"));
  EXPECT_EQ(countOps("deplot"), 0);
  EXPECT_EQ(countOps("detext2"), 0);
}

// Values stored another way that the drawer cannot use are said without a
// pause (the run's answers stay in step) and draw no undefined coordinate;
// an increment above the box's span (200 over 160 degrees) draws the box's
// two edges instead.
TEST_F(Grid, UnusableValuesDrawNoUndefinedCoordinate) {
  struct Case {
    float loninc, latinc;
    int32_t nptsgrid, nptstick;
    const char* said;
  };
  const char* const nothing = " ==> NOTHING DRAWN THAT NEEDS IT";
  for (const Case c : {Case{0.0f, 10.0f, 3, 2, nothing}, Case{10.0f, -5.0f, 3, 2, nothing},
                       Case{200.0f, 10.0f, 3, 2, " ==> ABOVE THE SPAN OF THE BOX: ITS EDGES DRAWN"},
                       Case{10.0f, 10.0f, 0, 2, nothing}, Case{10.0f, 10.0f, 3, 0, nothing},
                       Case{1e-30f, 1e-30f, 3, 2, " ==> MORE THAN 100000: NO MERIDIAN DRAWN"}}) {
    changeGrid([&c](GridDegrees& g) {
      g.loninc = c.loninc;
      g.latinc = c.latinc;
      g.nptsgrid = c.nptsgrid;
      g.nptstick = c.nptstick;
    });
    openPlot();
    iocom.lpause = true;  // a pause would show, and take an answer
    drawllgrid();
    iocom.lpause = false;
    EXPECT_TRUE(allFinite());
    EXPECT_TRUE(hasLine(c.said)) << c.loninc << " " << c.nptsgrid;
    EXPECT_FALSE(has("HIT RETURN")) << c.loninc << " " << c.nptsgrid;
    plend();
  }
}

// A box narrowed below its increments (7 degrees of longitude and 5 of
// latitude with both increments 10) draws its two edges each way, the
// meridians 12 and 5 east to west, the parallels -3 and 2 south to north,
// each ticked and labelled at its ends, and says so without a pause.
TEST_F(Grid, ABoxNarrowedBelowItsIncrementDrawsItsEdges) {
  storeBox(5, 12, -3, 2, 10);
  openPlot();
  iocom.lpause = true;
  drawllgrid();
  iocom.lpause = false;
  EXPECT_TRUE(hasLine(" nb of meridians =    2"));
  EXPECT_TRUE(hasLine(" nb of parallels =    2"));
  EXPECT_TRUE(hasLine(" longitude increment =     10.000"));
  EXPECT_TRUE(hasLine(" latitude increment =     10.000"));
  EXPECT_EQ(countLine(" ==> ABOVE THE SPAN OF THE BOX: ITS EDGES DRAWN"), 2);
  EXPECT_FALSE(has("NOTHING DRAWN"));
  EXPECT_FALSE(has("HIT RETURN"));
  // The labels: south then north edge, east to west; east then west edge,
  // south to north.
  std::vector<std::string> labels;
  for (auto* c : texts()) labels.push_back(c->text);
  EXPECT_EQ(labels, (std::vector<std::string>{"12.0", "5.0", "12.0", "5.0", "-3.0", "2.0", "-3.0",
                                              "2.0"}));
  // The first meridian drawn is the eastern edge, from -3 to 2 degrees
  // (a move, then four draws: three intervals, the first repeating the
  // move's point).
  const DriverCall* move = nullptr;
  for (const DriverCall& c : driverLog()) {
    if (c.op == "deplot" && c.n == 0) {
      move = &c;
      break;
    }
  }
  ASSERT_NE(move, nullptr);
  EXPECT_NEAR(move->x[0], devX(12), 0.02);
  EXPECT_NEAR(move->y[0], devY(-3), 0.02);
  // Four lines of a move and four draws, eight ticks of a move and three
  // draws.
  EXPECT_EQ(pens(0), 4 + 8);
  EXPECT_EQ(pens(1), 4 * 4 + 8 * 3);
  EXPECT_TRUE(allFinite());
}

// 10 and 20 take the three values of one line: separated by blanks or
// commas, a slash ending the line with the values not reached as they
// were; 34 refuses 7 and takes 2.
TEST_F(Grid, OneLineEntryTakesTheThreeValuesOfItsLine) {
  input("10\n-30, 40 5\n20\n-10 10 2.5\n10\n20 30 /\n34\n7\n2\n99\n");
  GridDegrees g;
  g.call(setupmode::kFetchEdit);
  EXPECT_FLOAT_EQ(g.latmin, 20.0f);
  EXPECT_FLOAT_EQ(g.latmax, 30.0f);
  EXPECT_FLOAT_EQ(g.latinc, 5.0f);
  EXPECT_FLOAT_EQ(g.lonmin, -10.0f);
  EXPECT_FLOAT_EQ(g.lonmax, 10.0f);
  EXPECT_FLOAT_EQ(g.loninc, 2.5f);
  EXPECT_EQ(g.ndec, 2);
  EXPECT_EQ(countLine("  enter longitude mini, maxi and increment"), 1);
  EXPECT_EQ(countLine("                                in degrees"), 1);
  EXPECT_NEAR(gridll.lonmax, 10.0 * kPi / 180.0, 1e-6);
  EXPECT_FALSE(has("REFUSED"));
}

// A line of the one-line entry that holds fewer than three values, one that
// cannot be read, a latitude outside -90..90 or an increment that asks for
// no line is refused without a pause, the values in effect kept, and the
// next line is the menu's answer: "11" then "-20" set the minimum latitude.
// The spans are the box's as drawn: 42..48 is 6 degrees, 170..-170 the 20
// degrees across the date line; an increment of the whole span asks for one
// interval (two lines).
TEST_F(Grid, OneLineEntryRefusesALineItCannotTakeWithoutAPause) {
  const std::string keeping = " ==> REFUSED, KEEPING THE VALUES IN EFFECT";
  const std::string outside = " ==> OUTSIDE [-90,90] REFUSED, KEEPING THE VALUES IN EFFECT";
  const std::string noParallel = " ==> NO PARALLEL DRAWN: REFUSED, KEEPING THE VALUES IN EFFECT";
  const std::string noMeridian = " ==> NO MERIDIAN DRAWN: REFUSED, KEEPING THE VALUES IN EFFECT";
  const struct {
    const char* answers;
    std::vector<std::string> said;  // the refusal's lines, none when taken
    float lat[3], lon[3];            // the values in effect afterwards
  } cases[] = {
      {"10\n42 48\n", {" latitude mini, maxi and increment: 2 of 3 values read", keeping},
       {-20, 80, 10}, {-80, 80, 10}},
      {"10\n\n", {" latitude mini, maxi and increment: 0 of 3 values read", keeping},
       {-20, 80, 10}, {-80, 80, 10}},
      {"10\nabc\n", {" could not read latitude mini, maxi and increment", keeping},
       {-20, 80, 10}, {-80, 80, 10}},
      {"10\n42 48 abc\n", {" could not read latitude mini, maxi and increment", keeping},
       {-20, 80, 10}, {-80, 80, 10}},
      {"20\n170 -170\n", {" longitude mini, maxi and increment: 2 of 3 values read", keeping},
       {-20, 80, 10}, {-80, 80, 10}},
      {"10\n99 99 10\n", {" latitude minimum =  99.0000    ", outside}, {-20, 80, 10},
       {-80, 80, 10}},
      {"10\n-95 40 5\n", {" latitude minimum = -95.0000    ", outside}, {-20, 80, 10},
       {-80, 80, 10}},
      {"10\n42 90.5 1\n", {" latitude maximum =  90.5000    ", outside}, {-20, 80, 10},
       {-80, 80, 10}},
      {"10\n42 48 0\n", {" latitude increment = 0.000000    ", noParallel}, {-20, 80, 10},
       {-80, 80, 10}},
      {"10\n42 48 -1\n", {" latitude increment = -1.00000    ", noParallel}, {-20, 80, 10},
       {-80, 80, 10}},
      {"10\n42 48 10\n", {" latitude increment =  10.0000    ", noParallel}, {-20, 80, 10},
       {-80, 80, 10}},
      {"20\n170 -170 30\n", {" longitude increment =  30.0000    ", noMeridian}, {-20, 80, 10},
       {-80, 80, 10}},
      // Taken.
      {"10\n-90 90 1\n", {}, {-20, 90, 1}, {-80, 80, 10}},
      {"10\n42 48 6\n", {}, {-20, 48, 6}, {-80, 80, 10}},
      {"10\n42 48 1 7\n", {}, {-20, 48, 1}, {-80, 80, 10}},
      {"20\n170 -170 20\n", {}, {-20, 80, 10}, {170, -170, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    mapReset();
    input(std::string(c.answers) + "11\n-20\n99\n");
    iocom.lpause = true;  // a pause would show, and take an answer
    GridDegrees g;
    g.call(setupmode::kFetchEdit);
    EXPECT_FLOAT_EQ(g.latmin, c.lat[0]);
    EXPECT_FLOAT_EQ(g.latmax, c.lat[1]);
    EXPECT_FLOAT_EQ(g.latinc, c.lat[2]);
    EXPECT_FLOAT_EQ(g.lonmin, c.lon[0]);
    EXPECT_FLOAT_EQ(g.lonmax, c.lon[1]);
    EXPECT_FLOAT_EQ(g.loninc, c.lon[2]);
    if (!c.said.empty()) {
      const int at = findLine(c.said[0]);
      ASSERT_GE(at, 0) << text();
      expectBlock(c.said, at);
    }
    EXPECT_EQ(count("REFUSED"), c.said.empty() ? 0 : 1);
    EXPECT_FALSE(has("HIT RETURN"));
    iocom.lpause = false;
  }
}

// 13 and 23: an increment that asks for no line (0, below 0, one that is 0
// in the block's single-precision radians, one above the box's span) is
// refused at the menu without a pause, as the one-line entry refuses it;
// one of the whole span (160 degrees) is taken. RETURN at an increment that
// already asks for none (stored another way) changes nothing and is not
// refused.
TEST_F(Grid, IncrementsThatAskForNoLineAreRefusedAtTheMenu) {
  const struct {
    const char* entry;
    const char* inc;
    bool taken;
  } cases[] = {
      {"13", "0", false},    {"13", "-10", false}, {"13", "1e-45", false}, {"13", "1e20", false},
      {"13", "160.1", false}, {"13", "160", true},  {"23", "0", false},     {"23", "-10", false},
      {"23", "1e-45", false}, {"23", "1e20", false}, {"23", "200", false},  {"23", "160", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.entry) + " " + c.inc);
    mapReset();
    input(std::string(c.entry) + "\n" + c.inc + "\n11\n-20\n99\n");
    iocom.lpause = true;
    GridDegrees g;
    g.call(setupmode::kFetchEdit);
    const bool parallels = c.entry[0] == '1';
    const float want = c.taken ? std::stof(c.inc) : 10.0f;
    EXPECT_FLOAT_EQ(parallels ? g.latinc : g.loninc, want);
    EXPECT_FLOAT_EQ(parallels ? g.loninc : g.latinc, 10.0f);
    EXPECT_FLOAT_EQ(g.latmin, -20.0f);
    EXPECT_EQ(countLine(parallels
                            ? " ==> NO PARALLEL DRAWN: REFUSED, KEEPING THE VALUES IN EFFECT"
                            : " ==> NO MERIDIAN DRAWN: REFUSED, KEEPING THE VALUES IN EFFECT"),
              c.taken ? 0 : 1);
    EXPECT_EQ(countLine(parallels ? "     OF THE LATITUDES (11, 12)"
                                  : "     OF THE LONGITUDES (21, 22)"),
              c.taken ? 0 : 1);
    EXPECT_FALSE(has("HIT RETURN"));
    iocom.lpause = false;
  }
  mapReset();
  changeGrid([](GridDegrees& g) { g.latinc = 0.0f; });
  input("13\n\n99\n");
  GridDegrees g;
  g.call(setupmode::kFetchEdit);
  EXPECT_EQ(g.latinc, 0.0f);
  EXPECT_FALSE(has("REFUSED"));
}

// A latitude outside -90..90 typed at 11 or 12 is refused the same way.
TEST_F(Grid, LatitudesOutsideTheGlobeAreRefusedAtTheMenu) {
  input("11\n-90.01\n12\n1e6\n11\n-90\n12\n90\n99\n");
  iocom.lpause = true;
  GridDegrees g;
  g.call(setupmode::kFetchEdit);
  EXPECT_FLOAT_EQ(g.latmin, -90.0f);
  EXPECT_FLOAT_EQ(g.latmax, 90.0f);
  EXPECT_TRUE(hasLine(" latitude minimum = -90.0100    "));
  EXPECT_TRUE(hasLine(" latitude maximum = 0.100000E+07"));
  EXPECT_EQ(countLine(" ==> OUTSIDE [-90,90] REFUSED, KEEPING THE VALUES IN EFFECT"), 2);
  EXPECT_FALSE(has("HIT RETURN"));
  iocom.lpause = false;
}

// A longitude beyond ten turns either way (-3600..3600 degrees) typed at 21,
// 22 or the one-line entry 20 is refused the same way; the bounds and a box
// a few turns on (1000..1360) are taken.
TEST_F(Grid, LongitudesBeyondTenTurnsAreRefusedAtTheMenu) {
  const std::string refused = " ==> OUTSIDE [-3600,3600] REFUSED, KEEPING THE VALUES IN EFFECT";
  const struct {
    const char* answers;
    const char* said;  // the value refused, nullptr when taken
    float lon[3];      // the values in effect afterwards
  } cases[] = {
      {"21\n-3600.01\n", " longitude minimum = -3600.01    ", {-80, 80, 10}},
      {"22\n1e9\n", " longitude maximum = 0.100000E+10", {-80, 80, 10}},
      {"20\n-2147483648 0 10\n", " longitude minimum = -.214748E+10", {-80, 80, 10}},
      {"20\n0 1e20 1e19\n", " longitude maximum = 0.100000E+21", {-80, 80, 10}},
      {"20\n-5000 -4000 10\n", " longitude minimum = -5000.00    ", {-80, 80, 10}},
      {"20\n1000 1360 30\n", nullptr, {1000, 1360, 30}},
      {"21\n-3600\n22\n3600\n", nullptr, {-3600, 3600, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    mapReset();
    cap.clear();
    input(std::string(c.answers) + "11\n-20\n99\n");
    iocom.lpause = true;
    GridDegrees g;
    g.call(setupmode::kFetchEdit);
    iocom.lpause = false;
    EXPECT_FLOAT_EQ(g.lonmin, c.lon[0]);
    EXPECT_FLOAT_EQ(g.lonmax, c.lon[1]);
    EXPECT_FLOAT_EQ(g.loninc, c.lon[2]);
    // The answer after the refusal is the menu's.
    EXPECT_FLOAT_EQ(g.latmin, -20.0f);
    EXPECT_EQ(countLine(refused), c.said ? 1 : 0);
    if (c.said) {
      const int at = findLine(c.said);
      ASSERT_GE(at, 0) << text();
      expectBlock({c.said, refused}, at);
    }
    EXPECT_FALSE(has("HIT RETURN"));
  }
}

TEST_F(Grid, MenuWarnsAboutTooManyTickPoints) {
  input("40\n2\n32\n5\n99\n");
  GridDegrees g;
  g.call(setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" too many points for tick marks ?"));
}

// Points per grid line (31) and per tick (32) past 10,000 or below 1 are
// refused, the value in effect kept; from 1 to the bound they are stored as
// entered.
TEST_F(Grid, MenuRefusesPointCountsPastTheBound) {
  const char* const more = " ==> MORE THAN 10000 REFUSED, KEEPING ";
  const char* const less = " ==> LESS THAN 1 REFUSED, KEEPING ";
  const struct {
    const char* answer;
    int32_t grid, tick;  // the values in effect afterwards
    const char* refusal;  // the start of the refusal line, or nullptr
  } cases[] = {
      {"10000", 10000, 10000, nullptr}, {"10001", 3, 2, more}, {"2147483647", 3, 2, more},
      {"50", 50, 50, nullptr},          {"1", 1, 1, nullptr},  {"0", 3, 2, less},
      {"-5", 3, 2, less},               {"-2147483648", 3, 2, less},
  };
  for (const auto& c : cases) {
    mapReset();
    input(std::string("31\n") + c.answer + "\n32\n" + c.answer + "\n99\n");
    iocom.lpause = true;  // a pause would show, and take an answer
    GridDegrees g;
    g.call(setupmode::kFetchEdit);
    EXPECT_EQ(g.nptsgrid, c.grid) << c.answer;
    EXPECT_EQ(g.nptstick, c.tick) << c.answer;
    EXPECT_EQ(gridll.nptsgrid, c.grid) << c.answer;
    EXPECT_EQ(gridll.nptstick, c.tick) << c.answer;
    int refusals = 0;
    for (const char* r : {more, less})
      refusals += countLine(r + fld::I(3, 12)) + countLine(r + fld::I(2, 12));
    EXPECT_EQ(refusals, c.refusal ? 2 : 0) << c.answer;
    if (c.refusal) {
      EXPECT_TRUE(hasLine(c.refusal + fld::I(3, 12))) << c.answer;
      EXPECT_TRUE(hasLine(" nb of pts per grid line = " + fld::I(std::stoll(c.answer), 12)));
      EXPECT_TRUE(hasLine(" nb of pts per tick = " + fld::I(std::stoll(c.answer), 12)));
    }
    // The refusal adds no RETURN pause.
    EXPECT_FALSE(hasLine(" ===> HIT RETURN TO CONTINUE")) << c.answer;
  }
}

// A count outside 1..10,000 that reached the block another way is kept by
// RETURN (or by the same count typed) without a refusal; another count
// outside is refused and the one in effect kept.
TEST_F(Grid, ReturnKeepsAPointCountInEffectOutsideTheBound) {
  changeGrid([](GridDegrees& g) { g.nptsgrid = 0; });
  input("31\n\n99\n");
  GridDegrees g;
  g.call(setupmode::kFetchEdit);
  EXPECT_EQ(g.nptsgrid, 0);
  EXPECT_FALSE(has("REFUSED"));
  input("31\n0\n99\n");
  g.call(setupmode::kFetchEdit);
  EXPECT_EQ(g.nptsgrid, 0);
  EXPECT_FALSE(has("REFUSED"));
  input("31\n-1\n99\n");
  g.call(setupmode::kFetchEdit);
  EXPECT_EQ(g.nptsgrid, 0);
  EXPECT_TRUE(hasLine(" ==> LESS THAN 1 REFUSED, KEEPING            0"));
}

// What a grid draws in all is bounded. Totals by hand from the drawer: a
// line is a move and nptsgrid + 1 draws, a tick a move and nptstick + 1
// draws, each tick has its label; every line of a family is crossed by two
// edges. The default box is -80..80 both ways, increments 10 (17 lines
// each), 3 points per line, 2 per tick, grid type 1.
TEST_F(Grid, MenuRefusesAGridOfMorePointsThanAPlotCanUse) {
  const char* const latHint = " ==> RAISE THE LATITUDE INCREMENT (13), NARROW";
  const char* const lonHint = " ==> RAISE THE LONGITUDE INCREMENT (23), NARROW";
  const char* const tick = " ==> RAISE THE INCREMENTS (13, 23) OR LOWER";
  const struct {
    const char* answers;
    int64_t total;    // the points of the refused grid, 0 when accepted
    const char* hint;  // the first line of the values to change
    GridDegrees kept;  // the values in effect afterwards
  } cases[] = {
      // 160 / 0.07 = 2285.7: 2286 parallels of 10,002 points, 17 meridians,
      // ticks 2 x 17 x 5 + 2 x 2286 x 5.
      {"31\n10000\n13\n0.07\n", 2286LL * 10002 + 17 * 10002 + 170 + 22860, latHint,
       with([](GridDegrees& a) { a.nptsgrid = 10000; })},
      {"31\n10000\n23\n0.07\n", 2286LL * 10002 + 17 * 10002 + 170 + 22860, lonHint,
       with([](GridDegrees& a) { a.nptsgrid = 10000; })},
      // Box with ticks out: the four edges of 5 points, ticks of 10,003.
      {"40\n2\n32\n10000\n13\n0.07\n", 10 + 10 + 2LL * 17 * 10003 + 2LL * 2286 * 10003,
       tick, with([](GridDegrees& a) { a.gridtype = 2; a.nptstick = 10000; })},
      {"40\n2\n13\n0.07\n32\n10000\n", 10 + 10 + 2LL * 17 * 10003 + 2LL * 2286 * 10003,
       tick, with([](GridDegrees& a) { a.gridtype = 2; a.latinc = 0.07f; })},
      // The count refused: 2286 parallels of 1002 points.
      {"13\n0.07\n31\n1000\n", 2286LL * 1002 + 17 * 1002 + 170 + 22860, latHint,
       with([](GridDegrees& a) { a.latinc = 0.07f; })},
      // A box edge: 160 / 0.11 = 1454.5, 1455 parallels of 1302 points
      // (1,931,264 in all) taken; 170 / 0.11 = 1545.5, 1546 of them refused.
      {"13\n0.11\n31\n1300\n11\n-90\n", 1546LL * 1302 + 17 * 1302 + 170 + 15460, latHint,
       with([](GridDegrees& a) { a.latinc = 0.11f; a.nptsgrid = 1300; })},
      // Three values at once: all three kept.
      {"31\n10000\n10\n-80 80 0.07\n", 2286LL * 10002 + 17 * 10002 + 170 + 22860, latHint,
       with([](GridDegrees& a) { a.nptsgrid = 10000; })},
      // 170..-170 is the box across the date line, 20 degrees wide:
      // 20 / 0.003 = 6666.7, 6667 meridians of 302 points.
      {"21\n170\n22\n-170\n31\n300\n23\n0.003\n", 6667LL * 302 + 17 * 302 + 170 + 66670,
       lonHint, with([](GridDegrees& a) { a.lonmin = 170; a.lonmax = -170; a.nptsgrid = 300; })},
      // No grid draws nothing: any values are taken; the grid type that
      // would draw them is refused.
      {"40\n0\n31\n10000\n13\n0.07\n40\n1\n", 2286LL * 10002 + 17 * 10002 + 170 + 22860,
       latHint, with([](GridDegrees& a) { a.gridtype = 0; a.nptsgrid = 10000; a.latinc = 0.07f; })},
      // Taken: a world grid of 30 points per line, and the largest counts
      // on the default box (1,020,272 points).
      {"10\n-90 90 10\n20\n-180 180 10\n31\n30\n", 0, nullptr,
       with([](GridDegrees& a) { a.setBox(-180, 180, -90, 90); a.nptsgrid = 30; })},
      {"31\n10000\n32\n10000\n", 0, nullptr,
       with([](GridDegrees& a) { a.nptsgrid = 10000; a.nptstick = 10000; })},
  };
  for (const auto& c : cases) {
    mapReset();
    cap.clear();
    iocom.lpause = true;  // a pause would show, and take an answer
    input(std::string(c.answers) + "99\n");
    GridDegrees g;
    g.call(setupmode::kFetchEdit);
    const bool refused = c.total > 0;
    EXPECT_EQ(countLine(" ==> MORE THAN 2000000 REFUSED, KEEPING THE VALUES IN EFFECT"),
              refused ? 1 : 0)
        << c.answers;
    if (refused) {
      EXPECT_TRUE(hasLine(" nb of grid points = " + fld::I(c.total, 16))) << c.answers;
      EXPECT_TRUE(hasLine(c.hint)) << c.answers;
    }
    EXPECT_FALSE(has("HIT RETURN")) << c.answers;
    const GridDegrees& k = c.kept;
    EXPECT_FLOAT_EQ(g.lonmin, k.lonmin) << c.answers;
    EXPECT_FLOAT_EQ(g.lonmax, k.lonmax) << c.answers;
    EXPECT_FLOAT_EQ(g.latmin, k.latmin) << c.answers;
    EXPECT_FLOAT_EQ(g.latmax, k.latmax) << c.answers;
    EXPECT_FLOAT_EQ(g.latinc, k.latinc) << c.answers;
    EXPECT_FLOAT_EQ(g.loninc, k.loninc) << c.answers;
    EXPECT_EQ(g.nptsgrid, k.nptsgrid) << c.answers;
    EXPECT_EQ(g.nptstick, k.nptstick) << c.answers;
    EXPECT_EQ(g.gridtype, k.gridtype) << c.answers;
    // What is in effect is what is stored.
    EXPECT_EQ(gridll.nptsgrid, k.nptsgrid) << c.answers;
  }
  iocom.lpause = false;
}

// An increment that asks one family for more than 100,000 lines (which the
// drawer does not draw) is refused at the menu whatever the points come to,
// the values before it kept. Counts by hand: a family has span / increment
// lines and one more; the start-up box spans 160 degrees both ways.
TEST_F(Grid, MenuRefusesAnIncrementOfMoreLinesThanAreDrawn) {
  const char* const latHint = " ==> RAISE THE LATITUDE INCREMENT (13) OR";
  const char* const lonHint = " ==> RAISE THE LONGITUDE INCREMENT (23) OR";
  const struct {
    const char* answers;
    const char* count;  // the count line of the refusal, nullptr when taken
    const char* hint;
    GridDegrees kept;
  } cases[] = {
      // 160 / 0.0016 = 100,000 increments: 100,001 parallels (1,500,270
      // points, under the bound of points).
      {"13\n0.0016\n", " nb of parallels =           100001", latHint, with([](GridDegrees&) {})},
      {"23\n0.001\n", " nb of meridians =           160001", lonHint, with([](GridDegrees&) {})},
      {"10\n-80 80 0.0016\n", " nb of parallels =           100001", latHint,
       with([](GridDegrees&) {})},
      // 160 / 0.00161 = 99,378.9: 99,379 parallels are drawn, taken.
      {"13\n0.00161\n", nullptr, nullptr, with([](GridDegrees& a) { a.latinc = 0.00161f; })},
      // 90 / 0.001 = 90,000 taken on a narrower box; the box widened back to
      // 160 degrees is refused.
      {"11\n-10\n13\n0.001\n11\n-80\n", " nb of parallels =           160001", latHint,
       with([](GridDegrees& a) { a.latmin = -10; a.latinc = 0.001f; })},
      // No grid draws nothing: the increment is taken, the grid type that
      // would draw it refused.
      {"40\n0\n13\n0.0016\n40\n1\n", " nb of parallels =           100001", latHint,
       with([](GridDegrees& a) { a.gridtype = 0; a.latinc = 0.0016f; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    mapReset();
    cap.clear();
    iocom.lpause = true;  // a pause would show, and take an answer
    input(std::string(c.answers) + "99\n");
    GridDegrees g;
    g.call(setupmode::kFetchEdit);
    EXPECT_EQ(countLine(" ==> MORE THAN 100000 REFUSED, KEEPING THE VALUES IN EFFECT"),
              c.count ? 1 : 0);
    if (c.count) {
      EXPECT_TRUE(hasLine(c.count));
      EXPECT_TRUE(hasLine(c.hint));
    }
    EXPECT_FALSE(has("MORE THAN 2000000"));
    EXPECT_FALSE(has("HIT RETURN"));
    const GridDegrees& k = c.kept;
    EXPECT_FLOAT_EQ(g.latmin, k.latmin);
    EXPECT_FLOAT_EQ(g.latmax, k.latmax);
    EXPECT_FLOAT_EQ(g.latinc, k.latinc);
    EXPECT_FLOAT_EQ(g.loninc, k.loninc);
    EXPECT_EQ(g.gridtype, k.gridtype);
  }
  // A grid that asks for too many lines already (set by another way) takes
  // a change of something else.
  mapReset();
  changeGrid([](GridDegrees& g) { g.latinc = 0.001f; });
  cap.clear();
  input("31\n5\n99\n");
  GridDegrees g;
  g.call(setupmode::kFetchEdit);
  EXPECT_EQ(g.nptsgrid, 5);
  EXPECT_FALSE(has("REFUSED"));
  iocom.lpause = false;
}

// A grid over the bound that reached the block another way (the box of the
// extraction bounds) is said and not drawn.
TEST_F(Grid, GridOverTheBoundIsNotDrawn) {
  changeGrid([](GridDegrees& g) {
    g.latinc = 0.07f;
    g.nptsgrid = 10000;
  });
  openPlot();
  drawllgrid();
  EXPECT_TRUE(
      hasLine(" nb of grid points = " + fld::I(2286LL * 10002 + 17 * 10002 + 170 + 22860, 16)));
  EXPECT_TRUE(hasLine(" ==> MORE THAN 2000000 POINTS: NO GRID DRAWN"));
  EXPECT_EQ(pens(0) + pens(1), 0);
  EXPECT_TRUE(texts().empty());
  EXPECT_FALSE(has("HIT RETURN"));
}

TEST_F(Grid, ExtentIsThatOfTheFourProjectedCorners) {
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  extrllgrid(xmin, ymin, xmax, ymax);
  const double y0 = std::log(std::tan(kPi / 4 + 22.5 * kPi / 180.0));
  EXPECT_NEAR(xmin, -80.0 * kPi / 180.0, 1e-5);
  EXPECT_NEAR(xmax, 80.0 * kPi / 180.0, 1e-5);
  EXPECT_NEAR(ymin, std::log(std::tan(kPi / 4 - 40.0 * kPi / 180.0)) - y0, 1e-4);
  EXPECT_NEAR(ymax, std::log(std::tan(kPi / 4 + 40.0 * kPi / 180.0)) - y0, 1e-4);
}

TEST_F(Grid, ALabelThatRoundsToZeroHasNoMinusSign) {
  // -20..40 in 6 steps: the meridian between is 0 up to the rounding of
  // single-precision radians, a tiny negative number that must not print as "-0".
  for (int32_t ndec = 0; ndec <= 4; ++ndec) {
    changeGrid([ndec](GridDegrees& g) {
      g.setBox(-20, 40, -20, 40);
      g.ndec = ndec;
    });
    openPlot();
    drawllgrid();
    const std::string zero = "0." + std::string(static_cast<size_t>(ndec), '0');
    int zeros = 0;
    for (auto* c : texts()) {
      const bool noDigit = c->text.find_first_of("123456789") == std::string::npos;
      EXPECT_FALSE(noDigit && c->text.find('-') != std::string::npos) << c->text;
      zeros += c->text == zero;
    }
    // The meridian 0 on the southern and northern edges, the parallel 0 on
    // the eastern and western ones.
    EXPECT_EQ(zeros, 4) << ndec;
    plend();
  }
}

// Polar maps of the northern hemisphere, box 0..90 and -180..180, meridians
// every 10 degrees and parallels every 9 (so that only "0.0" names both a
// meridian and a parallel): the northern edge is the pole, one place on the
// page; the western edge (-180) falls on the eastern one (180), and so do
// the meridians -180 and 180. Each label stands once, none at the pole: on
// the southern edge the 36 meridians from -170 to 180 where the projection
// places the equator, at latitude -1.5 or, past the orthographic's horizon,
// on the horizon itself, on the eastern edge the parallels 0 to 81 that it
// places.
struct PoleCase {
  int32_t iproj;
  float view;
  int labels;
};

TEST_F(Grid, PoleAndCoincidentEdgesGetEachLabelOnceAndNoneAtThePole) {
  const PoleCase cases[] = {
      {5, 180, 36 + 10},  // equal-area: everything placed
      {7, 180, 36 + 10},  // stereographic
      {9, 180, 36 + 10},  // orthographic: -1.5 on the far side, its labels on the horizon
      {11, 60, 6},        // perspective seen under 60 degrees: horizon at 30 N
      {17, 180, 9},       // gnomonic: the equator itself is left out
  };
  for (const PoleCase& c : cases) {
    useProjection(c.iproj, c.view);
    storeBox(-180, 180, 0, 90);
    changeGrid([](GridDegrees& g) { g.latinc = 9; });
    openPlot();
    drawllgrid();
    float px = 0, py = 0;
    devicePoint(0, 90, px, py);
    const auto t = texts();
    EXPECT_EQ(static_cast<int>(t.size()), c.labels) << c.iproj;
    std::multiset<std::string> seen;
    for (size_t i = 0; i < t.size(); ++i) {
      const std::string& s = t[i]->text;
      seen.insert(s);
      EXPECT_GT(std::hypot(t[i]->x[0] - px, t[i]->y[0] - py), 0.1f * 28.35f)
          << c.iproj << " label at the pole: " << s;
      for (size_t j = 0; j < i; ++j)
        EXPECT_GT(std::hypot(t[i]->x[0] - t[j]->x[0], t[i]->y[0] - t[j]->y[0]), 0.01f)
            << c.iproj << " " << s << " on " << t[j]->text;
    }
    for (const std::string& s : seen)
      EXPECT_LE(seen.count(s), s == "0.0" ? 2u : 1u) << c.iproj << " " << s;
    plend();
  }
}

TEST_F(Grid, TicksStopAtThePoleAndTheEdgeAlongItHasNone) {
  // Equal-area polar map, box 0..90: every point is placed, so the pen
  // moves are the 37 meridians, the 10 parallels and one per tick: 36 on the
  // southern edge (180 and -180 are one place), 9 on the eastern edge (not
  // at the pole), none on the pole's edge or on the western edge.
  useProjection(5);
  storeBox(-180, 180, 0, 90);
  openPlot();
  drawllgrid();
  EXPECT_EQ(pens(0), 37 + 10 + 36 + 9);
  plend();
  // Box -30..30, -90..90, parallels every 15 degrees: the southern edge is
  // the circle of the South Pole, the map's rim. Its ticks would go over the
  // pole (onto the opposite meridian, inside the circle): none is drawn. Its
  // labels' places lie past the pole, past half a turn from the centre:
  // each stands on the rim where its meridian reaches it, the pole at its
  // longitude. The northern edge is the North Pole. Moves: 7 meridians, 13
  // parallels, 12 ticks on each of the eastern and western edges (not at
  // the North Pole); labels: those 24 and the 7 of the southern edge.
  storeBox(-30, 30, -90, 90);
  changeGrid([](GridDegrees& g) { g.latinc = 15; });
  openPlot();
  drawllgrid();
  EXPECT_EQ(pens(0), 7 + 13 + 12 + 12);
  const auto t = texts();
  EXPECT_EQ(t.size(), 24u + 7u);
  for (int meridian = -30; meridian <= 30; meridian += 10) {
    float px = 0, py = 0;
    devicePoint(meridian, -90, px, py);
    int at = 0;
    for (auto* c : t)
      at += std::hypot(c->x[0] - px, c->y[0] - py) < 0.01f &&
            c->text == std::to_string(meridian) + ".0";
    EXPECT_EQ(at, 1) << meridian;
  }
  EXPECT_TRUE(allFinite());
}

TEST_F(Grid, OnACylinderTheEdgesAt180AreTwoPlacesAndKeepTheirLabels) {
  storeBox(-180, 180, -80, 80);
  openPlot();
  drawllgrid();
  std::set<std::string> labels;
  for (auto* c : texts()) labels.insert(c->text);
  EXPECT_EQ(texts().size(), 2u * 37 + 2u * 17);
  EXPECT_TRUE(labels.count("-180.0"));
  EXPECT_TRUE(labels.count("180.0"));
}

TEST_F(Grid, AnInvertedBoxSaysSoWithoutAPause) {
  struct Case {
    float lonmin, lonmax, latmin, latmax;
    const char* line;
  };
  // A west edge east of the east edge by less than a turn is the box across
  // the date line; one by more (the east edge + 360 still west of it) is
  // inverted.
  for (const Case c : {Case{30, -340, -20, 20, " WEST EDGE EAST OF EAST EDGE"},
                       Case{-30, 30, 20, -20, " SOUTH EDGE NORTH OF NORTH EDGE"}}) {
    storeBox(c.lonmin, c.lonmax, c.latmin, c.latmax);
    openPlot();
    iocom.lpause = true;
    drawllgrid();
    EXPECT_TRUE(hasLine(c.line)) << c.line;
    EXPECT_FALSE(has("NOTHING DRAWN THAT NEEDS IT")) << c.line;
    EXPECT_FALSE(has("HIT RETURN")) << c.line;
    EXPECT_TRUE(allFinite());
    plend();
  }
}

// The fit follows the grid's lines. Reference values: PROJ 9 on the unit
// sphere, the map origin (0, 45) subtracted:
//   echo "0 -80\n80 -80\n80 80\n0 45" | proj -f %.6f +proj=lcc +lat_1=30 +lat_2=60 +lon_0=0 +R=1
//     0 -8.456192 / 8.619542 -3.752239 / 0.263801 1.623313 / 0 0.838726
//   echo "90 0\n-90 0\n0 0\n180 0\n0 45" | proj -f %.6f +proj=ortho +lat_0=90 +lon_0=0 +R=1
//     1 0 / -1 0 / 0 -1 / 0 1 / 0 -0.707107
TEST_F(Grid, ExtentTakesTheBulgeOfACurvedEdge) {
  // Lambert conformal conic, start-up box: the southern parallel bulges
  // down to its point on the central meridian, below the corners.
  useProjection(3);
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  extrllgrid(xmin, ymin, xmax, ymax);
  EXPECT_NEAR(ymin, -8.456192 - 0.838726, 1e-4);
  EXPECT_NEAR(xmin, -8.619542, 1e-4);
  EXPECT_NEAR(xmax, 8.619542, 1e-4);
  EXPECT_NEAR(ymax, 1.623313 - 0.838726, 1e-4);
}

TEST_F(Grid, ExtentOfAWorldBoxIsWhatTheProjectionPlaces) {
  // Polar orthographic, box -180..180, -80..80: the corners at 80 S are
  // hidden and those at 80 N one point, so the corners alone give no scale.
  // The grid's parallel 0 is the horizon, the unit circle.
  useProjection(9);
  storeBox(-180, 180, -80, 80);
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  extrllgrid(xmin, ymin, xmax, ymax);
  EXPECT_NEAR(xmin, -1.0, 1e-4);
  EXPECT_NEAR(xmax, 1.0, 1e-4);
  EXPECT_NEAR(ymin, -1.0 + 0.707107, 1e-4);
  EXPECT_NEAR(ymax, 1.0 + 0.707107, 1e-4);
}

TEST_F(Grid, ExtentHoldsARunawayBoxWithinTheScaleBound) {
  // Transverse Mercator on the meridian 0, box -180..180, -80..80: the
  // meridians 90 E and W run off to infinity at the equator. The scale,
  // 1 / sqrt(1 - B^2) with B = cos lat sin lon, is 1 on the central
  // meridian; the fit holds the part where it is at most 10, out to
  // x = atanh(sqrt(1 - 1/100)) = 2.993223 (by hand), on the meridians 90 E
  // and W too.
  useProjection(1);
  storeBox(-180, 180, -80, 80);
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  extrllgrid(xmin, ymin, xmax, ymax);
  EXPECT_NEAR(xmax, 2.993223, 2e-3);
  EXPECT_NEAR(xmin, -2.993223, 2e-3);
}

TEST_F(Grid, WithNothingPlacedTheExtentIsThatOfTheCorners) {
  // A box wholly on the far side of the polar orthographic: the corners
  // keep the far value, which tells the map command that nothing of the
  // box is placed.
  useProjection(9);
  storeBox(-80, 80, -80, -10);
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  extrllgrid(xmin, ymin, xmax, ymax);
  EXPECT_GE(xmin, 1e19f);
  EXPECT_GE(ymax, 1e19f);
}

// ---- longitudes round the globe ---------------------------------------------

namespace {

// Puts projection iproj in effect silently with its central meridian and
// its oblique centre's longitude both at `centre` degrees, as typed last
// (a set-up after the typing takes them back from radians).
void chooseCentredProjection(int32_t iproj, float centre) {
  useProjection(iproj);
  float c = centre, clat = 45.0f;
  slong1(c, setupmode::kStore);
  soblique(c, clat, setupmode::kStore);
}

}  // namespace

TEST_F(Grid, BoxLongitudesAreReadAsTheMapShowsThem) {
  struct Case {
    int32_t iproj;
    float centre, lonmin, lonmax;  // the box as written
    float west, east;              // as the map reads it
    bool changed;
  };
  const Case cases[] = {
      {15, 0, 170, -170, 170, 190, true},      // across the date line
      {25, 150, 170, -170, 170, 190, true},    // the same on a centred map
      {15, 0, -180, 180, -180, 180, false},    // Mercator has no centre of its own
      {24, 150, -180, 180, -30, 330, true},    // the globe, centred on the meridian
      {24, 150, -30, 330, -30, 330, false},    // already centred
      {24, 150, -30.00001f, 329.99999f, -30.00001f, 329.99999f, false},  // up to rounding
      {24, 0, 0, 360, -180, 180, true},
      {1, -150, 100, 460, -330, 30, true},
      {8, -150, -180, 180, -330, 30, true},    // on the oblique centre's longitude
      {10, 180, -180, 180, 0, 360, true},
      {24, 150, -200, 200, -200, 200, false},  // more than the globe: as written
      {1, 180, 170, -190, 170, -190, false},   // east + 360 is the west edge
      {1, 180, 30, -340, 30, -340, false},     // east + 360 still west of it
      {19, 0, 0, 360, -180, 180, true},        // centred on Greenwich, as the formula
      {22, 0, 180, 540, -180, 180, true},
      {20, 0, -180, 180, -180, 180, false},
      {21, 0, 170, 190, 170, 190, false},      // narrower than the globe: as written
      {23, 0, 0, 360, 0, 360, false},          // no centre of its own
      // Any other box of a turn at most: the same meridians in the turn
      // where its western edge lies in -180..180 (on the projections whose
      // formulas read longitudes as they come, 180 excluded), so that a box
      // draws one map whatever the turn it is typed in.
      {19, 0, 350, 370, -10, 10, true},
      {20, 0, -370, -350, -10, 10, true},
      {21, 0, 530, 550, 170, 190, true},
      {22, 0, -550, -530, 170, 190, true},
      {19, 0, 720, 740, 0, 20, true},
      {19, 0, 350, 10, -10, 10, true},         // across the date line, then a turn
      {20, 0, 190, 200, -170, -160, true},
      {21, 0, 180, 200, -180, -160, true},
      {22, 0, -200, -180, 160, 180, true},
      {22, 0, -185, -175, 175, 185, true},     // across the date line: the eastern form
      {22, 0, -180, -170, -180, -170, false},  // -180 is in the range
      {19, 0, 120, 280, 120, 280, false},
      {24, 0, 350, 370, -10, 10, true},
      {24, 0, 170, 190, 170, 190, false},
      {15, 0, 350, 370, -10, 10, true},        // Mercator's too
      {15, 0, -360, 0, 0, 360, true},          // the globe on Mercator
      {15, 0, 3240, 3600, 0, 360, true},
      {7, 0, -3600, -3590, 0, 10, true},       // a polar map's: the same radians
      {1, 3250, 3240, 3260, 0, 20, true},      // near Greenwich, whatever the centre
      {8, 3250, -3589.75f, -3589.5f, 10.25f, 10.5f, true},
      {3, 0, 160, 235, 160, 235, false},       // its western edge within: as written
      {3, 0, -200, -125, 160, 235, true},      // a turn on
      {3, 0, 520, 595, 160, 235, true},        // a turn back
      {13, 10, 530, 550, 170, 190, true},
      {13, 10, -550, -530, 170, 190, true},
      {13, 10, -190, -170, 170, 190, true},
      {13, 10, 1250, 1330, 170, 250, true},    // three turns back
      {15, 0, 350, 730, 350, 730, false},      // more than the globe: as written
  };
  for (const Case& c : cases) {
    chooseCentredProjection(c.iproj, c.centre);
    float lonmin = c.lonmin, lonmax = c.lonmax;
    EXPECT_EQ(mapu::boxLongitudes(lonmin, lonmax), c.changed) << c.iproj << " " << c.lonmin;
    EXPECT_EQ(lonmin, c.west) << c.iproj << " " << c.lonmin;
    EXPECT_EQ(lonmax, c.east) << c.iproj << " " << c.lonmin;
  }
}

// A box typed at the grid menu five turns east of -110.9653..-2.9653 (at
// its two entries or on its one line) is that very box as the map reads it,
// on a projection whose longitudes run on, on a centred one and on a polar
// one: its edges taken less 1800 from the digits typed (stored again as
// they are, they keep them). The same degrees given without the digits
// after a reset (1689.0347 held as 1689.03467) are moved as held, to
// -110.96533.
TEST_F(Grid, ABoxTypedInAnotherTurnIsTheBoxOfItsDigitsNearGreenwich) {
  for (int32_t iproj : {15, 24, 7}) {
    SCOPED_TRACE(iproj);
    for (const char* answers :
         {"21\n1689.0347\n22\n1797.0347\n99\n", "20\n1689.0347 1797.0347 27\n99\n"}) {
      chooseCentredProjection(iproj, 0);
      cap.feed(answers);
      GridDegrees g;
      g.call(setupmode::kFetchEdit);
      EXPECT_EQ(g.lonmin, 1689.0347f);
      float lonmin = g.lonmin, lonmax = g.lonmax;
      EXPECT_EQ(grid::intoTurn(lonmin, lonmax), 5.0);
      lonmin = g.lonmin;
      lonmax = g.lonmax;
      EXPECT_TRUE(mapu::boxLongitudes(lonmin, lonmax));
      EXPECT_EQ(lonmin, -110.9653f) << answers;
      EXPECT_EQ(lonmax, -2.9653f) << answers;
    }
    storeBox(1689.0347f, 1797.0347f, 10, 20);
    float lonmin = 1689.0347f, lonmax = 1797.0347f;
    mapu::boxLongitudes(lonmin, lonmax);
    EXPECT_EQ(lonmin, -110.9653f);
    GridDegrees reset;
    quietly([&] { reset.call(setupmode::kReset); });
    storeBox(1689.0347f, 1797.0347f, 10, 20);
    lonmin = 1689.0347f;
    lonmax = 1797.0347f;
    mapu::boxLongitudes(lonmin, lonmax);
    EXPECT_EQ(lonmin, static_cast<float>(1689.0347f - 1800.0));
    EXPECT_EQ(lonmax, static_cast<float>(1797.0347f - 1800.0));
  }
}

// The labels of a box typed at the grid menu in another turn read those of
// the box typed near Greenwich plus the whole turns, to the last digit:
// the turns are added to the label's degrees exactly as it is written
// (1689.035 is held in single precision to 1e-4 degree, so that a label
// of the meridian -110.965 plus 1800 would come out 1689.03 or 1689.04 by
// its rounding). Boxes whose meridians, 0.005 degree past the hundredths,
// are written with two decimals.
TEST_F(Grid, LabelsOfABoxTypedInAnotherTurnAreItsLabelsNearGreenwichPlusTheTurns) {
  struct Typed {
    const char* nearGreenwich;  // the one-line entry: lonmin lonmax increment
    const char* turned;
    double turns;
  };
  auto labels = [this](const char* line) {
    chooseCentredProjection(15, 0);
    storeBox(0, 1, -10, 10, 10);
    cap.feed(std::string("20\n") + line + "\n34\n2\n99\n");
    GridDegrees g;
    g.call(setupmode::kFetchEdit);
    openPlot();
    drawllgrid();
    std::vector<std::string> v;
    for (const DriverCall* t : texts()) v.push_back(t->text);
    return v;
  };
  // A label's value in hundredths.
  auto hundredths = [](const std::string& t) { return std::llround(std::stod(t) * 100.0); };
  for (const Typed& c : {Typed{"-110.965 -2.935 13.5", "1689.035 1797.065 13.5", 5},
                         Typed{"-110.965 -2.935 13.5", "-1190.965 -1082.935 13.5", -3},
                         Typed{"12.345 40.015 3.075", "-3227.655 -3199.985 3.075", -9},
                         Typed{"-0.005 6.995 0.875", "719.995 726.995 0.875", 2}}) {
    SCOPED_TRACE(c.turned);
    const std::vector<std::string> a = labels(c.nearGreenwich), b = labels(c.turned);
    ASSERT_EQ(a.size(), b.size());
    int meridians = 0;
    for (size_t k = 0; k < a.size(); ++k) {
      ASSERT_EQ(a[k].find('.') + 3, a[k].size()) << a[k];
      ASSERT_EQ(b[k].find('.') + 3, b[k].size()) << b[k];
      const long long d = hundredths(b[k]) - hundredths(a[k]);
      EXPECT_TRUE(d == 0 || d == std::llround(36000 * c.turns)) << a[k] << " " << b[k];
      meridians += d != 0;
    }
    EXPECT_GT(meridians, 4);
  }
}

TEST_F(Grid, TicksAndLabelsBeyondTheMapsEdgeStayOnTheirEdgesSide) {
  // Mollweide on the meridian 150, the globe -30..330: the eastern and
  // western edges of the box are the map's rim, half a turn either side of
  // the central meridian. The parallels' labels stand 1.5 degrees beyond
  // them and go on from their edge: on the equator, where the rim lies 2
  // units either side of the central meridian, at (2/pi) (181.5 degrees) =
  // 2.016667 units east and west of it (2.5 cm a unit with the default
  // transform), not folded back over the map.
  chooseCentredProjection(24, 150);
  storeBox(-30, 330, -60, 60, 30);
  openPlot();
  drawllgrid();
  float xc = 0, yc = 0;
  devicePoint(150, 0, xc, yc);
  const double beyond = 2.016667 * 2.5 * 28.35;
  std::vector<float> equator;
  for (const DriverCall* t : texts())
    if (t->text == "0.0" && std::fabs(t->y[0] - yc) < 0.5f) equator.push_back(t->x[0] - xc);
  ASSERT_EQ(equator.size(), 2u);
  std::sort(equator.begin(), equator.end());
  EXPECT_NEAR(equator[0], -beyond, 0.05);
  EXPECT_NEAR(equator[1], beyond, 0.05);
  EXPECT_TRUE(allFinite());
}

// On a map cut to its rectangle, a label stands only where the box its text
// takes lies on the page below the height the marks may reach. The default
// Mercator and transform, the box -10..10 by 0..20 every 10 degrees: the
// northern edge's labels stand on the point 1.5 degrees north of the edge,
// centred, their text one height (0.5 cm) up from there; the eastern
// edge's start half a height below their point, the western edge's end
// there. Turned a quarter turn (text angle 90), a text runs upwards from
// where it starts: a northern label then reaches half its width above its
// point (Helvetica: digits 0.556 of the height, the point 0.278, the minus
// 0.333), an eastern one its whole width, a western one nothing.
TEST_F(Grid, OnACutMapALabelStandsOnlyWhereItsTextFitsBelowTheTop) {
  storeBox(-10, 10, 0, 20, 10);
  openPlot();
  const double north = devY(21.5) / 28.35;  // the northern labels' point, cm
  const double lat20 = devY(20) / 28.35;
  auto drawn = [&](double top) {
    driverLog().clear();
    mapclip::setPage(2, 2, 17, 20, static_cast<float>(top));
    drawllgrid();
    mapclip::clear();
    std::multiset<std::string> v;
    for (const DriverCall* t : texts()) {
      const double y = t->y[0] / 28.35;
      const char* edge = std::fabs(y - north) < 1e-3 ? "N" : std::fabs(y - lat20) < 1e-3 ? "P20" : "";
      v.insert(std::string(edge) + t->text);
    }
    return v;
  };
  // Every label fits a hundredth below the northern ones' tops; a
  // hundredth above them, the three are left out and nothing else.
  EXPECT_EQ(drawn(north + 0.51).size(), 12u);
  const auto low = drawn(north + 0.49);
  EXPECT_EQ(low.size(), 9u);
  EXPECT_EQ(low.count("N0.0") + low.count("N10.0") + low.count("N-10.0"), 0u);
  EXPECT_EQ(low.count("P2020.0"), 2u);
  // Turned: "-10.0" reaches 2.279 / 2 heights above its point, over the
  // top; "10.0" 1.946 / 2 and "0.0" 1.39 / 2, under it. The parallel 20's
  // eastern label reaches its width, 1.946 heights, above the parallel,
  // over the top; the western one stays below it.
  float angle = 90;
  stextangle(angle, setupmode::kStore);
  const double top = north + 0.51;
  ASSERT_GT(north + 0.5 * 2.279 * 0.5, top);
  ASSERT_LT(north + 0.5 * 1.946 * 0.5, top);
  ASSERT_GT(lat20 + 1.946 * 0.5, top);
  const auto turned = drawn(top);
  EXPECT_EQ(turned.size(), 10u);
  EXPECT_EQ(turned.count("N-10.0"), 0u);
  EXPECT_EQ(turned.count("N10.0"), 1u);
  EXPECT_EQ(turned.count("N0.0"), 1u);
  EXPECT_EQ(turned.count("P2020.0"), 1u);
  EXPECT_TRUE(allFinite());
}

// A world box on Mollweide centred away from its own centre, meridians
// typed 90 degrees apart, parallels -60, 0 and 60: the map reads the box
// half a turn either side of the central meridian. Its lines are the typed
// meridians where they fall in that window and the window's two edges (the
// map's rim); ticks and labels stand at the typed meridians only, east to
// west, each labelled in the range typed: of the two values a meridian on
// the typed box's edges has, the one nearer 0, the positive one on a tie;
// where that meridian is the window's edges, the typed maximum on the
// eastern edge and the typed minimum on the western.
struct WorldCase {
  float centre, lonmin, lonmax;
  std::vector<float> inside;        // typed meridians inside the window, east to west
  bool edgesTyped;                  // the window's edges are typed meridians
  std::vector<std::string> labels;  // along the southern edge, east to west
};

TEST_F(Grid, AWorldBoxReadCentredKeepsTheTypedMeridiansLabelledInTheRangeTyped) {
  const WorldCase cases[] = {
      // Window -180..180: its edges are the typed 180 (and 540).
      {0, 0, 360, {90, 0, -90}, true, {"180.0", "90.0", "0.0", "270.0", "180.0"}},
      // The typed box's edge (540, the same meridian as 180) is the window's:
      // the eastern edge reads the typed maximum, the western the minimum.
      {0, 180, 540, {90, 0, -90}, true, {"540.0", "450.0", "360.0", "270.0", "180.0"}},
      // 170, 80, -10, -100 (and -190, the same as 170).
      {0, -190, 170, {170, 80, -10, -100}, false, {"170.0", "80.0", "-10.0", "-100.0"}},
      // Window -135..225 and -315..45; -180 and 180 read 180.
      {45, -180, 180, {180, 90, 0, -90}, false, {"180.0", "90.0", "0.0", "-90.0"}},
      {-135, -180, 180, {0, -90, -180, -270}, false, {"0.0", "-90.0", "180.0", "90.0"}},
      // Window 0..360: 0 and 360 are the meridian 0.
      {180, -180, 180, {270, 180, 90}, true, {"0.0", "-90.0", "180.0", "90.0", "0.0"}},
  };
  for (const WorldCase& c : cases) {
    chooseCentredProjection(24, c.centre);
    storeBox(c.lonmin, c.lonmax, -60, 60, 90);
    changeGrid([](GridDegrees& g) { g.latinc = 60; });
    openPlot();
    drawllgrid();
    const std::string what = std::to_string(c.centre) + " " + std::to_string(c.lonmin);
    EXPECT_TRUE(hasLine(" nb of meridians =    5")) << what;
    const size_t lines = c.inside.size() + 2;
    const size_t n = c.labels.size();
    // The lines, three parallels, a tick on the southern and northern edge
    // at every typed meridian, on the eastern and western one at every
    // parallel.
    EXPECT_EQ(pens(0), static_cast<int>(lines + 3 + 2 * n + 6)) << what;
    // Labels: the southern edge's, then the northern edge's.
    const auto t = texts();
    ASSERT_EQ(t.size(), 2 * n + 6) << what;
    for (size_t k = 0; k < 2 * n; ++k) EXPECT_EQ(t[k]->text, c.labels[k % n]) << what << " " << k;
    // The meridians start at the southern edge, east to west: the rim half
    // a turn east of the centre, the typed ones, the rim half a turn west.
    std::vector<const DriverCall*> moves;
    for (const DriverCall& d : driverLog())
      if (d.op == "deplot" && d.n == 0) moves.push_back(&d);
    ASSERT_GE(moves.size(), lines);
    float xc = 0, yc = 0;
    devicePoint(c.centre, -60, xc, yc);
    EXPECT_GT(moves[0]->x[0] - xc, 10.0f) << what;
    EXPECT_NEAR(moves[0]->x[0] - xc, xc - moves[lines - 1]->x[0], 0.05) << what;
    for (size_t k = 0; k < c.inside.size(); ++k) {
      float x = 0, y = 0;
      devicePoint(c.inside[k], -60, x, y);
      EXPECT_NEAR(moves[k + 1]->x[0], x, 0.05) << what << " " << c.inside[k];
      EXPECT_NEAR(moves[k + 1]->y[0], y, 0.05) << what << " " << c.inside[k];
    }
    EXPECT_TRUE(allFinite());
    plend();
  }
}

TEST_F(Grid, BoxTypesOnAWorldBoxDrawTheRimAndTickTheTypedMeridians) {
  // Mollweide on the meridian 195, the globe typed -180..180 every 30
  // degrees, parallels -60..60 every 30: the two lines of the rim (15 and
  // 375) and the four parallels' edges; 12 typed meridians ticked and
  // labelled on each edge, from 0 (360) in the east to 30 in the west.
  chooseCentredProjection(24, 195);
  storeBox(-180, 180, -60, 60, 30);
  for (int type : {2, 3}) {
    changeGrid([type](GridDegrees& g) { g.gridtype = type; });
    openPlot();
    drawllgrid();
    EXPECT_TRUE(hasLine(" nb of meridians =   13")) << type;
    EXPECT_EQ(pens(0), 2 + 2 + 2 * 12 + 2 * 5) << type;
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u * 12 + 2 * 5) << type;
    const char* south[12] = {"0.0",    "-30.0", "-60.0", "-90.0", "-120.0", "-150.0",
                             "180.0", "150.0", "120.0", "90.0",  "60.0",   "30.0"};
    for (int k = 0; k < 24; ++k) EXPECT_EQ(t[k]->text, south[k % 12]) << type << " " << k;
    plend();
  }
}

TEST_F(Grid, TransverseMercatorWorldGridEndsAtThePoles) {
  // Spherical transverse Mercator on the meridian 0, the whole globe in
  // lines of 30 intervals. The origin (0, 45) lies at y0 = 45 degrees in
  // radians (pi/4) on the central meridian, so the North Pole is at
  // (0, pi/4) and the South Pole at (0, -3 pi/4), whatever the meridian it
  // is met along. No point of the grid, tick or label lies beyond them and
  // no line is longer than the map's height, pi; the extent the map is
  // fitted to reaches from one pole to the other.
  chooseCentredProjection(1, 0);
  changeGrid([](GridDegrees& g) {
    g.setBox(-180, 180, -90, 90);
    g.nptsgrid = 30;
  });
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  extrllgrid(xmin, ymin, xmax, ymax);
  EXPECT_NEAR(ymax, kPi / 4, 1e-5);
  EXPECT_NEAR(ymin, -3 * kPi / 4, 1e-5);
  openPlot();
  drawllgrid();
  float xs = 0, ys = 0, xn = 0, yn = 0;
  float ux = 0, uy = static_cast<float>(-3 * kPi / 4);
  us2de(&xs, &ys, &ux, &uy, 1);
  uy = static_cast<float>(kPi / 4);
  us2de(&xn, &yn, &ux, &uy, 1);
  const float height = yn - ys;
  bool have = false;
  float px = 0, py = 0;
  for (const DriverCall& c : driverLog()) {
    if (c.op != "deplot" && c.op != "detext2") continue;
    const float x = c.x[0], y = c.y[0];
    EXPECT_GE(y, ys - 0.05f) << c.op << " " << c.text;
    EXPECT_LE(y, yn + 0.05f) << c.op << " " << c.text;
    if (c.op != "deplot") continue;
    if (c.n == 1 && have) {
      EXPECT_LE(std::hypot(x - px, y - py), height + 0.05f);
    }
    have = true;
    px = x;
    py = y;
  }
  EXPECT_TRUE(allFinite());
}

// ---- the meridians of a world map: typed ones, and the outline where it is one ----

namespace {

// Puts projection iproj in effect silently, centred on (lon, lat) degrees:
// its central meridian and its oblique centre; an azimuthal sees the whole
// sphere (the perspective 60 degrees of it).
void chooseCentre(int32_t iproj, float lon, float lat) {
  useProjection(iproj, iproj == 12 ? 60.0f : 180.0f);
  float c = lon, clat = lat;
  slong1(c, setupmode::kStore);
  soblique(c, clat, setupmode::kStore);
}

// The world box -180..180 by -80..80, meridians `step` degrees apart,
// parallels 20, 30 intervals a line, grid type `type`.
void storeWorldGrid(float step, int32_t type = 1) {
  changeGrid([=](GridDegrees& g) {
    g.setBox(-180, 180, -80, 80);
    g.loninc = step;
    g.latinc = 20;
    g.nptsgrid = 30;
    g.gridtype = type;
    g.ndec = 1;
  });
}

}  // namespace

class WorldMeridians : public Grid {
 protected:
  // True when the pen goes to the projection of (lonDeg, latDeg): a draw, or the
  // move that starts a line where the points before it are hidden.
  bool drawnAt(double lonDeg, double latDeg) const {
    float x = 0, y = 0;
    devicePoint(lonDeg, latDeg, x, y);
    for (const DriverCall& c : driverLog())
      if (c.op == "deplot" && std::hypot(c.x[0] - x, c.y[0] - y) < 0.05f) return true;
    return false;
  }
  // The points of a grid meridian at longitude lonDeg that the projection
  // places within a few pages of the map: its vertices at latitudes
  // -80 + 160 j / 30, but for those where a parallel (every 20 degrees) or
  // the box's edge lies.
  std::vector<double> placedLatitudes(double lonDeg) const {
    std::vector<double> v;
    for (int j = 1; j < 30; ++j) {
      if (j == 15) continue;
      const double latDeg = -80.0 + 160.0 * j / 30.0;
      float x = 0, y = 0, xPage = 0, yPage = 0;
      if (!mapu::project(static_cast<float>(lonDeg * kPi / 180.0),
                         static_cast<float>(latDeg * kPi / 180.0), x, y))
        continue;
      devicePoint(lonDeg, latDeg, xPage, yPage);
      if (std::fabs(xPage) < 3000.0f && std::fabs(yPage) < 3000.0f) v.push_back(latDeg);
    }
    return v;
  }
  // True when the meridian is drawn at every point the projection places
  // of it (and it places some); false when it is drawn at none.
  bool meridianDrawn(double lonDeg, bool& partly) const {
    int drawn = 0, placed = 0;
    for (double latDeg : placedLatitudes(lonDeg)) {
      ++placed;
      drawn += drawnAt(lonDeg, latDeg);
    }
    partly = drawn > 0 && drawn < placed;
    return placed > 0 && drawn == placed;
  }
  int textsReading(const std::string& s) const {
    int n = 0;
    for (const DriverCall* t : texts()) n += t->text == s;
    return n;
  }
};

// Centred on a meridian that is not a typed one's opposite, the world map
// draws every typed meridian. Where the map is cut along the meridian
// opposite the centre (Mollweide, the polyconic) that meridian is the
// outline, drawn; where it is not (the oblique azimuthals, the transverse
// Mercator) it is a line like any other and is drawn only when typed: it
// is not here (the centres are 10 to 40 degrees off the typed meridians).
TEST_F(WorldMeridians, OnlyTheTypedMeridiansAndTheOutlineWhereTheMapIsCutAlongIt) {
  struct Case {
    int32_t iproj;
    float lon, lat, step;
    bool cut;
  };
  const Case cases[] = {
      {6, 10, 45, 30, false},   {10, 10, 45, 30, false},  {8, 75, 10, 30, false},
      {12, -37, 45, 20, false}, {18, 140, -10, 30, false}, {10, -100, -60, 45, false},
      {1, 71, 0, 20, false},    {2, 71, 0, 20, false},    {24, 10, 0, 30, true},
      {13, 75, 0, 20, true},    {25, -37, 0, 45, true},
  };
  for (const Case& c : cases) {
    chooseCentre(c.iproj, c.lon, c.lat);
    storeWorldGrid(c.step);
    openPlot();
    drawllgrid();
    const std::string what = std::to_string(c.iproj) + " on " + std::to_string(c.lon);
    bool partly = false;
    for (double typed = 180.0; typed > -180.0; typed -= c.step) {
      EXPECT_TRUE(meridianDrawn(typed, partly) || placedLatitudes(typed).empty())
          << what << ": typed " << typed;
      EXPECT_FALSE(partly) << what << ": typed " << typed;
    }
    const double opposite = c.lon + 180.0;
    if (c.cut) {
      EXPECT_TRUE(meridianDrawn(opposite, partly)) << what << ": the outline";
      EXPECT_TRUE(meridianDrawn(opposite - 360.0, partly)) << what << ": the outline";
    } else {
      EXPECT_FALSE(meridianDrawn(opposite, partly)) << what << ": the opposite meridian";
      EXPECT_FALSE(partly) << what << ": the opposite meridian";
    }
    EXPECT_TRUE(allFinite()) << what;
    plend();
  }
}

// A single typed meridian (a step of 360 on the box -180..180) is drawn and
// labelled wherever it falls: on Mollweide beside the rims, on the oblique
// azimuthals across the map. Of the two edges of the box, 180 and -180, the
// meridian reads 180 (the value nearer 0, the positive one on a tie).
TEST_F(WorldMeridians, ASingleTypedMeridianIsDrawnAndLabelled) {
  struct Case {
    int32_t iproj;
    float lon, lat;
    int labels;  // on the southern and the northern edge where placed
  };
  const Case cases[] = {{24, 75, 0, 2}, {25, -100, 0, 2}, {6, -37, 45, 2},
                        {10, -37, 45, 1}, {12, -37, 45, 1}, {8, 120, 30, 2}};
  for (const Case& c : cases) {
    chooseCentre(c.iproj, c.lon, c.lat);
    storeWorldGrid(360);
    openPlot();
    drawllgrid();
    const std::string what = std::to_string(c.iproj) + " on " + std::to_string(c.lon);
    EXPECT_TRUE(hasLine(" nb of meridians =    2")) << what;
    bool partly = false;
    EXPECT_TRUE(meridianDrawn(180.0, partly)) << what;
    EXPECT_EQ(textsReading("180.0"), c.labels) << what;
    EXPECT_EQ(textsReading("-180.0"), 0) << what;
    plend();
  }
}

// Grid types 2 and 3 draw the box's edges only: on a map cut along the
// meridian opposite its centre that is the outline; on an oblique
// azimuthal it is the typed edge meridian, 180, wherever it falls.
TEST_F(WorldMeridians, BoxTypesDrawTheTypedEdgeWhereTheMapIsNotCut) {
  for (int32_t type : {2, 3}) {
    chooseCentre(6, 10, 45);
    storeWorldGrid(30, type);
    openPlot();
    drawllgrid();
    bool partly = false;
    EXPECT_TRUE(meridianDrawn(180.0, partly)) << type;
    EXPECT_FALSE(meridianDrawn(-170.0, partly)) << type;
    EXPECT_FALSE(partly) << type;
    EXPECT_FALSE(meridianDrawn(150.0, partly)) << type;
    plend();
    chooseCentre(24, 10, 0);
    storeWorldGrid(30, type);
    openPlot();
    drawllgrid();
    EXPECT_TRUE(meridianDrawn(190.0, partly)) << type;
    EXPECT_TRUE(meridianDrawn(-170.0, partly)) << type;
    EXPECT_FALSE(meridianDrawn(180.0, partly)) << type;
    plend();
  }
}

// The height the fit shrinks a map by for its marks (gridMarksHeadroom)
// measures their ink as the drawer lays them out: on the default Mercator
// and box -10..10 by 0..20 with its texts turned half a turn, the northern
// edge's labels stand on their points upside down, and the digits 0 of
// "-10.0", "0.0" and "10.0" reach 23 thousandths of the size above them
// (NimbusSans' zero). Shrunk about (2, 2) cm by the factor it gives for a
// top below those points, the map's grid is drawn with every mark, the
// highest ink (measured as Ghostscript paints it, tests/projection/map_ink.h)
// reaching the top within a hundredth of a point and no further.
TEST_F(Grid, TheHeadroomOfTheMarksTakesTheirInk) {
  storeBox(-10, 10, 0, 20, 10);
  openPlot();
  float angle = 180;
  stextangle(angle, setupmode::kStore);
  const float top = static_cast<float>(devY(21.5) / 28.35) - 0.1f;
  mapclip::setPage(2, 2, 17, 20, top);
  const mapclip::Headroom room = gridMarksHeadroom(2, top);
  mapclip::clear();
  const float f = room.factor;
  ASSERT_LT(f, 1.0f);
  ASSERT_GT(f, 0.9f);
  float x0 = 0, y0 = 0, xx = 0, xy = 0, yx = 0, yy = 0;
  sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kFetch);
  float sx0 = 2 + f * (x0 - 2), sy0 = 2 + f * (y0 - 2), sxx = f * xx, sxy = f * xy,
        syx = f * yx, syy = f * yy;
  sus2cm1(sx0, sy0, sxx, sxy, syx, syy, setupmode::kStore);
  mapclip::setPage(2, 2, 17, 20, top);
  driverLog().clear();
  drawllgrid();
  mapclip::clear();
  double highest = -1e30;
  for (const mapink::Piece& p : mapink::inkOf(driverLog(), 28.35))
    highest = std::max(highest, p.ink.y1);
  EXPECT_EQ(texts().size(), 12u);  // three on each edge
  EXPECT_LE(highest, top * 28.35 + 0.01);
  EXPECT_GE(highest, top * 28.35 - 0.01);
}

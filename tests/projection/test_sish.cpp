// The Si-Sh file: its header and record layout, and the records a map run
// writes, checked against stress axes computed here in double precision
// from the classical slip and normal vectors of a fault plane.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "console/registry.h"
#include "console/unitio.h"
#include "geometry/angles.h"
#include "projection/map/maputil.h"
#include "projection/map/sish.h"
#include "projection/map/sish_testing.h"
#include "tests/projection/map_fixture.h"

namespace {

double dg(double r) { return r * 180.0 / kPi; }

// Principal axes (P, B, T as sigma1..3) of a plane, degrees, in the frame
// x north, y east, z down. u is the slip vector and nUp the upward normal of
// the classical formulas; the axes are signed as the map's Si-Sh file has
// them: sigma1 = (u + n)/sqrt2, sigma2 = n x u, sigma3 = (n - u)/sqrt2 with
// n = -nUp the downward normal.
struct Axes {
  double az[3], pl[3];
  int isv;
  double shmax;  // degrees in [0, 180)
};

Axes axes(double strike, double dip, double rake) {
  const double s = dr(strike), d = dr(dip), r = dr(rake);
  const double u[3] = {std::cos(r) * std::cos(s) + std::cos(d) * std::sin(r) * std::sin(s),
                       std::cos(r) * std::sin(s) - std::cos(d) * std::sin(r) * std::cos(s),
                       -std::sin(r) * std::sin(d)};
  const double n[3] = {std::sin(d) * std::sin(s), -std::sin(d) * std::cos(s), std::cos(d)};
  const double q = std::sqrt(0.5);
  double v[3][3];
  for (int k = 0; k < 3; ++k) {
    v[0][k] = (u[k] + n[k]) * q;
    v[2][k] = (n[k] - u[k]) * q;
  }
  v[1][0] = n[1] * u[2] - n[2] * u[1];
  v[1][1] = n[2] * u[0] - n[0] * u[2];
  v[1][2] = n[0] * u[1] - n[1] * u[0];
  Axes a{};
  double steep = 0.0, flat = 2.0;
  int iflat = 0;
  for (int k = 0; k < 3; ++k) {
    a.az[k] = dg(std::atan2(v[k][1], v[k][0]));
    a.pl[k] = dg(std::asin(v[k][2]));
    const double p = std::fabs(dr(a.pl[k]));
    if (p > steep) {
      steep = p;
      a.isv = k + 1;
    }
    if (flat > p) {
      flat = p;
      iflat = k + 1;
    }
  }
  double sh = iflat == 1 ? a.az[0] : iflat == 3 ? a.az[2] + 90.0 : a.isv == 1 ? a.az[1] : a.az[1] + 90.0;
  sh = std::fmod(sh, 180.0);
  if (sh < 0) sh += 180.0;
  a.shmax = sh;
  return a;
}

// The expected record, by column: blank, date (10), blank, time right-
// justified in 10, then the numbers as the layout gives them.
std::string expectedRecord(const char* date, const char* time, double lat, double lon, double depth,
                           double s, double d, double r) {
  const Axes a = axes(s, d, r);
  char buf[256];
  std::snprintf(buf, sizeof buf,
                " %10s %10s %6.2f %7.2f %5.1f %4.0f. %3.0f. %4.0f. %6.1f %5.1f %6.1f %5.1f %6.1f "
                "%5.1f %1d  %6.1f %3d",
                date, time, lat, lon, depth, s, d, r, a.az[0], a.pl[0], a.az[1], a.pl[1], a.az[2],
                a.pl[2], a.isv, a.shmax, 1);
  return buf;
}

}  // namespace

TEST(SishLayout, HeaderLineHasItsCutTitlesInTheRecordColumns) {
  const std::string h = sishHeader();
  EXPECT_EQ(h,
            "       Date       Time Latitu Longitu Depth Strik  Dip  Rake S1_azi S1_pl S2_azi "
            "S2_pl S3_azi S3_pl Sv AzSHmx ivqual");
  EXPECT_EQ(h.size(), 116u);
  EXPECT_EQ(h.substr(100, 2), "Sv");   // columns 101-102
  EXPECT_EQ(h.substr(103, 6), "AzSHmx");  // columns 104-109
}

TEST(SishLayout, ReferenceHelperAgreesWithWorkedExample) {
  // Strike 30, dip 60, rake 45: the published values of this mechanism.
  const Axes a = axes(30, 60, 45);
  EXPECT_NEAR(a.az[0], -29.90, 0.01);
  EXPECT_NEAR(a.pl[0], -4.56, 0.01);
  EXPECT_NEAR(a.az[1], 56.57, 0.01);
  EXPECT_NEAR(a.pl[1], 37.76, 0.01);
  EXPECT_NEAR(a.az[2], -114.07, 0.01);
  EXPECT_NEAR(a.pl[2], 51.87, 0.01);
  EXPECT_EQ(a.isv, 3);
  EXPECT_NEAR(a.shmax, 150.10, 0.01);
}

TEST(SishLayout, RecordIsOneHundredThirteenColumns) {
  const float az[3] = {0.5f, 1.0f, -2.0f};
  const float pl[3] = {0.1f, -0.2f, 1.2f};
  const std::string r =
      sishRecord("2010-01-02", "13:45", 45.5f, -120.25f, 12.3f, 30.0f, 60.0f, -45.0f, az, pl, 3,
                 rad(180.0f), 0);
  EXPECT_EQ(r.size(), 113u);
  EXPECT_EQ(r.substr(0, 23), " 2010-01-02      13:45 ");
  EXPECT_EQ(r.substr(23, 6), " 45.50");
  EXPECT_EQ(r.substr(30, 7), "-120.25");
  EXPECT_EQ(r.substr(44, 16), "  30.  60.  -45.");
  EXPECT_EQ(r.substr(99, 4), " 3  ");
  // An SHmax of 180 degrees is written as 0.0.
  EXPECT_EQ(r.substr(103, 6), "   0.0");
  EXPECT_EQ(r.substr(110, 3), "  0");
  // A depth that does not fit its field.
  const std::string deep = sishRecord("2010-01-02", "13:45", 0, 0, 1000.0f, 0, 0, 0, az, pl, 1,
                                      0.0f, 1);
  EXPECT_EQ(deep.substr(38, 5), "*****");
}

// Values too wide for their fields fill them with asterisks, and values
// that are no numbers take their fields too: every field keeps its columns
// and a record its 113.
TEST(SishLayout, RecordKeepsItsColumnsWhateverTheValues) {
  const float az[3] = {0.5f, 1.0f, -2.0f};
  const float pl[3] = {0.1f, -0.2f, 1.2f};
  const std::string wide = sishRecord("2010-01-02", "13:45", -1000.0f, 1e30f, 99999.0f,
                                      -99999.0f, 12345.0f, 123456.0f, az, pl, 12, 0.0f, 1234);
  ASSERT_EQ(wide.size(), 113u);
  const struct {
    size_t at, width;
  } fields[] = {{23, 6}, {30, 7}, {38, 5}, {44, 5}, {50, 4}, {55, 5}, {100, 1}, {110, 3}};
  for (const auto& f : fields)
    EXPECT_EQ(wide.substr(f.at, f.width), std::string(f.width, '*')) << f.at;
  // The blanks between them stay where they are.
  for (size_t at : {22u, 29u, 37u, 43u, 49u, 54u, 99u, 101u, 102u, 109u})
    EXPECT_EQ(wide[at], ' ') << at;
  const float none = std::nanf("");
  const float nones[3] = {none, none, none};
  EXPECT_EQ(sishRecord("2010-01-02", "13:45", none, none, none, none, none, none, nones, nones, 0,
                       none, 0)
                .size(),
            113u);
}

class SishRun : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    dir = makeTempDir();
    path = dir + "/sish.txt";
  }
  // The answers on the console, the Si-Sh file open, the map command called.
  void run(const std::string& answers, int32_t n, bool lshout) {
    input(answers);
    ASSERT_TRUE(unitConnect(fiocom.iouf[2], path, UnitMode::Write));
    callMap(n, lshout, 0);
  }
  // The lines of the Si-Sh file, closed first.
  std::vector<std::string> written() {
    unitClose(fiocom.iouf[2]);
    return fileLines(path);
  }
  std::string dir, path;
};

TEST_F(SishRun, MapRunWritesHeaderAndOneRecordPerMechanism) {
  event(0, 12.34f, 45.67f, 8.5f, 30, 60, 45, "2001-02-03", "04:05");
  event(1, -120.57f, -33.21f, 15.0f, 120, 35, -70, "1999-12-31", "23:59");
  event(2, 7.0f, 1.5f, 2.0f, 200, 80, 170, "2010-06-15", "12:00");
  // RUN, then leave the point dialogue, the line-file dialogue and the menu.
  run("1000\n99\n99\n99\n", 3, true);
  const auto f = written();
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0], sishHeader());
  EXPECT_EQ(f[1], expectedRecord("2001-02-03", "04:05", 45.67, 12.34, 8.5, 30, 60, 45));
  EXPECT_EQ(f[2], expectedRecord("1999-12-31", "23:59", -33.21, -120.57, 15.0, 120, 35, -70));
  EXPECT_EQ(f[3], expectedRecord("2010-06-15", "12:00", 1.5, 7.0, 2.0, 200, 80, 170));
  for (size_t i = 1; i < f.size(); ++i) EXPECT_EQ(f[i].size(), 113u);
  // The default threshold lists no mechanism on the console.
  EXPECT_FALSE(has("S1_azim"));
}

TEST_F(SishRun, NoEventGivesTheHeaderOnly) {
  run("1000\n99\n99\n99\n", 0, true);
  const auto f = written();
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0], sishHeader());
}

TEST_F(SishRun, StressSwitchOffWritesNothingAndDrawsNoSymbol) {
  event(0, 1, 2, 3, 30, 60, 45, "2001-02-03", "04:05");
  run("342\nn\n1000\n99\n99\n99\n", 1, true);
  EXPECT_TRUE(written().empty());
  // Only the filled epicentre symbol.
  EXPECT_EQ(countOps("depolygon"), 1);
}

TEST_F(SishRun, SwitchOffGivesNoFileOutputButTheSymbols) {
  event(0, 1, 2, 3, 30, 60, 45, "2001-02-03", "04:05");
  run("1000\n99\n99\n99\n", 1, false);
  EXPECT_TRUE(written().empty());
  // The epicentre symbol of each drawer, two SHmax and two Shmin symbols.
  EXPECT_EQ(countOps("depolygon"), 6);
}

TEST_F(SishRun, ThresholdAboveNinetyListsEveryMechanism) {
  event(0, 1, 2, 3, 30, 60, 45, "2001-02-03", "04:05");
  event(1, 1, 2, 3, 120, 35, -70, "2001-02-03", "04:05");
  run("400\n91\n1000\n99\n99\n99\n", 2, true);
  const auto f = written();
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[1].substr(110, 3), "  0");
  EXPECT_EQ(f[2].substr(110, 3), "  0");
  EXPECT_EQ(countLine(" |Data nb|isv|AzShmax|S1_azim|S1_plg|S2_azim|S2_plg|S3_azim|S3_plg|vqual|"),
            2);
  // Each listed under its own number in the store.
  int first = 0, second = 0;
  for (const std::string& l : lines()) {
    first += l.rfind(" |      1|", 0) == 0;
    second += l.rfind(" |      2|", 0) == 0;
  }
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST_F(SishRun, EventsOutsideTheGridBoxAreWrittenButNotDrawn) {
  // The start-up box is -80..80 both ways: the second and third events lie
  // outside it, by longitude and by latitude.
  event(0, 12.34f, 45.67f, 8.5f, 30, 60, 45, "2001-02-03", "04:05");
  event(1, -120.57f, -33.21f, 15.0f, 120, 35, -70, "1999-12-31", "23:59");
  event(2, 7.0f, 81.5f, 2.0f, 200, 80, 170, "2010-06-15", "12:00");
  run("1000\n99\n99\n99\n", 3, true);
  const auto f = written();
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[1], expectedRecord("2001-02-03", "04:05", 45.67, 12.34, 8.5, 30, 60, 45));
  EXPECT_EQ(f[2], expectedRecord("1999-12-31", "23:59", -33.21, -120.57, 15.0, 120, 35, -70));
  EXPECT_EQ(f[3], expectedRecord("2010-06-15", "12:00", 81.5, 7.0, 2.0, 200, 80, 170));
  // The symbols of the first event only.
  EXPECT_EQ(countOps("depolygon"), 6);
}

// What the measure of a fitted map's ink found of a mechanism (its axes,
// its symbols' directions) is kept for the stress step, which draws,
// writes and lists from it exactly what it draws, writes and lists when it
// finds them itself: the same driver calls, Si-Sh records and console
// lines, at the threshold 0 and at one that lists every mechanism. What is
// kept is taken only for the arrays and window it was found from, and the
// directions only for the same place and SHmax azimuth: kept values made
// wrong on purpose show whether they were taken.
TEST_F(SishRun, TheStressStepDrawsFromWhatTheInkFoundAsFromItsOwn) {
  event(0, 12.34f, 45.67f, 8.5f, 30, 60, 45, "2001-02-03", "04:05");
  event(1, -120.57f, -33.21f, 15.0f, 120, 35, -70, "1999-12-31", "23:59");
  event(2, 7.0f, 1.5f, 2.0f, 200, 80, 170, "2010-06-15", "12:00");
  event(3, 60.0f, -20.0f, 5.0f, 300, 10, 90, "2011-01-01", "00:00");
  event(4, -10.0f, 70.0f, 30.0f, 0, 90, 0, "2012-07-08", "09:10");
  constexpr int32_t n = 5;
  openPlot();
  float x0 = 10, y0 = 14, xx = 1, xy = 0, yx = 0, yy = 1;
  sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
  const mapu::LonWindow w = mapu::lonWindow(-180, 180);
  mapu::projectInBox(xd, yd, lon, lat, n, w, -90, 90);
  StressesFound found(strike, dip, rake, lon, lat, n, w.lonorg);
  const mapu::StepWindow steps = mapu::stepWindow(w.lonorg);
  for (int32_t i = 0; i < n; ++i) {
    StressFound f;
    inkOfEvent(xd[i], yd[i], mapu::stepLongitude(lon[i], steps), rad(lat[i]), strike[i], dip[i],
               rake[i], true, true, &f);
    ASSERT_TRUE(f.known) << i;
    found.keep(static_cast<size_t>(i), f);
  }
  struct Output {
    std::vector<DriverCall> calls;
    std::vector<std::string> console, sish;
  };
  int runs = 0;
  auto step = [&](float plthr, const StressesFound* kept) {
    driverLog().clear();
    cap.clear();
    const std::string file = dir + "/sish" + std::to_string(++runs) + ".txt";
    EXPECT_TRUE(unitConnect(fiocom.iouf[2], file, UnitMode::Write));
    mapstress(xd, yd, lon, lat, dep, date, time, strike, dip, rake, n, 2, true, plthr,
              w.lonorg, kept);
    unitClose(fiocom.iouf[2]);
    return Output{driverLog(), lines(), fileLines(file)};
  };
  auto same = [](const Output& a, const Output& b) {
    if (a.console != b.console || a.sish != b.sish || a.calls.size() != b.calls.size())
      return false;
    for (size_t i = 0; i < a.calls.size(); ++i) {
      const DriverCall &p = a.calls[i], &q = b.calls[i];
      if (p.op != q.op || p.x != q.x || p.y != q.y || p.n != q.n || p.v != q.v) return false;
    }
    return true;
  };
  for (const float plthr : {0.0f, rad(91.0f)}) {
    const Output own = step(plthr, nullptr);
    EXPECT_EQ(own.sish.size(), static_cast<size_t>(n + 1));
    EXPECT_GT(own.calls.size(), 0u);
    EXPECT_TRUE(same(own, step(plthr, &found))) << plthr;
  }
  EXPECT_EQ(countLine(" |Data nb|isv|AzShmax|S1_azim|S1_plg|S2_azim|S2_plg|S3_azim|S3_plg|vqual|"),
            n);
  // Kept values made wrong: taken for the same arrays and place, not for
  // other arrays, another place or another SHmax azimuth.
  const Output own = step(0.0f, nullptr);
  StressFound wrong = *found.of(0);
  wrong.azsr[0] += 0.5f;
  wrong.dmax += 0.5f;
  StressesFound spoilt(strike, dip, rake, lon, lat, n, w.lonorg);
  spoilt.keep(0, wrong);
  EXPECT_FALSE(same(own, step(0.0f, &spoilt)));
  float strike2[kCap];
  std::copy(strike, strike + kCap, strike2);
  StressesFound other(strike2, dip, rake, lon, lat, n, w.lonorg);
  other.keep(0, wrong);
  EXPECT_TRUE(same(own, step(0.0f, &other)));
  StressesFound otherWindow(strike, dip, rake, lon, lat, n, w.lonorg + 360.0f);
  otherWindow.keep(0, wrong);
  EXPECT_TRUE(same(own, step(0.0f, &otherWindow)));
  for (int k = 0; k < 2; ++k) {
    StressFound directions = *found.of(0);
    directions.dmax += 0.5f;
    (k == 0 ? directions.x : directions.azsh) += 0.25f;
    StressesFound moved(strike, dip, rake, lon, lat, n, w.lonorg);
    moved.keep(0, directions);
    EXPECT_TRUE(same(own, step(0.0f, &moved))) << k;
  }
}

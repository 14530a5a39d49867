/*
 * Tests the stress-axis routines. fsadr2steff turns strike, dip, rake and an angle phi into the
 * azimuths and plunges of three principal axes. siap2sv2 gives each set of axes a number isv, an
 * SHmax azimuth and a quality flag q measured against a plunge threshold. writepbsv2 prints the
 * entries with q = 0 as a table on the screen or on a file unit. The helpers axesDeg and regime
 * wrap the radian interfaces in degrees. Expected axes come from worked cases and from a
 * double-precision fault-frame construction, and the regime cases test the tie and threshold
 * rules.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "console/unitio.h"
#include "geometry/stress.h"
#include "tests/geometry/geometry_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Azimuth and plunge in degrees of each axis; index k is axis k+1.
struct Axes {
  float az[3], pl[3];  // degrees
};

// Converts the plane and phi to radians, runs fsadr2steff, and converts all six outputs back, so
// every tolerance below is in degrees.
Axes axesDeg(float s, float d, float r, float phi) {
  Axes a;
  fsadr2steff(a.az, a.pl, rad(s), rad(d), rad(r), rad(phi));
  for (int k = 0; k < 3; ++k) {
    a.az[k] = deg(a.az[k]);
    a.pl[k] = deg(a.pl[k]);
  }
  return a;
}

TEST(StressAxes, ExamplesOfThePart) {
  ensureTrig();
  const float nan = std::numeric_limits<float>::quiet_NaN();  // azimuth of a vertical axis: any
  struct Case {
    float s, d, r, phi;
    float az[3], pl[3];
  };
  // With strike 0, dip 45, rake 90, sigma1 lies flat toward -90 and sigma3 is vertical. Raising
  // phi to 30 tilts both by phi/2, to plunges -15 and 75.
  const Case cases[] = {
      {0, 45, 90, 0, {-90, 0, nan}, {0, 0, 90}},
      {0, 45, -90, 0, {nan, 180, -90}, {90, 0, 0}},
      {0, 90, 0, 0, {-45, nan, -135}, {0, 90, 0}},
      {30, 60, 45, 0, {-29.90f, 56.57f, -114.07f}, {-4.56f, 37.76f, 51.87f}},
      {0, 45, 90, 30, {-90, 0, -90}, {-15, 0, 75}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.s << "/" << c.d << "/" << c.r << " phi " << c.phi);
    const Axes a = axesDeg(c.s, c.d, c.r, c.phi);
    for (int k = 0; k < 3; ++k) {
      // Near-vertical axes may come out with either sign of plunge, so magnitudes are compared
      // first and the signed plunge only below 89 degrees.
      EXPECT_NEAR(std::fabs(a.pl[k]), std::fabs(c.pl[k]), 0.03) << k;
      if (std::fabs(c.pl[k]) < 89) {
        EXPECT_NEAR(a.pl[k], c.pl[k], 0.01) << k;
      }
      if (!std::isnan(c.az[k])) {
        EXPECT_NEAR(angleDiffDeg(a.az[k], c.az[k]), 0, 0.01) << k;
      }
    }
  }
}

struct Vec {
  double x, y, z;
};

// sigma1 = cos b u - sin b n, sigma2 = b, sigma3 = sin b u + cos b n with
// b = phi/2 - 45 degrees, from the fault frame (u slip, b in-plane, n normal)
// in double precision.
void stressDouble(double s, double d, double r, double phi, Vec sig[3]) {
  // be is the angle b of the comment above. With phi = 0 it is -45 degrees, so sigma1 = (u +
  // n)/sqrt2 and sigma3 = (n - u)/sqrt2.
  const double a = d2r(s), dl = d2r(d), l = d2r(r), be = d2r(phi / 2 - 45);
  const Vec u = {std::cos(l) * std::cos(a) + std::sin(l) * std::cos(dl) * std::sin(a),
                 std::cos(l) * std::sin(a) - std::sin(l) * std::cos(dl) * std::cos(a),
                 -std::sin(l) * std::sin(dl)};
  // b is the in-plane axis at right angles to u, built from the same strike, dip and rake terms,
  // and it is used unchanged as sigma2.
  const Vec b = {std::sin(l) * std::cos(a) - std::cos(l) * std::cos(dl) * std::sin(a),
                 std::sin(l) * std::sin(a) + std::cos(l) * std::cos(dl) * std::cos(a),
                 std::cos(l) * std::sin(dl)};
  const Vec n = {std::sin(dl) * std::sin(a), -std::sin(dl) * std::cos(a), std::cos(dl)};
  const double cb = std::cos(be), sb = std::sin(be);
  sig[0] = {cb * u.x - sb * n.x, cb * u.y - sb * n.y, cb * u.z - sb * n.z};
  sig[1] = b;
  sig[2] = {sb * u.x + cb * n.x, sb * u.y + cb * n.y, sb * u.z + cb * n.z};
}

TEST(StressAxes, AgainstFaultFrameOverAGrid) {
  ensureTrig();
  // The grid has 9 strikes, 7 dips, 13 rakes and 2 values of phi, 1638 cases in all.
  for (int s = 0; s < 360; s += 40)
    for (int d = 0; d <= 90; d += 15)
      for (int r = -180; r <= 180; r += 30)
        for (int phi : {0, 30}) {
          SCOPED_TRACE(::testing::Message() << s << "/" << d << "/" << r << " phi " << phi);
          const Axes a = axesDeg(static_cast<float>(s), static_cast<float>(d),
                                 static_cast<float>(r), static_cast<float>(phi));
          Vec sig[3];
          stressDouble(s, d, r, phi, sig);
          for (int k = 0; k < 3; ++k) {
            ASSERT_TRUE(std::isfinite(a.pl[k]) && std::isfinite(a.az[k]));
            // With z down, the plunge is the arc sine of the z component, clamped to [-1,1]
            // against rounding. The azimuth is atan2(y, x), checked only below 85 degrees of
            // plunge, where it is well defined.
            const double pl = r2d(std::asin(std::max(-1.0, std::min(1.0, sig[k].z))));
            EXPECT_NEAR(a.pl[k], pl, 0.03) << k;
            if (std::fabs(pl) < 85) {
              EXPECT_NEAR(angleDiffDeg(a.az[k], r2d(std::atan2(sig[k].y, sig[k].x))), 0, 1e-3)
                  << k;
            }
          }
        }
}

// One entry through siap2sv2, plunges and azimuths in degrees.
struct Regime {
  // SHmax in degrees, plus the isv and q flags of a single entry.
  float sh;
  int32_t isv, q;
};
Regime regime(const float az[3], const float pl[3], float thrDeg) {
  float a[3], p[3];
  for (int k = 0; k < 3; ++k) {
    a[k] = rad(az[k]);
    p[k] = rad(pl[k]);
  }
  Regime g{};
  // Each axis goes in as a separate azimuth/plunge pointer pair for a count of 1 entry, with the
  // threshold in radians. Only sh is converted back to degrees.
  siap2sv2(&g.sh, &g.isv, &g.q, &a[0], &p[0], &a[1], &p[1], &a[2], &p[2], rad(thrDeg), 1);
  g.sh = deg(g.sh);
  return g;
}

TEST(StressRegime, ExamplesOfThePart) {
  ensureTrig();
  ConsoleCapture cap;
  struct Case {
    float s, d, r;
    int32_t isv;
    float sh;
  };
  // For 0/45/-90, sigma1 is vertical, so isv is 1. Sigma2 and sigma3 are equally flat, so the
  // lower number, sigma2, gives SHmax: its azimuth 180 reduced to 0.
  const Case cases[] = {{0, 45, 90, 3, 90}, {0, 45, -90, 1, 0}, {0, 90, 0, 2, 135},
                        {30, 60, 45, 3, 150.10f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.s << "/" << c.d << "/" << c.r);
    const Axes a = axesDeg(c.s, c.d, c.r, 0);
    const Regime g = regime(a.az, a.pl, 45);
    EXPECT_EQ(g.isv, c.isv);
    EXPECT_EQ(g.q, 1);
    // SHmax in [0, 180), compared modulo 180.
    EXPECT_GE(g.sh, 0.0f);
    EXPECT_LT(g.sh, 180.0f);
    // This maps the difference into [-90, 90), so 179.99 against 0 counts as -0.01.
    const double e = std::fmod(g.sh - c.sh + 360.0 + 90.0, 180.0) - 90.0;
    EXPECT_NEAR(e, 0, 0.01);
  }
  EXPECT_TRUE(cap.text().empty());
}

TEST(StressRegime, RulesTiesAndThreshold) {
  ensureTrig();
  ConsoleCapture cap;
  struct Case {
    float az[3], pl[3], thr;
    int32_t isv, q;
    float sh;
  };
  // Built once and passed three times, so the three plunges stay equal after regime() converts
  // them back to radians.
  const float r03 = deg(0.3f);
  // From these cases: isv is the number of the steepest axis by absolute plunge, and ties go to
  // the lower number. SHmax comes from the flattest axis: sigma1 gives its azimuth, sigma3 its
  // azimuth + 90, and sigma2 its azimuth under a steep sigma1 or azimuth + 90 under a steep
  // sigma3. The result is reduced into [0, 180). q is 1 when the steepest plunge reaches the
  // threshold, and with all plunges 0, isv is 0.
  const Case cases[] = {
      // Equal plunges: the lower axis number wins both ties.
      {{10, 20, 30}, {r03, r03, r03}, 45, 1, 0, 10},
      // Two axes equally the steepest: sigma1 over sigma2 and sigma3,
      // sigma2 over sigma3; the flattest then decides SHmax as usual.
      {{0, 100, 10}, {50, -50, 10}, 45, 1, 1, 100},
      {{0, 100, 10}, {-50, 10, 50}, 45, 1, 1, 100},
      {{0, 100, 10}, {10, 50, -50}, 45, 2, 1, 0},
      // Two axes equally the flattest: the lower number gives SHmax.
      {{0, 100, 30}, {70, 20, -20}, 45, 1, 1, 100},
      {{0, 100, 10}, {-20, 70, 20}, 45, 2, 1, 0},
      {{0, 100, 10}, {20, -20, 70}, 45, 3, 1, 0},
      // Flattest sigma2 under a steep sigma1: az2.
      {{0, 100, 10}, {70, 5, 20}, 45, 1, 1, 100},
      // Flattest sigma2 under a steep sigma3: az2 + 90.
      {{0, 100, 10}, {20, 5, 70}, 45, 3, 1, 10},
      // Flattest sigma3: az3 + 90, reduced into [0, 180).
      {{0, 10, 150}, {20, 70, 5}, 45, 2, 1, 60},
      // Flattest sigma1 with a negative azimuth: reduced.
      {{-30, 10, 150}, {-5, 40, 50}, 45, 3, 1, 150},
      // Threshold equal to the steepest plunge: good quality; above: not.
      {{0, 10, 20}, {10, 20, 50}, 50, 3, 1, 0},
      {{0, 10, 20}, {10, 20, 50}, 50.5f, 3, 0, 0},
      {{0, 10, 20}, {0, 0, 0}, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pl[0] << "/" << c.pl[1] << "/" << c.pl[2]);
    const Regime g = regime(c.az, c.pl, c.thr);
    EXPECT_EQ(g.isv, c.isv);
    EXPECT_EQ(g.q, c.q);
    EXPECT_NEAR(g.sh, c.sh, 1e-3);
  }
  // A steepest plunge exactly equal to the threshold, in radians.
  float az = 0, p1 = 0.7f, p2 = 0.1f, p3 = 0.2f, sh;
  int32_t isv, q;
  // The steepest plunge and the threshold are the same float 0.7f with no degree conversion, so
  // equality must count as good quality.
  siap2sv2(&sh, &isv, &q, &az, &p1, &az, &p2, &az, &p3, 0.7f, 1);
  EXPECT_EQ(q, 1);
  EXPECT_TRUE(cap.text().empty());
}

TEST(StressRegime, OutOfRangePlungeIsReportedNotChanged) {
  ensureTrig();
  ConsoleCapture cap("\n\n");  // the two error tails
  float az1[2] = {0.1f, 0.1f}, az2[2] = {0.2f, 0.2f}, az3[2] = {0.3f, 0.3f};
  float pl1[2] = {0.1f, 0.1f}, pl2[2] = {-2.0f, 0.2f}, pl3[2] = {0.3f, 1.0f};
  float sh[2];
  int32_t isv[2], q[2];
  // The range report prints the magnitude 2.00000 against [0, 1.57081]. Classification goes on
  // with the reset value, while the caller's pl2 keeps -2.
  siap2sv2(sh, isv, q, az1, pl1, az2, pl2, az3, pl3, 1.5f, 2);
  EXPECT_EQ(pl2[0], -2.0f);
  EXPECT_EQ(isv[0], 2);  // taken as pi/2 + 1e-5, the steepest
  EXPECT_EQ(q[0], 1);
  // Entry 1 is in range. Its steepest axis is sigma3 at 1.0 rad, below the 1.5 threshold, so q is
  // 0.
  EXPECT_EQ(isv[1], 3);
  EXPECT_EQ(q[1], 0);
  const Lines l = cap.lines();
  EXPECT_EQ(countLine(l, " ***                   ERROR                    ***"), 2);
  EXPECT_EQ(countLine(l, " Problem in subroutine: siap2sv"), 1);
  EXPECT_EQ(countLine(l, " plunge = 2.00000 outside [ 0.00000 , 1.57081 ]"), 1);
  EXPECT_EQ(countLine(l, " ==> RESET plunge = 1.57081"), 1);
  EXPECT_EQ(countLine(l, " Out of range plunge for"), 1);
  // The report names axis 2 and the 1-based entry number 1.
  EXPECT_EQ(countLine(l, " iSi     =          2"), 1);
  EXPECT_EQ(countLine(l, " data nb =          1"), 1);
}

// Three entries; only the second and third are of low quality.
struct TableData {
  // Fields are in the order writepbsv2 takes them. Angles are held in radians, as the routine
  // expects.
  float sh[3], a1[3], p1[3], a2[3], p2[3], a3[3], p3[3];
  int32_t isv[3], q[3];
};
TableData tableData() {
  TableData t = {};
  // Each row of deg3 is one field across the three entries. Entries 1 and 2 have SHmax 90, sigma1
  // at -90/0, sigma2 at 0/0 and sigma3 at 0/90. Entry 3 repeats the 30/60/45 axes of the examples.
  const float deg3[7][3] = {{90, 90, 150.1f}, {-90, -90, -29.9f}, {0, 0, -4.56f}, {0, 0, 56.57f},
                            {0, 0, 37.76f},   {0, 0, -114.07f},  {90, 90, 51.87f}};
  float* cols[7] = {t.sh, t.a1, t.p1, t.a2, t.p2, t.a3, t.p3};
  for (int c = 0; c < 7; ++c)
    for (int i = 0; i < 3; ++i) cols[c][i] = rad(deg3[c][i]);
  const int32_t isv[3] = {3, 3, 3}, q[3] = {1, 0, 0};
  std::copy(isv, isv + 3, t.isv);
  std::copy(q, q + 3, t.q);
  return t;
}

TEST(Writepbsv2, TableOnTheScreen) {
  ensureTrig();
  ConsoleCapture cap;
  const TableData t = tableData();
  // Unit 6 is the console captured here. Only the q = 0 entries, 2 and 3, are listed, with values
  // rounded to one decimal.
  writepbsv2(t.sh, t.isv, t.q, t.a1, t.p1, t.a2, t.p2, t.a3, t.p3, 3, 6);
  const std::string dash = " " + std::string(72, '-');
  const Lines want = {
      dash,
      " |Data nb|isv|AzShmax|S1_azim|S1_plg|S2_azim|S2_plg|S3_azim|S3_plg|vqual|",
      dash,
      " |      2| 3 |   90.0|  -90.0|   0.0|    0.0|   0.0|    0.0|  90.0|  0  |",
      " |      3| 3 |  150.1|  -29.9|  -4.6|   56.6|  37.8| -114.1|  51.9|  0  |",
  };
  EXPECT_EQ(cap.lines(), want);
  // All of good quality: the header alone.
  cap.clear();
  const int32_t good[3] = {1, 1, 1};
  writepbsv2(t.sh, t.isv, good, t.a1, t.p1, t.a2, t.p2, t.a3, t.p3, 3, 6);
  EXPECT_EQ(cap.lines().size(), 3u);
  // Entries handed over from further down a list keep their numbers there.
  cap.clear();
  // The last argument offsets the printed numbers: with 179998, entries 2 and 3 print as 179999
  // and 180000.
  writepbsv2(t.sh, t.isv, t.q, t.a1, t.p1, t.a2, t.p2, t.a3, t.p3, 3, 6, 180000 - 2);
  const Lines l = cap.lines();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[3].substr(0, 10), " | 179999|");
  EXPECT_EQ(l[4].substr(0, 10), " | 180000|");
}

TEST(Writepbsv2, TableOnAFileUnit) {
  ensureTrig();
  ConsoleCapture cap;
  const std::string path = makeTempDir() + "/sish.txt";
  // The file unit must be connected first. There the table uses tabs in place of the bars and has
  // no dash rules, and nothing reaches the console.
  ASSERT_TRUE(unitConnect(22, path, UnitMode::Write));
  const TableData t = tableData();
  writepbsv2(t.sh, t.isv, t.q, t.a1, t.p1, t.a2, t.p2, t.a3, t.p3, 3, 22);
  ASSERT_TRUE(unitClose(22));
  EXPECT_EQ(readFileBytes(path),
            " \tData nb\tisv\tAzShmax\tS1_azim\tS1_plg\tS2_azim\tS2_plg\tS3_azim\tS3_plg\tvqual\t\n"
            " \t      2\t 3 \t   90.0\t  -90.0\t   0.0\t    0.0\t   0.0\t    0.0\t  90.0\t  0  \t\n"
            " \t      3\t 3 \t  150.1\t  -29.9\t  -4.6\t   56.6\t  37.8\t -114.1\t  51.9\t  0  \t\n");
  EXPECT_TRUE(cap.text().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include "geometry/nodal.h"
#include "tests/geometry/geometry_fixture.h"

namespace {

struct Vec {
  double x, y, z;
};
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Slip vector and downward normal of a plane (degrees), x north, y east,
// z down, from the right-hand-rule formulas in double precision.
void planeVectors(double s, double d, double r, Vec& u, Vec& n) {
  const double a = d2r(s), dl = d2r(d), l = d2r(r);
  u = {std::cos(l) * std::cos(a) + std::sin(l) * std::cos(dl) * std::sin(a),
       std::cos(l) * std::sin(a) - std::sin(l) * std::cos(dl) * std::cos(a),
       -std::sin(l) * std::sin(dl)};
  n = {std::sin(dl) * std::sin(a), -std::sin(dl) * std::cos(a), std::cos(dl)};
}

TEST(NodalPlane, ExamplesOfThePlanes) {
  ensureTrig();
  struct Case {
    float s, d, r;    // first plane
    float ws, wd, wr;  // second plane
    bool strikeMagnitude;  // only |strike| is fixed (180 against -180)
  };
  const Case cases[] = {
      {30, 60, 45, -86.57f, 52.24f, 140.77f, false},
      {210, 30, -120, 63.69f, 64.34f, -73.90f, false},
      {0, 45, 90, 180, 45, 90, true},
      {0, 45, -90, 180, 45, -90, true},
      {0, 0, 0, 90, 90, -90, false},
      {0, 0, 90, 0, 90, -90, false},
      {0, 90, 90, 0, 0, -90, false},
      {0, 90, -90, 0, 0, 90, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.s << "/" << c.d << "/" << c.r);
    float s, d, r;
    nodalpladrdeg(s, d, r, c.s, c.d, c.r);
    if (c.strikeMagnitude) {
      EXPECT_NEAR(std::fabs(s), c.ws, 1e-3);
    } else {
      EXPECT_NEAR(s, c.ws, 0.01);
    }
    EXPECT_NEAR(d, c.wd, 0.01);
    EXPECT_NEAR(r, c.wr, 0.01);
  }
}

TEST(NodalPlane, BackAgainGivesTheFirstPlane) {
  ensureTrig();
  float s, d, r, s1, d1, r1;
  nodalpladrdeg(s, d, r, 30, 60, 45);
  nodalpladrdeg(s1, d1, r1, s, d, r);
  EXPECT_NEAR(s1, 30, 1e-3);
  EXPECT_NEAR(d1, 60, 1e-3);
  EXPECT_NEAR(r1, 45, 1e-3);
  nodalpladrdeg(s, d, r, 210, 30, -120);
  nodalpladrdeg(s1, d1, r1, s, d, r);
  EXPECT_NEAR(s1, -150, 1e-3);  // strike not reduced to [0, 360)
  EXPECT_NEAR(d1, 30, 1e-3);
  EXPECT_NEAR(r1, -120, 1e-3);
}

TEST(NodalPlane, PureStrikeSlipIsVertical) {
  ensureTrig();
  for (float rake : {0.0f, 180.0f, -180.0f}) {
    for (float dip : {30.0f, 90.0f}) {
      float s, d, r;
      nodalpladrdeg(s, d, r, 40, dip, rake);
      EXPECT_NEAR(d, 90, 1e-3) << rake << " " << dip;
      EXPECT_NEAR(std::fabs(angleDiffDeg(s, 40)), 90, 1e-3) << rake << " " << dip;
      // A vertical first plane: the second rake is 180 for rake 0, and about
      // 0 for rake +-180 (the second plane's in-plane axis is then the
      // upward vertical: the same mechanism with the slip along its strike).
      if (dip == 90.0f) {
        EXPECT_NEAR(std::fabs(r), rake == 0.0f ? 180 : 0, 1e-3) << rake;
      }
    }
  }
}

TEST(NodalPlane, RadianFormMatchesDegreeForm) {
  ensureTrig();
  float s, d, r, sr, dr, rr;
  nodalpladrdeg(s, d, r, 123, 37, -61);
  nodalpladrrad(sr, dr, rr, rad(123), rad(37), rad(-61));
  EXPECT_EQ(s, deg(sr));
  EXPECT_EQ(d, deg(dr));
  EXPECT_EQ(r, deg(rr));
  // The outputs may be the caller's input variables.
  float a = 123, b = 37, c = -61;
  nodalpladrdeg(a, b, c, a, b, c);
  EXPECT_EQ(a, s);
  EXPECT_EQ(b, d);
  EXPECT_EQ(c, r);
}

// Over a grid of planes: the slip vector of each plane is the normal of the
// other, dips stay in [0, 90], rakes and strikes in [-180, 180], and the
// operation applied twice gives the first plane back.
TEST(NodalPlane, PropertiesOverAGrid) {
  ensureTrig();
  ConsoleCapture cap;
  int checked = 0;
  for (int si = 0; si < 360; si += 20)
    for (int di = 0; di <= 90; di += 10)
      for (int ri = -180; ri <= 180; ri += 15) {
        const float s1 = float(si), d1 = float(di), r1 = float(ri);
        SCOPED_TRACE(::testing::Message() << s1 << "/" << d1 << "/" << r1);
        float s2, d2, r2, s3, d3, r3;
        nodalpladrdeg(s2, d2, r2, s1, d1, r1);
        ASSERT_TRUE(std::isfinite(s2) && std::isfinite(d2) && std::isfinite(r2));
        EXPECT_GE(d2, 0.0f);
        EXPECT_LE(d2, 90.0f);
        EXPECT_LE(std::fabs(s2), 180.0f);
        EXPECT_LE(std::fabs(r2), 180.0f);
        Vec u1, n1, u2, n2, u3, n3;
        planeVectors(s1, d1, r1, u1, n1);
        planeVectors(s2, d2, r2, u2, n2);
        EXPECT_NEAR(std::fabs(dot(n2, u1)), 1.0, 2e-6);
        EXPECT_NEAR(std::fabs(dot(u2, n1)), 1.0, 2e-6);
        // The same mechanism: the sense of slip is kept (u2 . n1 and
        // n2 . u1 have the same sign).
        EXPECT_GT(dot(u2, n1) * dot(n2, u1), 0.0);

        nodalpladrdeg(s3, d3, r3, s2, d2, r2);
        planeVectors(s3, d3, r3, u3, n3);
        // Back to the first plane, up to the sign of a horizontal normal.
        const double e = dot(n3, n1) >= 0 ? 1.0 : -1.0;
        EXPECT_NEAR(e * dot(n3, n1), 1.0, 4e-6);
        EXPECT_NEAR(e * dot(u3, u1), 1.0, 4e-6);
        if (di >= 10 && di <= 80 && d2 > 1.0f && d2 < 89.0f) {
          EXPECT_NEAR(angleDiffDeg(s3, s1), 0.0, 2e-3);
          EXPECT_NEAR(d3, d1, 2e-3);
          EXPECT_NEAR(angleDiffDeg(r3, r1), 0.0, 2e-3);
          EXPECT_GE(s3, -180.0f);
          EXPECT_LE(s3, 180.0f);
          ++checked;
        }
      }
  EXPECT_GT(checked, 1000);
  EXPECT_TRUE(cap.text().empty());
}

}  // namespace

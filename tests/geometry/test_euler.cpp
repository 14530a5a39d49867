/*
 * Checks eu2se123, which builds 3x3 frames from three angles, and se1232eu, which reads the angles
 * back. The built frame is compared with a double-precision product Rz(t) Rx(f) Rz(p), and a table
 * of round trips pins the angles the reader gives when phi is 0 or 180. Further tests cover the
 * reports when se(3,3) lies outside [-1, 1]: a clamp with a warning or an error, and zeros for a
 * NaN.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "geometry/euler.h"
#include "tests/geometry/geometry_fixture.h"

namespace {

// Rz(t) Rx(f) Rz(p) in double, column by column.
void frameDouble(double* m, double t, double f, double p) {
  // Each matrix is stored column by column, element j*3+i, so the sine after the cosine belongs to
  // the first column.
  auto rz = [](double a, double* r) {
    const double v[9] = {std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1};
    std::copy(v, v + 9, r);
  };
  auto rx = [](double a, double* r) {
    const double v[9] = {1, 0, 0, 0, std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a)};
    std::copy(v, v + 9, r);
  };
  // The product is built in ab before it is copied out, so c may be the same array as a or b.
  auto mul = [](const double* a, const double* b, double* c) {
    double ab[9];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        ab[j * 3 + i] = 0;
        for (int k = 0; k < 3; ++k) ab[j * 3 + i] += a[k * 3 + i] * b[j * 3 + k];
      }
    std::copy(ab, ab + 9, c);
  };
  double a[9], b[9], c[9];
  rz(t, a);
  rx(f, b);
  rz(p, c);
  mul(b, c, b);
  mul(a, b, m);
}

// Converts degrees to one frame and back to degrees, so each round trip goes through both
// routines.
void readBack(float* t, float* f, float* p, float t0, float f0, float p0) {
  const float th = rad(t0), ph = rad(f0), ps = rad(p0);
  float se[9];
  eu2se123(se, &th, &ph, &ps, 1, 1);
  float a, b, c;
  se1232eu(&a, &b, &c, se, 1, 1);
  *t = deg(a);
  *f = deg(b);
  *p = deg(c);
}

TEST(Eu2se123, FrameOf30_60_45) {
  ensureTrig();
  const float th = rad(30), ph = rad(60), ps = rad(45);
  float se[9];
  eu2se123(se, &th, &ph, &ps, 1, 1);
  const double want[9] = {0.435596, 0.659740, 0.612372, -0.789149, -0.047367,
                          0.612372, 0.433013, -0.750000, 0.500000};
  double ref[9];
  frameDouble(ref, d2r(30), d2r(60), d2r(45));
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(se[k], want[k], 1e-6) << k;
    EXPECT_NEAR(se[k], ref[k], 3e-7) << k;
  }
  float t, f, p;
  readBack(&t, &f, &p, 30, 60, 45);
  EXPECT_NEAR(t, 30, 1e-4);
  EXPECT_NEAR(f, 60, 1e-4);
  EXPECT_NEAR(p, 45, 1e-4);
}

TEST(Se1232eu, ReadBackTable) {
  ensureTrig();
  ConsoleCapture cap;
  struct Case {
    float t, f, p, wt, wf, wp;
  };
  // With phi 0 only t+p is known: 10+20 gives t 0 and p 30, and 200 folds to p -160. With phi 180
  // only p-t is known: 20-10 gives p 10. A t of 210 folds to -150, and a phi of 120 is kept as it
  // is.
  const Case cases[] = {
      {10, 0, 20, 0, 0, 30},        {100, 0, 100, 0, 0, -160},
      {10, 180, 20, 0, 180, 10},    {210, 30, -120, -150, 30, -120},
      {-170, 89, 170, -170, 89, 170}, {45, 120, -30, 45, 120, -30},
  };
  for (const Case& c : cases) {
    float t, f, p;
    readBack(&t, &f, &p, c.t, c.f, c.p);
    EXPECT_NEAR(t, c.wt, 2e-4) << c.t << " " << c.f << " " << c.p;
    EXPECT_NEAR(f, c.wf, 2e-4) << c.t << " " << c.f << " " << c.p;
    EXPECT_NEAR(p, c.wp, 2e-4) << c.t << " " << c.f << " " << c.p;
  }
  // None of these round trips prints a report.
  EXPECT_TRUE(cap.text().empty());
}

TEST(Se1232eu, ClampedVerticalReports) {
  ensureTrig();
  struct Case {
    float z;
    bool warning;
    const char* line;
    float phi;
  };
  // A value just beyond ±1 (1.0000005) is clamped with a warning. One further off (1.00001 or
  // -1.5) is clamped with an error. Either way phi becomes 0 or the float of pi.
  const Case cases[] = {
      {1.0000005f, true, " 1 < se(3,3) =  1.00000 < 1+eps", 0.0f},
      {1.00001f, false, " 1 < se(3,3) =  1.00001", 0.0f},
      {-1.0000005f, true, " -1-eps < se(3,3) = -1.00000 < -1", 3.14159274f},
      {-1.5f, false, " se(3,3) = -1.50000 < -1", 3.14159274f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    ConsoleCapture cap("\n");
    // Three frames: a turn about z by 30 degrees with its se(3,3) disturbed
    // in the second one.
    float se[27];
    const float th[3] = {0, 0, 0}, ph[3] = {0, 0, 0}, ps[3] = {rad(30), rad(30), rad(30)};
    eu2se123(se, th, ph, ps, 3, 3);
    // se[9 + 8] is the last element of the second frame, which the report calls se(3,3) with data
    // number 2.
    se[9 + 8] = c.z;
    float t[3], f[3], p[3];
    se1232eu(t, f, p, se, 3, 3);
    EXPECT_EQ(se[9 + 8], c.z > 0 ? 1.0f : -1.0f);
    EXPECT_EQ(f[1], c.phi);
    EXPECT_EQ(t[1], 0.0f);
    const Lines l = cap.lines();
    EXPECT_TRUE(hasLines(l, {c.line, " data number =      2", " Vertical s3",
                             c.z > 0 ? " ===> reset se(3,3) =  1.00000"
                                     : " ===> reset se(3,3) = -1.00000"}));
    const std::string banner = c.warning ? " ///                  WARNING                   ///"
                                         : " ***                   ERROR                    ***";
    EXPECT_EQ(countLine(l, banner), 1);
  }
}

TEST(Se1232eu, NotANumberGivesZeros) {
  ensureTrig();
  ConsoleCapture cap("\n");
  float se[9] = {1, 0, 0, 0, 1, 0, 0, 0, std::numeric_limits<float>::quiet_NaN()};
  float t = 5, f = 5, p = 5;
  se1232eu(&t, &f, &p, se, 1, 1);
  EXPECT_EQ(t, 0);
  EXPECT_EQ(f, 0);
  EXPECT_EQ(p, 0);
  EXPECT_TRUE(std::isnan(se[8]));
  // With a NaN se(3,3) the reader sets all three angles to zero but leaves the NaN in the frame.
  // The report is checked from the tenth captured line on.
  const Lines want = {" FAILED TEST",
                      " COULD NOT LOCATE se(3,3) IN [-1,1]",
                      " data number =      1",
                      " se(3,3) = ********",
                      " => SETTING ARBITRARY VALUES:",
                      " theta =  0.00000",
                      " phi   =  0.00000",
                      " psi   =  0.00000"};
  const Lines l = cap.lines();
  ASSERT_GE(l.size(), 9u + want.size());
  EXPECT_EQ(Lines(l.begin() + 9, l.begin() + 9 + want.size()), want);
}

}  // namespace

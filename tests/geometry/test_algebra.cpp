/*
 * Checks the float routines of the algebra module against tables worked by hand: modulo folding of
 * reals and integers, the three axis rotations and a 2x2 rotation, the 3x3 and 2x2 products and
 * transpose, the 2x2 inverse with its singular report and stop, and vector dot products, norms,
 * sums and cross products done in batches. Several tests pass one array as both input and output,
 * so each routine must read its operands before it writes. Tests that use anglerad call ensureTrig
 * first, since trigoset fills those values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "geometry/algebra.h"
#include "tests/geometry/geometry_fixture.h"

namespace {

// Each value is folded by 360: -90 gives 270, 725 gives 5 and -720 gives 0. A negative value as
// small as -1e-6 gives 360 itself, so the result can equal the modulus.
TEST(Modulr, Table) {
  const float in[] = {-90, 360, 725, -720, -1e-6f, 10, 359.5f};
  const float want[] = {270, 0, 5, 0, 360, 10, 359.5f};
  float out[7];
  modulr(out, in, 360.0f, 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(out[i], want[i]) << in[i];
  // In place.
  float v[2] = {-90, 725};
  modulr(v, v, 360.0f, 2);
  EXPECT_EQ(v[0], 270);
  EXPECT_EQ(v[1], 5);
}

// With period anglerad(7) and origin -anglerad(5), anglerad(6) comes back one period to about
// -pi/2. The upper end anglerad(5) maps onto the lower end -anglerad(5), and the lower end stays
// where it is.
TEST(Modulro, LongitudeInterval) {
  ensureTrig();
  const float p = anglerad(7), o = -anglerad(5);
  const float in[3] = {anglerad(6), anglerad(5), -anglerad(5)};
  float out[3];
  modulro(out, in, p, o, 3);
  EXPECT_NEAR(out[0], -kPi / 2, 1e-6);
  EXPECT_EQ(out[1], -anglerad(5));
  EXPECT_EQ(out[2], -anglerad(5));
}

// The integer fold gives results in 1..3, not 0..2: 0, 3 and 6 give 3, while -1 and -4 give 2.
TEST(Moduri, Table) {
  const int32_t in[] = {0, 3, 4, 6, -1, -4, 1, 7};
  const int32_t want[] = {3, 3, 1, 3, 2, 2, 1, 1};
  int32_t out[8];
  moduri(out, in, 3, 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], want[i]) << in[i];
}

TEST(Rotations, TurnTheAxes) {
  ensureTrig();
  const float h = anglerad(3);
  float r[9], v[3], w[3];
  // Multiplies matrix m by vector a using cm(i, k, 3) with 1-based i and k, the same element order
  // the routines under test use.
  auto apply = [&](const float* m, const float* a, float* b) {
    for (int i = 1; i <= 3; ++i) {
      b[i - 1] = 0;
      for (int k = 1; k <= 3; ++k) b[i - 1] += m[cm(i, k, 3)] * a[k - 1];
    }
  };
  struct Case {
    void (*rot)(float*, float);
    float from[3], to[3];
  };
  const Case cases[] = {{zrot, {1, 0, 0}, {0, 1, 0}},
                        {xrot, {0, 1, 0}, {0, 0, 1}},
                        {yrot, {0, 0, 1}, {1, 0, 0}}};
  for (const Case& c : cases) {
    c.rot(r, h);
    for (int k = 0; k < 3; ++k) v[k] = c.from[k];
    apply(r, v, w);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(w[k], c.to[k], 1e-7);
  }
  // Stored order and exact negation of the sine.
  zrot(r, 0.3f);
  EXPECT_EQ(r[0], std::cos(0.3f));
  EXPECT_EQ(r[1], std::sin(0.3f));
  EXPECT_EQ(r[3], -r[1]);
  EXPECT_EQ(r[8], 1.0f);
  float q[4], p[2] = {1, 0};
  matrot2drad(q, h);
  m22x21(p, q, p);
  EXPECT_NEAR(p[0], 0, 1e-7);
  EXPECT_NEAR(p[1], 1, 1e-7);
}

TEST(Products, AgainstDoubleAndAliased) {
  const float b[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
  const float c[9] = {0.5f, -1, 2, 3, 0.25f, -2, 1, 1, 1};
  float a[9];
  m33x33(a, b, c);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      double s = 0;
      for (int k = 1; k <= 3; ++k) s += double(b[cm(i, k, 3)]) * c[cm(k, j, 3)];
      EXPECT_FLOAT_EQ(a[cm(i, j, 3)], float(s));
    }
  float bb[9];
  std::memcpy(bb, b, sizeof bb);
  // The product written over its first operand must match the separate product bit for bit.
  m33x33(bb, bb, c);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(bb[k], a[k]);

  float t[9];
  mtrans(t, b);
  std::memcpy(bb, b, sizeof bb);
  mtrans(bb, bb);
  for (int i = 1; i <= 3; ++i)
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(t[cm(i, j, 3)], b[cm(j, i, 3)]);
      EXPECT_EQ(bb[cm(i, j, 3)], b[cm(j, i, 3)]);
    }

  // 2x2: rows (1, 2), (3, 4) times rows (0, 1), (1, 0) = rows (2, 1), (4, 3).
  const float m[4] = {1, 3, 2, 4};
  float s[4] = {0, 1, 1, 0};
  // The output is written over the right operand, so s must be read whole before it is changed.
  // Worked: w = m times (1, 1) = (1+2, 3+4) = (3, 7).
  m22x22(s, m, s);
  const float want[4] = {2, 4, 1, 3};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(s[k], want[k]);
  float v[2] = {1, 1}, w[2];
  m22x21(w, m, v);
  m22x21(v, m, v);
  EXPECT_EQ(w[0], 3);
  EXPECT_EQ(w[1], 7);
  EXPECT_EQ(v[0], w[0]);
  EXPECT_EQ(v[1], w[1]);
}

TEST(Minv2d, RegularAndInPlace) {
  ConsoleCapture cap;
  const float b[4] = {2, 0, 0, 4};
  float a[4];
  minv2d(a, b);
  const float want[4] = {0.5f, 0, 0, 0.25f};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(a[k], want[k]);
  // Rows (1, 2), (3, 4): inverse rows (-2, 1), (1.5, -0.5), in place.
  float c[4] = {1, 3, 2, 4};
  // With rows (1, 2) and (3, 4) the determinant is -2. The inverse is worked out in place, and a
  // regular matrix prints nothing.
  minv2d(c, c);
  const float inv[4] = {-2, 1.5f, 1, -0.5f};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c[k], inv[k]);
  EXPECT_TRUE(cap.text().empty());
}

// With a determinant of 0 the report prints B and asks RESUME. The empty answer takes the default
// yes, and every output element becomes 0 in place of the 7s.
TEST(Minv2d, SingularIsReportedAndGivesZero) {
  ConsoleCapture cap("\n");  // RESUME: default yes
  const float b[4] = {1, 2, 2, 4};  // rows (1, 2), (2, 4)
  float a[4] = {7, 7, 7, 7};
  minv2d(a, b);
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(std::isfinite(a[k]));
    EXPECT_EQ(a[k], 0.0f);
  }
  const auto l = cap.lines();
  EXPECT_TRUE(hasLine(l, " ***          subroutine   minv2d               ***"));
  EXPECT_TRUE(hasLine(l, " det(B) =       0.000    "));
  EXPECT_TRUE(hasLine(l, " b(1,1) =        1.00     b(1,2) =        2.00    "));
  EXPECT_TRUE(hasLine(l, " b(2,1) =        2.00     b(2,2) =        4.00    "));
  EXPECT_TRUE(hasLine(l, " => Cannot Invert B"));
  EXPECT_TRUE(hasLine(l, " RESUME ?"));
}

// Answering n to RESUME ends the process, so this runs only inside EXPECT_EXIT, which expects
// status 2.
void invertZeroAnsweringNo() {
  ConsoleCapture cap("n\n");
  const float b[4] = {0, 0, 0, 0};
  float a[4];
  minv2d(a, b);
}

TEST(MinvDeath, SingularAnsweredNoStops) {
  EXPECT_EXIT(invertZeroAnsweringNo(), ::testing::ExitedWithCode(2), "");
}

TEST(Vectors, DotNormSumCross) {
  const float u[6] = {1, 2, 2, 3, 0, 4};
  const float v[6] = {1, 1, 1, 0, 1, 0};
  float d[2], r[2], w[6];
  // Two 3-vectors are taken at a time: (1,2,2)·(1,1,1) = 5 and (3,0,4)·(0,1,0) = 0, and their
  // norms are 3 and 5.
  scalprodn(d, u, v, 3, 2);
  EXPECT_EQ(d[0], 5);
  EXPECT_EQ(d[1], 0);
  vecnorm(r, u, 3, 2);
  EXPECT_EQ(r[0], 3);
  EXPECT_EQ(r[1], 5);
  vsum(w, u, v, 6);
  EXPECT_EQ(w[3], 3);
  EXPECT_EQ(w[4], 1);
  float x[6] = {1, 0, 0, 0, 1, 0};
  const float y[6] = {0, 1, 0, 0, 0, 1};
  // Two cross products are computed in place: x times y gives z, and y times z gives x.
  vecprod3d(x, x, y, 2);  // output over the first operand
  const float want[6] = {0, 0, 1, 1, 0, 0};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(x[k], want[k]);
  // (1,2,3) x (4,5,6) = (-3, 6, -3).
  const float p[3] = {1, 2, 3}, q[3] = {4, 5, 6};
  float c[3];
  vecprod3d(c, p, q, 1);
  EXPECT_EQ(c[0], -3);
  EXPECT_EQ(c[1], 6);
  EXPECT_EQ(c[2], -3);
}

// A count of 0 or below leaves every output untouched, so the 42s survive each call.
TEST(Counts, BelowOneLeaveOutputs) {
  float o[1] = {42};
  int32_t io[1] = {42};
  const float in[1] = {-1};
  const int32_t iin[1] = {-1};
  modulr(o, in, 1, 0);
  modulro(o, in, 1, 0, -2);
  moduri(io, iin, 3, 0);
  scalprodn(o, in, in, 1, 0);
  vecnorm(o, in, 1, 0);
  vsum(o, in, in, 0);
  EXPECT_EQ(o[0], 42);
  EXPECT_EQ(io[0], 42);
}

}  // namespace

/*
 * Tests the 2-D point transforms (rotation about a centre, translation, scaling by a factor) and
 * the two fixed outlines, arrow and bar, that fill caller arrays. The transforms accept output
 * arrays that are the input arrays, even crossed, and must then give bit-identical results. The
 * outline routines return their point count through n. When the capacity nmax is too small, they
 * print a report, ask whether to stop, and set n to 0 without writing the arrays.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "geometry/transforms.h"
#include "tests/geometry/geometry_fixture.h"

namespace {

TEST(Rot2daff, QuarterTurnAboutCentre) {
  ensureTrig();
  const float xi[2] = {2, 1}, yi[2] = {1, 1};
  float xo[2], yo[2];
  // Rotating (2,1) about the centre (1,1) by anglerad(3) gives (1,2), a counter-clockwise quarter
  // turn, and the centre itself stays put.
  rot2daff(xo, yo, xi, yi, 2, 1, 1, anglerad(3));
  EXPECT_NEAR(xo[0], 1, 1e-6);
  EXPECT_NEAR(yo[0], 2, 1e-6);
  EXPECT_NEAR(xo[1], 1, 1e-6);
  EXPECT_NEAR(yo[1], 1, 1e-6);
  // Angle 0: unchanged.
  rot2daff(xo, yo, xi, yi, 2, 5, -3, 0.0f);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(xo[i], xi[i]);
    EXPECT_EQ(yo[i], yi[i]);
  }
}

TEST(Rot2daff, AliasedArraysMatchSeparate) {
  const float xi[3] = {0.3f, -2, 7}, yi[3] = {1.5f, 4, -0.25f};
  float xs[3], ys[3];
  rot2daff(xs, ys, xi, yi, 3, 0.5f, -1.25f, 0.7f);
  // Independent form: c + R (p - c) in double.
  for (int i = 0; i < 3; ++i) {
    const double dx = xi[i] - 0.5, dy = yi[i] + 1.25;
    EXPECT_NEAR(xs[i], 0.5 + std::cos(0.7) * dx - std::sin(0.7) * dy, 1e-5);
    EXPECT_NEAR(ys[i], -1.25 + std::sin(0.7) * dx + std::cos(0.7) * dy, 1e-5);
  }
  // Outputs over the inputs, straight and crossed (x out over y in).
  for (bool crossed : {false, true}) {
    float x[3], y[3];
    std::copy(xi, xi + 3, x);
    std::copy(yi, yi + 3, y);
    // In the crossed case each output array is the other coordinate's input. Exact equality with
    // xs and ys shows that both coordinates of a point are read before either is written.
    float* xo = crossed ? y : x;
    float* yo = crossed ? x : y;
    rot2daff(xo, yo, x, y, 3, 0.5f, -1.25f, 0.7f);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(xo[i], xs[i]) << crossed;
      EXPECT_EQ(yo[i], ys[i]) << crossed;
    }
  }
}

TEST(TranslHomot, IdentityZeroAndInPlace) {
  float x[3] = {1, -2, 3.5f}, y[3] = {0.25f, 8, -1};
  const float x0[3] = {1, -2, 3.5f}, y0[3] = {0.25f, 8, -1};
  // A translation by (0,0) and a scaling by 1 must leave every value bit-identical.
  transl2d1(x, y, x, y, 3, 0, 0);
  homot02d1(x, y, x, y, 3, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(x[i], x0[i]);
    EXPECT_EQ(y[i], y0[i]);
  }
  // The second point (-2,8) moved by (1,-1) becomes (-1,7).
  transl2d1(x, y, x, y, 3, 1, -1);
  EXPECT_EQ(x[1], -1);
  EXPECT_EQ(y[1], 7);
  homot02d1(x, y, x, y, 3, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(x[i] + y[i], 0);
}

TEST(Outlines, ArrowAndBar) {
  ConsoleCapture cap;
  // The arrow has its point at the origin and its shaft ending at x = 1 with half-width 3/28, all
  // in units of 1/28.
  const float ax[7] = {0, 12.0f / 28, 10.0f / 28, 1, 1, 10.0f / 28, 12.0f / 28};
  const float ay[7] = {0, 6.0f / 28, 2.0f / 28, 3.0f / 28, -3.0f / 28, -2.0f / 28, -6.0f / 28};
  // A capacity of exactly 7 and a larger one both give 7 points. x[7] keeps its 99, so nothing
  // past the outline is written.
  for (int32_t nmax : {7, 100}) {
    float x[100], y[100];
    std::fill(x, x + 100, 99.0f);
    std::fill(y, y + 100, 99.0f);
    int32_t n = -1;
    arrow2d(x, y, n, nmax);
    ASSERT_EQ(n, 7);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(x[i], ax[i]) << i;
      EXPECT_EQ(y[i], ay[i]) << i;
    }
    EXPECT_EQ(x[7], 99.0f);
  }
  // These pin the float values of 12/28 and 3/28 that the outlines are compared against exactly.
  EXPECT_EQ(12.0f / 28, 0.42857143f);
  EXPECT_EQ(3.0f / 28, 0.10714286f);
  float x[4], y[4];
  int32_t n = 0;
  // The bar spans the shaft's width: x from 0 to 1 and y within 3/28 either side, its four corners
  // given counter-clockwise.
  rectangle1(x, y, n, 4);
  ASSERT_EQ(n, 4);
  const float rx[4] = {0, 1, 1, 0};
  const float ry[4] = {-3.0f / 28, -3.0f / 28, 3.0f / 28, 3.0f / 28};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(x[i], rx[i]);
    EXPECT_EQ(y[i], ry[i]);
  }
  EXPECT_TRUE(cap.text().empty());
}

// Capacities too small for the outline: the report, and nothing written
// past (or within) the caller's arrays.
TEST(Outlines, SmallCapacityWritesNothing) {
  struct Case {
    void (*outline)(float*, float*, int32_t&, int32_t);
    int32_t nmax;
    const char* line;
  };
  const Case cases[] = {{arrow2d, 6, " plot array dimension = 7 > max = 6"},
                        {rectangle1, 3, " plot array dimension = 4 > max = 3"},
                        {arrow2d, 0, " plot array dimension = 7 > max = 0"}};
  for (const Case& c : cases) {
    ConsoleCapture cap("n\n\n");  // continue after the STOP question
    float x[8], y[8];
    std::fill(x, x + 8, 42.0f);
    std::fill(y, y + 8, 42.0f);
    int32_t n = -1;
    // Every case needs more points than nmax, including nmax 0. n goes from -1 to 0, and all 8
    // entries of each array keep their 42.
    c.outline(x, y, n, c.nmax);
    EXPECT_EQ(n, 0);
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(x[i], 42.0f);
      EXPECT_EQ(y[i], 42.0f);
    }
    const auto l = cap.lines();
    EXPECT_TRUE(hasLine(l, c.line)) << c.line;
  }
}

}  // namespace

/*
 * Pins the banner that trigoset prints and the exact float bits of the constants it fills, then
 * checks the degree and radian conversions and the quadrant rules of xy2t against those constants.
 * Values are compared bit for bit rather than within a tolerance, so any change in how a constant
 * is computed shows here.
 */
#include <gtest/gtest.h>

#include <limits>

#include "geometry/angles.h"
#include "tests/geometry/geometry_fixture.h"

namespace {

TEST(Trigoset, ConstantsBitForBitAndLines) {
  ConsoleCapture cap;
  trigoset();
  const std::vector<std::string> want = {
      " " + std::string(50, '@'), " @ subroutine trigoset   ", " @" + std::string(49, '='),
      " Initializing /trig/ block", " Initializing /anglerad/ block"};
  // A single call prints exactly these five lines.
  EXPECT_EQ(cap.lines(), want);

  const uint32_t trigBits[6] = {0x40490FDB, 0x3FC90FDB, 0x3F490FDB,
                                0x3C8EFA35, 0x3FC90F87, 0x3FC9102F};
  const uint32_t angBits[9] = {0x3F490FDB, 0x3F860A92, 0x3FC90FDB, 0x4016CBE4, 0x40490FDB,
                               0x4096CBE4, 0x40C90FDB, 0x3C8EFA35, 0x42652EE0};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(floatBits(trig(k)), trigBits[k - 1]) << "trig " << k;
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(floatBits(anglerad(k)), angBits[k - 1]) << "anglerad " << k;
  // angleradi and anglerads are checked only for k 1..7, as exact float values.
  const float lo[7] = {0.785388172f, 1.04718757f, 1.57078636f, 2.35618448f,
                       3.14158273f,  4.71237898f, 6.28317547f};
  const float hi[7] = {0.785408199f, 1.04720759f, 1.57080638f, 2.35620451f,
                       3.14160275f,  4.71239901f, 6.28319550f};
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(angleradi(k), lo[k - 1]) << k;
    EXPECT_EQ(anglerads(k), hi[k - 1]) << k;
  }

  // A second run rewrites the same bits.
  AngleBlock<9> first = anglerad;
  trigoset();
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(floatBits(anglerad(k)), floatBits(first(k)));
  EXPECT_EQ(cap.lines().size(), 10u);
}

TEST(Conversions, ExactValues) {
  ensureTrig();
  EXPECT_EQ(floatBits(rad(180.0f)), 0x40490FDBu);
  EXPECT_EQ(rad(90.0f), anglerad(3));
  EXPECT_EQ(deg(anglerad(5)), 180.0f);
  EXPECT_EQ(deg(anglerad(7)), 360.0f);
  // deg(1) must give exactly this float, so the conversion factor is fixed to the bit.
  EXPECT_EQ(deg(1.0f), 57.2957764f);
}

TEST(Conversions, ArraysInPlaceAndEmpty) {
  ensureTrig();
  float a[3] = {180.0f, 90.0f, -45.0f};
  deg2rad(a, a, 3);
  EXPECT_EQ(a[0], anglerad(5));
  EXPECT_EQ(a[1], anglerad(3));
  EXPECT_FLOAT_EQ(a[2], -0.785398185f);
  rad2deg(a, a, 2);
  EXPECT_EQ(a[0], 180.0f);
  EXPECT_EQ(a[1], 90.0f);
  float b[2] = {1.0f, 2.0f};
  // A count of 0 or -1 leaves the array unchanged.
  deg2rad(b, b, 0);
  rad2deg(b, b, -1);
  EXPECT_EQ(b[0], 1.0f);
  EXPECT_EQ(b[1], 2.0f);
}

TEST(Xy2t, Quadrants) {
  ensureTrig();
  struct Case {
    float x, y, t;
  };
  // (0, 0) gives anglerad(3), not 0. A tiny negative y gives -anglerad(5), while a y of -0.0 gives
  // +anglerad(5), so a negative zero counts as zero.
  const Case cases[] = {
      {0, 0, anglerad(3)},      {1, 0, 0},
      {-1, 0, anglerad(5)},     {0, -1, -anglerad(3)},
      {-1, -1, -2.35619450f},   {-1, -1e-30f, -anglerad(5)},
      {-1, -0.0f, anglerad(5)}, {0, 2, anglerad(3)},
  };
  for (const Case& c : cases) {
    float t = 99;
    xy2t(&t, &c.x, &c.y, 1);
    EXPECT_EQ(t, c.t) << c.x << " " << c.y;
  }
  // Against the library's two-argument arc tangent, in place over x.
  float x[4] = {3, -2, 0.5f, -7};
  float y[4] = {4, 5, -6, -1};
  float want[4];
  for (int i = 0; i < 4; ++i) want[i] = static_cast<float>(std::atan2(double(y[i]), double(x[i])));
  // The result is written over x and must stay within 5e-7 of the double-precision atan2.
  xy2t(x, x, y, 4);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(x[i], want[i], 5e-7) << i;
}

}  // namespace

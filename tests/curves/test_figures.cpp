/*
 * Checks the circle, arc and arrow drawers through the polylines they hand to the recording device
 * and through the running point block they leave behind. Each test feeds empty console input,
 * draws, then compares point counts, coordinates and any printed warnings. Arc counts are checked
 * in single precision, with angles taken from anglerad so that test and drawer round the same way.
 * The buffer cap, the chunked hand-off to the device and the degenerate cases of equal angles and
 * a zero-length arrow are also covered.
 */
#include <cmath>

#include "curves/figures.h"
#include "tests/curves/curves_fixture.h"

namespace {

using Figures = CurvesTest;

// Kept in double so the expected points carry less rounding than the float points they are
// compared with.
constexpr double kTwoPi = 6.283185307179586;

TEST_F(Figures, CircleOfHundredPoints) {
  input("");
  uscircle(2.0f, -1.0f, 3.0f, 100);
  ASSERT_EQ(recordedLines().size(), 1u);
  const RecordedLine l = recordedLines()[0];
  ASSERT_EQ(l.x.size(), 100u);
  EXPECT_FLOAT_EQ(l.x.front(), 5.0f);
  EXPECT_FLOAT_EQ(l.y.front(), -1.0f);
  // The last point closes the circle back onto the first, so it is checked against the start
  // within float rounding.
  EXPECT_NEAR(l.x.back(), 5.0f, 1e-5);
  EXPECT_NEAR(l.y.back(), -1.0f, 1e-4);
  // Point k lies at angle k * 2 pi / 99 on the circle.
  for (int k : {1, 25, 50, 98}) {
    // For example, k = 50 gives t of about 3.173, just past half a turn, so that point sits
    // slightly below the centre line on the left.
    const double t = k * kTwoPi / 99.0;
    EXPECT_NEAR(l.x[k], 2.0 + 3.0 * std::cos(t), 2e-5) << k;
    EXPECT_NEAR(l.y[k], -1.0 + 3.0 * std::sin(t), 2e-5) << k;
  }
  EXPECT_EQ(text(), "");
}

TEST_F(Figures, PointCountsOfCirclesAndArcs) {
  // (|a1 - a0| * n) / 2 pi in single precision, truncated.
  struct Case {
    float a0, a1;
    int32_t n, drawn;
  };
  // Reusing the drawer's own single-precision angles keeps each expected count consistent with how
  // the drawer truncates.
  const float pi = anglerad(5);
  const float halfPi = anglerad(3);
  const float twoPi = anglerad(7);
  // For example, {0, halfPi, 100, 25}: (halfPi * 100) / twoPi is 25. For n = 23, 29, 46 and 58
  // over a full turn, the float product lands just under the integer and truncates one lower,
  // while 360 stays exact.
  const Case cases[] = {{0, twoPi, 23, 22}, {0, twoPi, 29, 28},  {0, twoPi, 46, 45},
                        {0, twoPi, 58, 57}, {0, twoPi, 360, 360}, {0, halfPi, 100, 25},
                        {0, pi, 360, 180},  {pi, 0, 360, 180}};
  for (const Case& c : cases) {
    input("");
    driverLog().clear();
    usacircle(0, 0, 1, c.a0, c.a1, c.n);
    // Each case must produce exactly one polyline, so nothing from the previous case may remain.
    ASSERT_EQ(recordedLines().size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(recordedLines()[0].x.size()), c.drawn)
        << c.a0 << " " << c.a1 << " " << c.n;
    // The drawn count is also left in ptblock.np.
    EXPECT_EQ(ptblock.np, c.drawn);
  }
}

TEST_F(Figures, ReversedArcRunsTheOtherWay) {
  input("");
  const float pi = anglerad(5);
  // A half turn with 40 requested points gives (pi * 40) / twoPi = 20 points in each direction.
  usacircle(0, 0, 1, 0, pi, 40);
  usacircle(0, 0, 1, pi, 0, 40);
  ASSERT_EQ(recordedLines().size(), 2u);
  const RecordedLine f = recordedLines()[0];
  const RecordedLine b = recordedLines()[1];
  ASSERT_EQ(f.x.size(), 20u);
  ASSERT_EQ(b.x.size(), 20u);
  for (size_t k = 0; k < 20; ++k) {
    // The reversed arc visits the same points in mirror order: index k forward matches index 19 -
    // k backward.
    EXPECT_NEAR(f.x[k], b.x[19 - k], 1e-5);
    EXPECT_NEAR(f.y[k], b.y[19 - k], 1e-5);
  }
  // The reversed arc starts at angle pi, so x = -1, and ends at angle 0, so x = 1.
  EXPECT_NEAR(b.x.front(), -1.0, 1e-6);
  EXPECT_NEAR(b.x.back(), 1.0, 1e-5);
}

TEST_F(Figures, ArcLeavesTheRunningPointSet) {
  input("");
  // A span of 1 radian with 360 requested points gives np = 360 / twoPi, truncated to 57.
  usacircle(0, 0, 2, 0.5f, 1.5f, 360);
  const int32_t np = ptblock.np;
  EXPECT_EQ(np, static_cast<int32_t>((1.0f * 360.0f) / anglerad(7)));
  EXPECT_EQ(ptblock.pti, 0.5f);
  EXPECT_EQ(ptblock.ptf, 1.5f);
  // ipt ends one past the last point, and pt at the final angle.
  EXPECT_EQ(ptblock.ipt, np + 1);
  EXPECT_NEAR(ptblock.pt, 1.5f, 1e-5);
  // The last buffered point lies at angle 1.5 on the radius-2 circle.
  EXPECT_NEAR(cc2dbuff.xp[np - 1], 2 * std::cos(1.5), 1e-5);
  EXPECT_NEAR(cc2dbuff.yp[np - 1], 2 * std::sin(1.5), 1e-5);
}

TEST_F(Figures, EqualAnglesDrawOnePointAfterTheCountError) {
  input("");
  // A zero span makes the count 0, which is reported and then raised to 1, so the single point
  // sits at angle 0.3.
  usacircle(1, 1, 1, 0.3f, 0.3f, 100);
  EXPECT_TRUE(hasLine(" nb of points np =       0"));
  EXPECT_TRUE(hasLine(" ===> RESETTING np =       1"));
  ASSERT_EQ(recordedLines().size(), 1u);
  ASSERT_EQ(recordedLines()[0].x.size(), 1u);
  EXPECT_NEAR(recordedLines()[0].x[0], 1 + std::cos(0.3), 1e-6);
  EXPECT_NEAR(recordedLines()[0].y[0], 1 + std::sin(0.3), 1e-6);
}

TEST_F(Figures, CircleAboveBufferSizeIsDrawnWithThousandPoints) {
  input("");
  uscircle(0, 0, 1, 5000);
  EXPECT_TRUE(hasLine(" ===> WILL NOT PLOT ALL THE DATA"));
  EXPECT_EQ(ptblock.np, 1000);
  // Handed to the device in chunks of 501 points sharing their ends.
  size_t total = 0;
  for (const RecordedLine& l : recordedLines()) total += l.x.size();
  // Each chunk after the first repeats the previous chunk's last point. For example, 1000 points
  // become 501 + 500 in two chunks, 1001 in all, which is 1000 + 2 - 1.
  EXPECT_EQ(total, 1000u + recordedLines().size() - 1);
  EXPECT_NEAR(recordedLines().back().x.back(), 1.0, 1e-5);
}

TEST_F(Figures, ArrowShaftAndHead) {
  input("");
  const float x0[2] = {0, 1}, y0[2] = {0, 1}, x1[2] = {10, 1}, y1[2] = {0, 6};
  // The head is 0.4 of the arrow's length and 0.3 of it wide: the length-10 arrow gets a head 4
  // long and 3 wide, the length-5 one a head 2 long and 1.5 wide.
  usarrow1(x0, y0, x1, y1, 2);
  ASSERT_EQ(recordedLines().size(), 4u);
  using V = std::vector<float>;
  EXPECT_EQ(recordedLines()[0].x, (V{0, 6}));
  EXPECT_EQ(recordedLines()[0].y, (V{0, 0}));
  // The head is a closed polyline: a base corner, the other corner, the tip, then the first corner
  // again. For the rightward arrow, the first corner lies at y = +1.5, to the left of its
  // direction.
  EXPECT_EQ(recordedLines()[1].x, (V{6, 6, 10, 6}));
  EXPECT_EQ(recordedLines()[1].y, (V{1.5f, -1.5f, 0, 1.5f}));
  // Upward arrow of length 5: shaft to y = 4, head base 1.5 wide, the
  // first corner on the left (x smaller).
  EXPECT_EQ(recordedLines()[2].x, (V{1, 1}));
  EXPECT_EQ(recordedLines()[2].y, (V{1, 4}));
  EXPECT_EQ(recordedLines()[3].x, (V{0.25f, 1.75f, 1, 0.25f}));
  EXPECT_EQ(recordedLines()[3].y, (V{4, 4, 6, 4}));
}

TEST_F(Figures, ZeroLengthArrowIsDegenerateAtItsTail) {
  input("");
  const float x[1] = {3}, y[1] = {4};
  // Tail and head coincide, so the shaft and head polylines collapse onto the point (3, 4).
  usarrow1(x, y, x, y, 1);
  ASSERT_EQ(recordedLines().size(), 2u);
  for (const RecordedLine& l : recordedLines())
    for (size_t k = 0; k < l.x.size(); ++k) {
      EXPECT_EQ(l.x[k], 3.0f);
      EXPECT_EQ(l.y[k], 4.0f);
    }
}

}  // namespace

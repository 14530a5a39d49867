// The shrink and shift of a fitted map that keeps the ink of its points on
// the page, against placements worked out by hand: the A4 page 21 cm wide,
// the rectangle 17 cm wide from 2 cm, a point's place at the part f of the
// scale with the map moved by s being 2 + s + f q.
#include <gtest/gtest.h>

#include "projection/map/mapclip.h"
#include "projection/map/pagefit.h"

namespace {

constexpr double kHair = mapclip::Headroom::kHair;
// The page's width and the header's foot; the rectangle from 2 cm, 17 cm
// wide and 25 cm high.
constexpr double kWidth = 21.0, kHeader = 27.1;

// A map `wide` by `high` cm at the full scale in the rectangle.
pagefit::Fit fitOf(double wide, double high) {
  return pagefit::Fit(pagefit::Axis(2.0, 17.0, 0.0, kWidth, wide),
                      pagefit::Axis(2.0, 25.0, 0.0, kHeader, high));
}

// A point at (x, y) on the page (the full scale) with ink reaching r on
// every side.
void point(pagefit::Fit& fit, double x, double y, double r) {
  const pagefit::Bound left = fit.x().low(x, r), right = fit.x().high(x, r);
  const pagefit::Bound below = fit.y().low(y, r), above = fit.y().high(y, r);
  fit.take(&left, &right, &below, &above);
}

TEST(PageFit, InkOnThePageLeavesTheMapAsItIs) {
  pagefit::Fit fit = fitOf(17.0, 10.0);
  point(fit, 2.0, 2.0, 1.5);   // 0.5 cm from the left and bottom edges
  point(fit, 19.0, 12.0, 1.5);  // 0.5 cm from the right edge
  const pagefit::Placement p = fit.solve();
  EXPECT_EQ(p.f, 1.0);
  EXPECT_EQ(p.sx, 0.0);
  EXPECT_EQ(p.sy, 0.0);
}

// A narrow map moves right, at its full scale, by what the ink of its left
// point reaches past the page's edge: 2.5 - 2 cm.
TEST(PageFit, ANarrowMapMovesOffTheEdge) {
  pagefit::Fit fit = fitOf(8.0, 10.0);
  point(fit, 2.0, 7.0, 2.5);
  point(fit, 10.0, 7.0, 2.5);
  const pagefit::Placement p = fit.solve();
  EXPECT_EQ(p.f, 1.0);
  EXPECT_NEAR(p.sx, 0.5 + kHair, 1e-9);
  EXPECT_EQ(p.sy, 0.0);
}

// A map that fills the rectangle's width, with points on both its sides
// reaching 3 cm: they stand 3 cm from the page's edges, 15 cm apart, so
// f = 15 / 17 (less the hairs), and the map moves 1 cm right.
TEST(PageFit, AFullWidthMapShrinksBetweenBothEdges) {
  pagefit::Fit fit = fitOf(17.0, 10.0);
  point(fit, 2.0, 7.0, 3.0);
  point(fit, 19.0, 7.0, 3.0);
  const pagefit::Placement p = fit.solve();
  EXPECT_NEAR(p.f, (15.0 - 2 * kHair) / 17.0, 1e-9);
  EXPECT_NEAR(p.sx, 1.0 + kHair, 1e-9);
  EXPECT_EQ(p.sy, 0.0);
}

// Ink over the top only: the map shrinks about its lower-left corner, as
// for the header alone: a point 26 cm up (q = 24) reaching 3 cm keeps
// below 27.1 cm for f = (25.1 - 3) / 24.
TEST(PageFit, InkUnderTheHeaderShrinksAboutTheCorner) {
  pagefit::Fit fit = fitOf(10.0, 25.0);
  point(fit, 6.0, 26.0, 3.0);
  const pagefit::Placement p = fit.solve();
  EXPECT_NEAR(p.f, (22.1 - kHair) / 24.0, 1e-9);
  EXPECT_EQ(p.sx, 0.0);
  EXPECT_EQ(p.sy, 0.0);
}

// Ink below the foot and under the header: the map moves up by 1 cm for
// the foot's point and shrinks until the top one keeps below the header:
// 2 + 1 + 25 f + 2 <= 27.1, f = 22.1 / 25.
TEST(PageFit, TheFootMovesUpAndTheTopShrinks) {
  pagefit::Fit fit = fitOf(10.0, 25.0);
  point(fit, 6.0, 2.0, 3.0);   // 1 cm below the page's foot
  point(fit, 6.0, 27.0, 2.0);  // 1.9 cm over the header
  const pagefit::Placement p = fit.solve();
  EXPECT_NEAR(p.f, (22.1 - 2 * kHair) / 25.0, 1e-9);
  EXPECT_NEAR(p.sy, 1.0 + kHair, 1e-9);
  EXPECT_EQ(p.sx, 0.0);
}

// The ticks and labels over the map's top take the same place as the
// symbols: a label 1 cm over the top of a map that must move up 1 cm
// for its foot keeps below its own top (26.5 cm).
TEST(PageFit, MarksOverTheTopKeepBelowTheirTop) {
  pagefit::Fit fit = fitOf(10.0, 25.0);
  point(fit, 6.0, 2.0, 3.0);
  const pagefit::Bound label = fit.y().high(27.0, 1.0, 26.5);
  fit.take(nullptr, nullptr, nullptr, &label);
  const pagefit::Placement p = fit.solve();
  // 2 + 1 + 25 f + 1 <= 26.5.
  EXPECT_NEAR(p.f, (22.5 - 2 * kHair) / 25.0, 1e-9);
  EXPECT_NEAR(p.sy, 1.0 + kHair, 1e-9);
}

// A point whose ink is wider than the page has no place at any scale: it
// is not taken (where it is drawn it is left out) and changes nothing.
TEST(PageFit, APointWiderThanThePageIsNotTaken) {
  pagefit::Fit fit = fitOf(17.0, 10.0);
  point(fit, 10.0, 7.0, 11.0);
  const pagefit::Placement p = fit.solve();
  EXPECT_EQ(p.f, 1.0);
  EXPECT_EQ(p.sx, 0.0);
}

// Two points that together need less than half the scale: on a map 17 cm
// wide, the point on its left side reaching 6 cm and the one on its right
// reaching 8 cm stand 6 and 8 cm from the page's edges, 7 cm apart: 7 / 17
// of the scale. By itself the left point needs (17 - 4) / 17 (the map
// moved right across the whole rectangle) and the right one (19 - 8) / 17,
// less: the right one is left out, and the map takes the part the left
// one and a point 16 cm along reaching 5.5 cm need, (21 - 11.5) / 16.
TEST(PageFit, OfTwoPointsThatNeedTooMuchTheNeedierIsLeftOut) {
  pagefit::Fit fit = fitOf(17.0, 10.0);
  point(fit, 2.0, 7.0, 6.0);
  point(fit, 19.0, 7.0, 8.0);
  point(fit, 18.0, 7.0, 5.5);
  const pagefit::Placement p = fit.solve();
  // The left point at 6 cm, the one 16 cm along at 21 - 5.5 cm.
  EXPECT_NEAR(p.f, (21.0 - 11.5 - 2 * kHair) / 16.0, 1e-9);
  EXPECT_NEAR(p.sx, 4.0 + kHair, 1e-9);
}

}  // namespace

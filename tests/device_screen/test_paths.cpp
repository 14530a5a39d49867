// Polylines, pen paths, polygons and the line width of the screen driver.
#include "console/setupmode.h"
#include "screen_fixture.h"

namespace {

// Only the red, green and blue components are compared. Alpha is read but never checked.
void expectColor(xc::Context* c, bool stroke, double r, double g, double b) {
  double rgba[4];
  if (stroke)
    xc::strokeColor(c, rgba);
  else
    xc::fillColor(c, rgba);
  EXPECT_DOUBLE_EQ(rgba[0], r);
  EXPECT_DOUBLE_EQ(rgba[1], g);
  EXPECT_DOUBLE_EQ(rgba[2], b);
}

}  // namespace

class ScreenPaths : public ScreenTest {
 protected:
  // Each test starts with an open plot and a 5-pixel line, so strokes cover the pixel at their
  // coordinates.
  void SetUp() override {
    ScreenTest::SetUp();
    openPlot();
    device().intslinewidth(5.0f);
  }
};

TEST_F(ScreenPaths, PolylineIsStrokedInTheLineColour) {
  plt2blk.ilinecolor = 2;
  float x[3] = {50, 300, 300}, y[3] = {100, 100, 400};
  device().deline(x, y, 3);
  EXPECT_EQ(px(200, 100), kRed);
  EXPECT_EQ(px(300, 300), kRed);
  EXPECT_EQ(px(200, 300), kWhite);  // an open polyline is not closed
  // A polyline is stroked at once and leaves no pending pen path.
  EXPECT_EQ(view.pathOpen, 0);
}

// Neither a one-point polyline nor a one-point polygon may leave any ink in the 9 × 9 block around
// the point.
TEST_F(ScreenPaths, SinglePointsLeaveNoVisibleDot) {
  float x[1] = {200}, y[1] = {200};
  device().deline(x, y, 1);
  device().depolygon(x, y, 1);
  for (int dx = -4; dx <= 4; ++dx)
    for (int dy = -4; dy <= 4; ++dy) EXPECT_EQ(px(200 + dx, 200 + dy), kWhite);
}

TEST_F(ScreenPaths, PendingPenPathIsStrokedFirstInTheColourOfItsMove) {
  plt2blk.ilinecolor = 2;
  // Pen 0 moves and pen 1 draws. The points collect in a pending path that nothing strokes yet.
  device().deplot(50, 100, 0);
  device().deplot(300, 100, 1);
  device().deplot(300, 400, 1);
  EXPECT_EQ(view.pathOpen, 1);
  EXPECT_EQ(px(200, 100), kWhite);  // nothing drawn yet
  plt2blk.ilinecolor = 3;
  float x[2] = {50, 250}, y[2] = {600, 600};
  // The polyline first strokes the pending path in colour 2, which was current at its move, and
  // only then draws itself in colour 3.
  device().deline(x, y, 2);
  EXPECT_EQ(view.pathOpen, 0);
  EXPECT_EQ(px(200, 100), kRed);
  EXPECT_EQ(px(300, 300), kRed);
  EXPECT_EQ(px(150, 600), kGreen);
}

TEST_F(ScreenPaths, EveryOtherOperationFinishesThePendingPath) {
  const struct {
    const char* what;
    void (*op)();
  } ops[] = {
      {"polygon",
       [] {
         float x[3] = {400, 450, 420}, y[3] = {700, 700, 750};
         device().depolygon(x, y, 3);
       }},
      {"text", [] { device().detext2(400, 700, "t"); }},
      {"line width", [] { device().intslinewidth(5.0f); }},
      {"text size", [] { device().intstextsize(0.5f); }},
      {"font", [] { int32_t f = 2; device().stextfont(f, setupmode::kStore); }},
      {"new move", [] { device().deplot(400, 50, 0); }},
  };
  for (const auto& o : ops) {
    // A new page between cases clears the ink from the previous case, so each check sees only its
    // own stroke.
    device().intnewpage();
    device().deplot(50, 100, 0);
    device().deplot(300, 100, 1);
    o.op();
    // The default line colour is black, so black here means the pending segment was stroked by the
    // operation under test.
    EXPECT_EQ(px(200, 100), kBlack) << o.what;
  }
}

TEST_F(ScreenPaths, DrawWithoutMoveWarnsAndStartsAPath) {
  // A draw with no open path prints a warning naming the routine and starts a path at the point.
  device().deplot(100, 100, 1);
  EXPECT_TRUE(hasLine(" Path begins with Draw instead of Move"));
  EXPECT_TRUE(hasLine(" => Start new path at current point"));
  EXPECT_TRUE(has("deplot.x11"));
  EXPECT_EQ(view.pathOpen, 1);
  device().deplot(300, 100, 1);
  endpath();
  EXPECT_EQ(px(200, 100), kBlack);
}

TEST_F(ScreenPaths, UnknownPenDoesNothingAndKeepsThePath) {
  device().deplot(50, 100, 0);
  device().deplot(300, 100, 1);
  cap.clear();
  // Pen 2 is neither move nor draw. It prints a warning, adds no point and leaves the path open,
  // so (300, 300) stays white after endpath().
  device().deplot(300, 400, 2);
  EXPECT_TRUE(hasLine(" deplot called with ipen =      2"));
  EXPECT_TRUE(hasLine(" => NO ACTION"));
  EXPECT_EQ(view.pathOpen, 1);
  endpath();
  EXPECT_EQ(px(200, 100), kBlack);
  EXPECT_EQ(px(300, 300), kWhite);
}

TEST_F(ScreenPaths, LineWidthIsAtLeastOnePixel) {
  // Widths under one pixel are raised to 1, while 2.5 passes through unchanged.
  device().intslinewidth(0.3f);
  EXPECT_DOUBLE_EQ(xc::lineWidth(ctx()), 1.0);
  device().intslinewidth(2.5f);
  EXPECT_DOUBLE_EQ(xc::lineWidth(ctx()), 2.5);
}

TEST_F(ScreenPaths, HollowPolygonIsOnlyOutlined) {
  // Fill style 0 draws only the closed outline. The fill colour keeps its black default even
  // though fill colour 2 is set.
  plt2blk.ifillstyle = 0;
  plt2blk.ilinecolor = 4;
  plt2blk.ifillcolor = 2;
  float x[4] = {100, 400, 400, 100}, y[4] = {100, 100, 400, 400};
  device().depolygon(x, y, 4);
  EXPECT_EQ(px(250, 100), kBlue);
  EXPECT_EQ(px(100, 250), kBlue);  // closed back to the first point
  EXPECT_EQ(px(250, 250), kWhite);
  expectColor(ctx(), false, 0, 0, 0);  // the fill colour was not touched
}

// With the fixture's fill style, the inside takes the fill colour and the edges the line colour.
TEST_F(ScreenPaths, FilledPolygonIsFilledAndOutlined) {
  plt2blk.ilinecolor = 4;
  plt2blk.ifillcolor = 3;
  float x[4] = {100, 400, 400, 100}, y[4] = {100, 100, 400, 400};
  device().depolygon(x, y, 4);
  EXPECT_EQ(px(250, 250), kGreen);
  EXPECT_EQ(px(250, 100), kBlue);
  EXPECT_EQ(px(100, 250), kBlue);
}

TEST_F(ScreenPaths, BlackAndWhitePlotSetsNoColour) {
  // With colour plotting off, every colour index is ignored. Stroke and fill stay black, so the
  // polygon is filled black.
  plt2blk.icolorplot = 0;
  plt2blk.ilinecolor = 2;
  plt2blk.ifillcolor = 3;
  plt2blk.itextcolor = 4;
  float x[4] = {100, 400, 400, 100}, y[4] = {100, 100, 400, 400};
  drawOneOfEach(x, y, 4);
  endpath();
  expectColor(ctx(), true, 0, 0, 0);
  expectColor(ctx(), false, 0, 0, 0);
  EXPECT_EQ(px(250, 250), kBlack);
}

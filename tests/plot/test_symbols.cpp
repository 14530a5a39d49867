// Symbols: shapes in device units around transformed centres, and the two
// set-ups.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "console/setupmode.h"
#include "plot/attributes.h"
#include "plot/symbols.h"
#include "tests/plot/plot_fixture.h"

namespace {

class Symbols : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    startUp();
    openPlot();
    // Very different user scales: x 1 cm per unit, y 0.01 cm per unit.
    float a = 0, b = 0, c = 1, d = 0, e = 0, f = 0.01f;
    sus2cm1(a, b, c, d, e, f, setupmode::kStore);
    driverLog().clear();
  }
  void draw(int32_t type, float x = 2, float y = 300) {
    int32_t t = type;
    ssymboltype(t, setupmode::kStore);
    driverLog().clear();
    ussymbol(&x, &y, 1);
  }
  const float r = 0.4f * 28.35f / 2;  // 5.67 points
  const float cx = 2 * 28.35f, cy = 3 * 28.35f;
};

TEST_F(Symbols, CallsPerTypeAndSign) {
  struct Case {
    int32_t type;
    std::vector<std::string> ops;
    std::vector<int> counts;
  } cases[] = {
      {1, {"deline"}, {20}},
      {-1, {"depolygon"}, {20}},
      {3, {"deline"}, {4}},
      {-9, {"depolygon"}, {10}},
      {10, {"deline"}, {2}},
      {-13, {"deline", "deline"}, {2, 2}},
      {-15, {"deline", "deline", "deline"}, {2, 2, 2}},
      {-17, {"deline", "deline", "deline", "deline", "deline"}, {2, 2, 2, 2, 2}},
      {-23, {"depolygon", "deline", "deline"}, {20, 2, 2}},
      {20, {"deline", "deline"}, {20, 2}},
      {40, {"deline"}, {5}},
      {-40, {"depolygon"}, {5}},
      {18, {"deline"}, {20}},
      {-41, {"depolygon"}, {20}},
      {0, {"deline"}, {20}},
  };
  for (const Case& c : cases) {
    draw(c.type);
    EXPECT_EQ(driverOps(), c.ops) << c.type;
    for (size_t k = 0; k < c.counts.size() && k < driverLog().size(); ++k)
      EXPECT_EQ(driverLog()[k].n, c.counts[k]) << c.type << " call " << k;
  }
}

TEST_F(Symbols, ShapesAreTrueWhateverTheUserScales) {
  draw(3);  // triangle: top vertex r above the centre, upright
  const DriverCall& t = driverLog()[0];
  EXPECT_NEAR(t.x[0], cx, 1e-3);
  EXPECT_NEAR(t.y[0] - cy, 5.67f, 1e-3);
  EXPECT_NEAR(t.x[3], t.x[0], 1e-4);  // closed
  EXPECT_NEAR(t.y[1] - cy, -0.5f * r, 1e-3);

  draw(4);  // diamond: up, left, down, right
  const DriverCall& d = driverLog()[0];
  EXPECT_NEAR(d.y[0] - cy, r, 1e-3);
  EXPECT_NEAR(d.x[1] - cx, -r, 1e-3);
  EXPECT_NEAR(d.y[2] - cy, -r, 1e-3);
  EXPECT_NEAR(d.x[3] - cx, r, 1e-3);

  draw(40);  // axis-parallel square with corners on the circle
  const DriverCall& s = driverLog()[0];
  const float a = r / std::sqrt(2.0f);
  EXPECT_NEAR(s.x[0] - cx, a, 1e-3);
  EXPECT_NEAR(s.y[0] - cy, a, 1e-3);
  EXPECT_NEAR(s.x[1] - cx, -a, 1e-3);
  EXPECT_NEAR(s.y[1] - cy, a, 1e-3);

  draw(1);  // circle: every point at distance r, point 20 back on point 1
  const DriverCall& c = driverLog()[0];
  for (int i = 0; i < 20; ++i)
    EXPECT_NEAR(std::hypot(c.x[i] - cx, c.y[i] - cy), r, 1e-3);
  EXPECT_NEAR(c.x[19], c.x[0], 1e-3);
  EXPECT_NEAR(c.y[19], c.y[0], 1e-3);

  draw(-23);  // the vertical bar comes before the horizontal one
  EXPECT_NEAR(driverLog()[1].y[1] - cy, r, 1e-3);
  EXPECT_NEAR(driverLog()[2].x[1] - cx, r, 1e-3);

  draw(17);  // five spokes, one straight up
  EXPECT_NEAR(driverLog()[2].y[1] - cy, r, 1e-3);
  EXPECT_NEAR(driverLog()[0].x[1] - cx, r * std::cos(0.9424778f), 1e-3);
}

TEST_F(Symbols, SizeZeroNegativeAndNoPoints) {
  float s = -0.4f;
  ssymbolsize(s, setupmode::kStore);
  draw(3);
  EXPECT_NEAR(driverLog()[0].y[0] - cy, -5.67f, 1e-3);  // points down
  s = 0;
  ssymbolsize(s, setupmode::kStore);
  draw(3);
  EXPECT_NEAR(driverLog()[0].y[0], cy, 1e-4);
  driverLog().clear();
  float x = 0, y = 0;
  ussymbol(&x, &y, 0);
  EXPECT_TRUE(driverLog().empty());
}

TEST_F(Symbols, SetUps) {
  input("");
  float s = 9;
  ssymbolsize(s, setupmode::kReset);
  EXPECT_TRUE(hasLine(" INITIALISING SYMBOL SIZE (cm) =    0.400"));
  EXPECT_EQ(plt2blk.symbolsize, 0.4f);
  input("");
  s = 2;
  ssymbolsize(s, setupmode::kFetch);
  EXPECT_EQ(s, 0.4f);
  EXPECT_EQ(text(), "");
  s = 2;
  ssymbolsize(s, 6);  // a mode outside the rule: refused
  EXPECT_TRUE(hasLine(" inter =      6"));
  EXPECT_EQ(plt2blk.symbolsize, 0.4f);

  input("");
  int32_t t = 0;
  ssymboltype(t, setupmode::kListCatalogue);  // the catalogue lines only
  const auto lines = cap.lines();
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], " circle   .................. 0");
  EXPECT_EQ(lines[22], " square   ..................40");
  EXPECT_EQ(lines[23], " circle   ....... other values");

  input("-23\n");
  t = 5;
  ssymboltype(t, setupmode::kEditUnstored);
  EXPECT_EQ(t, -23);
  EXPECT_EQ(plt2blk.isymbol, 1);
  EXPECT_TRUE(hasLine(" ready to set type =    5"));

  input("7\n");
  t = 3;
  ssymboltype(t, 6);  // outside the rule: dialogue, then the warning; nothing stored
  EXPECT_EQ(t, 7);
  EXPECT_TRUE(hasLine(" inter =    6"));
  EXPECT_EQ(plt2blk.isymbol, 1);
}

}  // namespace

namespace {

// A path's ink reaches above its highest point by half the pen at a cap or
// a bevel, by half the pen over the sine of half the corner's angle at a
// miter (the devices' miter limit 10: corners sharper than 11.5 degrees
// are bevelled), with the path's corners taken as they would join if it
// were closed.
TEST(SymbolInk, InkTopCountsTheJoinsOfThePen) {
  struct Case {
    const char* name;
    std::vector<float> x, y;
    float pen, top;
  } cases[] = {
      // Right angles: 1 + 0.1 * sqrt(2).
      {"SquareClosedOnItsFirstPoint", {0, 1, 1, 0, 0}, {0, 0, 1, 1, 0}, 0.2f, 1.1414214f},
      // The closing point a rounding away from the first is the first.
      {"SquareClosedUpToRounding", {0, 1, 1, 0, 1e-7f}, {0, 0, 1, 1, 0}, 0.2f, 1.1414214f},
      // 60 degrees: 1 + 0.1 / sin 30.
      {"EquilateralTriangle", {0, -0.8660254f, 0.8660254f}, {1, -0.5f, -0.5f}, 0.2f, 1.2f},
      // 4.6 degrees, beyond the limit: bevelled, 10 + 0.1.
      {"NeedleBevelled", {0, -0.4f, 0.4f}, {10, 0, 0}, 0.2f, 10.1f},
      // A mark: its caps.
      {"Bar", {0, 0}, {0, 3}, 0.2f, 3.1f},
      {"Dot", {2, 2}, {5, 5}, 0.2f, 5.1f},
      // An open roof: its ridge a right angle.
      {"Roof", {-1, 0, 1}, {0, 1, 0}, 0.2f, 1.1414214f},
      {"NoPen", {0, 1, 1, 0}, {0, 0, 1, 1}, 0.0f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(inkTop(c.x.data(), c.y.data(), static_cast<int32_t>(c.x.size()), c.pen), c.top,
                1e-5)
        << c.name;
  EXPECT_EQ(inkTop(nullptr, nullptr, 0, 1.0f), 0.0f);
}

// A path of many corners (more than a symbol's few), every corner measured
// by a second method: the angle between its two sides from atan2, the miter
// half the pen over the sine of half of it, a bevel beyond the limit of 10.
// Star polygons of random radii with pens from thin to wider than the
// polygon, so that a sharp corner inside the outermost point often reaches
// farthest on some side: no corner may be left out that a side needs.
TEST(SymbolInk, InkReachOfManyCornersMeasuresEveryCornerThatCounts) {
  std::mt19937 random(5611);
  std::uniform_real_distribution<float> radius(0.3f, 1.0f), shift(-5.0f, 5.0f);
  for (int32_t n : {33, 60, 200}) {
    for (float pen : {0.01f, 0.1f, 0.5f, 3.0f}) {
      for (int32_t trial = 0; trial < 20; ++trial) {
        const float ox = shift(random), oy = shift(random);
        std::vector<float> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) {
          const double turn = 2.0 * M_PI * k / n;
          // Every other point near the centre: spikes of every sharpness.
          const float r = k % 2 == 0 ? radius(random) : 0.2f * radius(random);
          x[static_cast<size_t>(k)] = ox + r * static_cast<float>(std::cos(turn));
          y[static_cast<size_t>(k)] = oy + r * static_cast<float>(std::sin(turn));
        }
        double left = -HUGE_VAL, right = -HUGE_VAL, below = -HUGE_VAL, above = -HUGE_VAL;
        for (int32_t k = 0; k < n; ++k) {
          const size_t a = static_cast<size_t>((k + n - 1) % n), c = static_cast<size_t>(k),
                       b = static_cast<size_t>((k + 1) % n);
          const double ux = x[a] - x[c], uy = y[a] - y[c], vx = x[b] - x[c], vy = y[b] - y[c];
          const double angle = std::fabs(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
          const double miter = 1.0 / std::sin(0.5 * angle);
          const double join = 0.5 * pen * (miter <= 10.0 ? miter : 1.0);
          left = std::max(left, -x[c] + join);
          right = std::max(right, x[c] + join);
          below = std::max(below, -y[c] + join);
          above = std::max(above, y[c] + join);
        }
        const InkReach ink = inkReach(x.data(), y.data(), n, pen);
        const double near = 1e-5 * (6.0 + pen);
        EXPECT_NEAR(ink.left, left, near) << n << " " << pen << " " << trial;
        EXPECT_NEAR(ink.right, right, near) << n << " " << pen << " " << trial;
        EXPECT_NEAR(ink.below, below, near) << n << " " << pen << " " << trial;
        EXPECT_NEAR(ink.above, above, near) << n << " " << pen << " " << trial;
      }
    }
  }
}

// The outline of an open path's stroke: the sides' corners half the pen
// across its points (butt ends: nothing past its ends along it) and a miter
// half the pen over the sine of half the corner's angle out along its
// bisector, up to the limit of 10. Its bounds: the points moved by their
// offsets.
TEST(SymbolInk, StrokeCornersOfAnOpenPath) {
  struct Case {
    const char* name;
    std::vector<float> x, y;
    float pen;
    float x0, y0, x1, y1;  // the bounds of the outline
    size_t corners;
  } cases[] = {
      // Along x then up, pen 2: the sides 1 either way; the right angle's
      // miter at (10, 0) + (1, -1), the bisector's sqrt 2 out.
      {"RightAngle", {0, 10, 10}, {0, 0, 10}, 2.0f, 0, -1, 11, 10, 9},
      // A straight line: its ends cut square.
      {"Straight", {0, 5, 10}, {0, 0, 0}, 2.0f, 0, -1, 10, 1, 8},
      // 2.9 degrees between the sides, beyond the limit: bevelled, the
      // second side's corners at (10, 0) -+ (0.0499, 0.9988).
      {"NeedleBevelled", {0, 10, 0}, {0, 0, 0.5f}, 2.0f, -0.0499f, -1, 10.0499f, 1.4988f, 8},
      // A point repeated (a pen move and a draw to it) is one point.
      {"RepeatedStart", {3, 3, 3, 7}, {1, 1, 1, 1}, 0.5f, 3, 0.75f, 7, 1.25f, 4},
      // One point: no ink.
      {"Dot", {2, 2}, {5, 5}, 1.0f, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto v = strokeCorners(c.x.data(), c.y.data(), static_cast<int32_t>(c.x.size()), c.pen);
    EXPECT_EQ(v.size(), c.corners) << c.name;
    if (v.empty()) continue;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const StrokeCorner& k : v) {
      const float x = c.x[static_cast<size_t>(k.at)] + k.dx, y = c.y[static_cast<size_t>(k.at)] + k.dy;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
    EXPECT_NEAR(x0, c.x0, 1e-4) << c.name;
    EXPECT_NEAR(y0, c.y0, 1e-4) << c.name;
    EXPECT_NEAR(x1, c.x1, 1e-4) << c.name;
    EXPECT_NEAR(y1, c.y1, 1e-4) << c.name;
  }
}

// The ink above a symbol's centre with a pen of 0.02 cm, size 0.4 cm (r 0.2):
// the polygons start at 90 degrees (the diamond of type 4, the triangle of
// type 3, their corners 90 and 60 degrees); the square of type 40 has its
// top side at r / sqrt 2; the bars and the dot reach half the pen over
// their marks; the circle of 20 points (the last on the first: a 19-gon)
// has its highest vertex at 5 steps of 18.947 degrees, 94.737, and corners
// of 161.05 degrees.
TEST_F(Symbols, SymbolTopOfEachShape) {
  float pen = 0.02f;
  slinewidth(pen, setupmode::kStore);
  struct Case {
    int32_t type;
    float top;
  } cases[] = {
      {4, 0.2f + 0.01f * 1.4142136f},
      {-4, 0.2f + 0.01f * 1.4142136f},
      {3, 0.2f + 0.01f * 2.0f},
      {40, 0.14142136f + 0.01f * 1.4142136f},
      {12, 0.21f},
      {13, 0.21f},
      {11, 0.01f},
      {10, 0.01f},
      {16, 0.21f},
      {1, 0.2f * 0.99658449f + 0.01f / 0.98636130f},
      {-1, 0.2f * 0.99658449f + 0.01f / 0.98636130f},
  };
  for (const Case& c : cases) EXPECT_NEAR(symbolInk(c.type, 0.4f).above, c.top, 1e-5) << c.type;
}

// The ink on the other sides, same pen and size: the triangle of type 3
// has its foot r sin 30 below the centre and its lower corners r cos 30
// either side, each of 60 degrees (half the pen over sin 30); the diamond
// and the square are the same on every side; a bar reaches along its
// length by half the pen (a cap) and across it by half the pen.
TEST_F(Symbols, SymbolInkOnEachSide) {
  float pen = 0.02f;
  slinewidth(pen, setupmode::kStore);
  struct Case {
    int32_t type;
    float left, right, below, above;
  } cases[] = {
      {3, 0.17320508f + 0.02f, 0.17320508f + 0.02f, 0.1f + 0.02f, 0.2f + 0.02f},
      {4, 0.21414214f, 0.21414214f, 0.21414214f, 0.21414214f},
      {40, 0.15556349f, 0.15556349f, 0.15556349f, 0.15556349f},
      {11, 0.21f, 0.21f, 0.01f, 0.01f},
      {12, 0.01f, 0.01f, 0.21f, 0.21f},
  };
  for (const Case& c : cases) {
    const InkReach ink = symbolInk(c.type, 0.4f);
    EXPECT_NEAR(ink.left, c.left, 1e-5) << c.type;
    EXPECT_NEAR(ink.right, c.right, 1e-5) << c.type;
    EXPECT_NEAR(ink.below, c.below, 1e-5) << c.type;
    EXPECT_NEAR(ink.above, c.above, 1e-5) << c.type;
  }
}

// symbolInk keeps the last symbol's ink for the next call: asked after
// another type, size or pen, it is measured anew. By hand, pen 0.02: the
// diamond (4) of size 0.4 reaches 0.2 and half the pen over the sine of
// 45 degrees on every side, of size 0.8 0.4 and as much; with a pen of
// 0.04, 0.2 and twice as much; the triangle (3) reaches 0.2 + 0.02 up.
TEST_F(Symbols, SymbolInkFollowsTheTypeSizeAndPen) {
  float pen = 0.02f;
  slinewidth(pen, setupmode::kStore);
  const float miter = 0.01f * 1.4142136f;
  EXPECT_NEAR(symbolInk(4, 0.4f).above, 0.2f + miter, 1e-6);
  EXPECT_NEAR(symbolInk(4, 0.4f).left, 0.2f + miter, 1e-6);
  EXPECT_NEAR(symbolInk(3, 0.4f).above, 0.2f + 0.02f, 1e-6);
  EXPECT_NEAR(symbolInk(4, 0.8f).above, 0.4f + miter, 1e-6);
  EXPECT_NEAR(symbolInk(4, 0.4f).right, 0.2f + miter, 1e-6);
  pen = 0.04f;
  slinewidth(pen, setupmode::kStore);
  EXPECT_NEAR(symbolInk(4, 0.4f).below, 0.2f + 2.0f * miter, 1e-6);
  pen = 0.02f;
  slinewidth(pen, setupmode::kStore);
  EXPECT_NEAR(symbolInk(4, 0.4f).below, 0.2f + miter, 1e-6);
}

// The bound a map skips far symbols with: no type, filled or not, of any
// size reaches past it on any side.
TEST_F(Symbols, NoSymbolReachesOverItsBound) {
  for (float pen : {0.011f, 0.02f, 0.3f}) {
    slinewidth(pen, setupmode::kStore);
    for (float size : {0.4f, 2.0f, -0.7f})
      for (int32_t type = -45; type <= 45; ++type) {
        const InkReach ink = symbolInk(type, size);
        for (float reach : {ink.left, ink.right, ink.below, ink.above})
          EXPECT_LE(reach, symbolTopAtMost(size)) << type << " " << size << " " << pen;
      }
  }
}

}  // namespace

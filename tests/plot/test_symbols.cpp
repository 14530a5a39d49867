// Symbols: shapes in device units around transformed centres, and the two
// set-ups.
#include <cmath>

#include "console/setupmode.h"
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

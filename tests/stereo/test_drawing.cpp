// Great circles, axis symbols and the net frame, drawn through the recording
// driver at 1 cm (28.35 device units) per user unit.
#include "console/setupmode.h"
#include "geometry/stress.h"
#include "tests/stereo/stereo_fixture.h"

namespace {

constexpr double kDeg = M_PI / 180;

class StereoDrawing : public StereoTest {
 protected:
  void SetUp() override {
    StereoTest::SetUp();
    srepstereo0(setupmode::kReset);
    int32_t n = 40;
    sdspgc(n, setupmode::kStore);
    unitNet();
  }
  void projection(int32_t iproj) {
    sspro(iproj, setupmode::kStore);
    cap.clear();
  }
  void greatCircle(float strikeDeg, float dipDeg) {
    const float s = static_cast<float>(strikeDeg * kDeg), d = static_cast<float>(dipDeg * kDeg);
    driverLog().clear();
    dspgcfadn(&s, &d, 1);
  }
  // The one polyline drawn, in user units.
  std::vector<std::pair<double, double>> drawnCurve() {
    std::vector<std::pair<double, double>> pts;
    for (const DriverCall& c : driverLog())
      if (c.op == "deline")
        for (int k = 0; k < c.n; ++k) pts.push_back({c.x[k] / kDevPerUser, c.y[k] / kDevPerUser});
    return pts;
  }
};

// Every point of a great circle against the plane's direction vectors
// projected by hand, on an equal-area and a stereographic net.
TEST_F(StereoDrawing, GreatCircleAgreesWithHandComputation) {
  for (int iproj : {4, 1}) {
    projection(iproj);
    const double s = 35 * kDeg, d = 50 * kDeg;
    greatCircle(35, 50);
    ASSERT_EQ(driverOps(), std::vector<std::string>{"deline"});
    const auto pts = drawnCurve();
    ASSERT_EQ(pts.size(), 40u);
    for (int k = 0; k < 40; ++k) {
      const double t = M_PI * k / 39;
      // Strike direction and dip direction of the plane (x north, y east, z down).
      const double vx = std::cos(t) * std::cos(s) + std::sin(t) * std::cos(d) * std::cos(s + M_PI / 2);
      const double vy = std::cos(t) * std::sin(s) + std::sin(t) * std::cos(d) * std::sin(s + M_PI / 2);
      const double vz = std::sin(t) * std::sin(d);
      double hx = 0, hy = 0;
      handProjection(iproj, std::atan2(vy, vx), std::asin(std::min(1.0, vz)), hx, hy);
      EXPECT_NEAR(pts[k].first, hx, 2e-5) << iproj << " " << k;
      EXPECT_NEAR(pts[k].second, hy, 2e-5) << iproj << " " << k;
    }
  }
}

TEST_F(StereoDrawing, VerticalPlaneIsADiameter) {
  greatCircle(30, 90);
  const auto pts = drawnCurve();
  ASSERT_EQ(pts.size(), 40u);
  // Retrograde net: the strike direction (azimuth 30) is (sin 30, cos 30).
  const double ux = std::sin(30 * kDeg), uy = std::cos(30 * kDeg);
  for (const auto& p : pts) EXPECT_NEAR(p.first * uy - p.second * ux, 0.0, 2e-5);
  EXPECT_NEAR(pts.front().first, ux, 2e-5);
  EXPECT_NEAR(pts.front().second, uy, 2e-5);
  EXPECT_NEAR(pts.back().first, -ux, 2e-5);
  EXPECT_NEAR(pts.back().second, -uy, 2e-5);
  // The middle of the curve is the vertical, at the centre.
  EXPECT_LT(std::hypot(pts[19].first, pts[19].second), 0.05);
  EXPECT_LT(std::hypot(pts[20].first, pts[20].second), 0.05);
}

TEST_F(StereoDrawing, HorizontalPlaneIsHalfThePrimitiveCircle) {
  greatCircle(30, 0);
  const auto pts = drawnCurve();
  ASSERT_EQ(pts.size(), 40u);
  for (const auto& p : pts) EXPECT_NEAR(std::hypot(p.first, p.second), 1.0, 2e-5);
  // From azimuth 30 through the dip direction (120) to azimuth 210.
  EXPECT_NEAR(std::atan2(pts.front().first, pts.front().second), 30 * kDeg, 1e-4);
  EXPECT_NEAR(std::atan2(pts.back().first, pts.back().second), -150 * kDeg, 1e-4);
  for (const auto& p : pts) EXPECT_GT(p.first * std::cos(30 * kDeg) - p.second * std::sin(30 * kDeg), -2e-5);
}

TEST_F(StereoDrawing, GreatCircleCountIsCapped) {
  int32_t n = 1500;
  sdspgc(n, setupmode::kStore);
  greatCircle(10, 20);
  // 1000 points in two chunks that share their end points.
  ASSERT_EQ(pointLists(501).size(), 1u);
  ASSERT_EQ(pointLists(500).size(), 1u);
  EXPECT_EQ(driverLog().size(), 2u);
  EXPECT_EQ(dspgcbk.npgc, 1000);
  EXPECT_TRUE(has("WILL NOT PLOT ALL THE DATA"));
}

// The P, B and T axes of a known mechanism, computed by hand.
struct Axis {
  double az, pl;
};
Axis axisOf(double x, double y, double z) {
  const double len = std::sqrt(x * x + y * y + z * z);
  x /= len;
  y /= len;
  z /= len;
  if (z < 0) {
    x = -x;
    y = -y;
    z = -z;
  }
  return {std::atan2(y, x), std::asin(z)};
}
void handAxes(double s, double d, double r, Axis& p, Axis& b, Axis& t) {
  double n[3], u[3];
  planeVectors(s, d, r, n, u);
  t = axisOf(n[0] + u[0], n[1] + u[1], n[2] + u[2]);
  p = axisOf(n[0] - u[0], n[1] - u[1], n[2] - u[2]);
  b = axisOf(n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]);
}

TEST_F(StereoDrawing, AxisSymbolsAtTheHandComputedAxes) {
  const double s = 30 * kDeg, d = 60 * kDeg, r = 45 * kDeg;
  Axis hand[3];
  handAxes(s, d, r, hand[0], hand[1], hand[2]);
  float az[3], pl[3];
  fsadr2steff(az, pl, static_cast<float>(s), static_cast<float>(d), static_cast<float>(r), 0.0f);
  float size = 0.3f;
  ssymbolsize(size, setupmode::kStore);
  const int32_t symbols[3] = {1, 4, 3};  // circle, square, triangle
  const int points[3] = {20, 5, 4};
  for (int m = 0; m < 3; ++m) {
    int32_t st = symbols[m], alt = -symbols[m];
    sdspaxsymb(st, alt, setupmode::kStore);
    driverLog().clear();
    dspaxfapn2(&az[m], &pl[m], 1);
    ASSERT_EQ(driverLog().size(), 1u) << m;
    const DriverCall& c = driverLog()[0];
    EXPECT_EQ(c.n, points[m]) << m;
    // Standard symbol for a downward axis, filled alternate for an upward one.
    EXPECT_EQ(c.op, pl[m] < 0 ? "depolygon" : "deline") << m;
    float cx = 0, cy = 0;
    outlineCentre(c, cx, cy);
    double hx = 0, hy = 0;
    handProjection(4, hand[m].az, hand[m].pl, hx, hy);
    EXPECT_NEAR(cx / kDevPerUser, hx, 1e-4) << m;
    EXPECT_NEAR(cy / kDevPerUser, hy, 1e-4) << m;
  }
  // Symbol type and size are restored.
  EXPECT_FLOAT_EQ(plt2blk.symbolsize, 0.3f);
}

TEST_F(StereoDrawing, UpwardAxisUsesTheAlternateSymbolAtTheOppositeDirection) {
  int32_t st = 3, alt = -4;
  sdspaxsymb(st, alt, setupmode::kStore);
  int32_t type = 9;
  ssymboltype(type, setupmode::kStore);
  const float az = 0.0f, up = -0.5f, flat = 0.0f;
  driverLog().clear();
  dspaxfapn2(&az, &up, 1);
  dspaxfapn2(&az, &flat, 1);
  ASSERT_EQ(driverLog().size(), 2u);
  EXPECT_EQ(driverLog()[0].op, "depolygon");
  EXPECT_EQ(driverLog()[0].n, 5);  // square
  float cx = 0, cy = 0;
  outlineCentre(driverLog()[0], cx, cy);
  double hx = 0, hy = 0;
  handProjection(4, M_PI, 0.5, hx, hy);
  EXPECT_NEAR(cx / kDevPerUser, hx, 1e-4);
  EXPECT_NEAR(cy / kDevPerUser, hy, 1e-4);
  // Plunge exactly 0 uses the standard symbol.
  EXPECT_EQ(driverLog()[1].op, "deline");
  EXPECT_EQ(driverLog()[1].n, 4);  // triangle
  EXPECT_EQ(plt2blk.isymbol, 9);
}

TEST_F(StereoDrawing, RadialLinesArrowsAndCentreHexagon) {
  // 1.5 cm per user unit, as in the beach balls.
  float x0 = 0, y0 = 0, xx = 1.5f, xy = 0, yx = 0, yy = 1.5f;
  sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
  const float k = 1.5f * kDevPerUser;
  int32_t st = 100, alt = 1;
  sdspaxsymb(st, alt, setupmode::kStore);
  const float az = 0.0f, down = 0.3f, up = -0.3f, vertical = 1.5707964f;
  driverLog().clear();
  dspaxfapn2(&az, &down, 1);
  ASSERT_EQ(driverLog().size(), 1u);
  const DriverCall line = driverLog()[0];
  ASSERT_EQ(line.n, 2);
  double hx = 0, hy = 0;
  handProjection(4, 0.0, 0.3, hx, hy);
  EXPECT_NEAR(line.x[0] / k, hx, 1e-4);
  EXPECT_NEAR(line.y[0] / k, hy, 1e-4);
  EXPECT_NEAR(line.y[1] / k, hy + 0.2, 1e-4);  // 0.2 farther out along the radius

  driverLog().clear();
  dspaxfapn2(&az, &up, 1);
  ASSERT_EQ(driverLog().size(), 1u);
  EXPECT_NEAR(driverLog()[0].y[0] / k, -hy, 1e-4);        // opposite direction
  EXPECT_NEAR(driverLog()[0].y[1] / k, -hy + 0.2, 1e-4);  // 0.2 closer to the centre

  driverLog().clear();
  dspaxfapn2(&az, &vertical, 1);
  ASSERT_EQ(driverLog().size(), 1u);
  const DriverCall hex = driverLog()[0];
  EXPECT_EQ(hex.op, "deline");
  EXPECT_EQ(hex.n, 7);
  const auto mm = std::minmax_element(hex.y.begin(), hex.y.end());
  // 0.08 user units = 0.12 cm across (corner to corner).
  EXPECT_NEAR((*mm.second - *mm.first) / kDevPerUser, 0.12, 1e-4);

  st = 101;
  sdspaxsymb(st, alt, setupmode::kStore);
  driverLog().clear();
  dspaxfapn2(&az, &down, 1);
  EXPECT_EQ(driverOps(), (std::vector<std::string>{"deline", "deline"}));
  EXPECT_EQ(driverLog()[1].n, 4);  // the arrow head
  EXPECT_NEAR(driverLog()[1].y[2] / k, hy + 0.2, 1e-4);

  // Symbol numbers of 100 or more other than 100 and 101 draw nothing.
  st = 150;
  sdspaxsymb(st, alt, 7);  // a mode outside the rule stores the pair unchecked
  driverLog().clear();
  dspaxfapn2(&az, &down, 1);
  EXPECT_TRUE(driverLog().empty());
}

TEST_F(StereoDrawing, DefaultFrame) {
  repstereo();
  const auto circles = pointLists(200);
  ASSERT_EQ(circles.size() + pointLists(199).size(), 1u);
  std::vector<DriverCall> twos = pointLists(2);
  ASSERT_EQ(twos.size(), 42u);  // 2 diameters, 40 ticks
  EXPECT_NEAR(twos[0].x[0], -kDevPerUser, 1e-3);
  EXPECT_NEAR(twos[0].x[1], kDevPerUser, 1e-3);
  EXPECT_NEAR(twos[1].y[0], -kDevPerUser, 1e-3);
  int at[36] = {};
  for (size_t i = 2; i < twos.size(); ++i) {
    const DriverCall& t = twos[i];
    const double r0 = std::hypot(t.x[0], t.y[0]) / kDevPerUser;
    const double r1 = std::hypot(t.x[1], t.y[1]) / kDevPerUser;
    EXPECT_NEAR(r0, 1.02, 1e-5);
    EXPECT_NEAR(r1, 1.08, 1e-5);
    double a = std::atan2(t.y[0], t.x[0]) / kDeg;
    if (a < 0) a += 360;
    const int k = static_cast<int>(std::lround(a / 10)) % 36;
    EXPECT_NEAR(a, static_cast<double>(std::lround(a / 10)) * 10.0, 1e-3);
    ++at[k];
  }
  for (int k = 0; k < 36; ++k) EXPECT_EQ(at[k], k % 9 == 0 ? 2 : 1) << k * 10;
  const auto labels = texts();
  ASSERT_EQ(labels.size(), 2u);
  EXPECT_EQ(labels[0].text, "North          ");
  EXPECT_NEAR(labels[0].x[0] / kDevPerUser, 0.0, 1e-5);
  EXPECT_NEAR(labels[0].y[0] / kDevPerUser, 1.1, 1e-5);
  EXPECT_EQ(labels[1].text, "East           ");
  EXPECT_NEAR(labels[1].x[0] / kDevPerUser, 1.1, 1e-5);
  EXPECT_NEAR(labels[1].y[0] / kDevPerUser, 0.0, 1e-5);
}

TEST_F(StereoDrawing, FrameOptionsAndDirectNet) {
  projection(3);
  stefram2.ldrawaxis = false;
  stefram2.ldrawtics = false;
  stefram2.llabel[2] = true;
  stefram2.label[2] = "Right upper lbl";
  stefram2.llabel[4] = true;
  stefram2.label[4] = "LL             ";
  float angle = 30.0f;
  stextangle(angle, setupmode::kStore);
  int32_t just = -10;
  stextalign(just, setupmode::kStore);
  driverLog().clear();
  repstereo();
  EXPECT_TRUE(pointLists(2).empty());
  const auto labels = texts();
  ASSERT_EQ(labels.size(), 4u);
  // Direct net: north on +x, east on +y.
  EXPECT_NEAR(labels[0].x[0] / kDevPerUser, 1.1, 1e-5);
  EXPECT_NEAR(labels[1].y[0] / kDevPerUser, 1.1, 1e-5);
  EXPECT_EQ(labels[2].text, "Right uppe");
  EXPECT_NEAR(labels[2].x[0] / kDevPerUser, 0.5, 1e-5);
  EXPECT_NEAR(labels[2].y[0] / kDevPerUser, 1.0, 1e-5);
  EXPECT_EQ(labels[3].text, "LL        ");
  EXPECT_NEAR(labels[3].x[0] / kDevPerUser, -0.5, 1e-5);
  EXPECT_NEAR(labels[3].y[0] / kDevPerUser, -1.0, 1e-5);
  // Text angle and alignment restored.
  EXPECT_FLOAT_EQ(plt2blk.textangle, 30.0f);
  EXPECT_EQ(plt2blk.just, -10);
}

}  // namespace

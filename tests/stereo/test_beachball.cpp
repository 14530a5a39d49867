// The beach-ball command run through the recording driver.
#include <cstring>

#include "console/setupmode.h"
#include "plot/runinfo.h"
#include "tests/stereo/stereo_fixture.h"

namespace {

// Degrees to radians.
constexpr double kDeg = M_PI / 180;

// A small catalogue: planes 1 and 2 of each mechanism and its label.
struct Mechanisms {
  // Parallel arrays, one entry per mechanism, in the layout fpsbchbll takes.
  std::vector<float> s1, d1, r1, s2, d2, r2;
  std::vector<char> labels;
  void add(float s, float d, float r, float sb, float db, float rb, const std::string& label) {
    s1.push_back(s);
    d1.push_back(d);
    r1.push_back(r);
    s2.push_back(sb);
    d2.push_back(db);
    r2.push_back(rb);
    std::string l = label;
    // Pads or cuts each label to exactly 16 characters, for example "N1" followed by 14 spaces, so
    // the labels line up with FixedTexts width 16.
    l.resize(16, ' ');
    labels.insert(labels.end(), l.begin(), l.end());
  }
  int32_t size() const { return static_cast<int32_t>(s1.size()); }
};

// The auxiliary plane of (strike, dip, rake) in degrees, by hand: its
// normal is the slip vector and its slip the normal of the first plane.
void auxiliaryPlane(double s, double d, double r, double& s2, double& d2, double& r2) {
  double n[3], u[3];
  planeVectors(s * kDeg, d * kDeg, r * kDeg, n, u);
  // In the z-down frame, u[2] > 0 means the slip points down. Negating both vectors makes the new
  // normal point up. The P and T axes only change sign, so they stay on the same lines.
  if (u[2] > 0)  // the normal of a plane points upward
    for (int k = 0; k < 3; ++k) {
      u[k] = -u[k];
      n[k] = -n[k];
    }
  // planeVectors gives n[2] = -cos(dip), so the dip of the plane whose normal is u is acos(-u[2]).
  d2 = std::acos(-u[2]);
  // Because n[0] = -sin(d)sin(s) and n[1] = sin(d)cos(s), with sin(d) >= 0, the strike is
  // atan2(-u[0], u[1]).
  s2 = std::atan2(-u[0], u[1]);
  // The cosine of the rake is the new slip (the old normal) projected on the strike direction (cos
  // s, sin s, 0). The sine comes from u[2] = -sin(r)sin(d).
  const double cr = n[0] * std::cos(s2) + n[1] * std::sin(s2);
  const double sr = -n[2] / std::sin(d2);
  r2 = std::atan2(sr, cr) / kDeg;
  s2 /= kDeg;
  d2 /= kDeg;
}

class BeachBall : public StereoTest {
 protected:
  // Resets the beach-ball settings before each test and drops their console output, so each test
  // sees only its own lines.
  void SetUp() override {
    StereoTest::SetUp();
    fpsbchbll(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, FixedTexts(nullptr, 16), 0, 0,
              2, 1, setupmode::kReset);
    cap.clear();
  }
  // Passes the catalogue size both as the data count and as the array size. iangunit 1 gives
  // degrees and 2 gives radians, as the "angles in radians" line in MenuAndExit shows.
  void run(const Mechanisms& m, const std::string& answers, int32_t iangunit = 1) {
    input(answers);
    driverLog().clear();
    fpsbchbll(m.s1.data(), m.d1.data(), m.r1.data(), m.s2.data(), m.d2.data(), m.r2.data(),
              FixedTexts(m.labels.data(), 16), m.size(), m.size(), 2, iangunit, setupmode::kEdit);
  }
  static Mechanisms uniform(int n) {
    Mechanisms m;
    for (int i = 0; i < n; ++i)
      m.add(10, 80, 5, 100.0f, 85.0f, 170.0f, "N" + std::to_string(i + 1));
    return m;
  }
  // Centres (cm) of the primitive circles drawn, in order.
  static std::vector<std::pair<double, double>> netCentres() {
    std::vector<std::pair<double, double>> c;
    for (const DriverCall& call : driverLog())
      if (call.op == "deline" && call.n >= 150) {
        const auto mx = std::minmax_element(call.x.begin(), call.x.end());
        const auto my = std::minmax_element(call.y.begin(), call.y.end());
        c.push_back({(*mx.first + *mx.second) / 2 / kDevPerUser,
                     (*my.first + *my.second) / 2 / kDevPerUser});
      }
    return c;
  }
};

TEST_F(BeachBall, ResetModePrintsOnlyItsBlock) {
  bbsettings.bbplotname = "other.ps";
  bbsettings.axsymbsize = 1.0f;
  fpsbchbll(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, FixedTexts(nullptr, 16), 0, 0,
            2, 1, setupmode::kReset);
  const auto lines = cap.lines();
  // The reset prints exactly four lines and brings back the defaults changed just above.
  ASSERT_EQ(lines.size(), 4u) << text();
  EXPECT_EQ(lines[1], " @ subroutine fpsbchbll  ");
  EXPECT_EQ(lines[3], " INITIALIZING FPS PLOT PARAMETERS");
  EXPECT_EQ(bbsettings.bbplotname, "fps_bb.ps");
  EXPECT_FLOAT_EQ(bbsettings.axsymbsize, 0.3f);
  // The scale holds origin (4, 4) cm and 1.5 cm per user unit, in the argument order of sus2cm1.
  const float scale[6] = {4, 4, 1.5f, 0, 0, 1.5f};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(bbsettings.bbscale[k], scale[k]);
  EXPECT_EQ(bbsettings.ipbtsymb[1][0], 4);
  EXPECT_EQ(bbsettings.ipbtsymb[2][1], -3);
  EXPECT_EQ(runinfo2com.ilevel, 1);
}

TEST_F(BeachBall, MenuAndExit) {
  Mechanisms m = uniform(3);
  // Answering 99 leaves the menu at once: no plot is opened and nothing is drawn.
  run(m, "99\n", 2);
  EXPECT_TRUE(hasLine(" INITIALIZING STEREO FRAME"));
  EXPECT_TRUE(hasLine(" maximum nb of data =      3"));
  EXPECT_TRUE(hasLine(" current nb of data =      3"));
  EXPECT_TRUE(hasLine(" angles in radians  : T"));
  EXPECT_TRUE(hasLine(" plot file name: fps_bb.ps           "));
  EXPECT_TRUE(hasLine(" RUN = PLOT FPS .............1000"));
  EXPECT_TRUE(hasLine(" --------------------------------"));
  EXPECT_FALSE(iocom.lplotf);
  EXPECT_TRUE(driverLog().empty());
  EXPECT_EQ(runinfo2com.ilevel, 1);
}

TEST_F(BeachBall, TwentyNetsToAPageAndPaging) {
  Mechanisms m = uniform(21);
  // Stores a run-information code of 2 before the run. The test checks at the end that the run
  // gives it back.
  int32_t code = 2;
  swpinfo(code, setupmode::kStore);
  run(m, "1000\n0\n99\n");
  EXPECT_EQ(countOps("intplinit"), 1);
  EXPECT_EQ(countOps("intnewpage"), 1);
  EXPECT_TRUE(iocom.lplotf);
  EXPECT_EQ(driverLog()[0].text, "fps_bb.ps");
  EXPECT_TRUE(has(" PLOTTING Page 1/2"));
  EXPECT_TRUE(has(" Data 1 -> 20"));
  EXPECT_TRUE(has(" PLOTTING Page 2/2"));
  EXPECT_TRUE(has(" Data 21 -> 21"));

  // Split the log at the new page.
  auto it = std::find_if(driverLog().begin(), driverLog().end(),
                         [](const DriverCall& c) { return c.op == "intnewpage"; });
  const std::vector<DriverCall> page2(it, driverLog().end());
  driverLog().erase(it, driverLog().end());
  const auto first = netCentres();
  ASSERT_EQ(first.size(), 20u);
  // Columns from the bottom up, then to the right: 4.5 cm apart from (4, 4).
  for (int k = 0; k < 20; ++k) {
    // Five nets to a column. For example k = 7 lies in column 1, row 2, so its centre is (8.5, 13)
    // cm.
    EXPECT_NEAR(first[k].first, 4 + 4.5 * (k / 5), 1e-3) << k;
    EXPECT_NEAR(first[k].second, 4 + 4.5 * (k % 5), 1e-3) << k;
  }
  // Puts back only the page-2 calls, so netCentres sees that page alone.
  driverLog() = page2;
  const auto second = netCentres();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NEAR(second[0].first, 4, 1e-3);
  EXPECT_NEAR(second[0].second, 4, 1e-3);
  // Labels of page 2: the event label 1.8 cm below the net centre.
  bool label = false;
  for (const DriverCall& c : page2)
    if (c.op == "detext2" && c.text == "N21             ") {
      label = true;
      EXPECT_NEAR(c.x[0] / kDevPerUser, 4.0, 1e-3);
      EXPECT_NEAR(c.y[0] / kDevPerUser, 4.0 - 1.8, 1e-3);
    }
  EXPECT_TRUE(label);
  // The run-information code is back.
  swpinfo(code, setupmode::kFetch);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(runinfo2com.ilevel, 1);
}

TEST_F(BeachBall, ExactlyTwentyGiveOnePage) {
  run(uniform(20), "1000\n99\n");
  EXPECT_EQ(countOps("intnewpage"), 0);
  EXPECT_EQ(netCentres().size(), 20u);
  EXPECT_TRUE(has(" PLOTTING Page 1/1"));
  // Each net: 2 great circles of 40 points and 6 axis symbols.
  EXPECT_EQ(pointLists(40).size(), 40u);
}

TEST_F(BeachBall, NoDataOpensThePlotAndDrawsNothing) {
  int32_t code = 0;
  swpinfo(code, setupmode::kStore);
  // Even with no data, the plot is opened (the first call is intplinit). No net and no page line
  // follow.
  run(uniform(0), "1000\n99\n");
  EXPECT_EQ(driverOps().front(), "intplinit");
  EXPECT_TRUE(netCentres().empty());
  EXPECT_FALSE(has("PLOTTING"));
  swpinfo(code, setupmode::kFetch);
  EXPECT_EQ(code, 0);
}

// One mechanism with its auxiliary plane: both sets of P, B, T axes fall on
// the three hand-computed points, with the shapes of P (circle), B (square)
// and T (triangle).
TEST_F(BeachBall, AxesOfAKnownMechanism) {
  const double s = 30, d = 60, r = 45;
  double s2 = 0, d2 = 0, r2 = 0;
  // The auxiliary plane describes the same mechanism, so the axes drawn from plane 2 must coincide
  // with those from plane 1. That is why each axis is expected twice.
  auxiliaryPlane(s, d, r, s2, d2, r2);
  Mechanisms m;
  m.add(s, d, r, static_cast<float>(s2), static_cast<float>(d2), static_cast<float>(r2),
        "2001-02-03 04:05");
  run(m, "1000\n99\n");

  // Hand axes: T = n + u, P = n - u, B = n x u of plane 1.
  double n[3], u[3];
  planeVectors(s * kDeg, d * kDeg, r * kDeg, n, u);
  // The rows are P, B and T, in the order of shape. Closed outlines repeat their first point, so
  // the circle has 20 points, the square 5 and the triangle 4.
  const double vec[3][3] = {{n[0] - u[0], n[1] - u[1], n[2] - u[2]},
                            {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2],
                             n[0] * u[1] - n[1] * u[0]},
                            {n[0] + u[0], n[1] + u[1], n[2] + u[2]}};
  const int shape[3] = {20, 5, 4};
  for (int a = 0; a < 3; ++a) {
    double x = vec[a][0], y = vec[a][1], z = vec[a][2];
    // Turns each axis into the lower hemisphere (z down) before taking its plunge.
    if (z < 0) x = -x, y = -y, z = -z;
    const double len = std::sqrt(x * x + y * y + z * z);
    double hx = 0, hy = 0;
    handProjection(4, std::atan2(y, x), std::asin(z / len), hx, hy);
    // Net centre (4, 4) cm, 1.5 cm per user unit.
    const double ex = 4 + 1.5 * hx, ey = 4 + 1.5 * hy;
    int found = 0;
    for (const DriverCall& c : pointLists(shape[a])) {
      float cx = 0, cy = 0;
      outlineCentre(c, cx, cy);
      if (std::hypot(cx / kDevPerUser - ex, cy / kDevPerUser - ey) < 1e-3) ++found;
    }
    EXPECT_EQ(found, 2) << "axis " << a;
  }
  // The symbols are 0.3 cm across: a triangle's height is 0.75 of it.
  for (const DriverCall& c : pointLists(4)) {
    const auto my = std::minmax_element(c.y.begin(), c.y.end());
    EXPECT_NEAR((*my.second - *my.first) / kDevPerUser, 0.225, 1e-4);
  }
  bool label = false;
  for (const DriverCall& c : texts()) label = label || c.text == "2001-02-03 04:05";
  EXPECT_TRUE(label);
}

TEST_F(BeachBall, AnglesInRadians) {
  Mechanisms deg, radm;
  deg.add(30, 60, 45, 270, 50, 120, "A");
  auto inRadians = [](double degrees) { return static_cast<float>(degrees * kDeg); };
  radm.add(inRadians(30), inRadians(60), inRadians(45), inRadians(270), inRadians(50),
           inRadians(120), "A");
  // The same mechanism is given in degrees and then in radians. Both runs must draw the same two
  // great circles, point for point. plend closes the first plot before the second run.
  run(deg, "1000\n99\n", 1);
  const auto a = pointLists(40);
  plend();
  run(radm, "1000\n99\n", 2);
  const auto b = pointLists(40);
  ASSERT_EQ(a.size(), 2u);
  ASSERT_EQ(b.size(), 2u);
  for (int k = 0; k < 2; ++k)
    for (int i = 0; i < 40; ++i) {
      EXPECT_NEAR(a[k].x[i], b[k].x[i], 1e-3);
      EXPECT_NEAR(a[k].y[i], b[k].y[i], 1e-3);
    }
}

TEST_F(BeachBall, AttributesRestoredOnReturn) {
  openPlot();
  float size = 0.7f, height = 0.9f, angle = 15.0f;
  int32_t just = -10;
  ssymbolsize(size, setupmode::kStore);
  stextsize(height, setupmode::kStore);
  stextalign(just, setupmode::kStore);
  stextangle(angle, setupmode::kStore);
  run(uniform(2), "1000\n2\n99\n");  // draw over the current page
  EXPECT_EQ(countOps("intnewpage"), 0);
  EXPECT_EQ(netCentres().size(), 2u);
  // After the run, the symbol size, text size and alignment are the values set above. The text
  // angle is 0 and the fill style is 1.
  EXPECT_FLOAT_EQ(plt2blk.symbolsize, 0.7f);
  EXPECT_FLOAT_EQ(plt2blk.textsize, 0.9f);
  EXPECT_EQ(plt2blk.just, -10);
  EXPECT_FLOAT_EQ(plt2blk.textangle, 0.0f);
  EXPECT_EQ(plt2blk.ifillstyle, 1);
  EXPECT_TRUE(iocom.lplotf);
}

TEST_F(BeachBall, CloseAndReopen) {
  openPlot();
  // Only one close and one open reach the driver. The message shows that an open was asked while a
  // plot was already open.
  run(uniform(1), "20\n10\n10\n99\n");
  EXPECT_EQ(countOps("intplend"), 1);
  EXPECT_EQ(countOps("intplinit"), 1);
  EXPECT_TRUE(has("Plot file or window is already opened"));
  EXPECT_TRUE(iocom.lplotf);
}

TEST_F(BeachBall, ScalingMovesTheNets) {
  openPlot();
  // Alter the transform: centre (2, 3) cm, 2 cm per user unit.
  run(uniform(2), "11\ny\n2\n3\n2\n0\n0\n2\n1000\n2\n99\n");
  const float expected[6] = {2, 3, 2, 0, 0, 2};
  // The new scale is centre (2, 3) cm and 2 cm per user unit. The second net is 3 user units
  // higher, at y = 3 + 3 x 2 = 9 cm.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(bbsettings.bbscale[k], expected[k]) << k;
  const auto c = netCentres();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_NEAR(c[0].first, 2, 1e-3);
  EXPECT_NEAR(c[0].second, 3, 1e-3);
  EXPECT_NEAR(c[1].first, 2, 1e-3);
  EXPECT_NEAR(c[1].second, 9, 1e-3);  // 3 user units of 2 cm above
  EXPECT_TRUE(hasLine("  SCALING FOR LOWER LEFT STEREO "));
  EXPECT_TRUE(hasLine(" ==============================="));
}

TEST_F(BeachBall, SymbolChoicesEditTheCommandsPairs) {
  run(uniform(1), "310\n10\n6\n99\n99\n20\n-6\n99\n99\n");
  EXPECT_TRUE(hasLine(" choose symbols for P               "));
  EXPECT_TRUE(hasLine(" choose symbols for T               "));
  EXPECT_TRUE(hasLine(" " + std::string(43, ':')));
  // Row 0 is P and row 2 is T. Column 0 is the standard symbol and column 1 the alternate.
  EXPECT_EQ(bbsettings.ipbtsymb[0][0], 6);
  EXPECT_EQ(bbsettings.ipbtsymb[2][1], -6);
  EXPECT_EQ(dspaxbk.istdsymb, 0);  // the block is not touched
}

TEST_F(BeachBall, ProjectionChoice) {
  run(uniform(1), "300\n1\n99\n");
  EXPECT_EQ(sprojtype.iproj, 1);
  EXPECT_TRUE(hasLine(" INITIALIZING WULFF PROJECTION"));
}

TEST_F(BeachBall, CountBeyondTheCapacityDrawsOnlyTheArrays) {
  Mechanisms m = uniform(2);
  input("1000\n99\n");
  // The count passed (5) is larger than the arrays (2). Only the two array entries are drawn, and
  // the page reports "Data 1 -> 2".
  fpsbchbll(m.s1.data(), m.d1.data(), m.r1.data(), m.s2.data(), m.d2.data(), m.r2.data(),
            FixedTexts(m.labels.data(), 16), 2, 5, 2, 1, setupmode::kEdit);
  EXPECT_EQ(netCentres().size(), 2u);
  EXPECT_TRUE(has(" Data 1 -> 2 "));
}

TEST_F(BeachBall, CommandFileHidesTheMenuBody) {
  input("99\n");
  // With this switch off, the menu name and the prompt are still printed, but the menu lines are
  // not.
  iocom.lwito[1] = false;
  Mechanisms m = uniform(1);
  fpsbchbll(m.s1.data(), m.d1.data(), m.r1.data(), m.s2.data(), m.d2.data(), m.r2.data(),
            FixedTexts(m.labels.data(), 16), 1, 1, 2, 1, setupmode::kEdit);
  EXPECT_TRUE(has("fpsbchbll"));
  EXPECT_FALSE(has("RUN = PLOT FPS"));
  EXPECT_TRUE(has("your choice"));
}

}  // namespace

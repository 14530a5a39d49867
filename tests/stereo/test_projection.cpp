// Stereonet projections against hand formulas, and the projection set-ups.
#include "console/setupmode.h"
#include "tests/stereo/stereo_fixture.h"

namespace {

class StereoProjection : public StereoTest {
 protected:
  // Stores the projection through the store mode of sspro and then empties the capture, so that a
  // test's assertions see only the output of the projection itself and not the set-up messages.
  void choose(int32_t iproj) {
    // sspro takes its number by reference and may write it back, so a local copy is passed.
    int32_t p = iproj;
    sspro(p, setupmode::kStore);
    cap.clear();
  }
};

// The reset mode ignores the caller's 1 and installs projection 4, writing 4 back into p. The
// scale 1.4142135 is sqrt(2), so a horizontal direction lands at sqrt(2)*sin(pi/4) = 1.
TEST_F(StereoProjection, StartUpIsRetrogradeSchmidt) {
  int32_t p = 1;
  sspro(p, setupmode::kReset);
  EXPECT_EQ(p, 4);
  EXPECT_EQ(sprojtype.iproj, 4);
  EXPECT_FLOAT_EQ(schmidtparams.rscale, 1.4142135f);
  EXPECT_NEAR(schmidtparams.maxcolat, M_PI, 1e-6);
  const std::vector<std::string> expected = {
      " INITIALIZING STEREOGRAPHIC PROJECTION", " projection number =    4",
      " projection = Schmidt, retrograde X,Y axis"};
  auto lines = cap.lines();
  // std::search requires the three heading lines to appear consecutively and in this order.
  auto it = std::search(lines.begin(), lines.end(), expected.begin(), expected.end());
  EXPECT_NE(it, lines.end()) << text();
  EXPECT_TRUE(hasLine(" INITIALIZING SCHMIDT PROJECTION"));
  EXPECT_TRUE(hasLine(" Azimuthal Equal Area (Lambert,1772)"));
  // Reset prints only the initialisation lines: it shows neither the net's display block nor any
  // menu prompt.
  EXPECT_FALSE(hasLine(" SCHMIDT PROJECTION"));
  EXPECT_FALSE(has("your choice"));
}

// Every projection against the double-precision formulas over a grid of
// downward, horizontal and (slightly) upward directions.
TEST_F(StereoProjection, AgreesWithHandFormulas) {
  // Covers 4 nets × 37 azimuths (-180 to 360 by 15, so wrapped angles are checked too) × 13
  // plunges. The 2e-6 tolerance allows for float against double arithmetic.
  for (int iproj = 1; iproj <= 4; ++iproj) {
    choose(iproj);
    for (int azd = -180; azd <= 360; azd += 15) {
      for (int pld = -30; pld <= 90; pld += 10) {
        const float az = static_cast<float>(azd * M_PI / 180);
        const float pl = static_cast<float>(pld * M_PI / 180);
        float x = 0, y = 0;
        project(az, pl, x, y);
        double hx = 0, hy = 0;
        handProjection(iproj, az, pl, hx, hy);
        EXPECT_NEAR(x, hx, 2e-6) << iproj << " " << azd << " " << pld;
        EXPECT_NEAR(y, hy, 2e-6) << iproj << " " << azd << " " << pld;
      }
    }
  }
}

// Nets 1 and 3 put north (azimuth 0) at (1,0) and east at (0,1); nets 2 and 4 swap them. For every
// net, plunge pi/2 maps to the centre and every horizontal direction maps to the unit circle.
TEST_F(StereoProjection, NorthEastHorizontalAndVertical) {
  struct Case {
    int iproj;
    float nx, ny, ex, ey;
  } cases[] = {{1, 1, 0, 0, 1}, {2, 0, 1, 1, 0}, {3, 1, 0, 0, 1}, {4, 0, 1, 1, 0}};
  // The float nearest pi/2.
  const float halfpi = 1.5707964f;
  for (const Case& c : cases) {
    choose(c.iproj);
    float x = 0, y = 0;
    project(0.0f, 0.0f, x, y);
    EXPECT_NEAR(x, c.nx, 1e-6) << c.iproj;
    EXPECT_NEAR(y, c.ny, 1e-6) << c.iproj;
    project(halfpi, 0.0f, x, y);
    EXPECT_NEAR(x, c.ex, 1e-6) << c.iproj;
    EXPECT_NEAR(y, c.ey, 1e-6) << c.iproj;
    project(1.0f, halfpi, x, y);
    EXPECT_NEAR(std::hypot(x, y), 0.0, 1e-6) << c.iproj;
    for (float az = 0; az < 6.3f; az += 0.5f) {
      project(az, 0.0f, x, y);
      EXPECT_NEAR(std::hypot(x, y), 1.0, 1e-6) << c.iproj << " " << az;
    }
  }
}

// Schmidt, straight up: sqrt(2)*sin((pi/2+pi/2)/2) = sqrt(2), the rim of the whole sphere. Wulff
// at plunge -1.5 gives tan(1.5354), about 28.3. That is why it exceeds 20, and why the tolerance
// is loose near the pole of tan.
TEST_F(StereoProjection, UpwardDirections) {
  choose(4);
  float x = 0, y = 0;
  project(0.3f, -1.5707964f, x, y);
  EXPECT_NEAR(std::hypot(x, y), std::sqrt(2.0), 1e-6);
  choose(2);
  project(0.3f, -1.5f, x, y);
  EXPECT_NEAR(std::hypot(x, y), std::tan((M_PI / 2 + 1.5) / 2), 1e-3);
  EXPECT_GT(std::hypot(x, y), 20.0);
}

TEST_F(StereoProjection, MaximumColatitudeCapsTheRadius) {
  // A net limited to 90 degrees puts an upward direction on the circle of
  // 90 degrees, at its own azimuth.
  float colat = 90.0f;
  // The store mode takes degrees: 90 becomes maxcolat pi/2.
  sschmidt(colat, setupmode::kStore);
  EXPECT_NEAR(schmidtparams.maxcolat, M_PI / 2, 1e-6);
  float x = 0, y = 0;
  // Plunge -0.7 means colatitude pi/2+0.7, beyond the cap, so the point is clamped to radius 1
  // (sqrt(2)*sin(pi/4)) while keeping its azimuth.
  project(0.5f, -0.7f, x, y);
  EXPECT_NEAR(std::hypot(x, y), 1.0, 1e-6);
  EXPECT_NEAR(std::atan2(x, y), 0.5, 1e-6);  // retrograde: x east, y north
  // A downward direction inside the cap is untouched.
  project(0.5f, 0.7f, x, y);
  // Colatitude 0.8708 gives radius sqrt(2)*sin(0.4354), about 0.597.
  EXPECT_NEAR(std::hypot(x, y), std::sqrt(2.0) * std::sin((M_PI / 2 - 0.7) / 2), 1e-6);
}

// spron must accept output arrays that alias its inputs. The results are compared exactly, not
// within a tolerance.
TEST_F(StereoProjection, InPlaceEqualsSeparateArrays) {
  const float az[4] = {0.1f, 1.2f, -2.5f, 3.0f};
  const float pl[4] = {0.0f, 0.4f, 1.1f, 1.5f};
  for (int iproj = 1; iproj <= 4; ++iproj) {
    choose(iproj);
    float x[4], y[4];
    spron(x, y, az, pl, 4);
    float a[4], p[4];
    std::copy(az, az + 4, a);
    std::copy(pl, pl + 4, p);
    spron(a, p, a, p, 4);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(a[i], x[i]) << iproj << " " << i;
      EXPECT_EQ(p[i], y[i]) << iproj << " " << i;
    }
  }
}

// With a count of 0, spron writes nothing.
TEST_F(StereoProjection, NothingForNoPoint) {
  float x = 7, y = 8, az = 1, pl = 1;
  spron(&x, &y, &az, &pl, 0);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(y, 8);
}

TEST_F(StereoProjection, MenuChoosesWulff) {
  input("2\n");
  int32_t p = 1;
  // The menu reports the stored projection 4, not the caller's 1. The answer 2 is then written
  // back to p and stored. Net 2 puts north up, so azimuth 0 lands at y = 1.
  sspro(p, setupmode::kFetchEdit);
  EXPECT_EQ(p, 2);
  EXPECT_EQ(sprojtype.iproj, 2);
  EXPECT_NEAR(wulfparams.maxcolat, M_PI, 1e-6);
  EXPECT_TRUE(hasLine(" STEREOGRAPHIC PROJECTION SET UP"));
  EXPECT_TRUE(hasLine(" current projection number =    4"));
  EXPECT_TRUE(hasLine(" /*****************************/     "));
  // Each net names where north and east point on the page.
  EXPECT_TRUE(hasLine("    direct     X,Y axis ............1 north right, east up"));
  EXPECT_TRUE(hasLine("    retrograde X,Y axis ............2 north up, east right"));
  EXPECT_TRUE(hasLine("    direct     X,Y axis ............3 north right, east up"));
  EXPECT_TRUE(hasLine("    retrograde X,Y axis ............4 north up, east right"));
  EXPECT_TRUE(hasLine(" INITIALIZING WULFF PROJECTION"));
  EXPECT_TRUE(hasLine(" Inversion or stereographic conformal"));
  float x = 0, y = 0;
  project(0.0f, 0.0f, x, y);
  EXPECT_NEAR(y, 1.0, 1e-6);
}

// What the menu says of each net, held to what the net does: its line
// names where north and east point (x to the right, y up), and azimuth 0
// and azimuth 90 (horizontal) project there.
TEST_F(StereoProjection, MenuSaysWhereEachNetPutsNorthAndEast) {
  // An empty answer leaves the menu as it stands. Each net's line is then parsed after its
  // "............N " marker.
  input("\n");
  int32_t p = 4;
  sspro(p, setupmode::kFetchEdit);
  const std::vector<std::string> l = lines();
  struct Direction {
    const char* word;
    float x, y;
  };
  const Direction kWays[2] = {{"right", 1, 0}, {"up", 0, 1}};
  for (int32_t net = 1; net <= 4; ++net) {
    SCOPED_TRACE(net);
    const std::string tail = "............" + std::to_string(net) + " ";
    std::string said;
    for (const std::string& line : l)
      if (line.find(tail) != std::string::npos) said = line.substr(line.find(tail) + tail.size());
    ASSERT_FALSE(said.empty());
    // "north <way>, east <way>"
    ASSERT_EQ(said.rfind("north ", 0), 0u) << said;
    const size_t comma = said.find(", east ");
    ASSERT_NE(comma, std::string::npos) << said;
    // Offset 6 skips "north " and comma+7 skips ", east ". For example, "north up, east right"
    // gives "up" and "right".
    const std::string north = said.substr(6, comma - 6), east = said.substr(comma + 7);
    choose(net);
    for (const auto& [word, az] : {std::pair{north, 0.0f}, std::pair{east, 1.5707964f}}) {
      const Direction* way = nullptr;
      for (const Direction& d : kWays)
        if (word == d.word) way = &d;
      ASSERT_NE(way, nullptr) << word;
      float x = 0, y = 0;
      project(az, 0.0f, x, y);
      EXPECT_NEAR(x, way->x, 1e-6) << word;
      EXPECT_NEAR(y, way->y, 1e-6) << word;
    }
  }
}

// Even with this output flag cleared, the edit mode prints the menu heading. The empty answer
// keeps 3.
TEST_F(StereoProjection, MenuShownWhateverTheOutputLevel) {
  input("\n");
  iocom.lwito[1] = false;
  int32_t p = 3;
  sspro(p, setupmode::kEdit);
  EXPECT_EQ(p, 3);
  EXPECT_TRUE(hasLine(" STEREOGRAPHIC PROJECTION SET UP"));
  EXPECT_EQ(sprojtype.iproj, 3);
}

TEST_F(StereoProjection, InvalidNumberInOddModeIsReportedThenChosen) {
  input("9\n1\n");
  int32_t p = 7;
  // Projection 7 is reported as invalid and a prompt follows: 9 is refused as outside the range,
  // and 1 is accepted, written back to p and stored.
  sspro(p, setupmode::kStore);
  EXPECT_TRUE(hasLine(" iproj =     7")) << text();
  EXPECT_TRUE(hasLine(" NO SUCH PROJECTION AVALAIBLE"));
  EXPECT_TRUE(has("outside"));  // 9 refused by the prompt
  EXPECT_EQ(p, 1);
  EXPECT_EQ(sprojtype.iproj, 1);
}

TEST_F(StereoProjection, SpronRepairsAnInvalidProjection) {
  // spron itself checks the stored number. Given 0, it reports it, prompts, takes 3, and only then
  // projects: net 3 puts north at (1,0).
  sprojtype.iproj = 0;
  input("3\n");
  float x = 0, y = 0;
  project(0.0f, 0.0f, x, y);
  EXPECT_TRUE(hasLine(" iproj =      0")) << text();
  EXPECT_TRUE(hasLine(" NO SUCH PROJECTION AVALAIBLE"));
  EXPECT_EQ(sprojtype.iproj, 3);
  EXPECT_NEAR(x, 1.0, 1e-6);
  EXPECT_NEAR(y, 0.0, 1e-6);
}

TEST_F(StereoProjection, NetSetupModes) {
  float c = 45.0f;
  // The reset writes the default 180 degrees back into c, replacing the caller's 45.
  swulf(c, setupmode::kResetEdit);  // reset, then the display block
  EXPECT_EQ(c, 180.0f);
  EXPECT_TRUE(hasLine(" INITIALIZING WULFF PROJECTION"));
  EXPECT_TRUE(hasLine(" WULFF PROJECTION"));
  cap.clear();
  c = 60.0f;
  sschmidt(c, setupmode::kFetch);  // stores the caller's value, prints nothing
  EXPECT_EQ(c, 60.0f);
  // 60 degrees is stored as pi/3 radians, and c is left as it was.
  EXPECT_NEAR(schmidtparams.maxcolat, M_PI / 3, 1e-6);
  EXPECT_EQ(text(), "");
}

}  // namespace

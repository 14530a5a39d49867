// The epicentre and horizontal-stress symbols: set-up checks, the shapes
// and where they stand, and the symbol attributes the drawers restore.
#include <algorithm>
#include <cmath>
#include <utility>

#include "console/setupmode.h"
#include "plot/attributes.h"
#include "projection/map/shsymbols.h"
#include "tests/projection/map_fixture.h"

namespace {

class ShSymbols : public MapTest {
 protected:
  // A plot open with 1 user unit = 1 cm, user origin at (10, 10) cm.
  void page() {
    openPlot();
    float x0 = 10, y0 = 10, xx = 1, xy = 0, yx = 0, yy = 1;
    sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
  }
  // The polygons drawn, in centimetres relative to the user origin.
  std::vector<std::vector<std::pair<float, float>>> polygons() const {
    std::vector<std::vector<std::pair<float, float>>> v;
    for (const DriverCall& c : driverLog()) {
      if (c.op != "depolygon") continue;
      v.emplace_back();
      for (size_t i = 0; i < c.x.size(); ++i)
        v.back().push_back({c.x[i] / 28.35f - 10.0f, c.y[i] / 28.35f - 10.0f});
    }
    return v;
  }
  void set(float maj, float min, int32_t epi, int32_t isha) {
    smapsh2(maj, min, epi, isha, setupmode::kStore);
  }
};

}  // namespace

TEST_F(ShSymbols, ResetGivesTheDefaults) {
  EXPECT_FLOAT_EQ(mapshpar.sizmaxa, 0.4f);
  EXPECT_FLOAT_EQ(mapshpar.sizmina, 0.13f);
  EXPECT_EQ(mapshpar.iepisymb, -1);
  EXPECT_EQ(mapshpar.isha, 0);
}

TEST_F(ShSymbols, BadValuesAreResetWithAWarningEach) {
  float maj = 0.0f, min = -1.0f;
  int32_t epi = 3, isha = 5;
  smapsh2(maj, min, epi, isha, setupmode::kStore);
  EXPECT_FLOAT_EQ(maj, 0.4f);
  EXPECT_FLOAT_EQ(min, 0.2f);  // not the default 0.13
  EXPECT_EQ(isha, 0);
  EXPECT_EQ(epi, 3);
  EXPECT_EQ(countLine(" ==> RESET TO:"), 3);
  EXPECT_TRUE(hasLine(" sizmina =      0.200"));
  EXPECT_TRUE(hasLine(" isha =      5"));
}

TEST_F(ShSymbols, MenuRefusesAnShTypeOutsideItsRange) {
  input("40\n3\n-2\n99\n");
  float maj = 0, min = 0;
  int32_t epi = 0, isha = 0;
  smapsh2(maj, min, epi, isha, setupmode::kFetchEdit);
  EXPECT_EQ(isha, -2);
  EXPECT_EQ(mapshpar.isha, -2);
  EXPECT_TRUE(hasLine(" +2 => Shmax only"));
}

TEST_F(ShSymbols, StrikeSlipSymbolsStandOnTheVerticalAndHorizontalAxes) {
  page();
  const float x = 0, y = 0, az = 0;
  const int32_t isv = 2;
  dmapsh2(&x, &y, &az, &isv, 1);
  const auto p = polygons();
  // Epicentre circle, two SHmax arrows, two Shmin arrows.
  ASSERT_EQ(p.size(), 5u);
  // SHmax: the tips 0.4 cm above and below the point, tails 2.4 cm away.
  EXPECT_NEAR(p[1][0].first, 0.0f, 1e-4);
  EXPECT_NEAR(p[1][0].second, 0.4f, 1e-4);
  EXPECT_NEAR(p[1][3].second, 2.4f, 1e-4);
  EXPECT_NEAR(p[2][0].second, -0.4f, 1e-4);
  // Shmin: arrows pointing outward on the horizontal axis, tips at 2.4 cm,
  // tails at 0.4 cm.
  EXPECT_NEAR(p[3][0].first, -2.4f, 1e-4);
  EXPECT_NEAR(p[3][0].second, 0.0f, 1e-4);
  EXPECT_NEAR(p[3][3].first, -0.4f, 1e-4);
  EXPECT_NEAR(p[4][0].first, 2.4f, 1e-4);
}

TEST_F(ShSymbols, MinorShminArrowStartsAtTheMajorGap) {
  set(0.4f, 0.13f, 0, 1);
  page();
  const float x = 0, y = 0, az = 0;
  const int32_t isv = 1;  // normal: SHmax bars, Shmin arrows
  dmapsh2(&x, &y, &az, &isv, 1);
  const auto p = polygons();
  ASSERT_EQ(p.size(), 4u);  // no epicentre symbol for type 0
  // Major SHmax bar from 0.4 to 2.4 cm up the page.
  EXPECT_NEAR(p[0][0].second, 0.4f, 1e-4);
  EXPECT_NEAR(p[0][1].second, 2.4f, 1e-4);
  // Minor Shmin arrow (length 0.65 cm): tip at 0.4 + 0.65, tail at 0.4.
  EXPECT_NEAR(p[2][0].first, -1.05f, 1e-4);
  EXPECT_NEAR(p[2][3].first, -0.4f, 1e-4);
}

TEST_F(ShSymbols, ShTypesTwoAndMinusTwoDrawOneKindOnly) {
  const float x = 0, y = 0, az = 0.3f;
  const int32_t isv = 3;
  set(0.4f, 0.13f, 0, 2);
  page();
  dmapsh2(&x, &y, &az, &isv, 1);
  EXPECT_EQ(countOps("depolygon"), 2);
  set(0.4f, 0.13f, 0, -2);
  driverLog().clear();
  dmapsh2(&x, &y, &az, &isv, 1);
  const auto p = polygons();
  ASSERT_EQ(p.size(), 2u);
  // Reverse regime: Shmin bars of major length (2 cm).
  const float dx = p[0][1].first - p[0][0].first, dy = p[0][1].second - p[0][0].second;
  EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), 2.0f, 1e-4);
}

TEST_F(ShSymbols, RegimeOutsideOneToThreeDrawsBarsWithWarnings) {
  page();
  const float x = 0, y = 0, az = 0;
  const int32_t isv = 7;
  dmapsh2(&x, &y, &az, &isv, 1);
  EXPECT_TRUE(hasLine(" => will plot bars for Shmax"));
  EXPECT_TRUE(hasLine(" => will plot bars for Shmin"));
  EXPECT_TRUE(hasLine(" isv     =    7"));
  const auto p = polygons();
  ASSERT_EQ(p.size(), 5u);
  for (size_t i = 1; i < p.size(); ++i) EXPECT_EQ(p[i].size(), 4u) << i;
}

TEST_F(ShSymbols, DrawersRestoreTheSymbolAttributes) {
  set(0.4f, 0.13f, 0, 0);
  page();
  float size = 0.77f;
  int32_t type = 6;
  ssymbolsize(size, setupmode::kStore);
  ssymboltype(type, setupmode::kStore);
  const float x = 0, y = 0, az = 0;
  const int32_t isv = 2;
  dmapstloc(&x, &y, 1);  // type 0: drawn, as a circle
  EXPECT_EQ(countOps("depolygon") + countOps("deline"), 1);
  dmapsh2(&x, &y, &az, &isv, 1);
  ssymbolsize(size, setupmode::kFetch);
  ssymboltype(type, setupmode::kFetch);
  EXPECT_FLOAT_EQ(size, 0.77f);
  EXPECT_EQ(type, 6);
}

TEST_F(ShSymbols, ShminAlongItsOwnDirectionAndNoPairWithoutOne) {
  set(0.4f, 0.13f, 0, 0);
  page();
  const float x = 0, y = 0, az = 0;
  const int32_t isv = 2;  // strike-slip: arrows both ways
  // Shmin at 60 degrees clockwise from up, not at right angles to SHmax:
  // the outer tip of its first arrow 2.4 cm away along 240 degrees, the
  // second's along 60.
  const float azmin = static_cast<float>(60 * 3.14159265358979 / 180);
  dmapsh2(&x, &y, &az, &isv, 1, &azmin);
  auto p = polygons();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_NEAR(p[0][0].second, 0.4f, 1e-4);  // SHmax as before
  EXPECT_NEAR(p[2][0].first, -2.4f * std::sin(60 * 3.14159265 / 180), 1e-4);
  EXPECT_NEAR(p[2][0].second, -2.4f * std::cos(60 * 3.14159265 / 180), 1e-4);
  EXPECT_NEAR(p[3][0].first, 2.4f * std::sin(60 * 3.14159265 / 180), 1e-4);
  // A direction that could not be had: that pair is left out.
  const float none = std::nanf("");
  driverLog().clear();
  dmapsh2(&x, &y, &az, &isv, 1, &none);
  EXPECT_EQ(polygons().size(), 2u);
  driverLog().clear();
  dmapsh2(&x, &y, &none, &isv, 1, &azmin);
  p = polygons();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(p[0][0].second, -2.4f * std::cos(60 * 3.14159265 / 180), 1e-4);
}

// How far the stress symbols of one point reach above it, with sizes 0.2
// and 0.1 (L = 1 cm, l = 0.5 cm, gap 0.2 cm) and a pen of 0.02 cm: the
// symbols' far ends stand at g + L = 1.2 cm (g + l = 0.7 cm when small)
// from the point. Up the page lie an arrow's tail (its corners of 86.8
// degrees: half the pen over sin 43.41 = 0.687216), a bar's end (right
// angles), or an arrow's tip (53.13 degrees: over sin 26.57 = 0.447214);
// arrows lying across reach 6/28 cm with the barb's corner of 36.87
// degrees (over sin 18.43 = 0.316228). Nothing drawn reaches nothing.
TEST_F(ShSymbols, InkAboveThePointByDirectionRegimeAndShType) {
  float pen = 0.02f;
  slinewidth(pen, setupmode::kStore);
  const float up = 0.0f, across = static_cast<float>(3.14159265358979 / 2);
  const float none = std::nanf("");
  struct Case {
    const char* name;
    int32_t isha, isv;
    float azshmax;
    const float* azshmin;
    float top;
  } cases[] = {
      {"SHmaxArrowTailsUp", 0, 2, up, nullptr, 1.2f + 0.01f / 0.687216f},
      {"SHmaxBarsUp", 0, 1, up, nullptr, 1.2f + 0.01f * 1.4142136f},
      {"ShminArrowTipsUp", 0, 2, across, nullptr, 1.2f + 0.01f / 0.447214f},
      {"SmallSHmaxUp", -1, 2, up, nullptr, 0.7f + 0.01f / 0.687216f},
      {"SmallShminUp", 1, 2, across, nullptr, 0.7f + 0.01f / 0.447214f},
      {"SHmaxOnly", 2, 3, up, nullptr, 1.2f + 0.01f / 0.687216f},
      {"ShminOnlyAcross", -2, 2, up, nullptr, 6.0f / 28 + 0.01f / 0.316228f},
      {"BothAcross", 0, 2, across, &across, 6.0f / 28 + 0.01f / 0.316228f},
      {"ShminWithoutADirection", 0, 2, across, &none, 6.0f / 28 + 0.01f / 0.316228f},
      {"NoDirectionAtAll", 0, 2, none, &none, 0.0f},
  };
  for (const Case& c : cases) {
    set(0.2f, 0.1f, 0, c.isha);
    const InkReach ink = shInk(c.azshmax, c.isv, c.azshmin);
    EXPECT_NEAR(ink.above, c.top, 1e-5) << c.name;
    // Each pair is the same turned by half a turn about the point: it
    // reaches as far below.
    EXPECT_NEAR(ink.below, c.top, 1e-5) << c.name;
  }
}

// Turned by a quarter, the symbols reach as far to the side as they
// reached up: SHmax pointing east reaches right as SHmax pointing north
// reaches up; Shmin then lies north-south, as far up as it reached right.
TEST_F(ShSymbols, InkToTheSideIsTheInkUpTurnedByAQuarter) {
  float pen = 0.03f;
  slinewidth(pen, setupmode::kStore);
  const float quarter = static_cast<float>(3.14159265358979 / 2);
  for (int32_t isha = -2; isha <= 2; ++isha)
    for (int32_t isv = 1; isv <= 3; ++isv)
      for (float az : {0.0f, 0.4f, 1.1f}) {
        set(0.3f, 0.12f, 0, isha);
        const InkReach north = shInk(az, isv, nullptr);
        const InkReach east = shInk(az + quarter, isv, nullptr);
        EXPECT_NEAR(east.right, north.above, 1e-5) << isha << " " << isv << " " << az;
        EXPECT_NEAR(east.above, north.left, 1e-5) << isha << " " << isv << " " << az;
        EXPECT_NEAR(east.left, north.below, 1e-5) << isha << " " << isv << " " << az;
      }
}

// The bound the map run skips far events with: no direction, regime, Sh
// type or pair of sizes (the minor one larger too) reaches past it on any
// side.
TEST_F(ShSymbols, NoInkReachesOverItsBound) {
  for (float pen : {0.05f, 0.011f, 0.3f}) {
    slinewidth(pen, setupmode::kStore);
    for (const auto& sizes : {std::pair<float, float>{0.2f, 0.1f}, {0.1f, 0.4f}, {1.5f, 1.5f},
                              {0.005f, 0.002f}, {40.0f, 100.0f}})
      for (int32_t isha = -2; isha <= 2; ++isha) {
        set(sizes.first, sizes.second, 0, isha);
        const float most = shInkAtMost();
        for (int32_t isv = 0; isv <= 3; ++isv)
          for (int deg = 0; deg < 360; deg += (pen == 0.05f ? 1 : 5)) {
            const float az = static_cast<float>(deg * 3.14159265358979 / 180);
            const float across = az + 1.0f;
            for (const InkReach& r : {shInk(az, isv, nullptr), shInk(az, isv, &across)})
              for (float reach : {r.left, r.right, r.below, r.above})
                EXPECT_LE(reach, most) << deg << " " << isv << " " << isha << " " << pen;
          }
      }
  }
}

// The bound is the farthest a pair reaches, not much more: the major
// arrows of the strike-slip regime (sizes 0.4 and 0.2, pen 0.02) lie along
// the page's axes at 0 degrees, their tails g + L = 2.4 cm out with
// barbs 6/28 L aside (2.4093 cm from the point) and the Shmin arrows'
// tips 1.2 L = 2.4 cm out; a miter of the pen at its limit adds 0.1.
TEST_F(ShSymbols, TheBoundIsTheFarthestVertexAndAMiter) {
  float pen = 0.02f;
  slinewidth(pen, setupmode::kStore);
  set(0.4f, 0.2f, 0, 0);
  const double far = std::hypot(2.4, 3.0 / 28.0 * 2.0);
  EXPECT_NEAR(shInkAtMost(), (far + 0.1) * 1.001 + 1e-4, 1e-5);
  // Every pair reaches no more than that on any side, and the turns bring
  // some side to within the miter and a hair of it.
  float reached = 0.0f;
  for (int deg = 0; deg < 360; ++deg) {
    const InkReach r = shInk(static_cast<float>(deg * 3.14159265358979 / 180), 2, nullptr);
    reached = std::max({reached, r.left, r.right, r.below, r.above});
  }
  EXPECT_LE(reached, shInkAtMost());
  EXPECT_GT(reached, static_cast<float>(far));
}

// The shapes whose ink is measured are kept for the next call and built
// again when the sizes change: SHmax bars pointing up reach g + L and
// half the pen over the sine of 45 degrees above the point, L five times
// the major size and g a fifth of L (6 times the size: 1.2 cm at 0.2,
// 2.4 cm at 0.4); small ones (Sh type -1) g + l, l five times the minor
// size.
TEST_F(ShSymbols, TheMeasuredShapesFollowTheSizes) {
  float pen = 0.02f;
  slinewidth(pen, setupmode::kStore);
  const float miter = 0.01f * 1.4142136f;
  for (float major : {0.2f, 0.4f, 0.2f}) {
    set(major, 0.1f, 0, 2);
    EXPECT_NEAR(shInk(0.0f, 1, nullptr).above, 6.0f * major + miter, 1e-5) << major;
  }
  for (float minor : {0.1f, 0.2f, 0.1f}) {
    set(0.4f, minor, 0, -1);
    EXPECT_NEAR(shInk(0.0f, 1, nullptr).above, 0.4f + 5.0f * minor + miter, 1e-5) << minor;
  }
}

// The shapes drawn are kept for the next point and built again when the
// map's scale changes: a SHmax bar of major size 0.4 is 2 cm long and
// starts 0.4 cm from the point on the page, whether a user unit is 1 cm,
// 0.25 cm or 1 cm again.
TEST_F(ShSymbols, TheDrawnShapesFollowTheScale) {
  set(0.4f, 0.13f, 0, 2);
  page();
  for (float unit : {1.0f, 0.25f, 1.0f}) {
    float x0 = 10, y0 = 10, xx = unit, xy = 0, yx = 0, yy = unit;
    sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
    driverLog().clear();
    const float x = 0, y = 0, az = 0;
    const int32_t isv = 1;
    dmapsh2(&x, &y, &az, &isv, 1);
    const auto p = polygons();
    ASSERT_EQ(p.size(), 2u) << unit;
    EXPECT_NEAR(p[0][0].second, 0.4f, 1e-4) << unit;
    EXPECT_NEAR(p[0][1].second, 2.4f, 1e-4) << unit;
  }
}

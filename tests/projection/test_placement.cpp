// Each projection row's placement against the geometry worked out by hand:
// which points it takes in (the hemisphere of a centre, a perspective's
// horizon, the largest angle from the centre, the transverse Mercator's
// half, the modified polyconic's meridians before they turn over), what
// the fit reads from it (whether the formula goes on smoothly past the
// edge, the point an oblique map sends round its rim, the cosine of the
// distance and its least value), and what the rows' dialogues ask for.
#include <algorithm>
#include <cmath>
#include <string>

#include "projection/list/projlist.h"
#include "projection/list/visibility.h"
#include "projection/formulas/projstate.h"
#include "tests/projection/proj_fixture.h"

namespace {

// The central meridian of the maps that have one (degrees).
constexpr double kMeridian = 30;

class Placements : public ProjTest {
 protected:
  // Projection iproj set up silently: the central meridian kMeridian, the
  // oblique centre (clon, 45), the parallels 30 and 60, the map's origin at
  // its centre (the pole for the polar maps), and the central angle `angle`
  // degrees (a perspective's angle of view, the others' largest angle from
  // the centre, stored as it is, out of range too).
  const projlist::Placement& use(int32_t iproj, double angle, double clon = 0) {
    const bool polar = iproj == 5 || iproj == 7 || iproj == 9 || iproj == 11 || iproj == 17;
    const bool oblique = iproj == 6 || iproj == 8 || iproj == 10 || iproj == 12 || iproj == 18;
    std::string settings = "lonp1=" + std::to_string(kMeridian) + " latp1=30 latp2=60" +
                           " clon=" + std::to_string(clon) + " clat=45";
    if (polar) settings += " lon0=0 lat0=90";
    else if (oblique) settings += " lon0=" + std::to_string(clon) + " lat0=45";
    else settings += " lon0=" + std::to_string(kMeridian) + " lat0=0";
    setUpProjection("", settings, iproj);
    llpparam.angp = r(angle);
    if (iproj == 11 || iproj == 12) spers2();
    return projlist::row(iproj)->placement;
  }
};

bool places(const projlist::Placement& p, double lon, double lat) {
  return placement::places(p, r(lon), r(lat));
}

// Rows, their central angle, a point (degrees) and whether it is placed.
// The oblique centre is (0, 45), the central meridian 30: a point's
// distance from the centre is worked out on the meridian through it (45 -
// lat to the south on the meridian 0, 135 - lat beyond the pole on the
// meridian 180) or by the cosine rule (cos d = cos 45 cos lat cos lon +
// sin 45 sin lat; on the transverse Mercator cos(lon - 30) cos lat).
struct PointCase {
  int32_t iproj;
  double angle;
  double lon, lat;
  bool placed;
};

const PointCase kPoints[] = {
    // Transverse Mercator: the half within 90 degrees of (30, 0), its edge
    // placed (the pole lies on it).
    {1, 180, 119.9, 0, true}, {1, 180, 120.1, 0, false}, {1, 180, -59.9, 0, true},
    {1, 180, -60.1, 0, false}, {1, 180, 120, 0, true}, {1, 180, 123, 90, true},
    {1, 180, 100, 60, true}, {1, 180, -150, 89.9, false}, {1, 180, 210, 10, false},
    {2, 180, 119.9, 0, true}, {2, 180, 120.1, 0, false}, {2, 180, 210, 10, false},
    // Orthographic oblique: within 90 degrees of (0, 45), 90 itself placed.
    {10, 180, 0, -45, true}, {10, 180, 0, -45.1, false}, {10, 180, 180, 45.1, true},
    {10, 180, 180, 44.9, false}, {10, 180, 90, 0, true}, {10, 180, 80, 0, true},
    {10, 180, 100, 0, false}, {10, 180, 180, -45, false}, {10, 180, 0, 45, true},
    // Gnomonic: the open hemisphere, 90 degrees itself left out.
    {18, 180, 0, -45, false}, {18, 180, 0, -44.9, true}, {18, 180, 180, 45.1, true},
    {18, 180, 180, 44.9, false}, {18, 180, 90, 0, false}, {18, 180, 80, 0, true},
    {18, 180, 0, 45, true},
    {17, 180, 0, 0, false}, {17, 180, -100, 0, false}, {17, 180, 77, 0.1, true},
    {17, 180, 77, -0.1, false}, {17, 180, 0, 90, true},
    // Orthographic polar: the northern hemisphere (the equator placed) and
    // the largest angle, the nearer of the two.
    {9, 180, 0, 0, true}, {9, 180, 10, 0.1, true}, {9, 180, 10, -0.1, false},
    {9, 60, 0, 30.1, true}, {9, 60, 0, 29.9, false}, {9, 120, 0, 0.1, true},
    {9, 120, 0, -0.1, false}, {9, 120, 0, -20, false}, {9, 200, 0, -20, false},
    {9, -10, 0, 90, false},
    // Equal-area and stereographic polar: the largest angle from the North
    // Pole, the whole sphere from half a turn, nothing below 0.
    {5, 120, 50, -29.9, true}, {5, 120, 50, -30.1, false}, {5, 90, 45, 0.1, true},
    {5, 90, 45, -0.1, false}, {5, 180, 0, -90, true}, {5, 200, 0, -90, true},
    {5, -10, 0, 90, false},
    {7, 120, 50, -29.9, true}, {7, 120, 50, -30.1, false}, {7, 180, 0, -90, true},
    {7, -10, 0, 90, false},
    // Equal-area and stereographic oblique: the largest angle from (0, 45).
    {6, 30, 0, 74.9, true}, {6, 30, 0, 75.1, false}, {6, 30, 0, 15.1, true},
    {6, 30, 0, 14.9, false}, {6, 30, 180, 75, false}, {6, 90, 0, -44.9, true},
    {6, 90, 0, -45.1, false}, {6, 180, 180, -45, true}, {6, 200, 180, -45, true},
    {6, -10, 0, 45, false},
    {8, 30, 0, 74.9, true}, {8, 30, 0, 75.1, false}, {8, 180, 180, -45, true},
    {8, -10, 0, 45, false},
    // Perspectives: the horizon of the angle of view a lies where the
    // cosine of the distance is sin(a/2) (the tangents from the viewpoint
    // at R / sin(a/2) from the centre of the earth): 60 degrees from the
    // centre for a = 60, 30 for a = 120.
    {11, 60, 0, 30.1, true}, {11, 60, 0, 29.9, false}, {11, 120, 0, 60.1, true},
    {11, 120, 0, 59.9, false},
    {12, 60, 0, -14.9, true}, {12, 60, 0, -15.1, false}, {12, 60, 180, 75.1, true},
    {12, 60, 180, 74.9, false}, {12, 120, 0, 15.1, true}, {12, 120, 0, 14.9, false},
    // Modified polyconic with the parallels 30 and 60: its meridians turn
    // over 170.5 degrees from the central one.
    {14, 180, 199, 45, true}, {14, 180, 202, 45, false}, {14, 180, -139, -20, true},
    {14, 180, -142, -20, false}, {14, 180, 30, 80, true}, {14, 180, 210, 0, false},
};

}  // namespace

// What a row's dialogues ask for: the projections whose banners list a
// central meridian as their own parameter, an oblique centre (a central
// meridian and a central parallel), a maximum angle from the centre.
TEST(ProjectionList, RowsSayWhatTheirDialoguesAskFor) {
  using projlist::Dlg;
  for (int32_t k = 1; k <= 25; ++k) {
    const projlist::Row& row = *projlist::row(k);
    auto asks = [&row](Dlg d) {
      return std::find(row.dialogues.begin(), row.dialogues.end(), d) != row.dialogues.end();
    };
    const bool meridian = k <= 4 || k == 13 || k == 14 || k == 24 || k == 25;
    const bool oblique = k == 6 || k == 8 || k == 10 || k == 12 || k == 18;
    const bool angle = k >= 5 && k <= 9;
    EXPECT_EQ(row.centralMeridian, meridian) << k;
    EXPECT_EQ(row.centralMeridian, asks(Dlg::Long1)) << k;
    EXPECT_EQ(row.obliqueCentre, oblique) << k;
    EXPECT_EQ(row.obliqueCentre, asks(Dlg::Oblique)) << k;
    EXPECT_EQ(row.largestAngle, angle) << k;
    EXPECT_EQ(row.largestAngle, asks(Dlg::Angle1)) << k;
  }
}

// The points each placement takes in, and the distance test the fit reads
// from it taking in the same.
TEST_F(Placements, TakeInThePointsOfTheirGeometry) {
  for (const PointCase& c : kPoints) {
    const projlist::Placement& p = use(c.iproj, c.angle);
    EXPECT_EQ(places(p, c.lon, c.lat), c.placed)
        << c.iproj << " a = " << c.angle << " at (" << c.lon << ", " << c.lat << ")";
    float (*cosine)(float, float) = nullptr;
    float least = 0;
    if (placement::distanceTest(p, cosine, least)) {
      const bool within = least == -INFINITY || cosine(r(c.lon), r(c.lat)) >= least;
      EXPECT_EQ(within, c.placed) << c.iproj << " (" << c.lon << ", " << c.lat << ")";
    }
  }
  // The rows with no placement of their own place every point.
  for (int32_t k : {3, 4, 13, 15, 16, 19, 20, 21, 22, 23, 24, 25}) {
    const projlist::Placement& p = use(k, 180);
    for (double lon : {-150.0, 30.0, 210.0}) {
      for (double lat : {-90.0, -30.0, 0.0, 89.0}) EXPECT_TRUE(places(p, lon, lat)) << k;
    }
  }
}

// The fit bounds the cells that a placement's edge crosses by the formula's
// places of the points just hidden where the formula goes on smoothly past
// it: there two points half a degree either side of the edge have images
// drawn and near each other. The transverse Mercator's formula jumps half
// a turn across the map there (or stops, on the ellipsoid), the gnomonic's
// runs off to infinity.
TEST_F(Placements, SmoothPastTheEdgeWhereTheFormulaGoesOnSmoothly) {
  struct EdgeCase {
    int32_t iproj;
    double angle;
    double lonIn, latIn, lonOut, latOut;  // half a degree inside, outside
    bool smooth;
  };
  const EdgeCase cases[] = {
      {1, 180, 119.5, 0, 120.5, 0, false},  {2, 180, 119.5, 0, 120.5, 0, false},
      {5, 120, 0, -29.5, 0, -30.5, true},   {7, 120, 0, -29.5, 0, -30.5, true},
      {6, 120, 0, -74.5, 0, -75.5, true},   {8, 120, 0, -74.5, 0, -75.5, true},
      {9, 180, 0, 0.5, 0, -0.5, true},      {10, 180, 0, -44.5, 0, -45.5, true},
      {11, 60, 0, 30.5, 0, 29.5, true},     {12, 60, 0, -14.5, 0, -15.5, true},
      {17, 180, 0, 0.5, 0, -0.5, false},    {18, 180, 0, -44.5, 0, -45.5, false},
  };
  for (const EdgeCase& c : cases) {
    const projlist::Placement& p = use(c.iproj, c.angle);
    ASSERT_TRUE(places(p, c.lonIn, c.latIn)) << c.iproj;
    ASSERT_FALSE(places(p, c.lonOut, c.latOut)) << c.iproj;
    float xi = 0, yi = 0, xo = 0, yo = 0;
    proj(c.lonIn, c.latIn, xi, yi);
    proj(c.lonOut, c.latOut, xo, yo);
    const bool near = mapdrawable(xi, yi) && mapdrawable(xo, yo) &&
                      std::hypot(xo - xi, yo - yi) < 0.5;
    EXPECT_EQ(near, c.smooth) << c.iproj << ": " << xi << " " << yi << " to " << xo << " " << yo;
    EXPECT_EQ(placement::smoothPast(p), c.smooth) << c.iproj;
  }
  for (int32_t k : {3, 4, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25})
    EXPECT_FALSE(placement::smoothPast(use(k, 180))) << k;
}

// The oblique equal-area and stereographic maps send the antipode of their
// centre round the whole rim (or to infinity): two points a fifth of a
// degree either side of it on the great circle through the centre land on
// opposite sides of the map, a hundred times farther apart than two such
// points round the centre. Centre (30, 45): antipode (210, -45).
TEST_F(Placements, TheObliqueMapsWithALargestAngleNameTheirRimPoint) {
  for (int32_t k = 1; k <= 25; ++k) {
    const projlist::Placement& p = use(k, 180, 30);
    float lon = 0, lat = 0;
    const bool rim = placement::rimPoint(p, lon, lat);
    EXPECT_EQ(rim, k == 6 || k == 8) << k;
    if (!rim) continue;
    EXPECT_NEAR(std::remainder(lon - dr(210), 2 * kPi), 0.0, 1e-5) << k;
    EXPECT_NEAR(lat, dr(-45), 1e-5) << k;
    auto apart = [this](double meridian, double lat1, double lat2) {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      proj(meridian, lat1, x1, y1);
      proj(meridian, lat2, x2, y2);
      return std::hypot(x2 - x1, y2 - y1);
    };
    EXPECT_GT(apart(210, -44.8, -45.2), 100 * apart(30, 44.8, 45.2)) << k;
  }
}

// The distance test the fit reads: the cosine of a point's distance from
// the centre (the pole, the oblique centre (0, 45), the point (30, 0) of
// the transverse Mercator) and the least cosine placed, for the closed
// placements; none for the gnomonic's open hemisphere, the modified
// polyconic and the rows that place every point.
TEST_F(Placements, DistanceTestsGiveTheCosineAndItsLeastValue) {
  struct DistanceCase {
    int32_t iproj;
    double angle;
    double lon, lat;
    double cosine;  // of the point's distance from the centre
    double least;
  };
  const double h = std::sqrt(0.5);
  const DistanceCase cases[] = {
      {1, 180, 90, 0, 0.5, 0},      {2, 180, 30, 60, 0.5, 0},     {5, 120, 0, 30, 0.5, -0.5},
      {5, 180, 0, 0, 0, -INFINITY}, {5, 200, 0, 0, 0, -INFINITY}, {5, -10, 0, 0, 0, INFINITY},
      {7, 60, 80, 60, 0.866025, 0.5}, {6, 90, 180, 45, 0, 0},     {8, 120, 0, 0, h, -0.5},
      {9, 120, 0, 30, 0.5, 0},      {9, 60, 0, 30, 0.5, 0.5},     {9, 200, 0, 30, 0.5, 0},
      {10, 180, 0, 0, h, 0},        {11, 60, 0, 60, 0.866025, 0.5},
      {12, 120, 180, 45, 0, 0.866025},
  };
  for (const DistanceCase& c : cases) {
    const projlist::Placement& p = use(c.iproj, c.angle);
    float (*cosine)(float, float) = nullptr;
    float least = 0;
    ASSERT_TRUE(placement::distanceTest(p, cosine, least)) << c.iproj;
    EXPECT_NEAR(cosine(r(c.lon), r(c.lat)), c.cosine, 1e-5) << c.iproj;
    if (std::isinf(c.least)) {
      EXPECT_EQ(least, c.least) << c.iproj << " a = " << c.angle;
    } else {
      EXPECT_NEAR(least, c.least, 1e-5) << c.iproj << " a = " << c.angle;
    }
  }
  for (int32_t k : {3, 4, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}) {
    float (*cosine)(float, float) = nullptr;
    float least = 0;
    EXPECT_FALSE(placement::distanceTest(use(k, 180), cosine, least)) << k;
  }
}

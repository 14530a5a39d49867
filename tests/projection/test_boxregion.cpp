// The visible region of the grid box and the fit's extent that holds it:
// horizons between the grid's lines, fits that already hold their box,
// regions that run off towards infinity.
#include <cmath>
#include <string>

#include "console/setupmode.h"
#include "projection/boxregion.h"
#include "projection/grid.h"
#include "projection/maputil.h"
#include "tests/projection/map_fixture.h"

namespace {

class BoxRegion : public MapTest {};

}  // namespace

// A horizon between the grid's parallels: the world box -180..180 by
// -80..80 with parallels 32 degrees apart (80 S, 48 S, 16 S, 16 N, 48 N,
// 80 N) and lines of 3 intervals, so that neither a parallel nor a vertex
// of a meridian lies on the horizon. The fit holds the horizon all round
// the pole: on the unit sphere, with the start-up origin (0, 45) placed at
// distance r0 below the centre (y0 = -r0, by hand):
//   orthographic       horizon at the equator, radius sin 90 = 1,
//                      r0 = sin 45 = 0.707107;
//   perspective (60)   horizon at 60 degrees from the pole (cos c = sin 30),
//                      on the circle of radius 1, r0 = cos 30 sin 45 /
//                      (1 - sin 30 cos 45) = 0.947290;
//   equal-area (90)    the largest distance 90 degrees, radius sin 45 =
//                      0.707107, r0 = sin 22.5 = 0.382683.
// The grid's own lines reach no farther than the parallel 16 N (radius
// cos 16 = 0.961 on the orthographic) or 48 N (0.922 on the perspective).
TEST_F(BoxRegion, TheFitHoldsTheHorizonBetweenTheGridsLines) {
  struct Case {
    int32_t iproj;
    double angle;
    double radius, r0;
  };
  for (const Case& c : {Case{9, 180, 1.0, 0.707107}, Case{11, 60, 1.0, 0.947290},
                        Case{5, 90, 0.707107, 0.382683}}) {
    useProjection(c.iproj, c.angle);
    storeBox(-180, 180, -80, 80, 32);
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool bounded = false;
    extrllgrid(xmin, ymin, xmax, ymax, &bounded);
    EXPECT_TRUE(bounded) << c.iproj;
    EXPECT_NEAR(xmin, -c.radius, 1e-5) << c.iproj;
    EXPECT_NEAR(xmax, c.radius, 1e-5) << c.iproj;
    EXPECT_NEAR(ymin, -c.radius + c.r0, 1e-5) << c.iproj;
    EXPECT_NEAR(ymax, c.radius + c.r0, 1e-5) << c.iproj;
  }
}

// A box on a cylinder is a rectangle of the map whose corners the grid
// already holds: the fit is the projected corners to the last bit, however
// finely the region is sampled (a sample a rounding beyond them does not
// move it), so the map is the one its corners give.
TEST_F(BoxRegion, AFitThatHoldsItsBoxKeepsTheCornersToTheLastBit) {
  struct Case {
    int32_t iproj;
    float lonmin, lonmax, latmin, latmax;
  };
  for (const Case& c : {Case{15, -80, 80, -80, 80}, Case{15, 12.5f, 31.25f, 35.1f, 47.3f},
                        Case{16, -7.3f, 3.9f, 41.2f, 51.6f}, Case{23, 100, 250, -60, 60}}) {
    useProjection(c.iproj);
    storeBox(c.lonmin, c.lonmax, c.latmin, c.latmax, 1);
    const float corners[2][2] = {{r(c.lonmin), r(c.lonmax)}, {r(c.latmin), r(c.latmax)}};
    float x[2], y[2];
    projlln(x, y, corners[0], corners[1], 2);
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    extrllgrid(xmin, ymin, xmax, ymax);
    EXPECT_EQ(xmin, x[0]) << c.iproj << " " << c.lonmin;
    EXPECT_EQ(xmax, x[1]) << c.iproj << " " << c.lonmin;
    EXPECT_EQ(ymin, y[0]) << c.iproj << " " << c.lonmin;
    EXPECT_EQ(ymax, y[1]) << c.iproj << " " << c.lonmin;
  }
}

// Whether the region of a box has a bound, from where the projection sends
// points to infinity: the gnomonic's horizon (90 degrees from its centre),
// the stereographic's antipode (reaching half a turn), the Mercator's
// poles, the far pole of a conic, the spherical transverse Mercator's
// equator 90 degrees from its meridian. A box that holds such a point or
// line has none; one that keeps away from it has one, however large, as
// have the maps with no such point (the orthographic, the equal-area, whose
// antipode lies on the rim).
TEST_F(BoxRegion, ARegionThatReachesAPointSentToInfinityHasNoBound) {
  struct Case {
    const char* what;
    int32_t iproj;
    double angle;
    float clon, clat;
    float lonmin, lonmax, latmin, latmax;
    bool bounded;
  };
  const Case cases[] = {
      {"gnomonic, the equator in the box", 17, 180, 0, 45, -180, 180, -80, 80, false},
      {"gnomonic, north of 10 N", 17, 180, 0, 45, -180, 180, 10, 80, true},
      {"gnomonic oblique, a world box", 18, 180, 0, 45, -180, 180, -80, 80, false},
      {"stereographic, the antipode on the lattice", 8, 180, 0, 45, 90, 300, -80, 80, false},
      // (180.13, -45.07): between the meridians and parallels of the lattice
      {"stereographic, the antipode off the lattice", 8, 180, 0.13f, 45.07f, 90, 300, -80, 80,
       false},
      {"stereographic, the antipode outside", 8, 180, 0, 45, -80, 80, -80, 80, true},
      {"polar stereographic, to the South Pole", 7, 180, 0, 45, -180, 180, -90, 80, false},
      {"polar stereographic, to 80 S", 7, 180, 0, 45, -180, 180, -80, 80, true},
      {"Mercator, to the North Pole", 15, 180, 0, 45, -80, 80, -80, 90, false},
      {"Mercator, to 89.9 N", 15, 180, 0, 45, -80, 80, -80, 89.9f, true},
      {"conic, to the South Pole", 3, 180, 0, 45, -80, 80, -90, 80, false},
      {"conic, to 80 S", 3, 180, 0, 45, -80, 80, -80, 80, true},
      {"transverse Mercator, 90 E and W", 1, 180, 0, 45, -180, 180, -80, 80, false},
      {"transverse Mercator, the start-up box", 1, 180, 0, 45, -80, 80, -80, 80, true},
      {"orthographic oblique, a world box", 10, 180, 0, 45, -180, 180, -80, 80, true},
      {"equal-area oblique, the antipode in the box", 6, 180, 0, 45, 90, 300, -80, 80, true},
      {"ellipsoidal transverse Mercator, 90 E and W", 2, 180, 0, 45, -180, 180, -80, 80, false},
      {"ellipsoidal transverse Mercator, to 89 E", 2, 180, 0, 45, -89, 89, -80, 80, true},
      {"ellipsoidal transverse Mercator, 90 E off the equator", 2, 180, 0, 45, -180, 180, 1, 80,
       true},
      {"gnomonic oblique, a cap across its horizon", 18, 180, -120, 45, -180, 180, -90, -40,
       false},
      {"gnomonic oblique, a box inside its horizon", 18, 180, -120, 45, -150, -90, 20, 70, true},
      {"modified polyconic, a world box", 14, 180, 0, 45, -180, 180, -80, 80, false},
      {"modified polyconic, the start-up box", 14, 180, 0, 45, -80, 80, -80, 80, true},
  };
  for (const Case& c : cases) {
    useProjection(c.iproj, c.angle, c.clon, c.clat);
    const boxregion::Region region =
        boxregion::visible(r(c.lonmin), r(c.lonmax), r(c.latmin), r(c.latmax));
    EXPECT_TRUE(region.extent.any) << c.what;
    EXPECT_EQ(region.bounded, c.bounded) << c.what;
  }
}

// Where the region runs off, the fit holds the part of it whose local scale
// is at most 10 times the least scale found in the box. The polar gnomonic
// with the box -180..180 by -80..80: the least scale 1 / sin^2 80 (the
// parallel 80 N, nearest the pole), so the part kept lies where sin^2 lat
// >= sin^2 80 / 10, out to the radius cot lat = sqrt(10 / sin^2 80 - 1) =
// 3.051430 from the pole (by hand), whatever the grid's lines.
TEST_F(BoxRegion, WhereTheRegionRunsOffTheFitHoldsThePartWithinTheScaleBound) {
  useProjection(17);
  storeBox(-180, 180, -80, 80, 10);
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  bool bounded = true;
  extrllgrid(xmin, ymin, xmax, ymax, &bounded);
  EXPECT_FALSE(bounded);
  EXPECT_NEAR(xmax, 3.051430, 2e-3);
  EXPECT_NEAR(xmin, -3.051430, 2e-3);
}

// The bound leaves the middle of a world map readable: the stereographic
// centred on 75 E 10 N (its radius tan(c / 2) for a point c from the
// centre, scale 1 / (1 + cos c), 1/2 at the centre) holds the part where
// cos c >= -0.8, out to the radius 3, so that the hemisphere round the
// centre (radius 1) takes a third of the fit's width; the gnomonic (radius
// tan c, scale 1 / cos^2 c) out to tan c = 3, the 60 degrees round its
// centre (radius tan 60 = 1.732) more than half of it. By hand; the world
// box -180..180 by -80..80 holds both disks.
TEST_F(BoxRegion, TheMiddleOfARunawayWorldMapFillsAQuarterOfItsWidth) {
  for (int32_t iproj : {8, 18}) {
    useProjection(iproj, 180, 75, 10);
    storeBox(-180, 180, -80, 80, 30);
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool bounded = true;
    extrllgrid(xmin, ymin, xmax, ymax, &bounded);
    EXPECT_FALSE(bounded) << iproj;
    EXPECT_NEAR(xmax - xmin, 6.0, 1e-2) << iproj;
    const double middle = iproj == 8 ? 2.0 : 2.0 * std::tan(kPi / 3.0);
    EXPECT_GE(middle, 0.25 * (xmax - xmin)) << iproj;
  }
}

// The modified polyconic's world map is held where its true local scale
// (the larger semi-axis of the ellipse that small steps east and north
// span) is at most 3 times the least in the box, so that the middle of the
// map is readable: with parallels 30 and 60 N and central meridian
// 120 W on GRS80, the 60 degrees round the central meridian span 1.0471976
// equatorial radii along the equator (PROJ: proj +proj=imw_p +a=1
// +b=0.996647218458932 +lat_1=30 +lat_2=60 +lon_0=-120 +lon_1=2 puts 150 W
// and 90 W at -0.52359878 and 0.52359878), at least a quarter of the
// map's width, where a bound on its meridians' lean alone held points 8
// radii either side.
TEST_F(BoxRegion, TheModifiedPolyconicsWorldMapIsBoundedByItsScale) {
  int32_t iell = 1;
  sellipsoid(iell, setupmode::kStore);
  llpparam.lonp1 = r(-120);
  llpparam.lonp2 = r(-118);
  llpparam.latp1 = r(60);
  llpparam.latp2 = r(30);
  int32_t iproj = 14;
  sprojll2(iproj, setupmode::kStore);
  storeBox(-180, 180, -80, 80, 30);
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  bool bounded = true;
  extrllgrid(xmin, ymin, xmax, ymax, &bounded);
  EXPECT_FALSE(bounded);
  EXPECT_GE(1.0471976, 0.25 * (xmax - xmin));
  EXPECT_GT(xmax - xmin, 2.0 * 1.0471976);
}

// A box the map reads inverted has no region; the fit of such a box is
// what its grid gives.
TEST_F(BoxRegion, AnInvertedBoxHasNoRegion) {
  useProjection(15);
  EXPECT_FALSE(boxregion::visible(r(10), r(20), r(30), r(-30)).extent.any);
  EXPECT_FALSE(boxregion::visible(r(20), r(10), r(-30), r(30)).extent.any);
  EXPECT_FALSE(boxregion::visible(r(10), std::nanf(""), r(-30), r(30)).extent.any);
}

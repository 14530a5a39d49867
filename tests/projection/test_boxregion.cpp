// The visible region of the grid box and the fit's extent that holds it:
// horizons between the grid's lines, fits that already hold their box,
// regions that run off towards infinity.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "console/setupmode.h"
#include "projection/fit/boxregion.h"
#include "projection/grid/grid.h"
#include "projection/map/maputil.h"
#include "projection/list/projlist.h"
#include "projection/list/visibility.h"
#include "tests/projection/map_fixture.h"

namespace {

class BoxRegion : public MapTest {};

// The region's samples taken one by one, as a second method: a lattice of
// meridians and parallels a quarter of a degree apart (no more than a
// million points), every change between placed and hidden neighbours
// bisected to single precision, then round the outermost point along each
// direction (the first of equals in the order of a scan parallel by
// parallel) a lattice 16 times finer over the cells next to it, taken the
// same way. The extent of all the placed samples.
class EverySample {
 public:
  boxregion::Extent extent;

  EverySample(float lonmin, float lonmax, float latmin, float latmax) {
    const double step = dr(0.25);
    auto intervals = [step](double span) { return std::max(1.0, std::ceil(span / step - 1e-9)); };
    double nlon = intervals(static_cast<double>(lonmax) - lonmin);
    double nlat = intervals(static_cast<double>(latmax) - latmin);
    const double points = (nlon + 1.0) * (nlat + 1.0);
    if (points > 1.0e6) {
      const double f = std::sqrt(points / 1.0e6);
      nlon = std::max(1.0, std::floor(nlon / f));
      nlat = std::max(1.0, std::floor(nlat / f));
    }
    const int nx = static_cast<int>(nlon), ny = static_cast<int>(nlat);
    scan(lonmin, lonmax, nx, latmin, latmax, ny, true);
    const double dlon = (static_cast<double>(lonmax) - lonmin) / nx;
    const double dlat = (static_cast<double>(latmax) - latmin) / ny;
    auto cells = [](double span, double cell) {
      if (!(span > 0.0) || !(cell > 0.0)) return 1;
      const double n = std::ceil(16.0 * span / cell - 1e-9);
      return n < 1.0 ? 1 : static_cast<int>(std::min(n, 32.0));
    };
    const Sample outermost[4] = {best_[0], best_[1], best_[2], best_[3]};
    for (int d = 0; d < 4; ++d) {
      if (!have_[d]) continue;
      const Sample& c = outermost[d];
      const double lo0 = std::max<double>(lonmin, c.lon - dlon);
      const double lo1 = std::min<double>(lonmax, c.lon + dlon);
      const double la0 = std::max<double>(latmin, c.lat - dlat);
      const double la1 = std::min<double>(latmax, c.lat + dlat);
      scan(static_cast<float>(lo0), lo1 >= lonmax ? lonmax : static_cast<float>(lo1),
           cells(lo1 - lo0, dlon), static_cast<float>(la0),
           la1 >= latmax ? latmax : static_cast<float>(la1), cells(la1 - la0, dlat), false);
    }
  }

 private:
  struct Sample {
    float lon = 0, lat = 0, x = 0, y = 0;
    bool placed = false;
  };
  static float towards(int d, float x, float y) {
    return d == 0 ? -x : (d == 1 ? x : (d == 2 ? -y : y));
  }
  static Sample place(float lon, float lat) {
    Sample s{lon, lat, 0, 0, false};
    projvis(&s.x, &s.y, &s.lon, &s.lat, 1);
    s.placed = mapdrawable(s.x, s.y);
    return s;
  }
  void take(const Sample& s, bool outer) {
    extent.add(s.x, s.y);
    if (!outer) return;
    for (int d = 0; d < 4; ++d) {
      if (have_[d] && !(towards(d, s.x, s.y) > towards(d, best_[d].x, best_[d].y))) continue;
      best_[d] = s;
      have_[d] = true;
    }
  }
  void change(Sample a, Sample b, bool outer) {
    if (!a.placed) std::swap(a, b);
    for (int k = 0; k < 160; ++k) {
      const float mlon = a.lon + (b.lon - a.lon) * 0.5f, mlat = a.lat + (b.lat - a.lat) * 0.5f;
      if ((mlon == a.lon && mlat == a.lat) || (mlon == b.lon && mlat == b.lat)) break;
      const Sample m = place(mlon, mlat);
      (m.placed ? a : b) = m;
    }
    take(a, outer);
  }
  void scan(float lon0, float lon1, int nlon, float lat0, float lat1, int nlat, bool outer) {
    auto at = [](double lo, double hi, int k, int n, float last) {
      return k >= n ? last : static_cast<float>(lo + (hi - lo) * k / n);
    };
    std::vector<Sample> below, row;
    for (int j = 0; j <= nlat; ++j) {
      row.clear();
      for (int i = 0; i <= nlon; ++i) {
        row.push_back(place(at(lon0, lon1, i, nlon, lon1), at(lat0, lat1, j, nlat, lat1)));
        const Sample& p = row.back();
        if (p.placed) take(p, outer);
        if (i > 0 && p.placed != row[i - 1].placed) change(row[i - 1], p, outer);
        if (j > 0 && p.placed != below[i].placed) change(below[i], p, outer);
      }
      std::swap(below, row);
    }
  }

  Sample best_[4];
  bool have_[4] = {false, false, false, false};
};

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
      // The start-up box holds the edge of what the construction places
      // (80 E 5 S placed, 80 E 10 S not), where its scale grows without
      // bound; a regional box inside it does not.
      {"modified polyconic, the start-up box", 14, 180, 0, 45, -80, 80, -80, 80, false},
      {"modified polyconic, a regional box", 14, 180, 0, 45, -20, 20, 35, 55, true},
      {"modified polyconic, 90 W to 90 E, 10 to 70 N", 14, 180, 0, 45, -90, 90, 10, 70, true},
  };
  for (const Case& c : cases) {
    useProjection(c.iproj, c.angle, c.clon, c.clat);
    const boxregion::Region region =
        boxregion::visible(projrow(), r(c.lonmin), r(c.lonmax), r(c.latmin), r(c.latmax));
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

// The modified polyconic with central meridian 132 E and parallels 60 and
// 20 S: 180 degrees from the central meridian (48 W) its construction
// places the points within a third of a degree north of the equator up to
// twice as far out as the equator's, and none beyond (PROJ: proj
// +proj=imw_p +a=1 +b=0.996647218458932 +lat_1=-60 +lat_2=-20 +lon_0=132
// +lon_1=2 puts 48 W 0.0001 N at x = -13.1327, 0.3 N at -18.6211, 0.36 N at
// -25.5982, and gives 0.5 N no point), a sliver that no grid line of a
// world box passes through. The world box holds that edge of the
// construction, where the scale grows without bound: the fit holds the
// part within 3 times the least scale, well inside the equator's ends, no
// longer twice as wide as high. A box of the sliver that the construction
// places whole, 60 to 50 W by 0.1 to 0.3 N, is bounded and held whole, out
// to its corner 50 W 0.3 N (PROJ: x = 15.9828 east of the central meridian
// there, the map's edge lying half a turn from it).
TEST_F(BoxRegion, TheModifiedPolyconicsConstructionEdgeRunsOff) {
  int32_t iell = 1;
  sellipsoid(iell, setupmode::kStore);
  llpparam.lonp1 = r(132);
  llpparam.lonp2 = r(134);
  llpparam.latp1 = r(-60);
  llpparam.latp2 = r(-20);
  int32_t iproj = 14;
  sprojll2(iproj, setupmode::kStore);
  // An origin the construction places (the start-up one, 0 E 45 N, it
  // does not).
  float lon0 = 132, lat0 = -40;
  sllorig(lon0, lat0, setupmode::kStore);
  storeBox(-180, 180, -80, 80, 30);
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  bool bounded = true;
  extrllgrid(xmin, ymin, xmax, ymax, &bounded);
  EXPECT_FALSE(bounded);
  EXPECT_LT(xmax - xmin, 2 * 13.1327);
  EXPECT_LT(xmax - xmin, 2 * (ymax - ymin));
  storeBox(-60, -50, 0.1f, 0.3f, 0.1f);
  extrllgrid(xmin, ymin, xmax, ymax, &bounded);
  EXPECT_TRUE(bounded);
  EXPECT_NEAR(xmax, 15.9828, 2e-4);
}

// The search of a bounded region looks at a small part of its samples; its
// extent is that of them all to the last bit: horizons (the orthographic,
// the perspective, an equal-area map's largest distance), the point an
// oblique equal-area map sends round its rim (inside a cell, away from the
// lattice's points), edges of one value (the Mercator's, the Mollweide's
// parallels), a box on the hidden side, the regional and world boxes of
// other projections.
TEST_F(BoxRegion, TheSearchFindsTheExtentOfEverySample) {
  struct Case {
    int32_t iproj;
    double angle;
    float clon, clat;
    float lonmin, lonmax, latmin, latmax;
  };
  const Case cases[] = {
      {10, 180, 10, 45, -60, 120, -70, 80},     {10, 180, -37.3f, 12.7f, -150, 30, -60, 60},
      {12, 100, 10, 45, -60, 60, -30, 30},      {6, 180, -37.3f, 12.7f, 80, 220, -50, 10},
      {6, 180, 123.45f, -33.3f, -120, 0, 0, 70}, {5, 90, 0, 45, -180, 180, -80, 80},
      {15, 180, 0, 45, -130, -110, 30, 50},     {24, 180, 0, 45, -180, 180, -80, 80},
      {3, 180, 0, 45, -130, -100, 20, 60},      {19, 180, 0, 45, -100, 10, -50, 70},
      {25, 180, 0, 45, -40, 140, -75, 75},      {1, 180, 0, 45, -130, -100, 20, 60},
      {13, 180, 0, 45, -170, 170, -70, 70},     {9, 150, 0, 45, -180, 180, -80, 80},
  };
  for (const Case& c : cases) {
    useProjection(c.iproj, c.angle, c.clon, c.clat);
    const float box[4] = {r(c.lonmin), r(c.lonmax), r(c.latmin), r(c.latmax)};
    const boxregion::Region found = boxregion::visible(projrow(), box[0], box[1], box[2], box[3]);
    const EverySample every(box[0], box[1], box[2], box[3]);
    ASSERT_TRUE(found.bounded) << c.iproj;
    EXPECT_EQ(found.extent.any, every.extent.any) << c.iproj;
    EXPECT_EQ(found.extent.xmin, every.extent.xmin) << c.iproj << " " << c.lonmin;
    EXPECT_EQ(found.extent.xmax, every.extent.xmax) << c.iproj << " " << c.lonmin;
    EXPECT_EQ(found.extent.ymin, every.extent.ymin) << c.iproj << " " << c.lonmin;
    EXPECT_EQ(found.extent.ymax, every.extent.ymax) << c.iproj << " " << c.lonmin;
  }
}

// Where the box's edge or a lattice line passes the point an oblique
// equal-area map sends round its rim, the cells on both sides of it are
// searched however its place rounds: the extent found holds that of every
// sample. The antipode of the centre (-45.3, 63.8) is (134.7, -63.8), on the
// eastern edge of the box 104.7..134.7 by -90..-33.8; that of (137.4, 60.6)
// is (-42.6, -60.6), on the meridian 120 quarter degrees inside the box
// -72.6..-12.6 by -90..-30.6. (The search may find more than the samples
// there: it bisects towards the rim.)
TEST_F(BoxRegion, ThePointSentRoundTheRimIsSearchedOnEitherSideOfALatticeLine) {
  struct Case {
    float clon, clat;
    float lonmin, lonmax, latmin, latmax;
  };
  for (const Case& c : {Case{-45.3f, 63.8f, 104.7f, 134.7f, -90, -33.8f},
                        Case{137.4f, 60.6f, -72.6f, -12.6f, -90, -30.6f}}) {
    useProjection(6, 180, c.clon, c.clat);
    const float box[4] = {r(c.lonmin), r(c.lonmax), r(c.latmin), r(c.latmax)};
    const boxregion::Extent found =
        boxregion::visible(projrow(), box[0], box[1], box[2], box[3]).extent;
    const boxregion::Extent every = EverySample(box[0], box[1], box[2], box[3]).extent;
    EXPECT_LE(found.xmin, every.xmin) << c.clon;
    EXPECT_GE(found.xmax, every.xmax) << c.clon;
    EXPECT_LE(found.ymin, every.ymin) << c.clon;
    EXPECT_GE(found.ymax, every.ymax) << c.clon;
  }
}

// The grid's lines are followed over the cells the search keeps within a
// margin of the outermost value: every cell where a line can lie beyond the
// fit's side by the widening's hair (3e-6 of the larger side and 0.5e-6 of
// the largest coordinate), and not many more. The Sanson-Flamsteed with the
// box 0..0.5 by -30..30 (x = 0.5 degrees cos lat on the eastern edge,
// 0.00872665 at the equator; y from -75 to -15 degrees below the origin at
// 45 N: the hair 3.7961e-6) brings the eastern edge within the hair of the
// outermost value up to 1.690 degrees either side of the equator (cos lat
// >= 1 - 3.7961e-6 / 0.00872665), and within four times the hair up to
// 3.380: the cells kept along the edge reach past the one and stop short
// of the other.
TEST_F(BoxRegion, TheGridsLinesAreFollowedWhereTheyComeWithinTheHairOfTheFit) {
  useProjection(22);
  boxregion::Sampler sampler(projrow(), r(0), r(0.5), r(-30), r(30));
  EXPECT_NEAR(sampler.region().extent.xmax, dr(0.5), 1e-9);
  bool found = false;
  for (const auto& span : sampler.spans(true, r(0.5))) {
    if (!(span.first <= 0.0f && span.second >= 0.0f)) continue;
    found = true;
    EXPECT_LE(span.first, -dr(1.690));
    EXPECT_GE(span.second, dr(1.690));
    EXPECT_GE(span.first, -dr(3.380));
    EXPECT_LE(span.second, dr(3.380));
  }
  EXPECT_TRUE(found);
}

// The fit holds a grid line where it bulges out between its vertices next
// to cells the search keeps. On the conic with the start-up parallels 30
// and 60 N (n = ln(cos 30 / cos 60) / ln(tan 75 / tan 60) = 0.7155668, F =
// tan^n 60 cos 30 / n = 1.7930256), each parallel is an arc round the apex
// of radius F tan^n(45 - lat / 2), farthest east where n dlon = 90, 125.77
// degrees east of the central meridian: with the box 125..200 by -20..9,
// half a degree inside its western edge, between two vertices of lines of 7
// intervals. There the southern edge, a grid line, reaches x = F tan^n 55
// = 2.3138600 (by hand), which the fit holds to a millionth of the
// coordinate (its rounding is some units in the 7th digit). (The box
// -235..-160 is the same box, read in the turn of its western edge.)
TEST_F(BoxRegion, TheFitHoldsAGridLineBulgingBetweenItsVertices) {
  useProjection(3);
  for (float west : {125.0f, -235.0f}) {
    changeGrid([west](GridDegrees& g) {
      g.setBox(west, west + 75, -20, 9);
      g.latinc = g.loninc = 10;
      g.nptsgrid = 7;
    });
    float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    extrllgrid(xmin, ymin, xmax, ymax);
    EXPECT_LE(xmax, 2.3138600 + 2.3e-6) << west;
    EXPECT_GE(xmax, 2.3138600 - 2.3e-6) << west;
  }
}

// Where an edge of the box is a straight line of the map (the central
// meridian of an oblique azimuthal map, centred on the box's western edge),
// the region's samples along it and the vertices of the grid's lines on it
// stand on the line up to the rounding of their coordinates, either way:
// the fit holds, to the last bit, every vertex that the pen draws (one that
// begins or ends an interval whose two vertices are placed), whatever the
// lines' intervals. The vertices as the drawer lays them out: meridian k of
// m at lonmax - dlon k / m, parallel k of p at latmin + dlat k / p, vertex t
// of n at latmin + dlat t / n along a meridian, lonmax - dlon t / n along a
// parallel; each taken within the box (a line's last vertex may pass the
// box's edge by the rounding of its angle, and is taken on the edge). The
// boxes span whole increments.
TEST_F(BoxRegion, TheFitHoldsEveryVertexOfTheGridsLinesToTheLastBit) {
  struct Case {
    int32_t iproj;
    double angle;
    float clon, clat;
    float lonmin, lonmax, latmin, latmax, inc;
  };
  const Case cases[] = {
      {6, 180, 0, 45, 0, 60, -30, 60, 10},
      {10, 180, 0, 45, 0, 60, -30, 60, 10},
      {10, 180, -20, 10, -20, 50, -40, 50, 10},
      {12, 100, 0, 45, 0, 40, 0, 60, 10},
  };
  for (const Case& c : cases) {
    // The first count of intervals that fails is said, then the next case.
    int outside = 0;
    for (int32_t n = 1; n <= 30 && outside == 0; ++n) {
      useProjection(c.iproj, c.angle, c.clon, c.clat);
      changeGrid([&](GridDegrees& g) {
        g.setBox(c.lonmin, c.lonmax, c.latmin, c.latmax);
        g.latinc = g.loninc = c.inc;
        g.nptsgrid = n;
      });
      float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
      extrllgrid(xmin, ymin, xmax, ymax);
      const Gridll& g = gridll;
      const float dlat = g.latmax - g.latmin, dlon = g.lonmax - g.lonmin;
      const int32_t m = static_cast<int32_t>(std::lround((c.lonmax - c.lonmin) / c.inc));
      const int32_t p = static_cast<int32_t>(std::lround((c.latmax - c.latmin) / c.inc));
      const float fn = static_cast<float>(n);
      auto line = [&](bool meridian, float at) {
        std::vector<float> lo(n + 1), la(n + 1), x(n + 1), y(n + 1);
        for (int32_t j = 0; j <= n; ++j) {
          const float t = static_cast<float>(j);
          lo[j] = std::min(std::max(meridian ? at : g.lonmax - t * dlon / fn, g.lonmin), g.lonmax);
          la[j] = std::min(std::max(meridian ? g.latmin + t * dlat / fn : at, g.latmin), g.latmax);
        }
        projvis(x.data(), y.data(), lo.data(), la.data(), n + 1);
        for (int32_t j = 0; j <= n; ++j) {
          const bool drawn = mapdrawable(x[j], y[j]) &&
                             ((j > 0 && mapdrawable(x[j - 1], y[j - 1])) ||
                              (j < n && mapdrawable(x[j + 1], y[j + 1])));
          if (drawn && !(x[j] >= xmin && x[j] <= xmax && y[j] >= ymin && y[j] <= ymax)) {
            ++outside;
            ADD_FAILURE() << c.iproj << " n " << n << ": vertex " << j << " of the line at "
                          << deg(at) << (meridian ? " E" : " N") << " at (" << x[j] << ", "
                          << y[j] << ")";
          }
        }
      };
      for (int32_t k = 0; k <= m; ++k)
        line(true, g.lonmax - dlon * static_cast<float>(k) / static_cast<float>(m));
      for (int32_t k = 0; k <= p; ++k)
        line(false, g.latmin + dlat * static_cast<float>(k) / static_cast<float>(p));
    }
  }
}

// The fit samples the projection of the row it is given, whatever the
// number in effect: an invalid number opens no menu inside its loops. The
// spherical Mercator (row 15) of the box -30..30 by 0..60, its origin at
// the start-up's (0, 45 N): x = lon, y = ln tan(45 + lat/2) - ln tan 67.5,
// from -0.8813736 up to ln tan 75 - 0.8813736 = 0.4355843.
TEST_F(BoxRegion, SamplesTheRowGivenWhateverTheNumberInEffect) {
  projtype.iproj = 0;
  const boxregion::Region region =
      boxregion::visible(*projlist::row(15), r(-30), r(30), r(0), r(60));
  EXPECT_EQ(cap.text(), "");
  EXPECT_EQ(projtype.iproj, 0);
  ASSERT_TRUE(region.extent.any);
  EXPECT_TRUE(region.bounded);
  EXPECT_NEAR(region.extent.xmin, -dr(30), 1e-6);
  EXPECT_NEAR(region.extent.xmax, dr(30), 1e-6);
  EXPECT_NEAR(region.extent.ymin, -0.8813736, 1e-6);
  EXPECT_NEAR(region.extent.ymax, 0.4355843, 1e-6);
}

// A box the map reads inverted has no region; the fit of such a box is
// what its grid gives.
TEST_F(BoxRegion, AnInvertedBoxHasNoRegion) {
  useProjection(15);
  EXPECT_FALSE(boxregion::visible(projrow(), r(10), r(20), r(30), r(-30)).extent.any);
  EXPECT_FALSE(boxregion::visible(projrow(), r(20), r(10), r(-30), r(30)).extent.any);
  EXPECT_FALSE(boxregion::visible(projrow(), r(10), std::nanf(""), r(-30), r(30)).extent.any);
}

// A box the coarsest level places nothing of is taken whole, by blocks of
// 16 by 16 intervals: a block is left out where the cosine of the distance
// from the centre at its middle, raised by its reach (its two half-spans
// added), falls below the least placed. The reach is what keeps a block
// whose corner alone is placed. The oblique orthographic on (18.25 E,
// 44.999885 N) places the points within 90 degrees of its centre; the box
// 10..18.5 by 49..45 S (34 by 16 intervals of a quarter degree: blocks of
// 16, 16 and 2 intervals along a parallel) has one such point, (18.25,
// -45) on its northern edge, 89.999885 degrees due south of the centre (the
// points a quarter degree either side along the parallel lie beyond 90 by
// cos 45 cos 45 (1 - cos 0.25) = 4.8e-6 in the cosine, beyond the slack of
// 1e-6). It lies in the last block only, 2 intervals wide, whose middle
// (18.25, -47) is 91.999885 degrees from the centre: its cosine, -0.03490,
// raised by the reach of 2.25 degrees (0.03927) stays above the least;
// raised by half of it (0.01963) it would not, and the box would have no
// region. Its region is that of every sample.
TEST_F(BoxRegion, ABlockWhoseCornerAloneIsPlacedIsKept) {
  useProjection(10, 180, 18.25f, 44.999885f);
  const float box[4] = {r(10), r(18.5), r(-49), r(-45)};
  const boxregion::Extent found =
      boxregion::visible(projrow(), box[0], box[1], box[2], box[3]).extent;
  const boxregion::Extent every = EverySample(box[0], box[1], box[2], box[3]).extent;
  ASSERT_TRUE(every.any);
  ASSERT_TRUE(found.any);
  EXPECT_EQ(found.xmin, every.xmin);
  EXPECT_EQ(found.xmax, every.xmax);
  EXPECT_EQ(found.ymin, every.ymin);
  EXPECT_EQ(found.ymax, every.ymax);
}

// The fit's side moves out to the region's only where a sample lies beyond
// it by more than the widening's hair (3e-6 of the fit's larger side and
// 0.5e-6 of its largest coordinate): a fit the grid's lines already bring
// within that of the region is the one they give. The Mollweide (x = 2 / pi
// lon cos t, 2 t + sin 2 t = pi sin lat) of the box 84.52..168.56 by
// -21.89..47.11 with lines a degree apart: its eastern edge bulges out
// farthest at the equator, x = 2 / pi 168.56 degrees = 1.8728884, where the
// region reaches; the grid's lines, sampled a quarter degree apart from
// 21.89 S, come nearest at 0.11 N (t = 0.0863 degrees: x less by 1.14e-6
// of it, 2.1e-6). The hair is 3e-6 of the side 1.1339 (the width) and
// 0.5e-6 of 1.8729: 4.3e-6. The fit's eastern side stays the lines'.
TEST_F(BoxRegion, AFitWithinTheHairOfTheRegionIsTheGridLinesFit) {
  useProjection(24);
  storeBox(84.52f, 168.56f, -21.89f, 47.11f, 1);
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  extrllgrid(xmin, ymin, xmax, ymax);
  // t at 0.11 N by Newton's method.
  const double phi = 0.11 * kPi / 180.0;
  double t = phi;
  for (int k = 0; k < 20; ++k)
    t -= (2 * t + std::sin(2 * t) - kPi * std::sin(phi)) / (2 + 2 * std::cos(2 * t));
  const double east = 2.0 / kPi * (168.56 * kPi / 180.0);
  const boxregion::Extent region =
      boxregion::visible(projrow(), r(84.52), r(168.56), r(-21.89), r(47.11)).extent;
  EXPECT_NEAR(region.xmax, east, 3e-7);
  EXPECT_NEAR(xmax, east * std::cos(t), 3e-7);
  EXPECT_LT(xmax, region.xmax - 1.5e-6);
}

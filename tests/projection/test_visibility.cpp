// What the map draws of points a projection cannot place, the direction of
// the stress symbols against the local meridian, grid bounds kept exactly,
// and the SHmax azimuth next to 180 degrees.
#include <cmath>
#include <iterator>

#include "console/setupmode.h"
#include "geometry/stress.h"
#include "projection/formulas/formulas.h"
#include "projection/grid/grid.h"
#include "projection/map/maputil.h"
#include "projection/list/projlist.h"
#include "projection/map/shsymbols.h"
#include "projection/map/sish_testing.h"
#include "projection/list/visibility.h"
#include "tests/projection/map_fixture.h"

namespace {

// The grid box (degrees), each line drawn in 12 intervals.
void grid(float lonmin, float lonmax, float latmin, float latmax) {
  changeGrid([&](GridDegrees& g) {
    g.setBox(lonmin, lonmax, latmin, latmax);
    g.nptsgrid = 12;
  });
}

struct FarBox {
  int32_t iproj;
  float lonmin, lonmax, latmin, latmax;  // a box wholly beyond the horizon
  double angle = 60;                     // the central angle, degrees
};

class Visibility : public MapTest {};

TEST_F(Visibility, AGridBeyondTheHorizonDrawsNothingAndItsMirrorDraws) {
  // Polar forms: the southern hemisphere is the far one. Oblique forms
  // centred on (0, 45): the box round the antipode (180, -45). Transverse
  // Mercator on the meridian 0: longitudes more than 90 degrees away.
  // Modified polyconic on the meridian 0 with the parallels 30 and 60: its
  // meridians turn over past 170.5 degrees from the central one (where the
  // arc of 60 N, 2.094 - 0.578 cos(dl sin 60) + ..., bends below the arc of
  // 30 N in the construction, computed in double precision by hand).
  // Equal-area and stereographic maps reaching 90 degrees from their centre
  // as the orthographic. The ellipsoidal transverse Mercator as the
  // spherical one.
  const FarBox cases[] = {{9, -80, 80, -80, -10},       {11, -80, 80, -80, -20},
                          {17, -80, 80, -80, -10},      {10, 150, 210, -70, -20},
                          {12, 150, 210, -70, -30},     {18, 150, 210, -70, -20},
                          {1, 100, 260, -60, 60},       {14, 174, 186, -60, 60},
                          {5, -80, 80, -80, -10, 90},   {7, -80, 80, -80, -10, 90},
                          {6, 150, 210, -70, -20, 90},  {8, 150, 210, -70, -20, 90},
                          {2, 100, 260, -60, 60}};
  for (const FarBox& c : cases) {
    useProjection(c.iproj, c.angle);
    openPlot();
    grid(c.lonmin, c.lonmax, c.latmin, c.latmax);
    drawllgrid();
    EXPECT_EQ(countOps("deplot"), 0) << c.iproj;
    EXPECT_EQ(countOps("detext2"), 0) << c.iproj;
    // The box turned over to the near side is drawn.
    driverLog().clear();
    if (c.iproj == 1 || c.iproj == 2 || c.iproj == 14) {
      grid(c.lonmin - 180, c.lonmax - 180, c.latmin, c.latmax);
    } else if (c.iproj == 6 || c.iproj == 8 || c.iproj == 10 || c.iproj == 12 || c.iproj == 18) {
      grid(c.lonmin - 180, c.lonmax - 180, -c.latmax, -c.latmin);
    } else {
      grid(c.lonmin, c.lonmax, -c.latmax, -c.latmin);
    }
    drawllgrid();
    EXPECT_GT(countOps("deplot"), 20) << c.iproj;
    EXPECT_FALSE(hasLine(" Point(s) not finite or far outside the page")) << c.iproj;
    plend();
  }
}

TEST_F(Visibility, EpicentresAndStressSymbolsBeyondTheHorizonAreLeftOut) {
  // (180, -45) is 135 degrees from the North Pole and the antipode of the
  // oblique centre (0, 45); (10, 40) is near both. The equal-area and
  // stereographic maps reach 90 degrees from their centre.
  for (int32_t iproj : {10, 5, 6, 7, 8}) {
    useProjection(iproj, 90);
    openPlot();
    float lons[2] = {r(180), r(10)};
    float lats[2] = {r(-45), r(40)};
    float x[2], y[2];
    projvis(x, y, lons, lats, 2);
    dmapstloc(x, y, 2);
    const std::vector<DriverCall> near = driverLog();
    EXPECT_FALSE(near.empty()) << iproj;
    driverLog().clear();
    dmapstloc(x + 1, y + 1, 1);
    EXPECT_EQ(driverLog().size(), near.size()) << iproj;  // only the near epicentre was drawn
    driverLog().clear();
    int32_t isv = 2;
    float az = 0;
    dmapsh2(x, y, &az, &isv, 1);
    EXPECT_EQ(countOps("depolygon"), 0) << iproj;
    plend();
  }
}

// The placement of the equal-area, stereographic and polar orthographic
// maps against the angular distance from their centre, by hand: the North
// Pole for 5, 7 and 9;
// (0, 45) for 6 and 8, where cos d = cos 45 cos lat cos lon + sin 45 sin lat.
// A point at the largest distance is placed; a largest distance of half a
// turn or more takes in the whole sphere (the formulas draw every point
// where it lies), a negative one nothing; the orthographic never goes past
// its horizon, 90 degrees.
struct LargestCase {
  double angle;  // the central angle, degrees
  double lon, lat;
  double distance;  // degrees from the centre, by hand
};

TEST_F(Visibility, AzimuthalMapsPlaceNothingBeyondTheLargestDistance) {
  const LargestCase polar[] = {
      {90, 30, 0, 90},       {90, 30, -0.01, 90.01}, {90, -120, -45, 135}, {90, 60, 10, 80},
      {60, 150, 30, 60},     {60, 150, 29.9, 60.1},  {60, 0, 31, 59},      {30, -80, 60, 30},
      {30, -80, 59.9, 30.1}, {180, 0, -89.9, 179.9}, {180, 45, -90, 180},  {200, 10, -80, 170},
      {0, 0, 90, 0},         {-10, 0, 89, 1},
  };
  const LargestCase oblique[] = {
      {90, 0, -45, 90},      {90, 180, 45, 90},      {90, 90, 0, 90},      {90, 0, -45.1, 90.1},
      {90, 180, 44.9, 90.1}, {90, 100, 0, 97.05},    {90, 80, 0, 82.95},   {90, 30, 60, 23.29},
      {30, 0, 75, 30},       {30, 0, 75.1, 30.1},    {30, 0, 15, 30},      {30, 0, 14.9, 30.1},
      {180, 180, -45, 180},  {250, 180, -40, 175},
  };
  for (int32_t iproj : {5, 7, 9, 6, 8}) {
    const bool isOblique = iproj == 6 || iproj == 8;
    const double horizon = iproj == 9 ? 90 : 180;
    for (const LargestCase& c : isOblique ? oblique : polar) {
      useProjection(iproj, c.angle);
      const bool want = c.distance <= horizon &&
                        (c.angle >= 180 || (c.angle >= 0 && c.distance <= c.angle));
      const float lo = r(c.lon);
      const float la = r(c.lat);
      // The placement test of the projection's row, which projvis applies.
      EXPECT_EQ(placement::places(projlist::row(iproj)->placement, lo, la), want)
          << iproj << " a = " << c.angle << " at (" << c.lon << ", " << c.lat << ")";
      // Hidden points get the far value; placed ones the formula's image,
      // which for the antipode of the stereographic's centre is at
      // infinity, the far value too.
      float xv = 0, yv = 0, xf = 0, yf = 0;
      projvis(&xv, &yv, &lo, &la, 1);
      projlln(&xf, &yf, &lo, &la, 1);
      const bool atInfinity = (iproj == 7 || iproj == 8) && c.distance == 180;
      EXPECT_EQ(mapdrawable(xv, yv), want && !atInfinity) << iproj << " " << c.lon << " " << c.lat;
      if (want) {
        EXPECT_EQ(xv, xf);
        EXPECT_EQ(yv, yf);
      }
    }
  }
}

// The ellipsoidal transverse Mercator (GRS80, central meridian 10) places
// the half within 90 degrees of its meridian where its series holds: while
// the abscissa on the conformal sphere, eta' = asinh(sin dl / hypot(tan chi,
// cos dl)) for the conformal latitude chi, stays within 2.38 (by hand: on
// the equator eta' = atanh(sin dl), 2.3777 at dl = 79.4 and 2.3872 at 79.5;
// on the meridian 90 degrees away eta' = asinh(cot chi), 2.3470 at 11 N and
// 2.3938 at 10.5 N; 2.546 at dl = 85, 7.5 N; 2.979 at dl = 87, 3 N, where
// PROJ's tmerc still gives x = 2.29 against 3.3 for the exact map). Beyond
// 90 degrees the map would go on over the far side, which is hidden as on
// the spherical one.
TEST_F(Visibility, EllipsoidalTransverseMercatorPlacesWhereItsSeriesHolds) {
  struct Point {
    double lon, lat;
    bool placed;
  };
  const Point points[] = {
      {89.4, 0, true},    {89.5, 0, false},  {-69.4, 0, true},  {-69.5, 0, false},
      {100, 11, true},    {100, -11, true},  {100, 10.5, false}, {-80, -10.5, false},
      {95, 7.5, false},   {97, 3, false},    {100, 30, true},   {-80, 45, true},
      {55, 90, true},     {55, -90, true},   {100.5, 30, false}, {190, 60, false},
      {-100, -20, false}, {100, 0, false},
  };
  float lonp1 = 10;
  slong1(lonp1, setupmode::kStore);
  useProjection(2, 60);
  for (const Point& p : points) {
    const float lo = r(p.lon);
    const float la = r(p.lat);
    float x = 0, y = 0;
    projvis(&x, &y, &lo, &la, 1);
    EXPECT_EQ(mapdrawable(x, y), p.placed) << p.lon << " " << p.lat << ": " << x << " " << y;
  }
}

// Direction of the axis of the first filled polygon (a bar: vertices 0 and
// 3 at its inner end, 1 and 2 at its outer end), degrees clockwise from up.
double barAzimuth(const DriverCall& c) {
  const double dx = 0.5 * (c.x[1] + c.x[2]) - 0.5 * (c.x[0] + c.x[3]);
  const double dy = 0.5 * (c.y[1] + c.y[2]) - 0.5 * (c.y[0] + c.y[3]);
  return std::atan2(dx, dy) * 180.0 / kPi;
}

// Difference of two axis directions, degrees in (-90, 90].
double axisDiff(double a, double b) {
  double d = std::fmod(a - b, 180.0);
  if (d > 90) d -= 180;
  if (d <= -90) d += 180;
  return d;
}

struct MeridianCase {
  int32_t iproj;
  double lon, lat;
  double meridian;  // direction of north on the map, degrees clockwise from up
};

TEST_F(Visibility, StressSymbolsMakeSHmaxWithTheLocalMeridian) {
  // Polar stereographic: north points at the pole, the centre, so its
  // direction is -longitude. Lambert conic with standard parallels 30 and 60
  // on the meridian 0: the meridians converge at the apex with the angle
  // -n (lon - lon0), n = ln(cos 30 / cos 60) / ln(tan 60 / tan 45).
  const double n = std::log(std::cos(dr(30)) / std::cos(dr(60))) /
                   std::log(std::tan(dr(45 + 30)) / std::tan(dr(45 + 15)));
  const MeridianCase cases[] = {{7, 60, 50, -60},    {7, -120, 70, 120},  {7, 150, 30, -150},
                                {3, 40, 45, -40 * n}, {3, -30, 35, 30 * n}, {3, 0, 50, 0}};
  // A normal fault striking 30: SHmax runs along the strike.
  const double shmax = 30;
  for (const MeridianCase& c : cases) {
    llpparam.lonp1 = 0;
    llpparam.latp1 = r(30);
    llpparam.latp2 = r(60);
    useProjection(c.iproj, 60);
    float sizmaxa = 0.4f, sizmina = 0.13f;
    int32_t iepisymb = 0, isha = 2;  // no epicentre, SHmax only
    smapsh2(sizmaxa, sizmina, iepisymb, isha, setupmode::kStore);
    openPlot();
    event(0, static_cast<float>(c.lon), static_cast<float>(c.lat), 10, 30, 45, -90, "2001-01-01",
          "00:00");
    float rl = r(c.lon), rb = r(c.lat);
    projlln(&xd[0], &yd[0], &rl, &rb, 1);
    mapstress(xd, yd, lon, lat, dep, date, time, strike, dip, rake, 1, 0, false, 0.0f, -180.0f);
    const DriverCall* bar = nullptr;
    for (const DriverCall& d : driverLog())
      if (d.op == "depolygon" && !bar) bar = &d;
    ASSERT_NE(bar, nullptr) << c.iproj;
    ASSERT_GE(bar->x.size(), 4u);
    EXPECT_NEAR(axisDiff(barAzimuth(*bar), shmax + c.meridian), 0.0, 0.5)
        << c.iproj << " " << c.lon << " " << c.lat;
    plend();
  }
}

// Where the pen lifts on the equal-area and stereographic maps reaching
// the antipode of their centre: both ends of the segment within 9 degrees
// of it, at azimuths from the centre more than 90 degrees apart. By hand,
// for the polar maps (antipode the South Pole) the azimuth is the
// longitude and the distance from the pole 90 + latitude; for the centre
// (0, 45) the antipode is (180, -45), and near it a point dlon, dlat away
// lies about (dlon cos 45, dlat) degrees east and north of it, at the
// azimuth of that offset seen from there (the mirror of the azimuth seen
// from the centre, which keeps the angle between two of them); for the
// centre (150, 0) the antipode is (-30, 0) and the offset (dlon, dlat).
struct BreakCase {
  double lon1, lat1, lon2, lat2;
  bool breaks;
};

TEST_F(Visibility, ThePenLiftsOnlyWhereASegmentPassesNextToTheAntipode) {
  const BreakCase polar[] = {
      {0, -85, 180, -85, true},      // 5 degrees from the pole, on opposite sides
      {0, -85, 80, -85, false},      // 80 degrees apart
      {0, -85, 100, -85, true},      // 100 degrees apart
      {-170, -85, 170, -85, false},  // 20 apart across the meridian 180
      {0, -81.5, 180, -81.5, true},  // 8.5 degrees from the pole
      {0, -80.5, 180, -80.5, false}, // 9.5: not next to it
      {0, -80, 120, -80, false},     // the start-up box's southern parallel in 3 chords
      {0, -85, 180, -75, false},     // one end 15 degrees away
      {30, -90, 60, -89, false},     // the pole itself lies at the azimuth of its longitude
      {30, -90, 210, -89, true},
      {0, 85, 180, 85, false},       // next to the centre the chord is right
  };
  const BreakCase oblique0[] = {
      {180, -44, 180, -46, true},    // (0, 1) and (0, -1): opposite
      {180, -44, 180, -43, false},   // one side
      {179, -44, 179, -46, true},    // (-0.71, +-1): 109.5 degrees apart
      {170, -44, 170, -46, false},   // (-7.1, +-1): 16 degrees apart
      {180, -37, 180, -53, true},    // 8 degrees away on opposite sides
      {180, -35, 180, -55, false},   // 10 degrees away
      {180, -45, 180, -44, true},    // the antipode itself has no azimuth
      {0, 44, 0, 46, false},         // across the centre
  };
  // Centred on the South Pole: the North Pole, its antipode, lies at the
  // azimuth of its longitude, as the polar maps' South Pole.
  const BreakCase southPole[] = {
      {30, 90, 60, 89, false},
      {30, 90, 210, 89, true},
      {30, 90, 100, 90, false},      // along the rim, 70 degrees apart
      {30, 90, 150, 90, true},       // 120 apart
      {0, 85, 180, 85, true},
  };
  const BreakCase oblique150[] = {
      {-30, 1, -30, -1, true},       // (0, 1) and (0, -1)
      {-31, 0, -29, 0, true},        // (-1, 0) and (1, 0)
      {-30, 1, -29, 1, false},       // (0, 1) and (1, 1): 45 degrees apart
  };
  struct Map {
    int32_t iproj;
    float clon, clat;
    const BreakCase* cases;
    size_t n;
  };
  const Map maps[] = {{5, 0, 45, polar, std::size(polar)},
                      {7, 0, 45, polar, std::size(polar)},
                      {6, 0, 45, oblique0, std::size(oblique0)},
                      {8, 0, 45, oblique0, std::size(oblique0)},
                      {6, 0, -90, southPole, std::size(southPole)},
                      {6, 150, 0, oblique150, std::size(oblique150)},
                      {8, 150, 0, oblique150, std::size(oblique150)}};
  for (const Map& m : maps) {
    useProjection(m.iproj, 180);
    float clon = m.clon, clat = m.clat;
    soblique(clon, clat, setupmode::kStore);
    for (size_t i = 0; i < m.n; ++i) {
      const BreakCase& c = m.cases[i];
      const float a[4] = {r(c.lon1), r(c.lat1),
                          r(c.lon2), r(c.lat2)};
      EXPECT_EQ(projbreaks(a[0], a[1], a[2], a[3]), c.breaks)
          << m.iproj << " centre " << m.clon << ": (" << c.lon1 << ", " << c.lat1 << ") to ("
          << c.lon2 << ", " << c.lat2 << ")";
      EXPECT_EQ(projbreaks(a[2], a[3], a[0], a[1]), c.breaks) << m.iproj << " reversed";
    }
  }
}

// Only the rows of the equal-area and stereographic maps break segments
// next to the antipode: the polar forms at the South Pole, the oblique ones
// at the antipode of their centre.
TEST_F(Visibility, OnlyTheEqualAreaAndStereographicRowsBreakSegmentsAtTheAntipode) {
  const float pole[4] = {0.0f, r(-85), r(180),
                         r(-85)};
  const float antipode[4] = {r(180), r(-44),
                             r(180), r(-46)};
  for (int32_t iproj = 1; iproj <= 25; ++iproj) {
    useProjection(iproj, 180);
    EXPECT_EQ(projbreaks(pole[0], pole[1], pole[2], pole[3]), iproj == 5 || iproj == 7) << iproj;
    EXPECT_EQ(projbreaks(antipode[0], antipode[1], antipode[2], antipode[3]),
              iproj == 6 || iproj == 8)
        << iproj;
  }
}

// The maps with a central meridian (150 here) have their edge half a turn
// from it, on the meridian -30: a line crossing it, as written, lifts the
// pen there, whatever the turn its longitudes are written in; one along it
// or the long way round (as written) does not. The other maps never lift
// the pen for these segments, nor do points kept in one turn.
TEST_F(Visibility, ThePenLiftsWhereALineCrossesTheEdgeOfAMapWithACentralMeridian) {
  const BreakCase cases[] = {
      {-31, 10, -29, 10, true},    // across the edge
      {329, 10, 331, 10, true},    // the same, written a turn on
      {-29, 10, 331, 10, true},    // the same place, written in two turns
      {100, 10, 460, 10, true},
      {-30, 10, 330, 10, false},   // the two edges of the map: a parallel's ends
      {-30, -60, -30, 60, false},  // along the edge
      {-29, 10, 329, 10, false},   // as written, the long way round
      {100, 10, 200, 10, false},
      {190, 10, -170, 10, true},   // one point written in two turns (-170 is a turn from 190)
  };
  for (int32_t iproj = 1; iproj <= 25; ++iproj) {
    useProjection(iproj, 180);
    float c = 150;
    slong1(c, setupmode::kStore);
    const bool central = projlist::row(iproj)->centralMeridian;
    EXPECT_EQ(central, iproj <= 4 || iproj == 13 || iproj == 14 || iproj == 24 || iproj == 25)
        << iproj;
    for (const BreakCase& b : cases) {
      const float a[4] = {r(b.lon1), r(b.lat1),
                          r(b.lon2), r(b.lat2)};
      EXPECT_EQ(projbreaks(a[0], a[1], a[2], a[3]), central && b.breaks)
          << iproj << ": (" << b.lon1 << ", " << b.lat1 << ") to (" << b.lon2 << ", " << b.lat2
          << ")";
      EXPECT_EQ(projbreaks(a[2], a[3], a[0], a[1]), central && b.breaks) << iproj << " reversed";
      // Points going on from one point keep its turn: the pen stays down.
      const projf::SameTurn turn(a[0]);
      EXPECT_FALSE(projbreaks(a[0], a[1], a[2], a[3])) << iproj;
    }
  }
}

// The polar gnomonic with its origin on its horizon, the equator at 30 E:
// the formula gives that point the far value turned by its longitude,
// (5e19, -8.7e19), numbers below the far value that a map would subtract
// from every point. No point of such a map is placed; with the origin at
// 60 N the points of the northern hemisphere are, and only those.
TEST_F(Visibility, AMapWhoseOriginHasNoPlacePlacesNoPoint) {
  useProjection(17, 60);
  const float lons[4] = {0.0f, r(30), r(-120), r(45)};
  const float lats[4] = {r(89), r(45), r(10), r(-30)};
  for (const float lat0 : {0.0f, 60.0f}) {
    float lon0 = 30.0f, la0 = lat0;
    sllorig(lon0, la0, setupmode::kStore);
    float x[4], y[4];
    projvis(x, y, lons, lats, 4);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(mapdrawable(x[i], y[i]), lat0 == 60.0f && i < 3) << lat0 << " " << i;
  }
}

TEST_F(Visibility, GridBoundsComeBackAsEntered) {
  // -10 through single-precision radians and back is not -10: a line-file
  // vertex on that bound would fall outside the box.
  const float bounds[][4] = {{-10, 20, -10, 35}, {0.1f, 33.3f, -179.9f, 47.123f}};
  for (const auto& b : bounds) {
    grid(b[0], b[1], b[2], b[3]);
    GridDegrees back;
    back.call(setupmode::kFetch);
    EXPECT_EQ(back.lonmin, b[0]);
    EXPECT_EQ(back.lonmax, b[1]);
    EXPECT_EQ(back.latmin, b[2]);
    EXPECT_EQ(back.latmax, b[3]);
  }
}

TEST_F(Visibility, AnSHmaxNextTo180IsWrittenAsZero) {
  // Strike 180, dip 45 to the west, rake -90: a pure normal fault whose
  // SHmax lies along the strike, north-south: the axis 0.
  float azsr[3], plsr[3];
  fsadr2steff(azsr, plsr, r(180), r(45),
              r(-90), 0.0f);
  float azsh = 0;
  int32_t isv = 0, ivqual = 0;
  siap2sv2(&azsh, &isv, &ivqual, &azsr[0], &plsr[0], &azsr[1], &plsr[1], &azsr[2], &plsr[2], 0.0f,
           1);
  const std::string rec = sishRecord("2001-01-01", "00:00", 10, 20, 5, 180, 45, -90, azsr, plsr,
                                     isv, azsh, ivqual);
  EXPECT_EQ(rec.substr(99), " 1     0.0   1");
  // Azimuths that print as 180.0 and as 179.9.
  const float az[] = {r(179.97), r(179.9)};
  const char* want[] = {"   0.0", " 179.9"};
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(sishRecord("2001-01-01", "00:00", 10, 20, 5, 180, 45, -90, azsr, plsr, 1, az[i], 1)
                  .substr(103, 6),
              want[i]);
}

}  // namespace

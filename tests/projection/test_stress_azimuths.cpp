// The stress symbols on every projection: each of SHmax and Shmin drawn
// along the direction its own azimuth takes on the map, checked against
// PROJ (Mollweide by hand).
//
// Each row's reference direction (degrees clockwise from the page's up
// direction) is the direction between the two points a geodesic step of
// 1e-4 radius before and after the event along the azimuth, projected by
// PROJ with the arguments of the row (those of the reference table of
// test_proj_reference.cpp, which reproduce the program's projection up to
// a positive scale and a shift, neither of which turns a direction):
//   echo "LAT LON AZ 1e-4" | geod EARTH -f %.12f      (and AZ + 180)
//   echo "LON2 LAT2" | proj -f %.12f ARGS
//   direction = atan2(x+ - x-, y+ - y-)
// with EARTH "+a=1 +b=1" for the sphere and "+a=1 +b=0.996647218458932"
// (GRS80) for the ellipsoidal projections 2, 4, 14 and 16; Shmin's azimuth
// is SHmax's plus 90 degrees. The Mollweide rows are worked by hand (below).
#include <cmath>
#include <string>

#include "console/setupmode.h"
#include "projection/map/maputil.h"
#include "projection/map/shsymbols.h"
#include "projection/map/sish.h"
#include "tests/projection/map_fixture.h"
#include "tests/projection/proj_fixture.h"

namespace {

struct Case {
  int32_t iproj;
  const char* settings;  // as in the reference table
  const char* proj;      // the PROJ arguments, or "hand: ..."
  double lon, lat;       // the event, degrees
  double shmax;          // SHmax azimuth from north, degrees
  double dirMax, dirMin; // reference directions on the map
};

const Case kCases[] = {
    {1, "lonp1=10", "+proj=tmerc +R=1 +lon_0=10", 40, 35, 135, 116.6775, -153.3225},
    {1, "lonp1=10", "+proj=tmerc +R=1 +lon_0=10", -30, -50, 20, -12.7324, 77.2676},
    {1, "lonp1=10", "+proj=tmerc +R=1 +lon_0=10", 60, 70, 75, 26.7633, 116.7633},
    {2, "lonp1=10 iell=1", "+proj=tmerc +a=1 +b=0.996647218458932 +lon_0=10", 20, 35, 135, 129.2244, -140.7756},
    {2, "lonp1=10 iell=1", "+proj=tmerc +a=1 +b=0.996647218458932 +lon_0=10", 25, -40, 20, 29.7740, 119.7740},
    {2, "lonp1=10 iell=1", "+proj=tmerc +a=1 +b=0.996647218458932 +lon_0=10", 0, 60, 75, 83.6823, 173.6823},
    {3, "latp1=30 latp2=60", "+proj=lcc +R=1 +lat_1=30 +lat_2=60 +lat_0=0 +lon_0=0", 40, 45, 135, 106.3773, -163.6227},
    {3, "latp1=30 latp2=60", "+proj=lcc +R=1 +lat_1=30 +lat_2=60 +lat_0=0 +lon_0=0", -100, -20, 20, 91.5567, -178.4433},
    {3, "latp1=30 latp2=60", "+proj=lcc +R=1 +lat_1=30 +lat_2=60 +lat_0=0 +lon_0=0", 150, 80, 75, -32.3350, 57.6650},
    {4, "latp1=30 latp2=60 iell=1", "+proj=lcc +a=1 +b=0.996647218458932 +lat_1=30 +lat_2=60 +lat_0=0 +lon_0=0", 40, 45, 135, 106.3732, -163.6268},
    {4, "latp1=30 latp2=60 iell=1", "+proj=lcc +a=1 +b=0.996647218458932 +lat_1=30 +lat_2=60 +lat_0=0 +lon_0=0", -100, -20, 20, 91.5671, -178.4329},
    {4, "latp1=30 latp2=60 iell=1", "+proj=lcc +a=1 +b=0.996647218458932 +lat_1=30 +lat_2=60 +lat_0=0 +lon_0=0", 150, 80, 75, -32.3507, 57.6493},
    {5, "angp=180", "+proj=laea +R=1 +lat_0=90", 30, 60, 135, 103.0152, -163.0152},
    {5, "angp=180", "+proj=laea +R=1 +lat_0=90", -135, -45, 20, -156.9178, -131.9489},
    {5, "angp=180", "+proj=laea +R=1 +lat_0=90", 60, -70, 75, 29.5371, 36.4208},
    {6, "angp=180 clon=20 clat=35", "+proj=laea +R=1 +lat_0=35 +lon_0=20", -40, 10, 135, 162.9939, -112.7505},
    {6, "angp=180 clon=20 clat=35", "+proj=laea +R=1 +lat_0=35 +lon_0=20", 100, -20, 20, 14.3023, 80.4184},
    {6, "angp=180 clon=20 clat=35", "+proj=laea +R=1 +lat_0=35 +lon_0=20", 20, -50, 75, 81.7131, 153.7596},
    {7, "angp=180", "+proj=stere +R=1 +lat_0=90", -45, 60, 135, 180.0000, -90.0000},
    {7, "angp=180", "+proj=stere +R=1 +lat_0=90", 120, -40, 20, -100.0000, -10.0000},
    {7, "angp=180", "+proj=stere +R=1 +lat_0=90", 150, 30, 75, -75.0000, 15.0000},
    {8, "angp=180 clon=20 clat=35", "+proj=stere +R=1 +lat_0=35 +lon_0=20", -40, 10, 135, 160.5033, -109.4967},
    {8, "angp=180 clon=20 clat=35", "+proj=stere +R=1 +lat_0=35 +lon_0=20", 100, -20, 20, 5.9220, 95.9220},
    {8, "angp=180 clon=20 clat=35", "+proj=stere +R=1 +lat_0=35 +lon_0=20", 20, -50, 75, 75.0000, 165.0000},
    {9, "angp=180", "+proj=ortho +R=1 +lat_0=90", 0, 30, 135, 116.5651, -116.5651},
    {9, "angp=180", "+proj=ortho +R=1 +lat_0=90", -120, 60, 20, 142.7959, -132.5048},
    {9, "angp=180", "+proj=ortho +R=1 +lat_0=90", 170, 5, 75, -81.3378, -61.9819},
    {10, "clon=20 clat=35", "+proj=ortho +R=1 +lat_0=35 +lon_0=20", -30, 20, 135, 164.0828, -116.7708},
    {10, "clon=20 clat=35", "+proj=ortho +R=1 +lat_0=35 +lon_0=20", 80, 10, 20, 1.7450, 71.5579},
    {10, "clon=20 clat=35", "+proj=ortho +R=1 +lat_0=35 +lon_0=20", 20, -20, 75, 81.2626, 154.9601},
    {11, "angp=60", "+proj=nsper +R=1 +lat_0=90 +h=1", 0, 60, 135, 122.8447, -122.8447},
    {11, "angp=60", "+proj=nsper +R=1 +lat_0=90 +h=1", -120, 45, 20, 168.6448, -143.3489},
    {11, "angp=60", "+proj=nsper +R=1 +lat_0=90 +h=1", 170, 35, 75, -81.5834, -58.9430},
    {12, "angp=60 clon=20 clat=35", "+proj=nsper +R=1 +lat_0=35 +lon_0=20 +h=1", 0, 20, 135, 144.4919, -125.7427},
    {12, "angp=60 clon=20 clat=35", "+proj=nsper +R=1 +lat_0=35 +lon_0=20 +h=1", 50, 50, 20, -9.9771, 98.7890},
    {12, "angp=60 clon=20 clat=35", "+proj=nsper +R=1 +lat_0=35 +lon_0=20 +h=1", 20, 5.5, 75, 80.0351, 157.7729},
    {13, "lonp1=10", "+proj=poly +R=1 +lon_0=10", 100, 45, 135, 89.5805, 154.3383},
    {13, "lonp1=10", "+proj=poly +R=1 +lon_0=10", -50, -20, 20, -4.6178, 98.2813},
    {13, "lonp1=10", "+proj=poly +R=1 +lon_0=10", 170, 80, 75, -83.1310, 12.0416},
    {14, "lonp1=10 latp1=30 latp2=60 iell=1 lat0=30", "+proj=imw_p +a=1 +b=0.996647218458932 +lat_1=30 +lat_2=60 +lon_0=10 +lon_1=2", 40, 45, 135, 117.5199, -158.4520},
    {14, "lonp1=10 latp1=30 latp2=60 iell=1 lat0=30", "+proj=imw_p +a=1 +b=0.996647218458932 +lat_1=30 +lat_2=60 +lon_0=10 +lon_1=2", -20, 10, 20, 37.9594, 117.7580},
    {14, "lonp1=10 latp1=30 latp2=60 iell=1 lat0=30", "+proj=imw_p +a=1 +b=0.996647218458932 +lat_1=30 +lat_2=60 +lon_0=10 +lon_1=2", 80, 61, 75, 12.6044, 122.9830},
    {15, "", "+proj=merc +R=1", 0, 45, 135, 135.0000, -135.0000},
    {15, "", "+proj=merc +R=1", -170, -80, 20, 20.0000, 110.0000},
    {15, "", "+proj=merc +R=1", 100, 0.5, 75, 75.0000, 165.0000},
    {16, "iell=1", "+proj=merc +a=1 +b=0.996647218458932", 0, 45, 135, 135.0000, -135.0000},
    {16, "iell=1", "+proj=merc +a=1 +b=0.996647218458932", -170, -80, 20, 20.0000, 110.0000},
    {16, "iell=1", "+proj=merc +a=1 +b=0.996647218458932", 100, 0.5, 75, 75.0000, 165.0000},
    {17, "", "+proj=gnom +R=1 +lat_0=90", 90, 45, 135, 54.7356, 125.2644},
    {17, "", "+proj=gnom +R=1 +lat_0=90", -120, 30, 20, 130.3141, -113.9476},
    {17, "", "+proj=gnom +R=1 +lat_0=90", 170, 10, 75, -137.0542, 7.3360},
    {18, "clon=20 clat=35", "+proj=gnom +R=1 +lat_0=35 +lon_0=20", 0, 20, 135, 144.3492, -125.5737},
    {18, "clon=20 clat=35", "+proj=gnom +R=1 +lat_0=35 +lon_0=20", 50, 50, 20, 2.4691, 86.1642},
    {18, "clon=20 clat=35", "+proj=gnom +R=1 +lat_0=35 +lon_0=20", 20, -30, 75, 57.6244, 173.5393},
    {19, "latp1=30", "+proj=aea +R=1 +lat_1=30 +lat_2=30 +lat_0=30 +lon_0=0", 40, 60, 135, 103.0675, -143.0675},
    {19, "latp1=30", "+proj=aea +R=1 +lat_1=30 +lat_2=30 +lat_0=30 +lon_0=0", -120, -40, 20, 109.5755, 156.4382},
    {19, "latp1=30", "+proj=aea +R=1 +lat_1=30 +lat_2=30 +lat_0=30 +lon_0=0", 170, 50, 75, -7.8853, 77.5755},
    {20, "latp1=30", "+proj=bonne +R=1 +lat_1=30", 40, 60, 135, 110.6856, -162.1681},
    {20, "latp1=30", "+proj=bonne +R=1 +lat_1=30", -120, -40, 20, -25.6321, 133.2913},
    {20, "latp1=30", "+proj=bonne +R=1 +lat_1=30", 170, 50, 75, -8.4223, 51.7063},
    {21, "", "+proj=bonne +R=1 +lat_1=90", 40, 60, 135, 98.6372, -171.4731},
    {21, "", "+proj=bonne +R=1 +lat_1=90", -120, -40, 20, -18.8627, 142.2811},
    {21, "", "+proj=bonne +R=1 +lat_1=90", 170, 50, 75, -79.9435, 34.2899},
    {22, "", "+proj=sinu +R=1", 170, 50, 135, 106.9900, 128.1535},
    {22, "", "+proj=sinu +R=1", -120, -40, 20, -44.4879, 103.7272},
    {22, "", "+proj=sinu +R=1", 40, 60, 75, 72.2684, 138.8937},
    {23, "", "+proj=cea +R=1", 30, 75, 135, 93.8324, -93.8324},
    {23, "", "+proj=cea +R=1", -120, -40, 20, 31.8087, 102.0564},
    {23, "", "+proj=cea +R=1", 170, 50, 75, 83.6825, 147.0361},
    // Mollweide by hand on the formula itself: its auxiliary angle is
    // interpolated in a table rounded to 0.1 degree, so its map follows
    // PROJ's moll to 0.0015 in position but turns directions by up to 2
    // degrees (the slope of the table between two whole degrees is off by
    // up to a tenth). With t the table's angle, t' its slope between the
    // whole degrees either side of the latitude, x = (2 / pi) lon cos t,
    // y = sin t, the azimuth a goes along
    //   (x_lon sin a / cos lat + x_lat cos a, y_lat cos a),
    //   x_lon = (2 / pi) cos t, x_lat = -(2 / pi) lon sin t t', y_lat = cos t t'.
    {24, "", "hand: mollweide table", 90, 45.5, 135, 119.6614, -165.2938},
    {24, "", "hand: mollweide table", -150, 70.5, 20, 74.1561, 118.1243},
    {24, "", "hand: mollweide table", 10, 5.5, 75, 71.4222, 167.4523},
    {24, "", "hand: mollweide table", 170, 50.5, 135, 109.9368, 151.9502},
    {25, "", "+proj=vandg +R=1", 30, 20, 135, 133.6726, -135.9988},
    {25, "", "+proj=vandg +R=1", -120, -30, 20, 8.9721, 108.6174},
    {25, "", "+proj=vandg +R=1", 170, 60, 75, 53.6690, 140.8074},
    // Within half a degree of the central meridian the formula puts every
    // point on it: the step east is taken from beyond that band.
    {25, "", "+proj=vandg +R=1", 0.2, 30, 45, 45.7339, 134.2411},
    {25, "", "+proj=vandg +R=1", -0.3, -50, 120, 118.2008, -148.2071},
};

// Axis direction from point a to point b, degrees clockwise from up.
double axis(double ax, double ay, double bx, double by) {
  return std::atan2(bx - ax, by - ay) * 180.0 / kPi;
}

// Difference of two axis directions, degrees in (-90, 90].
double axisDiff(double a, double b) {
  double d = std::fmod(a - b, 180.0);
  if (d > 90) d -= 180;
  if (d <= -90) d += 180;
  return d;
}

class StressAzimuths : public MapTest {
 protected:
  // One normal-fault event striking `shmax` (dip 45, rake -90: SHmax along
  // the strike, isv 1) through the stress step of the map run; the polygons
  // drawn: two SHmax bars, then two Shmin arrows pointing outward.
  std::vector<DriverCall> symbols(const Case& c) {
    setUpProjection(c.proj, c.settings, c.iproj);
    float sizmaxa = 0.4f, sizmina = 0.13f;
    int32_t iepisymb = 0, isha = 0;
    smapsh2(sizmaxa, sizmina, iepisymb, isha, setupmode::kStore);
    openPlot();
    // One user unit is one centimetre, equal scales.
    float x0 = 10, y0 = 14, xx = 1, xy = 0, yx = 0, yy = 1;
    sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
    event(0, static_cast<float>(c.lon), static_cast<float>(c.lat), 10,
          static_cast<float>(c.shmax), 45, -90, "2001-01-01", "00:00");
    const mapu::LonWindow w = mapu::lonWindow(-180, 180);
    mapu::projectInBox(xd, yd, lon, lat, 1, w, -90, 90);
    mapstress(xd, yd, lon, lat, dep, date, time, strike, dip, rake, 1, 0, false, 0.0f, w.lonorg);
    std::vector<DriverCall> v;
    for (const DriverCall& d : driverLog())
      if (d.op == "depolygon") v.push_back(d);
    plend();
    return v;
  }
};

}  // namespace

TEST_F(StressAzimuths, EachSymbolAlongItsOwnAzimuthOnEveryProjection) {
  for (const Case& c : kCases) {
    const std::string where = "projection " + std::to_string(c.iproj) + " at (" +
                              std::to_string(c.lon) + ", " + std::to_string(c.lat) +
                              "), SHmax " + std::to_string(c.shmax);
    const std::vector<DriverCall> p = symbols(c);
    ASSERT_EQ(p.size(), 4u) << where;
    // Bar: inner end vertices 0 and 3, outer end 1 and 2.
    const DriverCall& bar = p[0];
    const double dmax = axis(0.5 * (bar.x[0] + bar.x[3]), 0.5 * (bar.y[0] + bar.y[3]),
                             0.5 * (bar.x[1] + bar.x[2]), 0.5 * (bar.y[1] + bar.y[2]));
    // Arrow: tail vertices 3 and 4, tip vertex 0.
    const DriverCall& arrow = p[2];
    const double dmin = axis(0.5 * (arrow.x[3] + arrow.x[4]), 0.5 * (arrow.y[3] + arrow.y[4]),
                             arrow.x[0], arrow.y[0]);
    EXPECT_NEAR(axisDiff(dmax, c.dirMax), 0.0, 0.5) << where;
    EXPECT_NEAR(axisDiff(dmin, c.dirMin), 0.0, 0.5) << where;
  }
}

TEST_F(StressAzimuths, OnTheRimOfTheMapEachSymbolTakesTheSideThereIs) {
  // Polar orthographic, events on and next to the rim: the step south is
  // beyond the horizon, the one north comes only a hair inside (the map
  // squeezes north-south to nothing at the rim). By hand, north points at
  // the centre (-lon) and east along the rim (90 - lon). Polar perspective
  // seen under 60 degrees, the event on its horizon (the parallel 30) at
  // 45 E: north points at the centre (-45 degrees), east along the horizon
  // (45 degrees).
  std::vector<Case> cases = {
      {11, "angp=60", "+proj=nsper +R=1 +lat_0=90 +h=1", 45, 30, 90, 45, -45},
      {11, "angp=60", "+proj=nsper +R=1 +lat_0=90 +h=1", 45, 30, 0, -45, 45},
  };
  for (double at = 1; at < 360; at += 7.3)
    for (double rim : {0.0, 0.01})
      cases.push_back({9, "angp=180", "+proj=ortho +R=1 +lat_0=90", at, rim, 0, -at, 90 - at});
  for (const Case& c : cases) {
    const std::vector<DriverCall> p = symbols(c);
    ASSERT_EQ(p.size(), 4u) << c.iproj << " " << c.lon << " " << c.shmax;
    const DriverCall& bar = p[0];
    EXPECT_NEAR(axisDiff(axis(0.5 * (bar.x[0] + bar.x[3]), 0.5 * (bar.y[0] + bar.y[3]),
                              0.5 * (bar.x[1] + bar.x[2]), 0.5 * (bar.y[1] + bar.y[2])),
                         c.dirMax),
                0.0, 0.5)
        << c.iproj << " " << c.lon << " " << c.shmax;
    const DriverCall& arrow = p[2];
    EXPECT_NEAR(axisDiff(axis(0.5 * (arrow.x[3] + arrow.x[4]), 0.5 * (arrow.y[3] + arrow.y[4]),
                              arrow.x[0], arrow.y[0]),
                         c.dirMin),
                0.0, 0.5)
        << c.iproj << " " << c.lon << " " << c.shmax;
  }
}

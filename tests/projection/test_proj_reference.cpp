// Forward projections against PROJ on the unit sphere, and the set-up of
// the perspectives' angle of view.
//
// The table holds every point value of the forward formulas. Checks that
// are not point values (far values, continuity, symmetry, set-up constants,
// degenerate parameters, sweeps against the textbook formulas evaluated in
// double precision, round trips) live in test_formulas.cpp.
//
// Each entry of the reference table names its oracle (the PROJ arguments and
// the factor that maps PROJ's plane onto this program's) and the settings,
// then lists its points. A point's value was made by
//   echo "LON LAT" | proj -f %.10f ARGS
// and multiplied by the factor (the program draws the Lambert azimuthal and
// stereographic radii halved, Mollweide divided by sqrt 2, Van der Grinten
// by pi, the perspectives with the horizon on the unit circle:
// cos(a/2) / (1 - sin(a/2)) for an angle of view a; PROJ's h is
// 1/sin(a/2) - 1). The map origin is PROJ's (its +lon_0, +lat_0, Bonne's
// +lat_1); points with another origin were made as the difference of two PROJ
// runs, the point's minus the origin's.
#include <cmath>
#include <string>
#include <vector>

#include "console/setupmode.h"
#include "projection/projlist.h"
#include "tests/projection/proj_fixture.h"

namespace {

struct Case {
  // The oracle: the PROJ arguments, a worked example of the formulas
  // ("example: ..."), a computation by hand ("hand: ...") or the exact map
  // computed another way ("exact: ..."); the last three with factor 1 and
  // the origin in the settings.
  const char* proj;
  double factor;         // program = factor * PROJ
  int32_t iproj;
  const char* settings;  // key=value: lonp1 lonp2 latp1 latp2 angp clon clat iell lon0 lat0
  // The points: (lon, lat) in degrees, the expected (x, y), the tolerances.
  struct Point {
    double lon, lat;
    double x, y;
    double tolx, toly;
  };
  std::vector<Point> points;
};

const Case kCases[] = {
    {"+proj=tmerc +R=1 +lon_0=10", 1, 1, "lonp1=10",
     {{20.0, 35.0, 0.14321544, 0.61807665, 1e-05, 1e-05},
      {-60.0, 10.0, -1.62548969, 0.47600661, 1e-05, 1e-05},
      {85.0, -70.0, 0.34323914, -1.47687108, 1e-05, 1e-05},
      {10.3, 0.2, 0.00523598, 0.00349071, 1e-05, 1e-05},
      {99.0, 80.0, 0.17539856, 1.56771901, 1e-05, 1e-05}}},
    {"+proj=lcc +R=1 +lat_1=30 +lat_2=60 +lat_0=0 +lon_0=0", 1, 3, "latp1=30 latp2=60",
     {{0.0, 45.0, 0.00000000, 0.83872566, 1e-05, 1e-05},
      {30.0, 45.0, 0.34924074, 0.90492691, 1e-05, 1e-05},
      {-100.0, -20.0, -2.19501348, 1.06099832, 1e-05, 1e-05},
      {150.0, 80.0, 0.29942914, 1.88648827, 1e-05, 1e-05},
      {5.0, 0.01, 0.11187874, 0.00371819, 1e-05, 1e-05}}},
    {"+proj=laea +R=1 +lat_0=90", 0.5, 5, "angp=180",
     {{0.0, 0.0, 0.00000000, -0.70710678, 1e-05, 1e-05},
      {30.0, 60.0, 0.12940952, -0.22414387, 1e-05, 1e-05},
      {-135.0, -45.0, -0.65328148, 0.65328148, 1e-05, 1e-05},
      {170.0, 89.99, 0.00001515, 0.00008594, 1e-05, 1e-05},
      {60.0, -80.0, 0.86272992, -0.49809735, 1e-05, 1e-05}}},
    {"+proj=laea +R=1 +lat_0=35 +lon_0=20", 0.5, 6, "angp=180 clon=20 clat=35",
     {{20.0, 35.0, 0.00000000, 0.00000000, 1e-05, 1e-05},
      {20.01, 35.01, 0.00007148, 0.00008727, 1e-05, 1e-05},
      {-40.0, 10.0, -0.49191971, -0.08085742, 1e-05, 1e-05},
      {100.0, -20.0, 0.67583189, -0.27295725, 1e-05, 1e-05},
      {20.0, -50.0, 0.00000000, -0.67559021, 1e-05, 1e-05}}},
    {"+proj=stere +R=1 +lat_0=90", 0.5, 7, "angp=180",
     {{90.0, 0.0, 1.00000000, -0.00000000, 1e-05, 1e-05},
      {180.0, 30.0, 0.00000000, 0.57735027, 1e-05, 1e-05},
      {-45.0, 60.0, -0.18946869, -0.18946869, 1e-05, 1e-05},
      {10.0, 89.99, 0.00001515, -0.00008594, 1e-05, 1e-05},
      {120.0, -60.0, 3.23205081, 1.86602540, 1e-05, 1e-05}}},
    {"+proj=stere +R=1 +lat_0=35 +lon_0=20", 0.5, 8, "angp=180 clon=20 clat=35",
     {{20.0, 35.0, 0.00000000, 0.00000000, 1e-05, 1e-05},
      {19.99, 35.02, -0.00007147, 0.00017454, 1e-05, 1e-05},
      {-40.0, 10.0, -0.56746145, -0.09327430, 1e-05, 1e-05},
      {100.0, -20.0, 0.98712030, -0.39868146, 1e-05, 1e-05},
      {20.0, -50.0, 0.00000000, -0.91633117, 1e-05, 1e-05}}},
    {"+proj=ortho +R=1 +lat_0=90", 1, 9, "angp=180",
     {{90.0, 0.0, 1.00000000, -0.00000000, 1e-05, 1e-05},
      {0.0, 30.0, 0.00000000, -0.86602540, 1e-05, 1e-05},
      {-120.0, 60.0, -0.43301270, 0.25000000, 1e-05, 1e-05},
      {45.0, 89.99, 0.00012341, -0.00012341, 1e-05, 1e-05},
      {170.0, 5.0, 0.17298739, 0.98106026, 1e-05, 1e-05}}},
    {"+proj=ortho +R=1 +lat_0=35 +lon_0=20", 1, 10, "clon=20 clat=35",
     {{20.0, 35.0, 0.00000000, 0.00000000, 1e-05, 1e-05},
      {20.01, 34.99, 0.00014299, -0.00017453, 1e-05, 1e-05},
      {-30.0, 20.0, -0.71984631, -0.06628673, 1e-05, 1e-05},
      {80.0, 10.0, 0.85286853, -0.14018700, 1e-05, 1e-05},
      {20.0, -20.0, 0.00000000, -0.81915204, 1e-05, 1e-05}}},
    {"+proj=nsper +R=1 +lat_0=90 +h=1", 1.732050808, 11, "angp=60",
     {{0.0, 60.0, 0.00000000, -0.76370794, 1e-05, 1e-05},
      {-120.0, 45.0, -0.82037724, 0.47364502, 1e-05, 1e-05},
      {45.0, 89.99, 0.00021376, -0.00021376, 1e-05, 1e-05},
      {170.0, 35.0, 0.17272169, 0.97955337, 1e-05, 1e-05}}},
    {"+proj=nsper +R=1 +lat_0=90 +h=0.305407289332279", 2.747477419, 11, "angp=100",
     {{90.0, 60.0, 0.95486371, -0.00000000, 1e-05, 1e-05},
      {0.0, 51.0, 0.00000000, -0.99962363, 1e-05, 1e-05},
      {-120.0, 70.0, -0.67960015, 0.39236733, 1e-05, 1e-05},
      {45.0, 89.99, 0.00033908, -0.00033908, 1e-05, 1e-05}}},
    {"+proj=nsper +R=1 +lat_0=35 +lon_0=20 +h=1", 1.732050808, 12, "angp=60 clon=20 clat=35",
     {{20.0, 35.0, 0.00000000, 0.00000000, 1e-05, 1e-05},
      {20.01, 35.01, 0.00024760, 0.00030231, 1e-05, 1e-05},
      {0.0, 20.0, -0.51519902, -0.36278507, 1e-05, 1e-05},
      {50.0, 50.0, 0.50394867, 0.48328237, 1e-05, 1e-05},
      {20.0, 5.5, 0.00000000, -0.75501875, 1e-05, 1e-05}}},
    {"+proj=poly +R=1 +lon_0=10", 1, 13, "lonp1=10",
     {{100.0, 45.0, 0.89601894, 1.34138232, 1e-05, 1e-05},
      {10.0, 30.0, 0.00000000, 0.52359878, 1e-05, 1e-05},
      {-50.0, -20.0, -0.96313941, -0.52341392, 1e-05, 1e-05},
      {40.0, 0.0, 0.52359878, 0.00000000, 1e-05, 1e-05},
      {170.0, 80.0, 0.06728050, 1.73557670, 1e-05, 1e-05},
      {12.0, 0.05, 0.03490657, 0.00087320, 1e-05, 1e-05}}},
    {"+proj=merc +R=1", 1, 15, "",
     {{0.0, 45.0, 0.00000000, 0.88137359, 1e-05, 1e-05},
      {-170.0, -80.0, -2.96705973, -2.43624605, 1e-05, 1e-05},
      {100.0, 0.5, 1.74532925, 0.00872676, 1e-05, 1e-05},
      {60.0, 85.0, 1.04719755, 3.13130133, 1e-05, 1e-05}}},
    {"+proj=merc +a=1 +b=0.996647218458932", 1, 16, "iell=1",
     {{0.0, 45.0, 0.00000000, 0.87663469, 1e-05, 1e-05},
      {-170.0, -80.0, -2.96705973, -2.42963911, 1e-05, 1e-05},
      {100.0, 0.5, 1.74532925, 0.00866834, 1e-05, 1e-05},
      {60.0, 85.0, 1.04719755, 3.12461766, 1e-05, 1e-05}}},
    {"+proj=gnom +R=1 +lat_0=90", 1, 17, "",
     {{90.0, 45.0, 1.00000000, -0.00000000, 1e-05, 1e-05},
      {0.0, 80.0, 0.00000000, -0.17632698, 1e-05, 1e-05},
      {-120.0, 30.0, -1.50000000, 0.86602540, 1e-05, 1e-05},
      {45.0, 89.99, 0.00012341, -0.00012341, 1e-05, 1e-05},
      {170.0, 10.0, 0.98480775, 5.58512231, 1e-05, 1e-05}}},
    {"+proj=gnom +R=1 +lat_0=35 +lon_0=20", 1, 18, "clon=20 clat=35",
     {{20.0, 35.0, 0.00000000, 0.00000000, 1e-05, 1e-05},
      {20.01, 35.01, 0.00014295, 0.00017454, 1e-05, 1e-05},
      {20.001, 34.999, 0.00001430, -0.00001745, 1e-05, 1e-05},
      {0.0, 20.0, -0.34952948, -0.24612639, 1e-05, 1e-05},
      {50.0, 50.0, 0.35894572, 0.34422581, 1e-05, 1e-05},
      {20.0, -30.0, 0.00000000, -2.14450692, 1e-05, 1e-05}}},
    {"+proj=aea +R=1 +lat_1=30 +lat_2=30 +lat_0=30 +lon_0=0", 1, 19, "latp1=30",
     {{40.0, 60.0, 0.42387024, 0.56747689, 1e-05, 1e-05},
      {0.0, 30.0, 0.00000000, 0.00000000, 1e-05, 1e-05},
      {-120.0, -40.0, -2.38293156, 0.35626463, 1e-05, 1e-05},
      {170.0, 85.0, 1.00374771, 1.64423426, 1e-05, 1e-05}}},
    {"+proj=bonne +R=1 +lat_1=30", 1, 20, "latp1=30",
     {{40.0, 60.0, 0.34423192, 0.57366370, 1e-05, 1e-05},
      {0.0, 30.0, 0.00000000, -0.00000000, 1e-05, 1e-05},
      {-120.0, -40.0, -1.52666393, -0.79660914, 1e-05, 1e-05},
      {170.0, 85.0, 0.25378889, 1.00283201, 1e-05, 1e-05}}},
    {"+proj=bonne +R=1 +lat_1=90", 1, 21, "",
     {{40.0, 60.0, 0.32377767, -0.41148961, 1e-05, 1e-05},
      {-120.0, -40.0, -1.47399872, -1.72492382, 1e-05, 1e-05},
      {170.0, 85.0, 0.01547708, 0.08588303, 1e-05, 1e-05},
      {10.0, 0.0, 0.17417403, -1.56111002, 1e-05, 1e-05}}},
    {"+proj=sinu +R=1", 1, 22, "",
     {{180.0, 0.0, 3.14159265, 0.00000000, 1e-05, 1e-05},
      {40.0, 60.0, 0.34906585, 1.04719755, 1e-05, 1e-05},
      {-120.0, -40.0, -1.60439973, -0.69813170, 1e-05, 1e-05},
      {0.0, 90.0, 0.00000000, 1.57079633, 1e-05, 1e-05}}},
    {"+proj=cea +R=1", 1, 23, "",
     {{180.0, 0.0, 3.14159265, 0.00000000, 1e-05, 1e-05},
      {40.0, 60.0, 0.69813170, 0.86602540, 1e-05, 1e-05},
      {-120.0, -40.0, -2.09439510, -0.64278761, 1e-05, 1e-05},
      {0.0, 90.0, 0.00000000, 1.00000000, 1e-05, 1e-05}}},
    {"+proj=moll +R=1", 0.7071067812, 24, "",
     {{90.0, 45.0, 0.80590729, 0.59204175, 0.0015, 0.0015},
      {-30.0, -20.0, -0.32076436, -0.27201473, 0.0015, 0.0015},
      {150.0, 70.0, 0.84510210, 0.86191002, 0.0015, 0.0015},
      {10.0, 5.0, 0.11085008, 0.06850558, 0.0015, 0.0015}}},
    {"+proj=vandg +R=1", 0.3183098862, 25, "",
     {{30.0, 20.0, 0.16460041, 0.11286131, 1e-05, 1e-05},
      {-120.0, -30.0, -0.65090702, -0.18411281, 1e-05, 1e-05},
      {90.0, 0.4, 0.49999802, 0.00222347, 1e-05, 1e-05},
      {90.0, -0.4, 0.49999802, -0.00222347, 1e-05, 1e-05},
      {10.0, 0.01, 0.05555556, 0.00005556, 1e-05, 1e-05},
      {170.0, 1.0, 0.94442888, 0.00558326, 1e-05, 1e-05},
      {2.0, 2.0, 0.01110974, 0.01111250, 1e-05, 1e-05},
      {100.0, 89.0, 0.13531155, 0.90183318, 1e-05, 1e-05},
      {-60.0, 60.0, -0.28594116, 0.39462374, 1e-05, 1e-05},
      {45.0, -0.001, 0.25000000, -0.00000556, 1e-05, 1e-05}}},
    // GRS80 (the program's polar radius over its equatorial radius as b).
    {"+proj=tmerc +a=1 +b=0.996647218458932 +lon_0=10", 1, 2, "lonp1=10 iell=1",
     {{20.0, 35.0, 0.14337558, 0.61470025, 1e-05, 1e-05},
      {12.0, 45.0, 0.0247241, 0.78187269, 1e-05, 1e-05},
      {10.3, 0.2, 0.00523598, 0.00346734, 1e-05, 1e-05},
      {5.0, -30.0, -0.07568664, -0.52219986, 1e-05, 1e-05},
      {40.0, 60.0, 0.25605889, 1.10336924, 1e-05, 1e-05},
      {-10.0, -70.0, -0.11786481, -1.23764003, 1e-05, 1e-05},
      {30.0, 10.0, 0.35058889, 0.18434344, 1e-05, 1e-05},
      {35.0, 20.0, 0.42047484, 0.37972289, 1e-05, 1e-05}}},
    // Far from the central meridian, out to the meridians 90 degrees away,
    // at latitudes from the equator to the poles, on three ellipsoids
    // (PROJ's +ellps beside the program's own radii: they differ by less
    // than 0.2 m); PROJ's metres divided by its equatorial radius.
    {"+proj=tmerc +ellps=GRS80 +lon_0=10", 1 / 6378137.0, 2, "lonp1=10 iell=1",
     {{40.0, 0.0, 0.54950417, 0.00000000, 1e-05, 1e-05},
      {55.0, 0.0, 0.88227517, 0.00000000, 1e-05, 1e-05},
      {70.0, 0.0, 1.32062066, 0.00000000, 1e-05, 1e-05},
      {40.0, 10.0, 0.53946007, 0.19975144, 1e-05, 1e-05},
      {70.0, 10.0, 1.26919535, 0.33974236, 1e-05, 1e-05},
      {55.0, 30.0, 0.71348454, 0.68209809, 1e-05, 1e-05},
      {70.0, 30.0, 0.97378073, 0.85528679, 1e-05, 1e-05},
      {-50.0, 30.0, -0.97378073, 0.85528679, 1e-05, 1e-05},
      {40.0, 45.0, 0.37013813, 0.85338419, 1e-05, 1e-05},
      {70.0, 45.0, 0.71381314, 1.10408749, 1e-05, 1e-05},
      {-35.0, 45.0, -0.55024862, 0.95187261, 1e-05, 1e-05},
      {70.0, 60.0, 0.46474811, 1.28646519, 1e-05, 1e-05},
      {-50.0, 60.0, -0.46474811, 1.28646519, 1e-05, 1e-05},
      {55.0, 75.0, 0.18567873, 1.38032858, 1e-05, 1e-05},
      {70.0, 75.0, 0.22872969, 1.43456605, 1e-05, 1e-05},
      {-50.0, 75.0, -0.22872969, 1.43456605, 1e-05, 1e-05},
      {70.0, 85.0, 0.07587537, 1.52430174, 1e-05, 1e-05},
      {-50.0, 89.5, -0.00758297, 1.56378606, 1e-05, 1e-05},
      {70.0, -20.0, 1.13938537, -0.62893631, 1e-05, 1e-05},
      {-20.0, -20.0, -0.51019909, -0.39574241, 1e-05, 1e-05},
      {55.0, -50.0, 0.49135497, -1.03173444, 1e-05, 1e-05},
      {-50.0, -50.0, -0.62917035, -1.17032761, 1e-05, 1e-05},
      {70.0, -80.0, 0.15202726, -1.47994133, 1e-05, 1e-05},
      {-35.0, -70.0, -0.24746481, -1.31552163, 1e-05, 1e-05},
      {80.0, 0.0, 1.74635790, 0.00000000, 1e-05, 1e-05},
      {85.0, 10.0, 1.84946049, 0.60994410, 1e-05, 1e-05},
      {100.0, 30.0, 1.31477255, 1.56816414, 1e-05, 1e-05},
      {100.0, -60.0, 0.55062301, -1.56816414, 1e-05, 1e-05},
      {-80.0, 45.0, -0.88226713, 1.56816414, 1e-05, 1e-05}}},
    {"+proj=tmerc +ellps=intl +lon_0=-75", 1 / 6378388.0, 2, "lonp1=-75 iell=3",
     {{-15.0, 0.0, 1.32063644, 0.00000000, 1e-05, 1e-05},
      {-135.0, 20.0, -1.13939046, 0.62893515, 1e-05, 1e-05},
      {-20.0, 50.0, 0.58647629, 1.11887296, 1e-05, 1e-05},
      {-130.0, -40.0, -0.73829820, -0.96822212, 1e-05, 1e-05},
      {-15.0, 70.0, 0.30625448, 1.38760691, 1e-05, 1e-05},
      {-135.0, -80.0, -0.15202935, -1.47992898, 1e-05, 1e-05}}},
    {"+proj=tmerc +ellps=bessel +lon_0=20", 1 / 6377397.155, 2, "lonp1=20 iell=6",
     {{80.0, 0.0, 1.32060950, 0.00000000, 1e-05, 1e-05},
      {-40.0, 15.0, -1.21125933, 0.49232245, 1e-05, 1e-05},
      {75.0, 40.0, 0.73829098, 0.96824345, 1e-05, 1e-05},
      {-40.0, -55.0, -0.54614570, -1.23074455, 1e-05, 1e-05},
      {80.0, 65.0, 0.38484269, 1.33849729, 1e-05, 1e-05},
      {-35.0, -85.0, -0.07175351, -1.51786576, 1e-05, 1e-05}}},
    // Near the edge of what the series holds (its abscissa on the conformal
    // sphere up to 2.38) and on the meridians 90 degrees away, against the
    // exact map: y + i x = M(phi) at the complex latitude phi whose
    // isometric latitude is psi + i (lon - lon0), M the meridian arc
    // E(phi, e^2) - e^2 sin phi cos phi / sqrt(1 - e^2 sin^2 phi) continued
    // to complex phi, computed with mpmath at 30 digits (ellipe, Newton's
    // method for phi) for b = 0.996647218458932.
    {"exact: complex meridian arc", 1, 2, "lonp1=10 iell=1 lon0=10",
     {{89.3, 0.0, 2.41803601, 0.0, 1e-05, 1e-05},
      {-79.0, 11.0, -2.29796628, 1.48503080, 1e-05, 1e-05},
      {-69.0, -2.0, -2.36488112, -0.19841945, 1e-05, 1e-05},
      {100.0, 11.0, 2.30125958, 1.56816416, 1e-05, 1e-05},
      {99.9, 45.0, 0.88226497, 1.56641883, 1e-05, 1e-05},
      {99.9, -80.0, 0.17599756, -1.56785541, 1e-05, 1e-05}}},
    {"+proj=lcc +a=1 +b=0.996647218458932 +lat_1=30 +lat_2=60 +lat_0=0 +lon_0=0", 1, 4,
     "latp1=30 latp2=60 iell=1",
     {{0.0, 45.0, 0.0, 0.83419599, 1e-05, 1e-05},
      {30.0, 45.0, 0.34986668, 0.90052578, 1e-05, 1e-05},
      {-100.0, -20.0, -2.18802487, 1.06081937, 1e-05, 1e-05},
      {150.0, 80.0, 0.30025114, 1.8838828, 1e-05, 1e-05},
      {5.0, 0.01, 0.11171089, 0.00371162, 1e-05, 1e-05}}},
    // The modified polyconic: PROJ's origin is the central meridian on the
    // first parallel, +lon_1 the true-scale meridian east of the central one.
    {"+proj=imw_p +a=1 +b=0.996647218458932 +lat_1=30 +lat_2=60 +lon_0=10 +lon_1=2", 1, 14,
     "lonp1=10 latp1=30 latp2=60 iell=1 lat0=30",
     {{10.0, 30.0, 0.0, 0.0, 1e-05, 1e-05},
      {12.0, 30.0, 0.03025378, 0.00026402, 1e-05, 1e-05},
      {12.0, 60.0, 0.01749461, 0.52282509, 1e-05, 1e-05},
      {40.0, 45.0, 0.34966222, 0.32393435, 1e-05, 1e-05},
      {-20.0, 10.0, -0.58895511, -0.31626773, 1e-05, 1e-05},
      {0.0, -30.0, -0.28190357, -1.06269902, 1e-05, 1e-05},
      {30.0, 75.0, 0.10854901, 0.80769239, 1e-05, 1e-05},
      {80.0, 61.0, 0.48952440, 0.83269051, 1e-05, 1e-05}}},
    // Where a meridian misses its parallel's circle altogether (70 degrees
    // from the central meridian at 75 N: the circle's radius N cot 75 =
    // 0.2687 reaches no further than the meridian's nearest point), the
    // construction has no point: the abscissa of that nearest point agrees
    // with imw_p, but the ordinate is taken at the circle's centre height
    // where imw_p stays on the meridian (1.0598 against 1.0474 at (80, 75)),
    // so no point comes from there.
    {"+proj=imw_p +a=1 +b=0.996647218458932 +lat_1=30 +lat_2=60 +lon_0=10 +lon_1=2", 1, 14,
     "lonp1=10 latp1=30 latp2=60 iell=1 lat0=30",
     {{100.0, 0.0001, 2.66024227, -0.52011895, 1e-05, 1e-05},
      {150.0, 20.0, 2.25081416, 0.99751318, 1e-05, 1e-05}}},
    // Worked examples of the cylindrical formulas, origin offsets zero. The
    // transverse Mercator's axes the example leaves open are taken from
    // x = atanh(cos lat sin lon), y = atan2(tan lat, cos lon) by hand.
    {"example: tm2", 1, 1, "",
     {{0.0, 30.0, 0.0, 0.5236, 1e-7, 1e-4},
      {120.0, 30.0, 0.97295507, 2.2845, 1e-5, 1e-4},
      {30.0, 30.0, 0.4636, 0.58800260, 1e-4, 1e-5}}},
    {"example: mollw2", 1, 24, "",
     {{90.0, 45.0, 0.8059, 0.5920, 1e-4, 1e-4}}},
    {"example: grinte2", 1, 25, "",
     {{30.0, 20.0, 0.1646, 0.1129, 1e-4, 1e-4},
      {-120.0, -30.0, -0.6509, -0.1841, 1e-4, 1e-4}}},
    // Worked examples of the conic formulas, origin offsets zero (the origin
    // projects to (0, 0)), to the printed digits.
    {"example: lcc2, parallels 30 and 60", 1, 3, "latp1=30 latp2=60",
     {{0.0, 45.0, 0.0, 0.8387, 1e-7, 1e-4},
      {30.0, 45.0, 0.3492, 0.9049, 1e-4, 1e-4}}},
    {"example: lcc2, the origin", 1, 3, "latp1=30 latp2=60",
     {{0.0, 0.0, 0.0, 0.0, 1e-6, 1e-6}}},
    {"example: albesph2, parallel 30", 1, 19, "latp1=30 lat0=30",
     {{40.0, 60.0, 0.4239, 0.5675, 1e-4, 1e-4},
      {0.0, 30.0, 0.0, 0.0, 1e-6, 1e-6}}},
    {"example: bonnesph2, parallel 30", 1, 20, "latp1=30 lat0=30",
     {{40.0, 60.0, 0.3442, 0.5737, 1e-4, 1e-4},
      {0.0, 30.0, 0.0, 0.0, 1e-6, 1e-6}}},
    {"example: wernesphe2", 1, 21, "lat0=90",
     {{40.0, 60.0, 0.3238, -0.4115, 1e-4, 1e-4}}},
    {"example: wernesphe2, the North Pole", 1, 21, "lat0=90",
     {{40.0, 90.0, 0.0, 0.0, 0.0, 0.0}}},
    {"example: polyco2", 1, 13, "lonp1=-20 lon0=-20",
     {{70.0, 45.0, 0.8960, 1.3414, 1e-4, 1e-4}}},
    // Published ellipsoidal examples (Clarke 1866), in equatorial radii: the
    // transverse Mercator's metres divided by 0.9996 a, the conic's by a.
    {"example: tmerc, Clarke 1866, meridian 75 W, 127106.5 m, 4484124.4 m", 1, 2,
     "lonp1=-75 iell=5 lon0=-75",
     {{-73.5, 40.5, 0.0199362258, 0.7033197871, 2e-6, 2e-6}}},
    {"example: tmerc, Clarke 1866, meridian 75 W, the origin", 1, 2, "lonp1=-75 iell=5 lon0=-75",
     {{-75.0, 0.0, 0.0, 0.0, 0.0, 0.0}}},
    {"example: lcc, sphere, parallels 33 and 45, origin 23 N 96 W", 1, 3,
     "lonp1=-96 latp1=33 latp2=45 lon0=-96 lat0=23",
     {{-75.0, 35.0, 0.2966785, 0.2462112, 2e-6, 2e-6}}},
    {"example: lcc, Clarke 1866, 1894410.9 m, 1564649.5 m", 1, 4,
     "lonp1=-96 latp1=33 latp2=45 iell=5 lon0=-96 lat0=23",
     {{-75.0, 35.0, 0.2970131070, 0.2453118325, 2e-6, 2e-6}}},
    // Worked examples of the cylindrical and pseudocylindrical formulas; the
    // axes they leave open, and the limits, by hand (x = lon on the equator
    // and the cylinders, atanh sin lat, sin lat, the poles of the sinusoidal
    // at (0, +-pi/2), Mollweide's auxiliary angle 35.9 at 44.5 halfway
    // between the tabulated 35.5 and 36.3).
    {"example: mersphe2 at 45", 1, 15, "",
     {{0.0, 45.0, 0.0, 0.8814, 1e-7, 1e-4}}},
    {"example: merel2 at 45, GRS80", 1, 16, "iell=1",
     {{0.0, 45.0, 0.0, 0.8766, 1e-7, 1e-4}}},
    {"hand: x = 190 degrees, longitude not reduced", 1, 15, "",
     {{190.0, 10.0, 3.3161255788, 0.1754258297, 1e-6, 1e-6}}},
    {"hand: x = 3 pi, longitude not reduced", 1, 22, "",
     {{540.0, 0.0, 9.4247779608, 0.0, 1e-5, 0.0}}},
    {"hand: (lon, sin lat)", 1, 23, "",
     {{-60.0, 30.0, -1.0471975512, 0.5, 1e-6, 1e-6}}},
    {"hand: the sinusoidal's equator", 1, 22, "",
     {{180.0, 0.0, 3.1415926536, 0.0, 1e-6, 0.0}}},
    {"hand: the sinusoidal's North Pole", 1, 22, "",
     {{100.0, 90.0, 0.0, 1.5707963268, 1e-5, 1e-6}}},
    {"hand: the sinusoidal's South Pole", 1, 22, "",
     {{100.0, -90.0, 0.0, -1.5707963268, 1e-5, 1e-6}}},
    {"example: mollw2, by symmetry", 1, 24, "",
     {{90.0, -45.0, 0.8059, -0.5920, 1e-4, 1e-4}}},
    {"example: mollw2, the pole", 1, 24, "",
     {{90.0, 90.0, 0.0, 1.0, 1e-6, 1e-6}}},
    {"example: mollw2, table at 44.5", 1, 24, "",
     {{0.0, 44.5, 0.0, 0.5863723567, 1e-6, 2e-5}}},
    {"example: grinte2", 1, 25, "",
     {{10.0, 0.0, 0.0556, 0.0, 1e-4, 0.0},
      {0.4, 40.0, 0.0, 0.2344, 0.0, 1e-4}}},
    {"example: grinte2, the pole", 1, 25, "",
     {{-170.0, 90.0, 0.0, 1.0, 0.0, 0.0},
      {20.0, 90.0, 0.0, 1.0, 0.0, 0.0},
      {180.0, 90.0, 0.0, 1.0, 0.0, 0.0}}},
    // The conics' limits with the parallel on the equator, by hand: Albers
    // becomes the cylindrical equal-area map, Bonne the sinusoidal.
    {"hand: (lon, sin lat)", 1, 19, "latp1=0",
     {{40.0, 60.0, 0.6981317008, 0.8660254038, 1e-6, 1e-6}}},
    {"hand: (lon cos lat, lat)", 1, 20, "latp1=0",
     {{40.0, 60.0, 0.3490658504, 1.0471975512, 1e-6, 1e-6}}},
    // The polyconic's equator at its longitudes, its central meridian at the
    // meridian distances, by hand.
    {"hand: x = lon - lon0 on the equator", 1, 13, "lonp1=-20 lon0=-20",
     {{-200.0, 0.0, -3.1415926536, 0.0, 1e-5, 0.0},
      {-20.0, 0.0, 0.0, 0.0, 1e-5, 0.0},
      {33.0, 0.0, 0.9250245036, 0.0, 1e-5, 0.0}}},
    {"hand: the central meridian", 1, 13, "lonp1=-20 lon0=-20",
     {{-20.0, 50.0, 0.0, 0.8726646260, 1e-7, 1e-6}}},
    {"hand: the central meridian on the first parallel", 1, 14,
     "lonp1=10 lonp2=12 latp1=30 latp2=60 iell=1 lon0=10 lat0=30",
     {{10.0, 30.0, 0.0, 0.0, 1e-6, 1e-6}}},
    // Polar azimuthal examples, the pole as origin; the axes they leave
    // open by hand (the centre meridian's x = 0, the 90 E meridian's y = 0).
    {"example: polar equal-area, the pole", 1, 5, "angp=180 lat0=90",
     {{0.0, 90.0, 0.0, 0.0, 1e-7, 1e-7}}},
    {"example: polar equal-area, the equator", 1, 5, "angp=180 lat0=90",
     {{0.0, 0.0, 0.0, -0.7071, 1e-7, 1e-4}}},
    {"example: inverspsll, a = 180", 1, 7, "angp=180 lat0=90",
     {{90.0, 0.0, 1.0, 0.0, 1e-6, 1e-6},
      {180.0, 30.0, 0.0, 0.5774, 1e-6, 1e-4}}},
    {"example: polar orthographic, a = 90", 1, 9, "angp=90 lat0=90",
     {{90.0, -30.0, 1.0, 0.0, 1e-6, 1e-6}}},
    {"example: polar orthographic, a = 180", 1, 9, "angp=180 lat0=90",
     {{90.0, -30.0, 0.8660, 0.0, 1e-4, 1e-6}}},
    {"example: polar gnomonic", 1, 17, "lat0=90",
     {{90.0, 45.0, 1.0, 0.0, 1e-6, 1e-6},
      {90.0, -45.0, -1.0, 0.0, 1e-6, 1e-6}}},
    {"example: polar perspective, a = 60, the horizon", 1, 11, "angp=60 lat0=90",
     {{90.0, 30.0, 1.0, 0.0, 1e-5, 1e-6}}},
    {"example: polar perspective, a = 60, the pole", 1, 11, "angp=60 lat0=90",
     {{0.0, 90.0, 0.0, 0.0, 1e-7, 1e-7}}},
    // The oblique centre and the map origin apart: proj(point) - proj(origin).
    {"+proj=gnom +R=1 +lat_0=35 +lon_0=20", 1, 18, "clon=20 clat=35 lon0=5 lat0=40",
     {{20.0, 35.0, 0.20338968, -0.10476618, 1e-5, 1e-5},
      {30.0, 30.0, 0.35599888, -0.18555355, 1e-5, 1e-5}}},
    // The start-up centre and origin, both (0, 45).
    {"+proj=stere +R=1 +lat_0=45 +lon_0=0", 0.5, 8, "angp=180 clon=0 clat=45 lon0=0 lat0=45",
     {{0.0, 45.0, 0.0, 0.0, 1e-5, 1e-5},
      {5.0, 40.0, 0.03348079, -0.04267242, 1e-5, 1e-5},
      {10.0, 50.0, 0.05610993, 0.04728367, 1e-5, 1e-5}}},
};

class ProjReference : public ProjTest {
 protected:
  void setUp(const Case& c) { setUpProjection(c.proj, c.settings, c.iproj); }
};

}  // namespace

TEST_F(ProjReference, AgreesWithProjOnTheUnitSphere) {
  for (const Case& c : kCases)
    for (const Case::Point& p : c.points) {
      setUp(c);
      float x = 0, y = 0;
      proj(p.lon, p.lat, x, y);
      const std::string where = std::string("projection ") + std::to_string(c.iproj) + " [" +
                                c.settings + "] at (" + std::to_string(p.lon) + ", " +
                                std::to_string(p.lat) + "); oracle: proj " + c.proj + " times " +
                                std::to_string(c.factor);
      EXPECT_NEAR(x, p.x, p.tolx) << where;
      EXPECT_NEAR(y, p.y, p.toly) << where;
    }
}

// ---- modified polyconic -----------------------------------------------------

namespace {

class ModifiedPolyconic : public ProjTest {
 protected:
  void setUp(float lat1, float lat2) {
    int32_t iell = 1;
    sellipsoid(iell, setupmode::kStore);
    llpparam.lonp1 = r(10);
    llpparam.lonp2 = r(12);
    llpparam.latp1 = r(lat1);
    llpparam.latp2 = r(lat2);
    simwpoly2();
    use(14);
  }
};

}  // namespace

TEST_F(ModifiedPolyconic, ContinuousAcrossTheEquator) {
  setUp(30, 60);
  // The equator lies halfway between its neighbours 0.01 degree north and
  // south, on every meridian; near the central meridian they are the
  // meridian arc of 0.01 degree apart (1.745e-4 equatorial radii).
  for (double lon : {-50.0, 10.0, 14.5, 100.0}) {
    float xn, yn, x0, y0, xs, ys;
    proj(lon, 0.01, xn, yn);
    proj(lon, 0.0, x0, y0);
    proj(lon, -0.01, xs, ys);
    EXPECT_LT(ys, y0) << lon;
    EXPECT_LT(y0, yn) << lon;
    EXPECT_NEAR(y0, 0.5 * (yn + ys), 2e-6) << lon;
    EXPECT_NEAR(x0, 0.5 * (xn + xs), 2e-6) << lon;
    if (std::fabs(lon - 10) < 5) {
      EXPECT_NEAR(std::hypot(xn - x0, yn - y0), dr(0.01), 3e-6) << lon;
    }
  }
  // South of the first parallel the map goes on southwards: the meridian
  // distance from 30 N to the equator (0.5211 equatorial radii on GRS80,
  // by hand from the meridian-arc series) along the central meridian.
  float x, y;
  proj(10, 0, x, y);
  EXPECT_NEAR(x, 0.0f, 1e-6);
  EXPECT_NEAR(y, -0.5211, 2e-3);
}

TEST_F(ModifiedPolyconic, EitherOrderOfTheParallelsGivesTheSameMap) {
  const double pts[][2] = {{10, 30}, {12, 60}, {40, 45}, {-20, 0}, {0, -30}, {80, 75}};
  float a[6][2];
  setUp(30, 60);
  for (int i = 0; i < 6; ++i) proj(pts[i][0], pts[i][1], a[i][0], a[i][1]);
  setUp(60, 30);
  for (int i = 0; i < 6; ++i) {
    float x, y;
    proj(pts[i][0], pts[i][1], x, y);
    EXPECT_EQ(x, a[i][0]) << i;
    EXPECT_EQ(y, a[i][1]) << i;
  }
  // North stays up.
  EXPECT_GT(a[1][1], a[0][1]);
}

// ---- the perspectives' angle of view -------------------------------------------

namespace {

class ViewAngle : public ProjTest {
 protected:
  void startUp() {
    int32_t ip = 0;
    sprojll2(ip, setupmode::kReset);
    cap.clear();
  }
};

}  // namespace

TEST_F(ViewAngle, SilentSetUpTakesSixtyWhenTheCentralAngleIsTheWholeSphere) {
  startUp();
  EXPECT_FLOAT_EQ(llpparam.angp, r(180));
  for (int32_t p : {11, 12}) {
    startUp();
    int32_t ip = p;
    iocom.lpause = true;
    sprojll2(ip, setupmode::kStore);
    EXPECT_FLOAT_EQ(llpparam.angp, r(60)) << p;
    EXPECT_GE(findLine(" ==> SETTING"), 0) << p;
    // Information only: whether it shows depends on the projection chosen
    // before, so it must not wait for an answer.
    EXPECT_LT(findLine(" ===> HIT RETURN TO CONTINUE"), 0) << p;
    EXPECT_GE(findLine(" angle of view =   60.000"), 0) << p;
    // sin and cos of 30 degrees.
    EXPECT_NEAR(llpparam.perspSinHalf(), 0.5, 1e-6) << p;
    EXPECT_NEAR(llpparam.perspCosHalf(), 0.8660254, 1e-6) << p;
    // The horizon (latitude 30 at this angle) on the unit
    // circle, the centre at the origin.
    llorig = LlorigBlock{};
    float x, y;
    if (p == 11) {
      proj(90, 30, x, y);
      EXPECT_NEAR(x, 1.0, 1e-5);
      EXPECT_NEAR(y, 0.0, 1e-5);
    }
  }
}

TEST_F(ViewAngle, AnAngleOfViewInEffectIsKeptSilently) {
  startUp();
  float a = 100.0f;
  sangle1(a, setupmode::kStore);
  cap.clear();
  int32_t ip = 11;
  sprojll2(ip, setupmode::kStore);
  EXPECT_FLOAT_EQ(llpparam.angp, r(100));
  EXPECT_LT(findLine(" ==> SETTING"), 0);
  EXPECT_LT(findLine(" ==> PROPOSING"), 0);
}

TEST_F(ViewAngle, EditingProposesSixtyAndRefusesAnAngleOutside) {
  // Each row: the answers to the angle menu, then the angle in effect.
  const struct {
    const char* answers;
    double kept;
    bool refused;
  } rows[] = {
      {"99\n", 60, false},           // the proposal taken
      {"1\n45\n99\n", 45, false},   // a valid angle
      {"1\n200\n99\n", 60, true},   // beyond 180: the view would turn over
      {"1\n180\n99\n", 60, true},   // the viewpoint on the sphere
      {"1\n0\n99\n", 60, true},
      {"1\n-30\n99\n", 60, true},
  };
  for (const auto& row : rows) {
    startUp();
    // Projection 11 from the menu, the angle menu, the origin menu.
    cap.feed(std::string("11\n99\n") + row.answers + "99\n");
    iocom.lpause = !row.refused;
    int32_t ip = 15;
    sprojll2(ip, setupmode::kFetchEdit);
    EXPECT_EQ(projtype.iproj, 11);
    EXPECT_GE(findLine(" ==> PROPOSING"), 0) << row.answers;
    EXPECT_NEAR(llpparam.angp, r(row.kept), 1e-6) << row.answers;
    EXPECT_NEAR(llpparam.perspSinHalf(), std::sin(dr(row.kept / 2)), 1e-6) << row.answers;
    EXPECT_EQ(findLine(" ==> REFUSED, KEEPING") >= 0, row.refused) << row.answers;
    // The proposal waits for no answer (a pause would take the next one).
    if (!row.refused) {
      EXPECT_LT(findLine(" ===> HIT RETURN TO CONTINUE"), 0) << row.answers;
    }
  }
}

TEST_F(ViewAngle, TheOtherAzimuthalProjectionsKeepTheWholeSphere) {
  for (int32_t p : {5, 6, 7, 8, 9}) {
    startUp();
    int32_t ip = p;
    sprojll2(ip, setupmode::kStore);
    EXPECT_FLOAT_EQ(llpparam.angp, r(180)) << p;
    EXPECT_LT(findLine(" ==> SETTING"), 0) << p;
  }
}

// Properties of the forward formulas: far values, continuity, symmetry,
// set-up constants and degenerate parameters, and sweeps against the
// textbook formulas evaluated here in double precision. The point values
// of worked examples, hand computations and PROJ are the rows of the table
// in test_proj_reference.cpp.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "console/setupmode.h"
#include "tests/projection/proj_fixture.h"

namespace {

class Formulas : public ProjTest {};

// Radial distance of the oblique azimuthal projections as a function of the
// angular distance c from the centre.
enum class Azim { EqualArea, Stereo, Ortho, Gnomonic, Perspective };

double azimRho(Azim k, double c, double a) {
  switch (k) {
    case Azim::EqualArea: return std::sin(c / 2);
    case Azim::Stereo: return std::tan(c / 2);
    case Azim::Ortho: return std::sin(c);
    case Azim::Gnomonic: return std::tan(c);
    case Azim::Perspective: return std::cos(a / 2) * std::sin(c) / (1 - std::cos(c) * std::sin(a / 2));
  }
  return 0;
}

// Azimuthal map of (lon, lat) about the centre (lonc, latc) by spherical
// trigonometry, centre's north up and east right.
void azimRef(Azim k, double a, double lonc, double latc, double lon, double lat, double& x,
             double& y) {
  const double dl = lon - lonc;
  const double cosc = std::sin(latc) * std::sin(lat) + std::cos(latc) * std::cos(lat) * std::cos(dl);
  const double c = std::acos(std::max(-1.0, std::min(1.0, cosc)));
  const double g = c == 0 ? (k == Azim::EqualArea || k == Azim::Stereo ? 0.5 : 1.0) *
                                (k == Azim::Perspective ? std::cos(a / 2) / (1 - std::sin(a / 2)) : 1.0)
                          : azimRho(k, c, a) / std::sin(c);
  x = g * std::cos(lat) * std::sin(dl);
  y = g * (std::cos(latc) * std::sin(lat) - std::sin(latc) * std::cos(lat) * std::cos(dl));
}

// Van der Grinten (I) by the closed formulas of the published literature,
// divided by pi.
void vdgRef(double lam, double phi, double& x, double& y) {
  const double th = std::asin(std::min(1.0, std::fabs(2 * phi / kPi)));
  if (phi == 0) {
    x = lam / kPi;
    y = 0;
    return;
  }
  if (lam == 0) {
    x = 0;
    y = (phi > 0 ? 1 : -1) * std::tan(th / 2);
    return;
  }
  const double a = 0.5 * std::fabs(kPi / lam - lam / kPi);
  const double g = std::cos(th) / (std::sin(th) + std::cos(th) - 1);
  const double p = g * (2 / std::sin(th) - 1);
  const double q = a * a + g;
  const double p2a2 = p * p + a * a;
  x = (lam > 0 ? 1 : -1) *
      (a * (g - p * p) + std::sqrt(a * a * (g - p * p) * (g - p * p) - p2a2 * (g * g - p * p))) / p2a2;
  y = (phi > 0 ? 1 : -1) * (p * q - a * std::sqrt((a * a + 1) * p2a2 - q * q)) / p2a2;
}

// Meridian arc of the ellipsoid (equatorial radius 1) by Simpson's rule.
double meridianArc(double phi, double e2) {
  const int n = 2000;
  const double h = phi / n;
  double s = 0;
  for (int i = 0; i <= n; ++i) {
    const double t = i * h;
    const double f = (1 - e2) / std::pow(1 - e2 * std::sin(t) * std::sin(t), 1.5);
    s += f * (i == 0 || i == n ? 1 : (i % 2 ? 4 : 2));
  }
  return s * h / 3;
}

void expectNearRel(double expected, float actual, double tol) {
  EXPECT_NEAR(expected, actual, tol * std::max(1.0, std::fabs(expected)));
}

}  // namespace

// ---- cylindrical and pseudocylindrical --------------------------------------

TEST_F(Formulas, TransverseMercatorSphereExamples) {
  use(1);
  float x, y;
  proj(90, 0, x, y);
  EXPECT_EQ(x, 1e20f);
  proj(-90, 0, x, y);
  EXPECT_EQ(x, -1e20f);
  // The worked points are rows of the reference table.
}

TEST_F(Formulas, TransverseMercatorSphereAgreesWithAtanhAtan2) {
  use(1);
  llpparam.lonp1 = r(20);
  for (double lon : {-150.0, -100.0, -60.0, 0.0, 25.0, 80.0, 100.0, 170.0, 200.0})
    for (double lat : {-80.0, -45.0, -10.0, 10.0, 30.0, 75.0}) {
      const double dl = dr(lon - 20);
      const double b = std::sin(dl) * std::cos(dr(lat));
      const double yr = std::atan2(std::tan(dr(lat)), std::cos(dl));
      float x, y;
      proj(lon, lat, x, y);
      expectNearRel(std::atanh(b), x, 2e-5);
      expectNearRel(yr, y, 2e-5);
    }
}

TEST_F(Formulas, TransverseMercatorPolesAreOnePlaceFromEveryMeridian) {
  use(1);
  llpparam.lonp1 = r(30);
  float x, y;
  // Each pole at (0, +-pi/2), whichever meridian it is met along: the
  // central one, one 90 degrees away, the far side, the meridian opposite.
  for (double lon : {30.0, 120.0, -60.0, 150.0, -100.0, 210.0, -150.0})
    for (double sign : {1.0, -1.0}) {
      proj(lon, sign * 90, x, y);
      EXPECT_NEAR(x, 0.0, 1e-6) << lon << " " << sign;
      EXPECT_NEAR(y, sign * kPi / 2, 1e-6) << lon << " " << sign;
    }
  // The far side goes on from the pole it is met across: a degree from
  // each pole on the meridian opposite the central one, a degree beyond it.
  proj(210, 89, x, y);
  EXPECT_GT(y, kPi / 2);
  EXPECT_LT(y, kPi / 2 + 0.02);
  proj(210, -89, x, y);
  EXPECT_LT(y, -kPi / 2);
  EXPECT_GT(y, -kPi / 2 - 0.02);
}

TEST_F(Formulas, MercatorSphereAndEllipsoid) {
  int32_t iell = 1;
  sellipsoid(iell, setupmode::kStore);
  float x, y;
  const double e = std::sqrt(1 - std::pow(6356752.5 / 6378137.0, 2));
  for (double lat : {-85.0, -40.0, -1.0, 12.0, 60.0, 80.0}) {
    const double s = std::sin(dr(lat));
    use(15);
    proj(33, lat, x, y);
    EXPECT_NEAR(x, dr(33), 1e-6);
    expectNearRel(std::atanh(s), y, 1e-5);
    use(16);
    proj(33, lat, x, y);
    expectNearRel(std::atanh(s) - e * std::atanh(e * s), y, 1e-5);
  }
}

TEST_F(Formulas, MercatorPolesGetTheFarValue) {
  float x, y;
  for (int ip : {15, 16}) {
    use(ip);
    proj(10, 90, x, y);
    EXPECT_EQ(y, 1e20f) << ip;
    proj(10, -90, x, y);
    EXPECT_EQ(y, -1e20f) << ip;
    proj(10, 95, x, y);
    EXPECT_EQ(y, 1e20f) << ip;
    proj(10, 89.99, x, y);
    EXPECT_GT(y, 8.0f) << ip;
    EXPECT_LT(y, 20.0f) << ip;
  }
}

TEST_F(Formulas, LongitudesAreNotReduced) {
  // The points at 190 and 540 degrees are rows of the reference table.
  float x, y, x2, y2;
  use(15);
  proj(-180, 10, x, y);
  proj(180, 10, x2, y2);
  EXPECT_FLOAT_EQ(x, -x2);
}

TEST_F(Formulas, MollweideExamplesAndTable) {
  use(24);
  float x, y;
  // The worked points are rows of the reference table. The table against the equation 2t + sin 2t = pi sin phi.
  llpparam.lonp1 = r(-30);
  for (double lat : {-75.0, -20.0, 5.5, 37.2, 61.7, 88.0})
    for (double lon : {-200.0, -30.0, 100.0}) {
      double t = dr(lat);
      for (int k = 0; k < 50; ++k)
        t -= (2 * t + std::sin(2 * t) - kPi * std::sin(dr(lat))) / (2 + 2 * std::cos(2 * t));
      proj(lon, lat, x, y);
      EXPECT_NEAR(y, std::sin(t), 2e-3);
      EXPECT_NEAR(x, 2 / kPi * dr(lon + 30) * std::cos(t), 4e-3);
    }
}

TEST_F(Formulas, VanDerGrintenAgreesWithClosedFormulas) {
  use(25);
  llpparam.lonp1 = r(15);
  for (double lon : {-165.0, -105.0, -45.0, 10.0, 25.0, 45.0, 105.0, 165.0, 195.0})
    for (double lat : {-80.0, -30.0, -5.0, 2.0, 20.0, 45.0, 75.0}) {
      double xr, yr;
      vdgRef(dr(lon - 15), dr(lat), xr, yr);
      float x, y;
      proj(lon, lat, x, y);
      // Near the equator the construction subtracts nearly equal squares of
      // the large radius of the parallel's circle: single precision keeps
      // fewer digits there.
      const double tol = std::fabs(lat) < 10 ? 5e-4 : 1e-4;
      EXPECT_NEAR(x, xr, tol) << lon << " " << lat;
      EXPECT_NEAR(y, yr, tol) << lon << " " << lat;
    }
  // The bounding circle.
  float x, y;
  proj(195, 50, x, y);
  EXPECT_NEAR(std::hypot(x, y), 1.0, 1e-4);
}

TEST_F(Formulas, MeridianDistanceAgainstTheArcIntegral) {
  int32_t iell = 3;
  sellipsoid(iell, setupmode::kStore);
  float lat[5] = {0.0f, r(15), r(-40), r(72), r(90)};
  float m[5];
  lat2disel(m, lat, 5);
  EXPECT_EQ(m[0], 0.0f);
  for (int i = 1; i < 5; ++i) EXPECT_NEAR(m[i], meridianArc(lat[i], ellipsoid.ecc2), 3e-7);
  float neg = -lat[3];
  float mneg;
  lat2disel(&mneg, &neg, 1);
  EXPECT_EQ(mneg, -m[3]);
  lat2disel(lat, lat, 5);  // in place
  EXPECT_EQ(lat[2], m[2]);
}

// ---- conic, pseudoconic, polyconic ------------------------------------------

TEST_F(Formulas, LambertConicSphereDefaults) {
  llpparam.latp1 = r(30);
  llpparam.latp2 = r(60);
  slcc2();
  EXPECT_NEAR(llpparam.lccN(), 0.715567f, 2e-6);
  EXPECT_NEAR(llpparam.lccF(), 1.793026f, 4e-6);
  // The points of the worked example are rows of the reference table.
}

namespace {

// The published examples of the Lambert conformal conic: parallels 33 and
// 45 N, origin 23 N 96 W, point 35 N 75 W. On the sphere n = 0.6304777,
// F = 1.9550002, x = 0.2966785, y = 0.2462112; on Clarke 1866
// x = 1894410.9 m, y = 1564649.5 m. The points of the examples are rows of
// the reference table; here the constants.
struct LambertExample {
  const char* name;
  int32_t iell;  // the ellipsoid set first, 0 for none
  int32_t iproj;
  float n;
  double nTol;
  bool checksF;  // whether the example gives F
  float f;
  double fTol;
};

const LambertExample kLambertExamples[] = {
    {"Sphere", 0, 3, 0.6304777f, 2e-6, true, 1.9550002f, 4e-6},
    {"EllipsoidClarke1866", 5, 4, 0.6304965f, 3e-6, false, 0.0f, 0.0},
};

void PrintTo(const LambertExample& c, std::ostream* os) { *os << c.name; }

class LambertConicPublished : public Formulas,
                              public ::testing::WithParamInterface<LambertExample> {};

}  // namespace

TEST_P(LambertConicPublished, ExampleConstants) {
  const LambertExample& c = GetParam();
  if (c.iell != 0) {
    int32_t iell = c.iell;
    sellipsoid(iell, setupmode::kStore);
  }
  float v = -96.0f;
  slong1(v, setupmode::kStore);
  v = 33.0f;
  slat1(v, setupmode::kStore);
  v = 45.0f;
  slat2(v, setupmode::kStore);
  int32_t ip = c.iproj;
  sprojll2(ip, setupmode::kStore);
  float lon0 = -96.0f, lat0 = 23.0f;
  sllorig(lon0, lat0, setupmode::kStore);
  EXPECT_NEAR(llpparam.lccN(), c.n, c.nTol);
  if (c.checksF) {
    EXPECT_NEAR(llpparam.lccF(), c.f, c.fTol);
  }
}

INSTANTIATE_TEST_SUITE_P(Formulas, LambertConicPublished, ::testing::ValuesIn(kLambertExamples),
                         [](const ::testing::TestParamInfo<LambertExample>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(Formulas, LambertConicDegenerateParallels) {
  float x, y;
  // Equal parallels: the tangent cone, n = sin phi1.
  llpparam.latp1 = llpparam.latp2 = r(40);
  slcc2();
  EXPECT_NEAR(llpparam.lccN(), std::sin(dr(40)), 1e-6);
  EXPECT_TRUE(std::isfinite(llpparam.lccF()));
  use(3);
  proj(20, 40, x, y);
  // On the standard parallel the scale is true: the arc of 20 degrees of
  // longitude has the length 20 deg cos 40 on the map.
  const double rho = llpparam.lccF() * std::pow(std::tan(dr(25)), llpparam.lccN());
  EXPECT_NEAR(rho * dr(20) * llpparam.lccN(), dr(20) * std::cos(dr(40)), 1e-5);
  // Opposite parallels: the cone constant is 0, the cylinder of the limit.
  llpparam.latp1 = r(30);
  llpparam.latp2 = r(-30);
  slcc2();
  EXPECT_EQ(llpparam.lccN(), 0.0f);
  proj(20, 0, x, y);
  EXPECT_NEAR(x, std::cos(dr(30)) * dr(20), 1e-6);
  EXPECT_NEAR(y, 0.0, 1e-6);
  proj(20, 45, x, y);
  EXPECT_NEAR(y, std::cos(dr(30)) * std::atanh(std::sin(dr(45))), 1e-5);
  // The same for the ellipsoid.
  int32_t iell = 1;
  sellipsoid(iell, setupmode::kStore);
  llpparam.latp1 = llpparam.latp2 = r(50);
  slcce2();
  EXPECT_NEAR(llpparam.lccN(), std::sin(dr(50)), 1e-6);
  llpparam.latp2 = r(-50);
  slcce2();
  EXPECT_EQ(llpparam.lccN(), 0.0f);
  use(4);
  proj(20, 45, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST_F(Formulas, LambertConicPoles) {
  llpparam.latp1 = r(30);
  llpparam.latp2 = r(60);
  slcc2();
  use(3);
  float x, y;
  proj(45, 90, x, y);  // the apex
  EXPECT_NEAR(x, 0.0f, 1e-6);
  EXPECT_NEAR(y, llpparam.lccF(), 1e-6);
  proj(45, -90, x, y);  // no finite image
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  EXPECT_GT(std::fabs(x) + std::fabs(y), 1e10f);
}

TEST_F(Formulas, AlbersConstants) {
  llpparam.latp1 = r(30);
  salbesph2();
  EXPECT_NEAR(llpparam.albersC(), 1.25f, 1e-6);
  // The points of the worked examples of Albers, Bonne and Werner are rows
  // of the reference table.
}

TEST_F(Formulas, BonneWithItsParallelAtThePoleIsFinite) {
  // The limits on the equator are rows of the reference table.
  float x, y;
  use(20);
  // The apex of a cone whose parallel is at the pole.
  llpparam.latp1 = r(90);
  sbonnesph2();
  proj(40, 90, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
}

TEST_F(Formulas, ModifiedPolyconicTrueScaleMeridian) {
  int32_t iell = 1;
  sellipsoid(iell, setupmode::kStore);
  llpparam.lonp1 = r(10);
  llpparam.lonp2 = r(12);
  llpparam.latp1 = r(30);
  llpparam.latp2 = r(60);
  simwpoly2();
  use(14);
  // The defining construction in double precision: the points of the
  // true-scale meridian on both parallels, M2 - M1 apart.
  const double e2 = ellipsoid.ecc2;
  double x00[2], y00[2], m[2];
  const double lats[2] = {dr(30), dr(60)};
  for (int i = 0; i < 2; ++i) {
    const double s = std::sin(lats[i]);
    const double r00 = 1 / (std::sqrt(1 - e2 * s * s) * std::tan(lats[i]));
    const double f = dr(2) * s;
    x00[i] = r00 * std::sin(f);
    y00[i] = r00 * (1 - std::cos(f));
    m[i] = meridianArc(lats[i], e2);
  }
  const double dm = m[1] - m[0];
  const double y2 = std::sqrt(dm * dm - (x00[1] - x00[0]) * (x00[1] - x00[0])) + y00[0];
  float x1, y1, x2, y2f;
  proj(12, 30, x1, y1);
  proj(12, 60, x2, y2f);
  EXPECT_NEAR(x1, x00[0], 1e-6);
  EXPECT_NEAR(y1, y00[0], 1e-6);
  EXPECT_NEAR(x2, x00[1], 2e-6);
  EXPECT_NEAR(y2f, y2, 2e-6);
  EXPECT_NEAR(std::hypot(x2 - x1, y2f - y1), dm, 2e-6);
}

TEST_F(Formulas, ModifiedPolyconicWithOneParallelIsFinite) {
  int32_t iell = 1;
  sellipsoid(iell, setupmode::kStore);
  llpparam.lonp1 = 0.0f;
  llpparam.lonp2 = r(2);
  llpparam.latp1 = llpparam.latp2 = r(45);
  simwpoly2();
  EXPECT_TRUE(std::isfinite(forimwpoly.xaq) && std::isfinite(forimwpoly.y2off));
  use(14);
  float x, y;
  proj(30, 45, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  proj(0, 45, x, y);
  EXPECT_NEAR(x, 0.0f, 1e-6);
  EXPECT_NEAR(y, dr(45), 1e-5);
}

// ---- azimuthal -----------------------------------------------------------------

// The worked points are rows of the reference table; here the radii.
TEST_F(Formulas, PolarAzimuthalRadii) {
  float x, y;
  llpparam.angp = r(180);
  use(5);
  proj(70, -90, x, y);
  EXPECT_NEAR(std::hypot(x, y), 1.0, 1e-6);
  llpparam.angp = r(90);
  proj(70, -30, x, y);
  EXPECT_NEAR(std::hypot(x, y), 0.7071, 1e-4);

  use(7);
  llpparam.angp = r(120);
  proj(180, -60, x, y);
  EXPECT_NEAR(std::hypot(x, y), std::tan(dr(60)), 1e-5);

  use(17);
  proj(90, 0, x, y);
  EXPECT_EQ(x, 1e20f);
}

// The stereographic reaching half a turn from its centre sends the
// antipode to infinity: the far value, for the South Pole of the polar map
// and for (180, -45) of the map centred on (0, 45), where the formula would
// round the radius to a large negative number and the change of frame
// would choose the direction. A point 0.01 degree away keeps its place, at
// tan(89.995 degrees) = 11459 radii by hand (to the rounding of its
// single-precision latitude, 1e-7 radians in 1.7e-4), in the direction of
// its own azimuth from the centre: down the meridian 0 from the North
// Pole, up the meridian 180 over it from (0, 45).
TEST_F(Formulas, StereographicSendsTheAntipodeToInfinity) {
  llpparam.angp = r(180);
  float clon = 0, clat = 45;
  soblique(clon, clat, setupmode::kStore);
  const double far = 1 / std::tan(dr(0.005));
  struct Case {
    int32_t iproj;
    double lon, lat, nearLon, nearLat;
    double dirY;  // direction of the near point from the centre, up or down
  };
  const Case cases[] = {{7, 70, -90, 0, -89.99, -1}, {8, 180, -45, 180, -44.99, 1}};
  for (const Case& c : cases) {
    use(c.iproj);
    float x, y;
    proj(c.lon, c.lat, x, y);
    EXPECT_EQ(x, 1e20f) << c.iproj;
    EXPECT_EQ(y, 1e20f) << c.iproj;
    proj(c.nearLon, c.nearLat, x, y);
    EXPECT_NEAR(x, 0, 5e-3 * far) << c.iproj;
    EXPECT_NEAR(y, far * c.dirY, 5e-3 * far) << c.iproj;
  }
}

TEST_F(Formulas, PerspectiveConstantsAndHorizon) {
  llpparam.angp = r(60);
  spers2();
  EXPECT_NEAR(llpparam.perspSinHalf(), 0.5f, 1e-6);
  EXPECT_NEAR(llpparam.perspCosHalf(), 0.8660f, 1e-4);
  // The horizon and the centre at this angle are rows of the reference
  // table.
}

TEST_F(Formulas, PerspectiveFromTheSphereItself) {
  llpparam.angp = r(180);
  spers2();
  float x, y;
  for (int ip : {11, 12}) {
    use(ip);
    float c = 0, cl = 90;
    soblique(c, cl, setupmode::kStore);
    proj(40, 30, x, y);
    EXPECT_NEAR(x, 0.0f, 1e-6) << ip;
    EXPECT_NEAR(y, 0.0f, 1e-6) << ip;
    proj(0, 90, x, y);  // the viewpoint
    EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << ip;
  }
}

struct AzimCase {
  int iproj;
  Azim kind;
};

TEST_F(Formulas, ObliqueAndPolarAzimuthalAgreeWithSphericalTrigonometry) {
  const AzimCase cases[] = {{5, Azim::EqualArea}, {6, Azim::EqualArea}, {7, Azim::Stereo},
                            {8, Azim::Stereo},    {9, Azim::Ortho},     {10, Azim::Ortho},
                            {11, Azim::Perspective}, {12, Azim::Perspective},
                            {17, Azim::Gnomonic}, {18, Azim::Gnomonic}};
  const double centres[][2] = {{0, 90}, {0, 45}, {30, -20}, {-100, 60}};
  const double offsets[][2] = {{0, 0}, {10, 5}, {-30, -40}, {60, 20}, {-5, 70}, {150, 25}};
  llpparam.angp = r(150);
  spers2();
  for (const AzimCase& k : cases) {
    const bool oblique = k.iproj == 6 || k.iproj == 8 || k.iproj == 10 || k.iproj == 12 ||
                         k.iproj == 18;
    for (const auto& c : centres) {
      if (!oblique && c[1] != 90) continue;
      float clon = static_cast<float>(c[0]), clat = static_cast<float>(c[1]);
      soblique(clon, clat, setupmode::kStore);
      use(k.iproj);
      for (const auto& o : offsets) {
        // Points within 50 degrees of the centre.
        double lat = c[1] - 50.0 * std::fabs(o[1]) / 100.0;
        double lon = c[0] + o[0];
        double xr, yr;
        azimRef(k.kind, dr(150), dr(c[0]), dr(c[1]), dr(lon), dr(lat), xr, yr);
        float x, y;
        proj(lon, lat, x, y);
        // Through the rotated frame the latitude of a point next to the
        // centre comes from the arc sine of a value next to 1, good to
        // about 4e-4 in single precision.
        const double tol = (k.iproj == 6 || k.iproj == 8 || k.iproj == 18) ? 4e-4 : 3e-5;
        EXPECT_NEAR(x, xr, tol * std::max(1.0, std::fabs(xr))) << k.iproj << " " << lon << " " << lat;
        EXPECT_NEAR(y, yr, tol * std::max(1.0, std::fabs(yr))) << k.iproj << " " << lon << " " << lat;
      }
    }
  }
}

TEST_F(Formulas, ObliqueCentreAtThePoleGivesThePolarMaps) {
  float clon = 0, clat = 90;
  soblique(clon, clat, setupmode::kStore);
  llpparam.angp = r(180);
  const int pairs[][2] = {{5, 6}, {7, 8}, {17, 18}};
  for (const auto& p : pairs)
    for (double lon : {-120.0, 0.0, 45.0, 170.0})
      for (double lat : {-30.0, 10.0, 60.0}) {
        float xp, yp, xo, yo;
        use(p[0]);
        proj(lon, lat, xp, yp);
        use(p[1]);
        proj(lon, lat, xo, yo);
        EXPECT_NEAR(xo, xp, 2e-5 * std::max(1.0f, std::fabs(xp)));
        EXPECT_NEAR(yo, yp, 2e-5 * std::max(1.0f, std::fabs(yp)));
      }
}

// The oblique equal-area map centred on a pole, (lonc, +-90), and the
// other pole, its antipode, which the map spreads round its rim: a point
// there lies where its meridian reaches the rim, as on the polar map, at
// radius 1 in the direction (sin(lon - lonc), -cos(lon - lonc)) from the
// North Pole, (sin(lon - lonc), cos(lon - lonc)) from the South Pole
// (longitude lonc down the page, or up). A centre off the pole by more than
// the rounding of the frame change (0.01 degree) sees the pole as one point
// next to the rim, whatever its longitude (the pole's single-precision
// latitude lies 4.4e-8 radians past it, which the frame change would turn
// by some 1e-3 of the 1.7e-4 radians between the pole and the antipode).
TEST_F(Formulas, TheOtherPoleOfAnObliqueMapCentredOnAPoleLiesOnItsMeridian) {
  llpparam.angp = r(180);
  for (const double clat : {90.0, -90.0}) {
    for (const double clon : {0.0, 37.0, -150.0}) {
      float fl = static_cast<float>(clon), fb = static_cast<float>(clat);
      soblique(fl, fb, setupmode::kStore);
      use(6);
      const double up = clat < 0 ? 1.0 : -1.0;
      for (const double lon : {-180.0, -100.0, 0.0, 45.0, 120.0, 179.0}) {
        float x, y;
        proj(lon, -clat, x, y);
        const double a = dr(lon - clon);
        EXPECT_NEAR(x, std::sin(a), 1e-6) << clon << " " << clat << " " << lon;
        EXPECT_NEAR(y, up * std::cos(a), 1e-6) << clon << " " << clat << " " << lon;
      }
    }
  }
  float clon = 0, clat = -89.99f;
  soblique(clon, clat, setupmode::kStore);
  use(6);
  float x0, y0, x1, y1;
  proj(0, 90, x0, y0);
  proj(120, 90, x1, y1);
  EXPECT_EQ(x0, x1);
  EXPECT_EQ(y0, y1);
  EXPECT_NEAR(std::hypot(x0, y0), 1.0, 1e-6);
}

TEST_F(Formulas, ObliqueNorthIsUp) {
  float clon = 0, clat = 45;
  soblique(clon, clat, setupmode::kStore);
  for (int ip : {6, 8, 10, 12, 18}) {
    llpparam.angp = r(120);
    spers2();
    use(ip);
    float x, y;
    proj(0, 60, x, y);
    EXPECT_NEAR(x, 0.0f, 1e-6) << ip;
    EXPECT_GT(y, 0.0f) << ip;
    proj(10, 45, x, y);
    EXPECT_GT(x, 0.0f) << ip;
  }
}

// ---- round trips ----------------------------------------------------------------

TEST_F(Formulas, RoundTripsThroughTextbookInverses) {
  llpparam.angp = r(180);
  for (double lon : {-170.0, -75.0, 0.0, 12.5, 99.0, 179.0})
    for (double lat : {-70.0, -33.0, 0.5, 41.0, 80.0}) {
      float x, y;
      use(15);
      proj(lon, lat, x, y);
      EXPECT_NEAR(2 * std::atan(std::exp(y)) - kPi / 2, dr(lat), 2e-6);
      EXPECT_NEAR(x, dr(lon), 1e-6);
      use(23);
      proj(lon, lat, x, y);
      EXPECT_NEAR(std::asin(y), dr(lat), 5e-6);
      use(22);
      proj(lon, lat, x, y);
      EXPECT_NEAR(x / std::cos(y), dr(lon), 5e-6);
      // Polar stereographic and equal-area: distance and azimuth back to
      // colatitude and longitude.
      use(7);
      proj(lon, lat, x, y);
      EXPECT_NEAR(kPi / 2 - 2 * std::atan(std::hypot(x, y)), dr(lat), 5e-6);
      EXPECT_NEAR(std::atan2(x, -y), dr(lon), 5e-6);
      use(5);
      proj(lon, lat, x, y);
      EXPECT_NEAR(kPi / 2 - 2 * std::asin(std::hypot(x, y)), dr(lat), 5e-6);
      EXPECT_NEAR(std::atan2(x, -y), dr(lon), 5e-6);
    }
}

// ---- every projection ------------------------------------------------------------

TEST_F(Formulas, InPlaceEqualsSeparateArraysForEveryProjection) {
  int32_t ip = 15;
  sprojll2(ip, setupmode::kReset);
  const int n = 1000;
  std::vector<float> lon(n), lat(n), x(n), y(n);
  for (int i = 0; i < n; ++i) {
    lon[i] = r(-200.0 + 0.4 * i);
    lat[i] = r(-85.0 + 0.17 * i);
  }
  for (int32_t p = 1; p <= 25; ++p) {
    int32_t q = p;
    sprojll2(q, setupmode::kStore);
    projlln(x.data(), y.data(), lon.data(), lat.data(), n);
    std::vector<float> a = lon, b = lat;
    projlln(a.data(), b.data(), a.data(), b.data(), n);
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(a[i], x[i]) << p << " " << i;
      ASSERT_EQ(b[i], y[i]) << p << " " << i;
    }
  }
}

TEST_F(Formulas, CountZeroLeavesTheArraysAlone) {
  use(15);
  float x = 7, y = 8, lon = 1, lat = 1;
  projlln(&x, &y, &lon, &lat, 0);
  projlln(&x, &y, &lon, &lat, -3);
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, 8.0f);
}

TEST_F(Formulas, OriginProjectsToZeroForEveryProjection) {
  int32_t ip = 15;
  sprojll2(ip, setupmode::kReset);
  for (int32_t p = 1; p <= 25; ++p) {
    int32_t q = p;
    sprojll2(q, setupmode::kStore);
    float lon0 = 20, lat0 = 35;
    sllorig(lon0, lat0, setupmode::kStore);
    float x, y;
    proj(20, 35, x, y);
    EXPECT_EQ(x, 0.0f) << p;
    EXPECT_EQ(y, 0.0f) << p;
  }
}

// No projection lets a value that is not a finite number out for finite
// longitudes and latitudes, whatever the parameters the dialogues accept.
TEST_F(Formulas, EveryProjectionGivesFiniteValuesEverywhere) {
  struct Params {
    float lon1, lat1, lat2, angle;
  };
  const Params sets[] = {{0, 30, 60, 180},  {0, 40, 40, 90},    {10, 30, -30, 60},
                         {0, 0, 0, 180},    {-20, -45, -20, 1}, {0, 90, 60, 360},
                         {0, -90, 90, 0},   {5, 89.9f, -89.9f, 179.9f}};
  const double lons[] = {-720, -540, -360, -270, -180, -179.999, -90, -45, -0.3, 0,
                         1e-5, 0.3, 45, 90, 180, 270, 360, 540, 720};
  const double lats[] = {-180, -135, -90.001, -90, -89.99999, -89, -60, -45, -1e-5, -1e-7, 0,
                         1e-7, 1e-5, 0.001, 30, 45, 60, 89, 89.99999, 90, 90.001, 135, 180};
  int32_t ip = 15;
  sprojll2(ip, setupmode::kReset);
  for (const Params& s : sets) {
    float v = s.lon1;
    slong1(v, setupmode::kStore);
    v = s.lat1;
    slat1(v, setupmode::kStore);
    v = s.lat2;
    slat2(v, setupmode::kStore);
    v = s.angle;
    sangle1(v, setupmode::kStore);
    for (float clat : {45.0f, 90.0f, -90.0f}) {
      float clon = 30;
      soblique(clon, clat, setupmode::kStore);
      for (int32_t p = 1; p <= 25; ++p) {
        int32_t q = p;
        sprojll2(q, setupmode::kStore);
        if (p == 14) {
          // The second longitude is reset with every set-up; try others too.
          float l2 = s.lon1 - 3.0f;
          slong2(l2, setupmode::kStore);
          simwpoly2();
          float lo = 0, la = 45;
          sllorig(lo, la, setupmode::kFetch);
        }
        for (double lon : lons)
          for (double lat : lats) {
            float x, y;
            proj(lon, lat, x, y);
            ASSERT_TRUE(std::isfinite(x) && std::isfinite(y))
                << "projection " << p << " params " << s.lon1 << "," << s.lat1 << "," << s.lat2
                << "," << s.angle << " centre lat " << clat << " point " << lon << "," << lat
                << " -> " << x << "," << y;
          }
      }
    }
  }
}

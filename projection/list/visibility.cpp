// Which points the projection in effect can place on the map: the placement
// tests named by the projection rows, and point lists projected with the
// points it cannot place hidden.
#include "projection/list/visibility.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "projection/fit/fit_tolerances.h"
#include "projection/formulas/formulas.h"
#include "projection/projections.h"
#include "projection/list/projlist.h"
#include "projection/formulas/projstate.h"

namespace {

// Cosine of the angular distance from the centre of the map: the North
// Pole for the polar forms, the oblique centre for the oblique ones.
float towardsPole(float, float lat) { return std::sin(lat); }
// A point in the frame of the oblique centre: the components towards the
// south and the east of the centre, then towards the centre.
void obliqueFrame(float lon, float lat, float c[3]) {
  float g[3];
  ll2ccn(&g[0], &g[1], &g[2], &lon, &lat, 1);
  cca2ccb(c, g);
}
float towardsObliqueCentre(float lon, float lat) {
  float c[3];
  obliqueFrame(lon, lat, c);
  return c[2];
}

// Cosine of the angular distance from the point on the equator at the
// central meridian (the transverse Mercator's centre).
float transverseCosine(float lon, float lat) {
  return std::cos(lon - llpparam.lonp1) * std::cos(lat);
}

using Placement = projlist::Placement;
using Reach = Placement::Reach;

// The cosine of a point's distance from the centre a placement measures
// from.
using Cosine = float (*)(float, float);
Cosine cosineFrom(Placement::From from) {
  switch (from) {
    case Placement::From::Pole: return towardsPole;
    case Placement::From::ObliqueCentre: return towardsObliqueCentre;
    case Placement::From::CentralMeridian: return transverseCosine;
  }
  return towardsPole;
}

// The least cosine of the distance from the centre that a reach takes in:
// the cosine at its edge less the slack where the edge is placed, more the
// slack where it is open (the gnomonic's horizon is at infinity: a point on
// it up to the rounding of its cosine, one on the meridian 270 degrees from
// the centre, say, would be placed a hundred million radii out; the points
// within the slack of the horizon are left out). A largest angle of half a
// turn or more takes in the whole sphere (-infinity), a negative one
// nothing (+infinity).
float leastCosine(Reach reach, bool open) {
  const float slack = open ? fittol::kEdge : -fittol::kEdge;
  switch (reach) {
    case Reach::Hemisphere: return 0.0f + slack;
    // The horizon lies where the cosine of the distance equals sin(a/2).
    case Reach::View: return llpparam.perspSinHalf() + slack;
    case Reach::LargestAngle: {
      const float a = llpparam.angp;
      if (!(a < anglerad(5))) return -INFINITY;
      if (a < 0.0f) return INFINITY;
      return std::cos(a) + slack;
    }
    case Reach::HemisphereAndLargest:
      return std::max(leastCosine(Reach::Hemisphere, open), leastCosine(Reach::LargestAngle, open));
  }
  return INFINITY;
}

// Whether a reach takes in a point whose distance from the centre has the
// cosine c: from its least cosine on, or beyond it where the edge is open.
bool takesIn(float c, Reach reach, bool open) {
  const float least = leastCosine(reach, open);
  if (open) return c > least;
  return least == -INFINITY || c >= least;
}

// Points projected and hidden per pass: the flags live on the stack, and
// each pass reads its points before the projection overwrites them.
constexpr int32_t kPass = 256;

}  // namespace

bool placement::places(const Placement& p, float lon, float lat) {
  switch (p.kind) {
    case Placement::Kind::Every: return true;
    case Placement::Kind::Formula: return p.formula(lon, lat);
    case Placement::Kind::Within:
      return takesIn(cosineFrom(p.from)(lon, lat), p.reach, p.edge == Placement::Edge::Open);
  }
  return true;
}

bool placement::smoothPast(const Placement& p) {
  return p.kind == Placement::Kind::Within && p.edge == Placement::Edge::Smooth;
}

namespace {

// The cosine of the distance from the centre below which a point lies
// within kNearAntipode of the antipode.
float nearAntipode() { return -std::cos(rad(breaks::kNearAntipode)); }

}  // namespace

bool breaks::polarAntipode(float lon1, float lat1, float lon2, float lat2) {
  const float near = nearAntipode();
  return std::sin(lat1) < near && std::sin(lat2) < near && std::cos(lon2 - lon1) < 0.0f;
}

bool breaks::obliqueAntipode(float lon1, float lat1, float lon2, float lat2) {
  const float near = nearAntipode();
  float a[3];
  float b[3];
  obliqueFrame(lon1, lat1, a);
  if (!(a[2] < near)) return false;
  obliqueFrame(lon2, lat2, b);
  if (!(b[2] < near)) return false;
  // A pole at the antipode lies in the direction of its meridian (the map
  // is centred on the other pole); at any other point at the antipode
  // itself the rounding of the frame change gives the direction.
  const float equator = 0.0f;
  if (projf::poleAtAntipode(lat1, a)) obliqueFrame(lon1, equator, a);
  if (projf::poleAtAntipode(lat2, b)) obliqueFrame(lon2, equator, b);
  const float at = projf::kAtAntipode;
  if (std::hypot(a[0], a[1]) < at || std::hypot(b[0], b[1]) < at) return true;
  return a[0] * b[0] + a[1] * b[1] < 0.0f;
}

bool breaks::centralEdge(float lon1, float, float lon2, float) {
  const float lam0 = llpparam.lonp1;
  return projf::turnsFromCentre(lon1, lam0) != projf::turnsFromCentre(lon2, lam0);
}

void projraw(const projlist::Row& row, float* x, float* y, bool* placed, const float* lon,
             const float* lat, int32_t n) {
  // A map whose origin has no place has none for any point either.
  const bool origin = originPlaced();
  for (int32_t i = 0; i < n; ++i)
    placed[i] = origin && placement::places(row.placement, lon[i], lat[i]);
  projlln(row, x, y, lon, lat, n);
}

void projvis(const projlist::Row& row, float* x, float* y, const float* lon, const float* lat,
             int32_t n) {
  for (int32_t start = 0; start < n; start += kPass) {
    const int32_t m = n - start < kPass ? n - start : kPass;
    bool placed[kPass];
    projraw(row, x + start, y + start, placed, lon + start, lat + start, m);
    for (int32_t i = 0; i < m; ++i) {
      if (placed[i]) continue;
      x[start + i] = projf::kFar;
      y[start + i] = projf::kFar;
    }
  }
}

// The row in effect looked up (an invalid projection number repaired)
// before the points are tested and projected.
void projraw(float* x, float* y, bool* placed, const float* lon, const float* lat, int32_t n) {
  if (n > 0) projraw(projrow(), x, y, placed, lon, lat, n);
}

void projvis(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  if (n > 0) projvis(projrow(), x, y, lon, lat, n);
}

bool mapdrawable(float x, float y) {
  return std::fabs(x) < projf::kFar && std::fabs(y) < projf::kFar;
}

bool projbreaks(const projlist::Row& row, float lon1, float lat1, float lon2, float lat2) {
  return row.breaks && row.breaks(lon1, lat1, lon2, lat2);
}

bool projbreaks(float lon1, float lat1, float lon2, float lat2) {
  const projlist::Row* row = projlist::row(projtype.iproj);
  return row && projbreaks(*row, lon1, lat1, lon2, lat2);
}

namespace {

// Slack of the tests of points at infinity (radians): a box whose edge lies
// on such a point up to the rounding of its degrees reaches it.
constexpr double kReach = 1e-6;

bool latitudeIn(double lat, float latmin, float latmax) {
  return lat >= latmin - kReach && lat <= latmax + kReach;
}

// Some turn of the longitude lies in the box's window.
bool longitudeIn(double lon, float lonmin, float lonmax) {
  const double k = std::ceil((lonmin - kReach - lon) / kTurnDouble);
  return lon + k * kTurnDouble <= lonmax + kReach;
}

bool pointIn(double lon, double lat, float lonmin, float lonmax, float latmin, float latmax) {
  if (!latitudeIn(lat, latmin, latmax)) return false;
  // A pole is one point whatever its longitude.
  return std::fabs(lat) >= kHalfPi - kReach || longitudeIn(lon, lonmin, lonmax);
}

// The oblique centre: longitude and latitude of the third row of the frame
// change.
void obliqueCentre(double& lon, double& lat) {
  const float* m = a2b.ab;
  lat = std::asin(std::max(-1.0, std::min(1.0, static_cast<double>(m[8]))));
  lon = std::atan2(static_cast<double>(m[5]), static_cast<double>(m[2]));
}

}  // namespace

namespace {

bool transverseEquator(float lonmin, float lonmax, float latmin, float latmax) {
  const double lam0 = llpparam.lonp1;
  if (!latitudeIn(0.0, latmin, latmax)) return false;
  return longitudeIn(lam0 + kHalfPi, lonmin, lonmax) || longitudeIn(lam0 - kHalfPi, lonmin, lonmax);
}

bool poles(float, float, float latmin, float latmax) {
  return latitudeIn(kHalfPi, latmin, latmax) || latitudeIn(-kHalfPi, latmin, latmax);
}

bool conicFarPole(float, float, float latmin, float latmax) {
  const float n = llpparam.lccN();
  return (n <= 0.0f && latitudeIn(kHalfPi, latmin, latmax)) ||
         (n >= 0.0f && latitudeIn(-kHalfPi, latmin, latmax));
}

bool polarAntipodeReached(float lonmin, float lonmax, float latmin, float latmax) {
  return takesIn(towardsPole(0.0f, -kHalfPi), Reach::LargestAngle, false) &&
         pointIn(0.0, -kHalfPi, lonmin, lonmax, latmin, latmax);
}

bool obliqueAntipodeReached(float lonmin, float lonmax, float latmin, float latmax) {
  double lon = 0.0, lat = 0.0;
  obliqueCentre(lon, lat);
  lon += kPiDouble;
  lat = -lat;
  return takesIn(towardsObliqueCentre(static_cast<float>(lon), static_cast<float>(lat)),
                 Reach::LargestAngle, false) &&
         pointIn(lon, lat, lonmin, lonmax, latmin, latmax);
}

bool polarHorizon(float, float, float latmin, float latmax) {
  return latitudeIn(0.0, latmin, latmax) &&
         takesIn(towardsPole(0.0f, latmax), Reach::Hemisphere, true);
}

// The cosine of the distance from the oblique centre takes its least and
// largest values over the box at its corners, where an edge passes the
// centre's meridian or the one opposite (on a parallel, a cos(lon - lonc)
// + b), where a meridian edge is nearest or farthest from the centre (on a
// meridian, R cos(lat - alpha)), or at the centre or its antipode inside
// the box. The horizon runs through the box when the least is not above
// zero and the largest is (a point placed).
bool obliqueHorizon(float lonmin, float lonmax, float latmin, float latmax) {
  double lonc = 0.0, latc = 0.0;
  obliqueCentre(lonc, latc);
  double least = 2.0, largest = -2.0;
  auto at = [&](double lon, double lat) {
    const float c = towardsObliqueCentre(static_cast<float>(lon), static_cast<float>(lat));
    least = std::min(least, static_cast<double>(c));
    largest = std::max(largest, static_cast<double>(c));
  };
  for (float lon : {lonmin, lonmax}) {
    for (float lat : {latmin, latmax}) at(lon, lat);
    const double alpha = std::atan2(std::sin(latc), std::cos(latc) * std::cos(lon - lonc));
    for (double a : {alpha, alpha - kPiDouble, alpha + kPiDouble}) {
      if (a >= latmin && a <= latmax) at(lon, a);
    }
  }
  for (float lat : {latmin, latmax}) {
    for (double lon : {lonc, lonc + kPiDouble}) {
      if (longitudeIn(lon, lonmin, lonmax)) at(lon, lat);
    }
  }
  if (pointIn(lonc, latc, lonmin, lonmax, latmin, latmax)) at(lonc, latc);
  if (pointIn(lonc + kPiDouble, -latc, lonmin, lonmax, latmin, latmax)) at(lonc + kPiDouble, -latc);
  return least <= 0.0 && largest > fittol::kEdge;
}

bool polyconicTurn(float lonmin, float lonmax, float, float) {
  const double lam0 = llpparam.lonp1;
  for (float dl : imwturns()) {
    if (longitudeIn(lam0 + dl, lonmin, lonmax) || longitudeIn(lam0 - dl, lonmin, lonmax))
      return true;
  }
  return false;
}

// The modified polyconic's construction has no point where one of its
// square roots would take a negative number (imwpoly2): where the parallel's
// circle does not reach the true-scale meridian, or the meridian misses the
// circle. Next to that edge the meridian meets the circle ever more nearly
// along it, and its points run off along the circle ever faster: the scale
// grows without bound, as towards a meridian that turns over, while the
// images stay within a few radii (180 degrees from the central meridian of a
// map with parallels 60 and 20 S, the meridian's points within 0.4 degree
// north of the equator lie up to twice as far out as the equator's). True
// when the box, looked at on meridians and parallels about
// fittol::kPolyconicEdgeStepDeg apart, holds neighbours of which the
// construction places one and not the other.
bool polyconicEdge(float lonmin, float lonmax, float latmin, float latmax) {
  auto intervals = [](double span) {
    const double n =
        std::ceil(span / (fittol::kPolyconicEdgeStepDeg * kPiDouble / 180.0) - fittol::kWhole);
    return static_cast<int32_t>(std::max(
        1.0, std::min(n, static_cast<double>(fittol::kPolyconicEdgeMostIntervals))));
  };
  const double w = static_cast<double>(lonmax) - lonmin;
  const double h = static_cast<double>(latmax) - latmin;
  if (!(w >= 0.0) || !(h >= 0.0)) return false;
  const int32_t nlon = intervals(w), nlat = intervals(h);
  const float lam0 = llpparam.lonp1;
  std::vector<float> lat(static_cast<size_t>(nlat) + 1), lon(lat.size()), x(lat.size()),
      y(lat.size());
  std::vector<char> before(lat.size()), now(lat.size());
  for (int32_t j = 0; j <= nlat; ++j)
    lat[static_cast<size_t>(j)] =
        j == nlat ? latmax : static_cast<float>(latmin + h * j / nlat);
  // Meridian by meridian, each against the one before it.
  for (int32_t i = 0; i <= nlon; ++i) {
    const float l = i == nlon ? lonmax : static_cast<float>(lonmin + w * i / nlon);
    std::fill(lon.begin(), lon.end(), projf::nearCentre(l, lam0));
    imwpoly2(x.data(), y.data(), lon.data(), lat.data(), nlat + 1);
    for (size_t j = 0; j < lat.size(); ++j) {
      now[j] = mapdrawable(x[j], y[j]);
      if ((j > 0 && now[j] != now[j - 1]) || (i > 0 && now[j] != before[j])) return true;
    }
    std::swap(before, now);
  }
  return false;
}

// The modified polyconic's region runs off where the box holds a meridian
// that turns over or the edge of what its construction places.
bool polyconicRunsOff(float lonmin, float lonmax, float latmin, float latmax) {
  return polyconicTurn(lonmin, lonmax, latmin, latmax) ||
         polyconicEdge(lonmin, lonmax, latmin, latmax);
}

float transverseScale(float lon, float lat) {
  const float b = std::cos(lat) * std::sin(lon - llpparam.lonp1);
  const float c = 1.0f - b * b;
  return c > 0.0f ? 1.0f / std::sqrt(c) : INFINITY;
}

float mercatorScale(float, float lat) {
  const float c = std::cos(lat);
  return c > 0.0f ? 1.0f / c : INFINITY;
}

float conicScale(float, float lat) {
  const float n = llpparam.lccN();
  const float c = std::cos(lat);
  if (!(c > 0.0f)) return INFINITY;
  const float f = std::fabs(llpparam.lccF());
  if (n == 0.0f) return f / c;
  const float t = std::tan(kQuarterPi - lat / 2.0f);
  return std::fabs(n) * f * std::pow(t, n) / c;
}

float stereographicScale(float cosDistance) {
  const float d = 1.0f + cosDistance;
  return d > 0.0f ? 1.0f / d : INFINITY;
}
float polarStereographicScale(float lon, float lat) {
  return stereographicScale(towardsPole(lon, lat));
}
float obliqueStereographicScale(float lon, float lat) {
  return stereographicScale(towardsObliqueCentre(lon, lat));
}

float gnomonicScale(float cosDistance) {
  return cosDistance > 0.0f ? 1.0f / (cosDistance * cosDistance) : INFINITY;
}
float polarGnomonicScale(float lon, float lat) { return gnomonicScale(towardsPole(lon, lat)); }
float obliqueGnomonicScale(float lon, float lat) {
  return gnomonicScale(towardsObliqueCentre(lon, lat));
}

// The largest stretching of a small step on the ellipsoid at (lon, lat):
// the images of steps of kStep radians east and north (towards the central
// meridian and the equator, away from the map's edge and the pole), as
// long as the ellipsoid's arcs N cos lat kStep and M kStep, span an
// ellipse whose larger semi-axis it is. Infinite where the construction
// places no image.
float polyconicScale(float lon, float lat) {
  constexpr float kStep = 1e-3f;
  const float lam0 = llpparam.lonp1;
  const float near = projf::nearCentre(lon, lam0);
  const float east = near > lam0 ? -kStep : kStep;
  const float north = lat > 0.0f ? -kStep : kStep;
  // The formula itself: the steps go towards the central meridian and the
  // equator, where the construction holds if it holds at the point.
  const float lons[3] = {near, near + east, near};
  const float lats[3] = {lat, lat, lat + north};
  float x[3], y[3];
  imwpoly2(x, y, lons, lats, 3);
  for (int i = 0; i < 3; ++i) {
    if (!mapdrawable(x[i], y[i])) return INFINITY;
  }
  const double e2 = ellipsoid.ecc2;
  const double s = std::sin(static_cast<double>(lat));
  const double w = 1.0 - e2 * s * s;
  const double alongParallel = std::cos(static_cast<double>(lat)) / std::sqrt(w) * kStep;
  const double alongMeridian = (1.0 - e2) / (w * std::sqrt(w)) * kStep;
  const double vx = (x[2] - x[0]) / alongMeridian, vy = (y[2] - y[0]) / alongMeridian;
  if (!(alongParallel > 1e-9)) return static_cast<float>(std::hypot(vx, vy));
  const double ux = (x[1] - x[0]) / alongParallel, uy = (y[1] - y[0]) / alongParallel;
  // The semi-axes a >= b: a^2 + b^2 = |u|^2 + |v|^2, a b = |u x v|.
  const double sum = ux * ux + uy * uy + vx * vx + vy * vy;
  const double area = ux * vy - uy * vx;
  const double root = std::sqrt(std::max(0.0, sum * sum - 4.0 * area * area));
  return static_cast<float>(std::sqrt(0.5 * (sum + root)));
}

}  // namespace

namespace {

// Points at infinity whose region the fit holds within the usual multiple
// of the least scale, traced the usual step apart and finer round its
// outermost points.
constexpr projlist::Infinity usual(bool (*reaches)(float, float, float, float),
                                   float (*scale)(float, float)) {
  return {reaches, scale, fittol::kScaleBound, fittol::kTraceDeg, true};
}

}  // namespace

const projlist::Infinity infinity::kTransverse = usual(transverseEquator, transverseScale);
const projlist::Infinity infinity::kMercator = usual(poles, mercatorScale);
const projlist::Infinity infinity::kConic = usual(conicFarPole, conicScale);
const projlist::Infinity infinity::kPolarStereographic =
    usual(polarAntipodeReached, polarStereographicScale);
const projlist::Infinity infinity::kObliqueStereographic =
    usual(obliqueAntipodeReached, obliqueStereographicScale);
const projlist::Infinity infinity::kPolarGnomonic = usual(polarHorizon, polarGnomonicScale);
const projlist::Infinity infinity::kObliqueGnomonic = usual(obliqueHorizon, obliqueGnomonicScale);
// The modified polyconic's scale grows slowly over a wide band (near 11 N,
// 150 degrees from the central meridian of a map with parallels 30 and 60
// N, it is still under 10 times its least): its fit holds the part within
// 3 times the least scale, so that the 60 degrees round the central
// meridian of a world map fill more than a quarter of its width. Its scale
// takes three points of the construction: the edge is traced on meridians
// and parallels 10 degrees apart, to a thousandth of that, and no finer.
const projlist::Infinity infinity::kModifiedPolyconic{polyconicRunsOff, polyconicScale,
                                                      fittol::kPolyconicScaleBound,
                                                      fittol::kPolyconicTraceDeg, false};

bool placement::rimPoint(const Placement& p, float& lon, float& lat) {
  if (!p.rimPoint) return false;
  double clon = 0.0, clat = 0.0;
  obliqueCentre(clon, clat);
  lon = static_cast<float>(clon + kPiDouble);
  lat = static_cast<float>(-clat);
  return true;
}

bool placement::atAntipode(const Placement& p, float lon, float lat) {
  if (p.kind != Placement::Kind::Within) return false;
  switch (p.from) {
    case Placement::From::Pole: return lat < -kHalfPi + projf::kAtAntipode;
    case Placement::From::ObliqueCentre: {
      float c[3];
      obliqueFrame(lon, lat, c);
      return c[2] < 0.0f && std::hypot(c[0], c[1]) < projf::kAtAntipode;
    }
    case Placement::From::CentralMeridian: return false;
  }
  return false;
}

bool placement::distanceTest(const Placement& p, float (*&cosine)(float, float), float& least) {
  if (p.kind != Placement::Kind::Within || p.edge == Placement::Edge::Open) return false;
  cosine = cosineFrom(p.from);
  least = leastCosine(p.reach, false);
  return true;
}

bool placement::meetsAtAPoleOnly(const Placement& p, float lonmin, float lonmax, float latmin,
                                 float latmax) {
  if (p.kind != Placement::Kind::Within || p.edge == Placement::Edge::Open ||
      p.reach != Reach::Hemisphere || p.from == Placement::From::Pole) {
    return false;
  }
  double lonc = llpparam.lonp1, latc = 0.0;
  if (p.from == Placement::From::ObliqueCentre) obliqueCentre(lonc, latc);
  // The horizon passes through the poles only where the centre is on the
  // equator.
  if (!(std::fabs(latc) <= fittol::kEdge)) return false;
  if (latitudeIn(kHalfPi, latmin, latmax) == latitudeIn(-kHalfPi, latmin, latmax)) return false;
  // The cosine of the distance from the centre, cos(lat) cos(lon - lonc),
  // has the sign of cos(lon - lonc) down every meridian from the pole: the
  // box's largest, at one of its edges or at the centre's meridian.
  const double most = longitudeIn(lonc, lonmin, lonmax)
                          ? 1.0
                          : std::max(std::cos(lonmin - lonc), std::cos(lonmax - lonc));
  return most < -fittol::kEdge;
}

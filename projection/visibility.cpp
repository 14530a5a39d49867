// Which points the projection in effect can place on the map: the placement
// tests named by the projection rows, and point lists projected with the
// points it cannot place hidden.
#include "projection/visibility.h"

#include <cmath>

#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "projection/formulas.h"
#include "projection/projections.h"
#include "projection/projlist.h"

namespace {

// Slack on the horizon test: a point on the horizon, up to the rounding of
// its sine, is placed.
constexpr float kEdge = 1e-6f;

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

// Within the largest distance from the centre (the central angle), given
// the cosine of the point's distance; a largest distance of half a turn or
// more takes in the whole sphere, a negative one nothing.
bool withinLargest(float cosDistance) {
  const float a = llpparam.angp;
  if (!(a < anglerad(5))) return true;
  if (a < 0.0f) return false;
  return cosDistance >= std::cos(a) - kEdge;
}

// Points projected and hidden per pass: the flags live on the stack, and
// each pass reads its points before the projection overwrites them.
constexpr int32_t kPass = 256;

}  // namespace

bool placement::transverseHalf(float lon, float lat) {
  return std::cos(lon - llpparam.lonp1) * std::cos(lat) >= -kEdge;
}
bool placement::obliqueHemisphere(float lon, float lat) {
  return towardsObliqueCentre(lon, lat) >= -kEdge;
}
// The horizon lies where the cosine of the distance equals sin(a/2).
bool placement::polarView(float lon, float lat) {
  return towardsPole(lon, lat) >= llpparam.perspSinHalf() - kEdge;
}
bool placement::obliqueView(float lon, float lat) {
  return towardsObliqueCentre(lon, lat) >= llpparam.perspSinHalf() - kEdge;
}
bool placement::polarLargest(float lon, float lat) { return withinLargest(towardsPole(lon, lat)); }
bool placement::polarHemisphereLargest(float lon, float lat) {
  const float c = towardsPole(lon, lat);
  return c >= -kEdge && withinLargest(c);
}
bool placement::obliqueLargest(float lon, float lat) {
  return withinLargest(towardsObliqueCentre(lon, lat));
}
// The gnomonic's horizon is at infinity: a point on it up to the rounding of
// its cosine (one on the meridian 270 degrees from the centre, say) would
// be placed a hundred million radii out; points within the slack of the
// horizon are left out.
bool placement::polarOpenHemisphere(float lon, float lat) { return towardsPole(lon, lat) > kEdge; }
bool placement::obliqueOpenHemisphere(float lon, float lat) {
  return towardsObliqueCentre(lon, lat) > kEdge;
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
  // At the antipode itself the rounding of the frame change gives the
  // direction.
  const float at = projf::kAtAntipode;
  if (std::hypot(a[0], a[1]) < at || std::hypot(b[0], b[1]) < at) return true;
  return a[0] * b[0] + a[1] * b[1] < 0.0f;
}

bool breaks::centralEdge(float lon1, float, float lon2, float) {
  const float lam0 = llpparam.lonp1;
  return projf::turnsFromCentre(lon1, lam0) != projf::turnsFromCentre(lon2, lam0);
}

void projvis(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  for (int32_t start = 0; start < n; start += kPass) {
    const int32_t m = n - start < kPass ? n - start : kPass;
    // The row is looked up on each pass: the projection of the first pass
    // repairs an invalid projection number.
    const projlist::Row* row = projlist::row(projtype.iproj);
    const projlist::Placed test = row ? row->placed : nullptr;
    // A map whose origin has no place has none for any point either.
    const bool origin = originPlaced();
    bool placed[kPass];
    for (int32_t i = 0; i < m; ++i)
      placed[i] = origin && (!test || test(lon[start + i], lat[start + i]));
    projlln(x + start, y + start, lon + start, lat + start, m);
    for (int32_t i = 0; i < m; ++i) {
      if (placed[i]) continue;
      x[start + i] = projf::kFar;
      y[start + i] = projf::kFar;
    }
  }
}

bool mapdrawable(float x, float y) {
  return std::fabs(x) < projf::kFar && std::fabs(y) < projf::kFar;
}

bool projbreaks(float lon1, float lat1, float lon2, float lat2) {
  const projlist::Row* row = projlist::row(projtype.iproj);
  return row && row->breaks && row->breaks(lon1, lat1, lon2, lat2);
}

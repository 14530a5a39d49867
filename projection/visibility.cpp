#include "projection/visibility.h"

#include <cmath>
#include <vector>

#include "geometry/lonlat.h"
#include "projection/formulas.h"
#include "projection/projections.h"

namespace {

// Slack on the horizon test: a point on the horizon, up to the rounding of
// its sine, is placed.
constexpr float kEdge = 1e-6f;

// Cosine of the angular distance from the centre of the map: the North
// Pole for the polar forms, the oblique centre for the oblique ones.
float towardsCentre(float lon, float lat, bool oblique) {
  if (!oblique) return std::sin(lat);
  float g[3];
  float c[3];
  ll2ccn(&g[0], &g[1], &g[2], &lon, &lat, 1);
  cca2ccb(c, g);
  return c[2];
}

}  // namespace

bool projplaced(float lon, float lat) {
  const int32_t iproj = projtype.iproj;
  switch (iproj) {
    case 1:
      return std::cos(lon - llpparam.lonp1) * std::cos(lat) >= -kEdge;
    case 9: case 10:
      return towardsCentre(lon, lat, iproj == 10) >= -kEdge;
    case 11: case 12:
      // The horizon lies where the cosine of the distance equals sin(a/2).
      return towardsCentre(lon, lat, iproj == 12) >= llpparam.cpar1 - kEdge;
    case 17: case 18:
      return towardsCentre(lon, lat, iproj == 18) > 0.0f;
    default:
      return true;
  }
}

void projvis(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  if (n < 1) return;
  std::vector<char> placed(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) placed[static_cast<size_t>(i)] = projplaced(lon[i], lat[i]);
  projlln(x, y, lon, lat, n);
  for (int32_t i = 0; i < n; ++i) {
    if (placed[static_cast<size_t>(i)]) continue;
    x[i] = projf::kFar;
    y[i] = projf::kFar;
  }
}

bool mapdrawable(float x, float y) {
  return std::fabs(x) < projf::kFar && std::fabs(y) < projf::kFar;
}

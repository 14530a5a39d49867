// Small pieces shared by the map command and what it draws: console lines,
// step titles and the projection of single points for pen walks.
#include "projection/maputil.h"

#include <algorithm>
#include <cmath>

#include "console/checks.h"
#include "console/conout.h"
#include "console/iocom.h"
#include "geometry/algebra.h"
#include "geometry/angles.h"
#include "plot/primitives.h"
#include "projection/formulas.h"
#include "projection/projections.h"
#include "projection/projlist.h"
#include "projection/visibility.h"

namespace mapu {

namespace {
// True when the last point sent by penTo was skipped.
bool gapPending = false;
}  // namespace

void outMore(const Line& line) {
  if (iocom.lwito[1]) con::out(line);
}

void title(std::initializer_list<std::string> lines) {
  con::writeRule('=', 36);
  for (const std::string& l : lines) con::text(l);
  con::writeRule('=', 36);
}

bool project(float lon, float lat, float& x, float& y) {
  projvis(&x, &y, &lon, &lat, 1);
  return mapdrawable(x, y);
}

void projectAll(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  projvis(x, y, lon, lat, n);
}

namespace {

// Calls draw(first, count) for every run of drawable points.
template <class Draw>
void eachRun(const float* x, const float* y, int32_t n, Draw draw) {
  int32_t i = 0;
  while (i < n) {
    while (i < n && !mapdrawable(x[i], y[i])) ++i;
    int32_t j = i;
    while (j < n && mapdrawable(x[j], y[j])) ++j;
    if (j > i) draw(i, j - i);
    i = j;
  }
}

}  // namespace

float northOnMap(float lon, float lat) {
  // Half the distance between the two points along the meridian, kept on
  // the sphere at the poles.
  constexpr float kStep = 1e-3f;
  const float halfpi = anglerad(3);
  const float south = std::max(lat - kStep, -halfpi);
  const float north = std::min(lat + kStep, halfpi);
  float xs = 0, ys = 0, xn = 0, yn = 0;
  const bool hasSouth = project(lon, south, xs, ys);
  const bool hasNorth = project(lon, north, xn, yn);
  // On the edge of what the projection places, one of the two may be
  // hidden: the point itself stands in for it.
  if (hasSouth != hasNorth) {
    const bool hasPoint = hasSouth ? project(lon, lat, xn, yn) : project(lon, lat, xs, ys);
    if (!hasPoint) return 0.0f;
  } else if (!hasSouth) {
    return 0.0f;
  }
  const float dx = xn - xs;
  const float dy = yn - ys;
  if (dx == 0.0f && dy == 0.0f) return 0.0f;
  return std::atan2(dx, dy);
}

namespace {

// The point a great-circle step of `dist` radians (backwards when negative)
// from (lon, lat) along the azimuth az. The longitude is not reduced, so
// that the steps on either side stay on either side of the point.
void greatCircleStep(double lon, double lat, double az, double dist, float& lon2, float& lat2) {
  const double sl = std::sin(lat);
  const double cl = std::cos(lat);
  const double sd = std::sin(dist);
  const double cd = std::cos(dist);
  const double s2 = std::min(1.0, std::max(-1.0, sl * cd + cl * sd * std::cos(az)));
  lat2 = static_cast<float>(std::asin(s2));
  lon2 = static_cast<float>(lon + std::atan2(std::sin(az) * sd * cl, cd - sl * s2));
}

}  // namespace

bool azimuthOnMap(float lon, float lat, float az, float& dir) {
  // The steps: about 6 km on the Earth first, short against any curvature
  // of the map. Where the map squeezes the direction so much that the images
  // of the steps lie within a thousand roundings of the coordinates (on the
  // rim of the orthographic, say), ten and a hundred times longer ones.
  constexpr double kSteps[] = {1e-3, 1e-2, 1e-1};
  constexpr float kResolved = 1000.0f * 1.2e-7f;
  // A step more than this many times longer than the other has crossed a
  // break of the map (an edge where the image jumps).
  constexpr float kJump = 8.0f;
  double a = az;
  // On an ellipsoid the azimuth is turned into the direction that has the
  // same ratio of latitude to longitude change on the sphere of the step:
  // tan a' = tan a M / N, M and N the radii of curvature.
  const projlist::Row* row = projlist::row(projtype.iproj);
  if (row && row->earth == projlist::Earth::Ellipsoid) {
    const double e2 = ellipsoid.ecc2;
    const double s = std::sin(static_cast<double>(lat));
    a = std::atan2(std::sin(a) * (1.0 - e2) / (1.0 - e2 * s * s), std::cos(a));
  }
  // Behind, at and ahead of the point.
  float x[3] = {0, 0, 0};
  float y[3] = {0, 0, 0};
  bool ok[3] = {false, false, false};
  ok[1] = project(lon, lat, x[1], y[1]);
  if (!ok[1]) return false;
  const float resolved = kResolved * std::max(std::fabs(x[1]), std::fabs(y[1]));
  bool found = false;
  for (double step : kSteps) {
    for (int k = 0; k < 3; k += 2) {
      float lo = lon;
      float la = lat;
      greatCircleStep(lon, lat, a, (k - 1) * step, lo, la);
      ok[k] = project(lo, la, x[k], y[k]);
    }
    const float back = std::hypot(x[1] - x[0], y[1] - y[0]);
    const float ahead = std::hypot(x[2] - x[1], y[2] - y[1]);
    bool useBack = ok[0] && back > 0.0f;
    bool useAhead = ok[2] && ahead > 0.0f;
    if (useBack && useAhead) {
      if (back > kJump * ahead) useBack = false;
      if (ahead > kJump * back) useAhead = false;
    }
    const int from = useBack ? 0 : 1;
    const int to = useAhead ? 2 : 1;
    if (from == to) continue;
    const float dx = x[to] - x[from];
    const float dy = y[to] - y[from];
    dir = std::atan2(dx, dy);
    found = true;
    if (std::hypot(dx, dy) > resolved) break;
  }
  return found;
}

LonWindow lonWindow(float lonmin, float lonmax) {
  LonWindow w;
  w.lonorg = lonmin;
  w.lonminf = lonmin;
  w.lonmaxf = foldLon(lonmax, lonmin);
  float s = w.lonmaxf - w.lonminf;
  if (s == 0.0f) {
    const float d = lonmax - lonmin;
    if (d <= 0.0f) {
      w.inconsistent = true;
    } else if (d >= 360.0f) {
      w.lonmaxf = w.lonminf + 360.0f;
      s = 360.0f;
    }
  }
  const float g = 360.0f - s;
  if (g > 0.0f) {
    const float m = g / 2.0f > 3.0f ? 3.0f : g / 2.0f;
    w.lonorg = lonmin - m;
    w.lonminf = foldLon(lonmin, w.lonorg);
    w.lonmaxf = foldLon(lonmax, w.lonorg);
  }
  return w;
}

float foldLon(float lon, float lonorg) {
  if (lon >= lonorg && lon < lonorg + 360.0f) return lon;
  float r = 0.0f;
  modulro(&r, &lon, 360.0f, lonorg, 1);
  return r;
}

bool inBox(float lon, float lat, float lonmin, float lonmax, float latmin, float latmax) {
  int32_t zone = -1;
  locate2dbox(&zone, lonmin, lonmax, latmin, latmax, &lon, &lat, 1);
  return zone == 0;
}

void projectInBox(float* x, float* y, const float* lon, const float* lat, int32_t n,
                  const LonWindow& w, float latmin, float latmax) {
  for (int32_t i = 0; i < n; ++i) x[i] = foldLon(lon[i], w.lonorg);
  deg2rad(x, x, n);
  deg2rad(y, lat, n);
  projectAll(x, y, x, y, n);
  for (int32_t i = 0; i < n; ++i) {
    if (inBox(foldLon(lon[i], w.lonorg), lat[i], w.lonminf, w.lonmaxf, latmin, latmax)) continue;
    x[i] = projf::kFar;
    y[i] = projf::kFar;
  }
}

void polyline(const float* x, const float* y, int32_t n) {
  if (n == 1) {
    if (mapdrawable(x[0], y[0])) usline(x, y, n);
    return;
  }
  eachRun(x, y, n, [&](int32_t first, int32_t count) {
    if (count >= 2) usline(x + first, y + first, count);
  });
}

void symbols(const float* x, const float* y, int32_t n) {
  eachRun(x, y, n, [&](int32_t first, int32_t count) { ussymbol(x + first, y + first, count); });
}

void penTo(float lon, float lat, int32_t ipen) {
  float x = 0.0f;
  float y = 0.0f;
  if (!project(lon, lat, x, y)) {
    gapPending = true;
    return;
  }
  usplot(x, y, (ipen == 0 || gapPending) ? 0 : 1);
  gapPending = false;
}

}  // namespace mapu

// Small pieces shared by the map command and what it draws: console lines,
// step titles and the projection of single points for pen walks.
#include "projection/maputil.h"

#include <algorithm>
#include <cmath>

#include "console/conout.h"
#include "console/iocom.h"
#include "geometry/angles.h"
#include "plot/primitives.h"
#include "projection/projections.h"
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

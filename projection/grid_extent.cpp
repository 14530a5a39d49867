// The projected extent of the grid box, which the map is fitted to: the
// grid's lines followed along their length, sampled finely enough to catch
// their bulge between vertices, and the box's visible region.
#include "projection/grid_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/angles.h"
#include "projection/boxregion.h"
#include "projection/visibility.h"

namespace grid {
namespace {

using boxregion::Extent;

// Sampling of the fit: a step along each line of about a quarter of a
// degree, with no more points projected in all than kFitBudget, and at most
// kFitSegments intervals of a line followed vertex by vertex.
constexpr float kFitStepDeg = 0.25f;
constexpr double kFitBudget = 4.0e6;
constexpr int32_t kFitSegments = 100000;

// Samples per interval of a line of `spanDeg` degrees in `nseg` intervals.
int32_t samplesPerInterval(float spanDeg, int32_t nseg) {
  const double q = std::ceil(std::fabs(static_cast<double>(spanDeg)) / nseg / kFitStepDeg);
  if (!(q >= 1.0)) return 1;
  return q > 1e6 ? 1000000 : static_cast<int32_t>(q);
}

// A step between neighbouring samples longer than this many times the
// chord's mean step marks a line that runs off towards a point the
// projection sends to infinity (or jumps across the map) between two
// vertices; a smooth line's steps stay within a few times the mean (an arc
// of a circle of up to 300 degrees: 5.2 times).
constexpr float kSmoothStep = 16.0f;

// Adds to `e` what the pen draws of one grid line, followed along its
// length: every interval between two neighbouring vertices (t = j, j + 1
// for j = 0..nseg - 1) that the projection both places, with the placed
// points of the line at q - 1 steps in between, so that the bulge of a
// curved line between its vertices is caught; unless the line between them
// does not run smoothly, when the two vertices stand for it. A vertex alone
// between hidden ones draws nothing and is left out. `at(t, lon, lat)` gives
// the point at parameter t.
template <class At>
void coverLine(int32_t nseg, int32_t q, At at, Extent& e) {
  constexpr int32_t kChunk = 256;
  float lon[kChunk], lat[kChunk], x[kChunk], y[kChunk];
  const int64_t total = static_cast<int64_t>(nseg) * q + 1;
  // The last vertex (when placed), the last placed point after it, the
  // longest step so far and the extent of the points in between.
  bool fromVertex = false;
  float vx = 0.0f, vy = 0.0f, px = 0.0f, py = 0.0f, longest = 0.0f;
  Extent between;
  for (int64_t start = 0; start < total; start += kChunk) {
    const int32_t c = static_cast<int32_t>(std::min<int64_t>(kChunk, total - start));
    for (int32_t i = 0; i < c; ++i) {
      const int64_t idx = start + i;
      const float t = static_cast<float>(idx / q) +
                      static_cast<float>(idx % q) / static_cast<float>(q);
      at(t, lon[i], lat[i]);
    }
    projvis(x, y, lon, lat, c);
    for (int32_t i = 0; i < c; ++i) {
      const bool placed = mapdrawable(x[i], y[i]);
      const bool vertex = (start + i) % q == 0;
      if (placed && fromVertex) {
        longest = std::max(longest, std::hypot(x[i] - px, y[i] - py));
        px = x[i];
        py = y[i];
      }
      if (!vertex) {
        if (placed && fromVertex) between.add(x[i], y[i]);
        continue;
      }
      if (placed && fromVertex) {
        e.add(vx, vy);
        e.add(x[i], y[i]);
        const float chord = std::hypot(x[i] - vx, y[i] - vy);
        if (longest <= kSmoothStep * chord / static_cast<float>(q)) e.add(between);
      }
      fromVertex = placed;
      vx = px = x[i];
      vy = py = y[i];
      longest = 0.0f;
      between = Extent{};
    }
  }
}

// The extent of the lines of the regular grid over the box (whatever the
// grid type: the box is what the map shows): its meridians and parallels,
// or the four edges when an increment gives no count.
void coverGrid(Extent& e) {
  const Gridll g = drawnGrid();
  const GridLines gl{g, g.latmax - g.latmin, g.lonmax - g.lonmin};
  if (!std::isfinite(gl.dlat) || !std::isfinite(gl.dlon)) return;
  const int32_t M = countOf(gl.dlon, g.loninc);
  const int32_t P = countOf(gl.dlat, g.latinc);
  const int32_t m = M >= 1 ? M : 1;
  const int32_t p = P >= 1 ? P : 1;
  // Lines drawn in more intervals than the fit follows are sampled evenly.
  const int32_t drawn = g.nptsgrid >= 1 ? g.nptsgrid : 1;
  const int32_t nseg = drawn < kFitSegments ? drawn : kFitSegments;
  const float scale = static_cast<float>(drawn) / static_cast<float>(nseg);
  int32_t qm = samplesPerInterval(deg(gl.dlat), nseg);
  int32_t qp = samplesPerInterval(deg(gl.dlon), nseg);
  const double points = (m + 1.0) * (static_cast<double>(nseg) * qm + 1.0) +
                        (p + 1.0) * (static_cast<double>(nseg) * qp + 1.0);
  if (points > kFitBudget) {
    const double f = kFitBudget / points;
    qm = std::max(1, static_cast<int32_t>(qm * f));
    qp = std::max(1, static_cast<int32_t>(qp * f));
  }
  // Points are kept inside the box: where the edges are straight on the
  // map, the extent is then exactly that of the corners.
  const float latlo = std::min(g.latmin, g.latmax), lathi = std::max(g.latmin, g.latmax);
  const float lonlo = std::min(g.lonmin, g.lonmax), lonhi = std::max(g.lonmin, g.lonmax);
  auto clampTo = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  const float fdrawn = static_cast<float>(drawn);
  for (int32_t k = 0; k <= m; ++k) {
    const float lon = clampTo(gl.meridian(k, m), lonlo, lonhi);
    coverLine(nseg, qm, [&](float t, float& lo, float& la) {
      lo = lon;
      la = clampTo(gl.latAlong(nseg == drawn ? t : t * scale, fdrawn), latlo, lathi);
    }, e);
  }
  for (int32_t k = 0; k <= p; ++k) {
    const float lat = clampTo(gl.parallel(k, p), latlo, lathi);
    coverLine(nseg, qp, [&](float t, float& lo, float& la) {
      lo = clampTo(gl.lonAlong(nseg == drawn ? t : t * scale, fdrawn), lonlo, lonhi);
      la = lat;
    }, e);
  }
}

}  // namespace
}  // namespace grid

void extrllgrid(float& xmin, float& ymin, float& xmax, float& ymax, bool* bounded) {
  const Gridll g = grid::drawnGrid();
  float lon[4] = {g.lonmin, g.lonmax, g.lonmax, g.lonmin};
  float lat[4] = {g.latmin, g.latmin, g.latmax, g.latmax};
  float x[4];
  float y[4];
  projvis(x, y, lon, lat, 4);
  // The placed corners, then the lines of the grid followed along their
  // length, the points the projection cannot place left out.
  boxregion::Extent fit;
  for (int i = 0; i < 4; ++i) {
    if (mapdrawable(x[i], y[i])) fit.add(x[i], y[i]);
  }
  grid::coverGrid(fit);
  // Then what the projection places of the box between the grid's lines
  // (its edges and its horizon), where that has a bound.
  const boxregion::Region region = boxregion::visible(g.lonmin, g.lonmax, g.latmin, g.latmax);
  if (bounded) *bounded = region.bounded;
  boxregion::widen(fit, region);
  // With nothing placed, the corners as they are (the far value where
  // hidden): the map command has nothing to scale to.
  if (!fit.any) {
    for (int i = 0; i < 4; ++i) fit.add(x[i], y[i]);
  }
  xmin = fit.xmin;
  xmax = fit.xmax;
  ymin = fit.ymin;
  ymax = fit.ymax;
}

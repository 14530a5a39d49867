// The projected extent of the grid box, which the map is fitted to: the
// box's visible region, and the grid's lines followed along their length
// (sampled finely enough to catch their bulge between vertices) where they
// pass next to its outermost points.
#include "projection/grid/grid_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "geometry/angles.h"
#include "projection/fit/boxregion.h"
#include "projection/fit/fit_tolerances.h"
#include "projection/list/visibility.h"
#include "projection/projections.h"

namespace grid {
namespace {

using boxregion::Extent;

// Samples per interval of a line of `spanDeg` degrees in `nseg` intervals.
int32_t samplesPerInterval(float spanDeg, int32_t nseg) {
  const double q =
      std::ceil(std::fabs(static_cast<double>(spanDeg)) / nseg / fittol::kFitStepDeg);
  if (!(q >= 1.0)) return 1;
  return q > fittol::kMostSamplesPerInterval ? fittol::kMostSamplesPerInterval
                                             : static_cast<int32_t>(q);
}

// One grid line as the fit follows it: nseg intervals between its vertices,
// q samples an interval; at(t, lon, lat) gives the point at parameter t,
// index(v) the (fractional) sample index where its varying coordinate is v.
template <class At, class Index>
class FitLine {
 public:
  FitLine(const projlist::Row& row, int32_t nseg, int32_t q, At at, Index index)
      : row_(row), nseg_(nseg), q_(q), at_(at), index_(index) {}

  // Adds to `e` what the pen draws of the line between the coordinates a
  // and b (a span next to an outermost point): its vertices that begin or
  // end an interval whose two vertices the projection places, and the
  // placed points in between of such an interval that the pen draws
  // without lifting, so that the bulge of a curved line between its
  // vertices is caught.
  void cover(float a, float b, Extent& e) {
    const int64_t last = static_cast<int64_t>(nseg_) * q_;
    double i0 = index_(a), i1 = index_(b);
    if (i0 > i1) std::swap(i0, i1);
    if (!(i1 >= 0.0) || !(i0 <= static_cast<double>(last))) return;
    // (Held within the line before they are made integers.)
    i0 = std::max(i0, 0.0);
    i1 = std::min(i1, static_cast<double>(last));
    const int64_t from =
        std::max<int64_t>(0, static_cast<int64_t>(std::floor(i0)) - fittol::kSamplesPastSpan);
    const int64_t to =
        std::min<int64_t>(last, static_cast<int64_t>(std::ceil(i1)) + fittol::kSamplesPastSpan);
    for (int64_t idx = from; idx <= to; ++idx) {
      const int32_t j = static_cast<int32_t>(idx / q_);
      if (idx % q_ == 0) {
        const Vertex& v = vertex(j);
        if (v.placed && ((j > 0 && vertex(j - 1).placed) || (j < nseg_ && vertex(j + 1).placed)))
          e.add(v.x, v.y);
        continue;
      }
      if (!drawn(j)) continue;
      float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
      at_(param(idx), lon, lat);
      projvis(row_, &x, &y, &lon, &lat, 1);
      if (mapdrawable(x, y)) e.add(x, y);
    }
  }

 private:
  struct Vertex {
    int32_t index = -1;
    float x = 0.0f, y = 0.0f;
    bool placed = false;
  };
  struct Interval {
    int32_t index = -1;
    bool drawn = false;
  };
  float param(int64_t idx) const {
    return static_cast<float>(idx / q_) + static_cast<float>(idx % q_) / static_cast<float>(q_);
  }
  // The vertices and intervals looked at last, by their index modulo kKept
  // (a span is followed in increasing order, its neighbours looked at on
  // either side).
  static constexpr int32_t kKept = 8;
  const Vertex& vertex(int32_t j) {
    Vertex& v = vertices_[static_cast<size_t>(j & (kKept - 1))];
    if (v.index == j) return v;
    float lon = 0.0f, lat = 0.0f;
    at_(param(static_cast<int64_t>(j) * q_), lon, lat);
    projvis(row_, &v.x, &v.y, &lon, &lat, 1);
    v.placed = mapdrawable(v.x, v.y);
    v.index = j;
    return v;
  }
  // Interval j is drawn when the projection places both its vertices; its
  // points in between count where the pen does not lift along it.
  bool drawn(int32_t j) {
    Interval& kept = intervals_[static_cast<size_t>(j & (kKept - 1))];
    if (kept.index == j) return kept.drawn;
    bool ok = j < nseg_ && vertex(j).placed && vertex(j + 1).placed;
    if (ok) {
      float plon = 0.0f, plat = 0.0f;
      at_(param(static_cast<int64_t>(j) * q_), plon, plat);
      for (int32_t i = 1; i <= q_ && ok; ++i) {
        float lon = 0.0f, lat = 0.0f;
        at_(param(static_cast<int64_t>(j) * q_ + i), lon, lat);
        ok = !projbreaks(row_, plon, plat, lon, lat);
        plon = lon;
        plat = lat;
      }
    }
    kept.index = j;
    kept.drawn = ok;
    return ok;
  }

  const projlist::Row& row_;
  int32_t nseg_, q_;
  At at_;
  Index index_;
  Vertex vertices_[kKept];
  Interval intervals_[kKept];
};

template <class At, class Index>
FitLine<At, Index> makeLine(const projlist::Row& row, int32_t nseg, int32_t q, At at,
                            Index index) {
  return FitLine<At, Index>(row, nseg, q, at, index);
}

// The extent of the lines of the regular grid over the box (whatever the
// grid type: the box is what the map shows), its meridians and parallels,
// or the four edges when an increment gives no count, where they pass the
// cells of the sampler's outermost points.
void coverGrid(const projlist::Row& row, const boxregion::Sampler& sampler, Extent& e) {
  const Gridll g = drawnGrid();
  const GridLines gl{g, g.latmax - g.latmin, g.lonmax - g.lonmin};
  if (!std::isfinite(gl.dlat) || !std::isfinite(gl.dlon)) return;
  const int32_t M = countOf(gl.dlon, g.loninc);
  const int32_t P = countOf(gl.dlat, g.latinc);
  const int32_t m = M >= 1 ? M : 1;
  const int32_t p = P >= 1 ? P : 1;
  // Lines drawn in more intervals than the fit follows are sampled evenly.
  const int32_t drawn = g.nptsgrid >= 1 ? g.nptsgrid : 1;
  const int32_t nseg = drawn < fittol::kFitSegments ? drawn : fittol::kFitSegments;
  const float scale = static_cast<float>(drawn) / static_cast<float>(nseg);
  int32_t qm = samplesPerInterval(deg(gl.dlat), nseg);
  int32_t qp = samplesPerInterval(deg(gl.dlon), nseg);
  const double points = (m + 1.0) * (static_cast<double>(nseg) * qm + 1.0) +
                        (p + 1.0) * (static_cast<double>(nseg) * qp + 1.0);
  if (points > fittol::kFitPoints) {
    const double f = fittol::kFitPoints / points;
    qm = std::max(1, static_cast<int32_t>(qm * f));
    qp = std::max(1, static_cast<int32_t>(qp * f));
  }
  // Points are kept inside the box: where the edges are straight on the
  // map, the extent is then exactly that of the corners.
  const float latlo = std::min(g.latmin, g.latmax), lathi = std::max(g.latmin, g.latmax);
  const float lonlo = std::min(g.lonmin, g.lonmax), lonhi = std::max(g.lonmin, g.lonmax);
  auto clampTo = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  const float fdrawn = static_cast<float>(drawn);
  const double per = (nseg == drawn ? 1.0 : static_cast<double>(scale));
  for (int32_t k = 0; k <= m; ++k) {
    const float lon = clampTo(gl.meridian(k, m), lonlo, lonhi);
    const auto spans = sampler.spans(true, lon);
    if (spans.empty()) continue;
    auto line = makeLine(
        row, nseg, qm,
        [&](float t, float& lo, float& la) {
          lo = lon;
          la = clampTo(gl.latAlong(nseg == drawn ? t : t * scale, fdrawn), latlo, lathi);
        },
        [&](float v) {
          return (static_cast<double>(v) - g.latmin) * fdrawn / gl.dlat / per * qm;
        });
    for (const auto& s : spans) line.cover(s.first, s.second, e);
  }
  for (int32_t k = 0; k <= p; ++k) {
    const float lat = clampTo(gl.parallel(k, p), latlo, lathi);
    const auto spans = sampler.spans(false, lat);
    if (spans.empty()) continue;
    auto line = makeLine(
        row, nseg, qp,
        [&](float t, float& lo, float& la) {
          lo = clampTo(gl.lonAlong(nseg == drawn ? t : t * scale, fdrawn), lonlo, lonhi);
          la = lat;
        },
        [&](float v) {
          return (static_cast<double>(g.lonmax) - v) * fdrawn / gl.dlon / per * qp;
        });
    for (const auto& s : spans) line.cover(s.first, s.second, e);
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
  // The projection in effect, whose row the fit projects on throughout (an
  // invalid number repaired first: no menu opens inside the fit's loops).
  const projlist::Row& row = projrow();
  boxregion::Sampler sampler(row, g.lonmin, g.lonmax, g.latmin, g.latmax);
  if (bounded) *bounded = sampler.bounded();
  // What the projection places of the box (its edges and its horizon): the
  // outermost points, and where the grid's lines may reach them.
  const boxregion::Region region = sampler.region();
  // The placed corners (within the scale bound where the region runs off),
  // then where the region has a bound the lines of the grid followed along
  // their length, the points the projection cannot place left out (where it
  // runs off, the region's samples within the bound hold them).
  sampler.place(x, y, lon, lat, 4);
  boxregion::Extent fit;
  for (int i = 0; i < 4; ++i) {
    if (mapdrawable(x[i], y[i])) fit.add(x[i], y[i]);
  }
  if (sampler.bounded()) grid::coverGrid(row, sampler, fit);
  boxregion::widen(fit, region);
  // With nothing placed, the corners as the fit places them (the far value
  // where hidden, or beyond the scale bound of a region that runs off): the
  // map command has nothing to scale to.
  if (!fit.any) {
    for (int i = 0; i < 4; ++i) fit.add(x[i], y[i]);
  }
  xmin = fit.xmin;
  xmax = fit.xmax;
  ymin = fit.ymin;
  ymax = fit.ymax;
}

bool noSizeOnMap(float xmin, float ymin, float xmax, float ymax) {
  boxregion::Extent e;
  e.add(xmin, ymin);
  e.add(xmax, ymax);
  return e.largerSide() <= fittol::kNoSize * std::max(1.0f, e.largestBound());
}

bool poleOnlyOnMap() {
  const Gridll g = grid::drawnGrid();
  return placement::meetsAtAPoleOnly(projrow().placement, g.lonmin, g.lonmax, g.latmin, g.latmax);
}

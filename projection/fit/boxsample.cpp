// The samples of a bounded region's search: the outermost points taken in
// the order of a scan parallel by parallel (the incumbents of the branch
// and bound), the changes between placed and hidden bisected, a box the
// coarsest level does not place taken whole, the point an oblique map sends
// round its rim, the cells kept indexed for the grid's lines, and the finer
// lattices round the outermost points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "geometry/angles.h"
#include "projection/fit/boxregion_internal.h"
#include "projection/fit/fit_tolerances.h"
#include "projection/projections.h"
#include "projection/list/projlist.h"
#include "projection/list/visibility.h"

namespace boxregion {
namespace {

// The intervals each way of the finer lattice over a span round an
// outermost point, found on a lattice of `cell` intervals: fittol::kFine
// times finer, over at most two of its cells.
int32_t fineCells(double span, double cell) {
  if (!(span > 0.0) || !(cell > 0.0)) return 1;
  const double n = std::ceil(fittol::kFine * span / cell - fittol::kWhole);
  return n < 1.0 ? 1 : static_cast<int32_t>(std::min(n, 2.0 * fittol::kFine));
}

// The points of the lattice (1) that the row's test may place, by blocks
// (lons, lats: the lattice's meridians and parallels). Where the test places
// the points within a distance of a centre, the blocks wholly beyond it are
// pruned: the cosine of the distance changes by no more than a point moves
// (a Lipschitz bound of 1), and no point of a block lies farther than its
// half-spans from its middle.
std::vector<uint8_t> withinReach(const projlist::Row& row, const Lattice& l, const Points& pts,
                                 const std::vector<float>& lons, const std::vector<float>& lats) {
  const size_t count = static_cast<size_t>(pts.w) * (static_cast<size_t>(l.nlat) + 1);
  float (*cosine)(float, float) = nullptr;
  float least = 0.0f;
  if (!placement::distanceTest(row.placement, cosine, least))
    return std::vector<uint8_t>(count, 1);
  std::vector<uint8_t> maybe(count, 0);
  const int32_t block = fittol::kBlock;
  for (int32_t cj = 0; cj < l.nlat; cj += block) {
    const int32_t j1 = std::min(cj + block, l.nlat);
    for (int32_t ci = 0; ci < l.nlon; ci += block) {
      const int32_t i1 = std::min(ci + block, l.nlon);
      const float lo0 = lons[static_cast<size_t>(ci)], lo1 = lons[static_cast<size_t>(i1)];
      const float la0 = lats[static_cast<size_t>(cj)], la1 = lats[static_cast<size_t>(j1)];
      const float reach = 0.5f * (std::fabs(lo1 - lo0) + std::fabs(la1 - la0));
      if (cosine(0.5f * (lo0 + lo1), 0.5f * (la0 + la1)) + reach < least) continue;
      for (int32_t j = cj; j <= j1; ++j)
        for (int32_t i = ci; i <= i1; ++i) maybe[pts.at(i, j)] = 1;
    }
  }
  return maybe;
}

}  // namespace

Rim::Rim(const projlist::Row& row, const Lattice& l) {
  float lon = 0.0f, lat = 0.0f;
  if (!placement::rimPoint(row.placement, lon, lat)) return;
  const double span = static_cast<double>(l.lon1) - l.lon0;
  double at = lon;
  at += kTurnDouble * std::ceil((l.lon0 - at) / kTurnDouble - fittol::kWhole);
  if (span > 0.0) {
    i[0] = (at - l.lon0) / span * l.nlon;
    i[1] = (at + kTurnDouble - l.lon0) / span * l.nlon;
  }
  const double height = static_cast<double>(l.lat1) - l.lat0;
  if (height > 0.0) j = (lat - static_cast<double>(l.lat0)) / height * l.nlat;
}

bool Rim::inside(int32_t i0, int32_t i1, int32_t j0, int32_t j1) const {
  const double slack = fittol::kRimSlack;
  if (!(j >= j0 - slack && j <= j1 + slack)) return false;
  for (double ri : i) {
    if (ri >= i0 - slack && ri <= i1 + slack) return true;
  }
  return false;
}

void Sampling::take(const Point& p, int64_t key) {
  region_.extent.add(p.x, p.y);
  if (key < 0) return;
  for (int d = 0; d < 4; ++d) {
    const float v = towards(d, p.x, p.y);
    const float b = have_[d] ? towards(d, best_[d].x, best_[d].y) : 0.0f;
    if (!have_[d] || v > b || (v == b && key < bestKey_[d])) {
      best_[d] = p;
      bestKey_[d] = key;
      have_[d] = true;
    }
  }
}

void Sampling::project(Point& p) const {
  place(&p.x, &p.y, &p.lon, &p.lat, 1);
  p.placed = mapdrawable(p.x, p.y);
}

void Sampling::change(Point a, Point b, int64_t key) {
  if (!a.placed) std::swap(a, b);
  bisect(a, b, fittol::kMaxHalvings, [this](Point& m) {
    project(m);
    return m.placed;
  });
  take(a, key);
}

bool Sampling::store(Points& pts, size_t p, float lon, float lat, float x, float y, bool placed,
                     bool smooth, bool main) {
  pts.x[p] = x;
  pts.y[p] = y;
  if (!mapdrawable(x, y)) return false;
  if (!placed) {
    if (smooth) pts.state[p] |= kFinite;
    return false;
  }
  pts.state[p] |= kFinite | kPlaced;
  take({lon, lat, x, y, true}, main ? scanKey(p, kAtPoint) : -1);
  return true;
}

bool Sampling::projectPoints(const Lattice& l, Points& pts, const std::vector<size_t>& todo,
                             bool main, bool smooth) {
  const size_t n = todo.size(), w = static_cast<size_t>(pts.w);
  std::vector<float> lon(n), lat(n), x(n), y(n);
  for (size_t k = 0; k < n; ++k) {
    lon[k] = l.lon(static_cast<int32_t>(todo[k] % w));
    lat[k] = l.lat(static_cast<int32_t>(todo[k] / w));
  }
  std::unique_ptr<bool[]> placed(new bool[n > 0 ? n : 1]);
  projraw(row_, x.data(), y.data(), placed.get(), lon.data(), lat.data(), static_cast<int32_t>(n));
  bool any = false;
  for (size_t k = 0; k < n; ++k) {
    if (store(pts, todo[k], lon[k], lat[k], x[k], y[k], placed[k], smooth, main)) any = true;
  }
  return any;
}

// Where the coarsest level of a search places nothing (the box may lie on
// the hidden side of the map): every point of the lattice that the row's
// own test places, projected, and every cell with such a corner to look
// at; the points the test hides are not projected.
void Sampling::takeWhole(const Lattice& l, Points& pts, bool main, Cells& cells) {
  const size_t w = static_cast<size_t>(pts.w);
  const size_t count = w * (static_cast<size_t>(l.nlat) + 1);
  std::vector<float> lons(w), lats(static_cast<size_t>(l.nlat) + 1);
  for (int32_t i = 0; i <= l.nlon; ++i) lons[static_cast<size_t>(i)] = l.lon(i);
  for (int32_t j = 0; j <= l.nlat; ++j) lats[static_cast<size_t>(j)] = l.lat(j);
  const bool origin = originPlaced();
  const std::vector<uint8_t> maybe = withinReach(row_, l, pts, lons, lats);
  std::vector<uint8_t> tested(count, 0);
  std::vector<size_t> todo;
  for (size_t p = 0; p < count; ++p) {
    tested[p] = maybe[p] && origin && placement::places(row_.placement, lons[p % w], lats[p / w]);
    if (!tested[p] || (pts.state[p] & kProjected)) continue;
    pts.state[p] = kProjected;
    todo.push_back(p);
  }
  const size_t m = todo.size();
  std::vector<float> lon(m), lat(m), x(m), y(m);
  for (size_t k = 0; k < m; ++k) {
    lon[k] = lons[todo[k] % w];
    lat[k] = lats[todo[k] / w];
  }
  projvis(row_, x.data(), y.data(), lon.data(), lat.data(), static_cast<int32_t>(m));
  for (size_t k = 0; k < m; ++k) store(pts, todo[k], lon[k], lat[k], x[k], y[k], true, false, main);
  for (int32_t cj = 0; cj < l.nlat; ++cj) {
    for (int32_t ci = 0; ci < l.nlon; ++ci) {
      if (tested[pts.at(ci, cj)] || tested[pts.at(ci + 1, cj)] || tested[pts.at(ci, cj + 1)] ||
          tested[pts.at(ci + 1, cj + 1)])
        cells.push_back({ci, cj});
    }
  }
}

// The cells kept by parallel and by meridian, in increasing order: a
// counting sort by parallel, then by meridian from those, then by parallel
// again.
void Sampling::index(const Cells& cells) {
  const size_t nk = cells.size();
  auto spread = [nk](const std::vector<int32_t>& keyOf, int32_t buckets,
                     const std::vector<int32_t>& order, std::vector<int32_t>& start,
                     std::vector<int32_t>& out) {
    start.assign(static_cast<size_t>(buckets) + 1, 0);
    for (size_t k = 0; k < nk; ++k)
      ++start[static_cast<size_t>(keyOf[static_cast<size_t>(order[k])]) + 1];
    for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
    std::vector<int32_t> fill(start.begin(), start.end() - 1);
    out.resize(nk);
    for (size_t k = 0; k < nk; ++k) {
      const int32_t e = order[k];
      out[static_cast<size_t>(fill[static_cast<size_t>(keyOf[static_cast<size_t>(e)])]++)] = e;
    }
  };
  std::vector<int32_t> ci(nk), cj(nk), order(nk), byColumn, rows;
  for (size_t k = 0; k < nk; ++k) {
    ci[k] = cells[k].first;
    cj[k] = cells[k].second;
    order[k] = static_cast<int32_t>(k);
  }
  spread(cj, main_.nlat, order, rowStart_, rows);
  spread(ci, main_.nlon, rows, columnStart_, byColumn);
  spread(cj, main_.nlat, byColumn, rowStart_, rows);
  keptByRow_.resize(nk);
  keptByColumn_.resize(nk);
  for (size_t k = 0; k < nk; ++k) {
    keptByRow_[k] = ci[static_cast<size_t>(rows[k])];
    keptByColumn_[k] = cj[static_cast<size_t>(byColumn[k])];
  }
}

// A lattice fittol::kFine times finer over the cells round each outermost
// point (dlon, dlat: the cell of the lattice that found it), so that the
// outermost points of a curved edge or horizon are found closely.
void Sampling::refine(double dlon, double dlat) {
  for (const Point& c : outermost()) search(*this, around(c, dlon, dlat, fineCells), false);
}

std::vector<Point> Sampling::outermost() const {
  std::vector<Point> points;
  for (int dir = 0; dir < 4; ++dir) {
    if (!have_[dir]) continue;
    const Point& c = best_[dir];
    bool again = false;
    for (const Point& p : points) again = again || (p.lon == c.lon && p.lat == c.lat);
    if (!again) points.push_back(c);
  }
  return points;
}

}  // namespace boxregion

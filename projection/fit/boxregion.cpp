// The visible region of the grid box: the projection row's test of its
// points at infinity and its scale; where the region has a bound, the
// branch and bound over the lattice (projection/fit/boxsearch.cpp) and the
// finer lattices round its outermost points; where it runs off, its edge
// traced by the row's own tests. The spans of the grid's lines that cross
// the cells the search kept, and the widening of the fit.
#include "projection/fit/boxregion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/angles.h"
#include "projection/fit/boxregion_internal.h"
#include "projection/fit/fit_tolerances.h"
#include "projection/formulas/formulas.h"
#include "projection/projections.h"
#include "projection/list/projlist.h"
#include "projection/list/visibility.h"

namespace boxregion {

void Extent::add(const Extent& o) {
  if (!o.any) return;
  add(o.xmin, o.ymin);
  add(o.xmax, o.ymax);
}

float Extent::largerSide() const { return any ? std::max(xmax - xmin, ymax - ymin) : 0.0f; }

float Extent::largestBound() const {
  return any ? std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymin), std::fabs(ymax)})
             : 0.0f;
}

namespace {

// The value of a lattice coordinate: lo + (hi - lo) k / n, exactly hi at
// k = n.
float along(double lo, double hi, int32_t k, int32_t n, float last) {
  if (k >= n) return last;
  return static_cast<float>(lo + (hi - lo) * static_cast<double>(k) / static_cast<double>(n));
}

// A lattice index, column or row (never negative), as an index into the
// vectors that hold the lattice's points.
size_t idx(int32_t i) { return static_cast<size_t>(i); }

// Intervals of the lattice over a span (radians) at the lattice's step.
double intervals(double span, double step) {
  return std::max(1.0, std::ceil(span / step - fittol::kWhole));
}

// The intervals of a lattice over a box of w by h radians at a step of
// `stepDeg` degrees, made coarser alike both ways where that would take
// more than fittol::kLatticePoints points; where one way then has a single
// interval, the other is held to the rest, so that no box, however long or
// wide, takes more.
void latticeIntervals(double w, double h, double stepDeg, int32_t& nlon, int32_t& nlat) {
  const double step = stepDeg * kPiDouble / 180.0;
  double a = intervals(w, step);
  double b = intervals(h, step);
  const double points = (a + 1.0) * (b + 1.0);
  if (points > fittol::kLatticePoints) {
    const double f = std::sqrt(points / fittol::kLatticePoints);
    a = std::max(1.0, std::floor(a / f));
    b = std::max(1.0, std::floor(b / f));
    const double most = std::floor(fittol::kLatticePoints / 2.0) - 1.0;
    a = std::min(a, most);
    b = std::min(b, most);
  }
  nlon = static_cast<int32_t>(a);
  nlat = static_cast<int32_t>(b);
}

// The finer lattice of a traced region: kFine intervals each way.
int32_t fineTrace(double, double) { return fittol::kFine; }

}  // namespace

float Lattice::lon(int32_t i) const { return along(lon0, lon1, i, nlon, lon1); }
float Lattice::lat(int32_t j) const { return along(lat0, lat1, j, nlat, lat1); }

Sampling::Sampling(const projlist::Row& row, float lonmin, float lonmax, float latmin,
                   float latmax)
    : row_(row),
      lonmin_(lonmin),
      lonmax_(lonmax),
      latmin_(latmin),
      latmax_(latmax),
      scaleBound_(INFINITY) {
  const double w = static_cast<double>(lonmax) - lonmin;
  const double h = static_cast<double>(latmax) - latmin;
  if (!std::isfinite(w) || !std::isfinite(h) || !(w >= 0.0) || !(h >= 0.0)) return;
  valid_ = true;
  // The region runs off where the box holds one of the row's points at
  // infinity (never where the map's origin has no place: nothing is).
  const projlist::Infinity* inf = row.infinity;
  bounded_ = !(inf && originPlaced() && inf->reaches(lonmin, lonmax, latmin, latmax));
  int32_t nlon = 1, nlat = 1;
  latticeIntervals(w, h, fittol::kStepDeg, nlon, nlat);
  main_ = Lattice{lonmin, lonmax, nlon, latmin, latmax, nlat};
}

void Sampling::place(float* x, float* y, const float* lon, const float* lat, int32_t n) const {
  projvis(row_, x, y, lon, lat, n);
  if (bounded_) return;
  const projlist::Infinity* inf = row_.infinity;
  std::vector<float> scale(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) scale[idx(i)] = inf->scale(lon[i], lat[i]);
  for (int32_t i = 0; i < n; ++i) {
    if (mapdrawable(x[i], y[i]) && withinBound(scale[idx(i)])) continue;
    x[i] = projf::kFar;
    y[i] = projf::kFar;
  }
}

Lattice Sampling::around(const Point& c, double dlon, double dlat,
                         int32_t (*cells)(double span, double cell)) const {
  const double lo0 = std::max<double>(lonmin_, c.lon - dlon);
  const double lo1 = std::min<double>(lonmax_, c.lon + dlon);
  const double la0 = std::max<double>(latmin_, c.lat - dlat);
  const double la1 = std::min<double>(latmax_, c.lat + dlat);
  return Lattice{static_cast<float>(lo0), lo1 >= lonmax_ ? lonmax_ : static_cast<float>(lo1),
                 cells(lo1 - lo0, dlon), static_cast<float>(la0),
                 la1 >= latmax_ ? latmax_ : static_cast<float>(la1), cells(la1 - la0, dlat)};
}

// ---- A region that runs off: its edge traced ----
//
// Its edge is traced on a lattice the row's traceDeg apart by the row's own
// tests (the placement test and the scale bound, which take no
// projection), every change along it bisected by them, and only the points
// on the edge and on the box's edges projected (the region's outermost
// points lie there: a projection maps the inside of the region onto the
// inside of its image); an edge point the formula itself leaves without a
// place is bisected again, projected, from its lattice neighbour inside, or
// from the nearest point inwards along the lattice's line that the formula
// places. The scale bound is the row's bound times the least scale of the
// first lattice's placed points. Then the same on a lattice fittol::kFine
// times finer round each outermost point, bisected to single precision.
void Sampling::trace(const Lattice& l, bool first) {
  // On the first lattice the edge is found to a small part of a cell only
  // (the finer lattices then find it closely where it matters).
  const int32_t halvings = first ? fittol::kFirstHalvings : fittol::kMaxHalvings;
  const std::vector<char> in = traceInside(l, first);
  takeTraced(l, in, traceEdges(l, in, halvings));
}

bool Sampling::insideTraced(float lon, float lat) const {
  return placement::places(row_.placement, lon, lat) && withinBound(row_.infinity->scale(lon, lat));
}

// The lattice's points inside the traced region (placed by the row's test,
// within the scale bound); on the first lattice the scale bound set from
// the least scale of its placed points.
std::vector<char> Sampling::traceInside(const Lattice& l, bool first) {
  const projlist::Infinity* inf = row_.infinity;
  const size_t w = static_cast<size_t>(l.nlon) + 1;
  const size_t count = w * (static_cast<size_t>(l.nlat) + 1);
  std::vector<float> sc(count);
  std::vector<char> in(count);
  // Meridian by meridian (a row's tests may keep what they found of one).
  for (int32_t i = 0; i <= l.nlon; ++i) {
    const float lo = l.lon(i);
    for (int32_t j = 0; j <= l.nlat; ++j) {
      const float la = l.lat(j);
      const size_t k = idx(j) * w + idx(i);
      in[k] = placement::places(row_.placement, lo, la);
      sc[k] = in[k] ? inf->scale(lo, la) : INFINITY;
    }
  }
  if (first) {
    float least = INFINITY;
    for (size_t k = 0; k < count; ++k) {
      if (in[k] && sc[k] > 0.0f) least = std::min(least, sc[k]);
    }
    if (least < INFINITY) scaleBound_ = inf->bound * least;
  }
  for (size_t k = 0; k < count; ++k) in[k] = in[k] && withinBound(sc[k]);
  return in;
}

Sampling::Traced Sampling::traceEdges(const Lattice& l, const std::vector<char>& in,
                                      int32_t halvings) const {
  const size_t w = static_cast<size_t>(l.nlon) + 1;
  Traced t;
  // The points on the box's edges.
  for (int32_t j = 0; j <= l.nlat; ++j) {
    for (int32_t i = 0; i <= l.nlon; ++i) {
      const float lo = l.lon(i), la = l.lat(j);
      if (!in[idx(j) * w + idx(i)]) continue;
      if (lo == lonmin_ || lo == lonmax_ || la == latmin_ || la == latmax_) {
        t.lon.push_back(lo);
        t.lat.push_back(la);
      }
    }
  }
  // The region's edge between lattice neighbours a (inside) and b (not),
  // bisected by the row's tests.
  auto edge = [&](int32_t ia, int32_t ja, int32_t ib, int32_t jb) {
    Point a{l.lon(ia), l.lat(ja)}, b{l.lon(ib), l.lat(jb)};
    bisect(a, b, halvings, [this](const Point& m) { return insideTraced(m.lon, m.lat); });
    t.lon.push_back(a.lon);
    t.lat.push_back(a.lat);
    t.from.push_back(From{ia, ja, ib - ia, jb - ja});
  };
  t.edgesFrom = t.lon.size();
  for (int32_t j = 0; j <= l.nlat; ++j) {
    for (int32_t i = 0; i <= l.nlon; ++i) {
      const size_t k = idx(j) * w + idx(i);
      if (i > 0 && in[k] != in[k - 1]) {
        if (in[k]) edge(i, j, i - 1, j);
        else edge(i - 1, j, i, j);
      }
      if (j > 0 && in[k] != in[k - w]) {
        if (in[k]) edge(i, j, i, j - 1);
        else edge(i, j - 1, i, j);
      }
    }
  }
  return t;
}

// The traced points projected in one pass and the placed ones taken; an
// edge point the formula leaves without a place bisected again from inside.
void Sampling::takeTraced(const Lattice& l, const std::vector<char>& in, const Traced& t) {
  const size_t w = static_cast<size_t>(l.nlon) + 1;
  const int32_t n = static_cast<int32_t>(t.lon.size());
  std::vector<float> x(t.lon.size()), y(t.lon.size());
  projvis(row_, x.data(), y.data(), t.lon.data(), t.lat.data(), n);
  for (size_t k = 0; k < t.lon.size(); ++k) {
    if (mapdrawable(x[k], y[k])) {
      take({t.lon[k], t.lat[k], x[k], y[k], true}, traced_++);
      continue;
    }
    if (k < t.edgesFrom) continue;
    // Left without a place by the formula: from the inside neighbour, or,
    // where the formula places that one neither (the ellipsoidal
    // transverse Mercator, whose series stops short of its scale bound
    // next to the equator), from the nearest one inwards along the
    // lattice's line that it places, to the one next to it.
    const From& f = t.from[k - t.edgesFrom];
    Point a{l.lon(f.i), l.lat(f.j)};
    Point b{t.lon[k], t.lat[k]};
    project(a);
    for (int32_t i = f.i, j = f.j; !a.placed;) {
      b = a;
      i -= f.di;
      j -= f.dj;
      if (i < 0 || j < 0 || i > l.nlon || j > l.nlat || !in[idx(j) * w + idx(i)]) break;
      a = Point{l.lon(i), l.lat(j)};
      project(a);
    }
    if (!a.placed) continue;
    change(a, b, traced_++);
  }
}

void Sampling::traceRunaway() {
  const projlist::Infinity* inf = row_.infinity;
  int32_t nlon = 1, nlat = 1;
  latticeIntervals(static_cast<double>(lonmax_) - lonmin_, static_cast<double>(latmax_) - latmin_,
                   inf->traceDeg, nlon, nlat);
  const Lattice l{lonmin_, lonmax_, nlon, latmin_, latmax_, nlat};
  trace(l, true);
  const double dlon = (static_cast<double>(lonmax_) - lonmin_) / l.nlon;
  const double dlat = (static_cast<double>(latmax_) - latmin_) / l.nlat;
  if (!inf->refine) return;
  for (const Point& c : outermost()) trace(around(c, dlon, dlat, fineTrace), false);
}

// ---- The region and the spans ----

void Sampling::searchBounded() {
  search(*this, main_, true);
  refine((static_cast<double>(lonmax_) - lonmin_) / main_.nlon,
         (static_cast<double>(latmax_) - latmin_) / main_.nlat);
}

Region Sampling::region() {
  if (!valid_) return Region{};
  if (!searched_) {
    searched_ = true;
    if (bounded_) {
      searchBounded();
    } else {
      traceRunaway();
    }
  }
  Region r = region_;
  r.bounded = bounded_;
  return r;
}

std::vector<std::pair<float, float>> Sampling::spans(bool meridian, float at) const {
  std::vector<std::pair<float, float>> out;
  if (!valid_ || !searched_) return out;
  // The cells along the line: those of the columns (rows) next to it.
  const double lo = meridian ? lonmin_ : latmin_;
  const double hi = meridian ? lonmax_ : latmax_;
  const int32_t n = meridian ? main_.nlon : main_.nlat;
  const double f = hi > lo ? (at - lo) / (hi - lo) * n : 0.0;
  const int32_t c0 = std::max(0, std::min(n - 1, static_cast<int32_t>(std::floor(f)) - 1));
  const int32_t c1 = std::max(0, std::min(n - 1, static_cast<int32_t>(std::floor(f)) + 1));
  // The kept cells of those columns (rows), each list in increasing order,
  // merged.
  const std::vector<int32_t>& start = meridian ? columnStart_ : rowStart_;
  const std::vector<int32_t>& cells = meridian ? keptByColumn_ : keptByRow_;
  if (start.empty()) return out;
  size_t from[3], to[3];
  int32_t lists = 0;
  for (int32_t c = c0; c <= c1; ++c, ++lists) {
    from[lists] = static_cast<size_t>(start[static_cast<size_t>(c)]);
    to[lists] = static_cast<size_t>(start[static_cast<size_t>(c) + 1]);
  }
  for (;;) {
    int32_t next = -1;
    for (int32_t m = 0; m < lists; ++m) {
      if (from[m] < to[m] && (next < 0 || cells[from[m]] < cells[from[next]])) next = m;
    }
    if (next < 0) break;
    const int32_t k = cells[from[next]++];
    const float a = meridian ? main_.lat(k) : main_.lon(k);
    const float b = meridian ? main_.lat(k + 1) : main_.lon(k + 1);
    if (!out.empty() && out.back().second >= a) {
      out.back().second = std::max(out.back().second, b);
    } else {
      out.push_back({a, b});
    }
  }
  return out;
}

// ---- The sampler ----

Sampler::Sampler(const projlist::Row& row, float lonmin, float lonmax, float latmin, float latmax)
    : sampling_(new Sampling(row, lonmin, lonmax, latmin, latmax)) {}

Sampler::~Sampler() = default;

bool Sampler::bounded() const { return sampling_->bounded(); }

Region Sampler::region() { return sampling_->region(); }

std::vector<std::pair<float, float>> Sampler::spans(bool meridian, float at) const {
  return sampling_->spans(meridian, at);
}

void Sampler::place(float* x, float* y, const float* lon, const float* lat, int32_t n) const {
  sampling_->place(x, y, lon, lat, n);
}

Region visible(const projlist::Row& row, float lonmin, float lonmax, float latmin, float latmax) {
  return Sampler(row, lonmin, lonmax, latmin, latmax).region();
}

void widen(Extent& fit, const Region& region) {
  const Extent& r = region.extent;
  if (!r.any) return;
  if (!fit.any || !region.bounded) {
    fit.add(r);
    return;
  }
  // Beyond the fit by more than a hair of its size.
  const float beyond =
      fittol::kBeyondSide * fit.largerSide() + fittol::kBeyondBound * fit.largestBound();
  if (r.xmin < fit.xmin - beyond) fit.xmin = r.xmin;
  if (r.xmax > fit.xmax + beyond) fit.xmax = r.xmax;
  if (r.ymin < fit.ymin - beyond) fit.ymin = r.ymin;
  if (r.ymax > fit.ymax + beyond) fit.ymax = r.ymax;
}

}  // namespace boxregion

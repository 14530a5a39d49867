// The visible region of the grid box: the projection row's test of its
// points at infinity and its scale, coarser lattices that tell where the
// outermost points may lie, the lattice's points only there, every
// placed/hidden change bisected down to the resolution of single precision,
// and finer lattices round the outermost points.
#include "projection/boxregion.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/angles.h"
#include "projection/formulas.h"
#include "projection/projections.h"
#include "projection/projlist.h"
#include "projection/projstate.h"
#include "projection/visibility.h"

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

// The lattice: meridians and parallels about a quarter of a degree apart
// (on a map of the whole sphere some 0.004 radii: the bulge of a curved
// edge or horizon between two samples is a few millionths of a radius),
// with no more lattice points than kLatticePoints (a world box, 360 by 160
// degrees, takes some 925,000); round each outermost point found, a lattice
// kFine times finer over the cells next to it.
constexpr double kStepDeg = 0.25;
constexpr double kLatticePoints = 1.0e6;
constexpr int32_t kFine = 16;

// The coarsest lattice of a search takes every 4^k-th line of the lattice,
// for no more than about this many points.
constexpr double kCoarsePoints = 100.0;
// A lattice of up to this many points is taken whole.
constexpr double kWholeLattice = 1.0e5;

// More halvings than a bisection of single-precision angles ever takes.
constexpr int32_t kMaxHalvings = 160;

// The lattice on which the edge of a region that runs off is traced.
constexpr double kTraceDeg = 5.0;

// The value of a lattice coordinate: lo + (hi - lo) k / n, exactly hi at
// k = n.
float along(double lo, double hi, int32_t k, int32_t n, float last) {
  if (k >= n) return last;
  return static_cast<float>(lo + (hi - lo) * static_cast<double>(k) / static_cast<double>(n));
}

// A lattice index, column or row (never negative), as an index into the
// vectors that hold the lattice's points and cells.
size_t idx(int32_t i) { return static_cast<size_t>(i); }

// Intervals of the lattice over a span (radians) at the lattice's step.
double intervals(double span, double step) { return std::max(1.0, std::ceil(span / step - 1e-9)); }

// The four directions of the extent as values to make largest: -x, x, -y, y.
float towards(int d, float x, float y) {
  switch (d) {
    case 0: return -x;
    case 1: return x;
    case 2: return -y;
    default: return y;
  }
}

const projlist::Infinity* infinityOfRow() {
  const projlist::Row* row = projlist::row(projtype.iproj);
  return row ? row->infinity : nullptr;
}

}  // namespace

float Sampler::Lattice::lon(int32_t i) const { return along(lon0, lon1, i, nlon, lon1); }
float Sampler::Lattice::lat(int32_t j) const { return along(lat0, lat1, j, nlat, lat1); }

Sampler::Sampler(float lonmin, float lonmax, float latmin, float latmax)
    : lonmin_(lonmin), lonmax_(lonmax), latmin_(latmin), latmax_(latmax), scaleBound_(INFINITY) {
  const double w = static_cast<double>(lonmax) - lonmin;
  const double h = static_cast<double>(latmax) - latmin;
  if (!std::isfinite(w) || !std::isfinite(h) || !(w >= 0.0) || !(h >= 0.0)) return;
  valid_ = true;
  // The region runs off where the box holds one of the row's points at
  // infinity (never where the map's origin has no place: nothing is).
  const projlist::Infinity* inf = infinityOfRow();
  bounded_ = !(inf && originPlaced() && inf->reaches(lonmin, lonmax, latmin, latmax));
  const double step = kStepDeg * 3.14159265358979323846 / 180.0;
  double nlon = intervals(w, step);
  double nlat = intervals(h, step);
  const double points = (nlon + 1.0) * (nlat + 1.0);
  if (points > kLatticePoints) {
    const double f = std::sqrt(points / kLatticePoints);
    nlon = std::max(1.0, std::floor(nlon / f));
    nlat = std::max(1.0, std::floor(nlat / f));
  }
  main_ = Lattice{lonmin, lonmax, static_cast<int32_t>(nlon), latmin, latmax,
                  static_cast<int32_t>(nlat)};
}

void Sampler::evaluate(float* x, float* y, float* scale, const float* lon, const float* lat,
                       int32_t n) const {
  projvis(x, y, lon, lat, n);
  if (bounded_) return;
  const projlist::Infinity* inf = infinityOfRow();
  for (int32_t i = 0; i < n; ++i) scale[i] = inf->scale(lon[i], lat[i]);
}

bool Sampler::within(float x, float y, float scale) const {
  return mapdrawable(x, y) && (bounded_ || scale <= scaleBound_);
}

void Sampler::place(float* x, float* y, const float* lon, const float* lat, int32_t n) const {
  std::vector<float> scale(bounded_ ? 0 : static_cast<size_t>(n));
  evaluate(x, y, scale.data(), lon, lat, n);
  if (bounded_) return;
  for (int32_t i = 0; i < n; ++i) {
    if (within(x[i], y[i], scale[idx(i)])) continue;
    x[i] = projf::kFar;
    y[i] = projf::kFar;
  }
}

void Sampler::project(Point& p) const {
  place(&p.x, &p.y, &p.lon, &p.lat, 1);
  p.placed = mapdrawable(p.x, p.y);
}

// The cells of a lattice where an outermost point of its region may lie.
// From the coarsest lattice down, every 4th line, then every line: each
// cell kept is split into the cells of the next lattice, whose corners are
// projected; a cell is kept when its neighbourhood (the cell and the eight
// round it, those projected) has a placed corner whose value, raised by
// twice the largest step between two placed neighbouring corners there,
// comes within a margin of the outermost value found along some direction
// (a point of a cell lies within a cell's step of its corners). The margin
// holds the few millionths by which the grid's lines may stay inside the
// region and still make the fit (widen). Where the coarsest lattice places
// nothing, every cell is kept.
Sampler::Cells Sampler::keep(const Lattice& l) {
  struct Cell {
    int64_t key;
    float top[4];
    float sx, sy;
    bool mixed;  // some corners placed, some not
  };
  auto all = [&l] {
    Cells cells(static_cast<size_t>(l.nlat));
    for (int32_t cj = 0; cj < l.nlat; ++cj)
      for (int32_t ci = 0; ci < l.nlon; ++ci) cells[idx(cj)].push_back(ci);
    return cells;
  };
  // A lattice of few points is taken whole: that costs less than the
  // search.
  if ((l.nlon + 1.0) * (l.nlat + 1.0) <= kWholeLattice) return all();
  int32_t s = 1;
  while ((l.nlon / s + 1.0) * (l.nlat / s + 1.0) > kCoarsePoints) s *= 4;
  auto cellsAt = [&](int32_t n, int32_t st) { return (n + st - 1) / st; };
  const size_t rowOf = static_cast<size_t>(l.nlon) + 1;
  // The lattice's points projected so far (the corners of a cell are those
  // of the cells of the finer lattices inside it).
  const size_t points = rowOf * (static_cast<size_t>(l.nlat) + 1);
  std::unique_ptr<float[]> px(new float[points]), py(new float[points]);
  std::vector<char> done(points, 0);
  // The cells of the current lattice to look at, parallel by parallel.
  std::vector<std::pair<int32_t, int32_t>> cur;
  for (int32_t cj = 0; cj < cellsAt(l.nlat, s); ++cj)
    for (int32_t ci = 0; ci < cellsAt(l.nlon, s); ++ci) cur.push_back({ci, cj});
  float best[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
  Extent seen;
  bool first = true;
  std::vector<Cell> cells;
  std::vector<size_t> todo;
  std::vector<float> lon, lat, x, y;
  for (;;) {
    auto corners = [&](const std::pair<int32_t, int32_t>& c, size_t (&k)[4]) {
      const size_t i0 = idx(c.first) * idx(s);
      const size_t i1 = std::min(idx(c.first + 1) * idx(s), rowOf - 1);
      const size_t j0 = idx(c.second) * idx(s);
      const size_t j1 = std::min(idx(c.second + 1) * idx(s), idx(l.nlat));
      k[0] = j0 * rowOf + i0;
      k[1] = j0 * rowOf + i1;
      k[2] = j1 * rowOf + i1;
      k[3] = j1 * rowOf + i0;
    };
    // The corners not yet projected, each once.
    todo.clear();
    for (const auto& c : cur) {
      size_t k[4];
      corners(c, k);
      for (size_t p : k) {
        if (done[p]) continue;
        done[p] = 1;
        todo.push_back(p);
      }
    }
    const int32_t n = static_cast<int32_t>(todo.size());
    lon.resize(todo.size());
    lat.resize(todo.size());
    x.resize(todo.size());
    y.resize(todo.size());
    for (int32_t k = 0; k < n; ++k) {
      const size_t u = idx(k);
      lon[u] = l.lon(static_cast<int32_t>(todo[u] % rowOf));
      lat[u] = l.lat(static_cast<int32_t>(todo[u] / rowOf));
    }
    projvis(x.data(), y.data(), lon.data(), lat.data(), n);
    for (int32_t k = 0; k < n; ++k) {
      const size_t u = idx(k);
      px[todo[u]] = x[u];
      py[todo[u]] = y[u];
      if (!mapdrawable(x[u], y[u])) continue;
      // A placed point of the lattice: part of the region.
      region_.extent.add(x[u], y[u]);
      seen.add(x[u], y[u]);
      for (int d = 0; d < 4; ++d) best[d] = std::max(best[d], towards(d, x[u], y[u]));
    }
    // Nothing placed: the lattice whole.
    if (first && !seen.any) return all();
    first = false;
    const float margin = 5e-5f * seen.largerSide() + 5e-6f * seen.largestBound();
    // Per cell: the largest value of its placed corners along each direction
    // and the largest step between two placed neighbouring corners.
    const int64_t crow = static_cast<int64_t>(cellsAt(l.nlon, s)) + 2;
    auto ckey = [crow](int32_t ci, int32_t cj) {
      return (static_cast<int64_t>(cj) + 1) * crow + ci + 1;
    };
    cells.clear();
    // The largest steps of the level: where a placed/hidden edge crosses a
    // cell, an outermost point on it may lie a step beyond the placed
    // corners whatever their own steps (the corners at a pole are one
    // point).
    float levelx = 0.0f, levely = 0.0f;
    for (const auto& c : cur) {
      size_t k[4];
      corners(c, k);
      Cell cell{ckey(c.first, c.second), {-INFINITY, -INFINITY, -INFINITY, -INFINITY}, 0.0f, 0.0f,
                false};
      int placed = 0;
      for (int a = 0; a < 4; ++a) {
        const float ax = px[k[a]], ay = py[k[a]];
        if (!mapdrawable(ax, ay)) continue;
        ++placed;
        for (int d = 0; d < 4; ++d) cell.top[d] = std::max(cell.top[d], towards(d, ax, ay));
        const float bx = px[k[(a + 1) % 4]], by = py[k[(a + 1) % 4]];
        if (!mapdrawable(bx, by)) continue;
        cell.sx = std::max(cell.sx, std::fabs(bx - ax));
        cell.sy = std::max(cell.sy, std::fabs(by - ay));
      }
      cell.mixed = placed > 0 && placed < 4;
      levelx = std::max(levelx, cell.sx);
      levely = std::max(levely, cell.sy);
      cells.push_back(cell);
    }
    // cur (and cells) are in the order of the cells' keys.
    std::vector<std::pair<int32_t, int32_t>> kept;
    // The neighbours of each cell: cells (and cur) are in the order of their
    // keys, so the rows below and above are walked with a pointer each.
    size_t below = 0, above = 0;
    for (size_t ic = 0; ic < cur.size(); ++ic) {
      const auto& c = cur[ic];
      float t[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
      float sx = 0.0f, sy = 0.0f;
      bool edge = false;
      auto with = [&](const Cell& o) {
        for (int d = 0; d < 4; ++d) t[d] = std::max(t[d], o.top[d]);
        sx = std::max(sx, o.sx);
        sy = std::max(sy, o.sy);
        edge = edge || o.mixed;
      };
      auto row = [&](size_t& p, int32_t j) {
        const int64_t k0 = ckey(c.first - 1, j), k2 = ckey(c.first + 1, j);
        while (p < cells.size() && cells[p].key < k0) ++p;
        for (size_t q = p; q < cells.size() && cells[q].key <= k2; ++q) with(cells[q]);
      };
      row(below, c.second - 1);
      row(above, c.second + 1);
      with(cells[ic]);
      if (ic > 0 && cells[ic - 1].key == cells[ic].key - 1) with(cells[ic - 1]);
      if (ic + 1 < cells.size() && cells[ic + 1].key == cells[ic].key + 1) with(cells[ic + 1]);
      // A cell without a placed corner next to a placed one holds an edge.
      edge = edge || cells[ic].top[0] == -INFINITY;
      if (edge) {
        sx = std::max(sx, levelx);
        sy = std::max(sy, levely);
      }
      for (int d = 0; d < 4; ++d) {
        if (t[d] + 2.0f * (d < 2 ? sx : sy) >= best[d] - margin) {
          kept.push_back(c);
          break;
        }
      }
    }
    if (s == 1) {
      Cells out(static_cast<size_t>(l.nlat));
      for (const auto& c : kept) out[idx(c.second)].push_back(c.first);
      for (auto& r : out) std::sort(r.begin(), r.end());
      return out;
    }
    // The cells of the next lattice inside the cells kept, parallel by
    // parallel: the kept cells of one band of parallels at a time.
    const int32_t t = s / 4;
    const int32_t tlon = cellsAt(l.nlon, t), tlat = cellsAt(l.nlat, t);
    cur.clear();
    for (size_t a = 0; a < kept.size();) {
      size_t b = a;
      while (b < kept.size() && kept[b].second == kept[a].second) ++b;
      for (int32_t cj = kept[a].second * 4; cj < std::min(kept[a].second * 4 + 4, tlat); ++cj)
        for (size_t k = a; k < b; ++k)
          for (int32_t ci = kept[k].first * 4; ci < std::min(kept[k].first * 4 + 4, tlon); ++ci)
            cur.push_back({ci, cj});
      a = b;
    }
    s = t;
  }
}

// The lattice's points in the cells kept (their corners), projected
// parallel by parallel; each change between placed and hidden from one of
// them to the next along a parallel or a meridian, inside a cell kept, is
// bisected.
void Sampler::scan(const Lattice& l, const Cells& cells) {
  const size_t w = static_cast<size_t>(l.nlon) + 1;
  std::vector<float> lon(w), lat(w), x(w), y(w), xp(w), yp(w);
  std::vector<char> placed(w), placedp(w);
  // The row each column was last projected in (-1: none).
  std::vector<int32_t> row(w, -1), rowp(w, -1);
  std::vector<std::pair<int32_t, int32_t>> runs;
  const std::vector<int32_t> none;
  float latp = 0.0f;
  for (int32_t j = 0; j <= l.nlat; ++j) {
    const float la = l.lat(j);
    // The runs of columns in the cells whose band holds this parallel.
    runs.clear();
    const std::vector<int32_t>& above = j < l.nlat ? cells[idx(j)] : none;
    const std::vector<int32_t>& below = j > 0 ? cells[idx(j - 1)] : none;
    // The two bands' cells merged in order.
    for (size_t a = 0, b = 0; a < above.size() || b < below.size();) {
      const bool fromAbove = b >= below.size() || (a < above.size() && above[a] < below[b]);
      const int32_t ci = fromAbove ? above[a++] : below[b++];
      if (!runs.empty() && runs.back().second >= ci) {
        runs.back().second = std::max(runs.back().second, ci + 1);
      } else {
        runs.push_back({ci, ci + 1});
      }
    }
    for (const auto& r : runs) {
      const int32_t m = r.second - r.first + 1;
      for (int32_t i = r.first; i <= r.second; ++i) {
        const size_t u = idx(i);
        lon[u] = l.lon(i);
        lat[u] = la;
      }
      const size_t first = idx(r.first);
      place(&x[first], &y[first], &lon[first], &lat[first], m);
      for (int32_t i = r.first; i <= r.second; ++i) {
        const size_t u = idx(i);
        placed[u] = mapdrawable(x[u], y[u]);
        row[u] = j;
        if (placed[u]) take({lon[u], la, x[u], y[u], true});
        if (i > r.first && placed[u] != placed[u - 1]) {
          change({lon[u - 1], la, x[u - 1], y[u - 1], placed[u - 1] != 0},
                 {lon[u], la, x[u], y[u], placed[u] != 0});
        }
        if (j > 0 && rowp[u] == j - 1 && placed[u] != placedp[u]) {
          change({lon[u], latp, xp[u], yp[u], placedp[u] != 0},
                 {lon[u], la, x[u], y[u], placed[u] != 0});
        }
      }
    }
    std::swap(x, xp);
    std::swap(y, yp);
    std::swap(placed, placedp);
    std::swap(row, rowp);
    latp = la;
  }
}

// A lattice kFine times finer over the cells round each outermost point
// (dlon, dlat: the cell of the lattice that found it), so that the
// outermost points of a curved edge or horizon are found closely.
void Sampler::refine(double dlon, double dlat) {
  auto cells = [](double span, double cell) -> int32_t {
    if (!(span > 0.0) || !(cell > 0.0)) return 1;
    const double n = std::ceil(kFine * span / cell - 1e-9);
    return n < 1.0 ? 1 : static_cast<int32_t>(std::min(n, 2.0 * kFine));
  };
  Point outermost[4];
  for (int d = 0; d < 4; ++d) outermost[d] = best_[d];
  for (int d = 0; d < 4; ++d) {
    if (!have_[d]) continue;
    const Point& c = outermost[d];
    const double lo0 = std::max<double>(lonmin_, c.lon - dlon);
    const double lo1 = std::min<double>(lonmax_, c.lon + dlon);
    const double la0 = std::max<double>(latmin_, c.lat - dlat);
    const double la1 = std::min<double>(latmax_, c.lat + dlat);
    const Lattice l{static_cast<float>(lo0), lo1 >= lonmax_ ? lonmax_ : static_cast<float>(lo1),
                    cells(lo1 - lo0, dlon), static_cast<float>(la0),
                    la1 >= latmax_ ? latmax_ : static_cast<float>(la1), cells(la1 - la0, dlat)};
    scan(l, keep(l));
  }
}

void Sampler::take(const Point& p) {
  region_.extent.add(p.x, p.y);
  for (int d = 0; d < 4; ++d) {
    if (!have_[d] || towards(d, p.x, p.y) > towards(d, best_[d].x, best_[d].y)) {
      best_[d] = p;
      have_[d] = true;
    }
  }
}

// Two neighbours of the lattice, one placed and one hidden: the placed end
// of the change bisected down to single precision and kept.
void Sampler::change(Point a, Point b) {
  if (!a.placed) std::swap(a, b);
  for (int32_t k = 0; k < kMaxHalvings; ++k) {
    Point m;
    m.lon = a.lon + (b.lon - a.lon) * 0.5f;
    m.lat = a.lat + (b.lat - a.lat) * 0.5f;
    if ((m.lon == a.lon && m.lat == a.lat) || (m.lon == b.lon && m.lat == b.lat)) break;
    project(m);
    (m.placed ? a : b) = m;
  }
  take(a);
}

// Where the region runs off: its edge traced on a lattice kTraceDeg apart
// by the row's own tests (the placement test and the scale bound, which
// take no projection), every change along it bisected by them down to
// single precision, and only the points on the edge and on the box's edges
// projected (the region's outermost points lie there: a projection maps the
// inside of the region onto the inside of its image); an edge point the
// formula itself leaves without a place is bisected again, projected, from
// its lattice neighbour inside. The scale bound is kScaleBound times the
// least scale of the lattice's placed points. Then the same on a lattice
// kFine times finer round each outermost point.
void Sampler::trace(const Lattice& l, bool first) {
  // On the first lattice the edge is found to a small part of a cell only
  // (the finer lattices then find it closely where it matters).
  const int32_t halvings = first ? 10 : kMaxHalvings;
  const projlist::Row* row = projlist::row(projtype.iproj);
  const projlist::Infinity* inf = row->infinity;
  const size_t w = static_cast<size_t>(l.nlon) + 1;
  const size_t count = w * (static_cast<size_t>(l.nlat) + 1);
  std::vector<float> sc(count);
  std::vector<char> in(count);
  auto placedByRow = [row](float lon, float lat) { return !row->placed || row->placed(lon, lat); };
  // Meridian by meridian (a row's tests may keep what they found of one).
  for (int32_t i = 0; i <= l.nlon; ++i) {
    const float lo = l.lon(i);
    for (int32_t j = 0; j <= l.nlat; ++j) {
      const float la = l.lat(j);
      const size_t k = idx(j) * w + idx(i);
      in[k] = placedByRow(lo, la);
      sc[k] = in[k] ? inf->scale(lo, la) : INFINITY;
    }
  }
  if (first) {
    float least = INFINITY;
    for (size_t k = 0; k < count; ++k) {
      if (in[k] && sc[k] > 0.0f) least = std::min(least, sc[k]);
    }
    if (least < INFINITY) {
      leastScale_ = least;
      scaleBound_ = kScaleBound * least;
    }
  }
  for (size_t k = 0; k < count; ++k) in[k] = in[k] && sc[k] <= scaleBound_;
  auto inside = [&](float lon, float lat) {
    return placedByRow(lon, lat) && inf->scale(lon, lat) <= scaleBound_;
  };
  std::vector<float> plon, plat;
  // The points on the box's edges.
  for (int32_t j = 0; j <= l.nlat; ++j) {
    for (int32_t i = 0; i <= l.nlon; ++i) {
      const float lo = l.lon(i), la = l.lat(j);
      if (!in[idx(j) * w + idx(i)]) continue;
      if (lo == lonmin_ || lo == lonmax_ || la == latmin_ || la == latmax_) {
        plon.push_back(lo);
        plat.push_back(la);
      }
    }
  }
  // The region's edge between two lattice neighbours, and the inside one.
  std::vector<Point> from;
  auto edge = [&](float alon, float alat, float blon, float blat) {
    // a inside, b not.
    Point a{alon, alat}, b{blon, blat};
    for (int32_t k = 0; k < halvings; ++k) {
      const float mlon = a.lon + (b.lon - a.lon) * 0.5f;
      const float mlat = a.lat + (b.lat - a.lat) * 0.5f;
      if ((mlon == a.lon && mlat == a.lat) || (mlon == b.lon && mlat == b.lat)) break;
      (inside(mlon, mlat) ? a : b) = Point{mlon, mlat};
    }
    plon.push_back(a.lon);
    plat.push_back(a.lat);
    from.push_back(Point{alon, alat});
  };
  const size_t edgesFrom = plon.size();
  for (int32_t j = 0; j <= l.nlat; ++j) {
    for (int32_t i = 0; i <= l.nlon; ++i) {
      const size_t k = idx(j) * w + idx(i);
      if (i > 0 && in[k] != in[k - 1]) {
        if (in[k]) edge(l.lon(i), l.lat(j), l.lon(i - 1), l.lat(j));
        else edge(l.lon(i - 1), l.lat(j), l.lon(i), l.lat(j));
      }
      if (j > 0 && in[k] != in[k - w]) {
        if (in[k]) edge(l.lon(i), l.lat(j), l.lon(i), l.lat(j - 1));
        else edge(l.lon(i), l.lat(j - 1), l.lon(i), l.lat(j));
      }
    }
  }
  const int32_t n = static_cast<int32_t>(plon.size());
  std::vector<float> x(plon.size()), y(plon.size());
  projvis(x.data(), y.data(), plon.data(), plat.data(), n);
  for (size_t k = 0; k < plon.size(); ++k) {
    if (mapdrawable(x[k], y[k])) {
      take({plon[k], plat[k], x[k], y[k], true});
      continue;
    }
    if (k < edgesFrom) continue;
    // Left without a place by the formula: from the inside neighbour.
    Point a = from[k - edgesFrom];
    project(a);
    if (!a.placed) continue;
    Point b{plon[k], plat[k]};
    change(a, b);
  }
}

Region Sampler::region() {
  if (!valid_) return Region{};
  if (!searched_ && !bounded_) {
    searched_ = true;
    const double step = kTraceDeg * 3.14159265358979323846 / 180.0;
    const Lattice l{lonmin_, lonmax_,
                    static_cast<int32_t>(intervals(static_cast<double>(lonmax_) - lonmin_, step)),
                    latmin_, latmax_,
                    static_cast<int32_t>(intervals(static_cast<double>(latmax_) - latmin_, step))};
    trace(l, true);
    const double dlon = (static_cast<double>(lonmax_) - lonmin_) / l.nlon;
    const double dlat = (static_cast<double>(latmax_) - latmin_) / l.nlat;
    Point outermost[4];
    for (int d = 0; d < 4; ++d) outermost[d] = best_[d];
    for (int d = 0; d < 4; ++d) {
      if (!have_[d]) continue;
      const Point& c = outermost[d];
      const double lo0 = std::max<double>(lonmin_, c.lon - dlon);
      const double lo1 = std::min<double>(lonmax_, c.lon + dlon);
      const double la0 = std::max<double>(latmin_, c.lat - dlat);
      const double la1 = std::min<double>(latmax_, c.lat + dlat);
      trace(Lattice{static_cast<float>(lo0), lo1 >= lonmax_ ? lonmax_ : static_cast<float>(lo1),
                    kFine, static_cast<float>(la0),
                    la1 >= latmax_ ? latmax_ : static_cast<float>(la1), kFine},
            false);
    }
  }
  if (!searched_) {
    searched_ = true;
    kept_ = keep(main_);
    keptColumns_.assign(static_cast<size_t>(main_.nlon), {});
    for (int32_t cj = 0; cj < main_.nlat; ++cj)
      for (int32_t ci : kept_[idx(cj)]) keptColumns_[idx(ci)].push_back(cj);
    scan(main_, kept_);
    refine((static_cast<double>(lonmax_) - lonmin_) / main_.nlon,
           (static_cast<double>(latmax_) - latmin_) / main_.nlat);
  }
  Region r = region_;
  r.bounded = bounded_;
  return r;
}

std::vector<std::pair<float, float>> Sampler::spans(bool meridian, float at) const {
  std::vector<std::pair<float, float>> out;
  if (!valid_ || !searched_) return out;
  // The cells along the line: those of the columns (rows) next to it.
  const double lo = meridian ? lonmin_ : latmin_;
  const double hi = meridian ? lonmax_ : latmax_;
  const int32_t n = meridian ? main_.nlon : main_.nlat;
  const double f = hi > lo ? (at - lo) / (hi - lo) * n : 0.0;
  const int32_t c0 = std::max(0, std::min(n - 1, static_cast<int32_t>(std::floor(f)) - 1));
  const int32_t c1 = std::max(0, std::min(n - 1, static_cast<int32_t>(std::floor(f)) + 1));
  std::vector<int32_t> along;
  for (int32_t c = c0; c <= c1; ++c) {
    const std::vector<int32_t>& v = meridian ? keptColumns_[idx(c)] : kept_[idx(c)];
    along.insert(along.end(), v.begin(), v.end());
  }
  std::sort(along.begin(), along.end());
  for (int32_t k : along) {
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

Region visible(float lonmin, float lonmax, float latmin, float latmax) {
  return Sampler(lonmin, lonmax, latmin, latmax).region();
}

void widen(Extent& fit, const Region& region) {
  const Extent& r = region.extent;
  if (!r.any) return;
  if (!fit.any || !region.bounded) {
    fit.add(r);
    return;
  }
  // Beyond the fit by more than this: a few millionths of its larger side
  // and half a millionth of its largest coordinate (4 units in the last
  // place). The map's rectangle is widened by a larger hair for the
  // rounding of the transforms (mapclip::setPage), so a point within this
  // of the fit is drawn as it is.
  const float beyond = 3e-6f * fit.largerSide() + 0.5e-6f * fit.largestBound();
  if (r.xmin < fit.xmin - beyond) fit.xmin = r.xmin;
  if (r.xmax > fit.xmax + beyond) fit.xmax = r.xmax;
  if (r.ymin < fit.ymin - beyond) fit.ymin = r.ymin;
  if (r.ymax > fit.ymax + beyond) fit.ymax = r.ymax;
}

}  // namespace boxregion

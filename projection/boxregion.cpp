// The visible region of the grid box: the projection row's test of its
// points at infinity, a coarse lattice that tells where the outermost
// points may lie, the lattice taken whole only there with every
// placed/hidden change bisected down to the resolution of single precision,
// and finer lattices round the outermost points.
#include "projection/boxregion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/angles.h"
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

// The coarse lattice takes every stride-th meridian and parallel of the
// lattice, the stride chosen for about this many points.
constexpr double kCoarsePoints = 1500.0;

// More halvings than a bisection of single-precision angles ever takes.
constexpr int32_t kMaxHalvings = 160;

// The step (radians) of the differences that measure the local scale.
constexpr float kScaleStep = 1e-3f;

// The value of a lattice coordinate: lo + (hi - lo) k / n, exactly hi at
// k = n.
float along(double lo, double hi, int32_t k, int32_t n, float last) {
  if (k >= n) return last;
  return static_cast<float>(lo + (hi - lo) * static_cast<double>(k) / static_cast<double>(n));
}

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

// True when the box's region holds a point the projection sends to
// infinity (the row's test; never where the map's origin has no place).
bool runsOff(float lonmin, float lonmax, float latmin, float latmax) {
  const projlist::Row* row = projlist::row(projtype.iproj);
  if (!row || !row->infinity || !originPlaced()) return false;
  return row->infinity(lonmin, lonmax, latmin, latmax);
}

}  // namespace

Sampler::Sampler(float lonmin, float lonmax, float latmin, float latmax)
    : lonmin_(lonmin), lonmax_(lonmax), latmin_(latmin), latmax_(latmax) {
  const double w = static_cast<double>(lonmax) - lonmin;
  const double h = static_cast<double>(latmax) - latmin;
  if (!std::isfinite(w) || !std::isfinite(h) || !(w >= 0.0) || !(h >= 0.0)) return;
  valid_ = true;
  bounded_ = !runsOff(lonmin, lonmax, latmin, latmax);
  const double step = kStepDeg * 3.14159265358979323846 / 180.0;
  double nlon = intervals(w, step);
  double nlat = intervals(h, step);
  const double points = (nlon + 1.0) * (nlat + 1.0);
  if (points > kLatticePoints) {
    const double f = std::sqrt(points / kLatticePoints);
    nlon = std::max(1.0, std::floor(nlon / f));
    nlat = std::max(1.0, std::floor(nlat / f));
  }
  nlon_ = static_cast<int32_t>(nlon);
  nlat_ = static_cast<int32_t>(nlat);
  const double lattice = (nlon + 1.0) * (nlat + 1.0);
  stride_ = std::max(1, static_cast<int32_t>(std::ceil(std::sqrt(lattice / kCoarsePoints))));
  nci_ = (nlon_ + stride_ - 1) / stride_;
  ncj_ = (nlat_ + stride_ - 1) / stride_;
  coarse();
}

// The local scale: the image's steps along the meridian and the parallel
// (taken the other way where the step would leave the placed part or cross
// the map's edge) by the step on the sphere; -1 where it cannot be taken.
void Sampler::scales(const float* x, const float* y, const float* lon, const float* lat,
                     int32_t n, float* scale) const {
  std::vector<float> lo(static_cast<size_t>(n) * 2), la(lo.size()), px(lo.size()), py(lo.size());
  for (int32_t i = 0; i < n; ++i) scale[i] = -1.0f;
  for (float sign : {1.0f, -1.0f}) {
    for (int32_t i = 0; i < n; ++i) {
      lo[2 * i] = lon[i];
      la[2 * i] = lat[i] + sign * kScaleStep;
      lo[2 * i + 1] = lon[i] + sign * kScaleStep;
      la[2 * i + 1] = lat[i];
    }
    projvis(px.data(), py.data(), lo.data(), la.data(), 2 * n);
    for (int32_t i = 0; i < n; ++i) {
      if (scale[i] >= 0.0f || !mapdrawable(x[i], y[i])) continue;
      const size_t m = 2 * static_cast<size_t>(i);
      if (!mapdrawable(px[m], py[m]) || !mapdrawable(px[m + 1], py[m + 1])) continue;
      if (projbreaks(lon[i], lat[i], lo[m + 1], la[m + 1])) continue;
      const float h = std::hypot(px[m] - x[i], py[m] - y[i]) / kScaleStep;
      const float c = std::cos(lat[i]);
      const float k =
          c > 1e-4f ? std::hypot(px[m + 1] - x[i], py[m + 1] - y[i]) / (kScaleStep * c) : 0.0f;
      scale[i] = std::max(h, k);
    }
  }
}

void Sampler::place(float* x, float* y, const float* lon, const float* lat, int32_t n) const {
  projvis(x, y, lon, lat, n);
  if (bounded_) return;
  std::vector<float> scale(static_cast<size_t>(n));
  scales(x, y, lon, lat, n, scale.data());
  for (int32_t i = 0; i < n; ++i) {
    if (!mapdrawable(x[i], y[i])) continue;
    if (scale[i] >= 0.0f && scale[i] <= scaleBound_) continue;
    x[i] = 1e20f;
    y[i] = 1e20f;
  }
}

void Sampler::project(Point& p) const {
  place(&p.x, &p.y, &p.lon, &p.lat, 1);
  p.placed = mapdrawable(p.x, p.y);
}

// The coarse lattice: every stride-th meridian and parallel of the lattice
// (the last ones too). A coarse cell may hold an outermost point of the
// region when its neighbourhood (the cell and the eight round it) has a
// placed corner whose value, raised by twice the largest step between
// neighbouring corners there, comes within a margin of the coarse
// lattice's outermost value along some direction: a point inside a cell
// lies within a cell's step of its corners. The margin holds the few
// millionths by which the grid's lines may stay inside the region and
// still make the fit (widen).
void Sampler::coarse() {
  const int32_t np = nci_ + 1, nq = ncj_ + 1;
  std::vector<float> cx(static_cast<size_t>(np) * nq), cy(cx.size());
  std::vector<char> placed(cx.size());
  std::vector<float> scale(bounded_ ? 0 : cx.size());
  std::vector<float> lon(np), lat(np), x(np), y(np);
  for (int32_t b = 0; b < nq; ++b) {
    const float la = along(latmin_, latmax_, fine(b, nlat_), nlat_, latmax_);
    for (int32_t a = 0; a < np; ++a) {
      lon[a] = along(lonmin_, lonmax_, fine(a, nlon_), nlon_, lonmax_);
      lat[a] = la;
    }
    projvis(x.data(), y.data(), lon.data(), lat.data(), np);
    if (!bounded_) scales(x.data(), y.data(), lon.data(), lat.data(), np, &scale[static_cast<size_t>(b) * np]);
    for (int32_t a = 0; a < np; ++a) {
      const size_t k = static_cast<size_t>(b) * np + a;
      cx[k] = x[a];
      cy[k] = y[a];
      placed[k] = mapdrawable(x[a], y[a]);
    }
  }
  // Where the region runs off: the bound from the least scale, and the
  // points beyond it hidden.
  if (!bounded_) {
    float least = INFINITY;
    for (size_t k = 0; k < cx.size(); ++k) {
      if (placed[k] && scale[k] > 0.0f) least = std::min(least, scale[k]);
    }
    if (least < INFINITY) {
      leastScale_ = least;
      scaleBound_ = kScaleBound * least;
    }
    for (size_t k = 0; k < cx.size(); ++k) {
      if (placed[k] && !(scale[k] >= 0.0f && scale[k] <= scaleBound_)) placed[k] = 0;
    }
  }
  // The outermost coarse values, and the coarse extent for the margin.
  float best[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  bool any = false;
  Extent e;
  for (size_t k = 0; k < cx.size(); ++k) {
    if (!placed[k]) continue;
    e.add(cx[k], cy[k]);
    for (int d = 0; d < 4; ++d) {
      const float v = towards(d, cx[k], cy[k]);
      best[d] = any ? std::max(best[d], v) : v;
    }
    any = true;
  }
  // Nothing placed on the coarse lattice: the lattice is taken whole.
  if (!any) return;
  const float margin = 5e-5f * e.largerSide() + 5e-6f * e.largestBound();
  // Per cell: the largest value of its placed corners along each direction
  // and the largest step between two placed neighbouring corners in x and y.
  const size_t ncell = static_cast<size_t>(nci_) * ncj_;
  std::vector<float> top(ncell * 4, -INFINITY), step(ncell * 2, 0.0f);
  std::vector<char> some(ncell, 0);
  for (int32_t cj = 0; cj < ncj_; ++cj) {
    for (int32_t ci = 0; ci < nci_; ++ci) {
      const size_t c = static_cast<size_t>(cj) * nci_ + ci;
      const size_t k[4] = {static_cast<size_t>(cj) * np + ci, static_cast<size_t>(cj) * np + ci + 1,
                           static_cast<size_t>(cj + 1) * np + ci + 1,
                           static_cast<size_t>(cj + 1) * np + ci};
      for (int i = 0; i < 4; ++i) {
        if (!placed[k[i]]) continue;
        some[c] = 1;
        for (int d = 0; d < 4; ++d) top[4 * c + d] = std::max(top[4 * c + d], towards(d, cx[k[i]], cy[k[i]]));
        const size_t n = k[(i + 1) % 4];
        if (!placed[n]) continue;
        step[2 * c] = std::max(step[2 * c], std::fabs(cx[n] - cx[k[i]]));
        step[2 * c + 1] = std::max(step[2 * c + 1], std::fabs(cy[n] - cy[k[i]]));
      }
    }
  }
  cand_.assign(ncell, 0);
  for (int32_t cj = 0; cj < ncj_; ++cj) {
    for (int32_t ci = 0; ci < nci_; ++ci) {
      float t[4] = {-INFINITY, -INFINITY, -INFINITY, -INFINITY};
      float sx = 0.0f, sy = 0.0f;
      bool near = false;
      for (int32_t j = std::max(0, cj - 1); j <= std::min(ncj_ - 1, cj + 1); ++j) {
        for (int32_t i = std::max(0, ci - 1); i <= std::min(nci_ - 1, ci + 1); ++i) {
          const size_t c = static_cast<size_t>(j) * nci_ + i;
          if (!some[c]) continue;
          near = true;
          for (int d = 0; d < 4; ++d) t[d] = std::max(t[d], top[4 * c + d]);
          sx = std::max(sx, step[2 * c]);
          sy = std::max(sy, step[2 * c + 1]);
        }
      }
      if (!near) continue;
      for (int d = 0; d < 4; ++d) {
        const float s = d < 2 ? sx : sy;
        if (t[d] + 2.0f * s >= best[d] - margin) cand_[static_cast<size_t>(cj) * nci_ + ci] = 1;
      }
    }
  }
  allCandidates_ = false;
}

bool Sampler::candidate(int32_t ci, int32_t cj) const {
  if (allCandidates_) return true;
  if (ci < 0 || cj < 0 || ci >= nci_ || cj >= ncj_) return false;
  return cand_[static_cast<size_t>(cj) * nci_ + ci] != 0;
}

std::vector<std::pair<float, float>> Sampler::spans(bool meridian, float at) const {
  std::vector<std::pair<float, float>> out;
  if (!valid_) return out;
  // The cells along the line: those whose band (of longitudes for a
  // meridian) holds `at`, both where it lies on their common edge.
  const double lo = meridian ? lonmin_ : latmin_;
  const double hi = meridian ? lonmax_ : latmax_;
  const int32_t n = meridian ? nlon_ : nlat_;
  const int32_t ncross = meridian ? nci_ : ncj_;
  const int32_t nalong = meridian ? ncj_ : nci_;
  const double f = hi > lo ? (at - lo) / (hi - lo) * n / stride_ : 0.0;
  const int32_t c0 = std::max(0, std::min(ncross - 1, static_cast<int32_t>(std::floor(f)) - 1));
  const int32_t c1 = std::max(0, std::min(ncross - 1, static_cast<int32_t>(std::floor(f)) + 1));
  const double alo = meridian ? latmin_ : lonmin_;
  const double ahi = meridian ? latmax_ : lonmax_;
  const int32_t m = meridian ? nlat_ : nlon_;
  for (int32_t k = 0; k < nalong; ++k) {
    bool on = false;
    for (int32_t c = c0; c <= c1 && !on; ++c) on = meridian ? candidate(c, k) : candidate(k, c);
    if (!on) continue;
    const float a = along(alo, ahi, fine(k, m), m, static_cast<float>(ahi));
    const float b = along(alo, ahi, fine(k + 1, m), m, static_cast<float>(ahi));
    if (!out.empty() && out.back().second >= a) {
      out.back().second = b;
    } else {
      out.push_back({a, b});
    }
  }
  return out;
}

// The lattice of nlon + 1 meridians from lon0 to lon1 by nlat + 1 parallels
// from lat0 to lat1 (lon1 and lat1 taken exactly as given), projected
// parallel by parallel; each change between placed and hidden from one
// lattice point to the next along a parallel or a meridian is bisected.
// Masked: only the points of the cells that may hold an outermost point.
void Sampler::lattice(float lon0, float lon1, int32_t nlon, float lat0, float lat1, int32_t nlat,
                      bool masked) {
  const size_t w = static_cast<size_t>(nlon) + 1;
  std::vector<float> lon(w), x(w), y(w), xp(w), yp(w), lat(w);
  std::vector<char> placed(w), placedp(w);
  // The row each column was last projected in (-1: none).
  std::vector<int32_t> row(w, -1), rowp(w, -1);
  std::vector<std::pair<int32_t, int32_t>> runs;
  float latp = 0.0f;
  for (int32_t j = 0; j <= nlat; ++j) {
    const float la = along(lat0, lat1, j, nlat, lat1);
    runs.clear();
    if (!masked || allCandidates_) {
      runs.push_back({0, nlon});
    } else {
      // The cells whose band of parallels holds this one.
      const int32_t cj = std::min(j / stride_, ncj_ - 1);
      const int32_t cjb = j % stride_ == 0 && j > 0 ? j / stride_ - 1 : cj;
      for (int32_t ci = 0; ci < nci_; ++ci) {
        if (!candidate(ci, cj) && !candidate(ci, cjb)) continue;
        const int32_t a = fine(ci, nlon), b = fine(ci + 1, nlon);
        if (!runs.empty() && runs.back().second >= a) {
          runs.back().second = b;
        } else {
          runs.push_back({a, b});
        }
      }
    }
    for (const auto& r : runs) {
      const int32_t m = r.second - r.first + 1;
      for (int32_t i = r.first; i <= r.second; ++i) {
        lon[i] = along(lon0, lon1, i, nlon, lon1);
        lat[i] = la;
      }
      place(&x[r.first], &y[r.first], &lon[r.first], &lat[r.first], m);
      for (int32_t i = r.first; i <= r.second; ++i) {
        placed[i] = mapdrawable(x[i], y[i]);
        row[i] = j;
        if (placed[i]) take({lon[i], la, x[i], y[i], true});
        if (i > r.first && placed[i] != placed[i - 1]) {
          change({lon[i - 1], la, x[i - 1], y[i - 1], placed[i - 1] != 0},
                 {lon[i], la, x[i], y[i], placed[i] != 0});
        }
        if (rowp[i] == j - 1 && j > 0 && placed[i] != placedp[i]) {
          change({lon[i], latp, xp[i], yp[i], placedp[i] != 0},
                 {lon[i], la, x[i], y[i], placed[i] != 0});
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
    lattice(static_cast<float>(lo0), lo1 >= lonmax_ ? lonmax_ : static_cast<float>(lo1),
            cells(lo1 - lo0, dlon), static_cast<float>(la0),
            la1 >= latmax_ ? latmax_ : static_cast<float>(la1), cells(la1 - la0, dlat), false);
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

Region Sampler::region() {
  if (!valid_) return Region{};
  lattice(lonmin_, lonmax_, nlon_, latmin_, latmax_, nlat_, true);
  refine((static_cast<double>(lonmax_) - lonmin_) / nlon_,
         (static_cast<double>(latmax_) - latmin_) / nlat_);
  Region r = region_;
  r.bounded = bounded_;
  return r;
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

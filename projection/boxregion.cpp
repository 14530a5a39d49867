// The visible region of the grid box: a lattice of meridians and parallels
// over the box, every placed/hidden change along them bisected down to the
// resolution of single precision, finer lattices round the outermost
// points, and the tests that tell a region running off towards infinity.
#include "projection/boxregion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/angles.h"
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
// with no more lattice points than kLatticeBudget (a world box, 360 by 160
// degrees, takes some 925,000); round each outermost point found, a lattice
// kFine times finer over the cells next to it.
constexpr double kStepDeg = 0.25;
constexpr double kLatticeBudget = 1.0e6;
constexpr int32_t kFine = 16;

// More halvings than a bisection of single-precision angles ever takes.
constexpr int32_t kMaxHalvings = 160;

// Running off towards infinity. A projection sends a point of the sphere
// to infinity where its formula has a pole (the gnomonic's horizon, the
// stereographic's antipode, the Mercator's poles, the far pole of a conic,
// the transverse Mercator's equator 90 degrees from its meridian): the
// image of a point that closes in on it grows without end, as 1 / d or
// ln(1 / d) or a power of 1 / d of its distance d. Where a region is
// bounded its images settle instead: closing in on an edge or a horizon in
// steps that halve the distance each time, the step of the image shrinks
// to at most 0.71 of the one before (as d for an ordinary edge or horizon,
// as d squared where the map is tangent to it, as the square root of d at
// worst); near a pole it stays as long (ln) or grows (a power). So: two
// steps in a row, from one that is not lost in the rounding of the
// coordinates, each at least kSteady of the one before, mean the images
// run off.
constexpr float kSteady = 0.8f;
constexpr float kSignificant = 1e-5f;
// A pole of the formula inside the box that the lattice passes between
// (the stereographic's antipode, hidden within 1e-5 radians only) shows as
// a sample placed hundreds of radii out: no point of the box lies farther
// than 0.18 degrees from a lattice point (half the diagonal of a cell, up
// to a world box; 0.72 degrees with the budget's step for 18 world boxes),
// and there the stereographic puts a point cot(0.09 degrees) = 640 radii
// from its centre (cot(0.36 degrees) = 160 radii). A bounded map of the
// sphere lies within a few radii (1 for the equal-area azimuthal, 2 pi for
// the cylindricals round the globe; 1 radius is 1 user unit): a region
// spread over more than kBoundless radii is taken as running off. (The
// stereographic told to reach within 2.3 degrees of its antipode is
// bounded but spread wider than this, and is taken so too.)
constexpr float kBoundless = 100.0f;

struct Point {
  float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
  bool placed = false;
};

void project(Point& p) {
  projvis(&p.x, &p.y, &p.lon, &p.lat, 1);
  p.placed = mapdrawable(p.x, p.y);
}

// The value of a lattice coordinate: lo + (hi - lo) k / n, exactly hi at
// k = n.
float along(double lo, double hi, int32_t k, int32_t n, float last) {
  if (k >= n) return last;
  return static_cast<float>(lo + (hi - lo) * static_cast<double>(k) / static_cast<double>(n));
}

// True when the images of points closing in on `to` from `from` (two
// points of one meridian or parallel, `from` placed) run off: the points
// from + (to - from) (1 - 2^-k) for k = 0, 1, ... until they reach `to` in
// single precision, their steps tested as above.
bool runsOff(const Point& from, const Point& to) {
  std::vector<float> lon, lat;
  float part = 1.0f;
  for (int32_t k = 0; k < kMaxHalvings; ++k) {
    const float lo = to.lon + (from.lon - to.lon) * part;
    const float la = to.lat + (from.lat - to.lat) * part;
    if (k > 0 && lo == lon.back() && la == lat.back()) break;
    lon.push_back(lo);
    lat.push_back(la);
    if (lo == to.lon && la == to.lat) break;
    part *= 0.5f;
  }
  const int32_t n = static_cast<int32_t>(lon.size());
  std::vector<float> x(lon.size()), y(lon.size());
  projvis(x.data(), y.data(), lon.data(), lat.data(), n);
  float before = -1.0f;  // the step before, -1 where there is none
  int32_t steady = 0;    // steps in a row at least kSteady of the one before
  for (int32_t k = 0; k + 1 < n; ++k) {
    if (!mapdrawable(x[k], y[k]) || !mapdrawable(x[k + 1], y[k + 1])) {
      before = -1.0f;
      steady = 0;
      continue;
    }
    const float step = std::hypot(x[k + 1] - x[k], y[k + 1] - y[k]);
    const float size = std::max({1.0f, std::fabs(x[k]), std::fabs(y[k]), std::fabs(x[k + 1]),
                                 std::fabs(y[k + 1])});
    if (before > kSignificant * size && step >= kSteady * before) {
      if (++steady >= 2) return true;
    } else {
      steady = 0;
    }
    before = step;
  }
  return false;
}

// The scan of a box: its samples' extent, the outermost sample along each
// side (largest x, smallest x, largest y, smallest y) and whether a sign of
// running off was seen.
class Scan {
 public:
  Scan(float lonmin, float lonmax, float latmin, float latmax)
      : lonmin_(lonmin), lonmax_(lonmax), latmin_(latmin), latmax_(latmax) {}

  // The lattice of nlon + 1 meridians from lon0 to lon1 by nlat + 1
  // parallels from lat0 to lat1 (lon1 and lat1 taken exactly as given),
  // projected parallel by parallel; each change between placed and hidden
  // from one lattice point to the next along a parallel or a meridian is
  // bisected.
  void lattice(float lon0, float lon1, int32_t nlon, float lat0, float lat1, int32_t nlat) {
    const size_t w = static_cast<size_t>(nlon) + 1;
    std::vector<float> lon(w), lat(w), x(w), y(w), xp(w), yp(w);
    std::vector<char> placed(w), placedp(w);
    float latp = 0.0f;
    for (int32_t j = 0; j <= nlat; ++j) {
      const float la = along(lat0, lat1, j, nlat, lat1);
      for (int32_t i = 0; i <= nlon; ++i) {
        lon[i] = along(lon0, lon1, i, nlon, lon1);
        lat[i] = la;
      }
      projvis(x.data(), y.data(), lon.data(), lat.data(), nlon + 1);
      for (size_t i = 0; i < w; ++i) {
        placed[i] = mapdrawable(x[i], y[i]);
        if (placed[i]) take({lon[i], la, x[i], y[i], true});
        if (i > 0 && placed[i] != placed[i - 1]) {
          change({lon[i - 1], la, x[i - 1], y[i - 1], placed[i - 1] != 0},
                 {lon[i], la, x[i], y[i], placed[i] != 0});
        }
        if (j > 0 && placed[i] != placedp[i]) {
          change({lon[i], latp, xp[i], yp[i], placedp[i] != 0},
                 {lon[i], la, x[i], y[i], placed[i] != 0});
        }
      }
      std::swap(x, xp);
      std::swap(y, yp);
      std::swap(placed, placedp);
      latp = la;
    }
  }

  // A lattice kFine times finer over the cells round each outermost point
  // (dlon, dlat: the cell of the lattice that found it), so that the
  // outermost points of a curved edge or horizon are found closely.
  void refine(double dlon, double dlat) {
    Point outermost[4];
    for (int d = 0; d < 4; ++d) outermost[d] = best_[d];
    for (int d = 0; d < 4; ++d) {
      if (!have_[d]) continue;
      const Point& c = outermost[d];
      const double lo0 = std::max<double>(lonmin_, c.lon - dlon);
      const double lo1 = std::min<double>(lonmax_, c.lon + dlon);
      const double la0 = std::max<double>(latmin_, c.lat - dlat);
      const double la1 = std::min<double>(latmax_, c.lat + dlat);
      const int32_t nlon = cells(lo1 - lo0, dlon);
      const int32_t nlat = cells(la1 - la0, dlat);
      lattice(static_cast<float>(lo0), lo1 >= lonmax_ ? lonmax_ : static_cast<float>(lo1), nlon,
              static_cast<float>(la0), la1 >= latmax_ ? latmax_ : static_cast<float>(la1), nlat);
    }
  }

  Region region() const {
    Region r = region_;
    if (r.extent.largerSide() > kBoundless) r.bounded = false;
    return r;
  }

 private:
  // Intervals of the fine lattice over a span of up to two cells.
  static int32_t cells(double span, double cell) {
    if (!(span > 0.0) || !(cell > 0.0)) return 1;
    const double n = std::ceil(kFine * span / cell - 1e-9);
    return n < 1.0 ? 1 : static_cast<int32_t>(std::min(n, 2.0 * kFine));
  }

  void take(const Point& p) {
    region_.extent.add(p.x, p.y);
    const float v[4] = {p.x, -p.x, p.y, -p.y};
    for (int d = 0; d < 4; ++d) {
      const float b[4] = {best_[d].x, -best_[d].x, best_[d].y, -best_[d].y};
      if (!have_[d] || v[d] > b[d]) {
        best_[d] = p;
        have_[d] = true;
      }
    }
  }

  // Two neighbours of the lattice, one placed and one hidden: the placed
  // end of the change bisected down to single precision and kept; and
  // whether the images closing in on it run off.
  void change(Point a, Point b) {
    if (!a.placed) std::swap(a, b);
    const Point start = a;
    for (int32_t k = 0; k < kMaxHalvings; ++k) {
      Point m;
      m.lon = a.lon + (b.lon - a.lon) * 0.5f;
      m.lat = a.lat + (b.lat - a.lat) * 0.5f;
      if ((m.lon == a.lon && m.lat == a.lat) || (m.lon == b.lon && m.lat == b.lat)) break;
      project(m);
      (m.placed ? a : b) = m;
    }
    take(a);
    if (region_.bounded && runsOff(start, a)) region_.bounded = false;
  }

  float lonmin_, lonmax_, latmin_, latmax_;
  Region region_;
  Point best_[4];
  bool have_[4] = {false, false, false, false};
};

// Intervals of the lattice over a span (radians) at the lattice's step.
double intervals(double span, double step) { return std::max(1.0, std::ceil(span / step - 1e-9)); }

}  // namespace

Region visible(float lonmin, float lonmax, float latmin, float latmax) {
  const double w = static_cast<double>(lonmax) - lonmin;
  const double h = static_cast<double>(latmax) - latmin;
  if (!std::isfinite(w) || !std::isfinite(h) || !(w >= 0.0) || !(h >= 0.0)) return Region{};
  const double step = kStepDeg * 3.14159265358979323846 / 180.0;
  double nlon = intervals(w, step);
  double nlat = intervals(h, step);
  const double points = (nlon + 1.0) * (nlat + 1.0);
  if (points > kLatticeBudget) {
    const double f = std::sqrt(points / kLatticeBudget);
    nlon = std::max(1.0, std::floor(nlon / f));
    nlat = std::max(1.0, std::floor(nlat / f));
  }
  Scan scan(lonmin, lonmax, latmin, latmax);
  scan.lattice(lonmin, lonmax, static_cast<int32_t>(nlon), latmin, latmax,
               static_cast<int32_t>(nlat));
  scan.refine(w / nlon, h / nlat);
  return scan.region();
}

void widen(Extent& fit, const Region& region) {
  const Extent& r = region.extent;
  if (!r.any) return;
  if (!fit.any) {
    fit = r;
    return;
  }
  if (!region.bounded) return;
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

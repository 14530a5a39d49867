// The visible region of the grid box: the points of the box that the
// projection in effect places on the map, and whether part of it runs off
// towards infinity (the projection row's own test of its points at
// infinity). The fit of the map to its grid takes the extent of the region:
// all of it where it has a bound; where it runs off, the part the
// projection draws at no more than its row's bound times the least scale
// of the box.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace boxregion {

// A rectangle of user units that grows to hold the points added.
struct Extent {
  bool any = false;
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  void add(float x, float y) {
    if (!any) {
      xmin = xmax = x;
      ymin = ymax = y;
      any = true;
      return;
    }
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
  // Grows to hold another extent.
  void add(const Extent& o);
  // The larger of the width and the height; 0 when empty.
  float largerSide() const;
  // The largest magnitude of its four bounds; 0 when empty.
  float largestBound() const;
};

struct Region {
  Extent extent;        // of the images of the placed points sampled
  bool bounded = true;  // false: part of the region runs off towards infinity
};

// The sampler of the region of the box lonmin..lonmax by latmin..latmax
// (radians; the longitudes as the map reads the box, as the epicentres are
// placed). Its samples lie on a lattice of meridians and parallels about a
// quarter of a degree apart. A branch and bound finds their extent without
// visiting them all (projection/fit/boxsearch.cpp): each level halves the cells
// of the one before, and a cell is split only where a bound of its values,
// from its corners and the local steps round it, comes close enough to the
// outermost value found; in the lattice's own cells kept, every
// placed/hidden change is bisected to the resolution of single precision,
// and a finer lattice is laid round each outermost point in the same way.
// Where the
// region runs off, its edge is traced instead by the projection row's own
// tests, which take no projection. A box inverted along either direction,
// or with a bound that is not a finite number, has no region.
class Sampler {
 public:
  Sampler(float lonmin, float lonmax, float latmin, float latmax);

  // False where the box's region runs off towards infinity.
  bool bounded() const { return bounded_; }
  // The region; first of all, since the spans and the scale bound follow
  // from its search.
  Region region();
  // The spans of a meridian (lon `at`) or parallel (lat `at`) of the box
  // (latitudes or longitudes, radians, in increasing order) that cross the
  // lattice's cells kept: only there can a point of the line reach the
  // region's extent.
  std::vector<std::pair<float, float>> spans(bool meridian, float at) const;
  // Points projected as the fit takes them: as projvis, and where the
  // region runs off the points beyond the scale bound hidden as well.
  void place(float* x, float* y, const float* lon, const float* lat, int32_t n) const;
  // Where the region runs off: the least local scale of its placed points
  // on the tracing lattice (the row's Infinity::bound times it holds the
  // fit); 0 elsewhere.
  float leastScale() const { return leastScale_; }

 private:
  struct Point {
    float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
    bool placed = false;
  };
  // nlon by nlat intervals over lon0..lon1 by lat0..lat1.
  struct Lattice {
    float lon0, lon1;
    int32_t nlon;
    float lat0, lat1;
    int32_t nlat;
    float lon(int32_t i) const;
    float lat(int32_t j) const;
  };
  // The states of a lattice's points as a search holds them: projected;
  // placed; given a drawable place by the formula, placed or not; their
  // changes towards the next point along the parallel and along the
  // meridian bisected.
  enum : uint8_t { kProjected = 1, kPlaced = 2, kFinite = 4, kAlongDone = 8, kUpDone = 16 };
  // The points of a lattice of w columns: their states and their places,
  // by parallel.
  struct Points {
    int32_t w;
    uint8_t* state;
    float* x;
    float* y;
    size_t at(int32_t i, int32_t j) const {
      return static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i);
    }
  };
  // The branch and bound over a lattice (projection/fit/boxsearch.cpp): the
  // extent of its placed points and of the placed ends of its changes
  // between placed and hidden; on the main lattice also the outermost
  // points, the first of equals in the order of a scan parallel by
  // parallel, and the cells kept.
  void search(const Lattice& l, bool main);
  // The points `todo` of a level of a search projected in one pass, their
  // states set and the placed ones taken; the formula's places of the
  // hidden points kept where it goes on `smooth`ly past the edge of the
  // region. True when one is placed.
  bool projectPoints(const Lattice& l, Points& pts, const std::vector<size_t>& todo, bool main,
                     bool smooth);
  // Where the coarsest level of a search places nothing: every point of the
  // lattice that the row's own test places, projected and taken, and the
  // cells with such a corner (ci, cj) to look at.
  void takeWhole(const Lattice& l, Points& pts, bool main,
                 std::vector<std::pair<int32_t, int32_t>>& cells);
  // The cells of the main lattice kept, indexed by parallel and meridian.
  void index(const std::vector<std::pair<int32_t, int32_t>>& cells);
  void refine(double dlon, double dlat);
  // The point the formula of an oblique map sends round its rim
  // (placement::rimPoint), where no bound from the corners of a cell holds:
  // its place on a lattice, in fractions of intervals (at both edges of a
  // box a turn wide).
  struct Rim {
    explicit Rim(const Lattice& l);
    // Whether the cell i0..i1 by j0..j1 holds it.
    bool inside(int32_t i0, int32_t i1, int32_t j0, int32_t j1) const;
    double i[2] = {-1.0, -1.0};
    double j = -1.0;
  };
  // The four directions of the extent as values to make largest: -x, x,
  // -y, y.
  static float towards(int d, float x, float y) {
    return d == 0 ? -x : (d == 1 ? x : (d == 2 ? -y : y));
  }
  // A sample taken; `key` orders the samples of the main lattice as a scan
  // parallel by parallel meets them (negative: not of the main lattice).
  void take(const Point& p, int64_t key);
  void change(Point a, Point b, int64_t key);
  void project(Point& p) const;
  void trace(const Lattice& l, bool first);
  // Projected points and, where the region runs off, the row's local scale
  // at them.
  void evaluate(float* x, float* y, float* scale, const float* lon, const float* lat,
                int32_t n) const;
  bool within(float x, float y, float scale) const;

  float lonmin_, lonmax_, latmin_, latmax_;
  bool valid_ = false;
  bool bounded_ = true;
  bool searched_ = false;
  float leastScale_ = 0.0f;
  float scaleBound_;
  Lattice main_{};
  // The cells of the main lattice kept (ci, cj: their corners' lowest
  // indices), by parallel and by meridian: cells of band cj are
  // keptByRow_[rowStart_[cj] .. rowStart_[cj + 1]) (their ci, increasing),
  // those of column ci keptByColumn_[columnStart_[ci] .. ] (their cj).
  std::vector<int32_t> keptByRow_, rowStart_, keptByColumn_, columnStart_;
  Region region_;
  Point best_[4];
  int64_t bestKey_[4] = {0, 0, 0, 0};
  int64_t traced_ = 0;  // the samples the tracing took, in order
  bool have_[4] = {false, false, false, false};
};

// The region of the box, sampled as above.
Region visible(float lonmin, float lonmax, float latmin, float latmax);

// Widens `fit` (the extent the map would be fitted to) to hold `region`
// where the region has a bound: each side moves out to the region's only
// where a sample lies beyond it by more than a few millionths of its size,
// so that a fit that already holds the region up to the rounding of its
// samples stays as it is. An empty `fit`, or a region that runs off (its
// samples within the scale bound), takes the region's extent as it is.
void widen(Extent& fit, const Region& region);

}  // namespace boxregion

// The visible region of the grid box: the points of the box that the
// projection in effect places on the map, and whether part of it runs off
// towards infinity (the projection row's own test of its points at
// infinity). The fit of the map to its grid takes the extent of the region:
// all of it where it has a bound; where it runs off, the part the
// projection draws at no more than kScaleBound times the scale of the
// map's centre.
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

// Where the region runs off, the fit holds the points whose local scale
// (the larger of the scales along the meridian and along the parallel, in
// user units a radian) is at most this many times the least scale found in
// the box: on a box round the centre of a projection that runs off, the
// scale at its centre, 1.
constexpr float kScaleBound = 10.0f;

// The sampler of the region of the box lonmin..lonmax by latmin..latmax
// (radians; the longitudes as the map reads the box, as the epicentres are
// placed). Its samples lie on a lattice of meridians and parallels about a
// quarter of a degree apart. Coarser lattices, every 4^k of its lines, tell
// where the outermost points can lie: a cell is kept, and looked at on the
// next finer lattice, only where its corners and those of its neighbours
// come close enough to the outermost value found; in the lattice's own
// cells kept, every placed/hidden change is bisected to the resolution of
// single precision, and a finer lattice is laid round each outermost point
// in the same way. (A lattice of few points is taken whole.) Where the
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
  // on the tracing lattice (the bound is kScaleBound times it); 0
  // elsewhere.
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
  // Cells of a lattice (ci, cj: its corners' lowest indices), by row.
  using Cells = std::vector<std::vector<int32_t>>;
  Cells keep(const Lattice& l);
  void scan(const Lattice& l, const Cells& cells);
  void trace(const Lattice& l, bool first);
  void refine(double dlon, double dlat);
  void take(const Point& p);
  void change(Point a, Point b);
  void project(Point& p) const;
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
  Cells kept_;                                     // of the main lattice, by row
  std::vector<std::vector<int32_t>> keptColumns_;  // the same by column
  Region region_;
  Point best_[4];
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

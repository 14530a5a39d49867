// The visible region of the grid box: the points of the box that the
// projection in effect places on the map, and whether part of it runs off
// towards infinity (the projection row's own test of its points at
// infinity). The fit of the map to its grid takes the extent of the region:
// all of it where it has a bound; where it runs off, the part the
// projection draws at no more than its row's bound times the least scale
// of the box.
//
// What the fit's own sources share is in
// projection/fit/boxregion_internal.h; its tolerances are in
// projection/fit/fit_tolerances.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace projlist {
struct Row;
}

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

class Sampling;

// The sampler of the region of the box lonmin..lonmax by latmin..latmax
// (radians; the longitudes as the map reads the box, as the epicentres are
// placed) on the projection of `row` (the row of the projection in effect,
// projrow, which the sampler alone reads: it projects on the row whatever
// the number in effect, and opens no menu). Its samples lie on a lattice of meridians and parallels about a
// quarter of a degree apart. A branch and bound finds their extent without
// visiting them all (projection/fit/boxsearch.cpp), every change between
// placed and hidden that may hold an outermost point bisected to the
// resolution of single precision, and a finer lattice is laid round each
// outermost point in the same way. Where the region runs off, its edge is
// traced instead by the projection row's own tests, which take no
// projection. A box inverted along either direction, or with a bound that
// is not a finite number, has no region.
class Sampler {
 public:
  Sampler(const projlist::Row& row, float lonmin, float lonmax, float latmin, float latmax);
  ~Sampler();
  Sampler(const Sampler&) = delete;
  Sampler& operator=(const Sampler&) = delete;

  // False where the box's region runs off towards infinity.
  bool bounded() const;
  // The region; first of all, since the spans follow from its search.
  Region region();
  // The spans of a meridian (lon `at`) or parallel (lat `at`) of the box
  // (latitudes or longitudes, radians, in increasing order) that cross the
  // cells the search kept: only there can a point of the line reach the
  // region's extent.
  std::vector<std::pair<float, float>> spans(bool meridian, float at) const;
  // Points projected as the fit takes them: as projvis, and where the
  // region runs off the points beyond the scale bound hidden as well.
  void place(float* x, float* y, const float* lon, const float* lat, int32_t n) const;

 private:
  std::unique_ptr<Sampling> sampling_;
};

// The region of the box, sampled as above.
Region visible(const projlist::Row& row, float lonmin, float lonmax, float latmin, float latmax);

// Widens `fit` (the extent the map would be fitted to) to hold `region`
// where the region has a bound: each side moves out to the region's only
// where a sample lies beyond it by more than a few millionths of its size,
// so that a fit that already holds the region up to the rounding of its
// samples stays as it is. An empty `fit`, or a region that runs off (its
// samples within the scale bound), takes the region's extent as it is.
void widen(Extent& fit, const Region& region);

}  // namespace boxregion

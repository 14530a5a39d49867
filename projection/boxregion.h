// The visible region of the grid box: the points of the box that the
// projection in effect places on the map, sampled finely enough that the
// extent of their images holds every placed point of the box up to a hair,
// and whether that region has a bound on the map at all (a projection that
// sends a point or a line of the box to infinity leaves it none). The fit
// of the map to its grid widens its extent to hold the region.
#pragma once

#include <algorithm>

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

// The region of the box lonmin..lonmax by latmin..latmax (radians; the
// longitudes as the map reads the box, as the epicentres are placed). A box
// inverted along either direction, or with a bound that is not a finite
// number, has no region.
Region visible(float lonmin, float lonmax, float latmin, float latmax);

// Widens `fit` (the extent the map would be fitted to) to hold `region`
// where the region has a bound: each side moves out to the region's only
// where a sample lies beyond it by more than a few millionths of its size,
// so that a fit that already holds the region up to the rounding of its
// samples stays as it is. An empty `fit` takes the region's extent as it
// is, bounded or not.
void widen(Extent& fit, const Region& region);

}  // namespace boxregion

// The ink of the symbols at a map's events above their epicentres, the
// shrink of a fitted map that keeps it below the page's header, and the
// events left out where it would still reach the header.
#include "projection/map/eventink.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "console/setupmode.h"
#include "geometry/angles.h"
#include "plot/frame.h"
#include "projection/formulas/formulas.h"
#include "projection/grid/grid.h"
#include "projection/list/visibility.h"
#include "projection/map/mapclip.h"
#include "projection/map/maputil.h"
#include "projection/map/sish.h"

EventInk::EventInk(const MapEvents& e, float* x, float* y, float lonorg, bool epicentres,
                   bool stress)
    : events_(e),
      steps_(mapu::stepWindow(lonorg)),
      epicentres_(epicentres),
      stress_(stress),
      most_(inkAboveEventsAtMost(epicentres, stress)),
      x_(x),
      y_(y) {
  if (e.n > 0) above_.assign(static_cast<size_t>(e.n), std::numeric_limits<float>::quiet_NaN());
}

float EventInk::above(size_t i) const {
  if (std::isnan(above_[i])) {
    above_[i] = inkAboveEvent(x_[i], y_[i], mapu::stepLongitude(events_.rlong[i], steps_),
                              rad(events_.rlat[i]), events_.azd1[i], events_.dipd1[i],
                              events_.rakd1[i], epicentres_, stress_);
  }
  return above_[i];
}

float EventInk::headroom(float y0) const {
  mapclip::Headroom room{y0, mapclip::headerBottom()};
  for (size_t i = 0; i < above_.size(); ++i) {
    float x = x_[i];
    float y = y_[i];
    if (!mapdrawable(x, y) || !mapclip::inside(x, y) || mapclip::clearOfHeader(x, y, most_))
      continue;
    float xc = 0.0f, yc = 0.0f;
    us2cm(&xc, &yc, &x, &y, 1);
    room.take(yc, above(i));
  }
  return room.factor;
}

int32_t EventInk::hideUnderHeader() const {
  int32_t hidden = 0;
  for (size_t i = 0; i < above_.size(); ++i) {
    const float x = x_[i], y = y_[i];
    if (!mapdrawable(x, y) || !mapclip::inside(x, y) || mapclip::clearOfHeader(x, y, most_) ||
        mapclip::clearOfHeader(x, y, above(i)))
      continue;
    x_[i] = projf::kFar;
    y_[i] = projf::kFar;
    ++hidden;
  }
  return hidden;
}

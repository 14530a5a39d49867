// The ink of the symbols at a map's events round their epicentres, the
// shrink and shift of a fitted map that keeps it on the page below its
// header, and the events left out where it would still leave the page.
#include "projection/map/eventink.h"

#include <cmath>
#include <cstddef>
#include <limits>

#include "geometry/angles.h"
#include "plot/frame.h"
#include "projection/formulas/formulas.h"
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
      most_(inkOfEventsAtMost(epicentres, stress)),
      x_(x),
      y_(y),
      found_(e.azd1, e.dipd1, e.rakd1, e.rlong, e.rlat, e.n, lonorg) {
  if (e.n > 0) {
    InkReach unmeasured;
    unmeasured.above = std::numeric_limits<float>::quiet_NaN();
    ink_.assign(static_cast<size_t>(e.n), unmeasured);
  }
}

const InkReach& EventInk::ink(size_t i) const {
  if (std::isnan(ink_[i].above)) {
    StressFound found;
    ink_[i] = inkOfEvent(x_[i], y_[i], mapu::stepLongitude(events_.rlong[i], steps_),
                         rad(events_.rlat[i]), events_.azd1[i], events_.dipd1[i],
                         events_.rakd1[i], epicentres_, stress_, &found);
    if (found.known) found_.keep(i, found);
  }
  return ink_[i];
}

bool EventInk::onMap(size_t i) const {
  return mapdrawable(x_[i], y_[i]) && mapclip::inside(x_[i], y_[i]);
}

float EventInk::headroom(float y0) const {
  mapclip::Headroom room{y0, mapclip::headerBottom()};
  for (size_t i = 0; i < ink_.size(); ++i) {
    float x = x_[i];
    float y = y_[i];
    if (!onMap(i) || mapclip::clearOfHeader(x, y, most_)) continue;
    float xc = 0.0f, yc = 0.0f;
    us2cm(&xc, &yc, &x, &y, 1);
    room.take(yc, ink(i).above);
  }
  return room.factor;
}

pagefit::Placement EventInk::place(const MapFrame& frame, float f,
                                   const mapclip::Headroom& marks) const {
  pagefit::Placement shrunk;
  shrunk.f = f;
  const float header = mapclip::headerBottom();
  const float width = mapclip::kPageWidth;
  // Each event where it is drawn at the full scale.
  auto pageAt = [this](size_t i, float& xc, float& yc) { mapclip::drawnAt(x_[i], y_[i], xc, yc); };
  // The map shrunk about its corner, as the header alone asks: kept where
  // every event that keeps below the header keeps on the page.
  bool leaves = false;
  for (size_t i = 0; i < ink_.size() && !leaves; ++i) {
    if (!onMap(i)) continue;
    float xc = 0.0f, yc = 0.0f;
    pageAt(i, xc, yc);
    const float xs = frame.x0 + f * (xc - frame.x0);
    const float ys = frame.y0 + f * (yc - frame.y0);
    // Clear of the edges with the most any event's ink reaches and the
    // most the rounding may be over the map, or with the event's own
    // rounding.
    auto clear = [&](float round) {
      const float most = most_ + round;
      return xs - most >= 0.0f && xs + most <= width && ys - most >= 0.0f;
    };
    if (clear(mapclip::drawnRoundingAtMost(x_[i], y_[i]))) continue;
    const float round = mapclip::drawnRounding(x_[i], y_[i]);
    if (clear(round)) continue;
    const InkReach& r = ink(i);
    if (ys + r.above > header) continue;  // left out for the header
    leaves = xs - r.left - round < 0.0f || xs + r.right + round > width ||
             ys - r.below - round < 0.0f;
  }
  if (!leaves) return shrunk;

  // Shrunk and shifted: the bounds of every event whose ink may leave the
  // page at some part of the scale the fit may take, and of the marks over
  // the map's top.
  pagefit::Fit fit(pagefit::Axis(frame.x0, frame.xl, 0.0, width, frame.wide),
                   pagefit::Axis(frame.y0, frame.yl, 0.0, header, frame.high));
  struct Bounds {
    pagefit::Bound left, right, below, above;
  };
  // The bounds of an event at (xc, yc) whose ink reaches as `r` says, the
  // drawers' rounding `round` on the page's edges.
  auto boundsOf = [&fit](float xc, float yc, const InkReach& r, float round) {
    return Bounds{fit.x().low(xc, r.left + round), fit.x().high(xc, r.right + round),
                  fit.y().low(yc, r.below + round), fit.y().high(yc, r.above)};
  };
  for (size_t i = 0; i < ink_.size(); ++i) {
    if (!onMap(i)) continue;
    float xc = 0.0f, yc = 0.0f;
    pageAt(i, xc, yc);
    // Measured only where the most any event's ink reaches may bind, with
    // the most the rounding may be over the map, then with the event's own
    // (the larger reach binds wherever the smaller does).
    auto mayBind = [&](float round) {
      const Bounds most = boundsOf(xc, yc, InkReach{most_, most_, most_, most_}, round);
      return fit.x().bindsLow(most.left) || fit.x().bindsHigh(most.right) ||
             fit.y().bindsLow(most.below) || fit.y().bindsHigh(most.above);
    };
    if (!mayBind(mapclip::drawnRoundingAtMost(x_[i], y_[i]))) continue;
    const float round = mapclip::drawnRounding(x_[i], y_[i]);
    if (!mayBind(round)) continue;
    const Bounds b = boundsOf(xc, yc, ink(i), round);
    fit.take(&b.left, &b.right, &b.below, &b.above);
  }
  for (const mapclip::Headroom::Reach& m : marks.taken) {
    const pagefit::Bound b = fit.y().high(m.y, m.above, marks.top);
    fit.take(nullptr, nullptr, nullptr, &b);
  }
  return fit.solve();
}

mapclip::InkLeftOut EventInk::hideOffPage() const {
  mapclip::InkLeftOut left;
  for (size_t i = 0; i < ink_.size(); ++i) {
    if (!onMap(i) || mapclip::inkPlace(x_[i], y_[i], most_) == mapclip::InkPlace::kOnPage)
      continue;
    const mapclip::InkPlace at = mapclip::inkPlace(x_[i], y_[i], ink(i));
    if (at == mapclip::InkPlace::kOnPage) continue;
    x_[i] = projf::kFar;
    y_[i] = projf::kFar;
    ++(at == mapclip::InkPlace::kHeader ? left.header : left.edge);
  }
  return left;
}

// How far the ink of the symbols a map run draws at its events reaches
// above their epicentres, and what keeps it below the page's header on a
// fitted map: the shrink of the map's scale that makes room for it, and
// the events left out where it would still reach the header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "projection/map/maputil.h"

// The events of a map run: their epicentres and the chosen nodal plane's
// strike, dip and rake (degrees), n of each.
struct MapEvents {
  const float* rlong;
  const float* rlat;
  const float* azd1;
  const float* dipd1;
  const float* rakd1;
  int32_t n;
};

class EventInk {
 public:
  // Nothing measured: nothing shrinks the map, no event is left out.
  EventInk() = default;
  // The ink of the symbols the run draws at each event in the grid box that
  // the projection places (inkAboveEvent): the epicentre symbols when
  // `epicentres` is on, the stress symbols when `stress` is; x, y the
  // events as the run projected them (mapu::projectInBox, the far value
  // where not drawn), their longitudes folded into the window of origin
  // lonorg. Each event's is measured when it is first asked for, only for
  // an event near enough the header for its symbols to reach it
  // (inkAboveEventsAtMost). Nothing is drawn or said.
  EventInk(const MapEvents& e, float* x, float* y, float lonorg, bool epicentres, bool stress);
  // On a fitted map (mapclip's rectangle set, its lower-left corner at the
  // height y0 of the page, centimetres), the part of the scale (at most 1)
  // at which the ink of every event in the rectangle keeps below the page's
  // header (mapclip::headerBottom), the scale shrinking about that corner
  // (mapclip::Headroom: an event whose symbols would need less than half
  // the scale is left to hideUnderHeader).
  float headroom(float y0) const;
  // Hides (far value) every event that lies in the map's rectangle with ink
  // that would reach the page's header (mapclip::clearOfHeader); gives how
  // many. None while no rectangle is set.
  int32_t hideUnderHeader() const;

 private:
  // Event i's ink over its epicentre, measured once.
  float above(size_t i) const;

  MapEvents events_{};
  mapu::StepWindow steps_{};  // the window the events are folded into
  bool epicentres_ = false, stress_ = false;
  float most_ = 0.0f;  // what no event's ink reaches over its epicentre
  float* x_ = nullptr;
  float* y_ = nullptr;
  mutable std::vector<float> above_;  // not a number until measured
};

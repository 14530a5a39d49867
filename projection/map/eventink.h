// How far the ink of the symbols a map run draws at its events reaches
// from their epicentres, and what keeps it on the page below its header on
// a fitted map: the shrink and shift of the map's scale that makes room for
// it, and the events left out where it would still leave the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plot/symbols.h"
#include "projection/map/mapclip.h"
#include "projection/map/maputil.h"
#include "projection/map/pagefit.h"
#include "projection/map/sish.h"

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

// The rectangle of a fitted map on the page and the map's extent in it at
// the full scale, from its lower-left corner (centimetres).
struct MapFrame {
  float x0, y0, xl, yl;
  float wide, high;
};

class EventInk {
 public:
  // Nothing measured: nothing shrinks the map, no event is left out.
  EventInk() = default;
  // The ink of the symbols the run draws at each event in the grid box that
  // the projection places (inkOfEvent): the epicentre symbols when
  // `epicentres` is on, the stress symbols when `stress` is; x, y the
  // events as the run projected them (mapu::projectInBox, the far value
  // where not drawn), their longitudes folded into the window of origin
  // lonorg. Each event's is measured when it is first asked for, only for
  // an event near enough the header or an edge of the page for its symbols
  // to reach it (inkOfEventsAtMost). Nothing is drawn or said.
  EventInk(const MapEvents& e, float* x, float* y, float lonorg, bool epicentres, bool stress);
  // On a fitted map (mapclip's rectangle set, its lower-left corner at the
  // height y0 of the page, centimetres), the part of the scale (at most 1)
  // at which the ink of every event in the rectangle keeps below the page's
  // header (mapclip::headerBottom), the scale shrinking about that corner
  // (mapclip::Headroom: an event whose symbols would need less than half
  // the scale is left to hideOffPage).
  float headroom(float y0) const;
  // On a fitted map drawn at its full scale in `frame` (mapclip's rectangle
  // set), where it goes: shrunk to the part f of the scale about the
  // rectangle's lower-left corner (the least of headroom and what the
  // grid's ticks and labels `marks` need) where the ink of every event
  // that keeps below the header then stays on the page; else shrunk and
  // shifted in its rectangle until the ink of every event, and the marks
  // over its top, keep on the page below the header (pagefit::solve; an
  // event that would need less than half the scale is left to
  // hideOffPage).
  pagefit::Placement place(const MapFrame& frame, float f, const mapclip::Headroom& marks) const;
  // Hides (far value) every event that lies in the map's rectangle with ink
  // that would reach the page's header or leave the page by another edge
  // (mapclip::inkPlace); gives how many, by why. None while no rectangle is
  // set.
  mapclip::InkLeftOut hideOffPage() const;
  // What the measures found of the stress pairs of the events they
  // measured, for mapstress to draw them with.
  const StressesFound& stresses() const { return found_; }

 private:
  // Event i's ink round its epicentre, measured once.
  const InkReach& ink(size_t i) const;
  // Whether event i is drawn on the map at the full scale: placed, in the
  // rectangle.
  bool onMap(size_t i) const;

  MapEvents events_{};
  mapu::StepWindow steps_{};  // the window the events are folded into
  bool epicentres_ = false, stress_ = false;
  float most_ = 0.0f;  // what no event's ink reaches from its epicentre
  float* x_ = nullptr;
  float* y_ = nullptr;
  mutable std::vector<InkReach> ink_;  // its `above` not a number until measured
  mutable StressesFound found_;
};

// Where a map fitted to its grid goes in its rectangle so that the ink of
// what stands on it (the symbols at its events, the grid's ticks and labels
// over its top) keeps on the page below the header: a shrink of its scale
// to a part f of the full one and a shift of the shrunk map inside the
// rectangle, the largest f that leaves every point a place, found in
// closed form.
//
// The ink of a symbol or a label is fixed in centimetres while its place
// moves with the scale. Along one axis of the page, a point that the full
// scale puts q centimetres from the map's low side stands, at the part f of
// the scale with the map shifted by s from the rectangle's low side, at
// r0 + s + f q; its ink must keep within the page's edges along that axis.
// Each such condition is a bound on s that is linear in f: s >= c - f q (a
// low bound: the ink below or left of the point against the page's low
// edge) or s <= c - f q (a high bound, against its high edge or the
// header); the rectangle holds the map by two more (s >= 0 and
// s <= room - f extent). At a given f the shift has a place where the
// largest low bound is at most the least high bound; that margin is a
// concave function of f, so the f that leave a place are one interval, and
// its top is found by taking the root of the two bounds that meet in
// turn (each root an upper limit of the interval, reached in a few steps).
// The shift chosen is the least the bounds allow: the map stays on the
// rectangle's lower-left corner wherever it can, as a shrink for the header
// alone leaves it. Centimetres.
//
// As for the header alone (mapclip::Headroom), the scale does not shrink
// below half for a point: a point that has no place at half the scale is
// not taken, and where two points together would need less, the one that
// needs the smaller part by itself is left out (the other keeps its
// place). What is left out is drawn only where its ink then keeps on the
// page.
#pragma once

#include <cstdint>
#include <vector>

namespace pagefit {

// A bound on the shift: s >= c - f q, or s <= c - f q; `owner` the point
// it belongs to (-1: the rectangle's own).
struct Bound {
  double c = 0.0, q = 0.0;
  int32_t owner = -1;
};

// The bounds of the page, the rectangle's side and the map's extent, along
// one axis.
class Axis {
 public:
  // The rectangle's low side and length, the page's low and high edges
  // (the ink's limits), the map's length at the full scale.
  Axis(double r0, double room, double edge0, double edge1, double extent);

  // The low bound of a point at page coordinate p (full scale) whose ink
  // reaches `reach` towards the low edge, and its high bound with ink
  // reaching `reach` towards the high edge `edge` (the page's, or a lower
  // one: the part the ticks and labels may take). Each aims a hair inside.
  Bound low(double p, double reach) const;
  Bound high(double p, double reach) const { return high(p, reach, edge1_); }
  Bound high(double p, double reach, double edge) const;

  // Whether a bound can bind at some part of the scale from the least
  // (mapclip::Headroom::kLeast) to the full one: a bound the rectangle's
  // own holds over that span is not needed.
  bool bindsLow(const Bound& b) const;
  bool bindsHigh(const Bound& b) const;
  // The largest part of the scale at which a point with these bounds
  // (either may be null) has a place in the rectangle by itself.
  double need(const Bound* lo, const Bound* hi) const;

 private:
  friend class Fit;
  // The largest low and the least high bound at f of the points not left
  // out, and which.
  struct Span {
    double lo, hi;
    Bound atLo, atHi;
  };
  Span at(double f, const std::vector<bool>& out) const;
  void add(const Bound* lo, const Bound* hi);

  double r0_, room_, edge0_, edge1_, extent_;
  std::vector<Bound> lows_, highs_;
};

// The part of the full scale and the shifts from the rectangle's lower-left
// corner (centimetres) that the map is drawn at.
struct Placement {
  double f = 1.0, sx = 0.0, sy = 0.0;
};

// The points of a map along both axes and the placement that keeps them.
class Fit {
 public:
  Fit(const Axis& x, const Axis& y) : x_(x), y_(y) {}
  const Axis& x() const { return x_; }
  const Axis& y() const { return y_; }
  // Takes a point by its bounds along x and y (any may be null): only
  // those that can bind, and none where the point has no place at the least
  // part of the scale.
  void take(const Bound* left, const Bound* right, const Bound* below, const Bound* above);
  // The largest part of the scale, at most 1 and at least
  // mapclip::Headroom::kLeast, at which every point taken and not left out
  // has a place on both axes, and the least shifts there.
  Placement solve() const;

 private:
  Axis x_, y_;
  std::vector<double> needs_;  // each point's need by itself
};

}  // namespace pagefit

// The shrink and shift of a fitted map that keeps the ink on it on the
// page: the bounds of each axis and the largest part of the scale that
// leaves them a shift.
#include "projection/map/pagefit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "projection/map/mapclip.h"

namespace pagefit {

namespace {

constexpr double kLeast = mapclip::Headroom::kLeast;
constexpr double kHair = mapclip::Headroom::kHair;
// The margin taken as met: a root is reached up to the rounding of its
// division (the bounds themselves aim a hair inside the page).
constexpr double kMet = 1e-9;
// The roots are taken at most this many times: each takes another pair of
// bounds or leaves a point out, and a handful settle any map.
constexpr int kRounds = 256;
constexpr double kNone = std::numeric_limits<double>::infinity();

}  // namespace

Axis::Axis(double r0, double room, double edge0, double edge1, double extent)
    : r0_(r0), room_(room), edge0_(edge0), edge1_(edge1), extent_(extent) {
  lows_.push_back({0.0, 0.0, -1});
  highs_.push_back({room, extent, -1});
}

Bound Axis::low(double p, double reach) const {
  return {edge0_ + kHair - r0_ + reach, p - r0_, -1};
}

Bound Axis::high(double p, double reach, double edge) const {
  return {edge - kHair - r0_ - reach, p - r0_, -1};
}

bool Axis::bindsLow(const Bound& b) const {
  // Above the rectangle's own low bound (0) at either end of the span.
  return b.c - kLeast * b.q > 0.0 || b.c - b.q > 0.0;
}

bool Axis::bindsHigh(const Bound& b) const {
  // Below the rectangle's own high bound at either end of the span.
  auto below = [&](double f) { return b.c - f * b.q < room_ - f * extent_; };
  return below(kLeast) || below(1.0);
}

double Axis::need(const Bound* lo, const Bound* hi) const {
  // The root of each bound against the rectangle's opposite one: a low
  // bound against s <= room - f extent, a high one against s >= 0, and the
  // point's two against each other.
  auto root = [](double c, double dq) {
    if (dq > 0.0) return std::max(0.0, c / dq);
    return c >= 0.0 ? kNone : 0.0;
  };
  double f = kNone;
  if (lo) f = std::min(f, root(room_ - lo->c, extent_ - lo->q));
  if (hi) f = std::min(f, root(hi->c, hi->q));
  if (lo && hi && lo->c > hi->c + kMet) f = 0.0;
  return f;
}

void Axis::add(const Bound* lo, const Bound* hi) {
  if (lo && bindsLow(*lo)) lows_.push_back(*lo);
  if (hi && bindsHigh(*hi)) highs_.push_back(*hi);
}

Axis::Span Axis::at(double f, const std::vector<bool>& out) const {
  Span s{-kNone, kNone, {}, {}};
  auto in = [&out](const Bound& b) {
    return b.owner < 0 || !out[static_cast<size_t>(b.owner)];
  };
  for (const Bound& b : lows_) {
    const double v = b.c - f * b.q;
    if (v > s.lo && in(b)) {
      s.lo = v;
      s.atLo = b;
    }
  }
  for (const Bound& b : highs_) {
    const double v = b.c - f * b.q;
    if (v < s.hi && in(b)) {
      s.hi = v;
      s.atHi = b;
    }
  }
  return s;
}

void Fit::take(const Bound* left, const Bound* right, const Bound* below, const Bound* above) {
  const double need = std::min(x_.need(left, right), y_.need(below, above));
  if (need < kLeast) return;
  const bool binds = (left && x_.bindsLow(*left)) || (right && x_.bindsHigh(*right)) ||
                     (below && y_.bindsLow(*below)) || (above && y_.bindsHigh(*above));
  if (!binds) return;
  const int32_t owner = static_cast<int32_t>(needs_.size());
  needs_.push_back(need);
  auto own = [owner](const Bound* b, Bound& kept) {
    if (!b) return static_cast<const Bound*>(nullptr);
    kept = *b;
    kept.owner = owner;
    return static_cast<const Bound*>(&kept);
  };
  Bound l, r, d, u;
  x_.add(own(left, l), own(right, r));
  y_.add(own(below, d), own(above, u));
}

Placement Fit::solve() const {
  std::vector<bool> out(needs_.size(), false);
  double f = 1.0;
  for (int round = 0; round < kRounds; ++round) {
    // The margin of each axis is concave in f and lies below the line
    // through its two bounds that meet at f: where that line falls below
    // zero, so does the margin. The least of the lines' roots is the next
    // f to try; none of the parts above it leaves a place.
    double next = f;
    bool met = true;
    Bound a, b;  // the bounds of the least root
    for (const Axis* axis : {&x_, &y_}) {
      const Axis::Span s = axis->at(f, out);
      if (s.lo <= s.hi + kMet) continue;
      met = false;
      const double dq = s.atHi.q - s.atLo.q;
      // Bounds that meet less as the scale shrinks: no smaller part helps.
      const double root = dq > 0.0 ? (s.atHi.c - s.atLo.c) / dq : -kNone;
      if (root < next) {
        next = root;
        a = s.atLo;
        b = s.atHi;
      }
    }
    if (met) break;
    if (next >= kLeast) {
      if (next >= f) break;  // the rounding of a root already taken
      f = next;
      continue;
    }
    // Two points that need less than the least part together: the one
    // that needs the smaller part by itself is left out, and the largest
    // part is sought again without it.
    auto needOf = [this](const Bound& k) {
      return k.owner < 0 ? kNone : needs_[static_cast<size_t>(k.owner)];
    };
    const Bound& drop = needOf(a) <= needOf(b) ? a : b;
    if (drop.owner < 0) {
      f = kLeast;
      break;
    }
    out[static_cast<size_t>(drop.owner)] = true;
    f = 1.0;
  }
  Placement p;
  p.f = std::max(f, kLeast);
  auto shift = [&](const Axis& axis) {
    const Axis::Span s = axis.at(p.f, out);
    return std::max(0.0, std::min(s.lo, axis.room_ - p.f * axis.extent_));
  };
  p.sx = shift(x_);
  p.sy = shift(y_);
  return p;
}

}  // namespace pagefit

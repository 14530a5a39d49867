// The bounds of one coordinate of the projected points over a cell of the
// fit's lattice, from the steps and second differences measured round its
// corners: whether it is monotone through the cell, the largest value it
// takes between two points (a monotone, curvature or Lipschitz bound), and
// the steps of a line of four points round the cell. The search of
// projection/fit/boxsearch.cpp bounds its cells with them; what is not
// inline here is defined in projection/fit/cellbound.cpp.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace boxregion {

// The largest value along a segment whose ends take u and w, where the value
// changes by at most `change` over the segment's length (a Lipschitz bound).
inline float envelope(float u, float w, float change) {
  return std::max(std::max(u, w), 0.5f * (u + w + change));
}

// +1 where a value whose steps per interval round a cell run from lo to hi
// is monotone increasing through the cell, -1 decreasing, 0 otherwise: the
// steps keep their sign by more than fittol::kSafety times their spread.
int monotone(float lo, float hi);

// The bound of one coordinate along one direction of a cell over a length:
// monotone (rise +1, -1: its higher end is the larger), constant, or
// passing the larger of its ends by at most `bend` (a curvature bound, from
// the second differences), or where none is measured by the envelope of
// `change` (a Lipschitz bound, from the largest step).
struct Reach {
  int rise;
  bool flat;
  float bend, change;
  float edgeChange;  // where the cell holds an edge of the placed region
  // The largest value (the coordinate times `sign`) between two points that
  // take u and t: with the rounding of the formula (`noise`) where the
  // value changes at all, at the higher end too where a point next to it
  // that the lattice does not hold may be taken (the edge of the placed
  // region, bisected).
  float pass(float u, float t, int sign, float noise, bool edge = false) const {
    const float ends = edge ? noise : 0.0f;
    const int r = sign * rise;
    if (r > 0) return t + ends;
    if (r < 0) return u + ends;
    if (flat) return std::max(u, t) + ends;
    return (bend >= 0.0f ? parabola(u, t, bend) : envelope(u, t, change)) + noise;
  }
  // Where the value bends by no more than 8 `bend` over the length, it stays
  // below the parabola of that bend through its ends.
  static float parabola(float u, float t, float bend) {
    const float m = 8.0f * bend, d = t - u;
    if (!(m > 0.0f) || std::fabs(d) >= 0.5f * m) return std::max(u, t);
    return 0.5f * (u + t) + bend + d * d / (2.0f * m);
  }
};

// The factors of a line of four points at lattice places pos (the point
// before a cell, its two corners, the point after it): the inverse lengths
// of its three intervals (0: no point there) and the spans of its pairs.
struct Spacing {
  float inv[3], inv2[2];
};
// The spacing of the line of four points at `pos` round a cell `s`
// intervals wide.
Spacing spacingOf(const int32_t (&pos)[4], int32_t s);

// One coordinate v along a line of four points spaced by `spacing`: the
// least (`lo`) and largest (`hi`) of its steps per interval between the
// neighbours both given a drawable place (`has`), and the largest of its
// second differences (`bend`), each taken into the value it holds.
void measureSteps(float& lo, float& hi, float& bend, const float (&v)[4], const bool (&has)[3],
                  const Spacing& spacing);

}  // namespace boxregion

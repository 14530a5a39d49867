// The point-symbol set-ups: symbol size and symbol type. The symbols are
// drawn by ussymbol, declared with the other drawing primitives in
// plot/primitives.h and defined in plot/symbols.cpp.
#pragma once

#include <cstdint>
#include <vector>

// Symbols.
void ssymbolsize(float& size, int32_t inter);
void ssymboltype(int32_t& itype, int32_t inter);
// The highest the ink of a path through n points reaches when drawn with a
// pen of width `pen` (in the points' unit), open or closed: at each vertex
// the join's reach (mitred, up to the devices' miter limit of 10, else
// bevelled; a cap or a bevel half the pen's width), in whatever direction.
// An upper bound that never falls short of the ink.
float inkTop(const float* x, const float* y, int32_t n, float pen);
// How far ink reaches from a point on each side of it, along the page's
// axes (negative where it stays on the other side).
struct InkReach {
  float left = 0.0f, right = 0.0f, below = 0.0f, above = 0.0f;
  // The farther of the two on each side.
  void take(const InkReach& o);
};
// inkTop in each of the four directions: the reach of the path's ink from
// the origin of its coordinates (0 on every side for no point).
InkReach inkReach(const float* x, const float* y, int32_t n, float pen);
// The outline of the ink of an open path through n points drawn with a pen
// of width `pen` (in the points' unit) as the devices stroke it: butt ends,
// joins mitred up to the miter limit of 10, else bevelled. Given as points
// of the path moved by an offset: the four corners of each side (its two
// ends moved half the pen either way across it) and the tip of each miter.
// The ink is the union of the sides' rectangles and of the joins, each the
// hull of its corner, the sides' corners beside it and its tip: a convex
// region (a rectangle of the page) holds the whole ink where it holds every
// one of these. Points of the path closer than a hair of its extent are one
// (as the devices see them once the coordinates are written); a path of one
// point paints nothing and has none.
struct StrokeCorner {
  int32_t at;      // the point of the path
  float dx, dy;    // the offset from it
};
std::vector<StrokeCorner> strokeCorners(const float* x, const float* y, int32_t n, float pen);
// How far from its centre the ink of the symbol of type itype and size
// `size` (cm) that ussymbol draws reaches on each side, in centimetres,
// with the line width in effect: its outline and marks (inkReach).
InkReach symbolInk(int32_t itype, float size);
// A distance that the ink of no symbol of size `size` (cm) reaches from its
// centre, on any side, whatever its type, with the line width in effect:
// half its size (no vertex or mark lies further from the centre) and five
// pen widths (a miter at the limit of 10).
float symbolTopAtMost(float size);

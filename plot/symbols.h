// The point-symbol set-ups: symbol size and symbol type. The symbols are
// drawn by ussymbol, declared with the other drawing primitives in
// plot/primitives.h and defined in plot/symbols.cpp.
#pragma once

#include <cstdint>

// Symbols.
void ssymbolsize(float& size, int32_t inter);
void ssymboltype(int32_t& itype, int32_t inter);
// The highest the ink of a path through n points reaches when drawn with a
// pen of width `pen` (in the points' unit), open or closed: at each vertex
// the join's reach (mitred, up to the devices' miter limit of 10, else
// bevelled; a cap or a bevel half the pen's width), in whatever direction.
// An upper bound that never falls short of the ink.
float inkTop(const float* x, const float* y, int32_t n, float pen);
// How far above its centre the ink of the symbol of type itype and size
// `size` (cm) that ussymbol draws reaches, in centimetres, with the line
// width in effect: its outline and marks (inkTop).
float symbolTop(int32_t itype, float size);
// A height that the ink of no symbol of size `size` (cm) reaches over its
// centre, whatever its type, with the line width in effect: half its size
// (no vertex or mark lies further from the centre) and five pen widths (a
// miter at the limit of 10).
float symbolTopAtMost(float size);

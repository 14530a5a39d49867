// Circles, arcs and arrows in user units of the current subplot, drawn with
// the current line width and colour.
#pragma once

#include <cstdint>

// Arc of the circle (xc, yc, r) from angle a0 to a1 (radians, counter-
// clockwise from +x), with its share of the npc points of a full circle.
// Leaves the running point set to the arc and the points in cc2dbuff.
void usacircle(float xc, float yc, float r, float a0, float a1, int32_t npc);
// Full circle of n points, starting and ending at (xc + r, yc).
void uscircle(float xc, float yc, float r, int32_t n);
// n arrows from (x0, y0) to (x1, y1): a shaft over 60 % of the length and an
// outlined triangular head.
void usarrow1(const float* x0, const float* y0, const float* x1, const float* y1, int32_t n);

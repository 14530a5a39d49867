// Point-list transforms in the plane and the unit outlines of the
// horizontal-stress symbols. Angles are radians, counter-clockwise positive.
// A count below 1 does nothing.
#pragma once

#include <cstdint>

// xo(i) = xi(i) + dx, yo(i) = yi(i) + dy.
// Each point writes xo(i) before it reads yi(i): xo may be xi and yo may be
// yi, but xo must not be yi.
void transl2d1(float* xo, float* yo, const float* xi, const float* yi, int32_t n, float dx,
               float dy);
// xo(i) = xi(i) * k, yo(i) = yi(i) * k. Same aliasing rule as transl2d1.
void homot02d1(float* xo, float* yo, const float* xi, const float* yi, int32_t n, float k);
// Each point turned by `angle` about (xc, yc). Both coordinates of a point
// are read before either is written, so any output may be any input.
void rot2daff(float* xo, float* yo, const float* xi, const float* yi, int32_t n, float xc,
              float yc, float angle);

// The arrow outline (7 points, point at the origin, tail at x = 1) and the
// bar outline (4 points, from the origin to x = 1, 6/28 wide). n is set to
// the number of points; nmax is the capacity of x and y. When nmax is too
// small the capacity error is reported and nothing is written to x and y.
void arrow2d(float* x, float* y, int32_t& n, int32_t nmax);
void rectangle1(float* x, float* y, int32_t& n, int32_t nmax);

// Small single-precision vector and matrix algebra.
//
// Matrices are stored column by column: element (i, j) of a matrix with m
// rows (counted from 1) is entry (j - 1) * m + i - 1 of its storage. A 3x3
// matrix is 9 consecutive floats, a 2x2 matrix 4. A set of n vectors of m
// components is an m x n matrix whose column j is vector j.
//
// Outputs come first. A count below 1 does nothing. Every routine on whole
// matrices or vectors builds its result in a local temporary, so the output
// may be one of its inputs; the exceptions are `scalprodn` and `vecnorm`,
// whose result must not share storage with their operands.
//
// Rotation matrices are active and right-handed: they turn a vector
// counter-clockwise by `angle` (radians) about the positive named axis.
#pragma once

#include <cstdint>

// Index of element (i, j), counted from 1, in a column-major matrix of m rows.
constexpr int cm(int i, int j, int m) { return (j - 1) * m + (i - 1); }

// out(i) = in(i) reduced into [0, p) (p > 0).
void modulr(float* out, const float* in, float p, int32_t n);
// out(i) = in(i) reduced into [o, o + p) (p > 0).
void modulro(float* out, const float* in, float p, float o, int32_t n);
// out(i) = in(i) wrapped into [1, m] (m >= 1).
void moduri(int32_t* out, const int32_t* in, int32_t m, int32_t n);

// a = b . c (3x3).
void m33x33(float* a, const float* b, const float* c);
// a = b . c (2x2).
void m22x22(float* a, const float* b, const float* c);
// a(2) = b(2x2) . c(2).
void m22x21(float* a, const float* b, const float* c);
// a = transpose of b (3x3).
void mtrans(float* a, const float* b);
// a = inverse of b (2x2); a may be b. A singular b (zero determinant) is
// reported (error banner, RESUME question); when the run goes on, a is set
// to the zero matrix instead of infinities.
void minv2d(float* a, const float* b);

// Plane rotation matrix: rows (c, -s), (s, c).
void matrot2drad(float* r, float angle);
// Rotations about x (y toward z), y (z toward x) and z (x toward y).
void xrot(float* r, float angle);
void yrot(float* r, float angle);
void zrot(float* r, float angle);

// dot(j) = sum over i of ua(i,j) * va(i,j); dot must not alias ua or va.
void scalprodn(float* dot, const float* ua, const float* va, int32_t m, int32_t n);
// r(j) = Euclidean length of column j of a(m,n); r must not alias a.
void vecnorm(float* r, const float* a, int32_t m, int32_t n);
// w(i) = u(i) + v(i).
void vsum(float* w, const float* u, const float* v, int32_t n);
// Column j of wa(3,n) = column j of ua x column j of va.
void vecprod3d(float* wa, const float* ua, const float* va, int32_t n);

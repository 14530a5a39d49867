// Small single-precision vector and matrix algebra.
#include "geometry/algebra.h"

#include <cmath>

#include "console/banners.h"
#include "console/conout.h"
#include "console/fields.h"

namespace {

// Reduction of v into [0, p) by the truncated remainder.
float reduce(float v, float p) {
  // A value at or above p keeps its truncated remainder, which already lies in [0, p): v = 7, p =
  // 3 gives 1.
  if (v >= p) return std::fmod(v, p);
  if (v >= 0.0f) return v;
  // A negative v leaves a remainder in (-p, 0], and adding p lifts it into (0, p): v = -7, p = 3
  // gives -1, then 2. A zero remainder is returned as it is, which keeps the result below p.
  const float r = std::fmod(v, p);
  return r != 0.0f ? r + p : r;
}

void copyN(float* a, const float* t, int n) {
  for (int k = 0; k < n; ++k) a[k] = t[k];
}

// a(m x m) = b(m x m) . c(m x mc), through a temporary.
template <int M, int MC>
void mproduct(float* a, const float* b, const float* c) {
  // The sums go into t first so that a may share storage with b or c; writing into a directly
  // would overwrite entries that later sums still read.
  float t[M * MC];
  for (int j = 1; j <= MC; ++j)
    for (int i = 1; i <= M; ++i) {
      float s = 0.0f;
      // c has M rows, matching the columns of b; when MC = 1 it is an M-vector.
      for (int k = 1; k <= M; ++k) s = s + b[cm(i, k, M)] * c[cm(k, j, M)];
      t[cm(i, j, M)] = s;
    }
  copyN(a, t, M * MC);
}

}  // namespace

void modulr(float* out, const float* in, float p, int32_t n) {
  for (int32_t i = 0; i < n; ++i) out[i] = reduce(in[i], p);
}

void modulro(float* out, const float* in, float p, float o, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const float d = in[i] - o;
    out[i] = reduce(d, p) + o;
  }
}

void moduri(int32_t* out, const int32_t* in, int32_t m, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const int32_t v = in[i];
    // Above m, a zero remainder maps to m: with m = 4, v = 8 gives 4 and v = 9 gives 1.
    if (v > m) {
      const int32_t r = v % m;
      out[i] = r == 0 ? m : r;
    } else if (v >= 1) {
      out[i] = v;
    } else {
      // The C++ remainder truncates toward zero, so for v <= 0 it lies in (-m, 0], and adding m
      // gives (0, m]: with m = 4, v = 0 gives 4 and v = -5 gives 3.
      out[i] = v % m + m;
    }
  }
}

void m33x33(float* a, const float* b, const float* c) { mproduct<3, 3>(a, b, c); }
void m22x22(float* a, const float* b, const float* c) { mproduct<2, 2>(a, b, c); }
void m22x21(float* a, const float* b, const float* c) { mproduct<2, 1>(a, b, c); }

void mtrans(float* a, const float* b) {
  float t[9];
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) t[cm(i, j, 3)] = b[cm(j, i, 3)];
  copyN(a, t, 9);
}

void minv2d(float* a, const float* b) {
  static const RoutineId id("minv2d", " 1.2", "05-12-2005");
  // Column by column, b[0], b[1], b[2], b[3] are b(1,1), b(2,1), b(1,2), b(2,2), so this is b11
  // b22 - b12 b21.
  const float det = b[0] * b[3] - b[2] * b[1];
  if (det == 0.0f) {
    errorhead(id);
    con::out(Line("det(B) =").g(det, 15, 3));
    con::out(Line("b(1,1) =").g(b[0], 15, 3).a("b(1,2) =").g(b[2], 15, 3));
    con::out(Line("b(2,1) =").g(b[1], 15, 3).a("b(2,2) =").g(b[3], 15, 3));
    con::out(Line("=> Cannot Invert B"));
    errorstop(0);
    // No inverse exists: a zero matrix rather than infinities.
    con::out(Line("=> Inverse set to zero"));
    for (int k = 0; k < 4; ++k) a[k] = 0.0f;
    return;
  }
  // The adjugate in the same column order is taken from b before a is written, which lets a be b.
  const float adj[4] = {b[3], -b[1], -b[2], b[0]};
  for (int k = 0; k < 4; ++k) a[k] = adj[k] / det;
}

void matrot2drad(float* r, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  r[0] = c;
  r[1] = s;
  r[2] = -s;
  r[3] = c;
}

void xrot(float* r, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float v[9] = {1.0f, 0.0f, 0.0f, 0.0f, c, s, 0.0f, -s, c};
  copyN(r, v, 9);
}

void yrot(float* r, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float v[9] = {c, 0.0f, -s, 0.0f, 1.0f, 0.0f, s, 0.0f, c};
  copyN(r, v, 9);
}

void zrot(float* r, float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float v[9] = {c, s, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 1.0f};
  copyN(r, v, 9);
}

void scalprodn(float* dot, const float* ua, const float* va, int32_t m, int32_t n) {
  for (int32_t j = 0; j < n; ++j) {
    dot[j] = 0.0f;
    for (int32_t i = 0; i < m; ++i) dot[j] = dot[j] + ua[j * m + i] * va[j * m + i];
  }
}

void vecnorm(float* r, const float* a, int32_t m, int32_t n) {
  scalprodn(r, a, a, m, n);
  for (int32_t j = 0; j < n; ++j) r[j] = std::sqrt(r[j]);
}

void vsum(float* w, const float* u, const float* v, int32_t n) {
  for (int32_t i = 0; i < n; ++i) w[i] = u[i] + v[i];
}

void vecprod3d(float* wa, const float* ua, const float* va, int32_t n) {
  // Components i + 1 and i + 2 wrapped into 1..3, counted from 0 here.
  static const int k1[3] = {1, 2, 0};
  static const int k2[3] = {2, 0, 1};
  for (int32_t j = 0; j < n; ++j) {
    const float* u = ua + 3 * j;
    const float* v = va + 3 * j;
    float t[3];
    // t holds all three components before the copy, so wa may alias ua or va.
    for (int i = 0; i < 3; ++i) t[i] = u[k1[i]] * v[k2[i]] - u[k2[i]] * v[k1[i]];
    copyN(wa + 3 * j, t, 3);
  }
}

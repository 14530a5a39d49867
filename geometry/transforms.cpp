// Point-list transforms in the plane and the outlines of the stress symbols.
#include "geometry/transforms.h"

#include "console/checks.h"
#include "geometry/algebra.h"

// transl2d1 and homot02d1 work point by point and write xo(i) before they
// read yi(i): an output may be its own input, but xo must not be yi.
void transl2d1(float* xo, float* yo, const float* xi, const float* yi, int32_t n, float dx,
               float dy) {
  for (int32_t i = 0; i < n; ++i) {
    xo[i] = xi[i] + dx;
    yo[i] = yi[i] + dy;
  }
}

void homot02d1(float* xo, float* yo, const float* xi, const float* yi, int32_t n, float k) {
  for (int32_t i = 0; i < n; ++i) {
    xo[i] = xi[i] * k;
    yo[i] = yi[i] * k;
  }
}

void rot2daff(float* xo, float* yo, const float* xi, const float* yi, int32_t n, float xc,
              float yc, float angle) {
  float r[4];
  matrot2drad(r, angle);
  const float c[2] = {xc, yc};
  float t[2];
  for (int k = 1; k <= 2; ++k)
    t[k - 1] = (c[k - 1] - xc * r[cm(k, 1, 2)]) - yc * r[cm(k, 2, 2)];
  for (int32_t i = 0; i < n; ++i) {
    const float x = xi[i];
    const float y = yi[i];
    float p[2];
    for (int k = 1; k <= 2; ++k) p[k - 1] = r[cm(k, 1, 2)] * x + r[cm(k, 2, 2)] * y;
    xo[i] = t[0] + p[0];
    yo[i] = t[1] + p[1];
  }
}

namespace {

// An outline symmetric about the x axis: its first `half` points as given,
// the others their mirror images in reverse order (y negated). Nothing is
// written when the caller's capacity is too small; n is then 0.
void mirroredOutline(float* x, float* y, int32_t& n, int32_t nmax, const float* hx,
                     const float* hy, int half, int total, const char* subname) {
  n = total;
  int32_t ierr = 0;
  cinmax(n, nmax, subname, "plot array dimension", ierr);
  if (ierr != 0) {
    n = 0;
    return;
  }
  for (int i = 0; i < half; ++i) {
    x[i] = hx[i];
    y[i] = hy[i];
  }
  for (int i = half; i < total; ++i) {
    const int j = 2 * half - 1 - i;
    x[i] = x[j];
    y[i] = -y[j];
  }
}

}  // namespace

void arrow2d(float* x, float* y, int32_t& n, int32_t nmax) {
  static const float hx[4] = {0.0f, 12.0f / 28.0f, 10.0f / 28.0f, 1.0f};
  static const float hy[4] = {0.0f, 6.0f / 28.0f, 2.0f / 28.0f, 3.0f / 28.0f};
  mirroredOutline(x, y, n, nmax, hx, hy, 4, 7, "arrow2d");
}

void rectangle1(float* x, float* y, int32_t& n, int32_t nmax) {
  static const float hx[2] = {0.0f, 1.0f};
  static const float hy[2] = {-3.0f / 28.0f, -3.0f / 28.0f};
  mirroredOutline(x, y, n, nmax, hx, hy, 2, 4, "rectangle1");
}

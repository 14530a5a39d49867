// Circles, arcs and arrows in user units of the current subplot.
#include "curves/figures.h"

#include <cmath>

#include "console/setupmode.h"
#include "curves/runpoint.h"
#include "geometry/angles.h"
#include "plot/primitives.h"

void usacircle(float xc, float yc, float r, float a0, float a1, int32_t npc) {
  // The arc's share of the points of a full circle, in single precision:
  // the product first, then the division by 2 pi, truncated toward zero.
  const float share = (std::fabs(a1 - a0) * static_cast<float>(npc)) / anglerad(7);
  int32_t m = 0;
  if (share >= 2.0e9f)
    m = 2000000000;
  else if (share <= -2.0e9f)
    m = -2000000000;
  else if (!std::isnan(share))
    m = static_cast<int32_t>(share);
  scptnp(m, setupmode::kStore);
  scptif(a0, a1, setupmode::kStore);
  scptend(101, setupmode::kStore);
  Ptblock& b = ptblock;
  b.pt = b.pti - b.ptd;
  for (b.ipt = 1; b.ipt <= b.np; ++b.ipt) {
    b.pt = b.pt + b.ptd;
    cc2dbuff.xp[b.ipt - 1] = xc + r * std::cos(b.pt);
    cc2dbuff.yp[b.ipt - 1] = yc + r * std::sin(b.pt);
  }
  usline(cc2dbuff.xp, cc2dbuff.yp, b.np);
}

void uscircle(float xc, float yc, float r, int32_t n) { usacircle(xc, yc, r, 0.0f, anglerad(7), n); }

void usarrow1(const float* x0, const float* y0, const float* x1, const float* y1, int32_t n) {
  // The points of one arrow: the shaft (tail, end of shaft) and the head
  // (two base corners, tip, first corner again).
  float xs[6];
  float ys[6];
  for (int32_t i = 0; i < n; ++i) {
    const float dx = 0.6f * (x1[i] - x0[i]);
    const float dy = 0.6f * (y1[i] - y0[i]);
    const float sx = x0[i] + dx;
    const float sy = y0[i] + dy;
    const float hx = -0.25f * dy;
    const float hy = 0.25f * dx;
    xs[0] = x0[i];
    ys[0] = y0[i];
    xs[1] = sx;
    ys[1] = sy;
    usline(xs, ys, 2);
    xs[2] = sx + hx;
    ys[2] = sy + hy;
    xs[3] = sx - hx;
    ys[3] = sy - hy;
    xs[4] = x1[i];
    ys[4] = y1[i];
    xs[5] = xs[2];
    ys[5] = ys[2];
    usline(xs + 2, ys + 2, 4);
  }
}

// Stereonet drawing on the current subplot: great circles, axes and the
// net frame.
#include "stereo/drawing.h"

#include <cmath>
#include <cstdlib>

#include "console/setupmode.h"
#include "curves/figures.h"
#include "curves/runpoint.h"
#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "plot/plot.h"
#include "stereo/setups.h"
#include "stereo/stereoproj.h"

namespace {

// Frame and symbol constants, in units of the primitive circle's radius.
constexpr float kTickIn = 1.02f;
// Ticks run radially from 1.02 to 1.08 radii, just outside the primitive circle.
constexpr float kTickOut = 1.08f;
// A direction label whose projected x or y passes 0.9 of the radius is pushed outward by
// kLabelShift.
constexpr float kLabelThreshold = 0.9f;
constexpr float kLabelShift = 0.1f;
// This is the length, in radii, of the bar or arrow drawn for symbol codes 100 and 101.
constexpr float kRadialLength = 0.2f;
constexpr float kHexagonWidth = 0.08f;
// A projected radius below this counts as a vertical axis, which has no direction to draw, so only
// the hexagon is plotted.
constexpr float kVerticalRadius = 1e-5f;

// Direction drawn for an axis: a downward (or horizontal) axis as it is, an
// upward one at its opposite direction.
struct AxisPoint {
  float az, pl;
  // When set, the caller picks the alternate symbol, or a bar pointing inward.
  bool upward;
};

AxisPoint lowerHemisphere(float az, float pl) {
  // A negative plunge is made positive and the azimuth is shifted by anglerad(5), so the point
  // lies on the drawn hemisphere.
  if (pl < 0.0f) return {az + anglerad(5), -pl, true};
  return {az, pl, false};
}

// spron takes its outputs first. Here it is used on a single point.
void projectOne(float az, float pl, float& x, float& y) { spron(&x, &y, &az, &pl, 1); }

// Label 1 or 2 at the projected direction (azimuth az, plunge 0), outside
// the circle.
void directionLabel(float az, const std::string& label) {
  float x = 0.0f, y = 0.0f;
  projectOne(az, 0.0f, x, y);
  int32_t just = -6;
  // A label projected at (1, 0) moves to (1.1, 0) with alignment -5. Labels inside both thresholds
  // keep -6 and are not moved.
  if (x > kLabelThreshold) {
    x += kLabelShift;
    just = -5;
  } else if (y > kLabelThreshold) {
    y += kLabelShift;
    just = -2;
  }
  stextalign(just, setupmode::kStore);
  ustext2(x, y, label);
}

struct CornerLabel {
  float x, y;
  int32_t just;
};
// Frame label i (from 2) uses entry i-2: the two right-hand corners get alignment -5 and the two
// left-hand ones -7.
const CornerLabel kCorners[4] = {
    {0.5f, 1.0f, -5}, {0.5f, -1.0f, -5}, {-0.5f, -1.0f, -7}, {-0.5f, 1.0f, -7}};

}  // namespace

void dspgcfadn(const float* strike, const float* dip, int32_t n) {
  int32_t np = dspgcbk.npgc;
  scptnp(np, setupmode::kStore);
  // Whatever count scptnp leaves in np is written back to the block, which keeps it as the count
  // in use.
  dspgcbk.npgc = np;
  float a = 0.0f, b = anglerad(5);
  scptif(a, b, setupmode::kStore);
  scptend(101, setupmode::kStore);
  // The number of points is read from ptblock after the set-up, not from the requested count. The
  // circle points are cos and sin of ptd steps from 0.
  np = ptblock.np;
  float* xp = cc2dbuff.xp;
  float* yp = cc2dbuff.yp;
  for (int32_t ipt = 1; ipt <= np; ++ipt) {
    ptblock.ipt = ipt;
    ptblock.pt = ptblock.ptd * static_cast<float>(ipt - 1);
    xp[ipt - 1] = std::cos(ptblock.pt);
    yp[ipt - 1] = std::sin(ptblock.pt);
  }
  float* xe = cc3dbuff.xe;
  float* ye = cc3dbuff.ye;
  float* ze = cc3dbuff.ze;
  for (int32_t i = 0; i < n; ++i) {
    const float cs = std::cos(strike[i]), ss = std::sin(strike[i]);
    const float cd = std::cos(dip[i]), sd = std::sin(dip[i]);
    for (int32_t k = 0; k < np; ++k) {
      // Each circle point is placed on the plane spanned by the strike direction (cs, ss, 0) and
      // the down-dip direction (-cd·ss, cd·cs, sd). With strike 0 and dip π/2, this gives (xp, 0,
      // yp), a vertical plane.
      xe[k] = cs * xp[k] - (cd * ss) * yp[k];
      ye[k] = (cd * cs) * yp[k] + ss * xp[k];
      ze[k] = sd * yp[k];
    }
    // Both calls write in place over the shared 3-D buffers, so those buffers hold only the last
    // plane afterwards.
    cc2lln(xe, ye, xe, ye, ze, np);
    spron(xe, ye, xe, ye, np);
    usline(xe, ye, np);
  }
}

void dspaxfapn2(const float* az, const float* pl, int32_t n) {
  int32_t savedType = 0;
  float savedSize = 0.0f;
  ssymboltype(savedType, setupmode::kFetch);
  ssymbolsize(savedSize, setupmode::kFetch);
  const int32_t s = dspaxbk.istdsymb;
  const int32_t alt = dspaxbk.ialtsymb;
  // Codes from -99 to 99 are plain symbols. Codes 100 and 101 draw a bar or an arrow, and any
  // other code draws nothing.
  if (s >= -99 && s <= 99) {
    for (int32_t i = 0; i < n; ++i) {
      const AxisPoint p = lowerHemisphere(az[i], pl[i]);
      int32_t type = p.upward ? alt : s;
      ssymboltype(type, setupmode::kStore);
      float x = 0.0f, y = 0.0f;
      projectOne(p.az, p.pl, x, y);
      ussymbol(&x, &y, 1);
    }
  } else if (s == 100 || s == 101) {
    int32_t hexagon = 6;
    ssymboltype(hexagon, setupmode::kStore);
    float ux[2] = {0.0f, kHexagonWidth}, uy[2] = {0.0f, kHexagonWidth};
    float cx[2], cy[2];
    us2cm(cx, cy, ux, uy, 2);
    // The symbol size is the width in cm of kHexagonWidth user units along x.
    float size = std::fabs(cx[1] - cx[0]);
    ssymbolsize(size, setupmode::kStore);
    for (int32_t i = 0; i < n; ++i) {
      const AxisPoint p = lowerHemisphere(az[i], pl[i]);
      const float len = p.upward ? -kRadialLength : kRadialLength;
      float x = 0.0f, y = 0.0f;
      projectOne(p.az, p.pl, x, y);
      const float r = std::sqrt(x * x + y * y);
      if (r < kVerticalRadius) {
        ussymbol(&x, &y, 1);
        continue;
      }
      // This scales the point so its radius grows by len. For example, r = 0.5 gives f = 1.4 and
      // an end at 0.7; an upward axis gives f = 0.6 and an end at 0.3.
      const float f = 1.0f + len / r;
      float x2 = f * x, y2 = f * y;
      if (s == 100) {
        const float lx[2] = {x, x2}, ly[2] = {y, y2};
        usline(lx, ly, 2);
      } else {
        usarrow1(&x, &y, &x2, &y2, 1);
      }
    }
  }
  // The saved type and size are restored so the caller's symbol settings survive.
  ssymboltype(savedType, setupmode::kStore);
  ssymbolsize(savedSize, setupmode::kStore);
}

void repstereo() {
  float savedAngle = 0.0f;
  int32_t savedJust = 0;
  stextangle(savedAngle, setupmode::kFetch);
  stextalign(savedJust, setupmode::kFetch);
  float zero = 0.0f;
  stextangle(zero, setupmode::kStore);

  uscircle(0.0f, 0.0f, 1.0f, stefram2.npcircle);
  if (stefram2.ldrawaxis) {
    const float a[2] = {-1.0f, 1.0f}, o[2] = {0.0f, 0.0f};
    usline(a, o, 2);
    usline(o, a, 2);
  }
  if (stefram2.ldrawtics) {
    // For each a from 0 to 40, the eight reflections together reach every multiple of 10°. For
    // example, a = 10 gives 10, 80, 170, 280, 190, 260, 350 and 100.
    for (int32_t deg10 = 0; deg10 <= 40; deg10 += 10) {
      const float t = rad(static_cast<float>(deg10));
      const float c = std::cos(t), s = std::sin(t);
      const float tc[2] = {kTickIn * c, kTickOut * c};
      const float ts[2] = {kTickIn * s, kTickOut * s};
      const float mc[2] = {-tc[0], -tc[1]};
      const float ms[2] = {-ts[0], -ts[1]};
      // Angles a, 90 - a, 180 - a, 270 + a, 180 + a, 270 - a, 360 - a, 90 + a.
      const float* ticks[8][2] = {{tc, ts}, {ts, tc}, {mc, ts}, {ts, mc},
                                  {mc, ms}, {ms, mc}, {tc, ms}, {ms, tc}};
      for (const auto& tk : ticks) usline(tk[0], tk[1], 2);
    }
  }
  if (stefram2.llabel[0]) directionLabel(0.0f, stefram2.label[0]);
  if (stefram2.llabel[1]) directionLabel(kHalfPi, stefram2.label[1]);
  for (int32_t i = 2; i < kNbFrameLabels; ++i) {
    if (!stefram2.llabel[i]) continue;
    const CornerLabel& k = kCorners[i - 2];
    int32_t just = k.just;
    stextalign(just, setupmode::kStore);
    // Corner labels are cut to 10 characters.
    ustext2(k.x, k.y, stefram2.label[i].substr(0, 10));
  }
  // Restoring here undoes the alignments set by directionLabel and the corner labels.
  stextangle(savedAngle, setupmode::kStore);
  stextalign(savedJust, setupmode::kStore);
}

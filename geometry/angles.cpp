// Angle constants and degree/radian conversions.
#include "geometry/angles.h"

#include <cmath>

#include "console/banners.h"
#include "console/conout.h"

AngleBlock<6> trig;
AngleBlock<9> anglerad;
AngleBlock<7> angleradi;
AngleBlock<7> anglerads;

void trigoset() {
  static const RoutineId id("trigoset", " 7.2", "2012-05-04");
  const float eps = 1e-5f;
  submenuhead(id);
  con::out(Line("Initializing /trig/ block"));
  float* t = trig.v;
  // pi/2 is the seed; pi, pi/4 and pi/180 follow from it in single precision, so trig(1) is
  // exactly twice kHalfPi.
  t[1] = kHalfPi;
  t[0] = 2.0f * t[1];
  t[2] = 0.5f * t[1];
  t[3] = t[1] / 90.0f;
  t[4] = -eps + t[1];
  t[5] = eps + t[1];

  con::out(Line("Initializing /anglerad/ block"));
  float* a = anglerad.v;
  // anglerad takes pi from trig(1), so trig must be filled first; a[4] is element 5.
  a[4] = t[0];
  a[2] = 0.5f * a[4];
  a[1] = a[4] / 3.0f;
  a[0] = 0.25f * a[4];
  a[3] = 0.25f * (3.0f * a[4]);
  a[5] = 0.5f * (3.0f * a[4]);
  a[6] = 2.0f * a[4];
  for (int k = 0; k < 7; ++k) {
    angleradi.v[k] = -eps + a[k];
    anglerads.v[k] = eps + a[k];
  }
  // These are set after the loop, so the two degree factors get no shifted copies in angleradi or
  // anglerads.
  a[7] = a[4] / 180.0f;
  a[8] = 180.0f / a[4];
}

// Before trigoset runs, anglerad is zero and both conversions return 0.
float rad(float x) { return x * anglerad(8); }
float deg(float x) { return x * anglerad(9); }

void deg2rad(float* out, const float* in, int32_t n) {
  const float f = anglerad(8);
  for (int32_t i = 0; i < n; ++i) out[i] = f * in[i];
}

void rad2deg(float* out, const float* in, int32_t n) {
  const float f = anglerad(9);
  for (int32_t i = 0; i < n; ++i) out[i] = f * in[i];
}

void xy2t(float* t, const float* x, const float* y, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    const float xi = x[i];
    const float yi = y[i];
    float r;
    if (xi > 0.0f) {
      r = std::atan(yi / xi);
    } else if (xi == 0.0f) {
      r = yi >= 0.0f ? kHalfPi : -kHalfPi;
    } else if (xi < 0.0f) {
      // For x < 0 the arc tangent lands in the opposite half-plane and is moved by pi: (-1, 1)
      // gives -pi/4 + pi = 3pi/4.
      const float a = std::atan(yi / xi);
      r = yi >= 0.0f ? a + anglerad(5) : a - anglerad(5);
    } else {
      r = xi;  // x is not a number: so is the angle
    }
    t[i] = r;
  }
}

// Longitude-latitude points, unit vectors on the sphere and the change of
// frame between the geographic and a rotated frame.
#include "geometry/lonlat.h"

#include <cmath>
#include <vector>

#include "console/banners.h"
#include "console/conout.h"
#include "console/fields.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "geometry/algebra.h"
#include "geometry/angles.h"

A2bBlock a2b;

using con::out;

namespace {

// Arc sine of a component that rounding may have pushed just beyond 1.
float asinClamped(float v) {
  if (v > 1.0f) v = 1.0f;
  if (v < -1.0f) v = -1.0f;
  return std::asin(v);
}

}  // namespace

void ll2ccn(float* x, float* y, float* z, const float* lon, const float* lat, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    // Both angles are read before any output is written, so x, y or z may share storage with lon
    // or lat.
    const float l = lon[i];
    const float b = lat[i];
    const float c = std::cos(b);
    x[i] = std::cos(l) * c;
    y[i] = std::sin(l) * c;
    z[i] = std::sin(b);
  }
}

void cc2lln(float* lon, float* lat, const float* x, const float* y, const float* z, int32_t n) {
  static const RoutineId id("cc2lln", " 3.3", "22-04-2009");
  for (int32_t i = 0; i < n; ++i) {
    float vx = x[i];
    float vy = y[i];
    float vz = z[i];
    // The squared length is tested first, so a vector whose squared length is within 5e-5 of 1 is
    // used as it is, without a square root.
    const float q = (vx * vx + vy * vy) + vz * vz;
    if (std::fabs(q - 1.0f) > 5e-5f) {
      const float r = std::sqrt(q);
      // Between that bound and 1e-4 on the length, the vector is rescaled silently; beyond 1e-4 a
      // warning comes first.
      if (std::fabs(r - 1.0f) > 1e-4f) {
        warninghead(id);
        out(Line("Expecting unitary V = (Vx,Vy,Vz)"));
        out(Line("Loop final   index =").i(n, 6));
        out(Line("Loop current index =").i(i + 1, 6));
        out(Line("Vx =").f(vx, 8, 4).a("Vy =").f(vy, 8, 4).a("Vz =").f(vz, 8, 4));
        out(Line("||V|| =").f(r, 8, 4));
        out(Line("V is not unitary"));
        // The zero vector reaches this branch because q = 0 fails both tolerances.
        if (r == 0.0f) {
          // The zero vector has no direction.
          out(Line("==> Cannot normalize: longitude = latitude = 0"));
          warningtail00();
          lon[i] = 0.0f;
          lat[i] = 0.0f;
          continue;
        }
        out(Line("==> Normalizing it to 1"));
        warningtail00();
      }
      vx = vx / r;
      vy = vy / r;
      vz = vz / r;
    }
    float l;
    // This follows the quadrant rule of xy2t, except that a vector on the z axis (x = y = 0) gets
    // longitude 0 rather than pi/2.
    if (vx > 0.0f) {
      l = std::atan(vy / vx);
    } else if (vx < 0.0f) {
      const float a = std::atan(vy / vx);
      l = vy >= 0.0f ? a + anglerad(5) : a - anglerad(5);
    } else if (vy > 0.0f) {
      l = kHalfPi;
    } else if (vy < 0.0f) {
      l = -kHalfPi;
    } else {
      l = 0.0f;
    }
    lon[i] = l;
    // Rescaling can leave z a rounding step above 1 in magnitude, which asin alone would turn into
    // a NaN.
    lat[i] = asinClamped(vz);
  }
}

void cca2ccb(float* xb, const float* xa) {
  // Row i of ab is multiplied by xa, and the results are gathered in xtmp so that xb may be xa.
  float xtmp[3];
  for (int i = 1; i <= 3; ++i) {
    float s = 0.0f;
    for (int k = 1; k <= 3; ++k) s = s + a2b.ab[cm(i, k, 3)] * xa[k - 1];
    xtmp[i - 1] = s;
  }
  for (int i = 0; i < 3; ++i) xb[i] = xtmp[i];
}

void lla2llb(float* lonb, float* latb, const float* lona, const float* lata, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    float v[3];
    ll2ccn(&v[0], &v[1], &v[2], &lona[i], &lata[i], 1);
    // This runs in place because cca2ccb builds its result in a temporary.
    cca2ccb(v, v);
    cc2lln(&lonb[i], &latb[i], &v[0], &v[1], &v[2], 1);
    // The latitude from both components: its arc sine loses the angle near
    // the pole of frame b, where the sine is within rounding of 1.
    latb[i] = std::atan2(v[2], std::sqrt(v[0] * v[0] + v[1] * v[1]));
  }
}

void smatab33(float* aba, int32_t inter) {
  static const RoutineId id("smatab33", " 1.0", "30-08-2002");
  if (setupmode::takesStored(inter)) {
    for (int k = 0; k < 9; ++k) aba[k] = a2b.ab[k];
  } else if (setupmode::resets(inter)) {
    // k = 0, 4 and 8 are the diagonal entries of a column-major 3x3 matrix.
    for (int k = 0; k < 9; ++k) aba[k] = (k % 4 == 0) ? 1.0f : 0.0f;
    con::headed(id, {Line("INITIALIZING Ab matrix: Ab = Identity")});
  }
  if (setupmode::showsMenu(inter)) {
    for (;;) {
      std::vector<Line> body = {con::rule(), Line("Ab MATRIX SET UP"), con::rule()};
      // Items 1..9 row by row.
      for (int item = 1; item <= 9; ++item) {
        // Items map to row and column row by row: item 6 is (2, 3), stored at cm(2, 3, 3) = 7.
        const int i = (item - 1) / 3 + 1;
        const int j = (item - 1) % 3 + 1;
        const std::string label =
            "Ab(" + fld::Imin(i) + "," + fld::Imin(j) + ")....." + fld::Imin(item);
        body.push_back(Line(label).f(aba[cm(i, j, 3)], 8, 3));
      }
      const int32_t ic = con::menu(id, body, con::MenuEnd{{"UPDATE & EXIT ........99"}});
      int ierr = 0;
      // 99 is the only way out of the menu; any other answer outside 1..9 gives a warning and
      // shows the menu again.
      if (ic == 99) break;
      if (ic >= 1 && ic <= 9) {
        const int i = (ic - 1) / 3 + 1;
        const int j = (ic - 1) % 3 + 1;
        float& e = aba[cm(i, j, 3)];
        const std::string text = "aba(" + fld::Imin(i) + "," + fld::Imin(j) + ")";
        inrealdef(e, text, e, ierr);
      } else {
        con::warning(id, {Line("UNKNOWN ANSWER !"), Line("==> BACK TO MENU WITHOUT ACTION")});
      }
    }
  }
  // Every path reaches this copy, so ab always ends equal to aba.
  for (int k = 0; k < 9; ++k) a2b.ab[k] = aba[k];
}

// Azimuthal formulas on the sphere, polar and oblique.
#include <algorithm>
#include <cmath>

#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "projection/formulas/formulas.h"
#include "projection/projections.h"

using projf::eachPoint;

namespace {

// A point at distance rho from the centre of the polar frame: longitude 0
// down the page, 90 degrees east to the right.
void polarPlace(float rho, float lam, float& X, float& Y) {
  X = rho * std::sin(lam);
  Y = -rho * std::cos(lam);
}

// Components (u, v, w) of a point in the frame of the oblique centre: u
// towards the south of the centre, v towards its east, w the centre.
void obliqueComponents(float lam, float phi, float c[3]) {
  float g[3];
  ll2ccn(&g[0], &g[1], &g[2], &lam, &phi, 1);
  cca2ccb(c, g);
}

// Scale of the vertical perspective for the component w along the axis of
// view; the viewpoint itself (on the sphere when the angle of view is 180
// degrees) has no image and is drawn at the centre.
float perspectiveScale(float w, float cosa2, float sina2) {
  const float den = 1.0f - w * sina2;
  return den != 0.0f ? cosa2 / den : 0.0f;
}

}  // namespace

void lazea2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float a = llpparam.angp;
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    polarPlace(std::sin(0.5f * std::min(a, kHalfPi - phi)), lam, X, Y);
  });
}

void inverspsll(float* x, float* y, const float* lon, const float* lat, int32_t n, float angp,
                float x0, float y0) {
  const float atAntipode = anglerad(5) - projf::kAtAntipode;
  eachPoint(x, y, lon, lat, n, x0, y0, [&](float lam, float phi, float& X, float& Y) {
    // The antipode of the centre goes to infinity. Its half-distance would
    // round onto the single-precision right angle, just above the true one,
    // whose tangent is large and negative (the point would land far out on
    // the opposite side); next to it, the rounding of the frame change
    // would choose the direction.
    const float d = std::min(kHalfPi - phi, angp);
    if (d >= atAntipode) {
      X = projf::kFar;
      Y = projf::kFar;
      return;
    }
    polarPlace(std::tan(0.5f * d), lam, X, Y);
  });
}

void orthogpsll(float* x, float* y, const float* lon, const float* lat, int32_t n, float angp,
                float x0, float y0) {
  eachPoint(x, y, lon, lat, n, x0, y0, [&](float lam, float phi, float& X, float& Y) {
    polarPlace(std::sin(std::min(kHalfPi - phi, angp)), lam, X, Y);
  });
}

void orthobl2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    float c[3];
    obliqueComponents(lam, phi, c);
    X = c[1];
    Y = -c[0];
  });
}

void spers2() {
  const float half = llpparam.angp / 2.0f;
  llpparam.perspSinHalf() = std::sin(half);
  llpparam.perspCosHalf() = std::cos(half);
}

void perspvpsll2(float* x, float* y, const float* lon, const float* lat, int32_t n, float cosa2,
                 float sina2, float x0, float y0) {
  eachPoint(x, y, lon, lat, n, x0, y0, [&](float lam, float phi, float& X, float& Y) {
    const float k = perspectiveScale(std::sin(phi), cosa2, sina2);
    const float cp = std::cos(phi);
    X = k * std::sin(lam) * cp;
    Y = -k * std::cos(lam) * cp;
  });
}

void persobl2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float sina2 = llpparam.perspSinHalf();
  const float cosa2 = llpparam.perspCosHalf();
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    float c[3];
    obliqueComponents(lam, phi, c);
    const float k = perspectiveScale(c[2], cosa2, sina2);
    X = k * c[1];
    Y = -k * c[0];
  });
}

void gnomopsll(float* x, float* y, const float* lon, const float* lat, int32_t n, float x0,
               float y0) {
  eachPoint(x, y, lon, lat, n, x0, y0, [&](float lam, float phi, float& X, float& Y) {
    const float s = std::sin(phi);
    const float rho = s != 0.0f ? projf::capFar(std::cos(phi) / s) : projf::kFar;
    polarPlace(rho, lam, X, Y);
  });
}

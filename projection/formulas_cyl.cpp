// Cylindrical and pseudocylindrical formulas, Van der Grinten, and the
// meridian distance on the ellipsoid.
#include <algorithm>
#include <cmath>

#include "geometry/angles.h"
#include "projection/formulas.h"
#include "projection/projections.h"

using projf::capFar;
using projf::eachPoint;
using projf::kFar;

namespace {

// Auxiliary angle of the Mollweide projection (degrees) for the latitudes
// 0, 1, ..., 90 degrees, and 90 again.
const float rmolle[92] = {
    0.0f,  0.8f,  1.6f,  2.4f,  3.1f,  3.9f,  4.7f,  5.5f,  6.3f,  7.1f,  7.9f,  8.7f,  9.4f,
    10.2f, 11.0f, 11.8f, 12.6f, 13.4f, 14.2f, 15.0f, 15.8f, 16.6f, 17.4f, 18.2f, 19.0f, 19.8f,
    20.6f, 21.4f, 22.2f, 23.0f, 23.8f, 24.6f, 25.5f, 26.3f, 27.1f, 27.9f, 28.7f, 29.6f, 30.4f,
    31.2f, 32.1f, 32.9f, 33.8f, 34.6f, 35.5f, 36.3f, 37.2f, 38.0f, 38.9f, 39.8f, 40.6f, 41.5f,
    42.4f, 43.3f, 44.2f, 45.1f, 46.0f, 46.9f, 47.8f, 48.7f, 49.7f, 50.6f, 51.6f, 52.5f, 53.5f,
    54.5f, 55.5f, 56.5f, 57.5f, 58.5f, 59.5f, 60.6f, 61.6f, 62.7f, 63.8f, 65.0f, 66.1f, 67.3f,
    68.5f, 69.7f, 71.0f, 72.3f, 73.6f, 75.0f, 76.5f, 78.1f, 79.7f, 81.5f, 83.5f, 85.9f, 90.0f,
    90.0f};

float meridianDistance(float phi) {
  const EllipsoidBlock& e = ellipsoid;
  return e.cm0 * phi + e.cm2 * std::sin(2.0f * phi) + e.cm4 * std::sin(4.0f * phi) +
         e.cm6 * std::sin(6.0f * phi);
}

// Square root of a quantity that is not negative but for rounding.
float rootPos(float v) { return std::sqrt(std::max(v, 0.0f)); }

}  // namespace

float projf::mercatorOrdinate(float phi) {
  const float halfpi = anglerad(3);
  if (phi >= halfpi) return kFar;
  if (phi <= -halfpi) return -kFar;
  const float t = std::tan(anglerad(1) + phi / 2.0f);
  if (!(t > 0.0f)) return kFar;  // the sum rounded onto pi/2
  return capFar(std::log(t));
}

void lat2disel(float* m, const float* lat, int32_t n) {
  for (int32_t i = 0; i < n; ++i) m[i] = meridianDistance(lat[i]);
}

void tm2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float lam0 = llpparam.lonp1;
  const float halfpi = anglerad(3);
  const float lo = angleradi(3);
  const float hi = anglerads(3);
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    const float dl = lam - lam0;
    const float b = std::sin(dl) * std::cos(phi);
    if (std::fabs(b) < 1.0f) {
      X = 0.5f * std::log((1.0f + b) / (1.0f - b));
    } else {
      X = b > 0.0f ? kFar : -kFar;
    }
    const float adl = std::fabs(dl);
    const bool inside = std::fabs(phi) < lo;
    if (adl < lo) {
      Y = inside ? std::atan(std::tan(phi) / std::cos(dl)) : (phi > 0.0f ? halfpi : -halfpi);
    } else if (adl <= hi) {
      Y = phi == 0.0f ? 0.0f : (phi > 0.0f ? halfpi : -halfpi);
    } else {
      Y = inside ? std::atan(std::tan(phi) / std::cos(dl)) + anglerad(5)
                 : (phi > 0.0f ? halfpi : anglerad(6));
    }
  });
}

void tme2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float lam0 = llpparam.lonp1;
  const float e2 = ellipsoid.ecc2;
  const float ep2 = ellipsoid.eccp2;
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    const float s = std::sin(phi);
    const float c = std::cos(phi);
    const float tn = std::tan(phi);
    const float nn = 1.0f / std::sqrt(1.0f - e2 * s * s);
    const float t = tn * tn;
    const float cc = ep2 * c * c;
    const float a = (lam - lam0) * c;
    const float a2 = a * a;
    const float a3 = a2 * a;
    const float a4 = a2 * a2;
    const float a5 = a4 * a;
    const float a6 = a4 * a2;
    const float m = meridianDistance(phi);
    X = nn * (a + (1.0f - t + cc) * a3 / 6.0f +
              (5.0f - 18.0f * t + t * t + 72.0f * cc - 58.0f * ep2) * a5 / 120.0f);
    Y = m + nn * tn *
                (a2 / 2.0f + (5.0f - t + 9.0f * cc + 4.0f * cc * cc) * a4 / 24.0f +
                 (61.0f - 58.0f * t + t * t + 600.0f * cc - 330.0f * ep2) * a6 / 720.0f);
  });
}

void mersphe2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    X = lam;
    Y = projf::mercatorOrdinate(phi);
  });
}

void merel2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float e = ellipsoid.ecc;
  const float halfe = e / 2.0f;
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    X = lam;
    const float sph = projf::mercatorOrdinate(phi);
    if (std::fabs(sph) >= kFar) {
      Y = sph;
      return;
    }
    const float es = e * std::sin(phi);
    Y = sph + halfe * std::log((1.0f - es) / (1.0f + es));
  });
}

void lcnesphe2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    X = lam;
    Y = std::sin(phi);
  });
}

void sanflamsph2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    X = lam * std::cos(phi);
    Y = phi;
  });
}

void mollw2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float lam0 = llpparam.lonp1;
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    const float d = deg(phi);
    const float ad = std::fabs(d);
    // Integer degree below |d|, at most 90 (beyond the pole the table's
    // last two entries hold the angle at 90).
    const int i = ad < 90.0f ? static_cast<int>(ad) : 90;
    float th = rmolle[i] + (rmolle[i + 1] - rmolle[i]) * (ad - static_cast<float>(i));
    if (d < 0.0f) th = -th;
    const float t = rad(th);
    X = 0.63661975f * (lam - lam0) * std::cos(t);
    Y = std::sin(t);
  });
}

namespace {

// Van der Grinten's construction for a point off the equator, the central
// meridian and the poles: p = |latitude|, a = |longitude difference|. Near
// the equator the parallel's circle grows without bound and its radius
// comes from a small difference of nearly equal heights, so the
// construction runs in double with those differences rearranged.
void vanDerGrintenCircles(float pf, float af, float& X, float& Y) {
  const double pi = anglerad(5);
  const double p = pf;
  const double a = af;
  // Where the parallel meets the bounding circle (q, s) and the central
  // meridian (t); s - t in a form free of cancellation.
  const double s = p / (pi - p);
  const double q2 = 1.0 - s * s;
  const double root = std::sqrt(std::max(0.0, 1.0 - 4.0 * p * p / (pi * pi)));
  const double t = (2.0 * p / pi) / (1.0 + root);
  const double st =
      2.0 * p * p * (1.0 - 2.0 * p / (pi * (1.0 + root))) / ((pi - p) * pi * (1.0 + root));
  if (st <= 0.0) {
    X = static_cast<float>(a / pi);
    Y = 0.0f;
    return;
  }
  const double rp = 0.5 * (q2 + st * st) / st;
  const double rm = 0.5 * (1.0 / pi) * (pi * pi / a + a);
  const double off = rm - a / pi;
  const double dd = std::sqrt((rp + t) * (rp + t) + off * off);
  const double u = (rp + t) / dd;
  const double v = off / dd;
  // dd^2 - rp^2 without the square of the large radius.
  const double c = (rm * rm + (2.0 * rp * t + t * t + off * off)) / (2.0 * rm * dd);
  const double w = std::sqrt(std::fabs(1.0 - c * c));
  Y = static_cast<float>((u * c - w * v) * rm);
  X = static_cast<float>((w * u + c * v) * rm - off);
}

}  // namespace

void grinte2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float lam0 = llpparam.lonp1;
  const float pi = anglerad(5);
  const float halfpi = anglerad(3);
  const float halfdeg = rad(0.5f);
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    float dl = lam - lam0;
    if (std::fabs(dl) < halfdeg) dl = 0.0f;
    // Latitudes beyond a pole are drawn at the pole.
    const float p = std::min(std::fabs(phi), halfpi);
    const float a = std::fabs(dl);
    // Where the parallel meets the central meridian.
    auto meridianMeet = [&]() {
      const float r = 2.0f * p / pi;
      return r / (1.0f + rootPos(1.0f - r * r));
    };
    X = 0.0f;
    Y = 0.0f;
    if (p == 0.0f) {
      X = a / pi;
    } else if (dl == 0.0f) {
      Y = meridianMeet();
    } else if (std::fabs(p - halfpi) <= 1e-5f) {
      Y = 1.0f;
    } else {
      vanDerGrintenCircles(p, a, X, Y);
    }
    X = dl > 0.0f ? X : -X;
    Y = phi >= 0.0f ? Y : -Y;
  });
}

// Cylindrical and pseudocylindrical formulas, Van der Grinten, and the
// meridian distance on the ellipsoid.
#include <algorithm>
#include <cmath>

#include "geometry/angles.h"
#include "projection/formulas/formulas.h"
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
  if (phi >= kHalfPi) return kFar;
  if (phi <= -kHalfPi) return -kFar;
  const float t = std::tan(kQuarterPi + phi / 2.0f);
  if (!(t > 0.0f)) return kFar;  // the sum rounded onto pi/2
  return capFar(std::log(t));
}

void lat2disel(float* m, const float* lat, int32_t n) {
  for (int32_t i = 0; i < n; ++i) m[i] = meridianDistance(lat[i]);
}

void tm2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float lam0 = llpparam.lonp1;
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
      Y = inside ? std::atan(std::tan(phi) / std::cos(dl)) : (phi > 0.0f ? kHalfPi : -kHalfPi);
    } else if (adl <= hi) {
      Y = phi == 0.0f ? 0.0f : (phi > 0.0f ? kHalfPi : -kHalfPi);
    } else {
      // The far side of the globe: the northern half above the North Pole,
      // the southern half below the South Pole, so that each pole is one
      // place whatever the meridian it is met along.
      const float pi = phi < 0.0f ? -anglerad(5) : anglerad(5);
      Y = inside ? std::atan(std::tan(phi) / std::cos(dl)) + pi : (phi > 0.0f ? kHalfPi : -kHalfPi);
    }
  });
}

namespace {

// Coefficients of Krueger's series for the transverse Mercator of the
// ellipsoid, to the sixth power of the third flattening n = (a - b)/(a + b):
// the rectifying radius A (equatorial radius 1) and the alphas that take
// the transverse Mercator of the conformal sphere (xi', eta') to that of
// the ellipsoid, xi + i eta = z + sum alpha_j sin(2 j z) with z = xi' + i eta'.
struct Krueger {
  double e;  // eccentricity
  double a;  // rectifying radius over the equatorial one
  double alpha[6];
};

Krueger kruegerOf(float ecc2) {
  const double e2 = ecc2;
  const double root = std::sqrt(1.0 - e2);  // b / a
  const double n = (1.0 - root) / (1.0 + root);
  const double n2 = n * n;
  Krueger k{};
  k.e = std::sqrt(e2);
  k.a = (1.0 + n2 * (1.0 / 4 + n2 * (1.0 / 64 + n2 / 256))) / (1.0 + n);
  const double c[6][6] = {
      {1.0 / 2, -2.0 / 3, 5.0 / 16, 41.0 / 180, -127.0 / 288, 7891.0 / 37800},
      {0, 13.0 / 48, -3.0 / 5, 557.0 / 1440, 281.0 / 630, -1983433.0 / 1935360},
      {0, 0, 61.0 / 240, -103.0 / 140, 15061.0 / 26880, 167603.0 / 181440},
      {0, 0, 0, 49561.0 / 161280, -179.0 / 168, 6601661.0 / 7257600},
      {0, 0, 0, 0, 34729.0 / 80640, -3418889.0 / 1995840},
      {0, 0, 0, 0, 0, 212378941.0 / 319334400},
  };
  for (int j = 0; j < 6; ++j) {
    double s = 0.0;
    for (int p = 5; p >= 0; --p) s = s * n + c[j][p];
    k.alpha[j] = s * n;
  }
  return k;
}

// The series holds the map to 1e-5 of the equatorial radius (against the
// exact transverse Mercator, the meridian arc continued to complex
// latitudes) while the abscissa eta' on the conformal sphere stays within
// this bound: to 79.4 degrees from the central meridian on the equator,
// from 10.6 degrees of latitude on along the meridians 90 degrees away.
// Its terms grow like exp(2 j |eta'|); beyond the bound the ones it leaves
// out (from the seventh power of n on) pass 1e-5: 2e-5 at 80 degrees on
// the equator, 1e-4 at 81.
constexpr double kKruegerEdge = 2.38;

// The ellipsoidal transverse Mercator of one point, dl the longitude from
// the central meridian; false where the series does not hold.
bool kruegerPoint(const Krueger& k, double dl, double phi, double& X, double& Y) {
  double sl = std::sin(dl);
  double cl = std::cos(dl);
  // A latitude beyond a pole is the point across it, half a turn round.
  if (std::cos(phi) < 0.0) {
    sl = -sl;
    cl = -cl;
  }
  // Conformal latitude through the isometric one: tan chi = sinh psi.
  const double s = std::sin(phi);
  const double psi = std::atanh(s) - k.e * std::atanh(k.e * s);
  const double tchi = std::sinh(psi);
  // The transverse Mercator of the conformal sphere.
  const double xi1 = std::atan2(tchi, cl);
  const double eta1 = std::asinh(sl / std::hypot(tchi, cl));
  if (!(std::fabs(eta1) <= kKruegerEdge)) return false;
  // Clenshaw's sum of alpha_j sin(2 j z), z = xi' + i eta', in complex
  // arithmetic written out: b_j = alpha_j + 2 cos(2z) b_(j+1) - b_(j+2),
  // the sum b_1 sin(2z).
  const double s2 = std::sin(2.0 * xi1);
  const double c2 = std::cos(2.0 * xi1);
  const double sh2 = std::sinh(2.0 * eta1);
  const double ch2 = std::cosh(2.0 * eta1);
  const double ar = 2.0 * c2 * ch2;
  const double ai = -2.0 * s2 * sh2;
  double br = 0.0, bi = 0.0, br2 = 0.0, bi2 = 0.0;
  for (int j = 5; j >= 0; --j) {
    const double nr = ar * br - ai * bi - br2 + k.alpha[j];
    const double ni = ar * bi + ai * br - bi2;
    br2 = br;
    bi2 = bi;
    br = nr;
    bi = ni;
  }
  const double sr = s2 * ch2;  // sin(2z)
  const double si = c2 * sh2;
  const double xi = xi1 + (br * sr - bi * si);
  const double eta = eta1 + (br * si + bi * sr);
  X = k.a * eta;
  Y = k.a * xi;
  return true;
}

}  // namespace

void tme2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float lam0 = llpparam.lonp1;
  const Krueger k = kruegerOf(ellipsoid.ecc2);
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    double xd = 0.0;
    double yd = 0.0;
    if (kruegerPoint(k, static_cast<double>(lam) - lam0, phi, xd, yd)) {
      X = static_cast<float>(xd);
      Y = static_cast<float>(yd);
    } else {
      X = kFar;
      Y = kFar;
    }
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
  const float halfdeg = rad(0.5f);
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    float dl = lam - lam0;
    if (std::fabs(dl) < halfdeg) dl = 0.0f;
    // Latitudes beyond a pole are drawn at the pole.
    const float p = std::min(std::fabs(phi), kHalfPi);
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
    } else if (std::fabs(p - kHalfPi) <= 1e-5f) {
      Y = 1.0f;
    } else {
      vanDerGrintenCircles(p, a, X, Y);
    }
    X = dl > 0.0f ? X : -X;
    Y = phi >= 0.0f ? Y : -Y;
  });
}

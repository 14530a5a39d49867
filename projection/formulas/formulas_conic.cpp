// Conic, pseudoconic and polyconic formulas with their constant set-ups.
#include <algorithm>
#include <cmath>

#include "geometry/angles.h"
#include "projection/formulas/formulas.h"
#include "projection/projections.h"

using projf::capFar;
using projf::eachPoint;
using projf::kFar;

namespace {

// tan(pi/4 - phi/2), the conformal colatitude factor of the sphere: 0 at the
// North Pole, kFar at and beyond the South Pole.
float coneBase(float phi) {
  if (phi >= kHalfPi) return 0.0f;
  if (phi <= -kHalfPi) return kFar;
  const float t = std::tan(kQuarterPi - phi / 2.0f);
  return t > 0.0f ? t : kFar;  // the difference rounded onto pi/2
}

// Lambert conformal conic from the base of a point: with the cone constant
// n, x = F t sin(n dl), y = F (1 - t cos(n dl)), t = base^n. A cone constant
// of 0 is the limiting cylinder: x = F dl, y = -F ln(base).
void lambertConic(float n, float f, float base, float dl, float& X, float& Y) {
  if (n == 0.0f) {
    X = f * dl;
    Y = capFar(-f * std::log(base));
    return;
  }
  const float t = capFar(std::pow(base, n));
  const float th = n * dl;
  X = capFar(f * t * std::sin(th));
  Y = capFar(f * (1.0f - t * std::cos(th)));
}

// ((1 - e sin phi)/(1 + e sin phi))^(e/2).
float ellipsoidFactor(float e, float s) {
  return std::pow((1.0f - e * s) / (1.0f + e * s), e / 2.0f);
}

// A standard parallel for the cone constants: one at or beyond a pole is
// taken just inside it, where the cone is still defined.
float standardParallel(float phi) {
  const float lim = angleradi(3);
  return phi > lim ? lim : (phi < -lim ? -lim : phi);
}

}  // namespace

void slcc2() {
  LlpparamBlock& p = llpparam;
  const float phi1 = standardParallel(p.latp1);
  const float phi2 = standardParallel(p.latp2);
  const float q1 = std::tan(kQuarterPi + phi1 / 2.0f);
  const float q2 = std::tan(kQuarterPi + phi2 / 2.0f);
  const float den = std::log(q2 / q1);
  // Equal parallels make the tangent cone, n = sin phi1.
  const float n = den != 0.0f ? std::log(std::cos(phi1) / std::cos(phi2)) / den : std::sin(phi1);
  p.lccN() = n;
  p.lccF() = n != 0.0f ? std::pow(q1, n) * std::cos(phi1) / n : std::cos(phi1);
}

void lcc2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float lam0 = llpparam.lonp1;
  const float cn = llpparam.lccN();
  const float f = llpparam.lccF();
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    lambertConic(cn, f, coneBase(phi), lam - lam0, X, Y);
  });
}

void slcce2() {
  LlpparamBlock& p = llpparam;
  const float e = ellipsoid.ecc;
  const float e2 = ellipsoid.ecc2;
  float t[2];
  float m[2];
  const float lat[2] = {standardParallel(p.latp1), standardParallel(p.latp2)};
  for (int i = 0; i < 2; ++i) {
    const float s = std::sin(lat[i]);
    t[i] = std::tan(kQuarterPi - lat[i] / 2.0f) / ellipsoidFactor(e, s);
    m[i] = std::cos(lat[i]) / std::sqrt(1.0f - e2 * s * s);
  }
  const float den = std::log(t[0]) - std::log(t[1]);
  const float n = den != 0.0f ? (std::log(m[0]) - std::log(m[1])) / den : std::sin(lat[0]);
  p.lccN() = n;
  p.lccF() = n != 0.0f ? m[0] / (n * std::pow(t[0], n)) : m[0];
}

void lcce2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float lam0 = llpparam.lonp1;
  const float cn = llpparam.lccN();
  const float f = llpparam.lccF();
  const float e = ellipsoid.ecc;
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    float base = coneBase(phi);
    if (base > 0.0f && base < kFar) {
      const float es = e * std::sin(phi);
      base *= std::pow((1.0f + es) / (1.0f - es), e / 2.0f);
    }
    lambertConic(cn, f, base, lam - lam0, X, Y);
  });
}

void salbesph2() {
  LlpparamBlock& p = llpparam;
  p.albersN() = std::sin(p.latp1);
  p.albersCos1() = std::cos(p.latp1);
  p.albersC() = 1.0f + p.albersN() * p.albersN();
}

void albesph2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float cn = llpparam.albersN();
  const float c1 = llpparam.albersCos1();
  const float cc = llpparam.albersC();
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    if (cn == 0.0f) {
      // A parallel on the equator: the limit is the cylindrical equal-area.
      X = lam;
      Y = std::sin(phi);
      return;
    }
    const float rho = std::sqrt(cc - 2.0f * cn * std::sin(phi));
    const float th = cn * lam;
    X = rho * std::sin(th) / cn;
    Y = (c1 - rho * std::cos(th)) / cn;
  });
}

void sbonnesph2() {
  LlpparamBlock& p = llpparam;
  p.bonneCot1() = std::cos(p.latp1) / std::sin(p.latp1);
  p.bonneRho1() = p.latp1 + p.bonneCot1();
}

void bonnesph2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float cot1 = llpparam.bonneCot1();
  const float r1 = llpparam.bonneRho1();
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    if (!std::isfinite(cot1)) {
      // A parallel on the equator: the limit is the Sanson-Flamsteed.
      X = lam * std::cos(phi);
      Y = phi;
      return;
    }
    const float rho = r1 - phi;
    if (rho == 0.0f) {
      // The apex of the cone.
      X = 0.0f;
      Y = cot1;
      return;
    }
    const float e = lam * std::cos(phi) / rho;
    X = rho * std::sin(e);
    Y = cot1 - rho * std::cos(e);
  });
}

void wernesphe2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    const float rho = kHalfPi - phi;
    if (rho == 0.0f) {
      X = 0.0f;
      Y = 0.0f;
      return;
    }
    const float e = lam * std::cos(phi) / rho;
    X = rho * std::sin(e);
    Y = -rho * std::cos(e);
  });
}

void polyco2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float lam0 = llpparam.lonp1;
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    const float dl = lam - lam0;
    if (phi == 0.0f) {
      X = dl;
      Y = 0.0f;
      return;
    }
    const float e = dl * std::sin(phi);
    const float tn = std::tan(phi);
    X = std::sin(e) / tn;
    Y = phi + (1.0f - std::cos(e)) / tn;
  });
}

namespace {

// Radius of the circle of parallel phi, N cot phi; 0 near the North Pole.
float parallelRadius(float phi, float e2) {
  if (phi > angleradi(3)) return 0.0f;
  const float s = std::sin(phi);
  return 1.0f / (std::sqrt(1.0f - e2 * s * s) * std::tan(phi));
}

// The points of the meridian dl from the central one on the two parallels,
// each in its parallel's frame; returns the meridian's rise from the first
// to the second in the first parallel's frame. The last two meridians asked
// for are kept with the constants they were found with (the tests of the
// fit ask for one meridian at many latitudes, and for its neighbour).
float meridianPoints(float dl, float xcb[2], float ycb[2]) {
  const ForimwpolyBlock& b = forimwpoly;
  const float key[6] = {dl, b.lat00[0], b.lat00[1], b.r00[0], b.r00[1], b.y2off};
  struct Kept {
    bool any = false;
    float key[6] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float xcb[2] = {0.0f, 0.0f}, ycb[2] = {0.0f, 0.0f}, rise = 0.0f;
  };
  static Kept kept[2];
  static int next = 0;
  for (const Kept& k : kept) {
    if (!k.any || !std::equal(key, key + 6, k.key)) continue;
    for (int i = 0; i < 2; ++i) {
      xcb[i] = k.xcb[i];
      ycb[i] = k.ycb[i];
    }
    return k.rise;
  }
  for (int i = 0; i < 2; ++i) {
    if (b.lat00[i] == 0.0f) {
      xcb[i] = dl;
      ycb[i] = 0.0f;
    } else {
      const float f = dl * std::sin(b.lat00[i]);
      xcb[i] = b.r00[i] * std::sin(f);
      ycb[i] = b.r00[i] * (1.0f - std::cos(f));
    }
  }
  const float rise = ycb[1] + b.y2off - ycb[0];
  Kept& last = kept[next];
  next = 1 - next;
  last.any = true;
  std::copy(key, key + 6, last.key);
  for (int i = 0; i < 2; ++i) {
    last.xcb[i] = xcb[i];
    last.ycb[i] = ycb[i];
  }
  last.rise = rise;
  return rise;
}

}  // namespace

void simwpoly2() {
  // The construction and the fit's tests of its map measure from the
  // central meridian as stored: both meridians within the turn round
  // Greenwich first, so that a central meridian written a turn away draws
  // the same map, and a true-scale meridian written a turn away is the
  // same meridian.
  reduceLongitudes();
  const LlpparamBlock& p = llpparam;
  ForimwpolyBlock& b = forimwpoly;
  const float e2 = ellipsoid.ecc2;
  // The southern parallel first, whichever order they were entered in: the
  // construction builds the true-scale meridian northwards from it.
  b.lat00[0] = std::min(p.latp1, p.latp2);
  b.lat00[1] = std::max(p.latp1, p.latp2);
  const float l = p.lonp2 - p.lonp1;
  float x00[2];
  float y00[2];
  for (int i = 0; i < 2; ++i) {
    if (b.lat00[i] != 0.0f) b.r00[i] = parallelRadius(b.lat00[i], e2);
  }
  meridianPoints(l, x00, y00);
  float m[2];
  lat2disel(m, b.lat00, 2);
  const float dm = m[1] - m[0];
  const float dx = x00[1] - x00[0];
  if (dm == 0.0f) {
    // One parallel only: no true-scale meridian segment; imwpoly2 draws
    // the polyconic for it.
    b.xap = x00[0];
    b.xaq = 0.0f;
    b.yap = y00[0];
    b.yaq = 0.0f;
    b.y2off = 0.0f;
    return;
  }
  float s = dm * dm - dx * dx;
  if (s < 0.0f) s = 0.0f;
  const float y2 = std::sqrt(s) + y00[0];
  b.y2off = y2 - y00[1];
  b.yap = (m[1] * y00[0] - m[0] * y2) / dm;
  b.yaq = (y2 - y00[0]) / dm;
  b.xap = (m[1] * x00[0] - m[0] * x00[1]) / dm;
  b.xaq = dx / dm;
}

void imwpoly2(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const float lam0 = llpparam.lonp1;
  const float e2 = ellipsoid.ecc2;
  const ForimwpolyBlock& b = forimwpoly;
  if (b.lat00[0] == b.lat00[1]) {
    polyco2(x, y, lon, lat, n);
    return;
  }
  eachPoint(x, y, lon, lat, n, llorig.x0, llorig.y0, [&](float lam, float phi, float& X, float& Y) {
    const float dl = lam - lam0;
    float m = 0.0f;
    lat2disel(&m, &phi, 1);
    const float xa = b.xap + b.xaq * m;
    const float ya = b.yap + b.yaq * m;
    float xcb[2];
    float ycb[2];
    const float dy = meridianPoints(dl, xcb, ycb);
    if (dy == 0.0f) {
      // The meridian runs parallel to the x axis: it meets the parallel's
      // circle at the ordinate of the first parallel's point.
      X = xcb[0];
      Y = ycb[0];
      return;
    }
    const float d = (xcb[1] - xcb[0]) / dy;
    if (phi == 0.0f) {
      // The equator's circle is the straight line through the true-scale
      // meridian's point, the limit of the circles of its neighbours.
      X = xcb[0] + d * (ya - ycb[0]);
      Y = ya;
      return;
    }
    const float r = parallelRadius(phi, e2);
    const float sg = phi >= 0.0f ? 1.0f : -1.0f;
    // Where a square root below has a negative argument the construction
    // has no point: the parallel's circle does not reach the true-scale
    // meridian, or the meridian misses the circle. The point is not placed.
    if (xa * xa > r * r) {
      X = Y = kFar;
      return;
    }
    // c is the lowest (highest, south) point of the parallel's circle on the
    // central meridian. Near the equator r grows without bound, so the
    // differences of large terms are taken in their quotient forms.
    const float root = std::sqrt(r * r - xa * xa);
    const float den = r + sg * root;
    const float c = den != 0.0f ? ya - xa * xa / den : ya - r + sg * root;
    // The meridian x = pc + d h meets the circle at the height h above c.
    const float pc = xcb[0] + d * (c - ycb[0]);
    const float k = r - pc * d;
    const float q = k * k - (1.0f + d * d) * pc * pc;
    if (q < 0.0f) {
      X = Y = kFar;
      return;
    }
    const float hden = k + sg * std::sqrt(q);
    if (hden != 0.0f) {
      const float h = pc * pc / hden;
      X = pc + d * h;
      Y = c + h;
      return;
    }
    const float bb = xcb[0] + d * (r + c - ycb[0]);
    X = (bb - sg * d * std::sqrt(q)) / (1.0f + d * d);
    const float w = r * r - X * X;
    if (w < 0.0f) {
      X = Y = kFar;
      return;
    }
    Y = (r + c) - sg * std::sqrt(w);
  });
}

bool imwplaced(float lon, float lat) {
  static_cast<void>(lat);
  const ForimwpolyBlock& b = forimwpoly;
  if (b.lat00[0] == b.lat00[1]) return true;
  // The construction holds while the meridian runs north from the southern
  // parallel to the northern one. Far from the central meridian the second
  // parallel's arc bends below the first one's and the meridian turns over:
  // its points would be placed upside down, across the map.
  float xcb[2];
  float ycb[2];
  const float lam0 = llpparam.lonp1;
  return meridianPoints(projf::nearCentre(lon, lam0) - lam0, xcb, ycb) > 0.0f;
}

std::vector<float> imwturns() {
  std::vector<float> turns;
  const ForimwpolyBlock& b = forimwpoly;
  if (b.lat00[0] == b.lat00[1]) return turns;
  // The rise is even in the distance from the central meridian: its sign
  // changes between 0 and half a turn, each one bisected.
  auto rise = [](float dl) {
    float xcb[2];
    float ycb[2];
    return meridianPoints(dl, xcb, ycb);
  };
  constexpr int32_t kSteps = 720;
  const float pi = 2.0f * kHalfPi;
  float a = 0.0f;
  float ra = rise(a);
  for (int32_t k = 1; k <= kSteps; ++k) {
    float c = k == kSteps ? pi : pi * static_cast<float>(k) / kSteps;
    const float rc = rise(c);
    if ((ra > 0.0f) != (rc > 0.0f)) {
      float lo = a, hi = c;
      const bool loPlaced = ra > 0.0f;
      for (int32_t i = 0; i < 60; ++i) {
        const float m = lo + (hi - lo) * 0.5f;
        if (m == lo || m == hi) break;
        ((rise(m) > 0.0f) == loPlaced ? lo : hi) = m;
      }
      turns.push_back(loPlaced ? hi : lo);
    }
    a = c;
    ra = rc;
  }
  return turns;
}

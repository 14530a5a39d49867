// Euler angles (z-x-z) and frame matrices.
#include "geometry/euler.h"

#include <cmath>
#include <vector>

#include "console/conout.h"
#include "console/fields.h"
#include "geometry/algebra.h"
#include "geometry/angles.h"

namespace {

const RoutineId kId("se1232eu", " 3.0", "2011-11-04");

// The report of a vertical s3 whose se(3,3) lay beyond +-1: a warning up to
// 1 + eps in magnitude, an error beyond.
void reportVertical(int32_t i, float z, bool warning) {
  // z is se(3,3) before clamping; its sign picks the wording and the reset value, +1 or -1.
  const bool up = z > 0.0f;
  Line l;
  if (up) {
    l = Line("1 < se(3,3) =").f(z, 8, 5);
    if (warning) l.a("< 1+eps");
  } else {
    l = Line(warning ? "-1-eps < se(3,3) =" : "se(3,3) =").f(z, 8, 5).a("< -1");
  }
  const std::vector<Line> lines = {Line("data number =").i(i, 6), Line("Vertical s3"), l,
                                   Line("===> reset se(3,3) =").f(up ? 1.0 : -1.0, 8, 5)};
  if (warning)
    con::warning(kId, lines);
  else
    con::error(kId, lines);
}

}  // namespace

void eu2se123(float* se, const float* theta, const float* phi, const float* psi, int32_t n,
              int32_t /*nmax*/) {
  for (int32_t i = 0; i < n; ++i) {
    const float ct = std::cos(theta[i]), st = std::sin(theta[i]);
    const float cf = std::cos(phi[i]), sf = std::sin(phi[i]);
    const float cp = std::cos(psi[i]), sp = std::sin(psi[i]);
    const float cfst = cf * st;
    const float cfct = cf * ct;
    float* s = se + 9 * i;
    // These are the entries of Rz(theta) Rx(phi) Rz(psi); column 3, for instance, is (sin phi sin
    // theta, -sin phi cos theta, cos phi).
    s[cm(1, 1, 3)] = cp * ct - cfst * sp;
    s[cm(2, 1, 3)] = cfct * sp + cp * st;
    s[cm(3, 1, 3)] = sp * sf;
    s[cm(1, 2, 3)] = -(cfst * cp + sp * ct);
    s[cm(2, 2, 3)] = cfct * cp - sp * st;
    s[cm(3, 2, 3)] = cp * sf;
    s[cm(1, 3, 3)] = sf * st;
    s[cm(2, 3, 3)] = -(sf * ct);
    s[cm(3, 3, 3)] = cf;
  }
}

void se1232eu(float* theta, float* phi, float* psi, float* se, int32_t n, int32_t /*nmax*/) {
  const float onePlusEps = 1.000001f;
  for (int32_t i = 0; i < n; ++i) {
    float* s = se + 9 * i;
    const float z = s[cm(3, 3, 3)];
    // Here sin phi = w > 0, so column 3 divided by w gives (cos theta, sin theta) as (tx, ty), and
    // row 3 gives (cos psi, sin psi) as (px, py).
    if (std::fabs(z) < 1.0f) {
      phi[i] = std::acos(z);
      const float w = std::sqrt(1.0f - z * z);
      const float tx = -(s[cm(2, 3, 3)] / w), ty = s[cm(1, 3, 3)] / w;
      const float px = s[cm(3, 2, 3)] / w, py = s[cm(3, 1, 3)] / w;
      xy2t(&theta[i], &tx, &ty, 1);
      xy2t(&psi[i], &px, &py, 1);
    } else if (z >= 1.0f) {
      if (z > 1.0f) {
        // The clamp is written into the caller's se, not only used locally; a z up to 1.000001 is
        // a warning, and anything beyond is an error.
        s[cm(3, 3, 3)] = 1.0f;
        reportVertical(i + 1, z, z <= onePlusEps);
      }
      phi[i] = std::acos(s[cm(3, 3, 3)]);
      // With phi = 0, theta and psi turn about the same axis; theta is set to 0, and column 1,
      // (cos(theta+psi), sin(theta+psi), 0), gives psi.
      theta[i] = 0.0f;
      xy2t(&psi[i], &s[cm(1, 1, 3)], &s[cm(2, 1, 3)], 1);
    } else if (z <= -1.0f) {
      if (z < -1.0f) {
        s[cm(3, 3, 3)] = -1.0f;
        reportVertical(i + 1, z, z >= -onePlusEps);
      }
      phi[i] = std::acos(s[cm(3, 3, 3)]);
      theta[i] = 0.0f;
      // With phi = pi only theta - psi is fixed, and column 1 is (cos(theta-psi), sin(theta-psi),
      // 0); negating y gives psi for theta = 0.
      const float my = -s[cm(2, 1, 3)];
      xy2t(&psi[i], &s[cm(1, 1, 3)], &my, 1);
    } else {
      // A se(3,3) that is not a number fails all three comparisons and ends here.
      theta[i] = phi[i] = psi[i] = 0.0f;
      con::error(kId, {Line("FAILED TEST"), Line("COULD NOT LOCATE se(3,3) IN [-1,1]"),
                       Line("data number =").i(i + 1, 6), Line("se(3,3) =").f(z, 8, 5),
                       Line("=> SETTING ARBITRARY VALUES:"), Line("theta =").f(theta[i], 8, 5),
                       Line("phi   =").f(phi[i], 8, 5), Line("psi   =").f(psi[i], 8, 5)});
    }
  }
}

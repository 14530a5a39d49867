// The second nodal plane of a focal mechanism from the first.
#include "geometry/nodal.h"

#include "geometry/algebra.h"
#include "geometry/angles.h"
#include "geometry/euler.h"

void nodalpladrrad(float& strike2, float& dip2, float& rake2, float strike1, float dip1,
                   float rake1) {
  // Fault frame of the first plane: slip vector, in-plane vector, downward
  // normal as columns.
  float eg1[9];
  const float mrake1 = -rake1;
  eu2se123(eg1, &strike1, &dip1, &mrake1, 1, 1);
  // The slip vector becomes the normal of the second plane; the sign keeps
  // that normal pointing downward.
  const float sigma = eg1[cm(3, 1, 3)] >= 0.0f ? 1.0f : -1.0f;
  float eg2[9];
  for (int i = 1; i <= 3; ++i) {
    eg2[cm(i, 1, 3)] = sigma * eg1[cm(i, 3, 3)];
    eg2[cm(i, 2, 3)] = -eg1[cm(i, 2, 3)];
    eg2[cm(i, 3, 3)] = sigma * eg1[cm(i, 1, 3)];
  }
  float theta, phi, psi;
  se1232eu(&theta, &phi, &psi, eg2, 1, 1);
  strike2 = theta;
  dip2 = phi;
  rake2 = -psi;
}

void nodalpladrdeg(float& strike2, float& dip2, float& rake2, float strike1, float dip1,
                   float rake1) {
  float s, d, r;
  nodalpladrrad(s, d, r, rad(strike1), rad(dip1), rad(rake1));
  strike2 = deg(s);
  dip2 = deg(d);
  rake2 = deg(r);
}

// The centre of the oblique projections and its rotation into a2b.
#include "console/ident.h"
#include "console/setupmode.h"
#include "geometry/algebra.h"
#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "projection/projdialog.h"
#include "projection/projections.h"

namespace {

// Centre in radians, kept between calls, and its longitude in degrees as
// last stored.
float lonobl = 0.0f;
float latobl = 0.0f;
float lonoblDegrees = 0.0f;

}  // namespace

void soblique(float& clon, float& clat, int32_t inter) {
  static const RoutineId id("soblique", " 3.0", "25-10-2002");
  if (setupmode::takesStored(inter)) {
    clon = fetchedMeridian(lonoblDegrees, lonobl);
    clat = deg(latobl);
  } else if (setupmode::resets(inter)) {
    clon = 0.0f;
    clat = 45.0f;
    projdlg::resetBlock(id, {"INITIALIZING CENTRAL LOCATION ", "FOR OBLIQUE PROJECTIONS "},
                        {{"central longitude =", clon}, {"central latitude  =", clat}});
  }
  if (setupmode::showsMenu(inter)) {
    projdlg::valueMenu(
        id, "OBLIQUE PROJECTIONS CENTRAL LOCATION SET UP",
        {{"central longitude .....1", &clon, kObliqueLongitude.text, &kObliqueLongitude},
         {"central latitude ......2", &clat, kObliqueLatitude.text, &kObliqueLatitude}},
        true);
  }
  lonobl = meridianRadians(clon);
  latobl = rad(clat);
  lonoblDegrees = clon;

  // Rows: towards the south along the centre's meridian, towards the east
  // at the centre, the centre itself. Built as columns, then transposed.
  float m[9];
  const float lon[3] = {lonobl, lonobl + kHalfPi, lonobl};
  const float lat[3] = {latobl - kHalfPi, 0.0f, latobl};
  for (int k = 0; k < 3; ++k) ll2ccn(&m[3 * k], &m[3 * k + 1], &m[3 * k + 2], &lon[k], &lat[k], 1);
  mtrans(m, m);
  smatab33(m, setupmode::kStore);
}

float obliqueCentreLongitude() { return storedMeridian(lonoblDegrees, lonobl); }

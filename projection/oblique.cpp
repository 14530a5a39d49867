// The centre of the oblique projections and its rotation into a2b.
#include <string>

#include "console/ident.h"
#include "console/setupmode.h"
#include "geometry/algebra.h"
#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "projection/projdialog.h"
#include "projection/projections.h"

namespace {

// Centre in radians, kept between calls, and its longitude as last
// stored.
float lonobl = 0.0f;
float latobl = 0.0f;
TypedLongitude lonoblTyped;

}  // namespace

void soblique(float& clon, float& clat, int32_t inter) {
  static const RoutineId id("soblique", " 3.0", "25-10-2002");
  // The item the longitude was last typed as.
  std::string read = lonoblTyped.item();
  if (setupmode::takesStored(inter)) {
    clon = fetchedMeridian(lonoblTyped, lonobl);
    clat = deg(latobl);
  } else if (setupmode::resets(inter)) {
    clon = 0.0f;
    clat = 45.0f;
    read.clear();
    projdlg::resetBlock(id, {"INITIALIZING CENTRAL LOCATION ", "FOR OBLIQUE PROJECTIONS "},
                        {{"central longitude =", clon}, {"central latitude  =", clat}});
  }
  if (setupmode::showsMenu(inter)) {
    projdlg::Item lon{"central longitude .....1", &clon, kObliqueLongitude.text,
                      &kObliqueLongitude};
    lon.typed = &read;
    projdlg::valueMenu(
        id, "OBLIQUE PROJECTIONS CENTRAL LOCATION SET UP",
        {lon, {"central latitude ......2", &clat, kObliqueLatitude.text, &kObliqueLatitude}},
        true);
  }
  lonoblTyped = TypedLongitude(clon, read);
  lonobl = meridianRadians(lonoblTyped.within());
  latobl = rad(clat);

  // Rows: towards the south along the centre's meridian, towards the east
  // at the centre, the centre itself. Built as columns, then transposed.
  float m[9];
  const float lon[3] = {lonobl, lonobl + kHalfPi, lonobl};
  const float lat[3] = {latobl - kHalfPi, 0.0f, latobl};
  for (int k = 0; k < 3; ++k) ll2ccn(&m[3 * k], &m[3 * k + 1], &m[3 * k + 2], &lon[k], &lat[k], 1);
  mtrans(m, m);
  smatab33(m, setupmode::kStore);
}

float obliqueCentreLongitude() { return storedMeridian(lonoblTyped, lonobl); }

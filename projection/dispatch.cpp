// The forward projection and the map origin with its offsets.
#include "console/banners.h"
#include "console/ident.h"
#include "console/iocom.h"
#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "projection/projdialog.h"
#include "projection/projections.h"

namespace {

using Formula = void (*)(float*, float*, const float*, const float*, int32_t);

// The formulas that take only the five point arguments, by projection
// number; the azimuthal ones with parameters of their own are dispatched
// below.
Formula plainFormula(int32_t iproj) {
  switch (iproj) {
    case 1: return tm2;
    case 2: return tme2;
    case 3: return lcc2;
    case 4: return lcce2;
    case 5: return lazea2;
    case 10: return orthobl2;
    case 12: return persobl2;
    case 13: return polyco2;
    case 14: return imwpoly2;
    case 15: return mersphe2;
    case 16: return merel2;
    case 19: return albesph2;
    case 20: return bonnesph2;
    case 21: return wernesphe2;
    case 22: return sanflamsph2;
    case 23: return lcnesphe2;
    case 24: return mollw2;
    case 25: return grinte2;
    default: return nullptr;
  }
}

// Projects with a valid projection number; false for any other number.
bool dispatch(int32_t iproj, float* x, float* y, const float* lon, const float* lat, int32_t n) {
  const LlpparamBlock& p = llpparam;
  const LlorigBlock& o = llorig;
  // The oblique variants turn the points into the frame of the oblique
  // centre first, then run the polar formula in place.
  if (iproj == 6 || iproj == 8 || iproj == 18) {
    lla2llb(x, y, lon, lat, n);
    lon = x;
    lat = y;
  }
  switch (iproj) {
    case 6: lazea2(x, y, lon, lat, n); return true;
    case 7: case 8: inverspsll(x, y, lon, lat, n, p.angp, o.x0, o.y0); return true;
    case 9: orthogpsll(x, y, lon, lat, n, p.angp, o.x0, o.y0); return true;
    case 11: perspvpsll2(x, y, lon, lat, n, p.cpar2, p.cpar1, o.x0, o.y0); return true;
    case 17: case 18: gnomopsll(x, y, lon, lat, n, o.x0, o.y0); return true;
    default: break;
  }
  const Formula f = plainFormula(iproj);
  if (!f) return false;
  f(x, y, lon, lat, n);
  return true;
}

}  // namespace

void projlln(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  static const RoutineId id("projlln", " 3.5", "01-10-2009");
  if (n < 1) return;
  while (!dispatch(projtype.iproj, x, y, lon, lat, n)) {
    errorhead(id);
    projdlg::out(Line("iproj = ").i(projtype.iproj, 4));
    projdlg::out(Line("NO SUCH PROJECTION AVALAIBLE"));
    projdlg::out(Line("==> RESET PROJECTION"));
    errortail00();
    int32_t iproj = projtype.iproj;
    sprojll2(iproj, 4);
  }
}

void sllorig(float& lon0deg, float& lat0deg, int32_t inter) {
  static const RoutineId id("sllorig", " 2.0", "11-08-2002");
  float wlon = 0.0f;
  float wlat = 0.0f;
  if (inter == 2 || inter == 3) {
    wlon = llorig.lon0;
    wlat = llorig.lat0;
    lon0deg = deg(wlon);
    lat0deg = deg(wlat);
  } else if (inter == 4 || inter == 5) {
    lon0deg = 0.0f;
    lat0deg = 45.0f;
    wlon = rad(lon0deg);
    wlat = rad(lat0deg);
    projdlg::resetBlock(id, {"MAP PROJECTION ORIGIN SET UP", "INITIALIZING ORIGIN TO"},
                        {{"longitude =", lon0deg}, {"latitude  =", lat0deg}});
  } else {
    wlon = rad(lon0deg);
    wlat = rad(lat0deg);
  }

  // The offsets are the origin projected with both offsets at zero.
  llorig.x0 = 0.0f;
  llorig.y0 = 0.0f;
  float xoff = 0.0f;
  float yoff = 0.0f;
  projlln(&xoff, &yoff, &wlon, &wlat, 1);

  if (inter % 2 == 0) {
    projdlg::valueMenu(id, "MAP PROJECTION ORIGIN SET UP",
                       {{"central longitude .....1", &lon0deg, "origin longitude in degrees"},
                        {"central latitude  .....2", &lat0deg, "origin latitude in degrees"},
                        {"X offset ...............", &xoff, ""},
                        {"Y offset ...............", &yoff, ""}},
                       false, [&](int32_t answer) {
                         if (answer == 1) wlon = rad(lon0deg);
                         if (answer == 2) wlat = rad(lat0deg);
                         projlln(&xoff, &yoff, &wlon, &wlat, 1);
                       });
  }

  llorig.lon0 = wlon;
  llorig.lat0 = wlat;
  llorig.x0 = xoff;
  llorig.y0 = yoff;
}

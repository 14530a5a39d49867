// The forward projection and the map origin with its offsets.
#include <cmath>

#include "console/conout.h"
#include "console/ident.h"
#include "console/setupmode.h"
#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "projection/formulas/formulas.h"
#include "projection/projdialog.h"
#include "projection/projections.h"
#include "projection/list/projlist.h"
#include "projection/list/visibility.h"

namespace {

// The longitude of the SameTurn alive, if one is.
bool sameTurn = false;
float sameTurnLon = 0.0f;
// Whether a HeldCentre that is on is alive.
bool heldCentre = false;

}  // namespace

projf::SameTurn::SameTurn(float lon) : outer_(sameTurn), outerLon_(sameTurnLon) {
  sameTurn = true;
  sameTurnLon = lon;
}

projf::SameTurn::~SameTurn() {
  sameTurn = outer_;
  sameTurnLon = outerLon_;
}

projf::HeldCentre::HeldCentre(bool on) : outer_(heldCentre) { heldCentre = heldCentre || on; }

projf::HeldCentre::~HeldCentre() { heldCentre = outer_; }

double projf::turnsFromCentre(float lon, float lam0) {
  if (sameTurn) lon = sameTurnLon;
  // A central meridian typed in another turn than the one its radians hold
  // (within half a turn of Greenwich): the sides of the map's edge are told
  // from the meridian as typed, so that a box centred on it keeps its
  // edges where they are, and the turns are counted from its radians.
  const double k = lam0 == llpparam.lonp1 && !heldCentre ? centralTurns() : 0.0;
  if (k != 0.0) {
    const double d = static_cast<double>(lon) - lam0 - k * kTurnDouble;
    if (!(std::fabs(d) > anglerads(5))) return k;
    const double t = std::floor((d + kTurnDouble / 2.0) / kTurnDouble);
    return std::isfinite(t) ? k + t : 0.0;
  }
  if (!(std::fabs(lon - lam0) > anglerads(5))) return 0.0;
  const double t = std::floor((static_cast<double>(lon) - lam0 + kTurnDouble / 2.0) / kTurnDouble);
  return std::isfinite(t) ? t : 0.0;
}

float projf::nearCentre(float lon, float lam0) {
  const double t = turnsFromCentre(lon, lam0);
  return t == 0.0 ? lon : static_cast<float>(lon - t * kTurnDouble);
}

bool projf::poleAtAntipode(float lat, const float c[3]) {
  return std::fabs(lat) > kHalfPi - kAtAntipode && c[2] < 0.0f &&
         std::hypot(c[0], c[1]) < kAtAntipode;
}

void projlln(const projlist::Row& row, float* x, float* y, const float* lon, const float* lat,
             int32_t n) {
  if (n < 1) return;
  if (row.centralMeridian) {
    // The longitudes within half a turn of the central meridian, once for
    // every formula that measures from it; then the formula in place.
    const float lam0 = llpparam.lonp1;
    for (int32_t i = 0; i < n; ++i) {
      x[i] = projf::nearCentre(lon[i], lam0);
      y[i] = lat[i];
    }
    lon = x;
    lat = y;
  } else if (row.turn == projlist::Turn::Projection) {
    // Into the frame of the oblique centre, then the polar formula in place.
    for (int32_t i = 0; i < n; ++i) {
      const float lo = lon[i];
      const float la = lat[i];
      lla2llb(&x[i], &y[i], &lo, &la, 1);
      if (!(std::fabs(la) > kHalfPi - projf::kAtAntipode)) continue;
      // A pole at the antipode: in the direction of its meridian. A pole
      // near the antipode is one point whatever its longitude: that of the
      // meridian 0, so that the rounding of the frame change, which the
      // equal-area map's stretching there magnifies thousands of times,
      // does not spread it.
      float c[3];
      ll2ccn(&c[0], &c[1], &c[2], &lo, &la, 1);
      cca2ccb(c, c);
      const float zero = 0.0f;
      float latb = 0.0f;
      if (projf::poleAtAntipode(la, c)) {
        lla2llb(&x[i], &latb, &lo, &zero, 1);
      } else if (std::fabs(la) == kHalfPi && c[2] < -std::cos(rad(breaks::kNearAntipode))) {
        lla2llb(&x[i], &y[i], &zero, &la, 1);
      }
    }
    lon = x;
    lat = y;
  }
  row.forward(x, y, lon, lat, n);
}

namespace {

// An origin the projection places: its image finite and within
// kOriginReach radii. The formulas give a point they send to infinity the
// far value (1e20), or a multiple of it by a sine or cosine; beyond 1e6
// radii, offsets leave the map drawn round them less than a tenth of a
// radius of single precision (8 digits), nothing a map can be drawn with.
constexpr float kOriginReach = 1e6f;

bool placeable(float x, float y) {
  return std::fabs(x) <= kOriginReach && std::fabs(y) <= kOriginReach;
}

// The offsets of the origin (lon, lat), radians: the origin projected with
// both offsets in llorig at zero (left so).
void originOffsets(float lon, float lat, float& x, float& y) {
  llorig.x0 = 0.0f;
  llorig.y0 = 0.0f;
  x = 0.0f;
  y = 0.0f;
  projlln(&x, &y, &lon, &lat, 1);
}

// Said at every showing of the origin menu while its origin has no place:
// the menu's own lines show its offsets as stars.
void unplacedNote(const RoutineId& id) {
  con::note(id, {Line("THE MAP ORIGIN CANNOT BE PLACED ON THIS PROJECTION"),
                 Line("==> CHANGE ITS LONGITUDE (1) OR LATITUDE (2)")});
}

}  // namespace

bool originPlaced() { return placeable(llorig.x0, llorig.y0); }

FittedOrigin::FittedOrigin(bool fitted) : x0_(llorig.x0), y0_(llorig.y0) {
  if (!fitted || originPlaced()) return;
  changed_ = true;
  llorig.x0 = 0.0f;
  llorig.y0 = 0.0f;
}

FittedOrigin::~FittedOrigin() {
  if (!changed_) return;
  llorig.x0 = x0_;
  llorig.y0 = y0_;
}

const projlist::Row& projrow() {
  static const RoutineId id("projlln", " 3.5", "01-10-2009");
  const projlist::Row* row = projlist::row(projtype.iproj);
  while (!row) {
    con::error(id, {Line("iproj = ").i(projtype.iproj, 4), Line("NO SUCH PROJECTION AVALAIBLE"),
                    Line("==> RESET PROJECTION")});
    int32_t iproj = projtype.iproj;
    sprojll2(iproj, setupmode::kResetEdit);
    row = projlist::row(projtype.iproj);
  }
  return *row;
}

void projlln(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  if (n < 1) return;
  projlln(projrow(), x, y, lon, lat, n);
}

namespace {

// The origin's longitude as last stored, and the radians it was stored in.
TypedLongitude lon0Typed;
float lon0Held = 0.0f;

// The radians the origin's longitude is held in: those of its meridian
// (within -180..180 first, exactly from the item typed) within half a turn
// of the map's centre (projlist::centreLongitude, as the projection holds
// it: meridianDegrees; Greenwich where the map has no centre), so that the
// offsets, and the map drawn round them, are those of the meridian whatever
// the turn it is typed in; the meridian half a turn away, the map's edge,
// is taken on its western side.
float originRadians(const TypedLongitude& lon) {
  float c = 0.0f;
  if (projlist::centreLongitude(projtype.iproj, c)) c = meridianDegrees(c);
  return rad(longitudeFrom(lon.within(), c - 180.0f));
}

}  // namespace

void sllorig(float& lon0deg, float& lat0deg, int32_t inter) {
  static const RoutineId id("sllorig", " 2.0", "11-08-2002");
  // The longitude as typed, which the radians are taken from, and the item
  // it was last typed as.
  TypedLongitude typed(lon0deg, lon0Typed.item());
  float wlat = 0.0f;
  // Whether the block holds radians another hand wrote, taken as they are.
  bool written = false;
  if (setupmode::takesStored(inter)) {
    // The degrees last typed while the block holds the radians they were
    // stored in (the degrees of another's otherwise).
    written = llorig.lon0 != lon0Held;
    typed = written ? TypedLongitude(deg(llorig.lon0)) : lon0Typed;
    lon0deg = typed.degrees();
    wlat = llorig.lat0;
    lat0deg = deg(wlat);
  } else if (setupmode::resets(inter)) {
    lon0deg = 0.0f;
    lat0deg = 45.0f;
    typed = TypedLongitude(lon0deg);
    wlat = rad(lat0deg);
    projdlg::resetBlock(id, {"MAP PROJECTION ORIGIN SET UP", "INITIALIZING ORIGIN TO"},
                        {{"longitude =", lon0deg}, {"latitude  =", lat0deg}});
  } else {
    wlat = rad(lat0deg);
  }
  float wlon = written ? llorig.lon0 : originRadians(typed);

  float xoff = 0.0f;
  float yoff = 0.0f;
  originOffsets(wlon, wlat, xoff, yoff);

  if (setupmode::showsMenu(inter)) {
    if (!placeable(xoff, yoff)) unplacedNote(id);
    std::string read = typed.item();
    projdlg::Item lon{"origin longitude ......1", &lon0deg, kOriginLongitude.text,
                      &kOriginLongitude};
    lon.typed = &read;
    projdlg::valueMenu(id, "MAP PROJECTION ORIGIN SET UP",
                       {lon,
                        {"origin latitude .......2", &lat0deg, kOriginLatitude.text,
                         &kOriginLatitude},
                        {"X offset ...............", &xoff, "", nullptr, nullptr, false},
                        {"Y offset ...............", &yoff, "", nullptr, nullptr, false}},
                       false, [&](int32_t answer) {
                         if (answer == 1) {
                           written = false;
                           typed = TypedLongitude(lon0deg, read);
                           wlon = originRadians(typed);
                         }
                         if (answer == 2) wlat = rad(lat0deg);
                         originOffsets(wlon, wlat, xoff, yoff);
                         if (!placeable(xoff, yoff)) unplacedNote(id);
                       });
  }

  llorig.lon0 = wlon;
  llorig.lat0 = wlat;
  llorig.x0 = xoff;
  llorig.y0 = yoff;
  lon0Typed = typed;
  // Radians another hand wrote are taken as they are again next time.
  lon0Held = written ? NAN : wlon;
}

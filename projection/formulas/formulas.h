// What the formula files share: the per-point loop and the cap given to
// coordinates that have no finite image.
//
// Included by the three formula files, projection/formulas/formulas_cyl.cpp,
// projection/formulas/formulas_conic.cpp and projection/formulas/formulas_azim.cpp; the
// formulas themselves are declared in projection/projections.h.
#pragma once

#include <cstdint>

namespace projf {

// The value written for a coordinate at infinity.
constexpr float kFar = 1e20f;

// Within this angle (radians, about 60 m on the Earth) of the antipode of
// an azimuthal map's centre, the rounding of the change into the centre's
// frame decides the direction of a point from the centre.
constexpr float kAtAntipode = 1e-5f;

// True for a point at a pole (lat, radians) whose components c in the
// frame of an oblique centre (towards the south and the east of the centre,
// then towards the centre) lie within kAtAntipode of the antipode: the map
// is centred on the other pole. The rounding of the frame change would
// give the point any direction from the centre; it takes its meridian's
// instead, that of the meridian's point on the equator, along which the
// meridian reaches the rim there, as on the polar maps.
bool poleAtAntipode(float lat, const float c[3]);

// v limited to [-kFar, kFar] (a value that is not a number stays so).
inline float capFar(float v) { return v > kFar ? kFar : (v < -kFar ? -kFar : v); }

// Runs f(lambda, phi, X, Y) on each point, reading the point before
// writing it, and stores X - x0, Y - y0.
template <class F>
void eachPoint(float* x, float* y, const float* lon, const float* lat, int32_t n, float x0,
               float y0, F f) {
  for (int32_t i = 0; i < n; ++i) {
    const float lam = lon[i];
    const float phi = lat[i];
    float X = 0.0f;
    float Y = 0.0f;
    f(lam, phi, X, Y);
    x[i] = X - x0;
    y[i] = Y - y0;
  }
}

// ln tan(pi/4 + phi/2), the Mercator ordinate of the sphere; +-kFar at and
// beyond the poles.
float mercatorOrdinate(float phi);

// The longitude lon (radians) moved by whole turns to within half a turn of
// the longitude lam0 that a map is centred on: where that map draws it,
// whatever turn it was written in. A longitude beyond half a turn by no
// more than 1e-5 (a point of the map's edge, lam0 +- pi, up to rounding) is
// left where it is, so that a map round the whole globe keeps both its
// edges; so is one that is not a finite number.
float nearCentre(float lon, float lam0);
// The number of whole turns nearCentre takes from lon (0 when it leaves lon
// where it is); while a SameTurn lives, those it takes from that one's
// longitude, whatever lon.
double turnsFromCentre(float lon, float lam0);
// While one lives, every longitude is moved by the turns that its
// longitude is moved by: points that go on from a point of the map beyond
// the map's edge (a tick or label outside the grid's box, a step round an
// epicentre) stay on that point's side of the edge, and the pen does not
// lift between them. The innermost of nested ones holds.
class SameTurn {
 public:
  explicit SameTurn(float lon);
  ~SameTurn();
  SameTurn(const SameTurn&) = delete;
  SameTurn& operator=(const SameTurn&) = delete;

 private:
  bool outer_;      // whether one was alive before this one
  float outerLon_;  // and its longitude
};
// While one lives that is on, longitudes are counted from the central
// meridian as the projection holds it (within half a turn of Greenwich),
// not from the meridian as typed: a longitude taken back by the typed
// meridian's whole turns keeps its side of the map's edge.
class HeldCentre {
 public:
  explicit HeldCentre(bool on);
  ~HeldCentre();
  HeldCentre(const HeldCentre&) = delete;
  HeldCentre& operator=(const HeldCentre&) = delete;

 private:
  bool outer_;  // whether one that is on was alive before this one
};

}  // namespace projf

// The state of the map projection in effect: which projection, its
// parameters and derived constants, the map origin with its offsets, the
// reference ellipsoid and the constants of the modified polyconic.
//
// Every block is zero at load. The catalogue set-up `sprojll2` and the
// dialogues and constant set-ups it runs write them; the forward projection
// `projlln` and the formula routines only read them. Angles in radians.
#pragma once

#include <cstdint>

// The projection number in effect, 1 to 25 (0 before the first set-up).
struct ProjtypeBlock {
  int32_t iproj = 0;
};
extern ProjtypeBlock projtype;

// Projection parameters (radians) and the derived constants of the
// projection whose constant set-up ran last.
struct LlpparamBlock {
  float lonp1 = 0.0f;  // central longitude
  float lonp2 = 0.0f;  // second longitude (true-scale meridian of 14)
  float latp1 = 0.0f;  // first latitude
  float latp2 = 0.0f;  // second latitude
  float cpar1 = 0.0f;  // derived constants: 3, 4 n and F; 19 sin, cos of
  float cpar2 = 0.0f;  //   latp1 and 1 + sin^2; 20 cot latp1 and latp1 +
  float cpar3 = 0.0f;  //   cot; 11, 12 sin and cos of angp / 2
  float angp = 0.0f;   // central angle of the azimuthal projections
};
extern LlpparamBlock llpparam;

// The map origin and its projected coordinates, which every formula
// subtracts so that the origin lands at (0, 0).
struct LlorigBlock {
  float x0 = 0.0f;
  float y0 = 0.0f;
  float lon0 = 0.0f;
  float lat0 = 0.0f;
};
extern LlorigBlock llorig;

// The reference ellipsoid in effect, for an equatorial radius of 1 in the
// formulas (the radii in metres are shown only). The meridian distance of
// latitude phi is cm0 phi + cm2 sin 2phi + cm4 sin 4phi + cm6 sin 6phi.
struct EllipsoidBlock {
  float rade = 0.0f;   // equatorial radius, m
  float radp = 0.0f;   // polar radius, m
  float ecc = 0.0f;    // first eccentricity
  float ecc2 = 0.0f;   // its square
  float ecc4 = 0.0f;
  float ecc6 = 0.0f;
  float eccp2 = 0.0f;  // second eccentricity squared
  float cm0 = 0.0f;
  float cm2 = 0.0f;
  float cm4 = 0.0f;
  float cm6 = 0.0f;
};
extern EllipsoidBlock ellipsoid;

// Constants of the modified polyconic of the International Map of the World.
struct ForimwpolyBlock {
  float lat00[2] = {0.0f, 0.0f};  // the two true-scale parallels
  float xap = 0.0f;  // abscissa of the true-scale meridian = xap + xaq M
  float xaq = 0.0f;
  float yap = 0.0f;  // its ordinate (frame of the first parallel) = yap + yaq M
  float yaq = 0.0f;
  float r00[2] = {0.0f, 0.0f};  // radii of the two parallels' circles
  float y2off = 0.0f;  // second parallel's frame in the first one's
};
extern ForimwpolyBlock forimwpoly;

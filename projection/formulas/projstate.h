// The state of the map projection in effect: which projection, its
// parameters and derived constants, the map origin with its offsets, the
// reference ellipsoid and the constants of the modified polyconic.
//
// Every block is zero at load. The projection list set-up `sprojll2` and the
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
  float cpar1 = 0.0f;  // derived constants, named by the accessors below
  float cpar2 = 0.0f;
  float cpar3 = 0.0f;
  float angp = 0.0f;   // central angle of the azimuthal projections

  // The derived constants by projection: the slots are shared, so each
  // name is valid only after its projection's constant set-up ran.
  // Lambert conformal conics 3 and 4: cone constant n and scale F.
  float& lccN() { return cpar1; }
  float& lccF() { return cpar2; }
  // Albers 19: n = sin latp1, cos latp1 and 1 + n^2.
  float& albersN() { return cpar1; }
  float& albersCos1() { return cpar2; }
  float& albersC() { return cpar3; }
  // Bonne 20: cot latp1 and latp1 + cot latp1.
  float& bonneCot1() { return cpar1; }
  float& bonneRho1() { return cpar2; }
  // Perspectives 11 and 12: sine and cosine of half the angle of view.
  float& perspSinHalf() { return cpar1; }
  float& perspCosHalf() { return cpar2; }
  float lccN() const { return cpar1; }
  float lccF() const { return cpar2; }
  float albersN() const { return cpar1; }
  float albersCos1() const { return cpar2; }
  float albersC() const { return cpar3; }
  float bonneCot1() const { return cpar1; }
  float bonneRho1() const { return cpar2; }
  float perspSinHalf() const { return cpar1; }
  float perspCosHalf() const { return cpar2; }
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

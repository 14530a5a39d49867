// The symbols drawn at each epicentre of the map: the epicentre symbol and
// the maximum and minimum horizontal-stress symbols (SHmax, Shmin), with
// their parameter block and set-up.
#pragma once

#include <cstdint>

#include "console/prompts.h"
#include "plot/symbols.h"

struct Mapshpar {
  float sizmaxa = 0.0f;  // major size, cm: epicentre symbol size, 1/5 of a major stress symbol
  float sizmina = 0.0f;  // minor size, cm: 1/5 of a minor stress symbol
  int32_t iepisymb = 0;  // epicentre symbol type (negative: filled; 0: none in dmapsh2)
  int32_t isha = 0;      // Sh type -2..2: which stress symbols, which one small
};
extern Mapshpar mapshpar;

// Set-up of mapshpar (set-up modes; even modes show the menu).
void smapsh2(float& sizmaxa, float& sizmina, int32_t& iepisymb, int32_t& isha, int32_t inter);
// The questions of its menu whose answers have a fixed range: the two sizes
// (cm) and the Sh type, whose range a caller's value is held to as well.
struct ShRangedQuestions {
  Ranged<float> majorSize, minorSize;
  Ranged<int32_t> shType;
};
inline constexpr ShRangedQuestions kShRanged{
    {"Major size", 0.0f, 100.0f}, {"Minor size", 0.0f, 100.0f}, {"Sh type", -2, 2}};
// The epicentre symbol at n points (user units).
void dmapstloc(const float* x, const float* y, int32_t n);
// Epicentre symbols, then SHmax and Shmin pairs at n points; azshmax in
// radians clockwise from the page's up direction; isv 1 normal, 2
// strike-slip, 3 reverse. With azshmin (radians clockwise from up) each
// Shmin pair lies along its own direction, otherwise perpendicular to
// SHmax. A pair whose direction is not a finite number is not drawn.
void dmapsh2(const float* x, const float* y, const float* azshmax, const int32_t* isv, int32_t n,
             const float* azshmin = nullptr);
// The pairs that dmapsh2 would draw at the point (x, y) (user units) and
// leaves out there for want of a direction, for the azimuths it takes
// (azshmin as dmapsh2's, or null): each pair the Sh type draws whose turn
// is not a finite number (the map gives the azimuth no direction at the
// point, as at a pole it squeezes to a point). None where no symbol is
// drawn at the point (not drawable, or outside the map's rectangle).
struct ShUndirected {
  bool shmax = false, shmin = false;
};
ShUndirected shUndirected(float x, float y, float azshmax, const float* azshmin);
// How far from its point (centimetres) the ink of the SHmax and Shmin
// pairs that dmapsh2 draws for one point reaches on each side, with the
// same azimuths (azshmin as dmapsh2's, or null) on a map of equal scales:
// the ink of their outlines with the line width in effect (inkReach; 0
// where none is drawn).
InkReach shInk(float azshmax, int32_t isv, const float* azshmin);
// A distance that the ink of no point's stress pairs reaches from it, on
// any side, whatever their directions and regime (as shInk, centimetres):
// the farthest vertex of the shapes as the pairs move them, and a miter of
// the pen at its limit, with a hair for the rounding.
float shInkAtMost();

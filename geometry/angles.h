// Angle constants and degree/radian conversions.
//
// The four constant blocks are zero until `trigoset` fills them; every value
// descends, in single precision, from pi/2 (kHalfPi below), the nearest
// float to half of the one literal pi (kPiDouble).
// Elements are numbered from 1: `anglerad(5)` is pi.
//
//   trig       pi, pi/2, pi/4, pi/180, pi/2 - 1e-5, pi/2 + 1e-5
//   anglerad   pi/4, pi/3, pi/2, 3pi/4, pi, 3pi/2, 2pi, pi/180, 180/pi
//   angleradi  anglerad(1..7) - 1e-5
//   anglerads  anglerad(1..7) + 1e-5
#pragma once

#include <cstdint>

// pi and a whole turn in double precision, the one literal every angle
// constant descends from: the few computations in doubles (lattices, the
// turns of a longitude, the antipode of a centre) take them as they are.
constexpr double kPiDouble = 3.14159265358979323846;
constexpr double kTurnDouble = 2.0 * kPiDouble;

// pi/2 and pi/4 in single precision: the nearest float to half of pi, which
// every block descends from, and its half, equal to anglerad(3) and
// anglerad(1) once trigoset has run.
constexpr float kHalfPi = static_cast<float>(0.5 * kPiDouble);
static_assert(kHalfPi == 1.5707964f, "the single-precision pi/2 of the blocks");
constexpr float kQuarterPi = 0.5f * kHalfPi;

template <int N>
struct AngleBlock {
  float v[N] = {};
  // Element k, counted from 1.
  float operator()(int k) const { return v[k - 1]; }
};

extern AngleBlock<6> trig;
extern AngleBlock<9> anglerad;
extern AngleBlock<7> angleradi;
extern AngleBlock<7> anglerads;

// Fills the four blocks and says so on the standard output unit.
void trigoset();

// Degrees to radians and back (x * anglerad(8), x * anglerad(9)).
float rad(float x);
float deg(float x);
// Element by element; out may be in.
void deg2rad(float* out, const float* in, int32_t n);
void rad2deg(float* out, const float* in, int32_t n);

// t(i) = angle of (x(i), y(i)) from the x axis toward the y axis, in
// [-pi, pi]; (0, 0) gives pi/2. t may be x or y.
void xy2t(float* t, const float* x, const float* y, int32_t n);

// Longitude-latitude points and unit vectors on the sphere, and the change
// from the geographic frame (a) into a rotated frame (b).
//
// The unit vector of longitude lon (east positive) and latitude lat (north
// positive), radians: (cos lon cos lat, sin lon cos lat, sin lat).
#pragma once

#include <cstdint>

// The frame-change matrix, 3x3 column by column: a vector of frame a becomes
// ab . v in frame b. Zero until `smatab33` first stores it.
struct A2bBlock {
  float ab[9] = {};
};
extern A2bBlock a2b;

// Unit vectors of n points. Outputs may share storage with the inputs.
void ll2ccn(float* x, float* y, float* z, const float* lon, const float* lat, int32_t n);
// Longitude in [-pi, pi] and latitude of n vectors, renormalised when their
// length is not 1 (with a warning beyond 1e-4). Outputs may share storage
// with the inputs. The zero vector is reported and gives (0, 0).
void cc2lln(float* lon, float* lat, const float* x, const float* y, const float* z, int32_t n);
// xb = ab . xa for one 3-vector; xb may be xa.
void cca2ccb(float* xb, const float* xa);
// n points of frame a into frame b; outputs may share storage with inputs.
void lla2llb(float* lonb, float* latb, const float* lona, const float* lata, int32_t n);
// Set-up of ab with the set-up modes: 2, 3 copy ab into aba; 4, 5 set aba to
// the identity; even modes show the element menu; every mode then stores
// aba into ab.
void smatab33(float* aba, int32_t inter);

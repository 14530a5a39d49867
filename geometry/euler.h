// Euler angles (z-x-z) and frame matrices: the frame of (theta, phi, psi) is
// Rz(theta) . Rx(phi) . Rz(psi), its axes as the columns of a 3x3 matrix
// stored column by column. An array of frames se(3,3,nmax) holds frame i in
// the 9 floats starting at se + 9 * (i - 1). Radians. n <= nmax.
#pragma once

#include <cstdint>

// Frames 1..n of se from the angles.
void eu2se123(float* se, const float* theta, const float* phi, const float* psi, int32_t n,
              int32_t nmax);
// Angles of frames 1..n: theta and psi in [-pi, pi], phi in [0, pi]. A
// se(3,3) slightly outside [-1, 1] is reported and set to +-1 in se; one that
// is not a number is reported and gives zero angles.
void se1232eu(float* theta, float* phi, float* psi, float* se, int32_t n, int32_t nmax);

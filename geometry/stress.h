// Principal stress axes of a mechanism, the stress regime, the azimuth of the
// maximum horizontal stress and the table of low-quality mechanisms.
// Geographic frame x north, y east, z down; radians. An axis is a signed
// unit vector: its azimuth lies in [-pi, pi], its plunge in [-pi/2, pi/2]
// (negative when the vector points upward).
#pragma once

#include <cstdint>

// Azimuths and plunges of sigma1, sigma2, sigma3 (elements 0, 1, 2) from
// strike, dip, rake and the friction angle phi (phi = 0: the P, B, T axes).
void fsadr2steff(float* azsr, float* plsr, float strike, float dip, float rake, float phi);

// For i = 1..n: isv(i) the steepest axis (1 normal, 2 strike-slip, 3
// reverse), azshmax(i) the SHmax azimuth in [0, pi), ivqual(i) = 1 when the
// steepest plunge is at least plthr.
void siap2sv2(float* azshmax, int32_t* isv, int32_t* ivqual, const float* az1, const float* pl1,
              const float* az2, const float* pl2, const float* az3, const float* pl3,
              float plthr, int32_t n);

// The table of the entries whose ivqual is below 1, on unit iunit ("|"
// columns on the standard output, unitno::kStandardOutput; TAB-separated on
// any other unit). Its "Data nb" numbers the entries from `first`: a caller
// that hands over one entry of a longer list passes that entry's number.
void writepbsv2(const float* azshmax, const int32_t* isv, const int32_t* ivqual,
                const float* az1, const float* pl1, const float* az2, const float* pl2,
                const float* az3, const float* pl3, int32_t n, int32_t iunit,
                int32_t first = 1);

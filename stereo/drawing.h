// Stereonet drawing on the current subplot, in user units whose unit circle
// is the net's primitive circle, through the stereonet projection in effect.
#pragma once

#include <cstdint>

// n planes (strike, dip in radians, dipping to the right of the strike) as
// lower-hemisphere great circles of dspgcbk.npgc points.
void dspgcfadn(const float* strike, const float* dip, int32_t n);
// n axes (azimuth, plunge in radians, plunge positive down) with the symbols
// of dspaxbk: catalogue symbols (an upward axis at its opposite direction
// with the alternate symbol), 100 a radial line, 101 a radial arrow.
void dspaxfapn2(const float* az, const float* pl, int32_t n);
// The net frame of stefram2: primitive circle, diameters, ticks, labels.
void repstereo();

// Stereonet projections: directions in space (azimuth clockwise from north,
// plunge positive downward, radians; frame x north, y east, z down) onto a
// disc whose primitive circle, the image of the horizontal directions, is
// the unit circle.
//
//   iproj 1  Wulff (stereographic)  direct      north on +x, east on +y
//   iproj 2  Wulff (stereographic)  retrograde  north on +y, east on +x
//   iproj 3  Schmidt (equal-area)   direct
//   iproj 4  Schmidt (equal-area)   retrograde  (the default)
#pragma once

#include <cstdint>

#include "console/prompts.h"

struct Sprojtype {
  int32_t iproj = 0;  // projection number 1..4
};

struct Schmidtparams {
  float maxcolat = 0.0f;  // maximum colatitude, radians
  float rscale = 0.0f;    // radius factor sqrt(2): horizontal directions on the unit circle
};

struct Wulfparams {
  float maxcolat = 0.0f;  // maximum colatitude, radians
};

extern Sprojtype sprojtype;
extern Schmidtparams schmidtparams;
extern Wulfparams wulfparams;

// Projection set-up: 2, 3 fetch the stored number; 4 to 7 reset it to 4
// (written back) with their initialisation lines; even modes, and an
// invalid number, show the menu. The chosen net's parameters are reset.
void sspro(int32_t& iproj, int32_t inter);
// Its menu's one ranged question: the projection number.
inline constexpr Ranged<int32_t> kStereoProjection{"projection number", 1, 4};
// Net parameter set-ups (maximum colatitude in degrees; 4 to 7 reset it to
// 180). Every mode stores the value in effect.
void sschmidt(float& maxcolatd, int32_t inter);
void swulf(float& maxcolatd, int32_t inter);

// Projection of n directions with the projection in effect. Each routine
// reads az(i) and pl(i) before it writes x(i) and y(i), so x may be az and
// y may be pl. An invalid stored projection is reported and repaired through
// the projection menu, then the projection is retried.
void spron(float* x, float* y, const float* az, const float* pl, int32_t n);
// Equal-area (r = sqrt(2) sin(c/2)) and stereographic (r = tan(c/2)) nets,
// c the colatitude from the downward vertical capped at maxcolat; outputs
// (r cos az, r sin az).
void schmidtn(float* x, float* y, const float* az, const float* pl, int32_t n);
void wulfn(float* x, float* y, const float* az, const float* pl, int32_t n);

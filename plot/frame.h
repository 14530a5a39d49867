// The frame block: the chain of frames from user units of a subplot through
// centimetres on the page to device units, and the conversions between them.
//
// A transform is x' = M x + c with a 2x2 matrix M stored column by column
// (M(1,1), M(2,1), M(1,2), M(2,2)) and an offset c. Per-subplot arrays are
// indexed by the subplot number less one: `ustocm[s - 1]` is the matrix of
// subplot s.
#pragma once

#include <cstdint>

constexpr int32_t kNbSubplot = 35;  // number of subplots

struct Plt1blk {
  float cm0tode[kNbSubplot][2] = {};    // centimetre origin of each subplot, device units
  float cmtode[4] = {};                 // centimetre-to-device matrix
  float cmtodelength = 0.0f;            // device units per centimetre for lengths
  float us0tode[kNbSubplot][2] = {};    // user-to-device offset
  float ustode[kNbSubplot][4] = {};     // user-to-device matrix
  float us0tocm[kNbSubplot][2] = {};    // user-to-centimetre offset (paper position of the user origin)
  float ustocm[kNbSubplot][4] = {};     // user-to-centimetre matrix
  float cm0tous[kNbSubplot][2] = {};    // centimetre-to-user offset
  float cmtous[kNbSubplot][4] = {};     // centimetre-to-user matrix
  float usmintocm[kNbSubplot][2] = {};  // window-to-viewport set-up: paper corner xcm0, ycm0
  float usextr[kNbSubplot][4] = {};     //   user window xumin, xumax, yumin, yumax
  float cmaxlength[kNbSubplot][2] = {}; //   paper lengths xlcm, ylcm
  int32_t isoxy[kNbSubplot] = {};       //   1 = equal scales
  int32_t isub = 0;                     // current subplot 1..35 (0 before the first selection)
};

extern Plt1blk plt1blk;

// Point conversions on the current subplot: (x out, y out, x in, y in, n).
// Both inputs of a point are read before its outputs are written, so the
// output arrays may be the input arrays.
void us2de(float* xo, float* yo, const float* xi, const float* yi, int32_t n);
void us2cm(float* xo, float* yo, const float* xi, const float* yi, int32_t n);
void cm2us(float* xo, float* yo, const float* xi, const float* yi, int32_t n);
void cm2de(float* xo, float* yo, const float* xi, const float* yi, int32_t n);
// The inverse of cm2de: device units back to centimetres on the page,
// computed in double (the drivers' centimetre-to-device matrices are
// scales, never singular).
void de2cm(float* xo, float* yo, const float* xi, const float* yi, int32_t n);

// The arithmetic of those conversions for one point, inline for tests made
// point by point: x' = (M11 x + c1) + M12 y, y' = (M21 x + c2) + M22 y,
// through the matrix m and offset c (affinePoint); de2cm of subplot index
// s (0 to 34; currentSubplotIndex).
inline void affinePoint(float& xo, float& yo, float x, float y, const float* m, const float* c) {
  const float xn = (m[0] * x + c[0]) + m[2] * y;
  const float yn = (m[1] * x + c[1]) + m[3] * y;
  xo = xn;
  yo = yn;
}
inline void de2cmPoint(float& xo, float& yo, float x, float y, int32_t s) {
  const float* m = plt1blk.cmtode;
  const double det = static_cast<double>(m[0]) * m[3] - static_cast<double>(m[2]) * m[1];
  const double u = static_cast<double>(x) - plt1blk.cm0tode[s][0];
  const double v = static_cast<double>(y) - plt1blk.cm0tode[s][1];
  xo = static_cast<float>((m[3] * u - m[2] * v) / det);
  yo = static_cast<float>((m[0] * v - m[1] * u) / det);
}

// Device length of a length in centimetres.
void lengthcm2de(float& dl, float cml);

// Rebuild the user-to-device / centimetre-to-user transforms of the current
// subplot from its user-to-centimetre transform.
void sus2de();
void scm2us();

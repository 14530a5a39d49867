// The frame block and the conversions between user units, centimetres and
// device units.
#include "plot/frame.h"

#include "geometry/algebra.h"
#include "plot/subplots.h"

// The one frame block that every conversion below reads; zero-initialised, so before a transform
// is set every point converts to the origin.
Plt1blk plt1blk;

namespace {

// Each point through m and c (affinePoint), both its inputs read before
// either output is written.
void convert(float* xo, float* yo, const float* xi, const float* yi, int32_t n, const float* m,
             const float* c) {
  for (int32_t i = 0; i < n; ++i) affinePoint(xo[i], yo[i], xi[i], yi[i], m, c);
}

}  // namespace

void us2de(float* xo, float* yo, const float* xi, const float* yi, int32_t n) {
  const int32_t s = currentSubplotIndex();
  convert(xo, yo, xi, yi, n, plt1blk.ustode[s], plt1blk.us0tode[s]);
}

void us2cm(float* xo, float* yo, const float* xi, const float* yi, int32_t n) {
  const int32_t s = currentSubplotIndex();
  convert(xo, yo, xi, yi, n, plt1blk.ustocm[s], plt1blk.us0tocm[s]);
}

void cm2us(float* xo, float* yo, const float* xi, const float* yi, int32_t n) {
  const int32_t s = currentSubplotIndex();
  convert(xo, yo, xi, yi, n, plt1blk.cmtous[s], plt1blk.cm0tous[s]);
}

void cm2de(float* xo, float* yo, const float* xi, const float* yi, int32_t n) {
  const int32_t s = currentSubplotIndex();
  // The centimetre-to-device matrix is shared by all subplots; only the origin differs per
  // subplot.
  convert(xo, yo, xi, yi, n, plt1blk.cmtode, plt1blk.cm0tode[s]);
}

void de2cm(float* xo, float* yo, const float* xi, const float* yi, int32_t n) {
  const int32_t s = currentSubplotIndex();
  // Computed in double through de2cmPoint, so not through convert.
  for (int32_t i = 0; i < n; ++i) de2cmPoint(xo[i], yo[i], xi[i], yi[i], s);
}

void lengthcm2de(float& dl, float cml) { dl = plt1blk.cmtodelength * cml; }

void sus2deOf(int32_t s) {
  float v[2];
  float a[4];
  // Composes the two steps: the user-to-device offset is the centimetre-to-device matrix times the
  // user offset, plus the subplot's device origin, and its matrix is the product of the two
  // matrices.
  m22x21(v, plt1blk.cmtode, plt1blk.us0tocm[s]);
  vsum(v, v, plt1blk.cm0tode[s], 2);
  m22x22(a, plt1blk.cmtode, plt1blk.ustocm[s]);
  for (int i = 0; i < 2; ++i) plt1blk.us0tode[s][i] = v[i];
  for (int i = 0; i < 4; ++i) plt1blk.ustode[s][i] = a[i];
}

void scm2usOf(int32_t s) {
  float a[4];
  float b[2];
  for (int i = 0; i < 4; ++i) a[i] = plt1blk.ustocm[s][i];
  minv2d(a, a);
  m22x21(b, a, plt1blk.us0tocm[s]);
  for (int i = 0; i < 4; ++i) plt1blk.cmtous[s][i] = a[i];
  // Inverting x' = M x + c gives x = M⁻¹ x' − M⁻¹ c. For example, a scale of 2 with offset 1 gives
  // a scale of 0.5 with offset −0.5.
  for (int i = 0; i < 2; ++i) plt1blk.cm0tous[s][i] = -b[i];
}

void sus2de() { sus2deOf(currentSubplotIndex()); }
void scm2us() { scm2usOf(currentSubplotIndex()); }

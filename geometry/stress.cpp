// Principal stress axes, stress regime and maximum horizontal stress of a
// mechanism.
#include "geometry/stress.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "console/checks.h"
#include "console/conout.h"
#include "console/fields.h"
#include "console/unitio.h"
#include "console/unitnumbers.h"
#include "geometry/algebra.h"
#include "geometry/angles.h"

namespace {

const RoutineId kSiap("siap2sv", " 3.2", "2012-06-05");

// An error report of siap2sv2: banner, a title and labelled numbers.
void siapReport(const char* title, std::initializer_list<std::pair<const char*, int32_t>> items) {
  std::vector<Line> lines = {Line(title)};
  for (const auto& it : items) lines.push_back(Line(it.first).i(it.second, 10));
  con::error(kSiap, lines);
}

}  // namespace

void fsadr2steff(float* azsr, float* plsr, float strike, float dip, float rake, float phi) {
  float rz[9], rx[9], rzr[9], ry[9], sg0[9];
  // sg0 = Rz(strike) . Rx(dip) . Rz(-rake) . Ry, built from the right; m33x33 works through a
  // temporary, so sg0 may be both output and operand.
  zrot(rz, strike);
  xrot(rx, dip);
  zrot(rzr, -rake);
  // phi = pi/6 gives pi/12 - pi/4 = -pi/6 about y, and phi = 0 gives -pi/4.
  yrot(ry, phi / 2.0f - kQuarterPi);
  m33x33(sg0, rzr, ry);
  m33x33(sg0, rx, sg0);
  m33x33(sg0, rz, sg0);
  for (int k = 1; k <= 3; ++k) {
    // Column k of sg0 is axis k; its north and east components give the azimuth in [-pi, pi].
    xy2t(&azsr[k - 1], &sg0[cm(1, k, 3)], &sg0[cm(2, k, 3)], 1);
    // The downward component of a unit vector; rounding may put it just
    // beyond 1 in magnitude.
    float v = sg0[cm(3, k, 3)];
    if (v > 1.0f) v = 1.0f;
    if (v < -1.0f) v = -1.0f;
    plsr[k - 1] = std::asin(v);
  }
}

void siap2sv2(float* azshmax, int32_t* isv, int32_t* ivqual, const float* az1, const float* pl1,
              const float* az2, const float* pl2, const float* az3, const float* pl3,
              float plthr, int32_t n) {
  for (int32_t i = 0; i < n; ++i) {
    isv[i] = 0;
    float steep = 0.0f;
    float flat = 2.0f;
    int32_t iflat = 0;
    // Plunges are taken as absolute values, so an upward and a downward axis of equal tilt count
    // alike.
    float p[3] = {std::fabs(pl1[i]), std::fabs(pl2[i]), std::fabs(pl3[i])};
    for (int k = 0; k < 3; ++k) {
      int32_t ierr = 0;
      // Each plunge goes to crevin2 with the bounds 0 and anglerads(3), which is pi/2 + 1e-5; a
      // nonzero ierr is reported.
      crevin2("plunge", p[k], 0.0f, anglerads(3), kSiap.name, 1, ierr);
      if (ierr != 0) siapReport("Out of range plunge for", {{"iSi     =", k + 1}, {"data nb =", i + 1}});
    }
    // Strict comparisons keep the first axis on ties. flat starts at 2, above any plunge within
    // the bounds, and steep starts at 0, so all-horizontal axes leave isv at 0. Plunges 0.1, 1.2,
    // 0.3 give isv 2 and iflat 1.
    for (int k = 0; k < 3; ++k) {
      if (p[k] > steep) {
        isv[i] = k + 1;
        steep = p[k];
      }
      if (flat > p[k]) {
        iflat = k + 1;
        flat = p[k];
      }
    }
    // SHmax follows the flattest axis when that axis is sigma1, or sigma2 with sigma1 steepest.
    // When sigma3 is flattest, or sigma2 with sigma3 steepest, SHmax lies a quarter turn from that
    // axis.
    if (iflat == 1) {
      azshmax[i] = az1[i];
    } else if (iflat == 2 && isv[i] == 1) {
      azshmax[i] = az2[i];
    } else if (iflat == 2 && isv[i] == 3) {
      azshmax[i] = az2[i] + kHalfPi;
    } else if (iflat == 3) {
      azshmax[i] = az3[i] + kHalfPi;
    } else {
      siapReport("Out of range value",
                 {{"iShmax  =", iflat}, {"iSv     =", isv[i]}, {"data nb =", i + 1}});
    }
    ivqual[i] = steep >= plthr ? 1 : 0;
  }
  // Axes have no direction, so azimuths fold modulo pi: -pi/4 becomes 3pi/4.
  modulr(azshmax, azshmax, anglerad(5), n);
}

void writepbsv2(const float* azshmax, const int32_t* isv, const int32_t* ivqual,
                const float* az1, const float* pl1, const float* az2, const float* pl2,
                const float* az3, const float* pl3, int32_t n, int32_t iunit, int32_t first) {
  const bool console = iunit == unitno::kStandardOutput;
  const std::string sep = console ? "|" : "\t";
  const std::string dashes = " " + std::string(72, '-');
  static const char* const kTitles[10] = {"Data nb", "isv",     "AzShmax", "S1_azim", "S1_plg",
                                          "S2_azim", "S2_plg",  "S3_azim", "S3_plg",  "vqual"};
  if (console) unitWrite(iunit, dashes);
  std::string head = " ";
  for (const char* t : kTitles) head += sep + t;
  unitWrite(iunit, head + sep);
  if (console) unitWrite(iunit, dashes);
  for (int32_t i = 0; i < n; ++i) {
    if (ivqual[i] >= 1) continue;
    // Azimuths in 7 columns, plunges in 6, degrees with one decimal.
    const float angles[7] = {azshmax[i], az1[i], pl1[i], az2[i], pl2[i], az3[i], pl3[i]};
    // first is widened to 64 bits before i is added, so the sum cannot overflow int32.
    std::string l = " " + sep + fld::I(int64_t{first} + i, 7) + sep + fld::I(isv[i], 2) + " ";
    // k = 2, 4 and 6 are the plunges.
    for (int k = 0; k < 7; ++k) l += sep + fld::F(deg(angles[k]), (k >= 2 && k % 2 == 0) ? 6 : 7, 1);
    l += sep + "  " + fld::I(ivqual[i], 1) + "  " + sep;
    unitWrite(iunit, l);
  }
}

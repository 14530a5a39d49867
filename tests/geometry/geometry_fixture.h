// Shared helpers of the geometry tests.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/angles.h"
#include "tests/support/console_capture.h"

// Fills the angle constants once (their console lines are discarded).
inline void ensureTrig() {
  static const bool done = [] {
    ConsoleCapture cap;
    trigoset();
    return true;
  }();
  (void)done;
}

inline uint32_t floatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

constexpr double kPi = 3.14159265358979323846;
inline double d2r(double d) { return d * kPi / 180.0; }
inline double r2d(double r) { return r * 180.0 / kPi; }

// Difference of two angles in degrees, folded into [-180, 180).
inline double angleDiffDeg(double a, double b) {
  double d = std::fmod(a - b, 360.0);
  if (d >= 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

using Lines = std::vector<std::string>;

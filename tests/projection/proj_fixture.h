// Shared pieces of the projection tests: a fixture with the angle constants
// filled and the projection state cleared, and degree helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "projection/projections.h"
#include "tests/support/blocks.h"
#include "tests/support/console_capture.h"

constexpr double kPi = 3.14159265358979323846;

inline float r(double degrees) { return static_cast<float>(degrees * kPi / 180.0); }
inline double dr(double degrees) { return degrees * kPi / 180.0; }

class ProjTest : public ::testing::Test {
 protected:
  explicit ProjTest(const std::string& input = "") : cap(input) {}
  void SetUp() override {
    trigoset();
    iocom.lpause = false;
    resetProjectionBlocks();
    cap.clear();
  }
  // Selects a projection without the projection list, offsets zero.
  void use(int32_t iproj) {
    projtype.iproj = iproj;
    llorig = LlorigBlock{};
  }
  // One point through the projection in effect.
  void proj(double lonDeg, double latDeg, float& x, float& y) {
    const float lon = r(lonDeg);
    const float lat = r(latDeg);
    projlln(&x, &y, &lon, &lat, 1);
  }
  // Index of the first console line equal to `text` at or after `from`,
  // or -1.
  int find(const std::string& text, int from = 0) const { return findLine(cap.lines(), text, from); }
  // Checks that the lines stand together, in order, somewhere in the
  // console output (from `from` on); returns the index of the first or -1.
  int expectBlock(const std::vector<std::string>& block, int from = 0) const {
    const int k = find(block.front(), from);
    EXPECT_GE(k, 0) << "missing: [" << block.front() << "]";
    if (k < 0) return -1;
    const std::vector<std::string> l = cap.lines();
    for (size_t j = 1; j < block.size(); ++j) {
      const size_t at = static_cast<size_t>(k) + j;
      EXPECT_TRUE(at < l.size() && l[at] == block[j]) << "expected [" << block[j] << "] after ["
                                                       << block.front() << "]";
    }
    return k;
  }
  int count(const std::string& text) const { return countLine(cap.lines(), text); }
  ConsoleCapture cap;
};

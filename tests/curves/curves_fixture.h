// Shared fixture of the curve tests.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/iocom.h"
#include "curves/family.h"
#include "curves/runpoint.h"
#include "geometry/angles.h"
#include "plot/frame.h"
#include "tests/support/recorder.h"
#include "tests/support/console_test.h"

// The three lines of a menu banner head, and its closing line.
inline std::vector<std::string> bannerHead(const std::string& name) {
  std::string padded = name;
  padded.resize(11, ' ');
  return {" " + std::string(50, '@'), " @ subroutine " + padded, " @" + std::string(49, '=')};
}
// A whole menu block: banner head, the body, the closing line.
inline std::vector<std::string> menuBlock(const std::string& name,
                                          const std::vector<std::string>& body);
inline const std::string kTail = " " + std::string(50, '@');
inline const std::string kRule = " " + std::string(43, '-');
inline std::vector<std::string> menuBlock(const std::string& name,
                                          const std::vector<std::string>& body) {
  std::vector<std::string> v = bannerHead(name);
  v.insert(v.end(), body.begin(), body.end());
  v.push_back(kTail);
  return v;
}

// Console on strings, pauses off, blocks zeroed, the recording driver
// installed, and a plot "open" whose user units are device units (subplot 1,
// identity transform).
class CurvesTest : public ConsoleTest {
 protected:
  void SetUp() override {
    quietly([] { trigoset(); });
    ptblock = Ptblock();
    plevblock = Plevblock();
    pfixblock = Pfixblock();
    installDriver(recorderDriver());
    driverLog().clear();
    plt1blk.isub = 1;
    const float identity[4] = {1, 0, 0, 1};
    std::copy(identity, identity + 4, plt1blk.ustode[0]);
    plt1blk.us0tode[0][0] = plt1blk.us0tode[0][1] = 0.0f;
  }

  // A fresh console that reads `answers`, pauses off, a plot open.
  void input(const std::string& answers) {
    ConsoleTest::input(answers);
    iocom.lplotf = true;
  }
};

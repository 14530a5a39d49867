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
#include "tests/support/console_capture.h"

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
class CurvesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      ConsoleCapture quiet;
      trigoset();
    }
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

  // Starts the console with the given answers.
  ConsoleCapture& console(const std::string& input = "") {
    cap_.reset();
    cap_ = std::make_unique<ConsoleCapture>(input);
    iocom.lpause = false;
    iocom.lplotf = true;
    return *cap_;
  }

  std::vector<std::string> lines() const { return cap_->lines(); }
  std::string text() const { return cap_->text(); }
  bool hasLine(const std::string& l) const { return ::hasLine(lines(), l); }
  int countLines(const std::string& l) const { return countLine(lines(), l); }
  // The console lines from the first that equals want[0] on are want.
  void expectBlock(const std::vector<std::string>& want) const { ::expectBlock(lines(), want); }
  bool contains(const std::string& s) const { return text().find(s) != std::string::npos; }

  void TearDown() override { cap_.reset(); }

  std::unique_ptr<ConsoleCapture> cap_;
};

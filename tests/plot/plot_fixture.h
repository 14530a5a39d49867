// Fixture of the plot-library tests: fresh blocks, the console on strings,
// the recording driver installed and its log cleared.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "geometry/angles.h"
#include "plot/plot.h"
#include "tests/support/recorder.h"
#include "tests/support/blocks.h"
#include "tests/support/console_capture.h"

class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installDriver(recorderDriver());
    resetPlotBlocks();
    recorderScale = 28.35f;
    input("");
    trigoset();
    resetDrawWarnings();
    driverLog().clear();
    cap->clear();
  }
  void TearDown() override { cap.reset(); }

  // Replaces the console with one that reads `answers`; pauses do not wait.
  void input(const std::string& answers) {
    replaceConsole(cap, answers);
  }
  // Start-up defaults: colour table and symbol size.
  void startUp() {
    scolortable(5);
    float s = 0;
    ssymbolsize(s, 5);
    cap->clear();
  }
  // Opens a plot through plinit and forgets what it logged and printed.
  void openPlot() {
    std::string name = "seis.ps";
    plinit(name, 2);
    driverLog().clear();
    cap->clear();
  }
  std::string text() const { return cap->text(); }
  bool has(const std::string& s) const { return text().find(s) != std::string::npos; }
  int count(const std::string& s) const {
    int n = 0;
    const std::string t = text();
    for (size_t p = t.find(s); p != std::string::npos; p = t.find(s, p + 1)) ++n;
    return n;
  }
  bool hasLine(const std::string& l) const { return ::hasLine(cap->lines(), l); }

  std::unique_ptr<ConsoleCapture> cap;
};

// Fixture of the plot-library tests: fresh blocks, the console on strings,
// the recording driver installed and its log cleared.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/setupmode.h"
#include "console/iocom.h"
#include "geometry/angles.h"
#include "plot/plot.h"
#include "tests/support/recorder.h"
#include "tests/support/blocks.h"
#include "tests/support/console_test.h"

class PlotTest : public ConsoleTest {
 protected:
  void SetUp() override {
    installDriver(recorderDriver());
    resetPlotBlocks();
    recorderScale = 28.35f;
    trigoset();
    resetDrawWarnings();
    driverLog().clear();
    cap.clear();
  }

  // Start-up defaults: colour table and symbol size.
  void startUp() {
    scolortable(setupmode::kReset);
    float s = 0;
    ssymbolsize(s, setupmode::kReset);
    cap.clear();
  }
  // Opens a plot through plinit and forgets what it logged and printed.
  void openPlot() {
    std::string name = "seis.ps";
    plinit(name, setupmode::kFetchEdit);
    driverLog().clear();
    cap.clear();
  }
};

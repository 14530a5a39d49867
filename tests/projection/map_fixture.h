// Fixture of the map-command tests: fresh plot and projection blocks, the
// map command reset as at start-up, the console on strings and the
// recording driver installed, its log cleared.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "geometry/angles.h"
#include "plot/plot.h"
#include "projection/mapcmd.h"
#include "projection/projections.h"
#include "tests/support/recorder.h"
#include "tests/support/blocks.h"
#include "tests/support/console_capture.h"

class MapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    installDriver(recorderDriver());
    resetPlotBlocks();
    resetProjectionBlocks();
    recorderScale = 28.35f;
    input("");
    trigoset();
    resetDrawWarnings();
    smaininfo2("mecsel", " 2.4", "2013-03-12");
    scolortable(5);
    float s = 0.0f;
    ssymbolsize(s, 5);
    mapReset();
    driverLog().clear();
    cap->clear();
  }
  void TearDown() override { cap.reset(); }

  // The map command's start-up call (mode 5), with no event.
  void mapReset() { callMap(0, false, 5); }
  // The map command on the first `n` events of the fixture's arrays.
  void callMap(int32_t n, bool lshout, int32_t inter) {
    mapseis4(xd, yd, lon, lat, dep, date, time, strike, dip, rake, n, kCap, 2, lshout, 1, inter);
  }
  // Sets event i (from 0).
  void event(int i, float lo, float la, float d, float s, float di, float r, const char* day,
             const char* hm) {
    lon[i] = lo;
    lat[i] = la;
    dep[i] = d;
    strike[i] = s;
    dip[i] = di;
    rake[i] = r;
    std::copy(day, day + 10, date[i]);
    std::copy(hm, hm + 5, time[i]);
  }

  // Replaces the console with one that reads `answers`; pauses do not wait.
  void input(const std::string& answers) {
    replaceConsole(cap, answers);
  }
  void openPlot() {
    std::string name = "seis.ps";
    plinit(name, 2);
    driverLog().clear();
    cap->clear();
  }
  std::vector<std::string> lines() const { return cap->lines(); }
  bool hasLine(const std::string& l) const { return ::hasLine(cap->lines(), l); }
  int countLine(const std::string& l) const { return ::countLine(cap->lines(), l); }
  int countOp(const std::string& op) const {
    const auto ops = driverOps();
    return static_cast<int>(std::count(ops.begin(), ops.end(), op));
  }
  // Every point handed to the driver is a finite number.
  bool allFinite() const {
    for (const DriverCall& c : driverLog()) {
      for (float v : c.x)
        if (!std::isfinite(v)) return false;
      for (float v : c.y)
        if (!std::isfinite(v)) return false;
    }
    return true;
  }

  static constexpr int32_t kCap = 8;
  float xd[kCap] = {};
  float yd[kCap] = {};
  float lon[kCap] = {};
  float lat[kCap] = {};
  float dep[kCap] = {};
  float strike[kCap] = {};
  float dip[kCap] = {};
  float rake[kCap] = {};
  char date[kCap][10] = {};
  char time[kCap][5] = {};
  std::unique_ptr<ConsoleCapture> cap;
};

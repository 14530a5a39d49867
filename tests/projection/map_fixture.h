// Fixture of the map-command tests: the plot-library fixture (fresh blocks,
// console on strings, recording driver) with the start-up defaults, fresh
// projection blocks and the map command reset as at start-up.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "projection/mapcmd.h"
#include "projection/projections.h"
#include "tests/plot/plot_fixture.h"

class MapTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    resetProjectionBlocks();
    smaininfo2("mecsel", " 2.4", "2013-03-12");
    startUp();
    mapReset();
    driverLog().clear();
    cap.clear();
  }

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
};

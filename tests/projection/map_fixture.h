// Fixture of the map-command tests: the plot-library fixture (fresh blocks,
// console on strings, recording driver) with the start-up defaults, fresh
// projection blocks and the map command reset as at start-up; and what the
// map tests set up silently through the stored values (the projection, the
// grid); the degree helpers come with the projection tests' fixture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "console/setupmode.h"
#include "projection/grid/grid.h"
#include "projection/map/mapcmd.h"
#include "projection/projections.h"
#include "tests/plot/plot_fixture.h"
#include "tests/projection/proj_fixture.h"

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

// Projection iproj in effect, silently: its central angle `angle` degrees
// (the perspectives' angle of view, the other azimuthal maps' largest
// distance from their centre) and the oblique centre (clon, clat) degrees,
// the start-up one unless given, stored first.
inline void useProjection(int32_t iproj, double angle = 180, float clon = 0, float clat = 45) {
  llpparam.angp = r(angle);
  soblique(clon, clat, setupmode::kStore);
  sprojll2(iproj, setupmode::kStore);
}

// The grid as stored, changed by `change` (a function of GridDegrees&),
// stored again silently.
template <class Change>
void changeGrid(Change change) {
  GridDegrees g;
  g.call(setupmode::kFetch);
  change(g);
  g.call(setupmode::kStore);
}
// The grid box (degrees), the rest of the grid as stored.
inline void storeBox(float lonmin, float lonmax, float latmin, float latmax) {
  changeGrid([&](GridDegrees& g) { g.setBox(lonmin, lonmax, latmin, latmax); });
}
// The grid box (degrees) with parallels and meridians `inc` apart.
inline void storeBox(float lonmin, float lonmax, float latmin, float latmax, float inc) {
  changeGrid([&](GridDegrees& g) {
    g.setBox(lonmin, lonmax, latmin, latmax);
    g.latinc = g.loninc = inc;
  });
}

// The device position of a point (degrees) on the map in effect.
inline void devicePoint(double lon, double lat, float& xd, float& yd) {
  float lo = r(lon), la = r(lat);
  float x = 0, y = 0;
  projlln(&x, &y, &lo, &la, 1);
  us2de(&xd, &yd, &x, &y, 1);
}

// Fixture of the stereonet tests: the plot-library fixture (fresh blocks,
// console on strings, recording driver) with the start-up projection.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "console/setupmode.h"
#include "plot/runinfo.h"
#include "stereo/beachball.h"
#include "stereo/drawing.h"
#include "stereo/setups.h"
#include "stereo/stereoproj.h"
#include "tests/plot/plot_fixture.h"

// Device units per user unit once `unitNet` has set the transform.
constexpr float kDevPerUser = 28.35f;

class StereoTest : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    startUp();
    sprojtype = Sprojtype();
    schmidtparams = Schmidtparams();
    wulfparams = Wulfparams();
    dspgcbk = Dspgcbk();
    dspaxbk = Dspaxbk();
    stefram2 = Stefram2();
    bbsettings = Bbsettings();
    runinfo2com.ilevel = 1;  // the main program is registered
    int32_t p = 1;
    sspro(p, setupmode::kReset);
    cap.clear();
  }
  // Subplot 1 at 1 cm per user unit, user origin at the page origin, so
  // that device = 28.35 x user. Opens the plot first.
  void unitNet() {
    openPlot();
    int32_t s = 1;
    ssubplot(s, setupmode::kStore);
    float x0 = 0, y0 = 0, xx = 1, xy = 0, yx = 0, yy = 1;
    sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
    driverLog().clear();
    cap.clear();
  }
  // Projects one direction with the projection in effect.
  static void project(float az, float pl, float& x, float& y) { spron(&x, &y, &az, &pl, 1); }
  // The logged point lists (deline and depolygon) of n points.
  static std::vector<DriverCall> pointLists(int n) {
    std::vector<DriverCall> r;
    for (const DriverCall& c : driverLog())
      if ((c.op == "deline" || c.op == "depolygon") && c.n == n) r.push_back(c);
    return r;
  }
  static std::vector<DriverCall> texts() {
    std::vector<DriverCall> r;
    for (const DriverCall& c : driverLog())
      if (c.op == "detext2") r.push_back(c);
    return r;
  }
  // Centre of a closed outline whose last point repeats its first.
  static void outlineCentre(const DriverCall& c, float& x, float& y) {
    double sx = 0, sy = 0;
    for (int k = 0; k + 1 < c.n; ++k) {
      sx += c.x[k];
      sy += c.y[k];
    }
    x = static_cast<float>(sx / (c.n - 1));
    y = static_cast<float>(sy / (c.n - 1));
  }
};

// Independent projection formulas in double precision: (x, y) of the
// direction (azimuth, plunge) in radians on projection iproj (1..4).
inline void handProjection(int iproj, double az, double pl, double& x, double& y) {
  const double c = M_PI / 2 - pl;
  const double r = iproj <= 2 ? std::tan(c / 2) : std::sqrt(2.0) * std::sin(c / 2);
  const double north = r * std::cos(az), east = r * std::sin(az);
  const bool retrograde = iproj % 2 == 0;
  x = retrograde ? east : north;
  y = retrograde ? north : east;
}

// Unit normal n (pointing up) and slip u of the plane (strike, dip, rake in
// radians), frame x north, y east, z down: T = n + u, P = n - u, B = n x u.
inline void planeVectors(double s, double d, double r, double n[3], double u[3]) {
  n[0] = -std::sin(d) * std::sin(s);
  n[1] = std::sin(d) * std::cos(s);
  n[2] = -std::cos(d);
  u[0] = std::cos(r) * std::cos(s) + std::cos(d) * std::sin(r) * std::sin(s);
  u[1] = std::cos(r) * std::sin(s) - std::cos(d) * std::sin(r) * std::cos(s);
  u[2] = -std::sin(r) * std::sin(d);
}

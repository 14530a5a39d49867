// Shared pieces of the projection tests: a fixture with the angle constants
// filled and the projection state cleared, and degree helpers.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "console/setupmode.h"
#include "console/iocom.h"
#include "geometry/angles.h"
#include "geometry/lonlat.h"
#include "projection/projections.h"
#include "tests/support/blocks.h"
#include "tests/support/console_test.h"

constexpr double kPi = 3.14159265358979323846;

inline float r(double degrees) { return static_cast<float>(degrees * kPi / 180.0); }
inline double dr(double degrees) { return degrees * kPi / 180.0; }

class ProjTest : public ConsoleTest {
 protected:
  void SetUp() override {
    trigoset();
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
};

// The value of a PROJ argument such as "+lat_0=", 0 when absent.
inline float projArg(const std::string& args, const std::string& key) {
  const size_t k = args.find(key);
  return k == std::string::npos ? 0.0f : std::stof(args.substr(k + key.size()));
}

// Projection iproj set up silently through the list, from the stored
// parameters of `settings` (key=value: lonp1 lonp2 latp1 latp2 angp clon
// clat iell lon0 lat0) over the start-up defaults. The map origin is PROJ's
// own (`proj`: +lon_0 and +lat_0, Bonne's standard parallel) unless the
// settings give one.
inline void setUpProjection(const std::string& proj, const std::string& settings, int32_t iproj) {
  float lonp1 = 0, lonp2 = 0, latp1 = 30, latp2 = 60, angp = 180, clon = 0, clat = 45;
  float lon0 = projArg(proj, "+lon_0=");
  float lat0 = projArg(proj, proj.find("bonne") != std::string::npos ? "+lat_1=" : "+lat_0=");
  int32_t iell = 1;
  std::istringstream in(settings);
  std::string kv;
  while (in >> kv) {
    const std::string k = kv.substr(0, kv.find('='));
    const float v = std::stof(kv.substr(kv.find('=') + 1));
    if (k == "lonp1") lonp1 = v;
    else if (k == "lonp2") lonp2 = v;
    else if (k == "latp1") latp1 = v;
    else if (k == "latp2") latp2 = v;
    else if (k == "angp") angp = v;
    else if (k == "clon") clon = v;
    else if (k == "clat") clat = v;
    else if (k == "iell") iell = static_cast<int32_t>(v);
    else if (k == "lon0") lon0 = v;
    else if (k == "lat0") lat0 = v;
    else ADD_FAILURE() << "unknown setting " << k;
  }
  slong1(lonp1, setupmode::kStore);
  slong2(lonp2, setupmode::kStore);
  slat1(latp1, setupmode::kStore);
  slat2(latp2, setupmode::kStore);
  sangle1(angp, setupmode::kStore);
  soblique(clon, clat, setupmode::kStore);
  sellipsoid(iell, setupmode::kStore);
  llorig.lon0 = r(lon0);
  llorig.lat0 = r(lat0);
  projtype.iproj = iproj;
  int32_t ip = 0;
  sprojll2(ip, setupmode::kFetch);
}

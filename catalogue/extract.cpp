// The extraction tests that decide whether a candidate entry of the store is
// kept: the location tests before the second nodal plane is computed, the
// rake test after it. Every bound is inclusive.
#include "catalogue/seistest.h"
#include "catalogue/store.h"
#include "geometry/algebra.h"
#include "geometry/angles.h"
#include "geometry/lonlat.h"

namespace {

bool within(float v, float lo, float hi) { return !(v < lo || v > hi); }

// The rake lies in at least one active interval.
bool inRakeUnion(float r) {
  const Seistest2& t = seistest2;
  for (int k = 0; k < 3; ++k) {
    if (k > 0 && !t.ltestrake[k]) continue;
    if (t.rakemin[k] <= r && r <= t.rakemax[k]) return true;
  }
  return false;
}

}  // namespace

bool insidePolygon(float lon, float lat) {
  const Seistest2& t = seistest2;
  if (t.nvrtx < 1) return true;
  const int32_t n = t.nvrtx < nvrtxmax ? t.nvrtx : nvrtxmax;
  if (t.lpolygc) {
    float ll[2] = {lon, lat};
    deg2rad(ll, ll, 2);
    float v[3];
    ll2ccn(&v[0], &v[1], &v[2], &ll[0], &ll[1], 1);
    for (int32_t j = 0; j < n; ++j) {
      float d;
      scalprodn(&d, v, t.vnrm1[j], 3, 1);
      if (d < 0.0f) return false;
    }
    return true;
  }
  for (int32_t j = 0; j < n; ++j) {
    const float d =
        (lon - t.vrtxlong[j]) * t.vnrm1[j][0] + (lat - t.vrtxlat[j]) * t.vnrm1[j][1];
    if (d < 0.0f) return false;
  }
  return true;
}

bool locationTest(int32_t i) {
  const Seistest2& t = seistest2;
  const float lat = fpsblk.rlat1[i], lon = fpsblk.rlong1[i];
  if (t.ltestlat && !within(lat, t.latmin, t.latmax)) return false;
  if (t.ltestlong && !within(lon, t.longmin, t.longmax)) return false;
  if (t.ltestdepth && !within(fpsblk.depth1[i], t.depmin, t.depmax)) return false;
  if (t.ltestpoly && !insidePolygon(lon, lat)) return false;
  return true;
}

bool rakeTest(int32_t i) {
  const float r1 = fpsblk.rake1[0][i], r2 = fpsblk.rake1[1][i];
  if (seistest2.lrakeboth) return inRakeUnion(r1) && inRakeUnion(r2);
  return inRakeUnion(r1) || inRakeUnion(r2);
}

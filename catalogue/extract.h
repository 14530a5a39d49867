// The extraction tests that decide whether a candidate entry of the store is
// kept, by the criteria of block seistest2 (catalogue/seistest.h).
#pragma once

#include <cstdint>

// The tests of store entry i (from 0). The location test: latitude,
// longitude, depth bounds and the polygon. The rake test, with plane 2
// already in the entry.
bool locationTest(int32_t i);
bool rakeTest(int32_t i);
// The polygon test alone, for a point in degrees.
bool insidePolygon(float lon, float lat);

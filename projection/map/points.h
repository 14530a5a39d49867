// Point plotting on the map: one point typed in, or the points of a
// column-data file (longitude, latitude), drawn with the routine's own
// symbol at their projected (or given) positions.
#pragma once

#include <cstdint>

#include "console/prompts.h"

// useproj: project from longitude and latitude in degrees (edited in place
// by the menu); inter: set-up mode (4, 5 reset; any other runs the menu).
void mappoint(bool& useproj, int32_t inter);
// The point's Y while it is projected is its latitude, on the globe: an
// answer outside is refused without a pause and the value in effect kept
// (with the projection off, Y is a plot coordinate and takes any value).
inline constexpr Ranged<int32_t> kPointLatitude{"Y or lat-deg", -90, 90};

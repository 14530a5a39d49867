// Point plotting on the map: one point typed in, or the points of a
// column-data file (longitude, latitude), drawn with the routine's own
// symbol at their projected (or given) positions.
#pragma once

#include <cstdint>

// useproj: project from longitude and latitude in degrees (edited in place
// by the menu); inter: set-up mode (4, 5 reset; any other runs the menu).
void mappoint(bool& useproj, int32_t inter);

// The line-file dialogue: draws line files over the map in the projection in
// effect, clipped to the box lonmin..lonmax, latmin..latmax (degrees). With
// mode 4 or 5 it only resets its own settings (the box is not read).
#pragma once

#include <cstdint>

void contours1(float& lonmin, float& lonmax, float& latmin, float& latmax, int32_t inter);

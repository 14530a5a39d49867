// The line-file dialogue: draws line files over the map in the projection in
// effect, clipped to the box lonmin..lonmax, latmin..latmax (degrees). With
// mode 4 or 5 it only resets its own settings (the box is not read).
#pragma once

#include <cstdint>

#include "console/prompts.h"

void contours1(float& lonmin, float& lonmax, float& latmin, float& latmax, int32_t inter);
// Its menu's one ranged question: the command, a line file's type (1 to 6),
// the clipping (10), the points per degree (11) or the end (99, the
// default).
inline constexpr Ranged<int32_t> kLineFileType{"type of line file", 1, 99};

// Which points the projection in effect can place on the map. Points beyond
// the horizon of the orthographic, perspective and gnomonic projections and
// points more than 90 degrees from the central meridian of the spherical
// transverse Mercator have images that fold back over the map or jump
// across it; they are marked hidden: both coordinates set to the far value
// (1e20), which no drawer sends to the pen.
#pragma once

#include <cstdint>

// True when the projection in effect places the point (radians).
bool projplaced(float lon, float lat);
// projlln, then every point that the projection cannot place hidden. The
// outputs may be the inputs.
void projvis(float* x, float* y, const float* lon, const float* lat, int32_t n);
// True for a pair of finite coordinates below the far value: a point that
// can be drawn.
bool mapdrawable(float x, float y);

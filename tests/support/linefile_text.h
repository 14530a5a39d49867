// Test support: the text of a line file holding one curve, in the layout of
// each of the six line-file types the map reads.
#pragma once

#include <string>
#include <utility>
#include <vector>

// One curve through the given points (longitude, latitude in degrees) in
// the layout of line file type 1 to 6; for UTIG (1) the points must step by
// whole degrees from -5 to +4 (its step codes), for the selection polygon
// (6) it is an open polygon of plane sides. Several curves of types 2 to 5
// make one file when their texts are joined.
std::string curveFile(int type, const std::vector<std::pair<float, float>>& pts);

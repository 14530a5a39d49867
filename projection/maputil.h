// Small pieces shared by the map command and what it draws: console lines,
// step titles and the projection of single points for pen walks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "console/fields.h"

namespace mapu {

// One line on the standard output unit.
void out(const Line& line);
// The same, only while the second output level is on.
void outMore(const Line& line);
// A step title: a rule of 36 "=", the lines, the rule.
void title(std::initializer_list<std::string> lines);
// Projects one point (radians) with the projection in effect; false when
// the result is not a pair of finite numbers.
bool project(float lon, float lat, float& x, float& y);
// Pen move (0) or draw (1) to the projection of one point in radians. A
// point without a finite image is not sent: a draw after it starts a new
// path with a move.
void penTo(float lon, float lat, int32_t ipen);
// "T" or "F".
inline const char* tf(bool b) { return b ? "T" : "F"; }

}  // namespace mapu

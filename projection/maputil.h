// Small pieces shared by the map command and what it draws: console lines,
// step titles and the projection of single points for pen walks.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "console/fields.h"

namespace mapu {

// One line on the standard output unit, only while the second output
// level is on.
void outMore(const Line& line);
// A step title: a rule of 36 "=", the lines, the rule.
void title(std::initializer_list<std::string> lines);
// Projects one point (radians) with the projection in effect; false when
// the projection cannot place it or the result is not drawable.
bool project(float lon, float lat, float& x, float& y);
// Projects n points (radians) with the projection in effect, those it
// cannot place hidden (projvis); the outputs may be the inputs.
void projectAll(float* x, float* y, const float* lon, const float* lat, int32_t n);
// Polyline through n projected points, broken at every hidden point: each
// run of two or more drawable points is one path; a line of one drawable
// point is passed on as it is.
void polyline(const float* x, const float* y, int32_t n);
// The current symbol at every drawable one of n projected points.
void symbols(const float* x, const float* y, int32_t n);
// Pen move (0) or draw (1) to the projection of one point in radians. A
// point the projection cannot place is not sent: a draw after it starts a new
// path with a move.
void penTo(float lon, float lat, int32_t ipen);
// Direction of north on the map at a point (radians), clockwise from the
// page's up direction, taken from the projections of two points a little
// apart along its meridian (one of them the point itself where the other
// lies beyond what the projection places); 0 where that fails.
float northOnMap(float lon, float lat);
// "T" or "F".
inline const char* tf(bool b) { return b ? "T" : "F"; }

}  // namespace mapu

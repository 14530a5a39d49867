// Pieces shared by the plot library's set-ups: the edit box of a
// single-value set-up and the range of device coordinates. Console lines,
// rules and warning frames come from console/conout.h.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "console/fields.h"
#include "console/ident.h"

namespace plotio {

// The edit box of a single-value set-up: banner head, a rule of 43 "-",
// the header, the rule, the lines, the menu tail.
void editBox(const RoutineId& id, const std::string& header, std::initializer_list<Line> lines);

// Device coordinates beyond this magnitude (some 3.5 km of paper) only come
// from a broken transform or a point far outside any figure.
constexpr float kMaxDevice = 1.0e7f;

// True for a value a driver can be handed: finite and within the device
// coordinate range (a NaN fails the comparison).
inline bool drawable(float v) { return std::fabs(v) <= kMaxDevice; }

}  // namespace plotio

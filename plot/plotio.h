// Pieces shared by the plot library's set-ups: the edit box of a
// single-value set-up and the range of device coordinates. Console lines,
// rules and warning frames come from console/conout.h; the names below
// forward to it for the device drivers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "console/conout.h"
#include "console/fields.h"
#include "console/ident.h"

namespace plotio {

using con::noAction;
using con::out;
using con::warning;
// One blank, then the text (con::text).
inline void out(const std::string& text) { con::text(text); }
inline void rule(char c = '-', int n = 43) { con::writeRule(c, n); }

// The edit box of a single-value set-up: banner head, a rule of 43 "-",
// the header, the rule, the lines, the menu tail.
void editBox(const RoutineId& id, const std::string& header, std::initializer_list<Line> lines);

// True for a value a driver can be handed: finite and within the device
// coordinate range.
bool drawable(float v);

}  // namespace plotio

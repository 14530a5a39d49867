// Console helpers shared by the plot library's set-ups: lines on the
// standard output unit and the warning frames that recur in every set-up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "console/fields.h"
#include "console/ident.h"

namespace plotio {

// One line on the standard output unit.
void out(const Line& line);
void out(const std::string& text);  // one blank, then the text
// A rule of n characters c, preceded by the blank of every line.
void rule(char c = '-', int n = 43);

// Warning banner of `id`, the given lines on the standard output, tail.
void warning(const RoutineId& id, std::initializer_list<Line> lines);
// The "mode outside the set-up's range" warning: "inter =" with the mode in
// `width` columns, then "===> NO ACTION".
void noAction(const RoutineId& id, int32_t inter, int width = 6);

// The edit box of a single-value set-up: banner head, a rule of 43 "-",
// the header, the rule, the lines, the menu tail.
void editBox(const RoutineId& id, const std::string& header, std::initializer_list<Line> lines);

// True for a value a driver can be handed: finite and within the device
// coordinate range.
bool drawable(float v);

}  // namespace plotio

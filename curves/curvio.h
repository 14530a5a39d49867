// Console helpers of the curve set-ups: lines on the standard output unit,
// the menu frame they all share, and warning and error frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/fields.h"
#include "console/ident.h"

namespace curvio {

// Where a set-up takes its values from, by set-up mode: 2 and 3 the stored
// values, 4 and 5 the defaults, every other mode the caller's values.
enum class Source { Caller, Stored, Reset };
Source source(int32_t inter);
// Even modes show the set-up's menu.
inline bool editing(int32_t inter) { return inter % 2 == 0; }

// One line on the standard output unit.
void out(const Line& line);
// A rule of 43 "-" (with the leading blank of every line).
Line rule();
// The text cut or padded with blanks to len characters.
std::string fit(const std::string& s, size_t len);

// The menu frame: banner head, the given lines, a rule, the EXIT line, the
// menu tail; then "your choice" with default 99. Returns the choice.
int32_t menuChoice(const RoutineId& id, const std::vector<Line>& lines);

// Banner head, the lines (standard output), tail with its pause.
void warning(const RoutineId& id, const std::vector<Line>& lines);
void error(const RoutineId& id, const std::vector<Line>& lines);
// A warning closed by the outdated warning tail.
void warningOutdated(const RoutineId& id, const std::vector<Line>& lines);

}  // namespace curvio

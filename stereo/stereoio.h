// Console helpers of the stereonet set-ups and the beach-ball command (the
// line, rule and banner helpers of the curve set-ups serve here too).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/fields.h"
#include "console/ident.h"
#include "curves/curvio.h"

namespace stereoio {

using curvio::fit;
using curvio::out;

// A line of one text (one blank, then the text).
inline Line text(const std::string& s) { return Line(s); }
// A rule of n characters c.
inline Line rule(char c = '-', int n = 43) { return Line(std::string(n, c)); }

// The banner head with the routine's identity, then (when `showBody`) the
// lines and, with `tail`, the menu tail line; then the answer "your choice"
// with default 99.
int32_t menuChoice(const RoutineId& id, const std::vector<Line>& body, bool showBody = true,
                   bool tail = true);

// The answer "your choice" with default 99.
int32_t yourChoice();

// The banner head and the lines that follow it (initialisation blocks).
void headed(const RoutineId& id, const std::vector<Line>& lines);

}  // namespace stereoio

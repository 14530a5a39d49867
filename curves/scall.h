// The set-up of a whole curve family: its fixed parameters, its level
// parameter and its running point, with their summary.
#pragma once

#include <cstdint>

// Curve-family set-up: 4, 5 initialise the three groups (4 then shows the
// menu); 6 prints the summary; other even modes show the menu; other odd
// modes do nothing.
void scall(int32_t inter);

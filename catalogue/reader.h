// The catalogue reader: its menu, the read of one FPFIT or HASH file into
// the store through the extraction tests, and its summary.
#pragma once

#include <cstdint>

// islot: the registered input file (1); inter: 4 or 5 reset the reader (an
// empty store, default extraction tests) and return; any other mode runs
// the menu until 99 or a completed read.
void fpsreadex1(int32_t islot, int32_t inter);

// The listing of the catalogue store on the console: a framed table of
// date, latitude, longitude and identifier, one line per stored event.
#pragma once

#include <cstdint>

#include "console/ident.h"

// Command 1100 of the main menu: `prog` is the main program's identity,
// `icmd` the command number shown when the store holds no FPFIT or HASH data.
void fpslist(const RoutineId& prog, int32_t icmd);
// The writer's copy: the data type is tested first (only the warning frame
// when it is neither FPFIT nor HASH), the writer's banner heads the table and
// the last column is titled "ID".
void fpslistWriter(const RoutineId& writer, int32_t icmd);

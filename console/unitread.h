// Reading file units: the opening of a unit for reading, for the unit table
// (console/unittable.cpp). Callers read through console/unitio.h.
#pragma once

#include "console/unittable.h"

// Opens the file `c.path` for reading, or the file held in memory by that
// name, and gives the entry its line source. False when the file cannot be
// read (unitConnectReason then says why).
bool unitOpenRead(UnitEntry& c);

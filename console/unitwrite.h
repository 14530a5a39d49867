// Writing file units: the opening and closing of a write unit, for the unit
// table (console/unittable.cpp). Callers write through console/unitio.h.
#pragma once

#include "console/unittable.h"

// Opens `c.path` for writing or appending, as `c.mode` says (see
// unitConnect), and gives the entry its block. False when the name is
// refused (unitConnectReason or unitTakeConnectNote then says why).
bool unitOpenWrite(UnitEntry& c);
// Closes a write unit: its last block, its descriptor, then the temporary
// renamed over the file, or removed when anything failed (the run then
// counts a failed output). False when anything failed.
bool unitCloseWrite(UnitEntry& c);
// Forgets the entries of the units written last (an entry of the table is
// about to be added, replaced or erased).
void unitForgetWriteEntries();

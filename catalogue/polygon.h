// The extraction polygon: its side normals, checked as they are computed,
// and the polygon file.
#pragma once

#include <cstdint>

// Side normals of the polygon (and vertex vectors for great-circle sides).
// ierr: 0, or 10 / 20 when a great-circle / straight side is degenerate
// (each reported).
void spolygontst(int32_t& ierr);
// Says, as information without a pause, that the polygon's vertices run
// clockwise and what the test then keeps (no event with straight sides,
// only the polygon on the far side of the sphere with great-circle sides);
// nothing when they run counter-clockwise. Reads the normals of the last
// spolygontst.
void notePolygonTurn();
// Reads the polygon file (unit 61), as command 252 of the set-up does.
void readPolygonFile();

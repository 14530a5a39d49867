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
// Reads the polygon file (unit 61), as command 252 of the set-up does. A
// last vertex equal to the first closes the polygon and is not counted. A
// file that cannot be read whole, or whose vertices make fewer than 3 or
// more than 100 (kPolygonVertices), is refused without a pause, and the
// polygon in effect kept.
void readPolygonFile();

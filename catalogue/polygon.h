// The extraction polygon: its side normals, checked as they are computed,
// and the polygon file.
#pragma once

#include <cstdint>

#include "console/fields.h"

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
// vertex equal to the one before is dropped, and a last vertex equal to the
// first closes the polygon and is not counted, each said in one line. A
// file that cannot be read whole (its first line's reason said: the end of
// the file, a byte-order mark, a comment, not two integers), whose vertices
// make fewer than 3 or more than 100 (kPolygonVertices), or whose polygon
// the test cannot take (settlePolygon), is refused without a pause, and the
// polygon in effect kept. A polygon read becomes the polygon in effect.
void readPolygonFile();
// The polygon in seistest2 becomes the polygon in effect, which a polygon
// refused leaves as it is (the set-up's reset takes the start-up triangle).
void keepPolygon();
// The polygon as the set-up's menu leaves it, with the polygon test on: its
// vertices equal to the one before (or the last equal to the first)
// dropped, said in one line; one the test cannot take (fewer than 3
// vertices, a great-circle side without a circle, a polygon that is not
// convex: the test keeps what is inside every side) refused, without a
// pause, and the polygon in effect put back. Then its side normals
// (spolygontst), which are then sound, and its turn said (notePolygonTurn).
void settlePolygon();
// The lines said of a polygon's vertices as given: a last vertex that
// repeats the first, taken as the closing; the vertices equal to the one
// before them, dropped (their number). The line files' selection polygons
// say them alike.
Line polygonClosingLine();
Line polygonRepeatsLine(int32_t dropped);

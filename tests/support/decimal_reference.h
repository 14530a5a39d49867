// Slow, independent references for the fixed-point writers: the digits come
// from the exact decimal expansion that glibc prints for a binary value, and
// the rounding, the width and the layout are worked out on that text.
#pragma once

#include <string>

namespace decref {

// Fw.d: the digits down to the d-th decimal, one more unit when the rest is
// at least half a unit (halves away from zero), a leading zero only when it
// fits (always with d = 0), asterisks when the text does not fit in w.
std::string fixedField(double v, int w, int d);

// The text real2charf1 writes for a finite float without a message: the
// width is the sign, the integer digits of v widened by one unit of its
// last decimal (plus 1e-7), the point and ndec decimals, capped at nmax
// (decimals given up first). Empty when the capped width leaves no room
// for the integer digits (the writer then reports and fills with 9s).
std::string computedWidth(float v, int ndec, int nmax);

}  // namespace decref

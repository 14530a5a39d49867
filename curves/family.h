// A family of curves: up to four fixed parameters, one level parameter that
// takes one value per curve, and the running point that samples each curve;
// with the set-up that shows and edits all three. Include this for all of it.
//
//   curves/fixed.h    fixed parameters: block pfixblock, scparfixnb, scparfix1
//                     (curves/fixed.cpp)
//   curves/levels.h   level parameter: block plevblock, sclevel2
//                     (curves/levels.cpp)
//   curves/scall.h    the set-up of the whole family, scall (curves/scall.cpp)
//
// The running point and the curve buffers have their own header,
// curves/runpoint.h.
#pragma once

#include "curves/fixed.h"
#include "curves/levels.h"
#include "curves/scall.h"

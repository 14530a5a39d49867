// The second nodal plane of a focal mechanism from the first (strike, dip,
// rake, right-hand rule). The second strike comes out in [-180, 180]
// degrees (not reduced to [0, 360)), the dip in [0, 90], the rake in
// [-180, 180]. The inputs are read before any output is written.
#pragma once

// Radians.
void nodalpladrrad(float& strike2, float& dip2, float& rake2, float strike1, float dip1,
                   float rake1);
// Degrees.
void nodalpladrdeg(float& strike2, float& dip2, float& rake2, float strike1, float dip1,
                   float rake1);

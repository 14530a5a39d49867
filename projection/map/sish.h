// Stress directions of the map run: per mechanism the principal stress
// axes, the stress regime, the SHmax azimuth and the quality flag; the
// symbols at the projected epicentres; and the Si-Sh file.
#pragma once

#include <cstdint>
#include <string>

#include "plot/symbols.h"
#include "projection/map/maputil.h"

// Title line of one block of the Si-Sh file (116 characters). One record as
// a string, for tests: projection/map/sish_testing.h.
std::string sishHeader();

// The stress step of the map run over mechanisms 1..n: strike, dip and rake
// in degrees, (xd, yd) the projected epicentres (hidden ones get no
// symbols), plthr the plunge threshold in radians, lonorg the origin of the
// longitude window the epicentres were placed in (degrees). While `lshout`
// is on, the header and one record per mechanism go to the unit of
// registered output file `islot`. Gives how many SHmax and Shmin pairs at
// drawn epicentres it leaves out for want of a direction (shUndirected).
struct StressUndrawn {
  int32_t shmax = 0, shmin = 0;
};
StressUndrawn mapstress(const float* xd, const float* yd, const float* rlong, const float* rlat,
                        const float* depth, const char (*date1)[10], const char (*time1)[5],
                        const float* azd1, const float* dipd1, const float* rakd1, int32_t n,
                        int32_t islot, bool lshout, float plthr, float lonorg);
// How far from its epicentre (x, y) (centimetres) the ink of the symbols
// that the map run draws for one event reaches on each side: the
// epicentre symbol (where `epicentre` is on, or with the stress symbols
// unless its type is 0) and the SHmax and Shmin pairs of its mechanism
// (where `stress` is on and the place is drawable), turned as mapstress
// turns them; (lon, lat) its place in radians, its longitude as
// mapu::stepLongitude gives it in the window the run folds it into, the
// strike, dip and rake of the chosen plane. Nothing is drawn, written or
// said.
InkReach inkOfEvent(float x, float y, mapu::StepLongitude lon, float lat, float strike,
                    float dip, float rake, bool epicentre, bool stress);
// A distance that no event's ink reaches from its epicentre on any side,
// whatever its mechanism and place (as inkOfEvent, centimetres).
float inkOfEventsAtMost(bool epicentre, bool stress);

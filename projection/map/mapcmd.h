// The map command: its menu, its settings and the map run (grid, points,
// epicentres, stress symbols with the Si-Sh file, line files).
#pragma once

#include <cstdint>

// xd, yd: work arrays, overwritten by a run (radians, then projected x, y);
// rlong, rlat (degrees), depth; date1, time1: the events' date and time
// texts; azd1, dipd1, rakd1: strike, dip and rake of the nodal plane to map
// (degrees); n events of an array capacity nmax; islot: registered output
// file of the Si-Sh records; lshout: write them; isub: subplot of the map;
// inter: set-up mode (4, 5 reset; any other runs the menu).
void mapseis4(float* xd, float* yd, const float* rlong, const float* rlat, const float* depth,
              const char (*date1)[10], const char (*time1)[5], const float* azd1,
              const float* dipd1, const float* rakd1, int32_t n, int32_t nmax, int32_t islot,
              bool lshout, int32_t isub, int32_t inter);

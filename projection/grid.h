// The latitude-longitude grid of the map: its parameter block, its set-up
// and menu, the drawer and the projected extent of the grid box.
#pragma once

#include <cstdint>

// Grid parameters; angles in radians.
struct Gridll {
  float latmin = 0.0f;    // southern edge of the box
  float latmax = 0.0f;    // northern edge
  float lonmin = 0.0f;    // western edge
  float lonmax = 0.0f;    // eastern edge
  float latinc = 0.0f;    // spacing of the parallels asked for
  float loninc = 0.0f;    // spacing of the meridians asked for
  float ticksize = 0.0f;  // length of a tick mark, as an angle
  int32_t nptsgrid = 0;   // intervals of every grid line
  int32_t nptstick = 0;   // intervals of every tick mark
  int32_t gridtype = 0;   // 0 none, 1 regular, 2 box ticks out, 3 box ticks in
  int32_t ndec = 0;       // decimals of the degree labels
};
extern Gridll gridll;

// Set-up of gridll; the arguments carry the angles in degrees and receive
// the values in effect. Modes: 2, 3 fetch; 4, 5 defaults; even modes show
// the menu; every mode but 3 stores.
void sllgrid3(float& latmin, float& latmax, float& lonmin, float& lonmax, float& latinc,
              float& loninc, int32_t& nptsgrid, float& ticksize, int32_t& nptstick,
              int32_t& gridtype, int32_t& ndec, int32_t inter);
// Draws the grid in the projection in effect on the current subplot.
void drawllgrid();
// Smallest x, smallest y, largest x, largest y of the four projected corners
// of the grid box (user units).
void extrllgrid(float& xmin, float& ymin, float& xmax, float& ymax);

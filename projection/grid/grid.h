// The latitude-longitude grid of the map: its parameter block, its set-up
// and menu, the drawer and the projected extent of the grid box.
//
// Where each part is defined (what they share: projection/grid/grid_internal.h):
//   projection/grid/grid.cpp         gridll, sllgrid3 and its menu
//   projection/grid/grid_marks.cpp   the ticks and labels along the box's edges
//   projection/grid/grid_extent.cpp  extrllgrid, noSizeOnMap
//   projection/grid/grid_draw.cpp    drawllgrid
#pragma once

#include <cstdint>
#include <tuple>

#include "console/prompts.h"
#include "projection/map/mapclip.h"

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
// The grid's values in degrees (its angles; its counts as they are), in the
// order of sllgrid3's arguments: what the set-up edits, stores and hands
// back, and what callers keep together.
struct GridDegrees {
  float latmin = 0, latmax = 0, lonmin = 0, lonmax = 0, latinc = 0, loninc = 0;
  int32_t nptsgrid = 0;
  float ticksize = 0;
  int32_t nptstick = 0, gridtype = 0, ndec = 0;
  // Replaces the box (degrees), the rest as it is.
  void setBox(float lomin, float lomax, float lamin, float lamax) {
    lonmin = lomin;
    lonmax = lomax;
    latmin = lamin;
    latmax = lamax;
  }
  // sllgrid3 on these values.
  void call(int32_t inter);
};
// The values of a grid `g` (a GridDegrees, or a Gridll, which names them
// alike) in the order of sllgrid3's arguments, as references: the one list
// of them, which the comparison of two grids, the conversions between
// degrees and radians and sllgrid3's arguments all go through.
template <class G>
auto gridValues(G& g) {
  return std::tie(g.latmin, g.latmax, g.lonmin, g.lonmax, g.latinc, g.loninc, g.nptsgrid,
                  g.ticksize, g.nptstick, g.gridtype, g.ndec);
}
inline void GridDegrees::call(int32_t inter) {
  std::apply([inter](auto&... v) { sllgrid3(v..., inter); }, gridValues(*this));
}
// The range of the box's bounds (degrees) that the grid menu and the map's
// grid bounds from the extraction bounds accept. Latitudes lie on the globe.
// Longitudes may run on for ten turns either way (a box of 1000..1360 is the
// world a few turns on): there a map of one degree is drawn within a tenth
// of a point of the same map near Greenwich, while the single-precision
// radians of a longitude a hundred turns out move it by points, and from
// 1e8 degrees on its labels cannot be written.
namespace grid {
constexpr int32_t kMostLatitude = 90;
constexpr int32_t kMostLongitude = 3600;
// Most intervals of a grid line or a tick that the menu accepts. A line
// spans at most 360 degrees (a tick, ticksize, no more in practice), so
// 10,000 intervals put its points 0.036 degrees apart, 4 km on the earth and
// thousandths of a centimetre on any page, finer than a printer draws.
constexpr int32_t kMaxPointsPerLine = 10000;
// The questions of the grid menu whose answers have a fixed range: the box's
// bounds (asked as reals, and a bound outside refused by refusedBox), the
// points of a line and of a tick (counts, incountdef), the tick size (a
// real, refused by the menu as the bounds are: an angle off the edge of at
// most a quarter turn either way, its label standing at 1.5 times it; far
// beyond, every tick and label falls beyond a pole or off the map), the
// labels' decimals and the grid type.
struct RangedQuestions {
  Ranged<int32_t> latitudeMinimum, latitudeMaximum, longitudeMinimum, longitudeMaximum;
  Ranged<int32_t> gridPoints, tickPoints, tickSize;
  Ranged<int32_t> decimals, type;
};
inline constexpr RangedQuestions kRanged{
    {"latitude minimum", -kMostLatitude, kMostLatitude},
    {"latitude maximum", -kMostLatitude, kMostLatitude},
    {"longitude minimum", -kMostLongitude, kMostLongitude},
    {"longitude maximum", -kMostLongitude, kMostLongitude},
    {"nb of pts per grid line", 1, kMaxPointsPerLine},
    {"nb of pts per tick", 1, kMaxPointsPerLine},
    {"tic size in degrees", -kMostLatitude, kMostLatitude},
    {"nb of tick labels decimals", 0, 4},
    {"your choice", 0, 3}};
// The box of `g` against the box in effect `was`: a bound that changed and
// lies outside its range is said (its value and the range, no pause) and the
// box refused. True when refused.
bool refusedBox(const GridDegrees& was, const GridDegrees& g);
// The longitudes of a box of a turn at most (degrees; or one whose western
// edge lies east of its eastern one by less than a turn) moved together by
// whole turns until the western one lies within -180..180 (one there as it
// is; beyond, the fewest turns, as TypedLongitude::turns): exactly from the
// items the grid's menu read them from where they are the values it read,
// so that a box typed in any turn is the very box typed near Greenwich.
// Gives back the turns taken. A box of more than a turn is left as typed.
double intoTurn(float& lonmin, float& lonmax);
}  // namespace grid
// Draws the grid in the projection in effect on the current subplot. Ticks
// and labels are drawn once for each place of the page: none on an edge
// that is one place (a pole), none again where an edge or a meridian falls
// on another (-180 and 180 on an azimuthal map), none beyond a pole. A box
// a whole turn wide that the map reads centred on its own centre
// (mapu::boxLongitudes) keeps the meridians typed: they are drawn, ticked
// and labelled where they fall in the map's window, with the window's two
// edges drawn too where the map is cut along them (its outline:
// projlist::worldMapCut), and each label reads its meridian in the range of
// the box as typed. A box the map moved by whole turns is labelled in the
// range typed too.
void drawllgrid();
// On a map cut to its rectangle (mapclip) and fitted with its lower-left
// corner at the height y0 of the page: the part of the scale (at most 1) at
// which the ticks and labels that drawllgrid would draw keep below the
// height `top` (centimetres), the scale shrinking about that corner (its
// factor), with every part of a mark it measured (its `taken`: for a fit
// that shifts the map as well). A mark that would need less than half the
// scale is left to drawllgrid, which leaves out what does not fit.
mapclip::Headroom gridMarksHeadroom(float y0, float top);
// Smallest x, smallest y, largest x, largest y (user units) of what the
// map shows of the grid box: what the regular grid's lines over the box
// cover on the map, followed along their length, and the placed corners;
// widened to hold every point of the box that the projection places (its
// visible region, projection/fit/boxregion) where that region has a bound.
// `bounded`, when given, receives whether it has one: where the projection
// sends part of the box towards infinity, the extent is that of the placed
// corners and of the region's samples within the scale bound. With nothing
// placed, the extent of the four corners as the fit places them (the far
// value where hidden, or beyond the scale bound of a region that runs off).
void extrllgrid(float& xmin, float& ymin, float& xmax, float& ymax, bool* bounded = nullptr);
// True when an extent of the map (user units) has no size: its width and
// height are both within the rounding of the formulas at its coordinates
// (fittol::kNoSize of its largest coordinate, or of one radius where all
// are smaller). A box on a pole, which most projections draw as one point,
// comes out so, spread by that rounding alone.
bool noSizeOnMap(float xmin, float ymin, float xmax, float ymax);

// Small pieces shared by the map command and what it draws: console lines
// and step titles; points, polylines, symbols and pen walks projected with
// the projection in effect and cut to the map's rectangle while one is set
// (projection/map/mapclip); the map's own frame at a point (north, the step
// east and north, an azimuth's direction on the page); and the longitudes
// of the grid's box as the map reads them (the box across the date line,
// the whole globe centred on the map) with the window they are folded into.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/fields.h"
#include "projection/map/mapclip.h"

namespace mapu {

// One line on the standard output unit, only while the second output
// level is on.
void outMore(const Line& line);
// A step title: a rule of 36 "=", the lines, the rule.
void title(std::initializer_list<std::string> lines);
// Projects one point (radians) with the projection in effect; false when
// the projection cannot place it or the result is not drawable.
bool project(float lon, float lat, float& x, float& y);
// Polyline through n points (radians), projected into x, y (room for n
// points, not the inputs) and broken at every hidden point and between two
// consecutive points where the projection lifts the pen (projbreaks): each
// run of two or more drawable points is one path; a line of one drawable
// point is passed on as it is. Each path is cut to the map's rectangle
// while one is set (mapclip::line).
void polyline(const float* lon, const float* lat, float* x, float* y, int32_t n);
// The current symbol at every drawable one of n projected points (that lies
// in the map's rectangle while one is set); gives how many mapclip::symbols
// leaves out for the page's header and its other edges.
mapclip::InkLeftOut symbols(const float* x, const float* y, int32_t n);
// Pen move (0) or draw (1) to the projection of one point in radians. A
// point the projection cannot place is not sent: a draw after it starts a new
// path with a move, as does a draw from the point before where the
// projection lifts the pen between the two (projbreaks). The walk is cut to
// the map's rectangle while one is set (mapclip::plot).
void penTo(float lon, float lat, int32_t ipen);
// Direction of north on the map at a point (radians), clockwise from the
// page's up direction, taken from the projections of two points a little
// apart along its meridian (one of them the point itself where the other
// lies beyond what the projection places), both on the point's side of the
// map's edge (projf::SameTurn); 0 where that fails.
float northOnMap(float lon, float lat);
// The map's frame at a point (lon, lat in radians): the images on the map
// of a step east and of a step north from it, per radian of the step, each
// from great-circle steps either side of the point (one side where the
// other is hidden or lies across a break of the map; longer steps where the
// map squeezes that direction to nothing), all on the point's side of the
// map's edge (projf::SameTurn). On an ellipsoid the step north is scaled to
// the same length on the Earth as the step east.
struct MapFrame {
  float ex = 0.0f, ey = 0.0f;  // the step east
  float nx = 0.0f, ny = 0.0f;  // the step north
  bool east = false, north = false;  // whether each could be had
};
MapFrame mapFrame(float lon, float lat);
// Direction on the map (radians, clockwise from the page's up direction) of
// the azimuth az (radians, clockwise from north) in the frame: that of
// sin(az) east + cos(az) north. False, dir untouched, where a step it needs
// could not be had.
bool azimuthOnMap(const MapFrame& f, float az, float& dir);

// ---- the longitude window of the grid box ----
// The longitudes of a box (degrees) as the map reads them: a box of a turn
// at most (or across the date line) first moved together by whole turns
// until its western edge lies within -180..180, exactly from the items the
// grid's menu read them from, so that a box typed in any turn is the very
// box typed near Greenwich (grid::intoTurn; on a projection whose formula
// reads longitudes as they come, projlist::longitudesRunOn, each turn of
// it is another place of the map, and the others draw a box alike in any
// turn, its radians held as closely as near Greenwich's). Then a box whose
// western edge lies east of its eastern one by less than a turn is the box
// across the date line, east + 360; a box spanning 360 degrees is the
// whole globe, and on a map centred on a longitude
// (projlist::centreLongitude) it runs half a turn either side of it, so
// that its edges are the map's (a box centred on it up to the rounding of
// its degrees is left as it is); a western edge of 180 is -180 (the box
// moved a turn back). A box of more than a turn is taken as written. True
// when the bounds were changed.
bool boxLongitudes(float& lonmin, float& lonmax);
// The n longitudes (degrees, in place) of points drawn whether or not they
// lie in the box (the point dialogue's), each moved by whole turns: on a
// projection whose formula reads longitudes as they come
// (projlist::longitudesRunOn), to within half a turn of the middle of the
// grid box as the map reads it (boxLongitudes; the meridian half a turn
// away taken on the west), so that a point is drawn where the map has its
// meridian, next to the box, whatever the turn it is typed in; on the
// others, which draw every turn alike, one beyond -180..180 to within it
// (its radians then held as closely as those near Greenwich).
void nearBox(float* lon, int32_t n);
// Longitudes are folded into a window [lonorg, lonorg + 360) that holds the
// box, with a margin of up to 3 degrees west of it where the box leaves a
// gap: a longitude folded into the window compares directly with the
// folded bounds, and is drawn where the grid has that meridian. The bounds
// are read as boxLongitudes reads them: the window of the whole globe
// centred on the map's centre has its seam on the map's edge. Bounds a
// whole number of turns apart (lonmax above lonmin) are the whole window.
// Degrees.
struct LonWindow {
  float lonorg = 0.0f;
  float lonminf = 0.0f;  // the box's bounds folded into the window
  float lonmaxf = 0.0f;
  // Bounds equal modulo 360 with lonmax <= lonmin as boxLongitudes leaves
  // them: equal bounds, or a western edge a turn or more east of the
  // eastern one. The box then has no width.
  bool inconsistent = false;
};
LonWindow lonWindow(float lonmin, float lonmax);
// The longitude folded into [lonorg, lonorg + 360); one already there is
// returned as it is.
float foldLon(float lon, float lonorg);
// The window [lonorg, lonorg + 360) of a run's events, with the whole turns
// from the map's centre as the projection holds it (within half a turn of
// Greenwich) to the centre as typed where the window follows the typed
// centre (0 elsewhere).
struct StepWindow {
  float lonorg = 0.0f;
  double turns = 0.0;
};
StepWindow stepWindow(float lonorg);
// The longitude (degrees) folded into the window, in radians, for the steps
// round an event that give its symbols' directions. Where the window has
// turns, the folded longitude is taken back by them, from the longitude as
// given: the steps then round as those of the centre typed in its own
// turn, and the symbols are drawn the same whatever the turn; the steps
// are then taken while a projf::HeldCentre lives.
struct StepLongitude {
  float radians = 0.0f;
  bool heldCentre = false;  // taken back: counted from the centre as held
};
StepLongitude stepLongitude(float lon, const StepWindow& w);
// True when the point lies in the box, bounds included (zone 0 of
// locate2dbox).
bool inBox(float lon, float lat, float lonmin, float lonmax, float latmin, float latmax);
// How many of the points projectInBox hid, by why: outside the box; on the
// hidden side (the projection's placement test leaves them out: beyond the
// horizon or the largest distance from the centre, more than 90 degrees
// from the transverse Mercator's central meridian, on the meridians the
// modified polyconic's construction turns over); placed by that test but
// without a drawable place (at infinity, beyond where the ellipsoidal
// transverse Mercator's series holds, where the modified polyconic's
// construction has no point, or all of them where the map's origin has no
// place).
struct Hidden {
  int32_t outsideBox = 0;
  int32_t hiddenSide = 0;
  int32_t noPlace = 0;
};
// Projects n points (degrees) into x, y (user units), each at its longitude
// folded into the window w; the points outside the box (the folded bounds of
// w, latmin to latmax) are hidden (far value), as are those the projection
// cannot place (projvis). The outputs are not the inputs.
Hidden projectInBox(float* x, float* y, const float* lon, const float* lat, int32_t n,
                    const LonWindow& w, float latmin, float latmax);
// Projects n points in place (radians in x, y, user units out) as
// projectInBox does, without a box: those the projection cannot place are
// hidden (far value) and counted by why.
Hidden projectCounted(float* x, float* y, int32_t n);
// How many of n projected points are drawable but lie outside the map's
// rectangle (none while no rectangle is set).
int32_t offTheMap(const float* x, const float* y, int32_t n);
// What a map run was given to draw (its events, the points of the point
// dialogue) and left out, by why: hidden by the projection or the box
// (Hidden), placed outside the map's rectangle, or in it with symbols whose
// ink would reach the page's header or leave the page by another edge.
struct LeftOut {
  Hidden hidden;
  int32_t off = 0;
  mapclip::InkLeftOut ink;
};
// The lines that say it, one count for each reason that leaves some out,
// "nb of" and `what` ("events", "points") first (none when nothing is left
// out); after the count off the map the lines `offWhy`, after the count too
// near the header the lines `headerWhy`, after the count too near the
// page's edge the lines `edgeWhy` (the advice).
std::vector<Line> leftOutLines(const std::string& what, const LeftOut& l,
                               const std::vector<Line>& offWhy,
                               const std::vector<Line>& headerWhy,
                               const std::vector<Line>& edgeWhy);
// "T" or "F".
inline const char* tf(bool b) { return b ? "T" : "F"; }

}  // namespace mapu

// The list of the 25 map projections: one row per projection with its
// menu line, class (earth model and what it keeps), header, parameter
// dialogues (and what they ask for), constant set-up, who turns the points
// into the oblique centre's frame, forward formula, placement, break test,
// the meridian its world map is centred on, what the meridian opposite it
// is, the points the formula sends to infinity and whether its series holds
// only so far. The set-up `sprojll2`,
// its menu (which lists the projections by class) and the forward
// projection `projlln` all read it.
#pragma once

#include <cstdint>
#include <vector>

namespace projlist {

// The earth the formula maps: a sphere, or the reference ellipsoid (chosen
// before the parameters).
enum class Earth { Sphere, Ellipsoid };

// What the projection keeps. Conformal: angles, the scale along the
// meridian and along the parallel being equal at every point. Equivalent:
// areas, the areal scale being the same at every point. Other: neither.
enum class Property { Conformal, Equivalent, Other };

// The class of a projection; the projection menu lists the projections by
// class.
struct Class {
  Earth earth;
  Property property;
  bool operator==(const Class& o) const { return earth == o.earth && property == o.property; }
};

// The dialogues a projection runs, in order. ViewAngle is the central
// angle read as a perspective's angle of view, kept strictly between 0 and
// 180 degrees.
enum class Dlg { Long1, Long2, Lat1, Lat2, Angle1, ViewAngle, Pers2, Oblique };

// The meridian a map of the whole globe is centred on where the projection
// asks for no central meridian or oblique centre: None where the map has no
// centre in longitude (the polar maps, the Mercators and the cylindrical
// equal-area, whose longitudes run on as typed); Greenwich where the
// formula measures longitudes from the meridian 0 as they come, without
// taking them within half a turn of it, so that the globe it draws whole
// is -180..180.
enum class Centre { None, Greenwich };

// What the meridian opposite the centre is on a map of the whole globe
// centred on the projection's centre. Outline: the map is cut along it, so
// that it is drawn twice, as the map's eastern and western edges (the
// cylindricals, pseudo-cylindricals, conics and polyconics). Line: it is
// one line across the map like any other (the oblique azimuthals, whose map
// has no cut, and the transverse Mercator, which cuts nothing there).
enum class Opposite { Outline, Line };

// (x out, y out, lon in, lat in, n), as every formula.
using Forward = void (*)(float*, float*, const float*, const float*, int32_t);
// (lon, lat) in radians: true when the formula places the point (a
// formula's own placement test).
using Placed = bool (*)(float, float);

// Which points a projection places (projection/list/visibility reads it:
// placement::places). The points it does not place have images that fold
// back over the map or jump across it.
struct Placement {
  // Every: every point. Within: the points within a distance of a centre,
  // told by the cosine of their distance from it. Formula: the formula's
  // own test (`formula`).
  enum class Kind { Every, Within, Formula };
  // The centre the distance is measured from: the North Pole (the polar
  // maps), the oblique centre, or the point on the equator at the central
  // meridian (the transverse Mercator, which places the half within 90
  // degrees of its meridian).
  enum class From { Pole, ObliqueCentre, CentralMeridian };
  // How far from the centre it places: the hemisphere (90 degrees); the
  // horizon of the perspective's angle of view a (where the cosine of the
  // distance is sin(a/2)); the largest angle from the centre that the row
  // asks for (the central angle: from half a turn the whole sphere, below 0
  // nothing); the hemisphere and the largest angle both, the nearer edge.
  enum class Reach { Hemisphere, View, LargestAngle, HemisphereAndLargest };
  // The edge of the placed region. Closed: the points on it are placed.
  // Smooth: they are, and the formula goes on smoothly past it (its places
  // of the points just hidden continue those of the points just placed:
  // the orthographic, perspective, equal-area and stereographic maps).
  // Open: the edge itself is not placed (the gnomonic's horizon, which the
  // formula sends to infinity).
  enum class Edge { Closed, Smooth, Open };

  Kind kind = Kind::Every;
  From from = From::Pole;
  Reach reach = Reach::Hemisphere;
  Edge edge = Edge::Closed;
  // The map sends one point round its whole rim, or towards infinity: the
  // antipode of its oblique centre, which its largest angle reaches
  // (placement::rimPoint).
  bool rimPoint = false;
  // Kind::Formula: the formula's test.
  Placed formula = nullptr;

  // Within `reach` of the centre `from`, the edge `edge`.
  static constexpr Placement within(From from, Reach reach, Edge edge) {
    Placement p;
    p.kind = Kind::Within;
    p.from = from;
    p.reach = reach;
    p.edge = edge;
    return p;
  }
  // The points the formula's own test places.
  static constexpr Placement byFormula(Placed test) {
    Placement p;
    p.kind = Kind::Formula;
    p.formula = test;
    return p;
  }
  // This placement, the map sending the antipode of its centre round its
  // rim.
  constexpr Placement withRimPoint() const {
    Placement p = *this;
    p.rimPoint = true;
    return p;
  }
};

// Two consecutive points (lon, lat, lon, lat) in radians: true when the pen
// must lift between them.
using Breaks = bool (*)(float, float, float, float);
// The points a formula sends to infinity: the test of a box (lonmin,
// lonmax, latmin, latmax, radians) that holds one, where the projection
// places its points or on their edge; and the local scale at a point (lon,
// lat, radians), the larger of the scales along the meridian and along the
// parallel in user units a radian, which grows without bound towards them;
// and the multiple of the least scale in a box up to which the fit holds
// the box's points. The rows' values (projection/list/visibility.cpp) take
// their numbers from the fit's tolerances (fittol).
struct Infinity {
  bool (*reaches)(float, float, float, float);
  float (*scale)(float, float);
  // Where a box's region runs off, the fit holds the points whose scale is
  // at most this many times the least found in the box.
  float bound;
  // The edge of that part is traced on meridians and parallels this many
  // degrees apart, then on lattices finer round its outermost points where
  // `refine`.
  float traceDeg;
  bool refine;
};

// Who turns the points into the frame of the oblique centre. None: the
// projection has no oblique centre. Projection: the forward projection
// turns them, then hands them to the row's polar formula. Formula: the
// formula turns them itself (the orthographic and perspective oblique), so
// that they reach it as typed.
enum class Turn { None, Projection, Formula };

// One projection. A row is written by name in projection/list/projlist.cpp
// (its number, menu line and class, then only what it has of the rest);
// what it does not name takes the value given here.
struct Row {
  // The projection's number: its place in the list (from 1) and the number
  // that ends its menu line.
  int32_t number = 0;
  const char* menuLine = nullptr;
  Class cls{Earth::Sphere, Property::Other};
  // The lines of its set-up's banner.
  std::vector<const char*> header;
  std::vector<Dlg> dialogues;
  // What the dialogues ask for, set with them (the row is written with its
  // dialogues in projection/list/projlist.cpp, which sets these): a central
  // meridian (Long1), from which the formula measures longitudes, the
  // forward projection first moving every longitude to within half a turn
  // of it; an oblique centre (Oblique); a largest angle from the centre
  // (Angle1).
  bool centralMeridian = false;
  bool obliqueCentre = false;
  bool largestAngle = false;
  // The set-up of the formula's constants; nullptr where it has none.
  void (*constants)() = nullptr;
  // Who turns the points into the frame of the oblique centre.
  Turn turn = Turn::None;
  Forward forward = nullptr;
  // Which points it places.
  Placement placement;
  // The test of a segment that passes the map's singular point or crosses
  // its edge (projection/list/visibility); nullptr where no segment breaks.
  Breaks breaks = nullptr;
  // The meridian a world map is centred on where the projection asks for
  // no central meridian or oblique centre.
  Centre centre = Centre::None;
  // What the meridian opposite the centre of a world map is.
  Opposite opposite = Opposite::Outline;
  // The points the formula sends to infinity (projection/list/visibility):
  // whether a box's region runs off, and the scale that grows towards them;
  // nullptr where the formula has none.
  const Infinity* infinity = nullptr;
  // Whether the formula is a series that holds only so far from the central
  // meridian (the ellipsoidal transverse Mercator's): the points beyond,
  // which the row places, get no place from it, and a run says why.
  bool limitedSeries = false;
};

// The row of projection iproj; nullptr for a number outside 1 to 25.
const Row* row(int32_t iproj);
// The longitude (degrees) that the map of projection iproj is centred on:
// the central meridian of a projection that asks for one (as typed: its
// turn tells the sides of the map's edge, projf::nearCentre), the oblique
// centre's meridian within half a turn of Greenwich of one that asks for
// that (the map turns points about it, so any turn of it is one map), 0 for
// one whose row centres it on Greenwich (the formula measures longitudes
// from it). False for the others, whose maps have no centre in longitude.
bool centreLongitude(int32_t iproj, float& lon);
// True when the formula of projection iproj measures longitudes from the
// meridian 0 as they come (its row centres a world map on Greenwich): a
// longitude a whole turn away from another is another point of its map.
bool measuresFromGreenwich(int32_t iproj);
// True when projection iproj reads longitudes as they come, so that a
// longitude a whole turn away from another is another point of its map:
// its row asks for no central meridian nor oblique centre and does not
// turn its points about the pole (the Mercators, the cylindrical
// equal-area, and the rows centred on Greenwich). The others draw every
// turn of a longitude alike.
bool longitudesRunOn(int32_t iproj);
// True when a map of the whole globe on projection iproj is cut along the
// meridian opposite its centre (its row's Opposite::Outline); false for a
// number outside 1 to 25.
bool worldMapCut(int32_t iproj);
// True when projection iproj keeps angles (its row's class is conformal);
// false for a number outside 1 to 25.
bool conformal(int32_t iproj);

}  // namespace projlist

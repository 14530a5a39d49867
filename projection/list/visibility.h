// Which points the projection in effect can place on the map. Points beyond
// the horizon of the orthographic, perspective and gnomonic projections,
// points beyond the largest distance from the centre of the equal-area,
// stereographic and polar orthographic maps (which their formulas would draw on the rim), points
// more than 90 degrees from the central meridian of the transverse Mercator
// and points on the meridians that the modified polyconic's construction
// turns over have images that fold back over the map or jump across it;
// they are marked hidden: both coordinates set to the far value (1e20),
// which no drawer sends to the pen. (The ellipsoidal transverse Mercator
// also writes the far value itself where its series stops holding.)
//
// Each projection's row in the projection list gives its placement
// (projlist::Placement: which points, from which centre, how far, what
// its edge is), from which the test is derived here; a row that gives
// none places every point.
//
// The equal-area and stereographic maps reaching the antipode of their
// centre have one more point they cannot draw through: the antipode itself,
// which the equal-area formula spreads over the whole rim and the
// stereographic sends to infinity. A segment between two consecutive points
// whose short way runs next to it would be drawn as a chord across the map;
// each row names its break test, which says where the pen lifts (a row
// without one never breaks a segment). The maps drawn round a central
// meridian break where a line crosses their edge, half a turn from it.
#pragma once

#include <cstdint>

#include "projection/list/projlist.h"

// projlln, then every point that the projection cannot place hidden (every
// point, when it cannot place the map's origin: originPlaced). The outputs
// may be the inputs. Allocates nothing.
void projvis(float* x, float* y, const float* lon, const float* lat, int32_t n);
// projlln as it is, the points the projection cannot place not hidden, and
// whether the projection places each (the points projvis leaves as they
// are, where the formula gives them a drawable place). The outputs may be
// the inputs.
void projraw(float* x, float* y, bool* placed, const float* lon, const float* lat, int32_t n);
// projvis and projraw on the projection of `row` (projlln with the row),
// for callers that hold the row of the projection in effect (projrow).
void projvis(const projlist::Row& row, float* x, float* y, const float* lon, const float* lat,
             int32_t n);
void projraw(const projlist::Row& row, float* x, float* y, bool* placed, const float* lon,
             const float* lat, int32_t n);
// True for a pair of finite coordinates below the far value: a point that
// can be drawn.
bool mapdrawable(float x, float y);
// True when the pen must lift between two consecutive points (radians) on
// the projection in effect: the segment passes its singular point.
bool projbreaks(float lon1, float lat1, float lon2, float lat2);
// projbreaks on the projection of `row`.
bool projbreaks(const projlist::Row& row, float lon1, float lat1, float lon2, float lat2);

// The placements of the projection rows (projlist::Placement), the
// parameters in effect (radians in).
namespace placement {
// True when the placement takes in the point.
bool places(const projlist::Placement& p, float lon, float lat);
// True for the placements whose formula goes on smoothly past their edge
// (Edge::Smooth): the formula's places of the points just hidden continue
// those of the points just placed.
bool smoothPast(const projlist::Placement& p);
// True for a point (radians) at the antipode of the centre of a placement
// within a distance of a centre, up to projf::kAtAntipode: the South Pole of
// the polar maps, the antipode of the oblique centre. False for the other
// placements.
bool atAntipode(const projlist::Placement& p, float lon, float lat);
// The point that the formula of an oblique map with a largest distance from
// its centre sends round the whole rim, or towards infinity: the antipode
// of the centre. True, with its longitude and latitude (radians), for the
// placements that have one (rimPoint); false for the others.
bool rimPoint(const projlist::Placement& p, float& lon, float& lat);
// The placements within a distance of a centre whose edge is placed (the
// oblique centre, the pole, or the transverse Mercator's point on the
// equator at its central meridian): the cosine of a point's distance from
// the centre (a function of lon and lat in radians that changes by no more
// than the distance a point moves) and the least cosine placed (-infinity:
// every point; +infinity: none). False for the others.
bool distanceTest(const projlist::Placement& p, float (*&cosine)(float, float), float& least);
// True when the box (radians) meets the hemisphere a placement takes in at a
// pole alone: the hemisphere round a centre on the equator (the transverse
// Mercator's, an oblique one's centred there) has a horizon through both
// poles, and a box that holds one pole, every meridian of it beyond that
// horizon by more than the slack of a cosine (fittol::kEdge), meets it at
// that pole only. The slack still places the points of the box within it
// of the horizon, a sliver round the pole about kEdge across (wider as the
// box's meridians near the horizon's): the box is one point of the map,
// whatever the rounding makes of it. False for the other placements.
bool meetsAtAPoleOnly(const projlist::Placement& p, float lonmin, float lonmax, float latmin,
                      float latmax);
}  // namespace placement

// The break tests of the projection rows (radians in).
namespace breaks {
// How near the antipode (degrees) both ends of a segment lie when its pen
// can lift there.
constexpr float kNearAntipode = 9.0f;
// Both points lie within kNearAntipode of the antipode of the map's centre
// (the South Pole for the polar forms) and their azimuths seen from the
// centre differ by more than 90 degrees: the short way between them then
// passes next to the antipode (with both ends within that distance, closer
// than either end), and the images, at those azimuths near the rim or far
// out, are joined by a chord across the map. The polar forms take the
// azimuth from the longitude, the South Pole too (the formulas place it at
// the azimuth of its longitude); on the oblique forms a point at the
// antipode itself has no azimuth, and the pen lifts on both sides of it.
bool polarAntipode(float lon1, float lat1, float lon2, float lat2);
bool obliqueAntipode(float lon1, float lat1, float lon2, float lat2);
// The maps with a central meridian have their edge on the meridian half a
// turn from it, where the forward projection moves a longitude by a turn
// (projf::nearCentre): the pen lifts between two points that it moves by
// different turns, the line between them as written crossing that edge.
bool centralEdge(float lon1, float lat1, float lon2, float lat2);
}  // namespace breaks

// The points at infinity of the projection rows: for each, the test of a
// box (radians in) that holds, where the projection places its points or
// on their edge, a point the formula sends to infinity (its images grow
// without bound as they close in on it), and the local scale that grows
// towards them (on the sphere; the ellipsoidal forms take the sphere's).
namespace infinity {
// The equator 90 degrees from the central meridian (transverse Mercator):
// scale 1 / sqrt(1 - B^2), B = cos lat sin(lon - lon0).
extern const projlist::Infinity kTransverse;
// The poles (Mercator): scale 1 / cos lat.
extern const projlist::Infinity kMercator;
// The pole the cone opens towards, both for the limiting cylinder
// (Lambert conformal conic): scale |n| F t^n / cos lat, t = tan(pi/4 -
// lat/2).
extern const projlist::Infinity kConic;
// The antipode of the centre where the largest distance reaches it: the
// South Pole (polar stereographic), the antipode of the oblique centre:
// scale 1 / (1 + cos c), c the distance from the centre.
extern const projlist::Infinity kPolarStereographic;
extern const projlist::Infinity kObliqueStereographic;
// The horizon 90 degrees from the centre where the box reaches it from the
// placed side: the equator (polar gnomonic), the great circle 90 degrees
// from the oblique centre: scale 1 / cos^2 c.
extern const projlist::Infinity kPolarGnomonic;
extern const projlist::Infinity kObliqueGnomonic;
// The meridians on which the modified polyconic's construction turns over
// (the meridian's rise from the southern to the northern parallel
// vanishes, and its points run off along it), and the edge of what the
// construction places, where one of its square roots vanishes and its
// scale grows without bound, its images staying within a few radii (a box
// that holds points it places and points it does not); the scale, the largest
// stretching of a small step on the ellipsoid, from the images of small
// steps east and north; the fit holds the part within 3 times the least.
extern const projlist::Infinity kModifiedPolyconic;
}  // namespace infinity

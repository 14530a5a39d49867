// Map projections: the projection list set-up with its parameter, ellipsoid,
// oblique-centre and origin dialogues, the forward projection and the
// formulas of the 25 projections.
//
// Where each part is defined (every function and class declared below is
// named here):
//   projection/list/projlist.cpp            sprojll2, screenproj (the projection list)
//   projection/params.cpp                   slong1, slong2, slat1, slat2, sangle1,
//                                           largestAngle, angleOfView, viewable,
//                                           meridianRadians, storedMeridian,
//                                           fetchedMeridian, centralLongitude,
//                                           centralTurns, heldTurns, reduceLongitudes,
//                                           longitudeNear, longitudeFrom, meridianDegrees,
//                                           TypedLongitude
//   projection/ellipsoid.cpp                sellipsoid
//   projection/oblique.cpp                  soblique, obliqueCentreLongitude
//   projection/list/dispatch.cpp            sllorig, originPlaced, FittedOrigin,
//                                           projlln, projrow
//   projection/formulas/formulas_cyl.cpp    lat2disel and the cylindrical,
//                                           pseudocylindrical and Van der Grinten
//                                           formulas: tm2, tme2, mersphe2, merel2,
//                                           lcnesphe2, sanflamsph2, mollw2, grinte2
//   projection/formulas/formulas_conic.cpp  the conic, pseudoconic and polyconic
//                                           formulas with their constant set-ups:
//                                           slcc2, lcc2, slcce2, lcce2, salbesph2,
//                                           albesph2, sbonnesph2, bonnesph2,
//                                           wernesphe2, polyco2, simwpoly2, imwpoly2,
//                                           imwplaced, imwturns
//   projection/formulas/formulas_azim.cpp   the azimuthal formulas and spers2: lazea2,
//                                           inverspsll, orthogpsll, orthobl2, spers2,
//                                           perspvpsll2, persobl2, gnomopsll
// The blocks these routines read and write are in projection/formulas/projstate.h.
//
// Point routines take (x out, y out, lon in, lat in, n): longitudes and
// latitudes in radians, east and north positive; each point is read before
// it is written, so the outputs may be the inputs. Nothing happens for n < 1.
// Every formula subtracts the origin offsets llorig.x0, llorig.y0.
//
// Set-up dialogues take their value in degrees and the set-up mode `inter`
// (0 edit the caller's value, 1 store it silently, 2 edit the stored value,
// 3 fetch the stored value, 4 reset and edit, 5 reset); the value in effect
// is written back into the argument.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/prompts.h"
#include "projection/formulas/projstate.h"
#include "projection/grid/grid.h"

namespace projlist {
struct Row;
}

// ---- projection list and dialogues ----------------------------------------

// Chooses the projection (1 to 25) and brings its ellipsoid, parameters,
// oblique centre, derived constants and origin offsets up to date.
void sprojll2(int32_t& iproj, int32_t inter);
// The small picture of a globe over a plane shown with the projection list.
void screenproj();

// Parameter dialogues: central longitude, second longitude, first and second
// latitude, central angle (degrees in the argument, radians in llpparam).
void slong1(float& value, int32_t inter);
void slong2(float& value, int32_t inter);
void slat1(float& value, int32_t inter);
void slat2(float& value, int32_t inter);
void sangle1(float& value, int32_t inter);
// sangle1 for the maps that read the central angle as the largest angle from
// their centre that is drawn (the equal-area, stereographic and polar
// orthographic maps): its dialogue refuses an angle below 0.001 degree, at
// which no map can be scaled, without a pause, the angle in effect kept.
void largestAngle(float& value, int32_t inter);
// sangle1 for the perspectives (11, 12), which read the central angle as
// their angle of view: its dialogue refuses an angle whose radians do not
// lie strictly within kAngleOfView (viewable) without a pause, the angle in
// effect kept.
void angleOfView(float& value, int32_t inter);
// The angle of view's range, its bounds excluded: at 180 degrees the
// viewpoint lies on the sphere, beyond it the view turns over.
inline constexpr Ranged<int32_t> kAngleOfView{"central angle in degrees", 0, 180};
// Whether an angle (radians, as llpparam keeps it) can be an angle of view:
// strictly between 0 and the radians of 180 degrees. An angle typed is
// tested in the radians it is stored in, so that one taken is never found
// out of range when it is read back.
bool viewable(float radians);
// The meridians the parameter dialogues and the origin dialogue ask for (the
// central and second longitudes, slong1 and slong2, which ask alike, and the
// map origin's) lie within ten turns either way, the grid's longitudes'
// range: an answer outside is refused without a pause and the value in
// effect kept. The dialogues keep the degrees as typed; the central and
// second longitudes go into llpparam as the radians of the same meridian
// within half a turn of Greenwich, and the origin's as those of the same
// meridian within half a turn of the map's centre, so that every turn of it
// is one value.
inline constexpr Ranged<int32_t> kCentralLongitude{"central longitude in degrees",
                                                   -grid::kMostLongitude, grid::kMostLongitude};
inline constexpr Ranged<int32_t> kOriginLongitude{"origin longitude in degrees",
                                                  -grid::kMostLongitude, grid::kMostLongitude};
// The latitudes they ask for (the first and second latitudes, slat1 and
// slat2, the standard parallels of the conics and the modified
// polyconic's parallels, and the map origin's) lie on the globe: an answer
// outside -90..90 is refused without a pause and the value in effect kept.
inline constexpr Ranged<int32_t> kFirstLatitude{"first latitude in degrees",
                                                -grid::kMostLatitude, grid::kMostLatitude};
inline constexpr Ranged<int32_t> kSecondLatitude{"second latitude in degrees",
                                                 -grid::kMostLatitude, grid::kMostLatitude};
inline constexpr Ranged<int32_t> kOriginLatitude{"origin latitude in degrees",
                                                 -grid::kMostLatitude, grid::kMostLatitude};
// A longitude as its dialogue takes it (degrees): the value typed, which
// the dialogue's menu shows, and the item it was read from at the console
// (empty where it was given otherwise; one that does not read as the value
// is not its item). What the map is drawn from is the same meridian
// within -180..180, taken exactly from the item's decimal digits before
// single precision rounds it (freeReadRealShifted), so that every turn the
// longitude may be typed in draws the very map of its meridian typed near
// Greenwich: single precision holds 1689.0347 only to 1e-4 degree, and its
// value less 1800 is not that of -110.9653.
class TypedLongitude {
 public:
  TypedLongitude() = default;
  explicit TypedLongitude(float typed, std::string item = std::string());
  // The degrees typed, and the item they were read from.
  float degrees() const { return degrees_; }
  const std::string& item() const { return item_; }
  // The whole turns to take from the longitude to bring it within
  // -180..180: none for one there, the fewest otherwise (540 gives 180,
  // -540 gives -180).
  double turns() const { return turns_; }
  // The longitude within -180..180, the degrees less turns() whole turns.
  float within() const { return within_; }
  // The degrees less `turns` whole turns, exactly from the item where it has
  // one, from the degrees otherwise, rounded once; the degrees as they are
  // for no turn.
  float less(double turns) const;

 private:
  float degrees_ = 0.0f;
  std::string item_;
  double turns_ = 0.0;
  float within_ = 0.0f;
};
// The longitude d (degrees) moved by whole turns to within half a turn of
// the longitude c, exactly (d - 360 k); one already there (or not a finite
// number) is given back as it is, so that of two longitudes half a turn
// from c each keeps its side.
float longitudeNear(float d, float c);
// The longitude d (degrees) moved by whole turns into [west, west + 360),
// exactly (d - 360 k); one already there (or not a finite number) is given
// back as it is.
float longitudeFrom(float d, float west);
// The degrees of a meridian within half a turn of Greenwich, exactly: the
// longitude moved by whole turns into -180..180, -180 itself taken as 180
// (one value for every turn of a meridian).
float meridianDegrees(float degrees);
// The radians of a meridian typed in degrees (the central and second
// longitudes', the oblique centre's): the degrees taken by whole turns
// within half a turn of Greenwich first (meridianDegrees), so that single precision
// holds every turn of the meridian as one value (the radians of 3610
// degrees would lie 2e-6 radians off those of 10, points on a map of a
// degree). Within half a turn of Greenwich (-180 excluded), the radians of
// the degrees.
float meridianRadians(float degrees);
// The degrees of a meridian as last stored (`t`), while the block still
// holds the radians they were stored in (`radians`): within -180..180
// (t.within()) where it holds those of its meridian (meridianRadians), as
// typed where another hand stored those of the degrees typed; converted
// back from the radians otherwise.
float storedMeridian(const TypedLongitude& t, float radians);
// The value a meridian's dialogue fetches: the degrees typed where they lie
// beyond half a turn from Greenwich or on -180 and the block holds the
// radians they were stored in, the block's radians converted back
// otherwise.
float fetchedMeridian(const TypedLongitude& t, float radians);
// The central longitude in degrees as last stored by slong1, within
// -180..180 (-180 as typed), while llpparam.lonp1 still holds its radians
// (converted back from them otherwise): every turn it may be typed in is
// one value.
float centralLongitude();
// The whole turns from the meridian whose radians llpparam.lonp1 holds to
// the central longitude (centralLongitude): -1 for one typed -180, whose
// radians are those of 180, 0 otherwise. A map centred on -180 (a world box
// read centred on it) keeps its edges on their sides (projf::nearCentre).
double centralTurns();
// The whole turns from the longitude `degrees` taken within half a turn of
// Greenwich (meridianDegrees, as the projections hold a meridian typed
// beyond) to itself: 0 for a longitude within -180..180 (-180 excluded).
double heldTurns(float degrees);
// The central longitude moved by whole turns into -180..180 (-180 excluded,
// meridianDegrees) and the second
// longitude to within half a turn of it, both in degrees as last stored and
// in radians: a map of them then depends on the meridians, not on the turn
// they were written in. A longitude already there is left as it is.
void reduceLongitudes();

// Reference ellipsoid 1 to 9 (fills `ellipsoid`).
void sellipsoid(int32_t& iell, int32_t inter);
// Centre of the oblique projections, degrees; stores its rotation in a2b.
void soblique(float& clon, float& clat, int32_t inter);
// Its menu's ranged questions: the centre's latitude, on the globe, and its
// longitude, within ten turns either way as every meridian a dialogue asks
// for (far beyond, single precision no longer turns the centre into a
// frame).
inline constexpr Ranged<int32_t> kObliqueLatitude{"central latitude in degrees",
                                                  -grid::kMostLatitude, grid::kMostLatitude};
inline constexpr Ranged<int32_t> kObliqueLongitude{"central longitude in degrees",
                                                   -grid::kMostLongitude, grid::kMostLongitude};
// The oblique centre's longitude in degrees as last stored by soblique,
// within -180..180 as taken from the digits typed (storedMeridian; soblique
// stores its radians as meridianRadians does).
float obliqueCentreLongitude();
// Map origin, degrees; stores it and its offsets in llorig: its longitude
// as the radians of its meridian within half a turn of the map's centre as
// the projection holds it (projlist::centreLongitude; Greenwich where the
// map has none), the meridian opposite taken on the west, so that the map
// is the same whatever the turn the longitude is typed in; the degrees
// typed are what its menu shows and what modes 2 and 3 give back while
// llorig holds the radians it stored (radians written there otherwise are
// taken as they are). While the menu shows an origin that the projection
// cannot place (originPlaced), each showing is preceded by a note saying so
// and which values to change.
void sllorig(float& lon0deg, float& lat0deg, int32_t inter);
// True when the projection places the map origin in effect: its offsets in
// llorig are finite and within a million radii. A map whose origin has no
// place places no point (projvis).
bool originPlaced();
// For its scope, the offsets of a map fitted to its grid (`fitted`), which
// the fit places on the page whatever the origin: none (the formula's own
// origin at (0, 0)) where the projection cannot place the origin, so that
// the map is drawn whatever the origin. An unfitted map, or an origin
// placed, keeps the offsets as they are; those in effect come back at the
// scope's end.
class FittedOrigin {
 public:
  explicit FittedOrigin(bool fitted);
  ~FittedOrigin();
  FittedOrigin(const FittedOrigin&) = delete;
  FittedOrigin& operator=(const FittedOrigin&) = delete;

 private:
  bool changed_ = false;
  float x0_ = 0.0f, y0_ = 0.0f;
};

// ---- forward projection ----------------------------------------------------

// The projection in effect (projtype.iproj); an invalid number is reported
// and repaired through the projection list before the points are projected.
// The projections with a central meridian take every longitude within half
// a turn of it first (projf::nearCentre), so that a point has one place
// whatever the turn its longitude is written in.
void projlln(float* x, float* y, const float* lon, const float* lat, int32_t n);
// projlln on the projection of `row`, whatever the number in effect: for
// callers that hold the row of the projection in effect (projrow) through
// loops of projections, where no menu can open.
void projlln(const projlist::Row& row, float* x, float* y, const float* lon, const float* lat,
             int32_t n);
// The row of the projection in effect; an invalid number is first reported
// and repaired through the projection list, as projlln does.
const projlist::Row& projrow();

// Meridian distance on the ellipsoid in equatorial radii; m may be lat.
void lat2disel(float* m, const float* lat, int32_t n);

// Cylindrical, pseudocylindrical, Van der Grinten.
void tm2(float* x, float* y, const float* lon, const float* lat, int32_t n);          // 1
void tme2(float* x, float* y, const float* lon, const float* lat, int32_t n);         // 2
void mersphe2(float* x, float* y, const float* lon, const float* lat, int32_t n);     // 15
void merel2(float* x, float* y, const float* lon, const float* lat, int32_t n);       // 16
void lcnesphe2(float* x, float* y, const float* lon, const float* lat, int32_t n);    // 23
void sanflamsph2(float* x, float* y, const float* lon, const float* lat, int32_t n);  // 22
void mollw2(float* x, float* y, const float* lon, const float* lat, int32_t n);       // 24
void grinte2(float* x, float* y, const float* lon, const float* lat, int32_t n);      // 25

// Conic, pseudoconic, polyconic and their constant set-ups.
void slcc2();
void lcc2(float* x, float* y, const float* lon, const float* lat, int32_t n);         // 3
void slcce2();
void lcce2(float* x, float* y, const float* lon, const float* lat, int32_t n);        // 4
void salbesph2();
void albesph2(float* x, float* y, const float* lon, const float* lat, int32_t n);     // 19
void sbonnesph2();
void bonnesph2(float* x, float* y, const float* lon, const float* lat, int32_t n);    // 20
void wernesphe2(float* x, float* y, const float* lon, const float* lat, int32_t n);   // 21
void polyco2(float* x, float* y, const float* lon, const float* lat, int32_t n);      // 13
void simwpoly2();
void imwpoly2(float* x, float* y, const float* lon, const float* lat, int32_t n);     // 14
// False on the meridians that the construction of 14 turns over (radians).
bool imwplaced(float lon, float lat);
// The distances (radians, 0 to pi) from the central meridian of the
// meridians on which the modified polyconic's construction turns over, for
// the constants in effect; none where it never does.
std::vector<float> imwturns();

// Azimuthal; the polar forms centre on the North Pole, longitude 0 down the
// page and 90 degrees east to the right.
void lazea2(float* x, float* y, const float* lon, const float* lat, int32_t n);  // 5, 6
void inverspsll(float* x, float* y, const float* lon, const float* lat, int32_t n,
                float angp, float x0, float y0);                                 // 7, 8
void orthogpsll(float* x, float* y, const float* lon, const float* lat, int32_t n,
                float angp, float x0, float y0);                                 // 9
void orthobl2(float* x, float* y, const float* lon, const float* lat, int32_t n);  // 10
void spers2();
// cosa2, sina2: cosine and sine of half the angle of view.
void perspvpsll2(float* x, float* y, const float* lon, const float* lat, int32_t n,
                 float cosa2, float sina2, float x0, float y0);                  // 11
void persobl2(float* x, float* y, const float* lon, const float* lat, int32_t n);  // 12
void gnomopsll(float* x, float* y, const float* lon, const float* lat, int32_t n,
               float x0, float y0);                                              // 17, 18

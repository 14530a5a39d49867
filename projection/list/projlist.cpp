// The list of the 25 map projections, its menu and its set-up.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "console/banners.h"
#include "console/conout.h"
#include "console/ident.h"
#include "console/iocom.h"
#include "console/setupmode.h"
#include "geometry/angles.h"
#include "projection/lines/contours.h"
#include "projection/projdialog.h"
#include "projection/projections.h"
#include "projection/list/projlist.h"
#include "projection/list/visibility.h"

namespace {

using con::out;
using projlist::Dlg;
using projlist::Earth;
using projlist::Property;
using projlist::Row;

// The formulas with arguments beyond the five point arguments, bound to
// the parameters and origin offsets in effect.
void stereographic(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  // The central angle llpparam.angp and the origin offsets llorig.x0 and llorig.y0 are read at
  // each call, not when the row is built. A parameter changed by a later set-up therefore reaches
  // the next projection without rebuilding the table.
  inverspsll(x, y, lon, lat, n, llpparam.angp, llorig.x0, llorig.y0);
}
void orthographicPolar(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  // This formula is bound the same way as stereographic: the central angle and origin offsets are
  // read at each call, and only row 9 uses it.
  orthogpsll(x, y, lon, lat, n, llpparam.angp, llorig.x0, llorig.y0);
}
void perspectivePolar(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  // The half-angle cosine and sine come from llpparam on each call, so they follow whatever angle
  // of view the last set-up stored.
  perspvpsll2(x, y, lon, lat, n, llpparam.perspCosHalf(), llpparam.perspSinHalf(), llorig.x0,
              llorig.y0);
}
void gnomonic(float* x, float* y, const float* lon, const float* lat, int32_t n) {
  // Rows 17 and 18 share this wrapper. Row 18 has Turn::Projection, so the forward projection
  // turns its points into the oblique centre's frame before they reach it.
  gnomopsll(x, y, lon, lat, n, llorig.x0, llorig.y0);
}

// A row written by name: its number, menu line and class, then what the
// projection has of the rest, each by the name of its member of Row (which
// gives what a row leaves out).
class RowOf {
 public:
  // Only the number, menu line and class are set here; every other member keeps its default from
  // Row until one of the setters below names it.
  RowOf(int32_t number, const char* menuLine, projlist::Class cls) {
    r_.number = number;
    r_.menuLine = menuLine;
    r_.cls = cls;
  }
  RowOf& header(std::initializer_list<const char*> lines) { return set(r_.header, lines); }
  // The dialogues, and what they ask for.
  RowOf& dialogues(std::initializer_list<Dlg> ds) {
    // asks tells whether a dialogue is in the list. Deriving the three flags here keeps them from
    // disagreeing with the dialogues: row 6's {Angle1, Oblique} sets largestAngle and
    // obliqueCentre but leaves centralMeridian false.
    auto asks = [ds](Dlg d) { return std::find(ds.begin(), ds.end(), d) != ds.end(); };
    r_.centralMeridian = asks(Dlg::Long1);
    r_.obliqueCentre = asks(Dlg::Oblique);
    r_.largestAngle = asks(Dlg::Angle1);
    // The vector keeps the listed order, which setUpChosen follows when it runs the dialogues.
    return set(r_.dialogues, ds);
  }
  RowOf& constants(void (*c)()) { return set(r_.constants, c); }
  RowOf& turn(projlist::Turn t) { return set(r_.turn, t); }
  RowOf& forward(projlist::Forward f) { return set(r_.forward, f); }
  RowOf& placement(const projlist::Placement& p) { return set(r_.placement, p); }
  RowOf& breaks(projlist::Breaks b) { return set(r_.breaks, b); }
  RowOf& centre(projlist::Centre c) { return set(r_.centre, c); }
  RowOf& opposite(projlist::Opposite o) { return set(r_.opposite, o); }
  RowOf& infinity(const projlist::Infinity* i) { return set(r_.infinity, i); }
  RowOf& limitedSeries() { return set(r_.limitedSeries, true); }
  // The conversion copies the finished Row, so each RowOf expression in the table's braced list
  // becomes a Row element.
  operator Row() const { return r_; }

 private:
  template <class M, class V>
  RowOf& set(M& member, V v) {
    member = v;
    return *this;
  }
  Row r_;
};

// row() indexes the table by number minus one, so the rows must stay in number order from 1.
// Nothing checks that a row's number matches its position.
const std::vector<Row>& projections() {
  using D = Dlg;
  using E = projlist::Earth;
  using P = projlist::Property;
  using projlist::Centre;
  using projlist::Opposite;
  using projlist::Turn;
  using projlist::Placement;
  using From = Placement::From;
  using Reach = Placement::Reach;
  using Edge = Placement::Edge;
  // The table is built on the first call and kept for the program's life. Row 15 names only its
  // header, forward formula and infinity, so it runs no dialogue, places every point
  // (Kind::Every), has Centre::None and is cut along its opposite meridian (Opposite::Outline).
  static const std::vector<Row> table = {
      RowOf(1, " Transverse mercator ...................1", {E::Sphere, P::Conformal})
          .header({"TRANSVERSE MERCATOR SPHERICAL EARTH", "1 parameter:", "  1 central meridien"})
          .dialogues({D::Long1})
          .forward(tm2)
          .placement(Placement::within(From::CentralMeridian, Reach::Hemisphere, Edge::Closed))
          .breaks(breaks::centralEdge)
          .opposite(Opposite::Line).infinity(&infinity::kTransverse),
      RowOf(2, " Transverse mercator ...................2", {E::Ellipsoid, P::Conformal})
          .header({"TRANSVERSE MERCATOR ELLIPSOIDAL EARTH", "1 parameter:", "  1 central meridien"})
          .dialogues({D::Long1})
          .forward(tme2).limitedSeries()
          .placement(Placement::within(From::CentralMeridian, Reach::Hemisphere, Edge::Closed))
          .breaks(breaks::centralEdge)
          .opposite(Opposite::Line).infinity(&infinity::kTransverse),
      RowOf(3, " Lambert conformal conical  ............3", {E::Sphere, P::Conformal})
          .header({"LAMBERT CONFORMAL CONICAL SPHERICAL EARTH", "3 parameters:",
                   "  1 central meridien", "  2 standard parallels"})
          .dialogues({D::Long1, D::Lat1, D::Lat2}).constants(slcc2)
          .forward(lcc2).breaks(breaks::centralEdge)
          .infinity(&infinity::kConic),
      RowOf(4, " Lambert conformal conical .............4", {E::Ellipsoid, P::Conformal})
          .header({"LAMBERT CONFORMAL CONICAL ELLIPSOIDAL EARTH", "3 parameters:",
                   "  1 central meridien", "  2 standard parallels"})
          .dialogues({D::Long1, D::Lat1, D::Lat2}).constants(slcce2)
          .forward(lcce2).breaks(breaks::centralEdge)
          .infinity(&infinity::kConic),
      RowOf(5, " Lambert azimutal equal area polar......5", {E::Sphere, P::Equivalent})
          .header({"AZIMUTHAL EQUAL AREA SPHERICAL EARTH", "LAMBERT (1772)", "POLAR",
                   "1 parameter:", "  1 maximum angle from center"})
          .dialogues({D::Angle1})
          .forward(lazea2)
          .placement(Placement::within(From::Pole, Reach::LargestAngle, Edge::Smooth))
          .breaks(breaks::polarAntipode),
      RowOf(6, " Lambert azimutal equal area oblique ...6", {E::Sphere, P::Equivalent})
          .header({"AZIMUTHAL EQUAL AREA SPHERICAL EARTH", "LAMBERT (1772)", "OBLIQUE",
                   "3 parameters:", "  1 maximum angle from center", "  1 central meridien",
                   "  1 central parallel"})
          .dialogues({D::Angle1, D::Oblique}).turn(Turn::Projection)
          .forward(lazea2)
          .placement(Placement::within(From::ObliqueCentre, Reach::LargestAngle, Edge::Smooth)
              .withRimPoint())
          .breaks(breaks::obliqueAntipode)
          .opposite(Opposite::Line),
      RowOf(7, " Stereographic (inversion) polar........7", {E::Sphere, P::Conformal})
          .header({"STEREOGRAPHIC CONFORMAL SPHERICAL EARTH", "OR INVERSION SPHERICAL EARTH",
                   "POLAR ", "1 parameter:", "  1 maximum angle from center"})
          .dialogues({D::Angle1})
          .forward(stereographic)
          .placement(Placement::within(From::Pole, Reach::LargestAngle, Edge::Smooth))
          .breaks(breaks::polarAntipode)
          .infinity(&infinity::kPolarStereographic),
      RowOf(8, " Stereographic (inversion) oblique .....8", {E::Sphere, P::Conformal})
          .header({"STEREOGRAPHIC CONFORMAL SPHERICAL EARTH", "OR INVERSION SPHERICAL EARTH",
                   "OBLIQUE", "3 parameters:", "  1 maximum angle from center",
                   "  1 central meridien", "  1 central parallel"})
          .dialogues({D::Angle1, D::Oblique}).turn(Turn::Projection)
          .forward(stereographic)
          .placement(Placement::within(From::ObliqueCentre, Reach::LargestAngle, Edge::Smooth)
              .withRimPoint())
          .breaks(breaks::obliqueAntipode)
          .opposite(Opposite::Line).infinity(&infinity::kObliqueStereographic),
      RowOf(9, " Orthographic polar.....................9", {E::Sphere, P::Other})
          .header({"ORTHOGRAPHIC SPHERICAL EARTH", "POLAR ", "1 parameter:",
                   "  1 maximum angle from center"})
          .dialogues({D::Angle1})
          .forward(orthographicPolar)
          .placement(Placement::within(From::Pole, Reach::HemisphereAndLargest, Edge::Smooth)),
      RowOf(10, " Orthographic oblique .................10", {E::Sphere, P::Other})
          .header({"ORTHOGRAPHIC SPHERICAL EARTH", "OBLIQUE", "2 parameters:",
                   "  1 central meridien", "  1 central parallel"})
          .dialogues({D::Oblique}).turn(Turn::Formula)
          .forward(orthobl2)
          .placement(Placement::within(From::ObliqueCentre, Reach::Hemisphere, Edge::Smooth))
          .opposite(Opposite::Line),
      RowOf(11, " Perspective polar.....................11", {E::Sphere, P::Other})
          .header({"PERSPECTIVE SPHERICAL EARTH", "POLAR ", "1 parameter:", "  1 angle of view"})
          .dialogues({D::ViewAngle}).constants(spers2)
          .forward(perspectivePolar)
          .placement(Placement::within(From::Pole, Reach::View, Edge::Smooth)),
      RowOf(12, " Perspective oblique ..................12", {E::Sphere, P::Other})
          .header({"PERSPECTIVE SPHERICAL EARTH", "OBLIQUE", "3 parameters:", "  1 angle of view",
                   "  1 central meridien", "  1 central parallel"})
          .dialogues({D::ViewAngle, D::Pers2, D::Oblique}).turn(Turn::Formula)
          .forward(persobl2)
          .placement(Placement::within(From::ObliqueCentre, Reach::View, Edge::Smooth))
          .opposite(Opposite::Line),
      RowOf(13, " Polyconical ..........................13", {E::Sphere, P::Other})
          .header({"POLYCONIC SPHERICAL EARTH", "1 parameter:", "  1 central meridien"})
          .dialogues({D::Long1})
          .forward(polyco2).breaks(breaks::centralEdge),
      RowOf(14, " Lallemand modified polyconical .......14", {E::Ellipsoid, P::Other})
          .header({"LALLEMAND POLYCONIC ELLIPSOIDAL EARTH",
                   "Used by the International Map of the World", "4 parameters:",
                   "  1 central meridien", "  1 true scale meridien (+2\xA1" "E of central)",
                   "  1 northernmost parallel", "  1 southernmost parallel"})
          .dialogues({D::Long1, D::Long2, D::Lat1, D::Lat2}).constants(simwpoly2)
          .forward(imwpoly2)
          .placement(Placement::byFormula(imwplaced))
          .breaks(breaks::centralEdge)
          .infinity(&infinity::kModifiedPolyconic),
      RowOf(15, " Mercator .............................15", {E::Sphere, P::Conformal})
          .header({"MERCATOR SPHERICAL EARTH"})
          .forward(mersphe2)
          .infinity(&infinity::kMercator),
      RowOf(16, " Mercator .............................16", {E::Ellipsoid, P::Conformal})
          .header({"MERCATOR ELLIPSOIDAL EARTH"})
          .forward(merel2)
          .infinity(&infinity::kMercator),
      RowOf(17, " Gnonomic polar........................17", {E::Sphere, P::Other})
          .header({"GNOMOMIC SPHERICAL EARTH", "POLAR "})
          .forward(gnomonic)
          .placement(Placement::within(From::Pole, Reach::Hemisphere, Edge::Open))
          .infinity(&infinity::kPolarGnomonic),
      RowOf(18, " Gnonomic oblique .....................18", {E::Sphere, P::Other})
          .header({"GNOMOMIC SPHERICAL EARTH", "OBLIQUE", "2 parameters:", "  1 central meridien",
                   "  1 central parallel"})
          .dialogues({D::Oblique}).turn(Turn::Projection)
          .forward(gnomonic)
          .placement(Placement::within(From::ObliqueCentre, Reach::Hemisphere, Edge::Open))
          .opposite(Opposite::Line).infinity(&infinity::kObliqueGnomonic),
      RowOf(19, " Albers ...............................19", {E::Sphere, P::Equivalent})
          .header({"ALBERS SPHERICAL EARTH", "1 parameter:", "  1 parallel",
                   "  NB: latp1 = 0 is problematic"})
          .dialogues({D::Lat1}).constants(salbesph2)
          .forward(albesph2)
          .centre(Centre::Greenwich),
      RowOf(20, " Bonne ................................20", {E::Sphere, P::Equivalent})
          .header({"BONNE SPHERICAL EARTH", "1 parameter:", "  1 parallel",
                   "  NB: latp1 = 0 is problematic"})
          .dialogues({D::Lat1}).constants(sbonnesph2)
          .forward(bonnesph2)
          .centre(Centre::Greenwich),
      RowOf(21, " Werner ...............................21", {E::Sphere, P::Equivalent})
          .header({"WERNER SPHERICAL EARTH"})
          .forward(wernesphe2)
          .centre(Centre::Greenwich),
      RowOf(22, " Sanson-Flamsteed .....................22", {E::Sphere, P::Equivalent})
          .header({"SANSON-FLAMSTEED SPHERICAL EARTH"})
          .forward(sanflamsph2)
          .centre(Centre::Greenwich),
      RowOf(23, " Lambert cylindrical normal equivalent 23", {E::Sphere, P::Equivalent})
          .header({"LAMBERT CYLINDRICAL NORMAL EQUIVALENT",
                   "SPHERICAL EARTH    -   LAMBERT (1772)"})
          .forward(lcnesphe2),
      RowOf(24, " Mollweide ............................24", {E::Sphere, P::Equivalent})
          .header({"MOLLWEIDE SPHERICAL EARTH", "1 parameter:", "  1 central meridien"})
          .dialogues({D::Long1})
          .forward(mollw2).breaks(breaks::centralEdge),
      RowOf(25, " Van Der Grinten ......................25", {E::Sphere, P::Other})
          .header({"VAN DER GRINTEN SPHERICAL EARTH", "1 parameter:", "  1 central meridien"})
          .dialogues({D::Long1})
          .forward(grinte2).breaks(breaks::centralEdge),
  };
  // Callers hold a reference into the static vector, which is never resized.
  return table;
}


// No check is made here; a number outside 1 to 25 would dereference null, so callers test valid
// first, as sprojll2 does.
const Row& entry(int32_t iproj) { return *projlist::row(iproj); }

bool valid(int32_t iproj) { return projlist::row(iproj) != nullptr; }

Line numberLine(const std::string& text, int32_t v) { return Line(text).i(v, 4); }

// The groups of the menu, each after a rule: its title and the class of the
// projections it lists, in the order of their numbers.
struct Group {
  // The title is printed after the rule that opens the group.
  const char* title;
  // Matched against each Row's cls with Class::operator==, which compares both earth and property.
  projlist::Class cls;
};

// The six groups cover every pairing of Earth and Property, so each row appears under exactly one
// title. Group V matches no row and prints only its rule and title.
constexpr Group kGroups[] = {
    {"I    - SPHERICAL - CONFORMAL", {Earth::Sphere, Property::Conformal}},
    {"II   - SPHERICAL - EQUIVALENT", {Earth::Sphere, Property::Equivalent}},
    {"III  - SPHERICAL - OTHERS", {Earth::Sphere, Property::Other}},
    {"IV  - ELLIPSOIDAL - CONFORMAL", {Earth::Ellipsoid, Property::Conformal}},
    {"V   - ELLIPSOIDAL - EQUIVALENT", {Earth::Ellipsoid, Property::Equivalent}},
    {"VI  - ELLIPSOIDAL - OTHERS", {Earth::Ellipsoid, Property::Other}},
};

// The body of the projection menu; its closing line follows a rule.
const char* const kSetAndExit = "SET AND EXIT ..........................99";

// iproj is the number being chosen and projtype.iproj the one in effect. They differ once
// chooseInMenu has taken an answer but SET AND EXIT has not yet been chosen.
void menuBody(int32_t iproj) {
  out(Line("           EARTH MAP PROJECTIONS"));
  out(Line("    (longitude,latitude) -------> (x,y)"));
  out(con::rule());
  out(numberLine(" current projection number:", projtype.iproj));
  out(numberLine(" setting projection number:", iproj));
  for (const Group& g : kGroups) {
    out(con::rule());
    out(Line(g.title));
    for (const Row& r : projections()) {
      if (r.cls == g.cls) out(Line(r.menuLine));
    }
  }
}

// The central angle as a perspective's angle of view: a stored angle that
// cannot be one (the other azimuthal projections' 180 at start-up) is
// replaced by 60 degrees, proposed in the edit mode; the dialogue refuses an
// angle that cannot be one and keeps the angle in effect.
void viewAngle(const RoutineId& id, float& w, int32_t sub) {
  constexpr float kProposed = 60.0f;
  // The dialogue runs only after a replacement when the stored central angle fails viewable, for
  // example the 180 left by another azimuthal projection.
  if (!viewable(llpparam.angp)) {
    float inEffect = 0.0f;
    // inEffect is filled only so the note can show the rejected angle.
    sangle1(inEffect, setupmode::kFetch);
    // Information only: whether it shows depends on the projection chosen
    // before, so it reads no answer.
    con::note(id, {Line("ANGLE OF VIEW OUT OF ]0,180[ DEGREES"),
                   projdlg::valueLine("central angle =", inEffect),
                   Line(setupmode::showsMenu(sub) ? "==> PROPOSING" : "==> SETTING"),
                   projdlg::valueLine("angle of view =", kProposed)});
    // The 60 is stored before angleOfView runs, so the dialogue starts from an angle it accepts.
    w = kProposed;
    sangle1(w, setupmode::kStore);
  }
  // Runs in every case, in mode sub, with w holding either the proposed 60 or its value on entry.
  angleOfView(w, sub);
}

}  // namespace

void screenproj() {
  static const char* const picture[14] = {
      "                     &&&                  ",
      "                   &&&&&&&                ",
      "                 &&&&&&&&&&&              ",
      "                &&&&&&&&&&&&&             ",
      "                 &&&&&&&&&&&              ",
      "                   &#&&&&&                ",
      "                    |&&&                  ",
      "                    |                     ",
      "     /**************|********************/",
      "    /               |                   / ",
      "   /                V                  /  ",
      "  /                 #                 /   ",
      " /                                   /    ",
      "/***********************************/     ",
  };
  // Each of the 14 picture lines is printed with three spaces appended.
  for (const char* p : picture) out(Line().a(fld::A(std::string(p) + "   ", 43)));
}

namespace {

// Identifies this routine in every banner, note, warning and error the file prints.
const RoutineId kSprojId("sprojll2", " 3.5", "16-04-2010");

// The start-up reset: the spherical Mercator, reported with the picture,
// and every parameter dialogue reset in the same mode.
void resetProjection(int32_t& iproj, int32_t inter) {
  // Number 15 is the spherical Mercator row; projtype.iproj is set to the same number below.
  iproj = 15;
  submenuhead(kSprojId);
  out(Line("INITIALIZING MAP PROJECTION"));
  out(Line("(longitude, latitude) --> (x, y)"));
  screenproj();
  out(Line("Default projection  = Spherical Mercator"));
  out(numberLine("projection number =", iproj));
  projtype.iproj = 15;
  // w, w2 and iw are scratch arguments for the reset calls; their values afterwards are not used
  // here.
  float w = 0.0f;
  float w2 = 0.0f;
  int32_t iw = 0;
  // Every parameter dialogue is called in the reset mode inter, whichever projection will use it,
  // so no earlier projection's values survive a reset.
  sllorig(w, w2, inter);
  slong1(w, inter);
  slong2(w, inter);
  slat1(w, inter);
  slat2(w, inter);
  sangle1(w, inter);
  sellipsoid(iw, inter);
  soblique(w, w2, inter);
  float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // The four box values are passed to contours1 in the same reset mode as the dialogues.
  contours1(box[0], box[1], box[2], box[3], inter);
}

// The projection menu until SET AND EXIT: iproj becomes each valid number
// chosen; an unknown one is refused.
void chooseInMenu(int32_t& iproj) {
  // The menu is shown again after each answer, so the setting-number line always reflects the
  // latest valid choice.
  for (;;) {
    con::MenuEnd end;
    end.exits = {kSetAndExit};
    // Follows the same iocom.lwito[1] switch that sprojll2 tests before drawing the picture.
    end.show = iocom.lwito[1];
    // iproj is captured by value on each pass, so the body shows the number chosen so far.
    const int32_t ic = con::menu(kSprojId, [iproj] { menuBody(iproj); }, end);
    // 99 leaves with the last valid choice, or with the number on entry if none was made.
    if (ic == 99) return;
    if (valid(ic)) {
      iproj = ic;
    } else {
      // An answer such as 0 or 26 leaves iproj unchanged.
      con::warning(kSprojId, {Line("UNKNOWN ANSWER !"), Line("==> BACK TO MENU WITHOUT ACTION")});
    }
  }
}

// The set-up of the chosen projection in mode sub: its ellipsoid, header
// and parameter dialogues in the order of its row, its constants and the
// origin offsets.
void setUpChosen(const Row& p, int32_t sub) {
  // Only rows 2, 4, 14 and 16 are ellipsoidal; their ellipsoid is chosen before the header and
  // parameters.
  if (p.cls.earth == projlist::Earth::Ellipsoid) {
    int32_t iell = 0;
    sellipsoid(iell, sub);
  }
  submenuhead(kSprojId);
  for (const char* h : p.header) out(Line(h));

  // The single float w is handed from dialogue to dialogue, so a later dialogue can start from
  // what an earlier one left in it.
  float w = 0.0f;
  for (Dlg d : p.dialogues) {
    switch (d) {
      case Dlg::Long1: slong1(w, sub); break;
      // The true-scale meridian is proposed 2 degrees east of the central
      // one and stored again on every set-up of the projection.
      case Dlg::Long2:
        // This relies on Long1 coming first in the row: in row 14, a central meridian of 10
        // proposes 12 for the true-scale meridian.
        w += 2.0f;
        slong2(w, setupmode::sameParity(sub, setupmode::kEdit, setupmode::kStore));
        break;
      case Dlg::Lat1: slat1(w, sub); break;
      case Dlg::Lat2: slat2(w, sub); break;
      case Dlg::Angle1: largestAngle(w, sub); break;
      case Dlg::ViewAngle: viewAngle(kSprojId, w, sub); break;
      // Row 12 runs spers2 as a dialogue, while row 11 runs it as its constants after the
      // dialogues.
      case Dlg::Pers2: spers2(); break;
      case Dlg::Oblique: {
        // Only the oblique centre's storage matters here; clat is not read afterwards.
        float clat = 0.0f;
        soblique(w, clat, sub);
        break;
      }
    }
  }
  // Constants run after every dialogue, so formulas such as slcc2 see both standard parallels just
  // set.
  if (p.constants) p.constants();

  float lat0 = 0.0f;
  // The origin offsets are set last, in the same mode sub as the other dialogues.
  sllorig(w, lat0, sub);
}

}  // namespace

void sprojll2(int32_t& iproj, int32_t inter) {
  // An even mode shows the menu and runs the set-up dialogues in edit mode; any other mode only
  // fetches the stored values.
  const bool even = setupmode::showsMenu(inter);

  if (setupmode::takesStored(inter)) {
    // A stored-mode call ignores the caller's number and takes the projection already in effect.
    iproj = projtype.iproj;
  } else if (setupmode::resets(inter)) {
    resetProjection(iproj, inter);
  } else if (!valid(iproj)) {
    con::error(kSprojId, {numberLine(" projection nb =", iproj), Line("==> NO SUCH PROJECTION NB"),
                          Line("==> RESETTING TO:"), numberLine(" projection nb =", 15)});
    // A bad number from the caller is replaced by 15 before any menu, so the menu never opens on
    // an unknown number.
    iproj = 15;
  }

  // The picture is drawn only when the menu is shown and iocom.lwito[1] is set.
  if (even && iocom.lwito[1]) screenproj();
  if (even) chooseInMenu(iproj);

  // This can still fail when a stored-mode call finds no valid stored number, since the menu only
  // ever assigns valid ones. projtype.iproj and the set-up are then left untouched.
  if (!valid(iproj)) {
    con::error(kSprojId, {numberLine("iproj =", iproj), Line("NO SUCH PROJECTION AVALAIBLE"),
                          Line("===> NO ACTION")});
    return;
  }

  // The chosen number is recorded before its set-up runs.
  projtype.iproj = iproj;
  setUpChosen(entry(iproj), even ? setupmode::kFetchEdit : setupmode::kFetch);
}

const projlist::Row* projlist::row(int32_t iproj) {
  // The rows are in the order of their numbers, 1 to 25.
  const std::vector<Row>& table = projections();
  // 0, negatives and 26 give nullptr; 7 gives table[6].
  if (iproj < 1 || iproj > static_cast<int32_t>(table.size())) return nullptr;
  return &table[static_cast<size_t>(iproj - 1)];
}

bool projlist::measuresFromGreenwich(int32_t iproj) {
  const Row* r = row(iproj);
  // Only rows 19 to 22 are centred on Greenwich.
  return r != nullptr && r->centre == Centre::Greenwich;
}

bool projlist::longitudesRunOn(int32_t iproj) {
  const Row* r = row(iproj);
  // True for rows 15, 16 and 19 to 23. Row 7 fails the pole test, row 14 asks for a central
  // meridian, and row 18 asks for an oblique centre.
  return r != nullptr && !r->centralMeridian && !r->obliqueCentre &&
         !(r->placement.kind == Placement::Kind::Within && r->placement.from == Placement::From::Pole);
}

bool projlist::worldMapCut(int32_t iproj) {
  const Row* r = row(iproj);
  // Rows 1, 2, 6, 8, 10, 12 and 18 name Opposite::Line; every other row keeps the default Outline
  // and is cut.
  return r != nullptr && r->opposite == Opposite::Outline;
}

bool projlist::centreLongitude(int32_t iproj, float& lon) {
  const Row* r = row(iproj);
  if (!r) return false;
  // No row asks for both a central meridian and an oblique centre, so the order of these tests
  // never picks between them.
  if (r->centralMeridian) {
    lon = centralLongitude();
    return true;
  }
  if (r->obliqueCentre) {
    lon = meridianDegrees(obliqueCentreLongitude());
    return true;
  }
  if (r->centre == projlist::Centre::Greenwich) {
    lon = 0.0f;
    return true;
  }
  // On false, for example for row 15, lon is left as the caller passed it.
  return false;
}

bool projlist::conformal(int32_t iproj) {
  const Row* r = row(iproj);
  // Rows 1 to 4, 7, 8, 15 and 16 are conformal.
  return r != nullptr && r->cls.property == projlist::Property::Conformal;
}

// The catalogue of the 25 map projections and its set-up.
#include <string>
#include <vector>

#include "console/banners.h"
#include "console/ident.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "projection/contours.h"
#include "projection/projdialog.h"
#include "projection/projections.h"

namespace {

using projdlg::out;

// The dialogues a projection runs, in order.
enum class Dlg { Long1, Long2, Lat1, Lat2, Angle1, Pers2, Oblique };

// One row per projection number, read by sprojll2 to show the menu line, print the heading and run
// the set-up.
struct Projection {
  // The trailing number printed here is the projection number, and it must match the row's place
  // in the table.
  const char* menuLine;
  // True only for rows 2, 4, 14 and 16; for these, sprojll2 runs the ellipsoid dialogue before it
  // prints the header.
  bool ellipsoidFirst;
  // Printed one Line each after the sub-menu banner. The parameter counts written here are only
  // text: the dialogues alone decide what is asked.
  std::vector<const char*> header;
  // Run in this order, all passed the same working float, so a later dialogue starts from what an
  // earlier one left. Long2 builds on Long1 in this way.
  std::vector<Dlg> dialogues;
  // Called once after the dialogues to derive the projection's constants from the values just set;
  // null where the row has none.
  void (*constants)();
};

// Built on the first call; row k-1 is projection k, so the rows must keep the menu's numbering.
const std::vector<Projection>& catalogue() {
  using D = Dlg;
  static const std::vector<Projection> table = {
      {" Transverse mercator ...................1", false,
       {"TRANSVERSE MERCATOR SPHERICAL EARTH", "1 parameter:", "  1 central meridien"},
       {D::Long1}, nullptr},
      {" Transverse mercator ...................2", true,
       {"TRANSVERSE MERCATOR ELLIPSOIDAL EARTH", "1 parameter:", "  1 central meridien"},
       {D::Long1}, nullptr},
      {" Lambert conformal conical  ............3", false,
       {"LAMBERT CONFORMAL CONICAL SPHERICAL EARTH", "3 parameters:", "  1 central meridien",
        "  2 standard parallels"},
       {D::Long1, D::Lat1, D::Lat2}, slcc2},
      {" Lambert conformal conical .............4", true,
       {"LAMBERT CONFORMAL CONICAL ELLIPSOIDAL EARTH", "3 parameters:", "  1 central meridien",
        "  2 standard parallels"},
       {D::Long1, D::Lat1, D::Lat2}, slcce2},
      {" Lambert azimutal equal area polar......5", false,
       {"AZIMUTHAL EQUAL AREA SPHERICAL EARTH", "LAMBERT (1772)", "POLAR", "1 parameter:",
        "  1 maximum angle from center"},
       {D::Angle1}, nullptr},
      {" Lambert azimutal equal area oblique ...6", false,
       {"AZIMUTHAL EQUAL AREA SPHERICAL EARTH", "LAMBERT (1772)", "OBLIQUE", "3 parameters:",
        "  1 maximum angle from center", "  1 central meridien", "  1 central parallel"},
       {D::Angle1, D::Oblique}, nullptr},
      {" Stereographic (inversion) polar........7", false,
       {"STEREOGRAPHIC CONFORMAL SPHERICAL EARTH", "OR INVERSION SPHERICAL EARTH", "POLAR ",
        "1 parameter:", "  1 maximum angle from center"},
       {D::Angle1}, nullptr},
      {" Stereographic (inversion) oblique .....8", false,
       {"STEREOGRAPHIC CONFORMAL SPHERICAL EARTH", "OR INVERSION SPHERICAL EARTH", "OBLIQUE",
        "3 parameters:", "  1 maximum angle from center", "  1 central meridien",
        "  1 central parallel"},
       {D::Angle1, D::Oblique}, nullptr},
      {" Orthographic polar.....................9", false,
       {"ORTHOGRAPHIC SPHERICAL EARTH", "POLAR ", "1 parameter:", "  1 maximum angle from center"},
       {D::Angle1}, nullptr},
      {" Orthographic oblique .................10", false,
       {"ORTHOGRAPHIC SPHERICAL EARTH", "OBLIQUE", "2 parameters:", "  1 central meridien",
        "  1 central parallel"},
       {D::Oblique}, nullptr},
      {" Perspective polar.....................11", false,
       {"PERSPECTIVE SPHERICAL EARTH", "POLAR ", "1 parameter:", "  1 angle of view"},
       {D::Angle1}, spers2},
      {" Perspective oblique ..................12", false,
       {"PERSPECTIVE SPHERICAL EARTH", "OBLIQUE", "3 parameters:", "  1 angle of view",
        "  1 central meridien", "  1 central parallel"},
       {D::Angle1, D::Pers2, D::Oblique}, nullptr},
      {" Polyconical ..........................13", false,
       {"POLYCONIC SPHERICAL EARTH", "1 parameter:", "  1 central meridien"}, {D::Long1},
       nullptr},
      {" Lallemand modified polyconical .......14", true,
       {"LALLEMAND POLYCONIC ELLIPSOIDAL EARTH", "Used by the International Map of the World",
        "4 parameters:", "  1 central meridien", "  1 true scale meridien (+2\xA1" "E of central)",
        "  1 northernmost parallel", "  1 southernmost parallel"},
       {D::Long1, D::Long2, D::Lat1, D::Lat2}, simwpoly2},
      {" Mercator .............................15", false, {"MERCATOR SPHERICAL EARTH"}, {},
       nullptr},
      {" Mercator .............................16", true, {"MERCATOR ELLIPSOIDAL EARTH"}, {},
       nullptr},
      {" Gnonomic polar........................17", false,
       {"GNOMOMIC SPHERICAL EARTH", "POLAR "}, {}, nullptr},
      {" Gnonomic oblique .....................18", false,
       {"GNOMOMIC SPHERICAL EARTH", "OBLIQUE", "2 parameters:", "  1 central meridien",
        "  1 central parallel"},
       {D::Oblique}, nullptr},
      {" Albers ...............................19", false,
       {"ALBERS SPHERICAL EARTH", "1 parameter:", "  1 parallel", "  NB: latp1 = 0 is problematic"},
       {D::Lat1}, salbesph2},
      {" Bonne ................................20", false,
       {"BONNE SPHERICAL EARTH", "1 parameter:", "  1 parallel", "  NB: latp1 = 0 is problematic"},
       {D::Lat1}, sbonnesph2},
      {" Werner ...............................21", false, {"WERNER SPHERICAL EARTH"}, {},
       nullptr},
      {" Sanson-Flamsteed .....................22", false, {"SANSON-FLAMSTEED SPHERICAL EARTH"},
       {}, nullptr},
      {" Lambert cylindrical normal equivalent 23", false,
       {"LAMBERT CYLINDRICAL NORMAL EQUIVALENT", "SPHERICAL EARTH    -   LAMBERT (1772)"}, {},
       nullptr},
      {" Mollweide ............................24", false,
       {"MOLLWEIDE SPHERICAL EARTH", "1 parameter:", "  1 central meridien"}, {D::Long1},
       nullptr},
      {" Van Der Grinten ......................25", false,
       {"VAN DER GRINTEN SPHERICAL EARTH", "1 parameter:", "  1 central meridien"}, {D::Long1},
       nullptr},
  };
  return table;
}

// Has no range check: 0 or 26 would index outside the 25 rows, so callers test valid() first.
const Projection& entry(int32_t iproj) { return catalogue()[iproj - 1]; }

// The bounds must stay equal to the number of catalogue rows.
bool valid(int32_t iproj) { return iproj >= 1 && iproj <= 25; }

// The text followed by v through Line::i with width 4; used for every numbered line on this menu.
Line numberLine(const std::string& text, int32_t v) { return Line(text).i(v, 4); }

// The menu groups: title and projection numbers, each group after a rule.
struct Group {
  const char* title;
  // Projection numbers listed under the title, in menu order. Each of 1 to 25 sits in exactly one
  // group, and group V is empty, so it prints its title alone.
  std::vector<int32_t> members;
};

// Prints the menu only; sprojll2 reads the answer. Both the stored projtype.iproj and the number
// being chosen are shown, and they differ until sprojll2 commits the choice.
void menuBody(int32_t iproj) {
  static const std::vector<Group> groups = {
      {"I    - SPHERICAL - CONFORMAL", {1, 3, 7, 8, 15}},
      {"II   - SPHERICAL - EQUIVALENT", {5, 6, 19, 20, 21, 22, 23, 24}},
      {"III  - SPHERICAL - OTHERS", {9, 10, 11, 12, 13, 17, 18, 25}},
      {"IV  - ELLIPSOIDAL - CONFORMAL", {2, 4, 16}},
      {"V   - ELLIPSOIDAL - EQUIVALENT", {}},
      {"VI  - ELLIPSOIDAL - OTHERS", {14}},
  };
  out(Line("           EARTH MAP PROJECTIONS"));
  out(Line("    (longitude,latitude) -------> (x,y)"));
  out(projdlg::rule());
  out(numberLine(" current projection number:", projtype.iproj));
  out(numberLine(" setting projection number:", iproj));
  for (const Group& g : groups) {
    out(projdlg::rule());
    out(Line(g.title));
    for (int32_t k : g.members) out(Line(entry(k).menuLine));
  }
  out(projdlg::rule());
  out(Line("SET AND EXIT ..........................99"));
  menutail();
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
  // Each picture row is padded with three spaces and passed to fld::A with 43.
  for (const char* p : picture) out(Line().a(fld::A(std::string(p) + "   ", 43)));
}

// The value of inter decides where the starting number comes from. Modes 2 and 3 take the stored
// number, 4 and 5 reset everything to spherical Mercator (15), and any other mode checks the
// caller's iproj. The chosen projection is then stored and its dialogues run.
void sprojll2(int32_t& iproj, int32_t inter) {
  static const RoutineId id("sprojll2", " 3.5", "16-04-2010");
  // Even modes are interactive: they draw the picture, run the menu loop and run the dialogues in
  // mode 2. Odd modes ask nothing here and run the dialogues in mode 3.
  const bool even = inter % 2 == 0;

  if (inter == 2 || inter == 3) {
    iproj = projtype.iproj;
  } else if (inter == 4 || inter == 5) {
    iproj = 15;
    submenuhead(id);
    out(Line("INITIALIZING MAP PROJECTION"));
    out(Line("(longitude, latitude) --> (x, y)"));
    screenproj();
    out(Line("Default projection  = Spherical Mercator"));
    out(numberLine("projection number =", iproj));
    // The stored number must be 15 before sllorig runs, because sllorig projects the origin
    // through projlln with the stored number. An invalid stale number would send projlln back into
    // this reset.
    projtype.iproj = 15;
    float w = 0.0f;
    float w2 = 0.0f;
    int32_t iw = 0;
    // Every set-up routine is reset with the same mode. The scratch values w, w2 and iw only
    // receive their outputs and are then dropped.
    sllorig(w, w2, inter);
    slong1(w, inter);
    slong2(w, inter);
    slat1(w, inter);
    slat2(w, inter);
    sangle1(w, inter);
    sellipsoid(iw, inter);
    soblique(w, w2, inter);
    float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    // The contour set-up is reset as well; its four outputs are discarded.
    contours1(box[0], box[1], box[2], box[3], inter);
  } else if (!valid(iproj)) {
    errorhead(id);
    out(numberLine(" projection nb =", iproj));
    out(Line("==> NO SUCH PROJECTION NB"));
    // A caller's number outside 1 to 25 falls back to 15 with an error banner instead of ending
    // the call.
    iproj = 15;
    out(Line("==> RESETTING TO:"));
    out(numberLine(" projection nb =", iproj));
    errortail00();
  }

  // iocom.lwito[1] gates only the display of the picture and menu; the prompt is still issued.
  if (even && iocom.lwito[1]) screenproj();
  while (even) {
    submenuhead(id);
    if (iocom.lwito[1]) menuBody(iproj);
    int32_t ic = 99;
    int ierr = 0;
    inintegdef(ic, "your choice", 99, ierr);
    // 99 leaves with the last accepted number. For example, answers 7, 30 and 99 leave iproj at 7,
    // after a warning for 30.
    if (ic == 99) break;
    if (valid(ic)) {
      iproj = ic;
    } else {
      warninghead(id);
      out(Line("UNKNOWN ANSWER !"));
      out(Line("==> BACK TO MENU WITHOUT ACTION"));
      warningtail00();
    }
  }

  // Only a stored number taken in modes 2 and 3 can still be out of range here. In that case
  // nothing is stored and no dialogue runs.
  if (!valid(iproj)) {
    errorhead(id);
    out(numberLine("iproj =", iproj));
    out(Line("NO SUCH PROJECTION AVALAIBLE"));
    out(Line("===> NO ACTION"));
    errortail00();
    return;
  }

  // The choice is committed before the dialogues, so the routines they call see the new projection
  // number.
  projtype.iproj = iproj;
  // A mode-4 reset therefore runs the chosen projection's dialogues in mode 2, and mode 5 runs
  // them in mode 3.
  const int32_t sub = even ? 2 : 3;
  const Projection& p = entry(iproj);
  // The ellipsoid rows take their ellipsoid in the same mode before anything else is asked.
  if (p.ellipsoidFirst) {
    int32_t iell = 0;
    sellipsoid(iell, sub);
  }
  submenuhead(id);
  for (const char* h : p.header) out(Line(h));

  // One working value shared by every dialogue of the row; see the Long2 case, which adds 2 to
  // what Long1 left.
  float w = 0.0f;
  for (Dlg d : p.dialogues) {
    switch (d) {
      case Dlg::Long1: slong1(w, sub); break;
      // The true-scale meridian is proposed 2 degrees east of the central
      // one and stored again on every set-up of the projection.
      case Dlg::Long2: w += 2.0f; slong2(w, sub - 2); break;
      case Dlg::Lat1: slat1(w, sub); break;
      case Dlg::Lat2: slat2(w, sub); break;
      case Dlg::Angle1: sangle1(w, sub); break;
      case Dlg::Pers2: spers2(); break;
      case Dlg::Oblique: {
        float clat = 0.0f;
        // The central parallel goes only to soblique and is not kept here.
        soblique(w, clat, sub);
        break;
      }
    }
  }
  // Runs after all dialogues so the constants use the parameters just chosen; for example, row 3
  // calls slcc2 after both standard parallels are set.
  if (p.constants) p.constants();

  float lat0 = 0.0f;
  // Must come last. In modes 2 and 3, sllorig rereads the stored origin and ignores w. It then
  // reprojects that origin with the new projection and constants to reset the x0 and y0 offsets.
  sllorig(w, lat0, sub);
}

// The reference ellipsoids and the block of constants the ellipsoidal
// formulas read.
#include <cmath>

#include "console/banners.h"
#include "console/conout.h"
#include "console/ident.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "projection/projections.h"

namespace {

// One reference ellipsoid: its menu text, the heading printed once it is chosen, and its
// equatorial and polar radii in metres.
struct Ellipsoid {
  const char* menuLine;
  const char* name;
  float rade, radp;
};

// Ellipsoid k is row k-1, and valid() must keep the same bounds of 1 to 9.
const Ellipsoid kEllipsoids[9] = {
    {"GRS80    1980 .......................1", "GRS80 1980 ELLIPSOID", 6378137.0f, 6356752.5f},
    {"IUGG     1967 .......................2", "IUGG 1967 ELLIPSOID", 6378160.0f, 6356775.0f},
    {"Hayford  1909 .......................3", "HAYFORD 1909 ELLIPSOID", 6378388.0f, 6356912.0f},
    {"Clarke   1880 .......................4", "CLARKE 1880 ELLIPSOID", 6378249.0f, 6356515.0f},
    {"Clarke   1866 .......................5", "CLARKE 1866 ELLIPSOID", 6378206.5f, 6356584.0f},
    {"Bessel   1841 .......................6", "BESSEL 1841 ELLIPSOID", 6377397.0f, 6356079.0f},
    {"Everest  1830 .......................7", "EVEREST 1830 ELLIPSOID", 6377276.5f, 6356075.5f},
    {"Plessis  1810 .......................8", "PLESSIS 1810 ELLIPSOID", 6376523.0f, 6355863.0f},
    {"Delambre 1810 .......................9", "DELAMBRE 1810 ELLIPSOID", 6376985.0f, 6356323.5f},
};

// The ellipsoid in effect, kept between calls (0 until the first reset).
int32_t iellip = 0;

using con::out;

Line numberLine(const std::string& text, int32_t v) { return Line(text).i(v, 3); }

bool valid(int32_t iell) { return iell >= 1 && iell <= 9; }

// Everything is derived in float from the two radii. For GRS80, ecc2 = 1 - (6356752.5/6378137)² ≈
// 0.00669 and eccp2 = ecc2/(1-ecc2) ≈ 0.00674. The cm terms are fixed polynomials in ecc2, so the
// ellipsoidal formulas read them instead of recomputing them.
void fillBlock(const Ellipsoid& e) {
  EllipsoidBlock& b = ellipsoid;
  b.rade = e.rade;
  b.radp = e.radp;
  b.ecc2 = 1.0f - (b.radp * b.radp) / (b.rade * b.rade);
  b.ecc = std::sqrt(b.ecc2);
  b.ecc4 = b.ecc2 * b.ecc2;
  b.ecc6 = (b.ecc2 * b.ecc2) * b.ecc2;
  b.eccp2 = b.ecc2 / (1.0f - b.ecc2);
  b.cm0 = 1.0f - 0.25f * b.ecc2 - 0.046875f * b.ecc4 - 0.01953125f * b.ecc6;
  b.cm2 = -(0.375f * b.ecc2 + 0.09375f * b.ecc4 + 0.0439453125f * b.ecc6);
  b.cm4 = 0.05859375f * b.ecc4 + 0.0439453125f * b.ecc6;
  b.cm6 = -0.011393229f * b.ecc6;
}

}  // namespace

void sellipsoid(int32_t& iell, int32_t inter) {
  static const RoutineId id("sellipsoid", " 3.4", "30-09-2009");
  bool forced = false;
  // A reset always starts from GRS80 (1), whatever the caller passed.
  if (setupmode::resets(inter)) {
    iell = 1;
    submenuhead(id);
    out(Line("INITIALIZING ELLIPSOID"));
    out(Line("Default ellipsoid = GRS80"));
    out(numberLine("ellipsoid number  =", iell));
  } else if (setupmode::takesStored(inter)) {
    iell = iellip;
  } else if (!valid(iell)) {
    errorhead(id);
    out(numberLine(" ellipsoid nb =", iell));
    out(Line("==> NO SUCH ELLIPSOID NB"));
    iell = 1;
    out(Line("==> RESETTING TO:"));
    out(numberLine(" ellipsoid nb =", iell));
    errortail00();
  }

  // Repeats until a valid number is set. The menu shows when the mode asks for it, or when an
  // invalid number forced it.
  for (;;) {
    while (setupmode::showsMenu(inter) || forced) {
      submenuhead(id);
      out(Line("           ELLIPSOIDS SET UP"));
      out(con::rule());
      out(numberLine(" current ellipsoid number:", iellip));
      out(numberLine(" setting ellipsoid number:", iell));
      out(con::rule());
      for (const Ellipsoid& e : kEllipsoids) out(Line(e.menuLine));
      out(con::rule());
      out(Line("SET AND EXIT .......................99"));
      menutail();
      int32_t ic = 99;
      int ierr = 0;
      inintegdef(ic, "Ellipsoid number or 99", 99, ierr);
      forced = false;
      // 99 leaves with the current setting, valid or not; the check below decides.
      if (ic == 99) break;
      if (valid(ic)) {
        iell = ic;
      } else {
        con::warning(id, {numberLine("ANSWER =", ic),
                          Line("NEITHER IN [1,9] NOR = 99"),
                          Line("==> BACK TO MENU WITHOUT ACTION")});
      }
    }
    if (valid(iell)) break;
    con::error(id, {numberLine("ellipsoid number =", iell), Line("NO SUCH ELLIPSOID AVALAIBLE")});
    // An invalid number, such as a stored 0, forces the menu even in modes that never show it,
    // until a valid choice ends with 99.
    forced = true;
  }

  const Ellipsoid& e = kEllipsoids[iell - 1];
  // The stored number changes only after validation and just before the constants block is
  // refilled.
  iellip = iell;
  submenuhead(id);
  out(Line(e.name));
  out(con::rule());
  out(numberLine(" Ellipsoid number  =", iellip));
  out(Line(" Equatorial radius =").f(e.rade, 10, 1).a("m"));
  out(Line(" Polar      radius =").f(e.radp, 10, 1).a("m"));
  menutail();
  fillBlock(e);
}

// Value checks on behalf of other routines, and box location of points.
#include "console/checks.h"

#include "console/banners.h"
#include "console/conout.h"
#include "console/fields.h"
#include "console/lengths.h"

namespace {

using con::out;

// The value's name as the reports show it: trimmed, followed by " =".
std::string nameItem(const std::string& vname) { return textTrim(vname) + " ="; }

// A real in fixed-point form with 5 decimals, without leading blanks.
std::string fixedText(float v) {
  // The value is written in a 60-column field with 5 decimals, so that any magnitude fits, and
  // leading blanks are then dropped, for example 1.5 becomes "1.50000". A field of only blanks is
  // returned as it is.
  const std::string s = fld::F(v, 60, 5);
  const size_t p = s.find_first_not_of(' ');
  return p == std::string::npos ? s : s.substr(p);
}

// The common end of the integer checks: the caller and the STOP question.
void integerReportEnd(const std::string& subname) {
  out(Line("Problem originated in :"));
  out(Line("subroutine:").a(textTrim(subname)));
  // Every integer check ends with the unrecoverable STOP question, which defaults to yes.
  errortail01(1);
}

}  // namespace

void cinvin(int32_t iv, int32_t ivmin, int32_t ivmax, const std::string& subname,
            const std::string& vname, int32_t& ierr) {
  static const RoutineId id("cinvin", " 3.1", "11-03-2000");
  ierr = 0;
  // Both bounds are inclusive: iv 4 in [1,4] passes with ierr 0, and iv 5 sets ierr 1 and reports.
  if (iv >= ivmin && iv <= ivmax) return;
  ierr = 1;
  errorhead(id);
  out(Line(nameItem(vname)).imin(iv));
  out(Line("outside [").imin(ivmin).a(",").imin(ivmax).a("]"));
  integerReportEnd(subname);
}

void cinmax(int32_t iv, int32_t ivmax, const std::string& subname, const std::string& vname,
            int32_t& ierr) {
  static const RoutineId id("cinmax", " 3.2", "11-03-2000");
  ierr = 0;
  if (iv <= ivmax) return;
  ierr = 1;
  errorhead(id);
  out(Line(nameItem(vname)).imin(iv).a("> max =").imin(ivmax));
  integerReportEnd(subname);
}

void crevin2(const std::string& vname, float& rv, float rvmin, float rvmax,
             const std::string& subname, int32_t igrav, int32_t& ierr) {
  static const RoutineId id("crevin", " 3.0", "29-11-2001");
  ierr = 0;
  // A NaN compares false both ways and so counts as in range here.
  if (!(rv < rvmin || rv > rvmax)) return;
  ierr = 1;
  // Gravity 0 gets the warning banner, and every other gravity gets the error banner.
  if (igrav == 0)
    warninghead(id);
  else
    errorhead(id);
  out(Line("Problem in subroutine:").a(textTrim(subname)));
  out(Line(nameItem(vname))
          .a(fixedText(rv))
          .a("outside [")
          .a(fixedText(rvmin))
          .a(",")
          .a(fixedText(rvmax))
          .a("]"));
  // Except at gravity 4, rv is clamped to the bound it crossed: 120 in [-90,90] becomes 90.
  if (igrav != 4) {
    rv = rv < rvmin ? rvmin : rvmax;
    out(Line("==> RESET " + nameItem(vname)).a(fixedText(rv)));
  }
  // Gravity 2 asks RESUME. Gravity 4 ends the run. Gravity 3 and any unknown gravity ask STOP, and
  // unknown values are also reported as reset to 3.
  switch (igrav) {
    case 0:
      warningtail00();
      break;
    case 1:
      errortail00();
      break;
    case 2:
      errorstop(0);
      errortail00();
      break;
    case 4:
      errorstop(2);
      break;
    default:
      if (igrav != 3) {
        out(Line("unknown  gravity =").imin(igrav));
        out(Line("==> RESET gravity =").imin(3));
      }
      errorstop(1);
      errortail00();
      break;
  }
}

void locate2dbox(int32_t* iloc, float xmin, float xmax, float ymin, float ymax, const float* x,
                 const float* y, int32_t n) {
  static const RoutineId id("locate2dbox", " 1.0", "12-04-2007");
  // Codes of the three rows (above, box, below), each for x left of, within
  // and right of the box.
  static const int32_t kZone[3][3] = {{1, 2, 3}, {8, 0, 4}, {7, 6, 5}};
  for (int32_t i = 0; i < n; ++i) {
    const float xi = x[i];
    const float yi = y[i];
    int row;
    // The last branch is reached only when all three comparisons are false, as with a NaN, and
    // this gives -2, the Y failure. The x chain gives -1 the same way.
    if (yi > ymax)
      row = 0;
    else if (yi >= ymin)
      row = 1;
    else if (yi < ymin)
      row = 2;
    else
      row = -1;
    int32_t code;
    if (row < 0)
      code = -2;
    else if (xi < xmin)
      code = kZone[row][0];
    else if (xi <= xmax)
      code = kZone[row][1];
    else if (xi > xmax)
      code = kZone[row][2];
    else
      code = -1;
    iloc[i] = code;
    // Each point with a negative code gets its own warning and tail, including a pause when pauses
    // are on.
    if (code >= 0) continue;
    const bool isx = code == -1;
    warninghead(id);
    out(Line(isx ? "X RANGE TEST FAILED FOR:" : "Y RANGE TEST FAILED FOR:"));
    out(Line(isx ? "X    =" : "Y    =").g(isx ? xi : yi, 12, 5));
    out(Line(isx ? "Xmin =" : "Ymin =").g(isx ? xmin : ymin, 12, 5));
    out(Line(isx ? "Xmax =" : "Ymax =").g(isx ? xmax : ymax, 12, 5));
    out(Line("=> SET LOCATION =").i(code, 3));
    warningtail00();
  }
}

// Subplots: the current subplot and the set-ups of its transform.
#include "plot/subplots.h"

#include <cmath>
#include <string>

#include "console/checks.h"
#include "console/conout.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "plot/attributes.h"
#include "plot/frame.h"

using con::out;
using con::text;

namespace {

const RoutineId kSsubplot("ssubplot", " 2.1", "16-03-2009");
const RoutineId kSus2cm1("sus2cm1", " 2.0", "16-03-2009");
const RoutineId kSus2cm3("sus2cm3", " 2.0", "16-03-2009");
const RoutineId kMus2cm1("mus2cm1", " 1.0", "16-03-2009");
const RoutineId kMus2cm3("mus2cm3", " 1.0", "16-03-2009");

// Modes 6 and 7 (kResetAllEdit, kResetAll) act on all the subplots; any
// other mode outside 0..7 acts like kEdit when even and like kStore when odd.
bool allSubplots(int32_t m) { return setupmode::resetsAll(m); }
// Valid modes and the all-subplot modes are returned unchanged. Every other mode is mapped onto
// kEdit or kStore by its parity.
int32_t subplotMode(int32_t inter) {
  if (setupmode::valid(inter) || allSubplots(inter)) return inter;
  return setupmode::sameParity(inter, setupmode::kEdit, setupmode::kStore);
}
// After subplotMode: the modes that start from the defaults.
bool startsFromDefaults(int32_t m) { return setupmode::resets(m) || allSubplots(m); }

// The set-up drawings of the transform editors: the banner head, and the
// body only at the second output level, with no tail.
con::MenuEnd levelTwoHead() { return con::MenuEnd{{}, false, iocom.lwito[1]}; }

// Displayed before cinvin asks for the number. n is the number proposed, which may be outside the
// table.
void selectionDisplay(int32_t n) {
  const Line bar("|-----------------------------------|");
  // A number outside the table has no title: the name shows blanks.
  const std::string title =
      (n >= 1 && n <= kNbSubplot) ? pltcharblk.subplotitle[n - 1] : std::string(20, ' ');
  con::menuFrame(
      kSsubplot,
      {Line("|             SUBPLOTS              |"), bar,
       Line("|max nb ..........").i(kNbSubplot, 2), Line("|last used .......").i(plt1blk.isub, 2),
       bar, Line("|      SWITCHING TO SUBPLOT:         "), bar, Line("|number ..........").i(n, 2),
       Line("|name ............").a(title)},
      con::MenuEnd{{}});
}

// The subplots a transform set-up sets in mode m: all 35 in modes 6 and 7,
// else the current one.
void subplotRange(int32_t m, int32_t& first, int32_t& last) {
  if (allSubplots(m)) {
    first = 0;
    last = kNbSubplot - 1;
  } else {
    // currentSubplotIndex may reset isub to 1 first. first and last are zero-based indices.
    first = last = currentSubplotIndex();
  }
}

void rebuildDerived(int32_t s) {
  // The centimetre-to-user part is always rebuilt. The device part is rebuilt only while a plot
  // file or window is open.
  scm2usOf(s);
  if (iocom.lplotf) sus2deOf(s);
}

bool finite(std::initializer_list<float> v) {
  // A NaN or an infinity in any of the values fails the test.
  for (float x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

// A user-to-centimetre transform that can be inverted into finite values.
bool invertible(float xx, float xy, float yx, float yy) {
  const float det = xx * yy - xy * yx;
  if (det == 0.0f || !std::isfinite(det)) return false;
  // A det that is non-zero can still fail here. With entries of 1 and a det of 1e-40, each inverse
  // entry is about 1e40, which is beyond float range, so the transform is refused.
  return finite({yy / det, yx / det, xy / det, xx / det});
}

// A transform refused: a caller's values in a warning; values just typed at
// the editor's prompts (`typed`) without a pause, as a refused answer is
// said, the menu that called the editor then asked again.
void refuse(const RoutineId& id, bool typed, con::LineList lines) {
  // A typed value gets a note without a pause, and a caller's value gets a warning.
  if (typed)
    con::note(id, lines);
  else
    con::warning(id, lines);
}

void refusal(const RoutineId& id, int32_t s, float xcm0, float ycm0, float xx, float xy, float yx,
             float yy, bool typed) {
  // Subplot numbers are shown counting from 1.
  refuse(id, typed,
         {Line("USER TO CM TRANSFORM OF SUBPLOT").i(s + 1, 2), Line("IS SINGULAR OR NOT FINITE:"),
          Line("xx   =").g(xx, 15, 3).a("xy   =").g(xy, 15, 3),
          Line("yx   =").g(yx, 15, 3).a("yy   =").g(yy, 15, 3),
          Line("xcm0 =").g(xcm0, 15, 3).a("ycm0 =").g(ycm0, 15, 3),
          Line("===> REFUSED, PREVIOUS TRANSFORM KEPT")});
}

void fetchAffine(int32_t s, float v[6]) {
  // ustocm is held by columns: index 1 is yx and index 2 is xy. storeAffine writes the same layout
  // back, so the two must change together.
  v[0] = plt1blk.us0tocm[s][0];
  v[1] = plt1blk.us0tocm[s][1];
  v[2] = plt1blk.ustocm[s][0];  // xx = (1,1)
  v[3] = plt1blk.ustocm[s][2];  // xy = (1,2)
  v[4] = plt1blk.ustocm[s][1];  // yx = (2,1)
  v[5] = plt1blk.ustocm[s][3];  // yy = (2,2)
}

// Stores an affine transform (xcm0, ycm0, xx, xy, yx, yy) for subplot s and
// rebuilds what derives from it. A transform that cannot be inverted is
// refused (`typed`: its values come from the editor): the stored one stays
// and its values come back in v.
bool storeAffine(const RoutineId& id, int32_t s, float v[6], bool typed) {
  if (!finite({v[0], v[1]}) || !invertible(v[2], v[3], v[4], v[5])) {
    refusal(id, s, v[0], v[1], v[2], v[3], v[4], v[5], typed);
    // v is refilled from the kept transform, so the caller's references end up with what is
    // actually in force.
    fetchAffine(s, v);
    return false;
  }
  // Nothing is written until every check has passed, so a refused transform leaves the block
  // untouched. The window fields read by fetchWindow are not changed here.
  plt1blk.us0tocm[s][0] = v[0];
  plt1blk.us0tocm[s][1] = v[1];
  plt1blk.ustocm[s][0] = v[2];
  plt1blk.ustocm[s][1] = v[4];
  plt1blk.ustocm[s][2] = v[3];
  plt1blk.ustocm[s][3] = v[5];
  rebuildDerived(s);
  return true;
}

// Window set-up values in the argument order of sus2cm3 (without isoxy).
struct Window {
  float xcm0, ycm0, xlcm, ylcm, xumin, xumax, yumin, yumax;
  int32_t isoxy;
};

Window fetchWindow(int32_t s) {
  return {plt1blk.usmintocm[s][0], plt1blk.usmintocm[s][1], plt1blk.cmaxlength[s][0],
          plt1blk.cmaxlength[s][1], plt1blk.usextr[s][0],   plt1blk.usextr[s][1],
          plt1blk.usextr[s][2],     plt1blk.usextr[s][3],   plt1blk.isoxy[s]};
}

// Worked example of the defaults: the scale is 15 cm over 20 user units, or 0.75 cm per unit. The
// offset is 2 - 0.75 * (-10) = 9.5 cm, so xu = -10 lands at xcm0 = 2.
const Window kDefaultWindow{2.0f, 2.0f, 15.0f, 15.0f, -10.0f, 10.0f, -10.0f, 10.0f, 1};

float signOf(float magnitude, float sign) {
  // Returns the size of magnitude with the sign of sign. A sign of zero counts as positive.
  return sign >= 0.0f ? std::fabs(magnitude) : -std::fabs(magnitude);
}

// The scales and offsets a window gives, and whether they make a transform
// (finite, and of a scale that is not zero).
struct Scale {
  float sx, sy, ox, oy;
  bool ok;
};

Scale scaleOf(const Window& w) {
  // Equal user limits divide by zero, which gives an infinite or NaN scale that the ok test
  // rejects.
  Scale c{w.xlcm / (w.xumax - w.xumin), w.ylcm / (w.yumax - w.yumin), 0.0f, 0.0f, false};
  if (w.isoxy == 1) {
    // With isoxy 1, both scales take the smaller magnitude and each keeps its own sign. For
    // example, sx 0.75 and sy -1.5 give sy -0.75. Any other isoxy leaves the two scales
    // independent.
    if (std::fabs(c.sx) > std::fabs(c.sy))
      c.sx = signOf(c.sy, c.sx);
    else
      c.sy = signOf(c.sx, c.sy);
  }
  // The offsets map the lower user limits onto xcm0 and ycm0: xcm = sx * xu + ox.
  c.ox = w.xcm0 - c.sx * w.xumin;
  c.oy = w.ycm0 - c.sy * w.yumin;
  // ok requires finite offsets and a diagonal transform that can be inverted, which means sx and
  // sy are non-zero and have finite inverses.
  c.ok = finite({c.ox, c.oy}) && invertible(c.sx, 0.0f, 0.0f, c.sy);
  return c;
}

void storeWindow(int32_t s, Window& w, bool typed) {
  const Scale c = scaleOf(w);
  const float sx = c.sx, sy = c.sy, ox = c.ox, oy = c.oy;
  if (!c.ok) {
    refuse(kSus2cm3, typed,
           {Line("USER WINDOW OF SUBPLOT").i(s + 1, 2), Line("GIVES A ZERO OR NOT FINITE SCALE:"),
            Line("xumin =").g(w.xumin, 15, 3).a("xumax =").g(w.xumax, 15, 3),
            Line("yumin =").g(w.yumin, 15, 3).a("yumax =").g(w.yumax, 15, 3),
            Line("xlcm  =").g(w.xlcm, 15, 3).a("ylcm  =").g(w.ylcm, 15, 3),
            Line("===> REFUSED, PREVIOUS TRANSFORM KEPT")});
    // On refusal w is refilled from the stored window, so the caller sees the kept values.
    w = fetchWindow(s);
    return;
  }
  plt1blk.usextr[s][0] = w.xumin;
  plt1blk.usextr[s][1] = w.xumax;
  plt1blk.usextr[s][2] = w.yumin;
  plt1blk.usextr[s][3] = w.yumax;
  plt1blk.cmaxlength[s][0] = w.xlcm;
  plt1blk.cmaxlength[s][1] = w.ylcm;
  plt1blk.usmintocm[s][0] = w.xcm0;
  plt1blk.usmintocm[s][1] = w.ycm0;
  // isoxy is stored as given, even when it is neither 0 nor 1.
  plt1blk.isoxy[s] = w.isoxy;
  // A window always gives a diagonal matrix. Any cross terms set through sus2cm1 are replaced by
  // zero.
  plt1blk.ustocm[s][0] = sx;
  plt1blk.ustocm[s][1] = 0.0f;
  plt1blk.ustocm[s][2] = 0.0f;
  plt1blk.ustocm[s][3] = sy;
  plt1blk.us0tocm[s][0] = ox;
  plt1blk.us0tocm[s][1] = oy;
  rebuildDerived(s);
}

// Nothing shown resets this flag, so the warning comes at most once per run.
bool noSubplotWarned = false;

}  // namespace

int32_t currentSubplotIndex() {
  // An isub outside 1..kNbSubplot, such as 0 before any selection, is forced to 1.
  if (plt1blk.isub < 1 || plt1blk.isub > kNbSubplot) {
    if (!noSubplotWarned) {
      noSubplotWarned = true;
      con::warning(kSsubplot, {Line("NO SUBPLOT SELECTED: subplot nb. =").i(plt1blk.isub, 2),
                               Line("===> SELECTING SUBPLOT  1")});
    }
    plt1blk.isub = 1;
  }
  return plt1blk.isub - 1;
}

void ssubplot(int32_t& n, int32_t inter) {
  int32_t m = subplotMode(inter);
  for (;;) {
    int32_t v = n;
    if (setupmode::takesStored(m)) v = plt1blk.isub;
    if (startsFromDefaults(m)) {
      v = 1;
      con::headed(kSsubplot, {Line("INITIALISING SUBPLOT =").i(v, 2)});
    }
    if (setupmode::showsMenu(m)) selectionDisplay(v);
    int32_t ierr = 0;
    // cinvin holds v to 1..kNbSubplot. On an error the loop starts again in kResetEdit instead of
    // storing the number.
    cinvin(v, 1, kNbSubplot, kSsubplot.name, "subplot nb.", ierr);
    if (ierr != 0) {
      m = setupmode::kResetEdit;
      continue;
    }
    // isub and the caller's n change only after the number has been accepted.
    plt1blk.isub = v;
    n = v;
    return;
  }
}

void sus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy,
             int32_t inter) {
  const int32_t m = subplotMode(inter);
  int32_t first = 0;
  int32_t last = 0;
  subplotRange(m, first, last);
  for (int32_t s = first; s <= last; ++s) {
    // In modes 6 and 7, later subplots start from the values the previous subplot wrote back into
    // the arguments. The caller finally holds those of the last subplot.
    float v[6] = {xcm0, ycm0, xx, xy, yx, yy};
    if (setupmode::takesStored(m)) fetchAffine(s, v);
    if (startsFromDefaults(m)) {
      // The defaults are a unit scale with the user origin at 10 cm, 10 cm.
      const float defaults[6] = {10.0f, 10.0f, 1.0f, 0.0f, 0.0f, 1.0f};
      for (int i = 0; i < 6; ++i) v[i] = defaults[i];
    }
    const bool typed = setupmode::showsMenu(m);
    if (typed) mus2cm1(v[0], v[1], v[2], v[3], v[4], v[5]);
    // The result is not needed, because v already holds either the stored values or the values
    // kept.
    storeAffine(kSus2cm1, s, v, typed);
    xcm0 = v[0];
    ycm0 = v[1];
    xx = v[2];
    xy = v[3];
    yx = v[4];
    yy = v[5];
  }
}

void sus2cm3(float& xcm0, float& ycm0, float& xlcm, float& ylcm, float& xumin, float& xumax,
             float& yumin, float& yumax, int32_t& isoxy, int32_t inter) {
  const int32_t m = subplotMode(inter);
  int32_t first = 0;
  int32_t last = 0;
  subplotRange(m, first, last);
  for (int32_t s = first; s <= last; ++s) {
    Window w{xcm0, ycm0, xlcm, ylcm, xumin, xumax, yumin, yumax, isoxy};
    if (setupmode::takesStored(m)) w = fetchWindow(s);
    if (startsFromDefaults(m)) w = kDefaultWindow;
    // Modes that only fetch copy the values out without editing or storing them.
    if (!setupmode::fetchesOnly(m)) {
      const bool typed = setupmode::showsMenu(m);
      if (typed)
        mus2cm3(w.xcm0, w.ycm0, w.xlcm, w.ylcm, w.xumin, w.xumax, w.yumin, w.yumax, w.isoxy);
      storeWindow(s, w, typed);
    }
    xcm0 = w.xcm0;
    ycm0 = w.ycm0;
    xlcm = w.xlcm;
    ylcm = w.ylcm;
    xumin = w.xumin;
    xumax = w.xumax;
    yumin = w.yumin;
    yumax = w.yumax;
    isoxy = w.isoxy;
  }
}

// Lets a caller test a window before passing it to sus2cm3, without storing anything or warning.
bool windowScales(float xcm0, float ycm0, float xlcm, float ylcm, float xumin, float xumax,
                  float yumin, float yumax, int32_t isoxy) {
  return scaleOf({xcm0, ycm0, xlcm, ylcm, xumin, xumax, yumin, yumax, isoxy}).ok;
}

namespace {

const std::string kEquals(42, '=');
const std::string kDashes(42, '-');

// Asks whether to alter the values and, on yes, each real in turn.
bool askAlter() {
  bool yes = false;
  int ierr = 0;
  // The default answer is no, and the error code is not read.
  inlogicdef(yes, "Do you want to alter this", false, ierr);
  return yes;
}

void askReals(std::initializer_list<std::pair<const char*, float*>> items) {
  int ierr = 0;
  // Each prompt offers the current value as its default and is asked in list order.
  for (const auto& it : items) inrealdef(*it.second, it.first, *it.second, ierr);
}

// "(1x,a,f9.3)" for one or two pairs.
std::string tv(const std::string& t, float v) { return " " + t + fld::F(v, 9, 3); }

}  // namespace

void mus2cm1(float& xcm0, float& ycm0, float& xx, float& xy, float& yx, float& yy) {
  con::menuFrame(
      kMus2cm1,
      [&] {
        for (const char* l :
             {"==========================================",
              "          CONVERSION SET UP               ",
              "==========================================",
              "|  cm  |                   |user units|", "|  on  | <---------------- |   used   |",
              "| plot |                   | in calls |", "", " |xcm|                         |xu|",
              " |   | <---------------------- |  |", " |ycm|                         |yu|", "",
              " |xcm|     |xx   xy|   |xu|   |xcm0|", " |   |  =  |       | * |  | + |    |",
              " |ycm|     |yx   yy|   |yu|   |ycm0|", "==========================================",
              "            Current set up:", "=========================================="})
          text(l);
        auto row = [](const char* a, float m1, float m2, const char* u, float c) {
          return " " + fld::A(a, 5) + "   |" + fld::F(m1, 7, 3) + " " + fld::F(m2, 7, 3) + "|   " +
                 fld::A(u, 4) + "   |" + fld::F(c, 7, 3) + "|";
        };
        // Each row shows one row of the matrix with its offset, as in the diagram above it.
        con::record(row("|xcm|", xx, xy, "|xu|", xcm0));
        con::record(" |   | = |" + std::string(15, ' ') + "| * |  | + |" + std::string(7, ' ') +
                    "|");
        con::record(row("|ycm|", yx, yy, "|yu|", ycm0));
        text("==========================================");
      },
      levelTwoHead());
  if (!askAlter()) return;
  askReals({{"xcm0", &xcm0}, {"ycm0", &ycm0}, {"xx", &xx}, {"xy", &xy}, {"yx", &yx},
            {"yy", &yy}});
}

void mus2cm3(float& xcm0, float& ycm0, float& xlcm, float& ylcm, float& xumin, float& xumax,
             float& yumin, float& yumax, int32_t& isoxy) {
  con::menuFrame(
      kMus2cm3,
      [&] {
        for (const char* l :
             {"==========================================",
              "          CONVERSION SET UP               ",
              "==========================================",
              "|  cm  |                     |user units|",
              "|  on  | <------------------ |   used   |",
              "| plot |                     | in calls |", "",
              " |xcm|                           |xu|", " |   | <------------------------ |  |",
              " |ycm|                           |yu|", "==========================================",
              "            Current set up:", "==========================================",
              "------------------------------------------",
              "     1 - USER UNITS IN USER SPACE         ",
              "------------------------------------------"})
          text(l);
        con::record(tv("   _|_________________|_  yumax = ", yumax));
        text("    |                 |");
        text("    |                 |");
        con::record(tv("   _|_________________|_  yumin = ", yumin));
        text("    |                 |");
        text("  xumin             xumax");
        con::record("  " + fld::F(xumin, 9, 3) + std::string(9, ' ') + fld::F(xumax, 9, 3));
        text("");
        text(" user limits:          xu,yu in user units");
        con::record(tv(" xumin = ", xumin) + tv(" yumin = ", yumin));
        con::record(tv(" xumax = ", xumax) + tv(" yumax = ", yumax));
        text(kDashes);
        text("     2 - CM UNITS ON PLOT                 ");
        text(kDashes);
        text("   _|_________________|_  ");
        text("    |                 |  |");
        con::record(tv("    |                 |  | ylcm = ", ylcm));
        con::record(tv("   _|_________________|_ | _ ycm0 = ", ycm0));
        text("    |                 |");
        text("    <---- xlcm -------> ");
        con::record(tv("    |   ", xlcm));
        con::record(tv("  xcm0 = ", xcm0));
        text("");
        text(" paper limits:               xcm,ycm in cm");
        con::record(tv(" xlcm  = ", xlcm) + tv(" ylcm  = ", ylcm));
        con::record(tv(" xcm0  = ", xcm0) + tv(" ycm0  = ", ycm0));
        text(kDashes);
        // scaleOf treats every value other than 1 like 0, which matches this message.
        if (isoxy == 1) {
          text("X & Y scale imposed equal");
        } else if (isoxy == 0) {
          text("X & Y scale will adjust xlcm & ylcm");
        } else {
          con::record(" WARNING: ixy =  " + fld::I(isoxy, 8) + "  neither 0 nor 1");
          text("      will have same effect as ixy = 0");
        }
        text(kDashes);
      },
      levelTwoHead());
  if (!askAlter()) return;
  askReals({{"xumin", &xumin}, {"xumax", &xumax}, {"yumin", &yumin}, {"yumax", &yumax},
            {"xcm0", &xcm0}, {"ycm0", &ycm0}, {"xlcm", &xlcm}, {"ylcm", &ylcm}});
  int ierr = 0;
  // isoxy is asked last, within the range kEqualScalesChoice allows.
  inintegvindef(isoxy, kEqualScalesChoice, isoxy, ierr);
}

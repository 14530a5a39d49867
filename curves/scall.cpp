// The set-up of a whole curve family: initialisation, summary and the menu
// that leads to the fixed parameters, the levels and the running point.
#include "curves/scall.h"

#include <vector>

#include "console/conout.h"
#include "console/setupmode.h"
#include "curves/family.h"
#include "curves/runpoint.h"

using con::out;

namespace {

// Labels the family menu and summary.
const RoutineId kScall("scall", " 7.1", "2015-11-16");

Line intLine(const std::string& label, int64_t v) { return Line(label).i(v, 6); }
Line realLine(const std::string& label, float v) { return Line(label).f(v, 8, 3); }

// Scratch values handed to the group set-ups.
struct Scratch {
  // Throwaway values for the group set-ups. A fresh Scratch is made for each call, and results
  // live in the shared blocks. The 35-character text is the name length scptnam works with before
  // it keeps 5 characters.
  std::string fixName = std::string(10, ' ');
  std::string text = std::string(35, ' ');
  float a = 0.0f, b = 0.0f, c = 0.0f;
  int32_t i = 0, j = 0, type = 0;
};

// The fixed-parameter header and one line per parameter in use.
void fixedLines(std::vector<Line>& v) {
  v.push_back(Line("name       value     type   index"));
  // The loop is bounded by both the count in use and kMaxParFix, so a count above the maximum does
  // not index past the arrays. j is one-based and is printed as the menu choice; k is the
  // zero-based element.
  for (int32_t j = 1; j <= pfixblock.nparfix && j <= kMaxParFix; ++j) {
    const int32_t k = j - 1;
    // Only the first 9 characters of the value text are shown.
    v.push_back(Line(fld::A(pfixblock.pfixname[k], 10))
                    .a(pfixblock.pfixvalue[k].substr(0, 9))
                    .x(1)
                    .raw(fld::I(pfixblock.ipfixtype[k], 1))
                    .a(".......")
                    .raw(fld::I(j, 2)));
  }
}

// The four real lines of the level group: initial, final, increment and
// single level value.
void levelValueLines(std::vector<Line>& v, const char* const labels[4]) {
  const Plevblock& l = plevblock;
  // The single level value shown is the initial value, levi.
  const float values[4] = {l.levi, l.levf, l.levd, l.levi};
  for (int k = 0; k < 4; ++k) v.push_back(realLine(labels[k], values[k]));
}

// The running-point group: capacity, count, segments, bounds, increment,
// name.
void runningPointLines(std::vector<Line>& v, const char* const labels[7]) {
  const Ptblock& p = ptblock;
  // The labels are used by position: 0 capacity, 1 count, 2 segments, 3 initial, 4 final, 5
  // increment, 6 name.
  v.insert(v.end(),
           {con::rule(), Line("         3 - RUNNING POINT PARAMETERS"), intLine(labels[0], mp),
            intLine(labels[1], p.np), realLine(labels[2], p.rnseg), realLine(labels[3], p.pti),
            realLine(labels[4], p.ptf), realLine(labels[5], p.ptd), Line(labels[6]).a(p.ptname)});
}

void summary() {
  const Plevblock& l = plevblock;
  std::vector<Line> v = {con::rule(),
                         Line("                 CURVES"),
                         Line("         1 - FIXED PARAMETERS"),
                         intLine("max nb of fixed params    :", kMaxParFix),
                         intLine("current nb of fixed params:", pfixblock.nparfix),
                         Line("current fixed parameters:")};
  fixedLines(v);
  // The summary labels carry no choice numbers, unlike the menu labels.
  static const char* const kLevel[4] = {
      "level initial value ......:", "level final   value ......:",
      "level increment ..........:", "single level value .......:"};
  static const char* const kRun[7] = {
      "max nb of points .........:", "nb of points to draw .....:", "nb of segments to draw ...:",
      "initial value ............:", "final   value ............:", "increment ................:",
      "name .....................:"};
  v.insert(v.end(), {con::rule(), Line("         2 - LEVEL PARAMETERS"),
                     Line("level name ...............:").a(l.levname)});
  levelValueLines(v, kLevel);
  v.push_back(intLine("nb of level curves .......:", l.nlev));
  runningPointLines(v, kRun);
  con::menuFrame(
      kScall, [&v] { con::lines(v); }, con::MenuEnd{{}});
}

std::vector<Line> menuLines() {
  const Plevblock& l = plevblock;
  std::vector<Line> v = {con::rule(),
                         Line("           CURVES PARAMETERS"),
                         con::rule(),
                         Line("         1 - FIXED PARAMETERS"),
                         intLine("max nb of fixed params ..........", kMaxParFix),
                         intLine("current nb of fixed params ...100", pfixblock.nparfix),
                         Line("current fixed parameters:")};
  fixedLines(v);
  // The choice numbers ending these labels must match the dispatch in scall: 100, 200, 210, 300,
  // 310, 320, 330.
  static const char* const kLevel[4] = {
      "level initial value ..........210", "level final   value ..........210",
      "level increment ..............210", "single level value ...........210"};
  static const char* const kRun[7] = {
      "max nb of points ................", "nb of points to draw .........300",
      "nb of segments to draw .......300", "initial value ................310",
      "final   value ................310", "increment ....................320",
      "name .........................330"};
  v.insert(v.end(), {con::rule(), Line("         2 - LEVEL PARAMETERS"),
                     intLine("nb of level curves ...........200", l.nlev)});
  levelValueLines(v, kLevel);
  // The level name comes after the values here but before them in the summary; in the menu it is
  // edited through choice 210.
  v.push_back(Line("level name ...................210").a(l.levname));
  runningPointLines(v, kRun);
  return v;
}

void fixedParameter(Scratch& s, int32_t index, int32_t inter) {
  s.i = index;
  scparfix1(s.fixName, s.type, s.a, s.j, s.text, s.i, inter);
}

void levels(Scratch& s, int32_t itype, int32_t inter) {
  s.type = itype;
  sclevel2(s.a, s.b, s.c, s.i, s.type, s.text, inter);
}

void initialise(int32_t inter) {
  Scratch s;
  con::headed(kScall, {Line("INITIALIZING CURVES PARAMETERS")});
  // The count is stored as kMaxParFix before the loop so that every fixed parameter is
  // initialised. The count in effect is then set with the caller's mode.
  s.i = kMaxParFix;
  scparfixnb(s.i, setupmode::kStore);
  for (int32_t k = 1; k <= kMaxParFix; ++k) fixedParameter(s, k, inter);
  scparfixnb(s.i, inter);
  // Type 1 takes the level increment from the number of levels.
  levels(s, 1, inter);
  scptnam(s.text, inter);
  // The order is name, count, bounds, then increment. scptend is not called here, so rnp and rnseg
  // are not derived.
  scptnp(s.i, inter);
  scptif(s.a, s.b, inter);
  scptd(s.c, inter);
}

}  // namespace

void scall(int32_t inter) {
  // An initialising mode then falls through to the summary or menu checks below.
  if (setupmode::resets(inter)) initialise(inter);
  if (inter == setupmode::kSummary) {
    summary();
    return;
  }
  if (!setupmode::showsMenu(inter)) return;
  for (;;) {
    const int32_t c = con::menu(kScall, menuLines());
    if (c == 99) return;
    // A fresh Scratch each time, so no value passes from one choice to the next.
    Scratch s;
    // Choices 1..nparfix edit that fixed parameter. Choices that match no branch simply redraw the
    // menu.
    if (c >= 1 && c <= pfixblock.nparfix) {
      fixedParameter(s, c, setupmode::kFetchEdit);
    } else if (c == 100) {
      scparfixnb(s.i, setupmode::kFetchEdit);
    } else if (c == 200 || c == 210) {
      // Choice 200 edits with type 1 (increment from count) and 210 with type 2.
      levels(s, c == 200 ? 1 : 2, setupmode::kFetchEdit);
    } else if (c == 300) {
      // No scptend follows these edits, so rnseg and the derived increment stay as they were.
      scptnp(s.i, setupmode::kFetchEdit);
    } else if (c == 310) {
      scptif(s.a, s.b, setupmode::kFetchEdit);
    } else if (c == 320) {
      scptd(s.c, setupmode::kFetchEdit);
    } else if (c == 330) {
      scptnam(s.text, setupmode::kFetchEdit);
    }
  }
}

// The level-parameter set-up of a curve family: the range of levels, their
// number and increment, kept consistent whichever of them is edited.
#include "curves/levels.h"

#include <vector>

#include "console/conout.h"
#include "console/lengths.h"
#include "console/numtext.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "curves/curvio.h"

using setupmode::Source;

// The level parameter as last stored by sclevel2; the calculation type is not kept in it.
Plevblock plevblock;

namespace {

const RoutineId kSclevel2("sclevel2", " 4.1", "2015-11-16");

Line intLine(const std::string& label, int64_t v) { return Line(label).i(v, 4); }
Line realLine(const std::string& label, float v) { return Line(label).f(v, 8, 3); }

// The values a calculation works on.
struct Levels {
  // References to sclevel2's arguments, so every calculation and menu edit lands in them.
  float& levi;
  float& levf;
  float& levd;
  int32_t& nlev;
  int32_t& itype;
};

// The number of levels from the increment: trunc(q + 0.002) + 1, held
// within the integer range.
int32_t levelCount(float q) {
  // The 0.002 absorbs a quotient that float rounding leaves just under a whole number: 0 to 1 by
  // 0.1 gives about 9.9999, so 10 + 1 = 11 levels. NaN and values from 2e9 up give 2000000000.
  const float t = q + 0.002f;
  if (!(t < 2.0e9f)) return 2000000000;
  return static_cast<int32_t>(t) + 1;
}

void incrementFromCount(Levels& l) {
  // The lines showing the old type and count are made before the count is reset to 1.
  if (l.nlev < 1) {
    const Line type = intLine(" Calculation type =", l.itype);
    const Line nb = intLine(" nb of curves =", l.nlev);
    l.nlev = 1;
    con::error(kSclevel2, {Line("Computing increment from nb of curves"), type, nb,
                           Line("==> NEED nb > 0"), intLine("==> RESET nb =", l.nlev)});
  }
  // For example, 0 to 1 with 11 levels gives 0.1; a single level gets increment 1.
  if (l.nlev > 1)
    l.levd = (l.levf - l.levi) / static_cast<float>(l.nlev - 1);
  else
    l.levd = 1.0f;
}

// Types 2 and 3; false when the values make no loop (then a single level of
// type 1 has been set).
bool countFromIncrement(Levels& l) {
  // The values are captured before any change, so every message shows them as entered.
  const std::vector<Line> values = {realLine(" initial             =", l.levi),
                                    realLine(" final               =", l.levf),
                                    realLine(" increment           =", l.levd)};
  // The increment must point from initial to final; a zero increment is never consistent, so the
  // divisions below never divide by zero. Equal ends need a positive increment.
  const bool consistent =
      (l.levf >= l.levi && l.levd > 0.0f) || (l.levi > l.levf && l.levd < 0.0f);
  if (!consistent) {
    std::vector<Line> lines = {Line("Levels computed from increment:"),
                               intLine(" Calculation type    =", l.itype)};
    lines.insert(lines.end(), values.begin(), values.end());
    // The fallback is one level of type 1; calculate then derives increment 1 from it.
    l.nlev = 1;
    l.itype = 1;
    lines.insert(lines.end(),
                 {Line("==> INCONSISTENT LOOP"), Line("==> NEED TO CORRECT IT"),
                  Line("==> SETTING SINGLE LEVEL"), intLine(" Nb of levels        =", l.nlev),
                  intLine(" Calculation type    =", l.itype)});
    con::error(kSclevel2, lines);
    return false;
  }
  l.nlev = levelCount((l.levf - l.levi) / l.levd);
  if (l.nlev <= 1) return true;
  // r is what is left of the range past the last level, in increments. For 0 to 1 by 0.3 there are
  // 4 levels and r = 0.1 / 0.3 = 0.333; type 2 then takes 1/3 as the increment, while type 3 keeps
  // 0.3 and stops at 0.9.
  const float r = ((l.levf - l.levi) - l.levd * static_cast<float>(l.nlev - 1)) / l.levd;
  if (!(r > 5e-5f)) return true;
  std::vector<Line> lines = {Line("Levels computed from increment:"),
                             intLine(" Calculation type    =", l.itype),
                             intLine(" nb of levels        =", l.nlev)};
  lines.insert(lines.end(), values.begin(), values.end());
  lines.insert(lines.end(), {realLine(" remainder/increment =", r), Line("==> large remainder")});
  if (l.itype == 2) {
    l.levd = (l.levf - l.levi) / static_cast<float>(l.nlev - 1);
    lines.insert(lines.end(), {Line("==> RECOMPUTED:"), realLine(" increment =", l.levd)});
  } else {
    lines.push_back(Line("==> final level not reached"));
  }
  // The warning is shown only above 0.001; a smaller remainder above 5e-5 still makes type 2
  // recompute, silently.
  if (r > 0.001f) con::warning(kSclevel2, lines);
  return true;
}

void singleLevel(Levels& l) {
  // Type 4 only forces the count to 1; the final value and the increment stay as they are.
  if (l.nlev == 1) return;
  std::vector<Line> lines = {Line("Single level:"), intLine(" Calculation type    =", l.itype),
                             intLine(" nb of levels        =", l.nlev),
                             realLine(" initial             =", l.levi),
                             realLine(" final               =", l.levf),
                             realLine(" increment           =", l.levd)};
  l.nlev = 1;
  lines.insert(lines.end(), {Line("==> RESETTING:"), intLine(" Nb of levels        =", l.nlev)});
  con::warning(kSclevel2, lines);
}

void calculate(Levels& l) {
  // Types 2 and 3 count from the increment and fall back to the count rule when the loop is
  // inconsistent; type 4 is a single level; types 0 and 1 derive the increment from the count.
  if (l.itype == 2 || l.itype == 3) {
    if (countFromIncrement(l)) return;
  } else if (l.itype == 4) {
    singleLevel(l);
    return;
  }
  incrementFromCount(l);
}

bool among(int32_t c, std::initializer_list<int32_t> set) {
  for (int32_t v : set)
    if (c == v) return true;
  return false;
}

void menu(Levels& l, const std::string& name) {
  for (;;) {
    const int32_t c = con::menu(
        kSclevel2, {con::rule(), Line("         CURVES LEVEL PARAMETER"), con::rule(),
                    Line("level name       :").a(name), intLine("Calculation type =", l.itype),
                    realLine("level initial value ...........10", l.levi),
                    realLine("level final   value ...........11", l.levf),
                    realLine("level increment ...............12", l.levd),
                    Line("modify init, final & inc ......13"),
                    intLine("nb of level curves ............14", l.nlev),
                    Line("modify init, final & nb .......15"),
                    realLine("single level value ............20", l.levi)});
    // Each choice leaves a type behind: 20 sets type 4, 12 and 13 type 2, 14 and 15 type 1; 10, 11
    // and any other number keep the type and recalculate.
    if (c == 99) return;
    int ierr = 0;
    // A single level sets every value itself, so the calculation is skipped.
    if (c == 20) {
      inrealdef(l.levi, "single level value", l.levi, ierr);
      l.nlev = 1;
      l.levf = l.levi;
      l.levd = 1.0f;
      l.itype = 4;
      continue;
    }
    if (among(c, {10, 13, 15})) inrealdef(l.levi, "level initial value", l.levi, ierr);
    if (among(c, {11, 13, 15})) inrealdef(l.levf, "level final value", l.levf, ierr);
    if (among(c, {12, 13})) {
      l.itype = 2;
      for (;;) {
        // The increment is asked again until it is non-zero, and the count below until it is
        // positive.
        inrealdef(l.levd, "level increment value >0<", l.levd, ierr);
        if (l.levd != 0.0f) break;
        con::warning(kSclevel2, {realLine("Increment =", l.levd),
                                 Line("Increment MUST be non zero"), Line("==> BACK TO QUERY")});
      }
    }
    if (among(c, {14, 15})) {
      l.itype = 1;
      for (;;) {
        inintegdef(l.nlev, "nb of level curves", l.nlev, ierr);
        if (l.nlev > 0) break;
        con::warning(kSclevel2, {intLine("Nb of level curves =", l.nlev), Line("MUST BE > 0"),
                                 Line("==> BACK TO QUERY")});
      }
    }
    calculate(l);
  }
}

// Description " init = " a " final = " b " inc = " c, each value in fixed
// point with 3 decimals in at most 9 characters.
std::string describe(float levi, float levf, float levd) {
  std::string d;
  const char* const labels[3] = {" init = ", " final = ", " inc = "};
  const float v[3] = {levi, levf, levd};
  for (int k = 0; k < 3; ++k) {
    std::string s(9, ' ');
    int32_t n = 0;
    // real2charf1 returns its length in n; the joined text is then cut or padded to 51 characters.
    real2charf1(s, n, 3, 9, v[k]);
    d += labels[k] + s.substr(0, n);
  }
  return curvio::fit(d, 51);
}

}  // namespace

void sclevel2(float& levi, float& levf, float& levd, int32_t& nlev, int32_t& itype,
              std::string& levname, int32_t inter) {
  const size_t len = levname.size();
  switch (setupmode::source(inter)) {
    case Source::Stored:
      // Stored values replace the caller's except itype, which comes from the caller as in the
      // Caller case.
      levi = plevblock.levi;
      levf = plevblock.levf;
      levd = plevblock.levd;
      nlev = plevblock.nlev;
      levname = curvio::fit(plevblock.levname, len);
      break;
    case Source::Defaults:
      levi = 0.0f;
      levf = 1.0f;
      levd = 0.1f;
      nlev = 11;
      levname = curvio::fit("level", len);
      itype = 1;
      break;
    case Source::Caller:
      break;
  }
  // An unknown type falls back to 2, counting from the increment.
  if (itype < 0 || itype > 4) {
    const Line wrong = intLine("Calculation type =", itype);
    itype = 2;
    con::warning(kSclevel2,
                 {wrong, Line("==> Unknown"), Line("==> RESETTING TYPE TO USE INCREMENT"),
                  intLine("Calculation type =", itype)});
  }
  Levels l{levi, levf, levd, nlev, itype};
  // The values are made consistent before the menu, and so also when no menu is shown.
  calculate(l);
  if (setupmode::showsMenu(inter)) menu(l, levname);
  plevblock.levi = levi;
  plevblock.levf = levf;
  plevblock.levd = levd;
  plevblock.nlev = nlev;
  plevblock.levname = curvio::fit(levname, 5);
  plevblock.levdesc = describe(levi, levf, levd);
  // The stored name, already cut to 5, is trimmed and joined to the description, then fitted to 56
  // characters.
  plevblock.levnamedesc = curvio::fit(textTrim(plevblock.levname) + plevblock.levdesc, 56);
}

// The running point and the curve buffers, with the running-point set-ups.
#include "curves/runpoint.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "console/conout.h"
#include "console/lengths.h"
#include "console/numtext.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "curves/curvio.h"
#include "curves/family.h"

using con::out;
using setupmode::Source;

// The running point's shared state. Each set-up stores the value in effect here in every mode,
// scptend derives rnp, rnseg and either ptd or np from what was stored, and the family set-up
// reads it for its summary and menu.
Ptblock ptblock;
Cc2dbuff cc2dbuff;
Cc3dbuff cc3dbuff;

namespace {

const RoutineId kScptnp("scptnp", " 1.2", "2015-11-16");
const RoutineId kScptif("scptif", " 1.1", "2015-11-16");
const RoutineId kScptd("scptd", " 1.1", "2015-11-16");
const RoutineId kScptnam("scptnam", " 1.1", "2015-11-16");
const RoutineId kScptend("scptend", " 2.1", "2015-11-20");

// The body of a running-point menu: rule, header (43 columns), rule, items.
std::vector<Line> body(const std::string& header, std::initializer_list<Line> items) {
  // The header is fitted to 43 columns so that every running-point menu frames the same way; the
  // items follow the second rule.
  std::vector<Line> v{con::rule(), Line(curvio::fit(header, 43)), con::rule()};
  v.insert(v.end(), items);
  return v;
}

const char* const kHeaderValues = "RUNNING POINT parameters :";

// A menu of real values: item k (from 0) is choice 10 + k, edited with its
// prompt, the current value as default.
struct RealItem {
  const char* label;
  const char* prompt;
  float* v;
};

// The menu is redrawn after every edit and left only on choice 99. A choice that matches no item
// just redraws it. Edits go through the item pointers into the caller's variables, which the
// caller stores afterwards.
void realMenu(const RoutineId& id, std::initializer_list<RealItem> items) {
  for (;;) {
    std::vector<Line> lines = body(kHeaderValues, {});
    for (const RealItem& it : items) lines.push_back(Line(it.label).f(*it.v, 8, 3));
    const int32_t c = con::menu(id, lines);
    if (c == 99) return;
    // Choice numbers are given by list position (10, 11, ...), so the number printed at the end of
    // each label must match the item's place in the list.
    int32_t k = 10;
    for (const RealItem& it : items) {
      if (c == k++) {
        int ierr = 0;
        // The error flag is not looked at; an empty answer keeps the current value, because that
        // value is the default.
        inrealdef(*it.v, it.prompt, *it.v, ierr);
      }
    }
  }
}

// Integer and real lines of the completion messages.
Line intLine(const std::string& label, int64_t v) { return Line(label).i(v, 6); }
Line realLine(const std::string& label, float v) { return Line(label).f(v, 8, 3); }

// The count of points from a quotient: trunc(q + 0.002) + 1, held within the
// integer range (the count is capped at mp afterwards in any case).
int32_t countFrom(float q) {
  // The 0.002 allowance keeps a quotient that falls just short of a whole number from losing a
  // point. For example, 0 to 1 by 0.1 may give q = 9.9999; then t = 10.0019, which gives 10 + 1 =
  // 11 points rather than 10.
  const float t = q + 0.002f;
  // The negated comparison also sends a NaN or infinite quotient to the large return, which scptnp
  // then caps at mp.
  if (!(t < 2.0e9f)) return 2000000000;
  return static_cast<int32_t>(t) + 1;
}

// The description texts of the block.
void describe() {
  // Each value becomes a 9-character field. The texts then measure 8 + 9 + 9 + 9 + 7 + 9 = 51,
  // exactly the width of ptdesc.
  std::string a(9, ' '), b(9, ' '), c(9, ' ');
  real2charfe(a, 9, ptblock.pti);
  real2charfe(b, 9, ptblock.ptf);
  real2charfe(c, 9, ptblock.ptd);
  ptblock.ptdesc = curvio::fit(
      " init = " + a.substr(0, 9) + " final = " + b.substr(0, 9) + " inc = " + c.substr(0, 9), 51);
  // The trimmed name is at most 5 characters, so name plus description fits the 56 columns.
  ptblock.ptnamedesc = curvio::fit(textTrim(ptblock.ptname) + ptblock.ptdesc, 56);
}

// Types 0 and 1: the increment from the number of points. False when the
// count was never set.
bool incrementFromCount(int32_t type) {
  // Example: pti 0, ptf 1, np 11 give rnseg 10 and ptd 0.1. For np 1 the increment is set to 0
  // rather than dividing by a zero segment count.
  ptblock.rnp = static_cast<float>(ptblock.np);
  ptblock.rnseg = static_cast<float>(ptblock.np - 1);
  if (ptblock.np > 1) {
    ptblock.ptd = (ptblock.ptf - ptblock.pti) / ptblock.rnseg;
  } else if (ptblock.np == 1) {
    ptblock.ptd = 0.0f;
  } else {
    con::error(kScptend, {intLine("Calculation type =", type),
                          intLine("Computing increment from np =", ptblock.np),
                          Line("==> NEED TO SET np > 0")});
    // On false, scptend opens the family set-up and computes again, so np must be made positive
    // there.
    return false;
  }
  return true;
}

// Types 2 and 3: the number of points from the increment. False when the
// bounds and the increment make no loop.
bool countFromIncrement(int32_t type, int32_t inter) {
  Ptblock& b = ptblock;
  // The increment must point from pti toward ptf. A zero increment always fails, and equal bounds
  // need a positive increment.
  const bool consistent = (b.pti <= b.ptf && b.ptd > 0.0f) || (b.ptf < b.pti && b.ptd < 0.0f);
  if (!consistent) {
    con::error(kScptend,
               {intLine("Calculation type =", type), Line("Computing np from td with:"),
                realLine("  pti =", b.pti), realLine("  ptf =", b.ptf), realLine("  ptd =", b.ptd),
                Line("==> INCONSISTENT LOOP"), Line("==> NEED TO CORRECT IT")});
    return false;
  }
  int32_t n = countFrom((b.ptf - b.pti) / b.ptd);
  // scptnp caps n to 1..mp, writes the result back into n and stores it in ptblock.np, so
  // everything below uses the capped count.
  scptnp(n, setupmode::sameParity(inter, setupmode::kEdit, setupmode::kStore));
  b.rnp = static_cast<float>(b.np);
  b.rnseg = static_cast<float>(b.np - 1);
  // r is how far the last point reached falls short of ptf, measured in increments. Example: 0 to
  // 1 by 0.3 gives q = 3.33, n = 4, and r = (1 - 0.9)/0.3 = 0.33. A count capped at mp also gives
  // a large r.
  const float r = ((b.ptf - b.pti) - b.ptd * static_cast<float>(n - 1)) / b.ptd;
  // A remainder up to 0.00005 counts as an exact fit, and ptd is kept for both types.
  if (!(r > 0.00005f)) return true;
  const bool large = r > 0.001f;
  std::vector<Line> lines;
  if (large) {
    lines = {intLine("Calculation type =", type), Line("np computed from td with:"),
             intLine(" mp  =", mp), intLine(" np  =", b.np), realLine(" pti =", b.pti),
             realLine(" ptf =", b.ptf), realLine(" ptd =", b.ptd),
             realLine(" remainder/ptd =", r), Line("==> large remainder")};
  }
  if (type == 2) {
    // For the example above this gives ptd = 1/3, so point 4 lands on 1. A single point takes 0 to
    // avoid dividing by rnseg = 0.
    b.ptd = n == 1 ? 0.0f : (b.ptf - b.pti) / b.rnseg;
    lines.push_back(Line("RECOMPUTED VALUE:"));
    lines.push_back(realLine(" ptd =", b.ptd));
  } else {
    lines.push_back(Line("==> final point is not reached"));
  }
  // Remainders between 0.00005 and 0.001 still get the type 2 refit, but without any message.
  if (large) con::warning(kScptend, lines);
  return true;
}

}  // namespace

// The starting count comes from the stored block, the default 11, or the caller's value. It is
// then edited by menu and finally clamped to 1..mp.
void scptnp(int32_t& np, int32_t inter) {
  switch (setupmode::source(inter)) {
    case Source::Stored:
      np = ptblock.np;
      break;
    case Source::Defaults:
      np = 11;
      con::headed(kScptnp, {Line("INITIALIZING NUMBER OF POINTS TO:").i(np, 7)});
      break;
    case Source::Caller:
      break;
  }
  // The mode never changes inside the loop, so in a menu mode the only way out is choice 99.
  while (setupmode::showsMenu(inter)) {
    const int32_t c =
        con::menu(kScptnp, body("RUNNING POINT PARAMETERS:",
                                {Line("max nb of points ................").i(mp, 7),
                                 Line("nb of points ..................10").i(np, 7),
                                 Line("nb of segments ..................").i(int64_t{np} - 1, 7)}));
    if (c == 99) break;
    if (c == 10) {
      int ierr = 0;
      inintegvindef(np, kRunPointCount, np, ierr);
    }
  }
  // Menu answers are already limited to 1..mp, so these checks mostly catch counts from callers
  // and from countFromIncrement.
  if (np > mp) {
    // This line is built before np is overwritten, so the message reports the count that was asked
    // for.
    Line first = Line("nb of points =").i(np, 7).a("> curve buffer size =").i(mp, 7);
    np = mp;
    con::warning(kScptnp, {first, Line("===> reset nb of points =").i(mp, 7),
                           Line("===> WILL NOT PLOT ALL THE DATA")});
  } else if (np == 1) {
    // Not in the modes of a whole reset (6, 7).
    if (!setupmode::resetsAll(inter))
      con::warning(kScptnp,
                   {Line("nb of points =").i(np, 7), Line("===> WILL PLOT ONLY ONE POINT")});
  } else if (np < 1) {
    Line first = Line("nb of points np =").i(np, 7);
    np = 1;
    con::error(kScptnp, {first, Line("===> UPSTREAM PROBLEM ?"),
                         Line("Increment inconsistent with bounds ?"),
                         Line("===> RESETTING np =").i(np, 7)});
  }
  // Stored in every mode, including those that only fetch.
  ptblock.np = np;
}

void scptif(float& pti, float& ptf, int32_t inter) {
  switch (setupmode::source(inter)) {
    case Source::Stored:
      pti = ptblock.pti;
      ptf = ptblock.ptf;
      break;
    case Source::Defaults:
      pti = 0.0f;
      ptf = 1.0f;
      break;
    case Source::Caller:
      break;
  }
  if (setupmode::showsMenu(inter))
    realMenu(kScptif, {{"initial value .................10", "initial value", &pti},
                       {"final   value .................11", "final value", &ptf}});
  ptblock.pti = pti;
  ptblock.ptf = ptf;
}

// The defaults 0, 1 and 0.1 agree with the default 11 points.
void scptd(float& ptd, int32_t inter) {
  switch (setupmode::source(inter)) {
    case Source::Stored:
      ptd = ptblock.ptd;
      break;
    case Source::Defaults:
      ptd = 0.1f;
      break;
    case Source::Caller:
      break;
  }
  if (setupmode::showsMenu(inter))
    realMenu(kScptd, {{"increment .....................10", "increment", &ptd}});
  ptblock.ptd = ptd;
}

void scptnam(std::string& name, int32_t inter) {
  // Stored and default names are fitted to the caller's length, and editing allows that many
  // characters.
  const size_t len = name.size();
  switch (setupmode::source(inter)) {
    case Source::Stored:
      name = curvio::fit(ptblock.ptname, len);
      break;
    case Source::Defaults:
      name = curvio::fit("Point.parameter", len);
      break;
    case Source::Caller:
      break;
  }
  while (setupmode::showsMenu(inter)) {
    const int32_t c = con::menu(
        kScptnam, body(kHeaderValues, {Line("name ..........................10").a(name)}));
    if (c == 99) break;
    if (c == 10) {
      int ierr = 0;
      inchardef(name, static_cast<int>(len), "running point parameter name", name, ierr);
    }
  }
  // Whatever the caller's length, only 5 characters are stored.
  ptblock.ptname = curvio::fit(name, 5);
}

void scptend(int32_t itype, int32_t inter) {
  // Example: 101 runs type 1 but leaves ptdesc and ptnamedesc as they were.
  const bool rebuild = itype < 100;
  int32_t type = rebuild ? itype : itype - 100;
  // In a menu mode the whole family can be adjusted before the computation.
  if (setupmode::showsMenu(inter)) scall(setupmode::kEdit);
  if (type < 0 || type > 3) {
    con::warning(kScptend,
                 {intLine("Calculation type =", type), Line("==> Unknown"),
                  Line("==> RESETTING TYPE TO USE NP"), intLine("Calculation type =", 1)});
    type = 1;
  }
  // The loop ends only on success. Each failure opens the family set-up in edit mode and then
  // computes again with the edited values.
  for (;;) {
    const bool done =
        type <= 1 ? incrementFromCount(type) : countFromIncrement(type, inter);
    if (done) break;
    scall(setupmode::kEdit);
  }
  // This runs after the computation, so the texts show the final increment.
  if (rebuild) describe();
}

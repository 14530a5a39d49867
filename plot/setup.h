// The shape shared by the single-value set-ups of the plot library: check
// the caller's value, fetch the stored one, reset to the default and report
// it, edit it in a small box, store it; a mode outside 0..5 stores nothing.
#pragma once

#include <cstdint>

#include "console/banners.h"
#include "console/conout.h"
#include "console/ident.h"
#include "console/setupmode.h"

template <class T>
struct ValueSetup {
  const RoutineId& id;
  T& field;      // the block field the set-up owns
  T def;         // its default
  // Modes in which the caller's value is tested before anything else
  // (a setupmode predicate; nullptr: never), and the test itself (replaces the value, warns).
  bool (*checkFirst)(int32_t inter);
  void (*check)(T& v);
  // The lines after the banner head in mode 5.
  void (*initLines)(T v);
  // Called in every mode once the mode has chosen the value (may be nullptr).
  void (*afterChoice)(T& v);
  // The edit box and its prompt (modes 0, 2 and 4).
  void (*edit)(T& v);
  // Stores the value (modes 0 to 5); nullptr stores it in `field`.
  void (*store)(T& v, int32_t inter);
  int noActionWidth = 6;
};

template <class T>
void runSetup(const ValueSetup<T>& s, T& v, int32_t inter) {
  if (s.checkFirst && s.checkFirst(inter)) s.check(v);
  const bool valid = setupmode::valid(inter);
  if (valid) {
    if (setupmode::takesStored(inter)) v = s.field;
    if (setupmode::resets(inter)) {
      v = s.def;
      if (setupmode::reportsDefaults(inter)) {
        submenuhead(s.id);
        s.initLines(v);
      }
    }
  }
  if (s.afterChoice) s.afterChoice(v);
  if (!valid) {
    con::noAction(s.id, inter, s.noActionWidth);
    return;
  }
  if (setupmode::showsMenu(inter)) s.edit(v);
  if (s.store)
    s.store(v, inter);
  else
    s.field = v;
}

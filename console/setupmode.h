// The set-up mode: the last integer argument of every set-up routine says
// where the value in effect comes from and whether the user edits it.
//
//   0  the caller's value, edited in the set-up's menu
//   1  the caller's value, stored silently
//   2  the stored value, edited
//   3  the stored value, handed back silently
//   4  the defaults, edited
//   5  the defaults, reported
//
// Every even mode shows the menu. Routines that add modes of their own (6
// and 7 reset more than the defaults, 200 edits without storing, 102 lists)
// test those by number; the predicates here keep to the rule above, and
// their parity test is the one of the C++ `%`, so a negative odd mode is odd
// and a negative even mode is even.
#pragma once

#include <cstdint>

namespace setupmode {

// Where the value in effect comes from.
enum class Source { Caller, Stored, Defaults };

// A mode of the rule (0 to 5).
constexpr bool valid(int32_t mode) { return mode >= 0 && mode <= 5; }
// Even modes show the set-up's menu.
constexpr bool showsMenu(int32_t mode) { return mode % 2 == 0; }
// Modes 2 and 3 take the stored value.
constexpr bool takesStored(int32_t mode) { return mode == 2 || mode == 3; }
// Modes 4 and 5 reset the value to the defaults.
constexpr bool resets(int32_t mode) { return mode == 4 || mode == 5; }
// Every other mode (0, 1, and any outside the rule) keeps the caller's value.
constexpr bool takesCallers(int32_t mode) { return !takesStored(mode) && !resets(mode); }
// Mode 3 hands the stored value back and stores nothing.
constexpr bool fetchesOnly(int32_t mode) { return mode == 3; }
// Mode 5 resets and reports the defaults without a menu.
constexpr bool reportsDefaults(int32_t mode) { return mode == 5; }
// Modes 0 and 1 hand in a value of the caller's, which a set-up checks.
constexpr bool checksCallers(int32_t mode) { return mode == 0 || mode == 1; }

constexpr Source source(int32_t mode) {
  return takesStored(mode) ? Source::Stored : resets(mode) ? Source::Defaults : Source::Caller;
}

// The mode of the rule with the same parity as `mode`: `even` for a mode
// that shows the menu, `odd` for one that does not (e.g. 4 or 5 for a reset
// that passes the showing of the menu on).
constexpr int32_t sameParity(int32_t mode, int32_t even, int32_t odd) {
  return showsMenu(mode) ? even : odd;
}

}  // namespace setupmode

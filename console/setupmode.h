// The set-up mode: the last integer argument of every set-up routine says
// where the value in effect comes from and whether the user edits it. Calls
// name the mode by its constant below, never by its number.
//
//   0  kEdit       the caller's value, edited in the set-up's menu
//   1  kStore      the caller's value, stored silently
//   2  kFetchEdit  the stored value, edited
//   3  kFetch      the stored value, handed back silently
//   4  kResetEdit  the defaults, edited
//   5  kReset      the defaults, reported
//
// Every even mode shows the menu. Some routines add modes of their own (6
// to 9, 102, 200: the constants after the six say which routine takes what);
// the others answer them as a mode outside the rule. The predicates keep to
// the rule above, and their parity test is the one of the C++ `%`, so a
// negative odd mode is odd and a negative even mode is even.
#pragma once

#include <cstdint>

namespace setupmode {

// The six modes of the rule.
constexpr int32_t kEdit = 0;       // the caller's value, edited
constexpr int32_t kStore = 1;      // the caller's value, stored without a word
constexpr int32_t kFetchEdit = 2;  // the stored value, edited
constexpr int32_t kFetch = 3;      // the stored value, handed back without a word
constexpr int32_t kResetEdit = 4;  // the defaults, edited
constexpr int32_t kReset = 5;      // the defaults, reported

// A reset of the whole set a set-up belongs to, edited (6) or reported (7):
// all 35 subplots for the subplot set-ups (ssubplot, sus2cm1, sus2cm3), the
// stereonet for its set-ups (sspro, sschmidt, swulf, srepstereo0); scptnp
// takes them as kEdit and kStore without its warning for a single point.
constexpr int32_t kResetAllEdit = 6;
constexpr int32_t kResetAll = 7;
// The plot-parameter reset (splotparam2) of a new plot, edited (6) or
// reported (7): the attributes and the current subplot back to their
// defaults, the subplots' user-to-centimetre transforms kept (plinit).
constexpr int32_t kNewPlotEdit = 6;
constexpr int32_t kNewPlot = 7;
// The plot-parameter reset (splotparam2) of the frames, edited (8) or
// reported (9): the angle constants, the transforms of all the subplots
// and the colour table back to their defaults, the attributes kept.
constexpr int32_t kResetFramesEdit = 8;
constexpr int32_t kResetFrames = 9;
// The curve-family set-up (scall): its summary only.
constexpr int32_t kSummary = 6;
// The symbol-type set-up (ssymboltype): the catalogue lines only, for a
// caller's menu that shows them.
constexpr int32_t kListCatalogue = 102;
// Edit the caller's value and store nothing: the symbol-type set-up
// (ssymboltype) and the axis-symbol set-up (sdspaxsymb) for a caller's menu
// that edits a value of its own.
constexpr int32_t kEditUnstored = 200;

// Where the value in effect comes from.
enum class Source { Caller, Stored, Defaults };

// A mode of the rule (0 to 5).
constexpr bool valid(int32_t mode) { return mode >= kEdit && mode <= kReset; }
// Even modes show the set-up's menu.
constexpr bool showsMenu(int32_t mode) { return mode % 2 == 0; }
// Modes 2 and 3 take the stored value.
constexpr bool takesStored(int32_t mode) { return mode == kFetchEdit || mode == kFetch; }
// Modes 4 and 5 reset the value to the defaults.
constexpr bool resets(int32_t mode) { return mode == kResetEdit || mode == kReset; }
// Every other mode (0, 1, and any outside the rule) keeps the caller's value.
constexpr bool takesCallers(int32_t mode) { return !takesStored(mode) && !resets(mode); }
// Mode 3 hands the stored value back and stores nothing.
constexpr bool fetchesOnly(int32_t mode) { return mode == kFetch; }
// Mode 5 resets and reports the defaults without a menu.
constexpr bool reportsDefaults(int32_t mode) { return mode == kReset; }
// Modes 6 and 7 of the set-ups that reset a whole set (kResetAll).
constexpr bool resetsAll(int32_t mode) { return mode == kResetAllEdit || mode == kResetAll; }
// Modes 0 and 1 hand in a value of the caller's, which a set-up checks.
constexpr bool checksCallers(int32_t mode) { return mode == kEdit || mode == kStore; }

// Where the value in effect comes from in `mode`.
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

// Console shapes shared by the projection set-ups: the value line, the reset
// block and the small value menu ("UPDATE & EXIT ........99").
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "console/fields.h"
#include "console/ident.h"
#include "console/prompts.h"

namespace projdlg {

// Text, one blank and the value in 8 columns with 3 decimals, or in as many
// more as it needs where `widens` (a longitude of -1000 to -3600, a central
// angle of 3.4e38); without, stars where it does not fit.
Line valueLine(const std::string& text, float value, bool widens = true);

// Menu banner, the texts, then one value line per pair.
void resetBlock(const RoutineId& id, std::initializer_list<std::string> texts,
                std::initializer_list<std::pair<std::string, float>> values);

// One line of a value menu: its label and value; a prompt text makes it an
// entry the user edits by its position (1, 2, ...), without one it is shown
// only.
struct Item {
  std::string label;
  float* value;
  std::string prompt;
  // The range its answer must lie in (refuseOutside), where it has one.
  const Ranged<int32_t>* range = nullptr;
  // Its own test of an answer, where it has one: true when the answer `v`
  // is refused (and said refused, `what` naming it).
  bool (*refused)(const std::string& what, float v) = nullptr;
  // Whether a value too wide for its 8 columns widens them (valueLine): an
  // item shown in 8 columns whatever its value shows stars instead (the
  // origin's offsets where the projection cannot place it).
  bool widens = true;
  // Where given (a longitude), the item its answer was read from as typed
  // (inrealdef), kept with the value: put back with it where the answer is
  // refused.
  std::string* typed = nullptr;
};

// A value outside [lo, hi] refused without a pause: the lines "<what> =" with
// the value and "==> OUTSIDE [lo,hi] REFUSED, KEEPING THE VALUE IN EFFECT"
// ("VALUES" with `values`); a value that is not a number is outside. False,
// and nothing said, for a value inside.
bool refuseOutside(const std::string& what, float v, int32_t lo, int32_t hi, bool values);
// The same of a value below `least` (its three decimals shown): "==> LESS
// THAN <least> REFUSED, KEEPING THE VALUE IN EFFECT".
bool refuseBelow(const std::string& what, float v, float least);
// The same of a value that `inside` does not take, where the range `q` is
// open (its bounds themselves refused): "==> OUTSIDE ]low,high[ REFUSED,
// KEEPING THE VALUE IN EFFECT".
bool refuseOutsideOpen(const std::string& what, float v, const Ranged<int32_t>& q,
                       bool (*inside)(float));

// Shows the menu until the answer 99: banner; (always, or only while the
// second output level is on:) rule, title, rule, the item lines, rule,
// "UPDATE & EXIT ........99", menu tail; then "your choice". An answer that
// names an editable item asks its value (a value outside the item's range is
// refused and the value in effect kept); `afterAnswer` runs after every
// answer but 99, with the answer.
void valueMenu(const RoutineId& id, const std::string& title, const std::vector<Item>& items,
               bool bodyAlways, const std::function<void(int32_t)>& afterAnswer = nullptr);

}  // namespace projdlg

// Console shapes shared by the projection set-ups: the value line, the reset
// block and the small value menu.
#include "projection/projdialog.h"

#include "console/banners.h"
#include "console/conout.h"
#include "console/iocom.h"
#include "console/lengths.h"
#include "console/prompts.h"

namespace projdlg {

Line valueLine(const std::string& text, float value, bool widens) {
  return widens ? Line(text).a(fld::Fwide(value, 8, 3)) : Line(text).f(value, 8, 3);
}

void resetBlock(const RoutineId& id, std::initializer_list<std::string> texts,
                std::initializer_list<std::pair<std::string, float>> values) {
  submenuhead(id);
  for (const std::string& t : texts) con::text(t);
  for (const auto& v : values) con::out(valueLine(v.first, v.second));
}

bool refuseOutside(const std::string& what, float v, int32_t lo, int32_t hi, bool values) {
  if (v >= static_cast<float>(lo) && v <= static_cast<float>(hi)) return false;
  refuseAnswer(what, v, outsideRange(lo, hi), values);
  return true;
}

bool refuseBelow(const std::string& what, float v, float least) {
  if (v >= least) return false;
  refuseAnswer(what, v, "LESS THAN " + textTrim(fld::F(least, 12, 3)));
  return true;
}

bool refuseOutsideOpen(const std::string& what, float v, const Ranged<int32_t>& q,
                       bool (*inside)(float)) {
  if (inside(v)) return false;
  refuseAnswer(what, v, "OUTSIDE ]" + fld::Imin(q.low) + "," + fld::Imin(q.high) + "[");
  return true;
}

void valueMenu(const RoutineId& id, const std::string& title, const std::vector<Item>& items,
               bool bodyAlways, const std::function<void(int32_t)>& afterAnswer) {
  // Loops until the answer 99; every other answer, whether or not it names an item, shows the menu
  // again.
  for (;;) {
    con::MenuEnd end;
    end.exits = {"UPDATE & EXIT ........99"};
    // With `bodyAlways` off, the title and item lines appear only while the second output level is
    // on.
    end.show = bodyAlways || iocom.lwito[1];
    const int32_t ic = con::menu(
        id,
        [&] {
          con::writeRule();
          con::text(title);
          con::writeRule();
          for (const Item& it : items) con::out(valueLine(it.label, *it.value, it.widens));
        },
        end);
    if (ic == 99) return;
    int ierr = 0;
    // An answer outside 1..items.size(), or one naming a show-only item (empty prompt), asks
    // nothing. It still reaches `afterAnswer`.
    if (ic >= 1 && ic <= static_cast<int32_t>(items.size()) && !items[ic - 1].prompt.empty()) {
      const Item& it = items[ic - 1];
      float& v = *it.value;
      // The value and its typed item are saved together so that a refused answer restores both.
      // This keeps the item from being paired with a value it was not read as.
      const float before = v;
      const std::string typedBefore = it.typed ? *it.typed : std::string();
      inrealdef(v, it.prompt, v, ierr, it.typed);
      auto putBack = [&] {
        v = before;
        if (it.typed) *it.typed = typedBefore;
      };
      // The range test comes before the item's own test. A range refusal has already put the old
      // value back when `refused` runs.
      if (it.range && refuseOutside(it.prompt, v, it.range->low, it.range->high, false)) putBack();
      if (it.refused && it.refused(it.prompt, v)) putBack();
    }
    // This also runs for answers that named no editable item, such as 0 or 7 with two items.
    if (afterAnswer) afterAnswer(ic);
  }
}

}  // namespace projdlg

// Console shapes shared by the projection set-ups: the value line, the reset
// block and the small value menu.
#include "projection/projdialog.h"

#include "console/banners.h"
#include "console/conout.h"
#include "console/iocom.h"
#include "console/prompts.h"

namespace projdlg {

Line valueLine(const std::string& text, float value) { return Line(text).f(value, 8, 3); }

void resetBlock(const RoutineId& id, std::initializer_list<std::string> texts,
                std::initializer_list<std::pair<std::string, float>> values) {
  submenuhead(id);
  for (const std::string& t : texts) con::text(t);
  for (const auto& v : values) con::out(valueLine(v.first, v.second));
}

void valueMenu(const RoutineId& id, const std::string& title, const std::vector<Item>& items,
               bool bodyAlways, const std::function<void(int32_t)>& afterAnswer) {
  for (;;) {
    con::MenuEnd end;
    end.exits = {"UPDATE & EXIT ........99"};
    end.show = bodyAlways || iocom.lwito[1];
    const int32_t ic = con::menu(
        id,
        [&] {
          con::writeRule();
          con::text(title);
          con::writeRule();
          for (const Item& it : items) con::out(valueLine(it.label, *it.value));
        },
        end);
    if (ic == 99) return;
    int ierr = 0;
    if (ic >= 1 && ic <= static_cast<int32_t>(items.size()) && !items[ic - 1].prompt.empty()) {
      float& v = *items[ic - 1].value;
      inrealdef(v, items[ic - 1].prompt, v, ierr);
    }
    if (afterAnswer) afterAnswer(ic);
  }
}

}  // namespace projdlg

#include "projection/projdialog.h"

#include "console/banners.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/unitio.h"

namespace projdlg {

void out(const Line& line) { unitWrite(iocom.iso, line); }

Line rule() { return Line(std::string(43, '-')); }

Line valueLine(const std::string& text, float value) { return Line(text).f(value, 8, 3); }

void resetBlock(const RoutineId& id, std::initializer_list<std::string> texts,
                std::initializer_list<std::pair<std::string, float>> values) {
  submenuhead(id);
  for (const std::string& t : texts) out(Line(t));
  for (const auto& v : values) out(valueLine(v.first, v.second));
}

void valueMenu(const RoutineId& id, const std::string& title, const std::vector<Item>& items,
               bool bodyAlways, const std::function<void(int32_t)>& afterAnswer) {
  for (;;) {
    submenuhead(id);
    if (bodyAlways || iocom.lwito[1]) {
      out(rule());
      out(Line(title));
      out(rule());
      for (const Item& it : items) out(valueLine(it.label, *it.value));
      out(rule());
      out(Line("UPDATE & EXIT ........99"));
      menutail();
    }
    int32_t ic = 99;
    int ierr = 0;
    inintegdef(ic, "your choice", 99, ierr);
    if (ic == 99) return;
    if (ic >= 1 && ic <= static_cast<int32_t>(items.size()) && !items[ic - 1].prompt.empty()) {
      float& v = *items[ic - 1].value;
      inrealdef(v, items[ic - 1].prompt, v, ierr);
    }
    if (afterAnswer) afterAnswer(ic);
  }
}

}  // namespace projdlg

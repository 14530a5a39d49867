#include "plot/plotio.h"

#include <cmath>

#include "console/banners.h"
#include "console/iocom.h"
#include "console/unitio.h"

namespace plotio {

namespace {
// Device coordinates beyond this magnitude (some 3.5 km of paper) only come
// from a broken transform or a point far outside any figure.
constexpr float kMaxDevice = 1.0e7f;
}  // namespace

void out(const Line& line) { unitWrite(iocom.iso, line); }
void out(const std::string& text) { unitWrite(iocom.iso, Line(text)); }
void rule(char c, int n) { unitWrite(iocom.iso, " " + std::string(n, c)); }

void warning(const RoutineId& id, std::initializer_list<Line> lines) {
  warninghead(id);
  for (const Line& l : lines) out(l);
  warningtail00();
}

void noAction(const RoutineId& id, int32_t inter, int width) {
  warning(id, {Line("inter =").i(inter, width), Line("===> NO ACTION")});
}

void editBox(const RoutineId& id, const std::string& header, std::initializer_list<Line> lines) {
  submenuhead(id);
  rule();
  out(header);
  rule();
  for (const Line& l : lines) out(l);
  menutail();
}

bool drawable(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxDevice; }

}  // namespace plotio

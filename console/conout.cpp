// Console output kit: lines, rules, menu frames and warning and error frames.
#include "console/conout.h"

#include "console/banners.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/unitio.h"

namespace con {

const char* const kExit = "EXIT ..........................99";

// Every line of this kit goes through here or record() to the unit held in iocom.iso at the moment
// of the call, so the lines follow that unit wherever it is set.
void out(const Line& line) { unitWrite(iocom.iso, line); }
void text(const std::string& s) { out(Line(s)); }
void record(const std::string& s) { unitWrite(iocom.iso, s); }
void lines(LineList ls) {
  for (const Line& l : ls) out(l);
}

Line rule(char c, int n) { return Line(std::string(n, c)); }
void writeRule(char c, int n) {
  // The usual rule is made once.
  static const Line kUsual = rule();
  // Any other character or length builds a fresh rule on each call, as writeRule('@', 50) does for
  // the closing banner.
  out(c == '-' && n == 43 ? kUsual : rule(c, n));
}

int32_t choice(int32_t def) {
  // c starts at the default, so that value is returned when inintegdef leaves it alone; ierr is
  // never looked at, so a failed read shows only as the default answer.
  int32_t c = def;
  int ierr = 0;
  inintegdef(c, "your choice", def, ierr);
  return c;
}

void menuFrame(const RoutineId& id, const std::function<void()>& body, const MenuEnd& end) {
  submenuhead(id);
  // The head is written before the show test, so even a menu that hides its body is marked by its
  // banner.
  if (!end.show) return;
  if (body) body();
  if (!end.exits.empty()) {
    writeRule();
    for (const std::string& e : end.exits) text(e);
  }
  if (end.tail) menutail();
}

void menuFrame(const RoutineId& id, LineList body, const MenuEnd& end) {
  // The lambda refers to body by reference, which stays valid because menuFrame uses it before
  // this call returns.
  menuFrame(
      id, [&body] { lines(body); }, end);
}

int32_t menu(const RoutineId& id, const std::function<void()>& body, const MenuEnd& end) {
  menuFrame(id, body, end);
  return choice(end.def);
}

int32_t menu(const RoutineId& id, LineList body, const MenuEnd& end) {
  return menu(
      id, [&body] { lines(body); }, end);
}

void headed(const RoutineId& id, LineList ls) {
  submenuhead(id);
  lines(ls);
}

void note(const RoutineId& id, LineList ls) {
  headed(id, ls);
  menutail();
}

void nothingDone(int32_t entry, const std::string& why, const std::string& instead) {
  Line l(why);
  l.a("==> ENTRY").imin(entry).a("DOES NOTHING");
  if (!instead.empty()) l.a(instead);
  out(l);
}

void warning(const RoutineId& id, LineList ls) {
  warninghead(id);
  lines(ls);
  warningtail00();
}

void error(const RoutineId& id, LineList ls) {
  errorhead(id);
  lines(ls);
  errortail00();
}

void warningOutdated(const RoutineId& id, LineList ls) {
  warninghead(id);
  lines(ls);
  warningtail0();
}

void noAction(const RoutineId& id, int32_t inter, int width) {
  warning(id, {Line("inter =").i(inter, width), Line("===> NO ACTION")});
}

}  // namespace con

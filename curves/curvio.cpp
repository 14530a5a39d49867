#include "curves/curvio.h"

#include "console/lengths.h"

#include "console/banners.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/unitio.h"

namespace curvio {

Source source(int32_t inter) {
  if (inter == 2 || inter == 3) return Source::Stored;
  if (inter == 4 || inter == 5) return Source::Reset;
  return Source::Caller;
}

void out(const Line& line) { unitWrite(iocom.iso, line); }

Line rule() { return Line(std::string(43, '-')); }

std::string fit(const std::string& s, size_t len) { return textFit(s, static_cast<int>(len)); }

int32_t menuChoice(const RoutineId& id, const std::vector<Line>& lines) {
  submenuhead(id);
  for (const Line& l : lines) out(l);
  out(rule());
  out(Line("EXIT ..........................99"));
  menutail();
  int32_t choice = 99;
  int ierr = 0;
  inintegdef(choice, "your choice", 99, ierr);
  return choice;
}

namespace {

void framed(const std::vector<Line>& lines) {
  for (const Line& l : lines) out(l);
}

}  // namespace

void warning(const RoutineId& id, const std::vector<Line>& lines) {
  warninghead(id);
  framed(lines);
  warningtail00();
}

void error(const RoutineId& id, const std::vector<Line>& lines) {
  errorhead(id);
  framed(lines);
  errortail00();
}

void warningOutdated(const RoutineId& id, const std::vector<Line>& lines) {
  warninghead(id);
  framed(lines);
  warningtail0();
}

}  // namespace curvio

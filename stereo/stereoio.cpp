/*
 * Console steps shared by the stereonet set-ups. Each prints a banner head with the routine's
 * identity, then optional body lines and the menu tail, then asks "your choice" with 99 as the
 * default.
 */
#include "stereo/stereoio.h"

#include "console/banners.h"
#include "console/prompts.h"

namespace stereoio {

int32_t menuChoice(const RoutineId& id, const std::vector<Line>& body, bool showBody,
                   bool tail) {
  submenuhead(id);
  if (showBody) {
    for (const Line& l : body) out(l);
    if (tail) menutail();
  }
  return yourChoice();
}

int32_t yourChoice() {
  int32_t choice = 99;
  int ierr = 0;
  inintegdef(choice, "your choice", 99, ierr);
  return choice;
}

void headed(const RoutineId& id, const std::vector<Line>& lines) {
  submenuhead(id);
  for (const Line& l : lines) out(l);
}

}  // namespace stereoio

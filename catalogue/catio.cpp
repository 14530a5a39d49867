// Console line shapes of the catalogue menus and summaries.
#include "catalogue/catio.h"

#include "console/iocom.h"
#include "console/lengths.h"
#include "console/opener.h"
#include "console/registry.h"

namespace catio {

// Builds the count line: the integer is right-aligned in 6 columns after the label, and the
// trailing text is appended only when it is non-empty.
Line countLine(const std::string& label, int64_t v, const std::string& trailing) {
  Line l(label);
  l.i(v, 6);
  if (!trailing.empty()) l.a(trailing);
  return l;
}

// Writes exactly the line countLine builds, so printed and noted counts look alike.
void count(const std::string& label, int64_t v, const std::string& trailing) {
  con::out(countLine(label, v, trailing));
}

void flag(const std::string& label, bool b) { con::out(Line(label).l(b, 1)); }

std::string name40(const std::string& s) { return textFit(s, kFioTextLen); }

// The 900 and 99 on these lines are the command numbers the reader's menu acts on: 900 shows the
// help box, 99 closes the input file and returns.
con::MenuEnd menuEnd() {
  return {{"HELP ........................900", "EXIT .........................99"},
          true,
          iocom.lwito[1]};
}

// Only writes text; the reader calls it after its own banner (submenuhead).
void formatHelp() {
  using con::text;
  con::writeRule('=');
  text("                  HELP");
  con::writeRule('=');
  text("FPFIT FORMAT AS DESCRIBED AT:");
  text("  USGS Open-File Report 85-739 (FPFIT, Reasenberg & Oppenheimer)");
  text("HASH FORMAT AS DESCRIBED AT:");
  text("  USGS Open-File Report 02-398 (HASH, Hardebeck & Shearer)");
  text("Other help:");
  text("  see the mecsel documentation shipped with the program");
  con::writeRule('=');
}

}  // namespace catio

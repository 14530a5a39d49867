// Console line shapes of the catalogue menus and summaries.
#include "catalogue/catio.h"

#include "console/iocom.h"
#include "console/opener.h"
#include "console/registry.h"
#include "console/unitio.h"

namespace catio {

const std::string kDash43(43, '-');
const std::string kDash32(32, '-');
const std::string kEq43(43, '=');

void out(const Line& line) { unitWrite(iocom.iso, line); }

void text(const std::string& s) { out(Line(s)); }

void count(const std::string& label, int64_t v, const std::string& trailing) {
  Line l(label);
  l.i(v, 6);
  if (!trailing.empty()) l.a(trailing);
  out(l);
}

void flag(const std::string& label, bool b) { out(Line(label).l(b, 1)); }

std::string name40(const std::string& s) { return textFit(s, kFioTextLen); }

void formatHelp() {
  text(kEq43);
  text("                  HELP");
  text(kEq43);
  text("FPFIT FORMAT AS DESCRIBED AT:");
  text("  USGS Open-File Report 85-739 (FPFIT, Reasenberg & Oppenheimer)");
  text("HASH FORMAT AS DESCRIBED AT:");
  text("  USGS Open-File Report 02-398 (HASH, Hardebeck & Shearer)");
  text("Other help:");
  text("  see the mecsel documentation shipped with the program");
  text(kEq43);
}

}  // namespace catio

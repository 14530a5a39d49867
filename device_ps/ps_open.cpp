// PostScript settings file and plot opening: intplinit and scm2de.

#include <cctype>
#include <vector>

#include "console/banners.h"
#include "console/conout.h"
#include "console/fieldscan.h"
#include "console/iocom.h"
#include "console/opener.h"
#include "console/prompts.h"
#include "console/unitio.h"
#include "console/unitnumbers.h"
#include "device_ps/psparams.h"
#include "plot/frame.h"

Psparams psparams;

const char* const kPsSettingsFile = "tracet7_ini.txt";

namespace {

const RoutineId kPlinitId("intplinit", " 8.0", "19-03-2009");

// A logical field: T or F (either case) as its first non-blank character,
// optionally after a period.
bool readLogical(const std::string& field, bool& v) {
  size_t i = field.find_first_not_of(' ');
  if (i == std::string::npos) return false;
  if (field[i] == '.' && ++i >= field.size()) return false;
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(field[i])));
  if (c != 'T' && c != 'F') return false;
  v = c == 'T';
  return true;
}

const char* orientationName(const std::string& porient) {
  if (porient == "P  ") return "Portrait";
  if (porient == "LUS") return "Landscape US Letter";
  if (porient == "LA4") return "Landscape A4";
  return "Unknown";
}

void summary(const PsSettings& s) {
  con::writeRule('-', 38);
  con::out(Line("         Default Settings:            "));
  con::writeRule('-', 38);
  con::out(Line("Overlay ?  =").a(s.overlay ? "Yes" : "No "));
  con::out(Line("# Copies   =").i(s.ncopies, 3));
  con::out(Line("System     =").a(orientationName(s.porient)));
  con::out(Line("PostScript =").a(cpstype[s.ipstype - 1]));
}

// The orientation in effect stays the default while an unknown command is
// asked again.
void askOrientation(PsSettings& s) {
  std::string cmd;
  for (;;) {
    con::out(Line("Page orientation...Command"));
    con::out(Line("Portrait.................P"));
    con::out(Line("Landscape US Letter....LUS"));
    con::out(Line("Landscape A4...........LA4"));
    int ierr = 0;
    inchardef(cmd, 3, "(plotvek) command", s.porient, ierr);
    if (cmd == "LUS" || cmd == "lus") {
      s.porient = "LUS";
      return;
    }
    if (cmd == "LA4" || cmd == "la4") {
      s.porient = "LA4";
      return;
    }
    if (cmd[0] == 'P' || cmd[0] == 'p') {
      s.porient = "P  ";
      return;
    }
    con::out(Line("Unknown command ==> Asking again"));
  }
}

void settingsDialogue(PsSettings& s) {
  int ierr = 0;
  submenuhead(kPlinitId);
  con::out(Line("       Updating Default Settings:      "));
  con::writeRule('-', 39);
  inlogicdef(s.overlay, "(plotvek) Is this an overlay?", s.overlay, ierr);
  inintegkeep(s.ncopies, kPsRanged.copies, "number of copies");
  askOrientation(s);
  con::out(Line("choose Postscript type"));
  for (int32_t k = 1; k <= 3; ++k) con::out(Line(cpstype[k - 1]).i(k, 3));
  inintegvindef(s.ipstype, kPsRanged.type, s.ipstype, ierr);
}

void rewriteSettings(const PsSettings& s) {
  if (psWriteSettings(s)) {
    submenuhead(kPlinitId);
    con::out(Line(std::string(kPsSettingsFile) + " updated or created"));
    menutail();
    return;
  }
  // Why, where it happened: another output's note, the system's reason.
  std::vector<Line> why = unitTakeConnectNote();
  why.push_back(Line("COULD NOT WRITE FILE").a(kPsSettingsFile));
  const std::string reason = unitConnectReason();
  if (!reason.empty()) why.push_back(reasonLine(reason));
  why.push_back(Line("===> settings used for this plot only"));
  con::warning(kPlinitId, why);
}

}  // namespace

std::string psSettingsRecord(const PsSettings& s) {
  return " " + fld::L(s.overlay, 2) + " " + fld::I(s.ncopies, 3) + " " + fld::A(s.porient, 3) +
         " " + fld::I(s.ipstype, 2);
}

bool psReadSettings(PsSettings& s) {
  s = PsSettings();
  if (!unitConnect(psparams.psunit, kPsSettingsFile, UnitMode::Read)) return false;
  std::string rec;
  bool got = unitRead(psparams.psunit, rec);
  unitClose(psparams.psunit);
  if (!got) return false;
  if (rec.size() < 14) rec.resize(14, ' ');
  PsSettings r;
  if (!readLogical(rec.substr(1, 2), r.overlay) ||
      !fieldscan::readInt(rec.data() + 4, 3, r.ncopies) ||
      !fieldscan::readInt(rec.data() + 12, 2, r.ipstype))
    return false;
  r.porient = rec.substr(8, 3);
  if (r.ipstype < kPsRanged.type.low || r.ipstype > kPsRanged.type.high) r.ipstype = kPsNews;
  s = r;
  return true;
}

bool psWriteSettings(const PsSettings& s) {
  if (!unitConnect(psparams.psunit, kPsSettingsFile, UnitMode::Write)) return false;
  unitWrite(psparams.psunit, psSettingsRecord(s));
  unitWrite(psparams.psunit, " ");
  return unitClose(psparams.psunit);
}

bool psdevice::intplinit(std::string& name, int32_t mode) {
  psparams.psunit = unitno::kPlotFile;
  PsSettings s;
  bool read = psReadSettings(s);

  submenuhead(kPlinitId);
  if (iocom.lwito[1]) summary(s);
  menutail();

  int ierr = 0;
  bool usedef = true;
  inlogicdef(usedef, "(plotvek) Use default settings", true, ierr);
  if (!usedef) settingsDialogue(s);
  if (!usedef || !read) rewriteSettings(s);
  psparams.porient = s.porient;
  psparams.ipstype = s.ipstype;

  // The opening mode is the remainder of the set-up mode: an even mode asks
  // (openmode::kAsk), an odd positive one opens the name given
  // (openmode::kGiven), an odd negative one gives -1 (a retried open).
  // The opener has said why the file is not open (a name refused with its
  // own pause): the consequence is said without one.
  if (!opef2(name, "postcript plot", psparams.psunit, "unknown", mode % 2)) {
    con::note(kPlinitId, {Line("NO POSTSCRIPT PLOT FILE IS OPEN"),
                          Line("===> the plot stays closed")});
    return false;
  }
  // The file is a plot only with the last page and trailer of its close: a
  // run that stops before the close drops it.
  unitCompleteOnlyAtClose(psparams.psunit, "PLOT");
  psparams.npage = 1;
  psparams.pathOpen = 0;
  psheader(s.overlay, s.ncopies, name);
  return true;
}

void psdevice::scm2de() {
  plt1blk.cmtodelength = kPsPointsPerCm;
  for (auto& c : plt1blk.cm0tode) c[0] = c[1] = 0.0f;
  plt1blk.cmtode[0] = kPsPointsPerCm;
  plt1blk.cmtode[1] = 0.0f;
  plt1blk.cmtode[2] = 0.0f;
  plt1blk.cmtode[3] = kPsPointsPerCm;
}

// Command files: answers read from a file in place of the keyboard.
#include "console/cmdfile.h"

#include "console/banners.h"
#include "console/conout.h"
#include "console/fields.h"
#include "console/iocom.h"
#include "console/lengths.h"
#include "console/opener.h"
#include "console/unitio.h"
#include "console/unitnumbers.h"

namespace {

const RoutineId kAltsio("altsio", " 1.5", "2015-02-19");
const RoutineId kBegin("beginaltsi", " 3.1", "2015-02-19");
const RoutineId kEnd("endaltsi", " 3.1", "2015-02-19");

using con::out;

// The name of the active command file, for the closing lines when the file
// ends by itself.
std::string g_activeName;

// The active command file has no more answers: leave it as its exit command
// does, so the pending question is answered from the keyboard.
void commandFileEnded() { endaltsi(iocom.isi, g_activeName, openmode::kAsk); }

// A start or an end that finds nothing to do: said without a pause, so that
// the answers after it stay in step.
void noAction(const RoutineId& id, const char* what) {
  con::note(id, {Line(what), Line("==> NO ACTION")});
}

}  // namespace

void altsio(int32_t iunit, std::string& fname, int32_t& irep, int32_t inter) {
  static const char* const kItems[4] = {
      "START COMMAND FILE ..............5001", "EXIT COMMAND FILE AND CONTINUE...5002",
      "EXIT COMMAND FILE AND QUIT ......5003", "EXIT THIS SUBROUTINE ..............99"};
  for (;;) {
    irep = con::menu(
        kAltsio,
        [] {
          con::writeRule();
          con::text("ALTERNATE STANDARD INPUT");
          con::writeRule();
          for (const char* item : kItems) con::text(item);
        },
        con::MenuEnd{{}});
    switch (irep) {
      case 5001:
        beginaltsi(iunit, fname, inter);
        return;
      case 5002:
        endaltsi(iunit, fname, inter);
        return;
      case 5003:
        endaltsi(iunit, fname, inter);
        irep = 9999;
        return;
      case 99:
        return;
      default:
        if (inter != openmode::kGiven) continue;
        con::error(kAltsio,
                   {Line("Unknown answer irep =").i(irep, 6), Line("===> STOPPING EXECUTION")});
        stopRun(2);
    }
  }
}

void beginaltsi(int32_t iunit, std::string& fname, int32_t inter) {
  if (iocom.lcmdf) {
    noAction(kBegin, "COMMAND FILE ALREADY OPEN");
    return;
  }
  if (iocom.lwito[0]) submenuhead(kBegin);
  if (!opef2(fname, "alternate standard input", iunit, "old", inter)) return;
  unitTakeAnswers(iunit);
  iocom.isi = iunit;
  iocom.lcmdf = true;
  iocom.lwito[1] = false;
  g_activeName = fname;
  setCommandFileEndHook(&commandFileEnded);
  if (iocom.lwito[0]) {
    out(Line("Standard input redirected from"));
    out(Line("   Command file:").a(textTrim(fname)));
    out(Line("Response to error or warning"));
    out(Line("   remains from keyboard"));
    out(Line("Level 2 standard output disabled"));
    menutail();
  }
}

void endaltsi(int32_t iunit, const std::string& fname, int32_t) {
  if (!iocom.lcmdf) {
    noAction(kEnd, "NO OPEN COMMAND FILE");
    return;
  }
  if (iocom.lwito[0]) submenuhead(kEnd);
  unitClose(iunit);
  iocom.isi = unitno::kStandardInput;
  iocom.lcmdf = false;
  iocom.lwito[1] = true;
  if (iocom.lwito[0]) {
    out(Line("Command file").a(textTrim(fname)).a("closed"));
    out(Line("Standard input redirected from keyboard"));
    out(Line("Level 2 standard output enabled"));
  }
}

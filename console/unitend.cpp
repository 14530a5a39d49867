// The end of the input and of the run: the answer to a prompt where a
// command file or the keyboard ends, the RETURN pause, the outputs dropped
// or closed at the end, and the exit status.
#include "console/unit_internal.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "console/iocom.h"
#include "console/unitio_testing.h"
#include "console/unitnumbers.h"

namespace {

void (*g_cmdEndHook)() = nullptr;
bool (*g_endOfInputHook)() = nullptr;
// An output file of the run could not be written.
bool g_outputFailed = false;

// Drops every output still open that is complete only at its close, and
// says what is left at its name.
void dropUnfinished() {
  std::vector<int> units;
  for (const auto& kv : unitTable())
    if (!kv.second.completeAtClose.empty()) units.push_back(kv.first);
  for (int u : units) {
    const UnitEntry& c = unitTable().at(u);
    const Line said = Line("THE " + c.completeAtClose + " IS NOT WRITTEN:").a(c.path);
    const Line left("====> " + unitLeftIfNotWhole(u));
    unitDiscard(u);
    unitWrite(iocom.ieo, said);
    unitWrite(iocom.ieo, left);
  }
}

}  // namespace

void unitNoteOutputFailed() { g_outputFailed = true; }

bool unitAnyOutputFailed() { return g_outputFailed; }

void unitResetOutputFailed() { g_outputFailed = false; }

void setCommandFileEndHook(void (*hook)()) { g_cmdEndHook = hook; }

void setEndOfInputHook(bool (*hook)()) { g_endOfInputHook = hook; }

bool readAnswerLine(int unit, std::string& line) {
  // A console that can no longer be written ends the dialogue as the end of
  // the keyboard does, whatever unit the answers come from.
  if (unit != unitno::kStandardInput && consoleLost()) unit = unitno::kStandardInput;
  if (unitRead(unit, line)) return true;
  if (unit != unitno::kStandardInput && unit == iocom.isi && iocom.lcmdf && unitInputEnded(unit)) {
    // The command file is at its end: leave it; the question is asked again
    // from the keyboard.
    if (g_cmdEndHook) {
      g_cmdEndHook();
    } else {
      unitClose(unit);
      iocom.isi = unitno::kStandardInput;
      iocom.lcmdf = false;
      iocom.lwito[1] = true;
    }
    line.clear();
    return false;
  }
  if (unit == unitno::kStandardInput && unitInputEnded(unitno::kStandardInput)) {
    // What must be finished is finished first (an open plot is closed); a
    // question of that closing takes the end as an empty answer.
    if (g_endOfInputHook && g_endOfInputHook()) {
      line.clear();
      return true;
    }
    stopAtEndOfInput();
  }
  // A line too long was refused: the question is asked again.
  line.clear();
  return false;
}

bool readPause(int unit) {
  std::string rec;
  return unitRead(unit, rec);
}

void stopAtEndOfInput() {
  if (consoleFailed()) {
    // Said where it can still be seen.
    std::cerr << Line("THE CONSOLE OUTPUT COULD NOT BE WRITTEN ==> STOPPING EXECUTION").str()
              << std::endl;
  } else {
    unitWrite(iocom.ieo, Line("END OF INPUT ON THE KEYBOARD ==> STOPPING EXECUTION"));
    if (!keyboardWhy().empty()) unitWrite(iocom.ieo, reasonLine(keyboardWhy()));
  }
  stopRun(1);
}

void unitCloseAll() {
  std::vector<int> units;
  for (auto& kv : unitTable()) units.push_back(kv.first);
  for (int u : units) {
    const std::string path = unitPath(u);
    if (unitClose(u)) continue;
    unitWrite(iocom.ieo, Line("THE FILE COULD NOT BE WRITTEN:").a(path));
    unitWrite(iocom.ieo, Line("====> DATA ARE UNSAVED"));
  }
  consoleFlush();
}

void stopRun(int status) {
  dropUnfinished();
  unitCloseAll();
  if (g_outputFailed && (status == 0 || status == 1)) status = kStatusOutputFailed;
  std::cout.flush();
  std::fflush(nullptr);
  std::exit(status);
}

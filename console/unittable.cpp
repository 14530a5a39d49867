// The unit table: connecting a unit to its file, closing it, and what a
// refused connect says.
#include "console/unit_internal.h"

#include <utility>

#include "console/unitnumbers.h"

namespace {

// The note of the last connect for writing (unitTakeConnectNote).
std::vector<Line> g_note;
// Why the last connect failed, in the system's words (unitConnectReason).
std::string g_why;

// The console units never have table entries: a connect of them is refused, while unitIsConnected
// and unitGood count them as always there.
bool isConsole(int unit) {
  return unit == unitno::kStandardInput || unit == unitno::kStandardOutput;
}

}  // namespace

// Built at first use; pointers into it stay valid only while their entry is not erased, because
// map nodes do not move.
std::map<int, UnitEntry>& unitTable() {
  static std::map<int, UnitEntry> units;
  return units;
}

bool unitRefuse(const std::string& why) {
  g_why = why;
  return false;
}

void unitSetConnectNote(std::vector<Line> note) { g_note = std::move(note); }

// The note and reason are cleared first, so after a false return they speak of this connect only;
// a console unit gets false with both empty. The unit's old entry is closed before the new file is
// opened, so a reconnect to the same file is not taken for a second output, and a failed open
// leaves the unit unconnected.
bool unitConnect(int unit, const std::string& path, UnitMode mode) {
  g_note.clear();
  g_why.clear();
  if (isConsole(unit)) return false;
  unitClose(unit);
  UnitEntry c;
  c.path = path;
  c.mode = mode;
  if (mode == UnitMode::Read) {
    if (!unitOpenRead(c)) return false;
  } else {
    if (!unitOpenWrite(c)) return false;
  }
  // The cached write entries are dropped before the table changes, so the next write looks the
  // unit up again.
  unitForgetWriteEntries();
  unitTable()[unit] = std::move(c);
  return true;
}

// An unconnected unit closes with true; only a write unit can report a failure.
bool unitClose(int unit) {
  unitForgetWriteEntries();
  auto it = unitTable().find(unit);
  if (it == unitTable().end()) return true;
  bool ok = true;
  if (it->second.mode == UnitMode::Read) {
    if (it->second.stream) it->second.stream->close();
  } else {
    ok = unitCloseWrite(it->second);
  }
  unitTable().erase(it);
  return ok;
}

void unitDiscard(int unit) {
  auto it = unitTable().find(unit);
  if (it == unitTable().end()) return;
  // A write unit marked failed closes with false: its block is not sent, and a temporary, if any,
  // is removed rather than renamed, so the file at its name stays as it was.
  if (it->second.mode != UnitMode::Read) it->second.failed = true;
  unitClose(unit);
}

std::vector<Line> unitTakeConnectNote() {
  std::vector<Line> note;
  // The swap hands the note over and leaves it empty, so a second take yields nothing.
  note.swap(g_note);
  return note;
}

std::string unitConnectReason() { return g_why; }

Line reasonLine(const std::string& why) { return Line("  (" + why + ")"); }

bool unitIsConnected(int unit) { return isConsole(unit) || unitTable().count(unit) != 0; }

std::string unitPath(int unit) {
  auto it = unitTable().find(unit);
  return it == unitTable().end() ? std::string() : it->second.path;
}

bool unitGood(int unit) {
  auto it = unitTable().find(unit);
  if (it == unitTable().end()) return isConsole(unit);
  return !it->second.failed;
}

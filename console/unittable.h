// The unit table: the entry of each file unit that is connected, and the
// note and reason of a refused connect. Only the unit sources include it
// (console/unitread.cpp, console/unitwrite.cpp, console/unitend.cpp);
// callers connect and close units through console/unitio.h.
#pragma once

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/fields.h"
#include "console/linesource.h"
#include "console/unitio.h"

// A connected file unit.
struct UnitEntry {
  std::string path;
  UnitMode mode;
  std::unique_ptr<std::fstream> stream;  // read units (none for bytes in memory)
  // Write and append units: the file descriptor, the block being gathered,
  // the file itself (`path` with its links followed) and the temporary file
  // that is renamed over it once the whole file is written ("" when the
  // file is written directly).
  int fd = -1;
  std::string target;
  std::string tmp;
  std::vector<char> buf;
  size_t used = 0;
  bool failed = false;
  // The file's identity, to refuse it to a second output (0: none to guard).
  unsigned long long device = 0, inode = 0;
  std::string what;  // what the output holds (unitDescribe)
  // What a write unit does to its name: writes to it directly (a device, a
  // pipe, a descriptor, an appended file), replaces the old file there, or
  // makes a new one.
  enum class Name { Direct, Old, New } name = Name::Direct;
  // Complete only at its close: what it is called in the note of its drop
  // ("" when it is complete at every record).
  std::string completeAtClose;
  std::unique_ptr<LineSource> lines;  // read units only
};

// The connected units by number (never units 5 and 6, the console). An
// entry stays at its place until it is erased.
std::map<int, UnitEntry>& unitTable();

// Refuses a connect for the system's reason `why` (unitConnectReason);
// returns false.
bool unitRefuse(const std::string& why);
// Sets the note of a connect for writing (unitTakeConnectNote).
void unitSetConnectNote(std::vector<Line> note);

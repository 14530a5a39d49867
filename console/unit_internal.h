// What the file units' sources share: the unit table with the entry of each
// connected unit, the opening and closing of read and write units, the
// failed outputs counted for the end of the run, and the console's units 5
// (the keyboard) and 6 (the screen) behind unitRead and unitWrite.
//
// Included by the unit sources only; callers connect, read, write and end
// the run through console/unitio.h.
//   console/unittable.cpp    the table (unitTable), a refused connect's
//                            reason and note (unitRefuse, unitSetConnectNote)
//   console/unitread.cpp     the opening of a read unit (unitOpenRead)
//   console/unitwrite.cpp    the opening and closing of a write unit
//                            (unitOpenWrite, unitCloseWrite,
//                            unitForgetWriteEntries)
//   console/unitconsole.cpp  the console's units (consoleWriteLine ...
//                            keyboardWhy)
//   console/unitend.cpp      a failed output of the run
//                            (unitNoteOutputFailed)
#pragma once

#include <cstddef>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/fields.h"
#include "console/linesource.h"
#include "console/unitio.h"

// ---- The unit table (console/unittable.cpp)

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

// ---- Read units (console/unitread.cpp)

// Opens the file `c.path` for reading, or the file held in memory by that
// name, and gives the entry its line source. False when the file cannot be
// read (unitConnectReason then says why).
bool unitOpenRead(UnitEntry& c);

// ---- Write units (console/unitwrite.cpp)

// Opens `c.path` for writing or appending, as `c.mode` says (see
// unitConnect), and gives the entry its block. False when the name is
// refused (unitConnectReason or unitTakeConnectNote then says why).
bool unitOpenWrite(UnitEntry& c);
// Closes a write unit: its last block, its descriptor, then the temporary
// renamed over the file, or removed when anything failed (the run then
// counts a failed output). False when anything failed.
bool unitCloseWrite(UnitEntry& c);
// Forgets the entries of the units written last (an entry of the table is
// about to be added, replaced or erased).
void unitForgetWriteEntries();

// ---- The console's units (console/unitconsole.cpp)

// Writes the line [p, p+n) and a line feed to the screen, the degree and
// section bytes shown as UTF-8; false once the console output has failed.
bool consoleWriteLine(const char* p, size_t n);
// Sends what was written to the screen on.
void consoleFlush();
// Sends what was written to the screen on; true once the console output
// could not be written (then the keyboard counts as ended).
bool consoleLost();
// True once the console output could not be written.
bool consoleFailed();

// Reads one line of the keyboard, left in its buffer until the next read
// (see unitReadView); false at its end, or for a line too long, which is
// refused with a message.
bool keyboardReadLine(const char*& data, size_t& size);
// True when the last read of the keyboard met its end, or once the console
// output could not be written.
bool keyboardEnded();
// Why the keyboard (the process's standard input) could not be read, in the
// system's words; "" while it could, or when it merely ended.
const std::string& keyboardWhy();

// ---- The end of the run (console/unitend.cpp)

// An output file of the run could not be written (a failed close or a
// discarded unit): the run ends with kStatusOutputFailed. Called by the
// close of a write unit.
void unitNoteOutputFailed();

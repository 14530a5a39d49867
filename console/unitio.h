// File units: the small integers by which the program names what it reads
// and writes (console/unitnumbers.h names each). Unit 5 is the standard
// input, 6 the standard output; every other unit is a file connected by the
// file opener.
//
// Texts are single bytes inside the program. On the console (unit 6) the two
// bytes above 127 that the program writes, 0xA1 (degree sign) and 0xA4
// (section sign), are shown as UTF-8; files keep the bytes as they are.
//
// The unit sources declare what they share in console/unit_internal.h; which
// source defines what (the sections below follow it):
//   console/unittable.cpp    connecting and closing units
//   console/unitwrite.cpp    writing records, output through a temporary
//   console/unitread.cpp     reading records of files
//   console/unitconsole.cpp  the console's units 5 and 6 behind both
//   console/unitend.cpp      the end of the input and of the run
// What only tests and fuzz targets use is declared in
// console/unitio_testing.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A console line (console/fields.h).
class Line;

// ---- Connecting and closing (console/unittable.cpp)

// How a unit is connected to its file.
enum class UnitMode { Read, Write, Append };

// Connects `unit` to the file `path`. Returns false when the file cannot be
// opened; the unit is then not connected. A unit already connected is closed
// first. Output is gathered in large blocks.
//
// Read mode: a file that is missing, unreadable or a directory is refused
// (unitConnectReason says why).
//
// Write mode. The name is followed through every symbolic link to the file
// itself. An ordinary file (or a new name) is written to a temporary file
// beside it, named ".NAME.mecsel-XXXXXX", which replaces it, with the file's
// permissions, only when the close succeeds: a failed write leaves the old
// file as it was. A new name is taken only then, by the complete file:
// nothing stands at it while the file is written, so nothing is ever removed
// from it. A name that cannot be written (a directory, a file the user may
// not write, a missing directory, a name too long, a loop of links) is
// refused, and unitConnectReason says why. When no temporary can be made there
// (a directory the user may not write to, a full disk), an existing file is
// not touched: the unit is connected, but every write to it fails, and
// unitTakeConnectNote says why. A file that is already open for another output
// (or is the console's own file) is not opened. Devices, pipes and the
// process's own descriptors (/dev/stdout, /dev/fd/N) are written directly,
// never truncated.
bool unitConnect(int unit, const std::string& path, UnitMode mode);
// Why the last unitConnect for writing refused the file (not opened, or
// opened with every write failing): lines for the console, handed out once;
// none when there is nothing to say.
std::vector<Line> unitTakeConnectNote();
// Why the last unitConnect refused its file, in the system's words
// ("Permission denied", "Is a directory", ...); "" when it did not, or when
// its note (unitTakeConnectNote) says why.
std::string unitConnectReason();
// A reason as the console shows it under the line it explains:
// "  (<reason>)".
Line reasonLine(const std::string& why);
// Closes the file connected to `unit`; returns false when a write to it had
// failed (or the close itself, or the replacing of the old file, failed).
// Closing an unconnected unit is a no-op that returns true.
bool unitClose(int unit);
// Closes `unit` after a failed write: a file written through a temporary is
// left as it was before the unit was connected.
void unitDiscard(int unit);
// True for units 5 and 6 and for a unit connected to a file.
bool unitIsConnected(int unit);
// The path a unit is connected to ("" when not connected).
std::string unitPath(int unit);
// True while no write to `unit` has failed since it was connected.
bool unitGood(int unit);

// ---- Writing (console/unitwrite.cpp; the console in console/unitconsole.cpp)

// What the output on `unit` holds, for the note that refuses a second
// output to the same file.
void unitDescribe(int unit, const std::string& what);
// Marks the output on `unit` as complete only once its writer closes it (a
// plot, whose last page and trailer are written by its close). Should the
// run stop while it is still open (an error stop), it is dropped as
// unitDiscard drops it: the old file at its name is kept, a new name is not
// made. The console then says so, naming it by `what` ("PLOT"). The mark
// goes with the unit's close.
void unitCompleteOnlyAtClose(int unit, const std::string& what);
// What stays at the name of the output on `unit` should it not be written
// whole (a failed write or close, a drop): "THE OLD FILE IS KEPT", "NO FILE
// IS MADE", or "WHAT WAS SENT IS INCOMPLETE" for an output written directly
// (a device, a pipe, an appended file); "" for a unit not connected for
// writing.
std::string unitLeftIfNotWhole(int unit);

// Writes one record (a line feed is added). Returns false when the write
// failed or the unit is not connected.
bool unitWrite(int unit, const std::string& record);
// The same for a console line.
bool unitWrite(int unit, const Line& line);
// The same for the record [p, p+n), without a temporary.
bool unitWriteBytes(int unit, const char* p, size_t n);
// A record written straight into the output block of write unit `unit`:
// unitLineRoom gives the place for at most `room` bytes (nullptr when the
// unit cannot take them there: the console, a unit not open for writing, a
// failed output; the caller then writes with unitWriteBytes), and
// unitEndLine ends the record at `end` (a line feed is added), before any
// other write.
char* unitLineRoom(int unit, size_t room);
void unitEndLine(char* end);
// A record built by `build(p)` (which returns the end of what it wrote, or
// nullptr when it writes nothing) straight in the block of `unit`, or in a
// buffer where the block cannot take it. `build` changes at most `Room`
// bytes from p; a Room larger than that buffer (kUnitBuiltMax) does not
// compile. False when nothing was built.
constexpr size_t kUnitBuiltMax = 128;
template <size_t Room, class Build>
bool unitWriteBuilt(int unit, Build build) {
  char buf[kUnitBuiltMax];
  static_assert(Room <= sizeof buf, "a built record fits in the buffer it may be built in");
  char* const line = unitLineRoom(unit, Room);
  char* const end = build(line ? line : buf);
  if (!end) return false;
  if (line)
    unitEndLine(end);
  else
    unitWriteBytes(unit, buf, static_cast<size_t>(end - buf));
  return true;
}
// Sends the gathered output of `unit` to its file (not to the disk).
void unitFlush(int unit);

// ---- Reading (console/unitread.cpp; the keyboard in console/unitconsole.cpp)

// The longest line that a unit hands out (its line end not counted). In a
// file, a longer line is a read failure as soon as that length is passed:
// the file is read no further. On the keyboard (unit 5) and in a file of
// answers (unitTakeAnswers), a longer line is passed over as it arrives,
// without being kept, and refused with a message that names it; the next
// read goes on after it.
constexpr size_t kUnitLineMax = 65536;

// Reads one record without its line end. In a file, a line ends at a line
// feed, at a carriage return followed by a line feed (one line end), or at a
// carriage return alone. On the keyboard and in a file of answers, only a
// line feed ends a line, and a carriage return just before it is dropped.
// Returns false at end of input, when the unit cannot be read
// (unitReadFailed then tells the two apart for a file) or when a line of the
// keyboard or of a file of answers was refused (unitInputEnded then tells it
// from the end of input). The console is flushed before every read of the
// keyboard.
bool unitRead(int unit, std::string& record);
// Reads the file connected to `unit` as answers (a command file) from its
// first line on: its lines end as the keyboard's do, and a line too long is
// refused as the keyboard refuses one, named by its number.
void unitTakeAnswers(int unit);
// The same without a copy: the record is left in the unit's buffer, valid
// until the next read, rewind or close of the unit.
bool unitReadView(int unit, const char*& data, size_t& size);
// True when the last read of file `unit` failed (a line longer than
// kUnitLineMax, or the file could not be read); it stays so until the unit
// is rewound. False at a plain end of file.
bool unitReadFailed(int unit);
// Moves a read unit back to its first record.
bool unitRewind(int unit);
// True when the last read of `unit` met the end of its input (for unit 5, the
// keyboard, which also counts as ended once the console output could not be
// written; for a file, its end). Asking does not read anything.
bool unitInputEnded(int unit);

// ---- The end of the input and of the run (console/unitend.cpp)

// Reads the answer to a prompt from `unit` (the standard input unit
// `iocom.isi`, or the error input unit for the stop questions). End of input
// is handled here, once for every prompt: at the end of a command file the
// command file is left (as its exit command does) and false is returned, so
// that the prompt asks its question again, now from the keyboard; at the end
// of the keyboard input (or once the console output could not be written)
// the end-of-input hook finishes what must be finished, and the run then
// ends in an orderly way (stopAtEndOfInput). A line too long, of the
// keyboard or of a command file, is refused (unitRead says so) and false is
// returned: the question is asked again, and the next line answers it.
bool readAnswerLine(int unit, std::string& line);
// A RETURN pause reads one line of `unit`; false at end of input (the pause
// then simply returns).
bool readPause(int unit);

// Ends the run: drops every output still open that is complete only at its
// close (unitCompleteOnlyAtClose), saying so; flushes and closes every other
// file and exits with `status`, or with kStatusOutputFailed when `status` is
// 0 or 1 (a quit, or the end of the keyboard input) and an output file of the
// run could not be written (a dropped one among them).
constexpr int kStatusOutputFailed = 3;
[[noreturn]] void stopRun(int status);
// Hook set by the command-file code: called when the active command file
// reaches its end, to switch the standard input back to the keyboard.
void setCommandFileEndHook(void (*hook)());
// Hook set by the plot library: called when the keyboard input has ended at
// a prompt, before the run ends, so that an open plot is closed as its close
// command closes it. It returns true for a question of that closing (its
// RETURN pause), which then takes the end as an empty answer: the closing
// goes on, and ends the run itself with stopAtEndOfInput.
void setEndOfInputHook(bool (*hook)());
// The end of the run at the end of the keyboard input: "END OF INPUT ON THE
// KEYBOARD ==> STOPPING EXECUTION" (when the console output failed, a line
// on the standard error instead), then stopRun(1).
[[noreturn]] void stopAtEndOfInput();

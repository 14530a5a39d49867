// The console's units, 5 (the keyboard) and 6 (the screen), behind
// unitRead and unitWrite: what the other unit sources (console/unitread.cpp,
// console/unitwrite.cpp, console/unitend.cpp) ask of them. Callers read and
// write through console/unitio.h.
#pragma once

#include <cstddef>
#include <string>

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

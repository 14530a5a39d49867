// The console's units: the keyboard's lines and the screen's, on the
// process's standard streams or on streams a test puts in their place.
#include "console/unit_internal.h"

#include <cstring>
#include <iostream>

#include "console/iocom.h"
#include "console/linesource.h"
#include "console/platform_files.h"
#include "console/unitio.h"
#include "console/unitio_testing.h"

namespace {

std::istream* g_in = nullptr;
std::ostream* g_out = nullptr;
// The console output could not be written (a pipe whose reader has gone, a
// full disk under a redirected console): the keyboard counts as ended.
bool g_consoleFailed = false;
// Why the keyboard (the process's standard input) could not be read, in the
// system's words; "" while it could, or merely ended.
std::string g_keyboardWhy;

std::istream& conIn() { return g_in ? *g_in : std::cin; }
std::ostream& conOut() { return g_out ? *g_out : std::cout; }

// Writes a line's bytes to the console, which shows the degree and section
// bytes as UTF-8; the runs between them go out as they are.
void toConsole(std::ostream& o, const char* p, size_t n) {
  while (n > 0) {
    const void* deg = std::memchr(p, 0xA1, n);
    const void* sec = std::memchr(p, 0xA4, n);
    const char* at = static_cast<const char*>(deg && (!sec || deg < sec) ? deg : sec);
    if (!at) {
      o.write(p, static_cast<std::streamsize>(n));
      return;
    }
    o.write(p, at - p);
    o.write(*at == '\xA1' ? "\xC2\xB0" : "\xC2\xA7", 2);
    n -= static_cast<size_t>(at - p) + 1;
    p = at + 1;
  }
}

// The keyboard's lines (unit 5), read from the console stream in effect.
LineSource& keyboard() {
  static LineSource k(LineSource::Kind::Keyboard);
  return k;
}

}  // namespace

void consoleSetStreams(std::istream* in, std::ostream* out) {
  g_in = in;
  g_out = out;
  g_consoleFailed = false;
  g_keyboardWhy.clear();
  keyboard().rewind();
}

bool consoleWriteLine(const char* p, size_t n) {
  std::ostream& o = conOut();
  toConsole(o, p, n);
  o.put('\n');
  return static_cast<bool>(o);
}

void consoleFlush() { conOut().flush(); }

bool consoleLost() {
  if (!g_consoleFailed) {
    std::ostream& o = conOut();
    o.flush();
    if (!o) g_consoleFailed = true;
  }
  return g_consoleFailed;
}

bool consoleFailed() { return g_consoleFailed; }

bool keyboardReadLine(const char*& data, size_t& size) {
  // Whatever was written is on the screen before the program waits; a
  // console that cannot take it ends the keyboard's input.
  if (consoleLost()) return false;
  LineSource& k = keyboard();
  // Each read starts afresh: nothing is held back after a line, and a
  // keyboard may give more after an end of input.
  k.rewind();
  if (k.next(conIn().rdbuf(), data, size)) return true;
  // A standard input that cannot be read (a directory, a descriptor not
  // open for reading) ends as an empty one does; the reason is kept for the
  // end of the run.
  if (!g_in && g_keyboardWhy.empty()) g_keyboardWhy = platformStandardInputError();
  if (k.refused())
    unitWrite(iocom.ieo, Line("LINE OF MORE THAN").i(static_cast<int64_t>(kUnitLineMax), 5)
                             .a("CHARACTERS ON THE KEYBOARD ==> LINE REFUSED"));
  return false;
}

bool keyboardEnded() { return g_consoleFailed || keyboard().ended(); }

const std::string& keyboardWhy() { return g_keyboardWhy; }

// Test support: a program of the build run on a standard input that is
// streamed to it (a pipe fed as the program reads, or a device such as
// /dev/zero), with its peak memory measured.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"

// A piece of the standard input: `text` sent `times` times in a row, so that
// hundreds of megabytes of input cost the test no memory of its own.
struct InputPiece {
  std::string text;
  size_t times = 1;
};

struct StreamedRun {
  ProgramRun run;       // exit status (-1 when killed) and output
  long maxRssKiB = -1;  // the program's peak resident memory
  bool killed = false;  // still running after the time limit, and killed
};

// Runs `exe` in `dir` with its standard input a pipe through which the
// pieces are sent, then closed. The program is killed after `seconds`.
StreamedRun runProgramPiped(const std::string& exe, const std::string& dir,
                            const std::vector<InputPiece>& input, int seconds);
// The same with the standard input read from the file `inputPath`.
StreamedRun runProgramFrom(const std::string& exe, const std::string& dir,
                           const std::string& inputPath, int seconds);

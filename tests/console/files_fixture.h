// Helpers of the file opener, registry and command-file tests.
#pragma once

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "console/unitio.h"
#include "console/unitio_testing.h"
#include "tests/support/console_capture.h"

inline void writeText(const std::string& path, const std::string& content) {
  std::ofstream f(path, std::ios::binary);
  f << content;
}

// For death tests: the console writes to the standard error, which the death
// test matches, and reads `input` as the keyboard.
class DeathConsole {
 public:
  explicit DeathConsole(const std::string& input) : in_(input) {
    iocom = Iocom();
    unitResetOutputFailed();
    consoleSetStreams(&in_, &std::cerr);
  }

 private:
  std::istringstream in_;
};

// A command file made the standard input on `unit`, as a started command
// file leaves the standard-unit block.
inline bool startCommandFile(int unit, const std::string& path) {
  if (!unitConnect(unit, path, UnitMode::Read)) return false;
  iocom.isi = unit;
  iocom.lcmdf = true;
  iocom.lwito[1] = false;
  return true;
}

/*
 * Wires fuzz targets to in-memory input and a throwaway console. It also gives each process its
 * own working directory, which is removed at exit.
 */
#include "tests/support/fuzz_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <system_error>

#include "console/iocom.h"
#include "console/unitio.h"
#include "console/unitio_testing.h"

void fuzzMemoryFile(const uint8_t* data, size_t size, const char* name) {
  unitSetMemoryFile(name, reinterpret_cast<const char*>(data), size);
}

namespace {

// A function-local static, so the atexit handler can still find the path after fuzzEnterTempDir
// returns.
std::string& tempDir() {
  static std::string dir;
  return dir;
}

void removeTempDir() {
  std::error_code ec;
  std::filesystem::remove_all(tempDir(), ec);
}

}  // namespace

void fuzzEnterTempDir(const std::string& tag) {
  struct stat st;
  const char* given = std::getenv("MECSEL_FUZZ_DIR");
  const std::string base = given && *given                                          ? given
                           : stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm"
                                                                                : "/tmp";
  // The process id keeps parallel fuzz jobs with the same tag apart; mkdtemp fills in the Xs in
  // place, in the string's own buffer.
  std::string dir = base + "/mecsel-fuzz-" + tag + "-" + std::to_string(getpid()) + "-XXXXXX";
  // A target cannot run without its directory, so the process stops at once.
  if (mkdtemp(&dir[0]) == nullptr || chdir(dir.c_str()) != 0) __builtin_trap();
  tempDir() = dir;
  std::atexit(removeTempDir);
}

FuzzConsole::FuzzConsole(const std::string& answers, bool lessOutput) : in_(answers) {
  // MECSEL_FUZZ_CONSOLE=1 shows the console on the standard error, to see
  // what a target does with an input.
  static const bool show = std::getenv("MECSEL_FUZZ_CONSOLE") != nullptr;
  // The environment is read only once per process, when the first console is made.
  consoleSetStreams(&in_, show ? static_cast<std::ostream*>(&std::cerr) : &out_);
  iocom = Iocom();
  iocom.lpause = false;
  if (lessOutput) iocom.lwito[1] = false;
}

FuzzConsole::~FuzzConsole() {
  unitCloseAll();
  consoleSetStreams(nullptr, nullptr);
}

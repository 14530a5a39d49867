#include "tests/support/fuzz_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "console/iocom.h"
#include "console/unitio.h"

std::string fuzzTempPath(const std::string& tag) {
  return "/tmp/mecsel-fuzz-" + tag + "-" + std::to_string(getpid()) + ".txt";
}

void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void fuzzEnterTempDir(const std::string& tag) {
  std::string dir = "/tmp/mecsel-fuzz-" + tag + "-" + std::to_string(getpid()) + "-XXXXXX";
  if (mkdtemp(&dir[0]) == nullptr || chdir(dir.c_str()) != 0) __builtin_trap();
}

FuzzConsole::FuzzConsole(const std::string& answers) : in_(answers) {
  consoleSetStreams(&in_, &out_);
  iocom = Iocom();
  iocom.lpause = false;
}

FuzzConsole::~FuzzConsole() {
  unitCloseAll();
  consoleSetStreams(nullptr, nullptr);
}

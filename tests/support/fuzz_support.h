// Set-up shared by the fuzz targets: the input written to a file, the
// console on strings, a working directory of the run's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

// A file of this run: /tmp/mecsel-fuzz-<tag>-<process id>.txt.
std::string fuzzTempPath(const std::string& tag);

// Writes `size` bytes to `path`, replacing the file.
void fuzzWriteFile(const std::string& path, const uint8_t* data, size_t size);

// Makes a fresh directory /tmp/mecsel-fuzz-<tag>-<process id>-XXXXXX and
// makes it the working directory; traps when it cannot.
void fuzzEnterTempDir(const std::string& tag);

// While alive, the console reads `answers` and writes into a buffer that
// nobody reads; the standard-unit block is fresh and pauses do not wait. At
// the end every unit is closed and the console is back on the terminal.
class FuzzConsole;

// Runs `setUp` on the first call from its call site only, with the console
// quiet (every call site passes its own lambda, so each has its own flag).
template <class F>
void fuzzSetUpOnce(F&& setUp);

class FuzzConsole {
 public:
  explicit FuzzConsole(const std::string& answers = "");
  ~FuzzConsole();
  FuzzConsole(const FuzzConsole&) = delete;
  FuzzConsole& operator=(const FuzzConsole&) = delete;

 private:
  std::istringstream in_;
  std::ostringstream out_;
};

template <class F>
void fuzzSetUpOnce(F&& setUp) {
  static bool done = false;
  if (done) return;
  done = true;
  FuzzConsole quiet;
  setUp();
}

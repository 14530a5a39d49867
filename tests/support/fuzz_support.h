// Set-up shared by the fuzz targets: the input held in memory as the file
// the reader opens, the console on strings, a working directory of the run's
// own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <streambuf>
#include <string>

// The name under which the input is read: the readers open it as they open
// any file, and read it from memory through the same line reading. A whole
// path (the file chooser makes typed names whole) that is not on the disk.
inline constexpr const char* kFuzzInputName = "/mecsel-fuzz/input.txt";

// Makes [data, data + size) the file `name` (kFuzzInputName by default) for
// the readers, without the file system. The bytes must stay valid while the
// readers run (libFuzzer's input does, for the call).
void fuzzMemoryFile(const uint8_t* data, size_t size, const char* name = kFuzzInputName);

// Makes a fresh directory mecsel-fuzz-<tag>-<process id>-XXXXXX in
// $MECSEL_FUZZ_DIR when set, else in memory under /dev/shm where there is
// one, else in /tmp, and makes it the working directory; traps when it
// cannot. The directory is removed when the process exits normally.
void fuzzEnterTempDir(const std::string& tag);

// While alive, the console reads `answers` and writes into a sink that keeps
// nothing; the standard-unit block is fresh and pauses do not wait. With
// `lessOutput`, the output level is the one of a command file (menu bodies,
// rules and default lines not shown): the same reading, at less cost. At the
// end every unit is closed and the console is back on the terminal. With
// MECSEL_FUZZ_CONSOLE set in the environment, the console goes to the
// standard error instead (to see what a target does with one input).
class FuzzConsole;

// Runs `setUp` on the first call from its call site only, with the console
// quiet (every call site passes its own lambda, so each has its own flag).
template <class F>
void fuzzSetUpOnce(F&& setUp);

class FuzzConsole {
 public:
  explicit FuzzConsole(const std::string& answers = "", bool lessOutput = false);
  ~FuzzConsole();
  FuzzConsole(const FuzzConsole&) = delete;
  FuzzConsole& operator=(const FuzzConsole&) = delete;

 private:
  // Console output that goes nowhere, through one small buffer.
  class Sink : public std::streambuf {
   public:
    Sink() { setp(buf_, buf_ + sizeof buf_); }

   protected:
    int_type overflow(int_type c) override {
      setp(buf_, buf_ + sizeof buf_);
      return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }

   private:
    char buf_[4096];
  };

  std::istringstream in_;
  Sink sink_;
  std::ostream out_{&sink_};
};

template <class F>
void fuzzSetUpOnce(F&& setUp) {
  static bool done = false;
  if (done) return;
  done = true;
  FuzzConsole quiet;
  setUp();
}

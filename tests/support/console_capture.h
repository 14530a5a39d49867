// Test support: console code run against string streams, the searches of
// what it printed, files and temporary directories, runs of the programs.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// While alive, the console units read `input` and write into a buffer; the
// standard-unit block is set up afresh (without printing). One capture at a
// time: a second one made while another is alive fails the test (its end
// would take the console from the first), so a test of a ConsoleTest
// fixture uses the fixture's capture (ConsoleTest::quietly).
class ConsoleCapture {
 public:
  explicit ConsoleCapture(const std::string& input = "");
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;
  // As if made afresh on `input`: every unit closed, the standard-unit block
  // set up afresh, what was printed forgotten.
  void restart(const std::string& input);
  // Closes every unit and gives the console its own streams back; the
  // standard-unit block is set up afresh (the destructor does the same).
  void end();
  // Everything written to the console so far.
  std::string text() const { return out_.str(); }
  // The console output split into lines (without line feeds).
  std::vector<std::string> lines() const;
  void clear() { out_.str(""); }
  // How many characters were written to the console so far.
  size_t size() { return static_cast<size_t>(out_.tellp()); }
  // Appends more keyboard input.
  void feed(const std::string& more);

 private:
  std::istringstream in_;
  std::ostringstream out_;
  static int alive_;  // captures alive (0 or 1)
};

// While alive, the working directory is a fresh temporary directory (made
// by makeTempDir); the one before is the working directory again at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return dir_; }
  // False when the directory could not be made or entered.
  bool entered() const { return entered_; }

 private:
  std::string old_;
  std::string dir_;
  bool entered_ = false;
};

// Copies a file of the tests' data folder (e.g. "catalogue/fpfit3.txt") into
// `dir` under its own name.
void copyTestData(const std::string& dir, const std::string& rel);

// Searches of captured console lines (exact, whole lines).
// Index of the first line equal to `line` at or after `from`, or -1.
int findLine(const std::vector<std::string>& lines, const std::string& line, int from = 0);
bool hasLine(const std::vector<std::string>& lines, const std::string& line);
// How many lines equal `line`.
int countLine(const std::vector<std::string>& lines, const std::string& line);
// Every line of `want` stands among `lines` (the failure names the first
// missing one).
::testing::AssertionResult hasLines(const std::vector<std::string>& lines,
                                    const std::vector<std::string>& want);
// Expects `block` as consecutive lines of `lines`, from the first place at
// or after `from` where its first line stands; returns that place, or -1
// (a failure) when the first line is missing.
int expectBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block,
                int from = 0);

// How many times `what` stands in `text` (occurrences may overlap).
int countOf(const std::string& text, const std::string& what);

// The pieces of `s` between the separators `sep`; a final separator ends the
// last piece, and a last piece without one is still a piece.
std::vector<std::string> splitAt(const std::string& s, char sep);
// Text split at its line feeds (a last line without one is still a line).
std::vector<std::string> splitLines(const std::string& s);

// Reads a whole file as bytes ("" when it cannot be read).
std::string readFileBytes(const std::string& path);
// The lines of a file, without their line feeds (none when it cannot be
// read).
std::vector<std::string> fileLines(const std::string& path);
// The names of the entries of directory `dir` (hidden ones too), sorted.
std::vector<std::string> fileNames(const std::string& dir);
// `v` sorted.
std::vector<std::string> sorted(std::vector<std::string> v);
// A fresh empty directory under the system's temporary directory ($TMPDIR,
// else /tmp). It is removed with all it holds when the test that made it
// ends, unless the test failed and MECSEL_KEEP_TEMP is set in the
// environment (the directory is then named on the standard error).
std::string makeTempDir();

// Runs a program of the build in `dir` with `input` as its standard input.
struct ProgramRun {
  int status = -1;          // exit status (or -1 when it did not exit normally)
  std::string output;       // standard output and error, as bytes
  std::vector<std::string> lines() const;
};
// Limits of a program run: with `seconds` > 0 the program is killed after
// that many seconds and its output is cut at 64 MiB (a run that never ends
// then fails its test instead of hanging the suite); with `fileKiB` > 0 no
// file the program writes may grow beyond that many KiB (its console output
// included), and writes beyond it fail as on a full disk.
struct RunLimits {
  int seconds = 0;
  long fileKiB = 0;
};
ProgramRun runProgram(const std::string& exe, const std::string& dir, const std::string& input,
                      const RunLimits& limits = {});
// Path of an executable of the build, e.g. buildPath("program/mecsel").
std::string buildPath(const std::string& rel);
void writeFileBytes(const std::string& path, const std::string& bytes);

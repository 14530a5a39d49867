// What the end-to-end runs of answer streams share: the program, a run in a
// fresh folder holding test data files (from the keyboard, or a command file
// started there), a run that ended in step, and lines said in order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/console_capture.h"

namespace answers {

using Lines = std::vector<std::string>;

inline const std::string kExe = buildPath("program/mecsel");

// The keyboard's answers that start the command file cmd.txt, then RETURNs
// for the pauses of the file's warnings and errors, which the keyboard
// answers.
inline std::string viaCommandFile(int pauses) {
  return "\n5000\n5001\ncmd.txt\n" + std::string(pauses, '\n');
}

// A file of the run's folder: its name and its bytes.
struct File {
  std::string name;
  std::string bytes;
};

// A run of the program in a fresh folder (its name in `dir`) that holds
// copies of the test data files `data` (e.g. "catalogue/fpfit3.txt") and
// the files `made` (a command file cmd.txt, say).
inline ProgramRun runIn(std::string& dir, const std::vector<std::string>& data,
                        const std::vector<File>& made, const std::string& input) {
  dir = makeTempDir();
  for (const std::string& d : data) copyTestData(dir, d);
  for (const File& f : made) writeFileBytes(dir + "/" + f.name, f.bytes);
  return runProgram(kExe, dir, input, RunLimits{60});
}

// The run ended at its 9999 (status 0) before its answers ran out.
inline void expectInStep(const ProgramRun& r) {
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(countOf(r.output, "END OF INPUT"), 0) << r.output;
}

// The run waited for RETURN once only, at its start (the program header):
// no warning or error paused.
inline void expectOnlyTheStartUpPause(const ProgramRun& r) {
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1) << r.output;
  EXPECT_EQ(countOf(r.output, "@             HIT RETURN TO CONTINUE"), 1);
}

// Each line of `said` among the run's lines, each after the one before
// (from `from`); returns the place of the last, or -1 after a failure that
// names the first one missing.
inline int expectInOrder(const ProgramRun& r, const Lines& said, int from = 0) {
  const Lines l = r.lines();
  int at = from;
  for (const std::string& s : said) {
    at = findLine(l, s, at);
    if (at < 0) {
      ADD_FAILURE() << "missing in order: " << s << "\n" << r.output;
      return -1;
    }
  }
  return at;
}

}  // namespace answers

/*
 * Shells out to gs through popen and collects its merged output. It turns a read of a file on the
 * null device into a gtest assertion result.
 */
#include "tests/support/ghostscript.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

bool haveGhostscript() {
  // The PATH lookup runs only once; later calls reuse the answer.
  static const bool found = std::system("command -v gs > /dev/null 2>&1") == 0;
  return found;
}

int runGhostscript(const std::string& args, std::string& output) {
  const std::string cmd = "gs -q -dBATCH -dNOPAUSE -dSAFER " + args + " 2>&1";
  output.clear();
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) output += buf;
  const int st = pclose(p);
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

::testing::AssertionResult ghostscriptReads(const std::string& path, const std::string& args) {
  std::string out;
  const int st = runGhostscript("-sDEVICE=nullpage " + args + " '" + path + "'", out);
  if (st != 0)
    return ::testing::AssertionFailure() << "gs exit status " << st << " on " << path << "\n" << out;
  // An exit status of 0 is not enough on its own: an Error message in the output also fails the
  // check.
  if (out.find("Error") != std::string::npos)
    return ::testing::AssertionFailure() << "gs error on " << path << "\n" << out;
  return ::testing::AssertionSuccess();
}

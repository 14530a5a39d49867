// Ghostscript as the reader of the PostScript the tests write. A test that
// needs it starts its Ghostscript part with REQUIRE_GHOSTSCRIPT(): where
// Ghostscript is missing the test is reported as skipped (what it checked
// before that still counts).
#pragma once

#include <gtest/gtest.h>

#include <string>

// True when a `gs` command is on the PATH.
bool haveGhostscript();

// Runs `gs -q -dBATCH -dNOPAUSE -dSAFER <args>`; gives its exit status (-1
// when it did not exit normally) and its output (standard output and error).
int runGhostscript(const std::string& args, std::string& output);

// Ghostscript reads the file at `path` on the null device (plus `args`)
// with exit status 0 and no "Error" in its output; on failure the message
// holds the output.
::testing::AssertionResult ghostscriptReads(const std::string& path, const std::string& args = "");

#define REQUIRE_GHOSTSCRIPT() \
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript not found"

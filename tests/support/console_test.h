// The base of the test fixtures that run code on the console: the console
// reads its answers from a string and what it prints is kept, to be searched
// line by line or as text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/console_capture.h"

class ConsoleTest : public ::testing::Test {
 protected:
  // Whether warning and error tails wait for RETURN (reading an answer).
  enum class Pauses { Skip, Wait };

  // The console reads nothing; pauses do not wait.
  ConsoleTest();
  // Ends the console: units closed, console streams given back. A fixture
  // that overrides TearDown calls it where the console has to end.
  void TearDown() override;

  // A fresh console that reads `answers` (units closed, the standard-unit
  // block set up afresh, what was printed forgotten); whether a plot is
  // open is kept as it was.
  void input(const std::string& answers, Pauses pauses = Pauses::Skip);
  // Appends `more` to the answers not read yet and forgets what was printed
  // so far.
  void inputMore(const std::string& more);
  // Runs `f` (a set-up a test needs before its own dialogue) on a fresh
  // console that reads nothing, and forgets what it printed.
  template <class F>
  void quietly(F f) {
    input("");
    f();
    cap.clear();
  }

  // What was printed, as text and as lines without their line feeds.
  std::string text() const { return cap.text(); }
  std::vector<std::string> lines() const { return cap.lines(); }
  // Searches of the text: whether `s` stands in it, and how many times.
  bool has(const std::string& s) const { return text().find(s) != std::string::npos; }
  int count(const std::string& s) const { return countOf(text(), s); }
  // Searches of whole lines: whether `line` was printed, how many times,
  // the index of the first at or after line `from` (-1 when none).
  bool hasLine(const std::string& line) const { return ::hasLine(lines(), line); }
  int countLine(const std::string& line) const { return ::countLine(lines(), line); }
  int findLine(const std::string& line, int from = 0) const {
    return ::findLine(lines(), line, from);
  }
  // Expects `block` as consecutive lines from the first place at or after
  // `from` where its first line stands; returns that place, or -1 (a
  // failure) when the first line was not printed.
  int expectBlock(const std::vector<std::string>& block, int from = 0) const {
    return ::expectBlock(lines(), block, from);
  }
  // The same searches in other lines (a file's, lines kept from before).
  static bool hasLine(const std::vector<std::string>& l, const std::string& line) {
    return ::hasLine(l, line);
  }
  static int countLine(const std::vector<std::string>& l, const std::string& line) {
    return ::countLine(l, line);
  }
  static int findLine(const std::vector<std::string>& l, const std::string& line, int from = 0) {
    return ::findLine(l, line, from);
  }
  static int expectBlock(const std::vector<std::string>& l, const std::vector<std::string>& block,
                         int from = 0) {
    return ::expectBlock(l, block, from);
  }

  ConsoleCapture cap;
};

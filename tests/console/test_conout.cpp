/*
 * Tests of the con output helpers (single lines, rules, menus and the warning frame) and of the
 * setupmode predicates. Line output starts with a blank, while con::record writes its text as it
 * is. con::menu prints a three-line head built from a RoutineId, then a body, then optional exit
 * lines and a closing row of @, and prompts for a choice; a blank answer gives the default. The
 * last test lays out in one table what every setup mode means.
 */
#include <gtest/gtest.h>

#include "console/conout.h"
#include "console/iocom.h"
#include "console/setupmode.h"
#include "tests/support/console_capture.h"

namespace {

using Lines = std::vector<std::string>;
const std::string kAt = " " + std::string(50, '@');
const std::string kHead2 = " @" + std::string(49, '=');
const std::string kDash = " " + std::string(43, '-');
// Name, version and date of a routine; of these, the menu head shows the name, padded to 11
// characters.
const RoutineId kId("sdemo", " 1.0", "2020-01-01");
// "@ subroutine" and the name padded to 11 characters, each after a blank.
const std::string kHead1 = " @ subroutine sdemo      ";

// The first n console lines (the prompt that follows a menu is tested with
// the prompts).
Lines firstLines(const ConsoleCapture& cap, size_t n) {
  // Cuts off the lines after n, so the prompt lines that follow a menu do not affect the
  // comparison.
  Lines l = cap.lines();
  if (l.size() > n) l.resize(n);
  return l;
}

TEST(ConsoleKit, ThreeWaysToWriteALine) {
  ConsoleCapture cap;
  // Line gets a leading blank and .i(7, 3) adds a blank and 7 in a width of 3, giving " ab   7".
  // An empty record gives an empty line, and Line() gives "" too.
  con::out(Line("ab").i(7, 3));
  con::text("ab");
  con::record("ab");
  con::record("");
  con::lines({Line("x"), Line()});
  EXPECT_EQ(cap.lines(), (Lines{" ab   7", " ab", "ab", "", " x", ""}));
}

TEST(ConsoleKit, Rules) {
  ConsoleCapture cap;
  // The default rule is a blank and 43 dashes; a width of 0 leaves only the blank.
  EXPECT_EQ(con::rule().str(), kDash);
  EXPECT_EQ(con::rule('=', 3).str(), " ===");
  EXPECT_EQ(con::rule('*', 0).str(), " ");
  con::writeRule('@', 5);
  con::writeRule();
  EXPECT_EQ(cap.lines(), (Lines{" @@@@@", kDash}));
}

TEST(ConsoleKit, MenuWithTheUsualExit) {
  ConsoleCapture cap("7\n");
  // The default end adds a dash rule, an EXIT ...99 line and the closing @ row.
  const int32_t c = con::menu(kId, {Line("first ....1"), Line("second ...2")});
  EXPECT_EQ(c, 7);
  const Lines want = {kAt,
                      kHead1,
                      kHead2,
                      " first ....1",
                      " second ...2",
                      kDash,
                      " EXIT ..........................99",
                      kAt};
  EXPECT_EQ(firstLines(cap, want.size()), want);
  // The choice prompt follows the tail.
  EXPECT_EQ(cap.lines()[want.size() + 1], " Enter your choice");
}

TEST(ConsoleKit, MenuWithTwoExitsAndABodyWrittenByTheCaller) {
  ConsoleCapture cap("\n");
  // The body is a callback that writes a raw line; the two exit lines are printed after the dash
  // rule, and the blank answer gives 99.
  const int32_t c = con::menu(
      kId, [] { con::record("|raw"); }, con::MenuEnd{{"CANCEL ...98", "UPDATE ...99"}});
  EXPECT_EQ(c, 99);  // a blank answer takes the default
  const Lines want = {kAt, kHead1, kHead2, "|raw", kDash, " CANCEL ...98", " UPDATE ...99", kAt};
  EXPECT_EQ(firstLines(cap, want.size()), want);
}

TEST(ConsoleKit, MenuWithoutExitsOrTail) {
  ConsoleCapture cap("\n");
  // Clearing exits and tail drops the dash rule, the exit line and the closing row; def sets the
  // value a blank answer returns.
  con::MenuEnd end;
  end.exits = {};
  end.tail = false;
  end.def = 5;
  EXPECT_EQ(con::menu(kId, {Line("only")}, end), 5);
  // No rule, no exit line, no tail: the prompt comes right after the body.
  const Lines l = cap.lines();
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(Lines(l.begin(), l.begin() + 4), (Lines{kAt, kHead1, kHead2, " only"}));
  EXPECT_NE(l[4], kDash);
  EXPECT_NE(l[4], kAt);
}

// With show off, the body callback is never run and only the three head lines come out, so the @
// row appears once.
TEST(ConsoleKit, HiddenMenuShowsOnlyTheBannerHead) {
  ConsoleCapture cap("3\n");
  bool ran = false;
  con::MenuEnd end;
  end.show = false;
  EXPECT_EQ(con::menu(
                kId, [&ran] { ran = true; }, end),
            3);
  EXPECT_FALSE(ran);
  const Lines l = cap.lines();
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(Lines(l.begin(), l.begin() + 3), (Lines{kAt, kHead1, kHead2}));
  EXPECT_EQ(countLine(l, kAt), 1);
}

TEST(ConsoleKit, WarningFrameWritesItsLinesBetweenHeadAndTail) {
  ConsoleCapture cap("\n");
  // lpause is cleared first; the frame then prints exactly seven lines: a four-line head, the
  // value, the NO ACTION line and a closing rule of slashes.
  iocom.lpause = false;
  con::noAction(kId, -12, 4);
  const Lines l = cap.lines();
  // head: rule, name, WARNING, rule; then the two lines; tail: rule.
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[4], " inter =  -12");
  EXPECT_EQ(l[5], " ===> NO ACTION");
  EXPECT_EQ(l[6], " " + std::string(50, '/'));
}

TEST(SetupMode, WhatEachModeMeans) {
  using setupmode::Source;
  struct Case {
    int32_t mode;
    bool valid, menu, checks, reports;
    Source source;
  };
  // Modes 0 to 5 are valid: 0 and 1 take the caller's values with checks, 2 and 3 stored values, 4
  // and 5 defaults, and 5 alone reports them. Any other mode, including 200 and the negative ones,
  // is invalid and falls back to the caller's values; even modes show the menu and odd ones do
  // not.
  const Case cases[] = {
      {0, true, true, true, false, Source::Caller},
      {1, true, false, true, false, Source::Caller},
      {2, true, true, false, false, Source::Stored},
      {3, true, false, false, false, Source::Stored},
      {4, true, true, false, false, Source::Defaults},
      {5, true, false, false, true, Source::Defaults},
      {6, false, true, false, false, Source::Caller},
      {7, false, false, false, false, Source::Caller},
      {200, false, true, false, false, Source::Caller},
      {-1, false, false, false, false, Source::Caller},
      {-2, false, true, false, false, Source::Caller},
      {-3, false, false, false, false, Source::Caller},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(setupmode::valid(c.mode), c.valid);
    EXPECT_EQ(setupmode::showsMenu(c.mode), c.menu);
    EXPECT_EQ(setupmode::checksCallers(c.mode), c.checks);
    EXPECT_EQ(setupmode::reportsDefaults(c.mode), c.reports);
    EXPECT_EQ(setupmode::source(c.mode), c.source);
    EXPECT_EQ(setupmode::takesStored(c.mode), c.source == Source::Stored);
    EXPECT_EQ(setupmode::resets(c.mode), c.source == Source::Defaults);
    EXPECT_EQ(setupmode::takesCallers(c.mode), c.source == Source::Caller);
    EXPECT_EQ(setupmode::fetchesOnly(c.mode), c.mode == 3);
    // sameParity gives 4 for a mode that shows the menu and 5 otherwise; -2 gives 4 and -1 gives
    // 5.
    EXPECT_EQ(setupmode::sameParity(c.mode, 4, 5), c.menu ? 4 : 5);
  }
}

}  // namespace

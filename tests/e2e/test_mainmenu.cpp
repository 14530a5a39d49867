// Whole-program runs of the main menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/console_capture.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kExe = buildPath("program/mecsel");

// The menu body as the main program prints it after start-up.
Lines menuBody(const std::string& plot, bool sh, const std::string& shname) {
  const std::string rule = " " + std::string(43, '-');
  // Fills a name with spaces to n columns, or cuts it at n, so that the expected line keeps the
  // console's trailing spaces; "seis.ps", 7 bytes, becomes 35.
  auto pad = [](std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
  };
  // The lines come in the order the console shows them, and the start-up test compares them one by
  // one from just below the header.
  return {rule,
          " DATA",
          "   Can store at most: 180000",
          "   Currently stored :      0",
          "   Current data type:      0",
          "   READ + EXTRACT DATA.......1000",
          "   LIST DATA TO SCREEN ......1100",
          "   WRITE DATA TO FILE .......1200",
          rule,
          " PLOT",
          "   plot parameters ...........330",
          "   OPEN  PLOT FILE ............10 " + pad(plot, 35),
          "   CLOSE PLOT FILE ............20 " + pad(plot, 35),
          "   PLOT MAP 1st Nodal Plane .2001",
          "   PLOT MAP 2nd Nodal Plane .2002",
          "   PLOT FOCAL MECHANISMS ....3000",
          rule,
          " Sh OUTPUT FILE while mapping",
          std::string("   WRITE TO Si-Sh FILE .........7 ") + (sh ? "T" : "F"),
          "   OPEN  Si-Sh OUTPUT FILE ....13 " + pad(shname, 40),
          "   CLOSE Si-Sh OUTPUT FILE ....23 " + pad(shname, 40),
          rule,
          " Use command file............5000",
          " FAST QUIT...................9999",
          " " + std::string(50, '@')};
}

// Each test runs the program in its own new temporary directory, with `input` given as the
// keyboard's lines.
class MainMenu : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempDir(); }
  ProgramRun run(const std::string& input) { return runProgram(kExe, dir_, input); }
  std::string dir_;
};

TEST_F(MainMenu, MenuAfterStartUpAndQuit) {
  // The header's RETURN pause takes the first line where a header exists;
  // empty lines are passed over by the command-number prompt.
  ProgramRun r = run("\n9999\n");
  EXPECT_EQ(r.status, 0);
  Lines l = r.lines();
  int head = findLine(l, " @ main program mecsel     ");
  ASSERT_GE(head, 0);
  EXPECT_EQ(l[head - 1], " " + std::string(50, '@'));
  EXPECT_EQ(l[head + 1], " @" + std::string(49, '='));
  Lines body = menuBody("seis.ps", false, "");
  // The body follows the header's "=" rule with no line between, and a rule of 42 dots and the
  // prompt come right after its last line.
  for (size_t i = 0; i < body.size(); ++i) EXPECT_EQ(l[head + 2 + i], body[i]) << i;
  EXPECT_EQ(l[head + 2 + body.size()], " " + std::string(42, '.'));
  EXPECT_EQ(l[head + 3 + body.size()], " Enter your choice");
  EXPECT_GE(findLine(l, " New value =          9999"), 0);
}

TEST_F(MainMenu, HelpBoxUnknownNumbersAndSiShSwitch) {
  // 900 opens the help box; 99 and 0 are numbers the menu does not know; 7 then "y" turns the
  // Si-Sh switch on; 7 then an empty answer keeps it on; 9999 quits.
  ProgramRun r = run("\n900\n99\n0\n5001\n7\ny\n7\n\n9999\n");
  EXPECT_EQ(r.status, 0);
  Lines l = r.lines();
  const std::string eq = " " + std::string(43, '=');
  int h = findLine(l, "                   HELP                     ");
  ASSERT_GE(h, 0);
  EXPECT_EQ(l[h - 1], eq);
  EXPECT_EQ(l[h + 1], eq);
  EXPECT_EQ(l[h + 2], "        Did you REALLY expect help ?        ");
  EXPECT_EQ(l[h + 3], "               For more help                ");
  // The fifth line of the box is checked only by its width, the same 44 columns as the others.
  EXPECT_EQ(l[h + 4].size(), 44u);
  EXPECT_EQ(l[h + 5], eq);
  // One menu per command: 900, 99, 0, 5001, 7, 7, 9999.
  EXPECT_EQ(countLine(l, " @ main program mecsel     "), 7);
  // The switch shows T after "y", and an empty answer keeps it.
  EXPECT_EQ(countLine(l, "   WRITE TO Si-Sh FILE .........7 T"), 2);
  EXPECT_EQ(countLine(l, " New value =  Yes"), 2);
}

TEST_F(MainMenu, UnreadableCommandIsAskedAgain) {
  // "abc" cannot be read as a number, so the same question is asked again; the empty line after it
  // is passed over, and 9999 then quits.
  ProgramRun r = run("\nabc\n\n9999\n");
  EXPECT_EQ(r.status, 0);
  Lines l = r.lines();
  EXPECT_GE(findLine(l, " could not read your choice"), 0);
  EXPECT_GE(findLine(l, " ***          subroutine   ininteg1             ***"), 0);
}

TEST_F(MainMenu, EndOfKeyboardInputEndsTheRunWithAnError) {
  // The keyboard's lines run out after 1100, before any 9999, so the status must be neither 0 nor
  // -1.
  ProgramRun r = run("\n1100\n");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.status, -1);
}

}  // namespace

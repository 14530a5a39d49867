/*
 * Tests of altsio, the alternate standard input menu, and the command-file handling behind it.
 * They are driven by scripted keyboard lines and temporary files. Answer 5001 opens a file on unit
 * 15: iocom.isi becomes 15, lcmdf is set and lwito[1] is cleared, which reports level 2 output
 * disabled. Answer 5002 closes the file and returns to unit 5; 5003 does the same and hands back
 * 9999. Later prompts read from whichever input is current, so the tests interleave altsio with
 * askNumber to see whether the file or the keyboard answers, and they check the shared iocom state
 * after each step.
 */
#include <gtest/gtest.h>

#include "console/cmdfile.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/registry.h"
#include "console/unitio.h"
#include "tests/console/files_fixture.h"
#include "tests/support/console_capture.h"

namespace {

// The exact banner and menu lines altsio prints before its prompt; the name line is padded with
// blanks after "altsio".
const std::vector<std::string> kMenu = {
    " " + std::string(50, '@'),
    " @ subroutine altsio     ",
    " @" + std::string(49, '='),
    " " + std::string(43, '-'),
    " ALTERNATE STANDARD INPUT",
    " " + std::string(43, '-'),
    " START COMMAND FILE ..............5001",
    " EXIT COMMAND FILE AND CONTINUE...5002",
    " EXIT COMMAND FILE AND QUIT ......5003",
    " EXIT THIS SUBROUTINE ..............99",
    " " + std::string(50, '@')};

int32_t askNumber() {
  int32_t v = 0;
  int ierr = 0;
  inintegdef(v, "your choice", 99, ierr);
  return v;
}

TEST(CommandFile, EmptyAnswerLeavesTheMenuWithNoChange) {
  ConsoleCapture cap("\n");
  std::string fname = "keep";
  int32_t irep = 0;
  altsio(15, fname, irep, openmode::kAsk);
  // A blank answer takes the default 99, so fname keeps "keep" and input stays on unit 5.
  EXPECT_EQ(irep, 99);
  EXPECT_EQ(fname, "keep");
  EXPECT_EQ(iocom.isi, 5);
  const auto lines = cap.lines();
  ASSERT_GE(lines.size(), kMenu.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + kMenu.size()), kMenu);
}

// The keyboard gives 5001 and the file's path. The file then answers two prompts, and its 5002
// hands control back to the keyboard, where 2001 is still waiting.
TEST(CommandFile, SessionStartedAtTheKeyboardRunsFromTheFileAndComesBack) {
  const std::string dir = makeTempDir();
  const std::string cmd = dir + "/replay.cmd";
  // Two answers, then the command-file menu and its exit 5002.
  writeText(cmd, "1000\n1100\n5002\n");
  // Keyboard: 5001 at the menu, the path in the file chooser, then the answer
  // asked after the file has handed back the keyboard.
  ConsoleCapture cap("5001\n" + cmd + "\n2001\n");
  std::string fname;
  int32_t irep = 0;
  altsio(15, fname, irep, openmode::kAsk);
  EXPECT_EQ(irep, 5001);
  EXPECT_EQ(fname, cmd);
  EXPECT_EQ(iocom.isi, 15);
  EXPECT_TRUE(iocom.lcmdf);
  EXPECT_FALSE(iocom.lwito[1]);
  auto lines = cap.lines();
  EXPECT_TRUE(hasLine(lines, " Choose alternate standard input file name"));
  // findLine gives the index of the line, or a negative value; the five lines after it are the
  // redirection report, in fixed order.
  int at = findLine(lines, " Standard input redirected from");
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines[at + 1], "    Command file: " + cmd);
  EXPECT_EQ(lines[at + 2], " Response to error or warning");
  EXPECT_EQ(lines[at + 3], "    remains from keyboard");
  EXPECT_EQ(lines[at + 4], " Level 2 standard output disabled");
  EXPECT_EQ(lines[at + 5], " " + std::string(50, '@'));

  EXPECT_EQ(askNumber(), 1000);
  EXPECT_EQ(askNumber(), 1100);
  // Cleared so that the closing report searched for below can only come from the second altsio
  // call.
  cap.clear();
  // This call's answer, 5002, is the file's third line, not keyboard input.
  altsio(15, fname, irep, openmode::kAsk);
  EXPECT_EQ(irep, 5002);
  EXPECT_EQ(iocom.isi, 5);
  EXPECT_FALSE(iocom.lcmdf);
  EXPECT_TRUE(iocom.lwito[1]);
  // The unit is no longer connected, which shows that leaving the file closed unit 15.
  EXPECT_FALSE(unitIsConnected(15));
  lines = cap.lines();
  at = findLine(lines, " Command file " + cmd + " closed");
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines[at + 1], " Standard input redirected from keyboard");
  EXPECT_EQ(lines[at + 2], " Level 2 standard output enabled");
  EXPECT_EQ(askNumber(), 2001);
}

TEST(CommandFile, QuitFromTheFileClosesItAndGivesBack9999) {
  const std::string dir = makeTempDir();
  const std::string cmd = dir + "/quit.cmd";
  writeText(cmd, "5003\n");
  ConsoleCapture cap;
  // startCommandFile opens the file without the menu, so the menu's single answer, 5003, is read
  // from the file.
  ASSERT_TRUE(startCommandFile(15, cmd));
  std::string fname = cmd;
  int32_t irep = 0;
  altsio(15, fname, irep, openmode::kAsk);
  // 5003 comes back as 9999, with input back on unit 5.
  EXPECT_EQ(irep, 9999);
  EXPECT_EQ(iocom.isi, 5);
  EXPECT_FALSE(unitIsConnected(15));
  // While the file was read the menu showed no default lines.
  EXPECT_FALSE(hasLine(cap.lines(), " or return for default value"));
}

// Starting a command file while one is active, or ending one while none is:
// a warning, nothing changes, and the answer still comes back (5003 as 9999).
TEST(CommandFile, StartOrEndWithNothingToDoIsSaidWithoutAPause) {
  // active says whether a file is already running when altsio is called; warning is the line that
  // must appear for that case.
  struct Case {
    bool active;
    const char* answer;
    int32_t irep;
    const char* warning;
  } cases[] = {{false, "5003", 9999, " NO OPEN COMMAND FILE"},
               {false, "5002", 5002, " NO OPEN COMMAND FILE"},
               {true, "5001", 5001, " COMMAND FILE ALREADY OPEN"}};
  for (const auto& c : cases) {
    const std::string dir = makeTempDir();
    const std::string cmd = dir + "/a.cmd";
    writeText(cmd, std::string(c.answer) + "\n42\n");
    // At the keyboard: the answer (unless the file gives it), and nothing
    // for a pause.
    ConsoleCapture cap(c.active ? "" : std::string(c.answer) + "\n");
    if (c.active) {
      ASSERT_TRUE(startCommandFile(15, cmd));
    }
    std::string fname = cmd;
    int32_t irep = 0;
    altsio(15, fname, irep, openmode::kAsk);
    EXPECT_EQ(irep, c.irep);
    EXPECT_EQ(iocom.lcmdf, c.active);
    const auto lines = cap.lines();
    const int at = findLine(lines, c.warning);
    // The line two above the warning is the "@ subroutine" head, so the warning is printed inside
    // altsio's own frame.
    ASSERT_GE(at, 2) << c.answer;
    EXPECT_EQ(lines[at - 2].substr(0, 13), " @ subroutine") << lines[at - 2];
    EXPECT_EQ(lines[at + 1], " ==> NO ACTION");
    EXPECT_FALSE(hasLine(lines, " ===> HIT RETURN TO CONTINUE"));
    EXPECT_FALSE(hasLine(lines, " ===> HIT RETURN TO RESUME COMMANDS"));
    EXPECT_FALSE(hasLine(lines, " OPENING alternate standard input FILE"));
    // An active file goes on being read.
    if (c.active) {
      // After the refused start, the old file goes on: its second line, 42, is the next answer.
      EXPECT_EQ(askNumber(), 42);
    }
  }
}

// The file first names a path that already exists, which draws a warning, and then a fresh path
// that is accepted. The warning's pause must read its RETURN from the keyboard, not from the file.
TEST(CommandFile, WarningDuringCommandFilePausesOnTheKeyboard) {
  const std::string dir = makeTempDir();
  const std::string exists = dir + "/exists.txt";
  const std::string fresh = dir + "/fresh.txt";
  writeText(exists, "x\n");
  const std::string cmd = dir + "/run.cmd";
  writeText(cmd, exists + "\n" + fresh + "\n7\n");
  // The keyboard holds one RETURN for the warning's pause.
  ConsoleCapture cap("\n");
  ASSERT_TRUE(startCommandFile(15, cmd));
  initfio(1, 2, openmode::kAsk);
  // The file chooser takes both paths from the command file, and keeps the fresh one in
  // fiocom.oufnam[2].
  ASSERT_TRUE(opefou(2, "extracted si-sh output", openmode::kAsk));
  EXPECT_EQ(fiocom.oufnam[2], fresh);
  EXPECT_TRUE(hasLine(cap.lines(), " ===> HIT RETURN TO RESUME COMMANDS"));
  // The pause took the keyboard's line, not the file's: the next answer is
  // still the file's third line.
  EXPECT_EQ(askNumber(), 7);
  EXPECT_TRUE(iocom.lcmdf);
}

// The file holds one answer and no exit line. When it runs out, the prompt falls through to the
// keyboard, the file is closed and the closing report is printed.
TEST(CommandFile, EndOfFileWithoutExitLeavesItAndAsksTheKeyboard) {
  const std::string dir = makeTempDir();
  const std::string cmd = dir + "/short.cmd";
  writeText(cmd, "1000\n");
  ConsoleCapture cap("5000\n2002\n");
  std::string fname = cmd;
  // beginaltsi starts the named file directly, without the menu, in retry mode.
  beginaltsi(15, fname, openmode::kRetry);
  ASSERT_TRUE(iocom.lcmdf);
  EXPECT_EQ(askNumber(), 1000);
  cap.clear();
  // Only the file's end is reached here, so 5000 is simply the keyboard's answer and is not read
  // as a menu code.
  EXPECT_EQ(askNumber(), 5000);  // the file is at its end: the keyboard answers
  EXPECT_EQ(iocom.isi, 5);
  EXPECT_FALSE(iocom.lcmdf);
  EXPECT_TRUE(iocom.lwito[1]);
  EXPECT_FALSE(unitIsConnected(15));
  const auto lines = cap.lines();
  const int at = findLine(lines, " Command file " + cmd + " closed");
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines[at + 1], " Standard input redirected from keyboard");
  EXPECT_EQ(lines[at + 2], " Level 2 standard output enabled");
  EXPECT_EQ(askNumber(), 2002);
}

// 42 is not a menu code, so the menu is shown again and 99 then leaves; the heading is counted
// twice.
TEST(CommandFile, UnknownAnswerShowsTheMenuAgain) {
  ConsoleCapture cap("42\n99\n");
  std::string fname;
  int32_t irep = 0;
  altsio(15, fname, irep, openmode::kAsk);
  EXPECT_EQ(irep, 99);
  EXPECT_EQ(countLine(cap.lines(), " ALTERNATE STANDARD INPUT"), 2);
}

// With openmode::kGiven an unknown answer stops the run after one pause. The last argument of
// EXPECT_EXIT is matched against the child's standard error.
TEST(CommandFileDeath, UnknownAnswerInModeOneStops) {
  EXPECT_EXIT(
      {
        DeathConsole con("42\n\n");
        std::string fname;
        int32_t irep = 0;
        altsio(15, fname, irep, openmode::kGiven);
      },
      ::testing::ExitedWithCode(2),
      " Unknown answer irep =     42\n ===> STOPPING EXECUTION\n");
}

}  // namespace

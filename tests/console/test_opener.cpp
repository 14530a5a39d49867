#include <gtest/gtest.h>

#include <filesystem>

#include "console/lengths.h"
#include "console/opener.h"
#include "console/unitio.h"
#include "tests/console/files_fixture.h"
#include "tests/support/console_capture.h"

namespace {

const std::string kOpeningBanner = " @ subroutine opef2      ";

TEST(Opener, DirectOldOpensTheNamedFileAndKeepsTheName) {
  const std::string dir = makeTempDir();
  const std::string path = dir + "/cat.txt";
  writeText(path, "first\nsecond\n");
  ConsoleCapture cap;
  std::string fname = path;
  ASSERT_TRUE(opef2(fname, "FPFIT input", 11, "old", openmode::kRetry));
  EXPECT_EQ(fname, path);
  std::string rec;
  ASSERT_TRUE(unitRead(11, rec));
  EXPECT_EQ(rec, "first");
  const std::vector<std::string> want = {" " + std::string(50, '@'), kOpeningBanner,
                                         " @" + std::string(49, '='), " OPENING FPFIT input FILE",
                                         " " + std::string(50, '@')};
  EXPECT_EQ(cap.lines(), want);
}

TEST(Opener, NewNameFromCommandFileThatExistsIsRefusedThenTheNextNameOpens) {
  const std::string dir = makeTempDir();
  const std::string existing = dir + "/sish.txt";
  const std::string fresh = dir + "/fresh.txt";
  writeText(existing, "keep me\n");
  writeText(dir + "/cmd", existing + "\n" + fresh + "\n");
  ConsoleCapture cap("\n");  // the RETURN of the warning's pause, at the keyboard
  ASSERT_TRUE(startCommandFile(15, dir + "/cmd"));
  std::string fname = "old.txt";
  ASSERT_TRUE(opef2(fname, "extracted si-sh output", 22, "new", openmode::kAsk));
  EXPECT_EQ(fname, fresh);
  EXPECT_EQ(readFileBytes(existing), "keep me\n");
  const auto lines = cap.lines();
  // No chooser while a command file answers: the name is asked with the
  // current one as default.
  EXPECT_FALSE(hasLine(lines, " Choose extracted si-sh output file name"));
  EXPECT_EQ(countLine(lines, " Enter extracted si-sh output file name"), 2);
  EXPECT_TRUE(hasLine(lines, " COULD NOT OPEN FILE " + existing));
  EXPECT_TRUE(hasLine(lines, " ===> RETRYING"));
  EXPECT_TRUE(hasLine(lines, " ===> HIT RETURN TO RESUME COMMANDS"));
  EXPECT_EQ(countLine(lines, " OPENING extracted si-sh output FILE"), 2);
  EXPECT_TRUE(unitWrite(22, "x"));
}

TEST(Opener, EmptyAnswerInCommandFileKeepsThePreviousName) {
  const std::string dir = makeTempDir();
  const std::string path = dir + "/poly.txt";
  writeText(path, "1 2\n");
  writeText(dir + "/cmd", "\n");
  ConsoleCapture cap;
  ASSERT_TRUE(startCommandFile(15, dir + "/cmd"));
  std::string fname = path;
  ASSERT_TRUE(opef2(fname, "polygon input", 61, "old", openmode::kAsk));
  EXPECT_EQ(fname, path);
  EXPECT_TRUE(hasLine(cap.lines(), " ichar =  32 => use default value"));
}

// A name read from the command file that cannot be opened is not offered
// as the default of the next attempt: an empty answer there takes the name
// in effect before it, and the answer after it stays where it was.
TEST(Opener, ARefusedNameIsNeverTheDefault) {
  const std::string dir = makeTempDir();
  const std::string before = dir + "/before.txt";
  const std::string refused = dir + "/nodir/x.txt";
  writeText(before, "the file in effect\n");
  writeText(dir + "/cmd", refused + "\n\nthe next answer\n");
  ConsoleCapture cap("\n");  // the RETURN of the warning's pause, at the keyboard
  ASSERT_TRUE(startCommandFile(15, dir + "/cmd"));
  std::string fname = before;
  ASSERT_TRUE(opef2(fname, "FPFIT input", 11, "old", openmode::kAsk));
  EXPECT_EQ(fname, before);
  std::string rec;
  ASSERT_TRUE(unitRead(11, rec));
  EXPECT_EQ(rec, "the file in effect");
  const auto lines = cap.lines();
  EXPECT_EQ(countLine(lines, " New value = " + refused), 1);
  EXPECT_EQ(countLine(lines, " COULD NOT OPEN FILE " + refused), 1);
  EXPECT_TRUE(hasLine(lines, " ichar =  32 => use default value"));
  EXPECT_EQ(countLine(lines, " New value = " + before), 1);
  ASSERT_TRUE(unitRead(15, rec));
  EXPECT_EQ(rec, "the next answer");
}

// RETURN in a command file where no name is in effect (the caller's name
// blank) names no file: the opener gives up at once, says so in one line,
// and the lines of the file after the RETURN are left for the questions
// that follow. At the first attempt, and after a refused name (whose
// warning's pause the keyboard answers).
TEST(Opener, ReturnWithoutANameInEffectOpensNothingAndReadsNoMoreLines) {
  const std::string dir = makeTempDir();
  const struct {
    const char* name;
    std::string fname;    // the caller's name: none in effect
    std::string answers;  // the command file, up to the line after the RETURN
    int refused;          // names refused before the RETURN
  } cases[] = {
      {"first attempt, empty name", "", "\n23\n", 0},
      {"first attempt, blank name", std::string(25, ' '), "   \n23\n", 0},
      {"after a refused name", "", dir + "/nodir/s.txt\n\n23\n", 1},
      {"after two refused names", "", dir + "/nodir/a\n" + dir + "\n\t\n23\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(dir + "/cmd", c.answers);
    ConsoleCapture cap(std::string(c.refused, '\n'));
    ASSERT_TRUE(startCommandFile(15, dir + "/cmd"));
    std::string fname = c.fname;
    EXPECT_FALSE(opef2(fname, "extracted si-sh output", 22, "new", openmode::kAsk));
    EXPECT_EQ(fname, c.fname);
    const auto lines = cap.lines();
    EXPECT_EQ(countLine(lines, " NO FILE NAME GIVEN ===> FILE NOT OPENED"), 1);
    EXPECT_EQ(countOf(cap.text(), "COULD NOT OPEN FILE"), c.refused);
    EXPECT_EQ(countLine(lines, " Enter extracted si-sh output file name"), c.refused + 1);
    EXPECT_EQ(countOf(cap.text(), "FILE NOT OPENED"), 1);
    // The line after the RETURN is the next answer.
    std::string rec;
    ASSERT_TRUE(unitRead(15, rec));
    EXPECT_EQ(rec, "23");
    unitClose(15);
  }
}

// RETURN in a command file takes the name in effect; where that name is
// refused too (an existing file for a new output), there is no other name
// to offer: the opener gives up after its warning, and the line after the
// RETURN is left for the next question.
TEST(Opener, TheNameInEffectRefusedAtReturnOpensNothingAndReadsNoMoreLines) {
  const std::string dir = makeTempDir();
  const std::string existing = dir + "/old_output.txt";
  writeText(existing, "keep me\n");
  const struct {
    const char* name;
    std::string answers;
    int refused;  // warnings, each answered at the keyboard
  } cases[] = {
      {"RETURN at once", "\n23\n", 1},
      {"the same name typed", existing + "\n23\n", 1},
      {"after a refused name", dir + "/nodir/s.txt\n\n23\n", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(dir + "/cmd", c.answers);
    ConsoleCapture cap(std::string(c.refused, '\n'));
    ASSERT_TRUE(startCommandFile(15, dir + "/cmd"));
    std::string fname = existing;
    EXPECT_FALSE(opef2(fname, "output", 21, "new", openmode::kAsk));
    EXPECT_EQ(fname, existing);
    const auto lines = cap.lines();
    EXPECT_EQ(countOf(cap.text(), "COULD NOT OPEN FILE"), c.refused);
    EXPECT_EQ(countLine(lines, " ===> RETRYING"), c.refused - 1);
    EXPECT_EQ(countLine(lines, " ===> FILE NOT OPENED"), 1);
    EXPECT_EQ(readFileBytes(existing), "keep me\n");
    std::string rec;
    ASSERT_TRUE(unitRead(15, rec));
    EXPECT_EQ(rec, "23");
    unitClose(15);
  }
}

// When every attempt is refused, the name in effect before them stays the
// caller's name: the next opening offers it.
TEST(Opener, NamesRefusedAtEveryAttemptLeaveTheNameInEffect) {
  const std::string dir = makeTempDir();
  std::string answers;
  for (int k = 0; k < kOpenAttempts; ++k) answers += dir + "/nodir/x" + std::to_string(k) + "\n";
  writeText(dir + "/cmd", answers);
  ConsoleCapture cap(std::string(kOpenAttempts, '\n'));
  ASSERT_TRUE(startCommandFile(15, dir + "/cmd"));
  std::string fname = "sish.txt";
  EXPECT_FALSE(opef2(fname, "extracted si-sh output", 22, "new", openmode::kAsk));
  EXPECT_EQ(fname, "sish.txt");
  EXPECT_EQ(countLine(cap.lines(), " ===> FILE NOT OPENED"), 1);
}

// Every open that fails gives the system's reason under the name, at the
// keyboard and from a command file, for reading and for writing; only a
// chooser cancelled at the keyboard, which opens nothing, has none. The
// reasons are the C library's texts for ENOENT, EEXIST and EISDIR.
TEST(Opener, EveryFailedOpenGivesTheSystemsReason) {
  const std::string dir = makeTempDir();
  const std::string good = dir + "/good.txt";
  const std::string existing = dir + "/existing.txt";
  writeText(good, "x\n");
  writeText(existing, "keep me\n");
  const std::string missing = dir + "/missing.txt";
  const struct {
    const char* name;
    bool commandFile;
    const char* status;
    std::string refused;  // the name refused, then `good` opens
    const char* reason;   // nullptr: no reason line
  } cases[] = {
      {"missing file at the keyboard", false, "old", missing, "(No such file or directory)"},
      {"missing file in a command file", true, "old", missing, "(No such file or directory)"},
      {"existing file for new output", true, "new", existing, "(File exists)"},
      {"directory at the keyboard", false, "unknown", dir, "(Is a directory)"},
      {"directory in a command file", true, "old", dir, "(Is a directory)"},
      {"chooser cancelled", false, "old", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string answers = c.refused + "\n" + (c.status == std::string("new") ? dir + "/new.txt" : good) + "\n";
    writeText(dir + "/cmd", answers);
    ConsoleCapture cap(c.commandFile ? std::string("\n") : c.refused + "\n\n" + good + "\n");
    if (c.commandFile) {
      ASSERT_TRUE(startCommandFile(15, dir + "/cmd"));
    }
    std::string fname;
    ASSERT_TRUE(opef2(fname, "test", 21, c.status, openmode::kAsk));
    const auto lines = cap.lines();
    const int at = findLine(lines, " COULD NOT OPEN FILE " +
                                       (c.refused.empty() || c.commandFile
                                            ? c.refused
                                            : std::filesystem::absolute(c.refused)
                                                  .lexically_normal()
                                                  .string()));
    ASSERT_GE(at, 0);
    ASSERT_LT(at + 1, static_cast<int>(lines.size()));
    EXPECT_EQ(lines[at + 1], c.reason ? std::string("   ") + c.reason : " ===> RETRYING");
    EXPECT_EQ(readFileBytes(existing), "keep me\n");
    unitClose(21);
  }
}

TEST(Opener, ChooserGivesTheFullPathAndReplacesAnExistingFileForNew) {
  const std::string dir = makeTempDir();
  const std::string target = dir + "/plot.ps";
  writeText(target, "old contents\n");
  ConsoleCapture cap(dir + "/sub/../plot.ps\n");
  std::string fname = "seis.ps";
  ASSERT_TRUE(opef2(fname, "postcript plot", 50, "new", openmode::kAsk));
  EXPECT_EQ(fname, target);
  EXPECT_TRUE(hasLine(cap.lines(), " Choose postcript plot file name"));
  // The old file stays as it was until the new one is written and closed.
  EXPECT_EQ(readFileBytes(target), "old contents\n");
  ASSERT_TRUE(unitWrite(50, "%!PS"));
  ASSERT_TRUE(unitClose(50));
  EXPECT_EQ(readFileBytes(target), "%!PS\n");
}

TEST(Opener, RelativeChosenPathComesBackAbsolute) {
  const std::string dir = makeTempDir();
  const std::string rel =
      std::filesystem::relative(dir + "/out.txt", std::filesystem::current_path()).string();
  ConsoleCapture cap(rel + "\n");
  std::string fname;
  ASSERT_TRUE(opef2(fname, "output", 21, "unknown", openmode::kAsk));
  EXPECT_EQ(fname, dir + "/out.txt");
}

TEST(Opener, CancelledChooserWarnsPausesAndAsksAgain) {
  const std::string dir = makeTempDir();
  const std::string path = dir + "/cmd.txt";
  writeText(path, "5002\n");
  // Cancel (empty line), the RETURN of the pause, then the file.
  ConsoleCapture cap("\n\n" + path + "\n");
  std::string fname;
  ASSERT_TRUE(opef2(fname, "alternate standard input", 15, "old", openmode::kAsk));
  EXPECT_EQ(fname, path);
  const auto lines = cap.lines();
  EXPECT_EQ(countLine(lines, " Choose alternate standard input file name"), 2);
  EXPECT_EQ(countLine(lines, " OPENING alternate standard input FILE"), 2);
  EXPECT_TRUE(hasLine(lines, " COULD NOT OPEN FILE "));
  EXPECT_TRUE(hasLine(lines, " ===> HIT RETURN TO CONTINUE"));
}

TEST(Opener, ChosenOldFileThatDoesNotExistOrIsADirectoryFails) {
  const std::string dir = makeTempDir();
  const std::string good = dir + "/ok.txt";
  writeText(good, "x\n");
  ConsoleCapture cap(dir + "/missing.txt\n\n" + dir + "\n\n" + good + "\n");
  std::string fname;
  ASSERT_TRUE(opef2(fname, "polygon input", 61, "old", openmode::kAsk));
  EXPECT_EQ(fname, good);
  const auto lines = cap.lines();
  EXPECT_TRUE(hasLine(lines, " COULD NOT OPEN FILE " + dir + "/missing.txt"));
  EXPECT_TRUE(hasLine(lines, " COULD NOT OPEN FILE " + dir));
}

TEST(Opener, RetriesOfTheSameNameAreBoundedAndNothingIsOpened) {
  const std::string dir = makeTempDir();
  const std::string missing = dir + "/none.txt";
  ConsoleCapture cap(std::string(20, '\n'));
  std::string fname = missing;
  EXPECT_FALSE(opef2(fname, "line", 2, "old", openmode::kRetry));
  EXPECT_FALSE(unitIsConnected(2));
  const auto lines = cap.lines();
  EXPECT_EQ(countLine(lines, " OPENING line FILE"), kOpenAttempts);
  EXPECT_EQ(countLine(lines, " ===> RETRYING"), kOpenAttempts - 1);
  EXPECT_EQ(countLine(lines, " ===> FILE NOT OPENED"), 1);
  EXPECT_EQ(fname, missing);
}

TEST(Opener, EndOfKeyboardInputGivesUpAtOnce) {
  ConsoleCapture cap("");
  std::string fname = "whatever";
  EXPECT_FALSE(opef2(fname, "postcript plot", 50, "unknown", openmode::kAsk));
  EXPECT_FALSE(unitIsConnected(50));
  const auto lines = cap.lines();
  EXPECT_EQ(countLine(lines, " OPENING postcript plot FILE"), 1);
  EXPECT_EQ(countLine(lines, " ===> FILE NOT OPENED"), 1);
  EXPECT_EQ(fname, "whatever");
}

TEST(Opener, EndOfKeyboardDuringThePauseGivesUp) {
  ConsoleCapture cap("");
  std::string fname = "/nonexistent-dir-mecsel/x";
  EXPECT_FALSE(opef2(fname, "line", 2, "old", openmode::kRetry));
  const auto lines = cap.lines();
  EXPECT_EQ(countLine(lines, " OPENING line FILE"), 1);
  EXPECT_EQ(countLine(lines, " ===> RETRYING"), 1);
  EXPECT_EQ(countLine(lines, " ===> FILE NOT OPENED"), 1);
}

TEST(Opener, LongPathIsOpenedWhole) {
  const std::string dir = makeTempDir() + "/a-directory-name-long-enough-to-pass-forty";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/catalogue-written-by-the-writer.txt";
  ASSERT_GT(path.size(), 80u);
  ConsoleCapture cap;
  std::string fname = path;
  ASSERT_TRUE(opef2(fname, "FPFIT output", 21, "new", openmode::kRetry));
  EXPECT_EQ(unitPath(21), path);
  // A new name is taken by the whole file, at the close.
  EXPECT_TRUE(unitClose(21));
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(OpenerDeath, ModeOneMissingFileStopsWithTheErrorLines) {
  const std::string dir = makeTempDir();
  const std::string missing = dir + "/missing.txt";
  EXPECT_EXIT(
      {
        DeathConsole con("\n");
        std::string fname = missing;
        opef2(fname, "FPFIT input", 61, "old", openmode::kGiven);
      },
      ::testing::ExitedWithCode(2),
      "COULD NOT OPEN FILE [^\n]*/missing.txt\n   \\(No such file or directory\\)\n"
      " for unit =   61\n ===> STOPPING EXECUTION\n"
      " ===> HIT RETURN TO CONTINUE");
}

TEST(TextFit, CutsOrPadsToTheWidth) {
  EXPECT_EQ(textFit("abc", 5), "abc  ");
  EXPECT_EQ(textFit("abcdef", 3), "abc");
  EXPECT_EQ(textFit("", 2), "  ");
}

}  // namespace

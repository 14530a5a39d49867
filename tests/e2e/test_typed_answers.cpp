// Whole-program runs of answers typed with blanks or tabs before them and of
// answers longer than any former answer buffer, at the keyboard (the
// standard input) and in a command file: each answer is read after its
// leading blanks and tabs and whole, a number too long for its type is
// refused as unreadable, and the answers that follow stay in step (each
// run ends at its 9999 with status 0).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/answers_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using namespace answers;

// No file of the folder but those named (and the run's own hidden ones):
// no answer became a file's name.
void expectOnlyFiles(const std::string& dir, const std::vector<std::string>& names) {
  std::vector<std::string> seen;
  for (const std::string& f : fileNames(dir))
    if (f[0] != '.') seen.push_back(f);
  EXPECT_EQ(seen, sorted(names));
}

// At the keyboard: the map menu's entries, the grid's one-line entries, a
// real and the yes/no questions, each with blanks or tabs before it. The
// grid of 42..48 by 1 and 4..12 by 2 has 7 parallels and 5 meridians (by
// hand: 6 / 1 + 1 and 8 / 2 + 1), the major symbol size is 0.2, the line
// files and the point dialogue are off, and the plot file is grid.ps.
TEST(TypedAnswers, BlanksAndTabsBeforeAnAnswerAtTheKeyboard) {
  std::string dir;
  const ProgramRun r = runIn(dir, {}, {},
                             "\n 2001\n 320\n\t10\n  42 48 1\n 20\n\t4 12 2\n 99\n"
                             " 315\n  10\n\t0.2\n \t99\n"
                             " 340\n n\n 343\n\tn\n"
                             " 1000\n \n  grid.ps\n 99\n 20\n\n 9999\n");
  expectInStep(r);
  expectInOrder(
      r,
      {" New value =           320", " New value =            10", " New value =            20",
       " New value =           315", " New value =  0.200000    ", " New value =           340",
       " New value =  No ", " New value =           343", " New value =  No ", " New value =  Yes",
       " nb of meridians =    5", " nb of parallels =    7", " New value =          9999"});
  // The start-up banner's is the only pause: nothing was refused.
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
  EXPECT_EQ(countOf(r.output, "ERROR"), 0);
  expectOnlyFiles(dir, {"grid.ps", "tracet7_ini.txt"});
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/grid.ps"));
}

// In a command file: the reader's menu, the catalogue's name, the writer's
// menu, its file name and the close question, each with blanks or tabs
// before it. The three events of the FPFIT example are read and written as
// tabulated text: a line with the name, a line of titles and three records.
TEST(TypedAnswers, BlanksAndTabsBeforeAnAnswerInACommandFile) {
  std::string dir;
  const ProgramRun r = runIn(dir, {"catalogue/fpfit3.txt"},
                             {{"cmd.txt",
                               " 1000\n\t1000\n  fpfit3.txt\n 1200\n\t 2000\n \tout.tab\n y\n"
                               "  99\n 1100\n 5000\n\t5003\n"}},
                             viaCommandFile(0));
  expectInStep(r);
  expectInOrder(r, {" New value = fpfit3.txt", " | Nb of data |          3 |          3 |",
                    " New value =          2000", " New value = out.tab", " New value =  Yes",
                    " New value =          1100", " New value =          5003"});
  EXPECT_EQ(countOf(r.output, "ichar"), 0);
  const Lines tab = fileLines(dir + "/out.tab");
  ASSERT_EQ(tab.size(), 5u) << readFileBytes(dir + "/out.tab");
  EXPECT_EQ(tab[0].find(" 'out.tab "), 0u);
  expectOnlyFiles(dir, {"cmd.txt", "fpfit3.txt", "out.tab"});
}

// Numbers longer than 20 characters are read whole: a major symbol size
// written 0.00000000000000000003e19 is 0.3 (its first 20 characters would
// read 0), a minor size with 40 digits after the point is 0.125, a map
// menu entry after 60 blanks is 320. A number of 5,000 digits (beyond any
// single-precision real) and an entry of 30 digits (beyond 32 bits) are
// refused as unreadable, each with the error's pause, which the next line
// answers; the answer after it is taken.
TEST(TypedAnswers, LongAnswersAreReadWholeOrRefusedAtTheKeyboard) {
  const std::string longFive(5000, '5');
  const std::string longEntry = "123456789012345678901234567890";
  std::string dir;
  const ProgramRun r =
      runIn(dir, {}, {},
            "\n2001\n315\n10\n0.00000000000000000003e19\n20\n" + longFive + "\n\n0.125" +
                std::string(40, '0') + "\n99\n" + longEntry + "\n\n" + std::string(60, ' ') +
                "320\n99\n340\nn\n343\nn\n1000\n\nlong.ps\n99\n20\n\n9999\n");
  expectInStep(r);
  expectInOrder(r, {" New value =  0.300000    ", " could not read Minor size",
                    " New value =  0.125000    ", " could not read your choice",
                    " New value =           320", " New value =          9999"});
  EXPECT_EQ(countOf(r.output, "could not read"), 2);
  // The map menu shows the sizes taken.
  EXPECT_TRUE(hasLine(r.lines(), " Major size ................10      0.300")) << r.output;
  expectOnlyFiles(dir, {"long.ps", "tracet7_ini.txt"});
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/long.ps"));
}

// The same in a command file, whose refusal's pause the keyboard answers:
// the extraction latitudes written -2.000000000000000000000e1 and
// 0.000000000000000000000004e25 (23 zeros) are -20 and 40 (their first 20 characters
// would read -2 and 0), a minimum depth of 5,000 digits is refused and 0
// then taken, and a maximum depth with 25 zeros after the 8 is 8. Of the
// three FPFIT events (latitude 34.5, depth 10.5; -12.5, 5; 45.2, 33), only
// the second lies within -20..40 and 0..8.
TEST(TypedAnswers, LongAnswersAreReadWholeOrRefusedInACommandFile) {
  std::string dir;
  const std::string commands = "1000\n100\n10\ny\n100\ny\n110\n-2.000000000000000000000e1\n0." +
                               std::string(23, '0') + "4e25\n300\ny\n310\n" +
                               std::string(5000, '5') + "\n0.0\n8." + std::string(25, '0') +
                               "\n99\n1000\nfpfit3.txt\n5000\n5003\n";
  const ProgramRun r =
      runIn(dir, {"catalogue/fpfit3.txt"}, {{"cmd.txt", commands}}, viaCommandFile(1));
  expectInStep(r);
  expectInOrder(r, {" New value =  -20.0000    ", " New value =   40.0000    ",
                    " could not read minimum depth", " New value =  0.000000    ",
                    " New value =   8.00000    ", " | Nb of data |          3 |          1 |"});
  EXPECT_EQ(countOf(r.output, "could not read"), 1);
  expectOnlyFiles(dir, {"cmd.txt", "fpfit3.txt"});
}

}  // namespace

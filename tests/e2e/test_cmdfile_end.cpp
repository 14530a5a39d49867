// A command file that ends on a yes/no question: the question is asked again
// at the keyboard, which answers it, and the run goes on to its end.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kExe = buildPath("program/mecsel");

struct Case {
  const char* name;
  const char* commands;  // the command file: it ends on the question
  const char* question;  // the question line
  const char* keyboard;  // what the keyboard types after the command file ends
  const char* echo;      // the echo of the keyboard's answer
  const char* after;     // the start of a line that shows the answer took effect ("" none)
};

const Case kCases[] = {
    {"SiShSwitch", "7\n", " write extracted data to si-sh file ?", "y\n9999\n",
     " New value =  Yes", "   WRITE TO Si-Sh FILE .........7 T"},
    {"ExtractedDataToScreen", "1000\n5\n", " write extracted data to screen ?", "n\n99\n9999\n",
     " New value =  No ", ""},
    {"CloseOutputFile", "1000\n1000\nfpfit3.txt\n1200\n2000\nout.tab\n", " close output file ?",
     "y\n99\n9999\n", " New value =  Yes", " output file out.tab   "},
    {"PostScriptDefaultSettings", "10\n", " (plotvek) Use default settings ?",
     "\nplot.ps\n20\n\n9999\n", " New value =  Yes", ""},
    {"PlotContours", "2001\n340\n", " Plot contours ?", "n\n99\n9999\n", " New value =  No ",
     " Plot contours ...............340 F"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class CommandFileEnd : public ::testing::TestWithParam<Case> {};

TEST_P(CommandFileEnd, QuestionMovesToTheKeyboard) {
  const Case& c = GetParam();
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  writeFileBytes(dir + "/cmd.txt", c.commands);
  ProgramRun r =
      runProgram(kExe, dir, std::string("\n5000\n5001\ncmd.txt\n") + c.keyboard, RunLimits{60});
  ASSERT_LT(r.output.size(), 2000000u) << "the question repeats without end";
  EXPECT_EQ(r.status, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
  const Lines l = r.lines();
  // Asked once from the command file, which ends, and once at the keyboard.
  EXPECT_EQ(countLine(l, c.question), 2) << c.question;
  const int closed = findLine(l, " Command file " + dir + "/cmd.txt closed");
  ASSERT_GE(closed, 0);
  const int again = findLine(l, c.question, closed);
  ASSERT_GE(again, 0);
  EXPECT_GE(findLine(l, c.echo, again), 0);
  if (*c.after) {
    bool seen = false;
    for (size_t i = again; i < l.size() && !seen; ++i) seen = l[i].rfind(c.after, 0) == 0;
    EXPECT_TRUE(seen) << c.after;
  }
  EXPECT_GE(findLine(l, " @ PROGRAM mecsel"), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryYesNoPrompt, CommandFileEnd, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

TEST(CommandFileEndPlot, PlotFileOpenedAtTheKeyboardIsReadByGhostscript) {
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/cmd.txt", "10\n");
  ProgramRun r = runProgram(kExe, dir, "\n5000\n5001\ncmd.txt\n\nplot.ps\n20\n\n9999\n", RunLimits{60});
  EXPECT_EQ(r.status, 0);
  ASSERT_FALSE(readFileBytes(dir + "/plot.ps").empty());
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/plot.ps"));
}

}  // namespace

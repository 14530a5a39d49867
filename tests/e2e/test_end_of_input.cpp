// The answers run out while a plot is open: at the main menu, in the map
// menu after its run, at the close's own RETURN pause after 9999, and the
// demo's answers cut before their closing 20. The plot is closed as its
// close command closes it (every page shown, the trailer written), it
// replaces the old file whole, and the console says that the end of the
// input closed it. A signal in the same state is not a clean end: the plot
// being written is dropped and the old file kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kExe = buildPath("program/mecsel");
const std::string kOld = "the old map, to be replaced\n";

// The pages Ghostscript draws from `path` (each shown page gets its bounding
// box from the bbox device), or -1 when it cannot read the file.
int pagesDrawn(const std::string& path) {
  std::string out;
  if (runGhostscript("-sDEVICE=bbox '" + path + "'", out) != 0) return -1;
  return countOf(out, "%%BoundingBox:");
}

std::string tail(const std::string& s) { return s.substr(s.size() > 4000 ? s.size() - 4000 : 0); }

struct Case {
  const char* name;
  std::string answers;  // the whole input: it ends with the plot open
  int pages;            // pages of the plot
};

// The map of the three test events: the map menu's run opens the plot,
// which the menu then leaves open.
const std::string kMapRun =
    "\n1000\n1000\nfpfit3.txt\n"  // read the catalogue
    "2001\n340\nn\n343\nn\n"      // the map menu, without contours and points
    "1000\n\nmap.ps\n";           // its run: default settings, the plot file

const Case kCases[] = {
    // `printf '\n10\n\nmap.ps\n' | mecsel`: one empty page.
    {"AtTheMainMenu", "\n10\n\nmap.ps\n", 1},
    {"InTheMapMenuAfterItsRun", kMapRun, 1},
    // 9999 closes the plot, whose pause meets the end.
    {"AtTheClosePauseAfterQuit", "\n10\n\nmap.ps\n9999\n", 1},
    {"AtTheClosePauseOfTwenty", kMapRun + "99\n20\n", 1},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EndOfInputWithThePlotOpen : public ::testing::TestWithParam<Case> {};

TEST_P(EndOfInputWithThePlotOpen, ClosesThePlotWholeAndSaysSo) {
  const Case& c = GetParam();
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  writeFileBytes(dir + "/map.ps", kOld);
  const ProgramRun r = runProgram(kExe, dir, c.answers, RunLimits{60});
  EXPECT_EQ(r.status, 1) << tail(r.output);
  const Lines l = r.lines();
  // The close as the close command does it, then the note, then the end.
  const int closed = findLine(l, " The PostScript plot file is closed");
  ASSERT_GE(closed, 0) << tail(r.output);
  const int note = expectBlock(l, {" END OF INPUT WITH THE PLOT OPEN", " ==> THE PLOT IS CLOSED"},
                               closed);
  ASSERT_GT(note, closed) << tail(r.output);
  EXPECT_GT(findLine(l, " END OF INPUT ON THE KEYBOARD ==> STOPPING EXECUTION", note), note);
  EXPECT_EQ(countLine(l, " END OF INPUT WITH THE PLOT OPEN"), 1);
  // The file is whole: its trailer counts the pages, the last line ends it.
  const std::string ps = readFileBytes(dir + "/map.ps");
  ASSERT_NE(ps, kOld);
  EXPECT_EQ(ps.substr(0, 2), "%!");
  EXPECT_NE(ps.find("\nshowpage\n%%End Page\n%%Trailer\n%%Pages:   " + std::to_string(c.pages) +
                    "\n%%EOF\n"),
            std::string::npos)
      << tail(ps);
  for (const std::string& f : fileNames(dir)) EXPECT_EQ(f.find(".mecsel-"), std::string::npos) << f;
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  EXPECT_EQ(pagesDrawn(dir + "/map.ps"), c.pages);
}

INSTANTIATE_TEST_SUITE_P(Places, EndOfInputWithThePlotOpen, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// The demo's answers without their closing 20 (and what follows it): the
// map and the two pages of beach balls are all in the plot.
TEST(EndOfInputWithThePlotOpenDemo, AnswersCutBeforeTheCloseKeepEveryPage) {
  const Lines answers = fileLines(std::string(MECSEL_SOURCE_DIR) + "/examples/demo_answers.txt");
  int close = -1;
  for (int i = static_cast<int>(answers.size()) - 1; i >= 0 && close < 0; --i)
    if (answers[i] == "20") close = i;
  ASSERT_GT(close, 0);
  std::string cut;
  for (int i = 0; i < close; ++i) cut += answers[i] + "\n";
  // The demo's layout: the run in a folder beside examples/.
  const std::string root = makeTempDir();
  ASSERT_EQ(symlink((std::string(MECSEL_SOURCE_DIR) + "/examples").c_str(),
                    (root + "/examples").c_str()),
            0);
  const std::string dir = root + "/demo-run";
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  const ProgramRun r = runProgram(kExe, dir, cut, RunLimits{120});
  EXPECT_EQ(r.status, 1) << tail(r.output);
  EXPECT_TRUE(hasLines(r.lines(), {" END OF INPUT WITH THE PLOT OPEN", " ==> THE PLOT IS CLOSED"}));
  const std::string ps = readFileBytes(dir + "/demo_plot.ps");
  EXPECT_EQ(countOf(ps, "\n%%Page: "), 3);
  EXPECT_NE(ps.find("\n%%Pages:   3\n%%EOF\n"), std::string::npos) << tail(ps);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_EQ(pagesDrawn(dir + "/demo_plot.ps"), 3);
}

// SIGTERM with the plot open, waiting at the main menu: a signal is not a
// clean end, so the plot being written is dropped (its temporary removed)
// and the old file keeps every byte.
TEST(SignalWithThePlotOpen, KeepsTheOldFile) {
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/map.ps", kOld);
  ChildOptions o = childIn(dir);
  ChildProcess p(kExe, o);
  ASSERT_TRUE(p.started());
  p.send("\n10\n\nmap.ps\n");
  // The plot is open once the main menu is shown again after the opening.
  ASSERT_TRUE(waitUntil(
      [&] {
        const std::string log = readFileBytes(o.log);
        const size_t opened = log.find("INITIALISING FILL STYLE");
        return opened != std::string::npos && log.find("your choice", opened) != std::string::npos;
      },
      60))
      << tail(readFileBytes(o.log));
  p.signal(SIGTERM);
  ASSERT_TRUE(p.wait(60));
  EXPECT_EQ(p.endSignal(), SIGTERM);
  EXPECT_EQ(readFileBytes(dir + "/map.ps"), kOld);
  EXPECT_EQ(fileNames(dir), sorted({"map.ps", "tracet7_ini.txt"}));
}

// A standard input that cannot be read ends the run as an empty one does,
// with the system's reason under the end-of-input line; one that is merely
// empty has no reason to give.
TEST(EndOfInputUnreadable, SaysTheSystemsReason) {
  const struct {
    const char* redirect;
    int err;  // 0: no reason
  } cases[] = {{"< .", EISDIR}, {"<&-", EBADF}, {"< /dev/null", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirect);
    const std::string dir = makeTempDir();
    const std::string cmd =
        "cd '" + dir + "' && '" + kExe + "' " + c.redirect + " > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(rc));
    EXPECT_EQ(WEXITSTATUS(rc), 1);
    const Lines l = fileLines(dir + "/out.txt");
    const int end = findLine(l, " END OF INPUT ON THE KEYBOARD ==> STOPPING EXECUTION");
    ASSERT_GE(end, 0);
    if (c.err != 0) {
      ASSERT_LT(end + 1, static_cast<int>(l.size()));
      EXPECT_EQ(l[end + 1], std::string("   (") + std::strerror(c.err) + ")");
    } else {
      EXPECT_EQ(countOf(readFileBytes(dir + "/out.txt"), "   ("), 0);
    }
  }
}

}  // namespace

// Whole-program runs of the map and beach-ball RUN when the plot cannot be
// opened (the file name left empty at every attempt, no X display): the
// figure is not drawn, one line says so, the answers stay in step and the
// next RUN opens the plot again. And the beach-ball scaling looked at
// before the first RUN.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kExe = buildPath("program/mecsel");
const std::string kScreenExe = buildPath("program/mecsel-screen");

// The answers of a plot opening at the keyboard that never gets a name:
// the default settings, then each of the opener's five attempts cancelled
// (an empty name) with the RETURN of its warning. The driver's lines that
// no plot file is open follow the last one without a pause of their own.
std::string unnamedOpening() {
  std::string a = "\n";
  for (int i = 0; i < 5; ++i) a += "\n\n";
  return a;
}

const char* const kNothingDrawn = " NO PLOT IS OPEN ==> NOTHING DRAWN";

// What a RUN that did not draw must not show.
void expectNothingDrawnOnce(const Lines& l, const std::string& line, const std::string& out) {
  EXPECT_EQ(countLine(l, line), 1) << out;
  EXPECT_EQ(countOf(out, "closed plot file"), 0);
  EXPECT_EQ(countOf(out, "No plot file or window is open"), 0);
  EXPECT_EQ(countOf(out, "RESET just"), 0);
  EXPECT_EQ(countOf(out, "TEXT HEIGHT (cm) OUT OF RANGE"), 0);
  // The answers stayed in step: the run ended at its 9999.
  EXPECT_EQ(countOf(out, "END OF INPUT"), 0);
}

// The map RUN without a plot file, the Si-Sh switch on: no map, no Si-Sh
// record; the next RUN with a name draws the map and writes the Si-Sh file
// as a run without the failed attempt writes it.
TEST(PlotNotOpened, MapRunDrawsNothingThenTheNextRunOpensThePlot) {
  const std::string start =
      "\n"
      "1000\n1000\nfpfit3.txt\n"  // the three events
      "7\ny\n"                    // Si-Sh switch on
      "2001\nsish.txt\n"          // the Si-Sh file, opened before the map menu
      "340\nn\n343\nn\n";         // no line files, no point dialogue
  const std::string end =
      "1000\n\nmap.ps\n"  // the next RUN, with a name
      "20\n\n"            // close the plot
      "99\n9999\n";
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  ProgramRun r = runProgram(kExe, dir, start + "1000\n" + unnamedOpening() + end);
  EXPECT_EQ(r.status, 0) << r.output;
  const Lines l = r.lines();
  // The line follows the driver's warning, and the map menu comes back.
  const int said = findLine(l, kNothingDrawn + std::string(", NO SI-SH RECORD WRITTEN"));
  ASSERT_GE(said, 0) << r.output;
  EXPECT_GE(findLine(l, " NO POSTSCRIPT PLOT FILE IS OPEN"), 0);
  EXPECT_LT(findLine(l, " ===> FILE NOT OPENED"), said);
  EXPECT_EQ(l[said + 1], " " + std::string(50, '@'));
  EXPECT_EQ(l[said + 2], " @ subroutine mapseis    ");
  expectNothingDrawnOnce(l, l[said], r.output);
  // Only the RUN that drew goes through the map's steps; the fill style is
  // reset by the opening that worked only.
  EXPECT_EQ(countLine(l, " PLOTTING INFORMATION"), 1);
  EXPECT_EQ(countLine(l, " INITIALISING FILL STYLE TO: filled"), 2);

  // The same map without the failed RUN: the Si-Sh file is the same, one
  // header and the three events.
  const std::string ref = makeTempDir();
  copyTestData(ref, "catalogue/fpfit3.txt");
  ProgramRun r2 = runProgram(kExe, ref, start + end);
  EXPECT_EQ(r2.status, 0) << r2.output;
  const Lines sh = fileLines(dir + "/sish.txt");
  EXPECT_EQ(sh.size(), 4u);
  EXPECT_EQ(sh, fileLines(ref + "/sish.txt"));
  const std::string ps = readFileBytes(dir + "/map.ps");
  EXPECT_NE(ps.find("(Number of data: 3)"), std::string::npos);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

// The beach-ball RUN without a plot file: no net, the menu again; the next
// RUN with a name draws the three nets.
TEST(PlotNotOpened, BeachBallRunDrawsNothingThenTheNextRunOpensThePlot) {
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  ProgramRun r = runProgram(kExe, dir,
                            "\n1000\n1000\nfpfit3.txt\n"
                            "3000\n1000\n" + unnamedOpening() +
                            "1000\n\nbb.ps\n"  // the next RUN, with a name
                            "20\n\n99\n9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const Lines l = r.lines();
  const int said = findLine(l, kNothingDrawn);
  ASSERT_GE(said, 0) << r.output;
  EXPECT_EQ(l[said + 2], " @ subroutine fpsbchbll  ");
  EXPECT_EQ(countLine(l, kNothingDrawn), 1);
  EXPECT_EQ(countOf(r.output, "closed plot file"), 0);
  EXPECT_EQ(countOf(r.output, "END OF INPUT"), 0);
  // Only the RUN that drew says what it plots.
  EXPECT_EQ(countOf(r.output, " PLOTTING Page 1/1"), 1);
  const std::string ps = readFileBytes(dir + "/bb.ps");
  for (const char* label : {"(2003-01-05 07:04)", "(1999-12-31 23:59)", "(2010-06-15 00:00)"})
    EXPECT_NE(ps.find(label), std::string::npos) << label;
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/bb.ps"));
}

// mecsel-screen without a display: after the error of the opening (and its
// RETURN) no window is opened or named, the map and the nets are not drawn,
// and the answers stay in step.
TEST(PlotNotOpened, ScreenWithoutADisplayDrawsNothing) {
  struct stat st;
  if (stat(kScreenExe.c_str(), &st) != 0) GTEST_SKIP() << "mecsel-screen is not built";
  const char* d = std::getenv("DISPLAY");
  const std::string saved = d ? d : "";
  unsetenv("DISPLAY");
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  // Each opening: the default settings, the RETURN of the error.
  const ProgramRun r = runProgram(kScreenExe, dir,
                                  "\n1000\n1000\nfpfit3.txt\n"
                                  "2001\n340\nn\n343\nn\n1000\n\n\n99\n"
                                  "3000\n1000\n\n\n99\n"
                                  "9999\n",
                                  RunLimits{60, 0});
  if (d) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(r.status, 0) << r.output;
  const Lines l = r.lines();
  EXPECT_EQ(countLine(l, " CANNOT OPEN THE PLOT WINDOW"), 2) << r.output;
  EXPECT_EQ(countLine(l, " OPENING X11 WINDOW"), 0);
  EXPECT_EQ(countLine(l, " Starting X11 context"), 0);
  EXPECT_EQ(countOf(r.output, "plot window name"), 0);
  EXPECT_EQ(countLine(l, kNothingDrawn), 2);
  // Each line comes right after the close of the opening's banner.
  for (int at = findLine(l, kNothingDrawn); at >= 0; at = findLine(l, kNothingDrawn, at + 1)) {
    EXPECT_EQ(l[at - 1], " " + std::string(50, '@'));
    EXPECT_EQ(l[at - 2], " " + std::string(50, '*'));
  }
  EXPECT_EQ(countOf(r.output, "closed plot file"), 0);
  EXPECT_EQ(countOf(r.output, "PLOTTING"), 0);
  EXPECT_EQ(countOf(r.output, "END OF INPUT"), 0);
}

// The beach-ball scaling looked at and kept before the first RUN is the
// scaling that RUN takes: the first net at (4, 4) cm, 1.5 cm a unit, the
// nets 4.5 cm apart; every net is drawn.
TEST(BeachBallScaling, KeptBeforeTheFirstRunChangesNothing) {
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  ProgramRun r = runProgram(kExe, dir,
                            "\n1000\n1000\nfpfit3.txt\n"
                            "3000\n"
                            "11\nn\n"          // the scaling, kept
                            "1000\n\nbb.ps\n"  // RUN
                            "20\n\n99\n9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const Lines l = r.lines();
  EXPECT_TRUE(hasLine(l, " |xcm|   |  1.500   0.000|   |xu|   |  4.000|")) << r.output;
  EXPECT_TRUE(hasLine(l, " |ycm|   |  0.000   1.500|   |yu|   |  4.000|"));
  EXPECT_EQ(countOf(r.output, "SINGULAR"), 0);
  EXPECT_EQ(countOf(r.output, "WARNING"), 0);
  const std::string ps = readFileBytes(dir + "/bb.ps");
  for (const char* label : {"(2003-01-05 07:04)", "(1999-12-31 23:59)", "(2010-06-15 00:00)"})
    EXPECT_NE(ps.find(label), std::string::npos) << label;
  // The same nets as a run that never looks at the scaling, run stamp aside.
  const std::string ref = makeTempDir();
  copyTestData(ref, "catalogue/fpfit3.txt");
  ProgramRun r2 = runProgram(kExe, ref,
                             "\n1000\n1000\nfpfit3.txt\n3000\n1000\n\nbb.ps\n20\n\n99\n9999\n");
  EXPECT_EQ(r2.status, 0) << r2.output;
  // The run stamp's lines: the clock, the program and its command.
  auto withoutStamp = [](const std::string& path) {
    Lines keep;
    for (const std::string& s : fileLines(path))
      if (s.find("(Run on ") == std::string::npos && s.find("mecsel") == std::string::npos)
        keep.push_back(s);
    return keep;
  };
  EXPECT_EQ(withoutStamp(dir + "/bb.ps"), withoutStamp(ref + "/bb.ps"));
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/bb.ps"));
}

}  // namespace

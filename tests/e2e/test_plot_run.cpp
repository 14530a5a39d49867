// Whole-program runs of the plot commands of the main menu (10, 20, 330 and
// 9999 with a plot open), with Ghostscript reading what was written, and
// overlay plots put behind the header of another plot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kExe = buildPath("program/mecsel");


TEST(PlotRun, OpenTwiceThenQuitClosesThePlot) {
  const std::string dir = makeTempDir();
  ProgramRun r = runProgram(kExe, dir,
                            "\n"           // program header
                            "10\n"         // open the plot
                            "\n"           // use the default settings
                            "myplot.ps\n"  // the save dialog
                            "10\n"         // already open: said, no pause
                            "9999\n"       // closes the plot first
                            "\n");         // RETURN to close the file
  EXPECT_EQ(r.status, 0) << r.output;
  Lines l = r.lines();
  const std::string path = dir + "/myplot.ps";
  std::string shown = path;
  shown.resize(35, ' ');
  // The menu lines of 10 and 20 show the path the user chose.
  EXPECT_TRUE(hasLine(l, "   OPEN  PLOT FILE ............10 " + shown)) << r.output;
  EXPECT_TRUE(hasLine(l, "   CLOSE PLOT FILE ............20 " + shown));
  EXPECT_TRUE(hasLine(l, " Plot file or window is already opened"));
  EXPECT_TRUE(hasLine(l, " ==> appending to current plot file/window"));
  // The first opening resets the fill style twice (the plot-parameter reset
  // and the main program's own reset); the second 10 leaves it alone.
  EXPECT_EQ(countLine(l, " INITIALISING FILL STYLE TO: filled"), 2);
  EXPECT_TRUE(hasLine(l, " The PostScript plot file is closed"));
  const std::string ps = readFileBytes(path);
  ASSERT_FALSE(ps.empty());
  EXPECT_EQ(ps.substr(0, 2), "%!");
  // The settings file was created beside it.
  EXPECT_FALSE(readFileBytes(dir + "/tracet7_ini.txt").empty());
  // The close of the plot comes before the closing banner.
  size_t closed = 0, banner = 0;
  for (size_t i = 0; i < l.size(); ++i) {
    if (l[i] == " The PostScript plot file is closed") closed = i;
    if (l[i] == " @ PROGRAM mecsel") banner = i;
  }
  EXPECT_LT(closed, banner);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(path));
}

TEST(PlotRun, OpenThenCloseWritesTheEmptyPlot) {
  const std::string dir = makeTempDir();
  ProgramRun r = runProgram(kExe, dir, "\n10\n\nempty.ps\n20\n\n9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  // No settings file: the NeWS dialect, portrait A4, one copy, colour.
  const std::string want =
      "%!\n"
      "% Initialize coordinate system and scales\n"
      "%%Pages: (atend)\n"
      "%%BoundingBox: 0 0 595 842\n"
      " 0.000  0.000  0.000 setrgbcolor\n"
      "% Ready to go\n"
      "%%Page:   1   1\n"
      "0.57 setlinewidth\n"
      "showpage\n"
      "%%End Page\n"
      "%%Trailer\n"
      "%%Pages:   1\n"
      "%%EOF\n";
  EXPECT_EQ(readFileBytes(dir + "/empty.ps"), want);
  EXPECT_EQ(readFileBytes(dir + "/tracet7_ini.txt"), "  F   1 P    2\n \n");
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/empty.ps"));
}

TEST(PlotRun, BeachBallsOfAReadCatalogue) {
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  ProgramRun r = runProgram(kExe, dir,
                            "\n"
                            "1000\n1000\nfpfit3.txt\n"  // read the three events
                            "3000\n"                     // beach balls
                            "1000\n"                     // run: no plot open, so it opens one
                            "\n"                         // default settings
                            "bb.ps\n"                    // the save dialog
                            "20\n\n"                     // close the plot, RETURN
                            "99\n"
                            "9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string ps = readFileBytes(dir + "/bb.ps");
  ASSERT_FALSE(ps.empty()) << r.output;
  // Three nets fit on one page; each label is drawn as a text.
  EXPECT_NE(ps.find("%%Pages:   1"), std::string::npos);
  for (const char* label : {"(2003-01-05 07:04)", "(1999-12-31 23:59)", "(2010-06-15 00:00)"})
    EXPECT_NE(ps.find(label), std::string::npos) << label;
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/bb.ps"));
}

// An overlay plot has no header. Of type 2 it is plain PostScript, drawn
// alone; of type 1 it draws with the short names that only a type 1 header
// defines, so it is drawn behind the header of a type 1 plot (appended to
// that plot without its closing lines, or after its header alone) and
// nowhere else.
TEST(PlotRun, AnOverlayIsDrawnBehindAHeaderThatDefinesItsNames) {
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  // Each plot: its settings (overlay, 1 copy, portrait, type), its name,
  // then the three beach balls over its page, and its close.
  auto plot = [](const char* overlay, const char* type, const char* name) {
    return std::string("10\nn\n") + overlay + "\n1\nP\n" + type + "\n" + name +
           "\n3000\n1000\n2\n99\n20\n\n";
  };
  ProgramRun r = runProgram(kExe, dir,
                            "\n1000\n1000\nfpfit3.txt\n" + plot("n", "1", "base1.ps") +
                                plot("n", "2", "base2.ps") + plot("y", "1", "over1.ps") +
                                plot("y", "2", "over2.ps") + "9999\n",
                            RunLimits{60});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << r.output;
  const std::string over1 = readFileBytes(dir + "/over1.ps");
  const std::string over2 = readFileBytes(dir + "/over2.ps");
  ASSERT_EQ(over1.rfind("% Ready to go\n0.57 slw\n", 0), 0u) << over1.substr(0, 80);
  ASSERT_EQ(over2.rfind("% Ready to go\n0.57 setlinewidth\n", 0), 0u) << over2.substr(0, 80);
  REQUIRE_GHOSTSCRIPT();
  std::string out;
  EXPECT_NE(runGhostscript("-sDEVICE=nullpage " + dir + "/over1.ps", out), 0);
  EXPECT_NE(out.find("/undefined in slw"), std::string::npos) << out;
  EXPECT_TRUE(ghostscriptReads(dir + "/over2.ps"));
  // The plot to go under, without its closing lines (from its last
  // "showpage"), or its header alone (up to "% Ready to go").
  auto withoutClose = [&](const char* base) {
    const std::string ps = readFileBytes(dir + "/" + base);
    const size_t close = ps.rfind("\nshowpage\n");
    EXPECT_NE(close, std::string::npos) << base;
    return ps.substr(0, close + 1);
  };
  auto header = [&](const char* base) {
    const std::string ps = readFileBytes(dir + "/" + base);
    const size_t ready = ps.find("% Ready to go\n");
    EXPECT_NE(ready, std::string::npos) << base;
    return ps.substr(0, ready + 14);
  };
  const struct {
    const char* name;
    std::string bytes;
    bool drawn;
  } cases[] = {
      {"type1OverType1", withoutClose("base1.ps") + over1, true},
      {"type1AloneBehindType1Header", header("base1.ps") + over1, true},
      {"type2OverType1", withoutClose("base1.ps") + over2, true},
      {"type2OverType2", withoutClose("base2.ps") + over2, true},
      {"type1OverType2", withoutClose("base2.ps") + over1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/" + c.name + ".ps";
    writeFileBytes(path, c.bytes);
    if (c.drawn) {
      EXPECT_TRUE(ghostscriptReads(path));
    } else {
      EXPECT_FALSE(ghostscriptReads(path));
    }
  }
}

TEST(PlotRun, CloseWithoutPlotAndAttributeMenuWhileClosed) {
  const std::string dir = makeTempDir();
  ProgramRun r = runProgram(kExe, dir,
                            "\n"
                            "20\n"   // no plot open: said, no pause
                            "330\n"  // plot attributes while closed
                            "99\n"
                            "9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  Lines l = r.lines();
  EXPECT_TRUE(hasLine(l, " The plot window or file is already closed"));
  EXPECT_TRUE(hasLine(l, " THE PLOT IS CLOSED:"));
  EXPECT_FALSE(hasLine(l, " The PostScript plot file is closed"));
}

}  // namespace

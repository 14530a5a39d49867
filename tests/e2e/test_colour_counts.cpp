// Whole-program runs of numbers of colours below the colours in effect, and
// of menu entries chosen where they do nothing: each is said in one line (or
// the note of a colour-table file) without a pause, and the answers after it
// stay in step: each run ends at its 9999 with status 0, the start-up
// banner's RETURN the only one it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/fields.h"
#include "tests/e2e/answers_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using namespace answers;

void expectOneReturn(const ProgramRun& r) {
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1) << r.output;
}

// A colour index above n colours taken into range: modulo n + 1, where that
// gives 0 the index 1 (worked by hand in the tables below).
std::string taken(const char* colour, int index, int n, int as) {
  return std::string(" ") + colour + " nb" + fld::I(index, 7) + " ABOVE THE" + fld::I(n, 4) +
         " COLORS ===> TAKEN AS" + fld::I(as, 4);
}

// The run: a plot open, 3 colours typed at 330's 50 under the fill
// colour 8 in effect; then our own counts 1 to 12 under the line colour 5,
// the fill colour 8 and the text colour 11. Each colour above the count is
// taken into range in one line, and the dialogues of 12, 21 and 34 after it
// offer the colours taken (their "current value:").
TEST(ColourCounts, ACountBelowTheColoursInEffectTakesThemIntoRange) {
  const struct {
    int n, line, fill, text;
  } cases[] = {{1, 1, 1, 1}, {2, 2, 2, 2},  {3, 1, 1, 3},  {4, 1, 3, 1},
               {5, 5, 2, 5}, {6, 5, 1, 4},  {7, 5, 1, 3},  {8, 5, 8, 2},
               {9, 5, 8, 1}, {10, 5, 8, 1}, {11, 5, 8, 11}, {12, 5, 8, 11}};
  {
    // As the issue gives it.
    const std::string dir = makeTempDir();
    const ProgramRun r = runProgram(
        kExe, dir, "\n10\n\np.ps\n330\n50\n10\n3\n99\n99\n20\n\n9999\n", RunLimits{60});
    expectInStep(r);
    expectOneReturn(r);
    expectInOrder(r, {" The nb of colors has been reduced", taken("FILL COLOR", 8, 3, 1),
                      " ==> checking done", " New value =            99",
                      " The PostScript plot file is closed", " New value =          9999"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const std::string dir = makeTempDir();
    const std::string answers = "\n10\n\np.ps\n330\n12\n5\n34\n11\n50\n10\n" +
                                std::to_string(c.n) +
                                "\n99\n12\n\n21\n\n34\n\n99\n20\n\n9999\n";
    const ProgramRun r = runProgram(kExe, dir, answers, RunLimits{60});
    expectInStep(r);
    expectOneReturn(r);
    const Lines l = r.lines();
    EXPECT_EQ(countOf(r.output, "TAKEN AS"),
              (c.line != 5) + (c.fill != 8) + (c.text != 11));
    if (c.line != 5) expectInOrder(r, {taken("LINE COLOR", 5, c.n, c.line)});
    if (c.fill != 8) expectInOrder(r, {taken("FILL COLOR", 8, c.n, c.fill)});
    if (c.text != 11) expectInOrder(r, {taken("TEXT COLOR", 11, c.n, c.text)});
    // The three dialogues after the lowering, in this order.
    const int lowered = findLine(l, " NB of colors =" + fld::I(c.n, 4) +
                                        (c.n == 1 ? " ==> Black & White plot" : " ==> Color plot"));
    ASSERT_GE(lowered, 0) << r.output;
    expectInOrder(r,
                  {"      LINE COLOR", " current value:" + fld::I(c.line, 7), "      FILL COLOR",
                   " current value:" + fld::I(c.fill, 7), " TEXT COLOR",
                   " current value:" + fld::I(c.text, 7), " New value =          9999"},
                  lowered);
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/p.ps"));
  }
}

// A colour-table file of n colours: its count line, then the records of
// the indices 0 to n (at most 12), each "k r g b Name".
std::string colourFile(int n) {
  std::string s = std::to_string(n) + "\n";
  const int last = n < 1 ? 1 : n > 12 ? 12 : n;
  for (int k = 0; k <= last; ++k)
    s += std::to_string(k) + " " + std::to_string(10 * k) + " 0 " + std::to_string(100 - 5 * k) +
         " Col" + std::to_string(k) + "\n";
  return s;
}

// Colour-table files of several counts read at 330, 52, 300 (the project's
// colors4.txt among them), with the plot closed and then opened twice, and
// with the plot open: a count below the fill colour 8 takes it into range in
// one line, with the plot open at the reading, with the plot closed at each
// opening after it (each opening resets the fill colour to 8). A count
// outside 1 to 12 is brought into it, said without a pause.
TEST(ColourCounts, ColourFilesOfSeveralCountsStayInStep) {
  const struct {
    const char* name;
    std::string bytes;
    int n;     // the number of colours taken
    int fill;  // the fill colour taken for 8
    const char* said;  // the count's note, or nullptr
  } cases[] = {
      {"one", colourFile(1), 1, 1, nullptr},
      {"three", colourFile(3), 3, 1, nullptr},
      {"colors4", "", 4, 3, nullptr},
      {"seven", colourFile(7), 7, 1, nullptr},
      {"eight", colourFile(8), 8, 8, nullptr},
      {"twelve", colourFile(12), 12, 8, nullptr},
      {"thirteen", colourFile(13), 12, 8, " ===> RESET nb of color =  12"},
      {"none", colourFile(0), 1, 1, " ===> RESET nb of color =   1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = c.bytes.empty() ? "colors4.txt" : "colors.txt";
    const std::vector<File> made =
        c.bytes.empty() ? std::vector<File>{} : std::vector<File>{{"colors.txt", c.bytes}};
    const int moved = c.fill != 8 ? 1 : 0;
    {
      // Closed, then two plots.
      std::string dir;
      const ProgramRun r = runIn(dir, {"plot/colors4.txt"}, made,
                                 "\n330\n52\n300\n" + file + "\n99\n99\n10\n\np.ps\n20\n\n10\n\n"
                                 "q.ps\n20\n\n9999\n");
      expectInStep(r);
      expectOneReturn(r);
      expectInOrder(r, {" Actually read   :" + fld::I(c.n, 5) + " DATA"});
      if (c.said) expectInOrder(r, {c.said});
      EXPECT_EQ(countOf(r.output, taken("FILL COLOR", 8, c.n, c.fill)), 2 * moved);
      EXPECT_EQ(countOf(r.output, "TAKEN AS"), 2 * moved);
      REQUIRE_GHOSTSCRIPT();
      EXPECT_TRUE(ghostscriptReads(dir + "/p.ps"));
      EXPECT_TRUE(ghostscriptReads(dir + "/q.ps"));
    }
    {
      // Open.
      std::string dir;
      const ProgramRun r = runIn(dir, {"plot/colors4.txt"}, made,
                                 "\n10\n\np.ps\n330\n52\n300\n" + file +
                                     "\n99\n21\n\n99\n20\n\n9999\n");
      expectInStep(r);
      expectOneReturn(r);
      EXPECT_EQ(countOf(r.output, taken("FILL COLOR", 8, c.n, c.fill)), moved);
      // The fill colour's dialogue (21) offers the colour taken.
      expectInOrder(r, {" Actually read   :" + fld::I(c.n, 5) + " DATA", "      FILL COLOR",
                        " current value:" + fld::I(c.fill, 7)});
    }
  }
}

// Colour-table files the reading refuses (cut short, a record unreadable,
// an empty file) leave the table as it was, said without a pause: the next
// answer is the colour table menu's.
TEST(ColourCounts, ARefusedColourFileLeavesTheTableWithoutAPause) {
  const struct {
    const char* name;
    std::string bytes;
    const char* said;
  } cases[] = {
      {"short", "3\n0 100 100 100 White\n1 0 0 0 Black\n", " WHILE READING LINE NUMBER     4"},
      {"unreadable", "2\n0 100 100 100 White\n1 zero 0 0 Black\n2 0 0 0 Grey\n",
       " WHILE READING LINE NUMBER     3"},
      {"empty", "", " WHILE READING LINE NUMBER     1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir;
    const ProgramRun r = runIn(dir, {}, {{"colors.txt", c.bytes}},
                               "\n330\n52\n300\ncolors.txt\n99\n99\n9999\n");
    expectInStep(r);
    expectOneReturn(r);
    expectInOrder(r, {c.said, " Input file " + dir + "/colors.txt is closed",
                      " ===> COLOR TABLE LEFT UNCHANGED", " Current nb of colors:   12",
                      " New value =          9999"});
  }
}

// Listed entries chosen where they do nothing say so in one line: 330's 50
// and the attribute entries (listed with a plot open) with the plot closed,
// its 11 (line styles) with one open; the main menu's 13 and 23, the
// reader's 11 and 21, the writer's 12 and 22 with their file already open
// or none open; the map's scaling (11) while the map is scaled to fit. The
// answers that follow are the next menu answers.
TEST(ColourCounts, EntriesThatDoNothingSaySo) {
  std::string dir;
  const ProgramRun r = runIn(
      dir, {"catalogue/fpfit3.txt"}, {},
      "\n23\n330\n50\n21\n41\n99\n"
      "10\n\np.ps\n330\n11\n99\n20\n\n"
      "13\nsish.txt\n13\n23\n23\n"
      "1000\n21\n11\nfpfit3.txt\n11\n21\n21\n99\n"
      "1200\n22\n12\nt.tab\n12\n22\n22\n99\n"
      "2001\n11\nn\n15\nn\n11\nn\n99\n9999\n");
  expectInStep(r);
  expectOneReturn(r);
  const Lines said = {" NO Si-Sh OUTPUT FILE IS OPEN ==> ENTRY 23 DOES NOTHING",
                      " THE PLOT IS CLOSED ==> ENTRY 50 DOES NOTHING (52, THEN 100, SETS THE "
                      "NB OF COLORS)",
                      " THE PLOT IS CLOSED ==> ENTRY 21 DOES NOTHING",
                      " THE PLOT IS CLOSED ==> ENTRY 41 DOES NOTHING",
                      " LINE STYLES ARE NOT SUPPORTED ==> ENTRY 11 DOES NOTHING",
                      " THE Si-Sh OUTPUT FILE IS OPEN ==> ENTRY 13 DOES NOTHING",
                      " NO Si-Sh OUTPUT FILE IS OPEN ==> ENTRY 23 DOES NOTHING",
                      " NO INPUT FILE IS OPEN ==> ENTRY 21 DOES NOTHING",
                      " THE INPUT FILE IS OPEN ==> ENTRY 11 DOES NOTHING",
                      " NO INPUT FILE IS OPEN ==> ENTRY 21 DOES NOTHING",
                      " NO DATA OUTPUT FILE IS OPEN ==> ENTRY 22 DOES NOTHING",
                      " THE DATA OUTPUT FILE IS OPEN ==> ENTRY 12 DOES NOTHING",
                      " NO DATA OUTPUT FILE IS OPEN ==> ENTRY 22 DOES NOTHING",
                      " SCALE TO FIT GRID (15) IS ON ==> THE RUN REPLACES THIS SCALING",
                      " New value =          9999"};
  expectInOrder(r, said);
  EXPECT_EQ(countOf(r.output, "DOES NOTHING"), 13);
  // Once: the scaling with the fit off says nothing.
  EXPECT_EQ(countOf(r.output, "THE RUN REPLACES THIS SCALING"), 1);
  // The Si-Sh file and the writer's output were opened by their entries.
  EXPECT_GE(findLine(fileNames(dir), "sish.txt"), 0);
  EXPECT_GE(findLine(fileNames(dir), "t.tab"), 0);
}

}  // namespace

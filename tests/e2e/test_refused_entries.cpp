// Whole-program runs of entries that are refused, with the answers that
// follow kept in step (each run ends at its 9999 with status 0): file names
// that cannot be opened (the system's reason said, RETURN offering the name
// in effect before, or cancelling the command where there is none), the grid's one-line entry and increments that ask for
// no line, a colour index in effect outside its prompt's range, an oblique
// centre latitude outside the globe; grid boxes and extraction bounds far
// beyond the globe, a largest angle from the centre below 0.001 degree, a
// box narrowed below its increments (drawn as its edges).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/answers_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using namespace answers;

// The data files of the runs of refused names.
const std::vector<std::string> kFiles = {"catalogue/fpfit3.txt", "catalogue/polygon4.txt",
                                         "plot/colors4.txt"};

// The run's lines `said`, in this order, and the start-up banner's RETURN
// the only one it shows.
void expectSaidWithoutAPause(const ProgramRun& r, const std::vector<std::string>& said) {
  const Lines l = r.lines();
  int at = 0;
  for (const std::string& s : said) {
    at = findLine(l, s, at);
    ASSERT_GE(at, 0) << s << "\n" << r.output;
  }
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
}

// A name of the command file refused, then RETURN: the name in effect
// before it is offered and taken, and the next line of the file is the next
// answer. The plot's name (seis.ps at start-up), the catalogue's input name
// (the file read before), the polygon file's and the colour table's (the
// file read before, remembered as the catalogue's is).
TEST(RefusedEntries, ARefusedFileNameThenReturnTakesTheNameBefore) {
  const struct {
    const char* name;
    const char* commands;
    int pauses;                   // the warnings of the refused names
    std::vector<std::string> said;  // lines in this order
    const char* made;             // a file the run makes, nullptr for none
  } cases[] = {
      {"plot",
       "10\n\nnodir/x.ps\n\n20\n\n9999\n",
       1,
       {" New value = nodir/x.ps", " COULD NOT OPEN FILE nodir/x.ps",
        "   (No such file or directory)", " ichar =  32 => use default value",
        " New value = seis.ps", " New value =            20"},
       "seis.ps"},
      {"catalogue",
       "1000\n1000\nfpfit3.txt\n1000\n1000\nnodir/cat.txt\n\n9999\n",
       1,
       {" New value = nodir/cat.txt", " COULD NOT OPEN FILE nodir/cat.txt",
        "   (No such file or directory)", " ichar =  32 => use default value",
        " New value = fpfit3.txt", " | Nb of data |          3 |          3 |",
        " New value =          9999"},
       nullptr},
      {"polygon",
       "1000\n100\n252\npolygon4.txt\n252\nnodir/p.txt\n\n99\n99\n9999\n",
       1,
       {" Polygon file polygon4.txt is closed", " New value = nodir/p.txt",
        " COULD NOT OPEN FILE nodir/p.txt", "   (No such file or directory)",
        " ichar =  32 => use default value", " New value = polygon4.txt",
        " Polygon file polygon4.txt is closed", " New value =          9999"},
       nullptr},
      {"colour table",
       "330\n52\n300\ncolors4.txt\n300\nnodir/c.txt\n\n99\n99\n9999\n",
       1,
       {" Input file colors4.txt is closed", " New value = nodir/c.txt",
        " COULD NOT OPEN FILE nodir/c.txt", "   (No such file or directory)",
        " ichar =  32 => use default value", " New value = colors4.txt",
        " Input file colors4.txt is closed", " New value =          9999"},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir;
    const ProgramRun r = runIn(dir, kFiles, {{"cmd.txt", c.commands}}, viaCommandFile(c.pauses));
    expectInStep(r);
    expectInOrder(r, c.said);
    // Each refused name was tried once.
    EXPECT_EQ(countOf(r.output, "COULD NOT OPEN FILE nodir/"), 1);
    if (c.made) {
      EXPECT_FALSE(readFileBytes(dir + "/" + c.made).empty());
    }
    // No answer of the file became a file's name.
    for (const char* answer : {"20", "9999", "y", "99"})
      EXPECT_EQ(readFileBytes(dir + "/" + answer), "") << answer;
  }
}

// A name of the command file refused, then RETURN, where no name is in
// effect (the Si-Sh file, the writer's output, the polygon file and the
// colour table before any was read): the command is cancelled in one line,
// nothing is opened, and the next line of the file is the next answer of
// the menu that follows (which here asks again and opens the file named
// after it). No line of the file becomes a file's name.
TEST(RefusedEntries, ARefusedFileNameThenReturnWithoutANameInEffectCancels) {
  const struct {
    const char* name;
    const char* commands;
    std::vector<std::string> said;  // after the cancel, in this order
    const char* made;               // a file the run makes, nullptr for none
  } cases[] = {
      {"Si-Sh file",
       "13\nnodir/s.txt\n\n23\n13\nsish.txt\n23\n9999\n",
       {" New value =            23", " New value =            13", " New value = sish.txt",
        " OUTPUT FILE sish.txt                                 CLOSED"},
       "sish.txt"},
      {"writer",
       "1000\n1000\nfpfit3.txt\n1200\n2000\nnodir/t.tab\n\n2000\nt.tab\ny\n99\n9999\n",
       {" New value =          2000", " New value = t.tab", " NUMBER OF SAVED DATA =      3",
        " New value =  Yes"},
       "t.tab"},
      {"polygon file",
       "1000\n100\n252\nnodir/p.txt\n\n252\npolygon4.txt\n99\n99\n9999\n",
       {" New value =           252", " New value = polygon4.txt",
        " Polygon file polygon4.txt is closed", " Actually read   :      4 vertices"},
       nullptr},
      {"colour table",
       "330\n52\n300\nnodir/c.txt\n\n300\ncolors4.txt\n99\n99\n9999\n",
       {" New value =           300", " New value = colors4.txt",
        " Input file colors4.txt is closed", " Actually read   :    4 DATA"},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir;
    const ProgramRun r = runIn(dir, kFiles, {{"cmd.txt", c.commands}}, viaCommandFile(1));
    expectInStep(r);
    Lines said = {"   (No such file or directory)", " ichar =  32 => use default value",
                  " NO FILE NAME GIVEN ===> FILE NOT OPENED"};
    said.insert(said.end(), c.said.begin(), c.said.end());
    said.push_back(" New value =          9999");
    expectInOrder(r, said);
    EXPECT_EQ(countOf(r.output, "COULD NOT OPEN FILE"), 1);
    EXPECT_EQ(countOf(r.output, "COULD NOT OPEN FILE nodir/"), 1);
    EXPECT_EQ(countOf(r.output, "FILE NOT OPENED"), 1);
    if (c.made) {
      EXPECT_GE(findLine(fileNames(dir), c.made), 0) << c.made;
    }
    for (const char* answer : {"23", "13", "2000", "252", "300", "y", "99", "9999"})
      EXPECT_LT(findLine(fileNames(dir), answer), 0) << answer;
  }
}

// RETURN in a command file takes the name in effect; where that name is
// refused too (the writer's last output, which exists, for a new file),
// there is no other name to offer: the command is cancelled after the
// warning, the file keeps its bytes, and the next line of the command file
// is the writer's next answer.
TEST(RefusedEntries, TheNameInEffectRefusedAtReturnCancels) {
  std::string dir;
  const ProgramRun r = runIn(
      dir, kFiles,
      {{"cmd.txt",
        "1000\n1000\nfpfit3.txt\n1200\n2000\nt.tab\ny\n2000\n\n2000\nu.tab\ny\n99\n9999\n"}},
      viaCommandFile(1));
  expectInStep(r);
  expectInOrder(r, {" New value = t.tab", " NUMBER OF SAVED DATA =      3",
                    " ichar =  32 => use default value", " COULD NOT OPEN FILE t.tab",
                    "   (File exists)", " ===> FILE NOT OPENED", " New value =          2000",
                    " New value = u.tab", " NUMBER OF SAVED DATA =      3",
                    " New value =          9999"});
  EXPECT_EQ(countOf(r.output, "COULD NOT OPEN FILE"), 1);
  // The refused file keeps the table written first: past the line that
  // names the file, the same bytes as the second.
  const std::string t = readFileBytes(dir + "/t.tab"), u = readFileBytes(dir + "/u.tab");
  ASSERT_NE(t.find('\n'), std::string::npos);
  EXPECT_NE(t.find("t.tab"), std::string::npos);
  EXPECT_EQ(t.substr(t.find('\n')), u.substr(u.find('\n')));
  for (const char* answer : {"2000", "y", "99", "9999"})
    EXPECT_LT(findLine(fileNames(dir), answer), 0) << answer;
}

// The system's reason after a failed open at the keyboard (a catalogue
// missing from a folder that is there) and in a command file (an existing
// file named for the new Si-Sh output).
TEST(RefusedEntries, EveryFailedOpenSaysTheSystemsReason) {
  {
    const std::string dir = makeTempDir();
    copyTestData(dir, "catalogue/fpfit3.txt");
    const ProgramRun r = runProgram(
        kExe, dir, "\n1000\n1000\nmissing.txt\n\nfpfit3.txt\n9999\n", RunLimits{60});
    expectInStep(r);
    const Lines l = r.lines();
    const int at = findLine(l, " COULD NOT OPEN FILE " + dir + "/missing.txt");
    ASSERT_GE(at, 0) << r.output;
    EXPECT_EQ(l[at + 1], "   (No such file or directory)");
    EXPECT_GE(findLine(l, " | Nb of data |          3 |          3 |", at), 0);
  }
  {
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/exists.txt", "an older file\n");
    writeFileBytes(dir + "/cmd.txt", "13\nexists.txt\nsish.txt\n23\n9999\n");
    const ProgramRun r = runProgram(kExe, dir, viaCommandFile(1), RunLimits{60});
    expectInStep(r);
    const Lines l = r.lines();
    const int at = findLine(l, " COULD NOT OPEN FILE exists.txt");
    ASSERT_GE(at, 0) << r.output;
    EXPECT_EQ(l[at + 1], "   (File exists)");
    EXPECT_EQ(readFileBytes(dir + "/exists.txt"), "an older file\n");
    EXPECT_GE(findLine(l, " New value = sish.txt", at), 0);
  }
}

// The grid menu refuses a short line, an unreadable one, a latitude of 99
// and increments that ask for no line, each without a pause, and takes the
// lines after them as the answers they are: the map then draws the grid of
// 42..48 by 1 and 4..12 by 2, 7 parallels and 5 meridians (by hand:
// 6 / 1 + 1 and 8 / 2 + 1), with nothing left undrawn.
TEST(RefusedEntries, GridEntriesRefusedKeepTheAnswersInStep) {
  const std::string dir = makeTempDir();
  const ProgramRun r = runProgram(kExe, dir,
                                  "\n2001\n320\n"
                                  "10\n42 48\n"      // short
                                  "10\nabc\n"        // unreadable
                                  "10\n42 99 1\n"    // latitude outside
                                  "13\n0\n13\n-10\n13\n1e-45\n23\n1e20\n"  // no line
                                  "10\n42 48 1\n20\n4 12 2\n99\n"
                                  "340\nn\n343\nn\n1000\n\ngrid.ps\n99\n20\n\n9999\n",
                                  RunLimits{60});
  expectInStep(r);
  const Lines l = r.lines();
  EXPECT_EQ(countOf(r.output, "REFUSED, KEEPING THE VALUES IN EFFECT"), 7);
  EXPECT_EQ(countLine(l, " nb of parallels =    7"), 1);
  EXPECT_EQ(countLine(l, " nb of meridians =    5"), 1);
  EXPECT_EQ(countOf(r.output, "NOTHING DRAWN THAT NEEDS IT"), 0);
  // The start-up banner's is the only RETURN the run shows.
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/grid.ps"));
}

// Colour 0, the background, edited from the colour table (330, 52, 200, 0):
// its index's prompt (10) has the range [1,12]; RETURN keeps 0, and the
// entry is stored under it (99).
TEST(RefusedEntries, ReturnKeepsTheBackgroundsColourIndex) {
  const std::string dir = makeTempDir();
  const ProgramRun r =
      runProgram(kExe, dir, "\n330\n52\n200\n0\n10\n\n99\n99\n99\n9999\n", RunLimits{60});
  expectInStep(r);
  const Lines l = r.lines();
  const int asked = findLine(l, " Enter new color index");
  ASSERT_GE(asked, 0) << r.output;
  EXPECT_EQ(l[asked + 1], " inside  [1,12]");
  EXPECT_GE(findLine(l, " New value =             0", asked), 0);
  EXPECT_EQ(countOf(r.output, "outside [1,12]"), 0);
}

// An oblique centre outside its range is refused at its dialogue without a
// pause and the value in effect kept (the latitude 45, the longitude 0):
// the latitude off the globe, and the longitude beyond ten turns, where
// single precision no longer turns the centre into a frame (1e6 gave
// hundreds of paused "not unitary" warnings). The map then draws without a
// word about its rotation and the answers stay in step.
TEST(RefusedEntries, ObliqueCentreOutsideItsRangeIsRefused) {
  const struct {
    const char* projection;  // the answers up to the oblique centre's menu
    const char* item;
    const char* value;
    const char* range;
    const char* kept;  // the menu's line after the refusal
  } cases[] = {
      {"300\n6\n99\n99\n", "2", "1e6", "[-90,90]", " central latitude ......2   45.000"},
      {"300\n6\n99\n99\n", "1", "1e6", "[-3600,3600]", " central longitude .....1    0.000"},
      {"300\n8\n99\n99\n", "1", "-1e7", "[-3600,3600]", " central longitude .....1    0.000"},
      {"300\n18\n99\n", "1", "3600.5", "[-3600,3600]", " central longitude .....1    0.000"},
      {"300\n18\n99\n", "1", "-2147483648", "[-3600,3600]",
       " central longitude .....1    0.000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.projection) + c.item + " " + c.value);
    const std::string dir = makeTempDir();
    const ProgramRun r = runProgram(kExe, dir,
                                    std::string("\n2001\n") + c.projection + c.item + "\n" +
                                        c.value + "\n99\n99\n" +
                                        "340\nn\n343\nn\n1000\n\nobl.ps\n99\n20\n\n9999\n",
                                    RunLimits{60});
    expectInStep(r);
    const Lines l = r.lines();
    const int at = findLine(l, " ==> OUTSIDE " + std::string(c.range) +
                                   " REFUSED, KEEPING THE VALUE IN EFFECT");
    ASSERT_GE(at, 1) << r.output;
    EXPECT_EQ(l[at - 1].rfind(std::string(" central ") + (c.item[0] == '1' ? "longitude" : "latitude") +
                                  " in degrees =",
                              0),
              0u)
        << l[at - 1];
    EXPECT_GE(findLine(l, c.kept, at), 0);
    EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
    EXPECT_EQ(countOf(r.output, "not unitary"), 0);
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/obl.ps"));
  }
}

// Grid bounds far beyond the globe are refused without a pause at the grid
// menu (a longitude beyond ten turns: -3600.5, 1e12, -4000) and at 330 (the
// extraction's longitude bounds -5000..400, which keep every event of the
// catalogue; its latitude bounds -1e7 and 1e7 are refused at their own
// prompts, the latitudes in effect, -90..90, kept); the lines after each
// refusal are the answers they are. The map then draws
// the box 1000..1360 by -60..60 it was given: by hand 360 / 30 + 1 = 13
// meridians and 120 / 30 + 1 = 5 parallels. Then ordinary extraction bounds
// (-20..50, -130..130, every event inside them kept) are taken at 330 and
// drawn: 260 / 10 + 1 = 27 meridians, 70 / 10 + 1 = 8 parallels.
TEST(RefusedEntries, GridBoundsBeyondTheGlobeAreRefusedAndTheRunsStayInStep) {
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  const ProgramRun r = runProgram(kExe, dir,
                                  "\n1000\n100\n10\ny\n100\ny\n110\n-1e7\n1e7\n"
                                  "200\ny\n210\n-5000\n400\n99\n1000\nfpfit3.txt\n"
                                  "2001\n330\n320\n"
                                  "20\n-3600.5 0 10\n21\n1e12\n22\n-4000\n"
                                  "20\n1000 1360 30\n10\n-60 60 30\n99\n"
                                  "340\nn\n343\nn\n1000\n\nfar.ps\n99\n"
                                  "1000\n100\n110\n-20\n50\n210\n-130\n130\n99\n1000\nfpfit3.txt\n"
                                  "2001\n330\n320\n13\n10\n23\n10\n99\n1000\n0\n99\n20\n\n9999\n",
                                  RunLimits{120});
  expectInStep(r);
  EXPECT_EQ(countLine(r.lines(), " | Nb of data |          3 |          3 |"), 2);
  expectSaidWithoutAPause(
      r, {" minimum latitude = -.100000E+08",
          " ==> OUTSIDE [-90,90] REFUSED, KEEPING THE VALUE IN EFFECT",
          " maximum latitude = 0.100000E+08",
          " ==> OUTSIDE [-90,90] REFUSED, KEEPING THE VALUE IN EFFECT",
          " longitude minimum = -5000.00    ", " longitude minimum = -3600.50    ",
          " longitude minimum = 0.100000E+13", " longitude maximum = -4000.00    ",
          " nb of meridians =   13", " nb of parallels =    5", " nb of meridians =   27",
          " nb of parallels =    8"});
  EXPECT_EQ(countOf(r.output, "OUTSIDE [-3600,3600] REFUSED, KEEPING THE VALUES IN EFFECT"), 4);
  EXPECT_EQ(countOf(r.output, "REFUSED"), 6);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/far.ps"));
}

// On the oblique equal-area (6) and stereographic (8) maps a largest angle
// from the centre below 0.001 degree (0, -1e-30, 0.0001) is refused at its
// dialogue without a pause, the angle in effect kept; 25 is taken and the
// map of the default box drawn round the centre (0, 45) without a word
// about its scale.
TEST(RefusedEntries, ALargestAngleOfZeroIsRefusedOnTheObliqueAzimuthalMaps) {
  for (const char* p : {"6", "8"}) {
    SCOPED_TRACE(p);
    const std::string dir = makeTempDir();
    const ProgramRun r = runProgram(kExe, dir,
                                    std::string("\n2001\n300\n") + p +
                                        "\n99\n1\n0\n1\n-1e-30\n1\n0.0001\n1\n25\n99\n"
                                        "99\n99\n340\nn\n343\nn\n1000\n\nazim.ps\n99\n20\n\n9999\n",
                                    RunLimits{60});
    expectInStep(r);
    EXPECT_EQ(countLine(r.lines(), " ==> LESS THAN 0.001 REFUSED, KEEPING THE VALUE IN EFFECT"),
              3);
    expectSaidWithoutAPause(r, {" central angle .........1   25.000", " nb of meridians =   17"});
    EXPECT_EQ(countOf(r.output, "SCALE"), 0);
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/azim.ps"));
  }
}

// A box narrowed below both its increments (-7..1 by 30..33.5, increments
// 10) draws its edges, two meridians and two parallels, and says so without
// a pause; a box narrowed to its northern edge (33.5..33.5) draws that
// parallel; the longitude increment 2 then gives 8 / 2 + 1 = 5 meridians.
// Each run's answers stay in step.
TEST(RefusedEntries, ABoxNarrowedBelowItsIncrementDrawsItsEdgesWithoutAPause) {
  const std::string dir = makeTempDir();
  const ProgramRun r = runProgram(kExe, dir,
                                  "\n2001\n320\n21\n-7\n22\n1\n11\n30\n12\n33.5\n99\n"
                                  "340\nn\n343\nn\n1000\n\nnarrow.ps\n"
                                  "320\n11\n33.5\n99\n1000\n0\n"
                                  "320\n11\n30\n23\n2\n99\n1000\n0\n99\n20\n\n9999\n",
                                  RunLimits{60});
  expectInStep(r);
  // Both families of the first two runs, the parallels of the third.
  EXPECT_EQ(countLine(r.lines(), " ==> ABOVE THE SPAN OF THE BOX: ITS EDGES DRAWN"), 2 + 2 + 1);
  expectSaidWithoutAPause(
      r, {" longitude increment =     10.000", " ==> ABOVE THE SPAN OF THE BOX: ITS EDGES DRAWN",
          " nb of meridians =    2", " latitude increment =     10.000",
          " ==> ABOVE THE SPAN OF THE BOX: ITS EDGES DRAWN", " nb of parallels =    2",
          " nb of meridians =    2", " nb of parallels =    2", " nb of meridians =    5",
          " nb of parallels =    2"});
  EXPECT_EQ(countOf(r.output, "SCALE"), 0);
  EXPECT_EQ(countOf(r.output, "NOTHING DRAWN THAT NEEDS IT"), 0);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/narrow.ps"));
}

}  // namespace

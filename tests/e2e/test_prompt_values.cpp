// Whole-program runs of values a question takes, and of values refused at
// the question that asks them: a value taken is the value used (no later
// check resets it with a RETURN pause), and a value refused is said without
// a pause, the value in effect kept. Each run then goes on to a map or a
// page of beach balls and ends at its 9999 with status 0, the start-up's
// RETURN the only pause where nothing else is said to pause.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/answers_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using namespace answers;

// The answers after the map menu that draw the map without contours and
// point files into `plot` and leave the map menu.
std::string mapRunInto(const std::string& plot) {
  return "340\nn\n343\nn\n1000\n\n" + plot + "\n99\n";
}

// The run in step, the start-up's RETURN its only pause, and Ghostscript
// reads its plot.
void expectInStepWithOnePause(const ProgramRun& r, const std::string& plot) {
  expectInStep(r);
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1) << r.output;
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(plot));
}

// The answer `said` named (its line beginning " <what> =") right before the
// line `refused`, `times` times in the run.
void expectRefused(const ProgramRun& r, const std::string& what, const std::string& refused,
                   int times) {
  const Lines l = r.lines();
  int found = 0;
  for (size_t i = 1; i < l.size(); ++i) {
    if (l[i] != refused) continue;
    ++found;
    EXPECT_EQ(l[i - 1].rfind(" " + what + " =", 0), 0u) << l[i - 1];
  }
  EXPECT_EQ(found, times) << refused << "\n" << r.output;
}

// Text heights of 0.02 to 0.04 cm, which the question takes (0.02..1000):
// the header of a map and of a page of beach balls draws at half the
// height, held at the least height, 0.02; nothing is reset and nothing
// pauses, and the header's text is in the plot.
TEST(PromptValues, TextHeightsTheQuestionTakesDrawTheHeaderWithoutAPause) {
  for (const char* height : {"0.02", "0.025", "0.04"}) {
    for (const bool beachBalls : {false, true}) {
      SCOPED_TRACE(std::string(height) + (beachBalls ? " beach balls" : " map"));
      const std::string plot = beachBalls ? "bb.ps" : "map.ps";
      const std::string figure = beachBalls ? "1000\n1000\nfpfit3.txt\n3000\n1000\n0\n99\n"
                                            : "2001\n340\nn\n343\nn\n1000\n0\n99\n";
      std::string dir;
      // The plot opened at the main menu, the height set, then the figure
      // drawn on a new page of it (its 0 at the new-page question).
      const std::string answers = "\n10\n\n" + plot + "\n330\n31\n" + height + "\n99\n" +
                                  figure + "20\n\n9999\n";
      const ProgramRun r = runIn(dir, {"catalogue/fpfit3.txt"}, {}, answers);
      expectInStepWithOnePause(r, dir + "/" + plot);
      EXPECT_EQ(countOf(r.output, "TEXT HEIGHT (cm) OUT OF RANGE"), 0);
      EXPECT_NE(readFileBytes(dir + "/" + plot).find("Run on "), std::string::npos);
    }
  }
}

// Text alignment codes that name no place on the text (0, 4, 8 and their
// negatives), which lie in the question's range -11..11, are refused at the
// question without a pause and it is asked again offering the code in
// effect: RETURN keeps it (-1), or another code is taken (-7, 11). The map
// then runs in step.
TEST(PromptValues, AlignmentCodesThatNameNoPlaceAreRefusedAtTheQuestion) {
  const struct {
    const char* answers;  // after 32
    int refused;
    const char* stored;   // the attribute menu's line after it
  } cases[] = {
      {"0\n\n", 1, "-1"},
      {"4\n-8\n\n", 2, "-1"},
      {"8\n-4\n-7\n", 2, "-7"},
      {"11\n", 0, "11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    std::string dir;
    const ProgramRun r = runIn(dir, {}, {},
                               std::string("\n10\n\nmap.ps\n330\n32\n") + c.answers +
                                   "32\n\n99\n2001\n340\nn\n343\nn\n1000\n0\n99\n20\n\n9999\n");
    expectInStepWithOnePause(r, dir + "/map.ps");
    expectRefused(r, "value of just",
                  " ==> NO PLACE ON THE TEXT: REFUSED, KEEPING THE VALUE IN EFFECT", c.refused);
    // The second 32 offers the code taken.
    EXPECT_GE(findLine(r.lines(), " currently stored   : " +
                                      std::string(6 - std::string(c.stored).size(), ' ') +
                                      c.stored),
              0);
    EXPECT_EQ(countOf(r.output, "RESET just"), 0);
  }
}

// A number of copies outside 1..999 (0, -5, 1000, 2147483647) is refused at
// its question without a pause, asked again, and 3 taken: the settings file
// and the header of the plot (in the Compressed dialect, 1, whose header
// names the copies) hold 3 copies.
TEST(PromptValues, CopiesOutsideTheirRangeAreRefusedAtTheQuestion) {
  std::string dir;
  const ProgramRun r =
      runIn(dir, {}, {},
            "\n2001\n340\nn\n343\nn\n1000\nn\n\n0\n-5\n1000\n2147483647\n3\n\n1\nmap.ps\n99\n"
            "20\n\n9999\n");
  expectInStepWithOnePause(r, dir + "/map.ps");
  expectRefused(r, "number of copies",
                " ==> OUTSIDE [1,999] REFUSED, KEEPING THE VALUE IN EFFECT", 4);
  EXPECT_EQ(countOf(r.output, "RESET number of copies"), 0);
  EXPECT_EQ(readFileBytes(dir + "/tracet7_ini.txt"), "  F   3 P    1\n \n");
  EXPECT_NE(readFileBytes(dir + "/map.ps").find("/#copies   3 def"), std::string::npos);
}

// On the perspectives (11 polar, 12 oblique) an angle of view of 180 or
// more, 0 or below is refused at its dialogue without a pause, the angle in
// effect (the 60 proposed) kept; 90 is then taken and the map drawn.
TEST(PromptValues, AnAngleOfViewOutsideItsRangeIsRefusedAtItsDialogue) {
  for (const char* p : {"11", "12"}) {
    SCOPED_TRACE(p);
    // 12 asks for its oblique centre after the angle: kept.
    const std::string after = std::string(p) == "12" ? "99\n99\n" : "99\n";
    std::string dir;
    const ProgramRun r =
        runIn(dir, {}, {},
              std::string("\n2001\n300\n") + p + "\n99\n1\n180\n1\n200\n1\n1e30\n1\n0\n1\n-45\n" +
                  "1\n90\n99\n" + after + mapRunInto("persp.ps") + "20\n\n9999\n");
    expectInStepWithOnePause(r, dir + "/persp.ps");
    expectRefused(r, "central angle in degrees",
                  " ==> OUTSIDE ]0,180[ REFUSED, KEEPING THE VALUE IN EFFECT", 5);
    // Each refusal shows the menu again with the angle in effect, 60.
    EXPECT_EQ(countLine(r.lines(), " central angle .........1   60.000"), 6);
    EXPECT_GE(findLine(r.lines(), " central angle .........1   90.000"), 0);
    EXPECT_EQ(countOf(r.output, "ANGLE OF VIEW OUT OF"), 1);  // the proposal's note
  }
}

// A singular user-to-centimetre transform typed at the scaling dialogue
// (map menu 11 with "scale to fit grid" off, beach-ball menu 11): six
// zeros, four equal elements, or on the beach balls scales that put the
// last nets of a page beyond single precision, is refused at the dialogue
// without a pause and the transform in effect kept; the map or the page of
// nets is then drawn with it.
TEST(PromptValues, AScalingThatCannotBeUsedIsRefusedAtItsDialogue) {
  const struct {
    const char* name;
    std::string answers;  // after the main menu's first RETURN
    const char* said;
    const char* plot;
  } cases[] = {
      {"map, six zeros", "2001\n15\nn\n11\ny\n0\n0\n0\n0\n0\n0\n" + mapRunInto("m.ps"),
       " IS SINGULAR OR NOT FINITE:", "m.ps"},
      {"map, equal elements", "2001\n15\nn\n11\ny\n10\n8\n2\n2\n2\n2\n" + mapRunInto("m.ps"),
       " IS SINGULAR OR NOT FINITE:", "m.ps"},
      {"beach balls, six zeros",
       "1000\n1000\nfpfit3.txt\n3000\n11\ny\n0\n0\n0\n0\n0\n0\n1000\n\nbb.ps\n99\n",
       " IS SINGULAR OR NOT FINITE:", "bb.ps"},
      {"beach balls, nets beyond single precision",
       "1000\n1000\nfpfit3.txt\n3000\n11\ny\n4\n4\n1e-38\n0\n0\n1e38\n1000\n\nbb.ps\n99\n",
       " THE LAST NETS OF A PAGE WOULD NOT BE FINITE", "bb.ps"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string dir;
    const ProgramRun r =
        runIn(dir, {"catalogue/fpfit3.txt"}, {}, "\n" + c.answers + "20\n\n9999\n");
    expectInStepWithOnePause(r, dir + "/" + c.plot);
    const int at = expectInOrder(r, {c.said, " ===> REFUSED, PREVIOUS TRANSFORM KEPT"});
    EXPECT_GE(at, 0);
    EXPECT_EQ(countOf(r.output, "WARNING"), 0);
  }
}

// The grid's tick size outside -90..90 degrees (1e30, -3e38, 90.5, -91) is
// refused at the grid menu without a pause, the values in effect kept; 2 is
// then taken and the map drawn with its ticks and labels.
TEST(PromptValues, ATickSizeOutsideItsRangeIsRefusedAtTheGridMenu) {
  std::string dir;
  const ProgramRun r = runIn(dir, {}, {},
                             "\n2001\n320\n33\n1e30\n33\n-3e38\n33\n90.5\n33\n-91\n33\n2\n99\n" +
                                 mapRunInto("tick.ps") + "20\n\n9999\n");
  expectInStepWithOnePause(r, dir + "/tick.ps");
  expectRefused(r, "tic size in degrees",
                " ==> OUTSIDE [-90,90] REFUSED, KEEPING THE VALUES IN EFFECT", 4);
  const Lines l = r.lines();
  EXPECT_EQ(countLine(l, " tic size (degrees) ............33    1.000"), 5);
  EXPECT_EQ(countLine(l, " tic size (degrees) ............33    2.000"), 1);
  // The labels of the default grid's meridians, -80 to 80.
  const std::string ps = readFileBytes(dir + "/tick.ps");
  for (const char* label : {"(-80.0)", "(0.0)", "(80.0)"})
    EXPECT_NE(ps.find(label), std::string::npos) << label;
}

// A grid box widened at 330 (the extraction bounds, -180..180) so that the
// longitude increment 0.0015 taken on a box of 1 degree would draw 360 /
// 0.0015 + 1 = 240001 meridians: the run says so, and what to change, and
// draws the 180 / 10 + 1 = 19 parallels; nothing pauses.
TEST(PromptValues, ABoxWidenedBeyondItsIncrementSaysWhyNoMeridianIsDrawn) {
  std::string dir;
  const ProgramRun r = runIn(dir, {}, {},
                             "\n2001\n320\n21\n0\n22\n1\n23\n0.0015\n99\n330\n" +
                                 mapRunInto("wide.ps") + "20\n\n9999\n");
  expectInStepWithOnePause(r, dir + "/wide.ps");
  expectInOrder(r, {" nb of meridians =           240001",
                    " ==> MORE THAN 100000: NO MERIDIAN DRAWN",
                    " ==> RAISE THE LONGITUDE INCREMENT (23) OR",
                    "     NARROW THE LONGITUDES (21, 22)", "     (GRID MENU: MAP MENU 320)",
                    " nb of meridians =    0", " nb of parallels =   19"});
  EXPECT_EQ(countOf(r.output, "NOTHING DRAWN THAT NEEDS IT"), 0);
}

// At the keyboard's file chooser a tab (or blanks and a tab) before a name
// is skipped, as a command file skips it: the catalogue is read and the plot
// written under the names typed after them, and no file is named with the
// tab.
TEST(PromptValues, ATabBeforeANameAtTheFileChooserIsSkipped) {
  std::string dir;
  const ProgramRun r =
      runIn(dir, {"catalogue/fpfit3.txt"}, {},
            "\n1000\n1000\n\tfpfit3.txt\n2001\n340\nn\n343\nn\n1000\n\n \t out.ps\n99\n"
            "20\n\n9999\n");
  expectInStepWithOnePause(r, dir + "/out.ps");
  EXPECT_GE(findLine(r.lines(), " | Nb of data |          3 |          3 |"), 0);
  EXPECT_EQ(countOf(r.output, "COULD NOT OPEN"), 0);
  EXPECT_EQ(readFileBytes(dir + "/\tout.ps"), "");
  EXPECT_EQ(readFileBytes(dir + "/ \t out.ps"), "");
}

// In a command file, the point dialogue's file name refused and then
// RETURN (no name in effect) cancels the file: the lines that say the file
// was not read wait for no RETURN, so the next lines of the file are the
// point menu's and the map menu's answers. The refused name's own warning
// pauses once, at the keyboard.
TEST(PromptValues, ACommandFileThatCancelsThePointFileIsNotPausedAfter) {
  const std::string commands =
      "2001\n340\nn\n1000\n\nmap.ps\n200\nnodir/p.txt\n\n99\n99\n20\n\n9999\n";
  std::string dir;
  const ProgramRun r = runIn(dir, {}, {{"cmd.txt", commands}}, viaCommandFile(1));
  expectInStep(r);
  expectInOrder(r, {" COULD NOT OPEN FILE nodir/p.txt", " NO FILE NAME GIVEN ===> FILE NOT OPENED",
                    " INPUT FILE HAS NOT BEEN READ", " ====> SKIPPING PLOT",
                    " New value =            99", " New value =            99",
                    " New value =            20", " New value =          9999"});
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 2);  // the start-up's and the refused name's
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

}  // namespace

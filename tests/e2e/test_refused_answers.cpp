// Whole-program runs of a refused answer followed by RETURN: the question
// asked again offers the value in effect before the refused answer, RETURN
// takes it, and the answers that follow stay in step (the run ends at its
// 9999). An integer prompt (the stereonet projection), a real prompt (the
// size of the stress symbols) and a text prompt asked again by its caller
// (the page orientation of the PostScript settings).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kExe = buildPath("program/mecsel");

struct Case {
  const char* name;
  const char* answers;
  std::vector<std::string> refusal;  // lines that say the answer was refused
  std::string offered;               // the default line, on both passes
  std::string notOffered;            // the refused answer as a default
  std::string taken;                 // the echo of what RETURN took
};

TEST(RefusedAnswers, ReturnTakesTheValueInEffectBefore) {
  const Case cases[] = {
      // The beach balls' stereonet projection, 4 at start-up, in [1,4].
      {"integer",
       "\n3000\n300\n7\n\n\n99\n9999\n",
       {" projection number =            7", " outside [1,4]"},
       " Default =            4",
       " Default =            7",
       " New value =             4"},
      // The major size of the stress symbols, 0.4 at start-up, in [0,100]:
      // its default field follows the largest of value, bounds and default
      // (100: F7.2).
      {"real",
       "\n2001\n315\n10\n200\n\n\n99\n99\n9999\n",
       {" Major size =  200.000    ", " outside [   0.00, 100.00]"},
       " Default =    0.40",
       " Default =  200.00",
       " New value =  0.400000    "},
      // The page orientation, P without a settings file: 20 is unknown.
      {"text",
       "\n10\nn\n\n\n20\n\n\nx.ps\n20\n\n9999\n",
       {" New value = 20 ", " Unknown command ==> Asking again"},
       " Default = P",
       " Default = 20",
       " New value = P  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = makeTempDir();
    const ProgramRun r = runProgram(kExe, dir, c.answers);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(countOf(r.output, "END OF INPUT"), 0);
    const Lines l = r.lines();
    for (const std::string& s : c.refusal) EXPECT_EQ(countLine(l, s), 1) << s << "\n" << r.output;
    EXPECT_EQ(countLine(l, c.offered), 2);
    EXPECT_EQ(countLine(l, c.notOffered), 0);
    EXPECT_GE(findLine(l, c.taken, findLine(l, c.refusal.back())), 0);
  }
}

// The orientation taken is the one the plot gets: portrait A4, not rotated,
// and the settings file keeps P.
TEST(RefusedAnswers, OrientationKeptAfterAnUnknownCommandIsThePlots) {
  const std::string dir = makeTempDir();
  const ProgramRun r = runProgram(kExe, dir, "\n10\nn\n\n\n20\n\n\nx.ps\n20\n\n9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(readFileBytes(dir + "/tracet7_ini.txt"), "  F   1 P    2\n \n");
  const std::string ps = readFileBytes(dir + "/x.ps");
  EXPECT_NE(ps.find("%%BoundingBox: 0 0 595 842"), std::string::npos);
  EXPECT_EQ(ps.find("rotate"), std::string::npos);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/x.ps"));
}

}  // namespace

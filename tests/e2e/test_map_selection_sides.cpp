// The selection polygon drawn on a map (line file type 6), through the real
// program: sides that ask for more points than the curve buffer holds are
// said once a file without a pause, and a count of more points than the
// buffer holds is refused without one. Each run ends at its 9999 with its
// answers in step, and Ghostscript reads its map.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/answers_fixture.h"
#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// The points a side asks for, by hand: trunc(points per degree x its arc in
// degrees); a long-lat side takes the count of its great-circle arc. The
// arc of (165 10) to (0 10) is 155.046 degrees (cos = sin^2 10 + cos^2 10
// cos 165), of (-170 5) to (-40 5) 129.073, of (-40 5) to (100 5) 138.819,
// of (-150 -20) to (30 -20) 140 (the short way through the South Pole's
// side: 180 - 2 x 20).
struct LongSides {
  const char* name;
  int iproj;               // 0: the start-up projection
  const char* grid;        // grid menu answers (320 ... 99), or none
  std::string files;       // the line-file dialogue's answers
  std::string polygon;     // sel.txt
  int notes;               // notes said (one a file with long sides)
  const char* sides;       // its count of long sides, as printed
  const char* most;        // the most points a side asks for, as printed
  bool commandFile;
};

TEST(MapSelectionSides, SidesLongerThanTheCurveBufferAreSaidOnceWithoutAPause) {
  const LongSides cases[] = {
      // 165 x 10.3 = 1699.5 and 155.046 x 10.3 = 1596.97: two sides.
      {"great circles closed on Mollweide, the world", 24,
       "320\n21\n-180\n22\n180\n11\n-80\n12\n80\n99\n", "6\nsel.txt\n",
       "4 1 1 10.3\n0 0\n165 0\n165 10\n0 10\n", 1, "     2", "      1699", false},
      // 162.5 x 7 = 1137.5; the second side 20 x 7 = 140 points.
      {"long-lat lines on the start-up map", 0, "", "6\nsel.txt\n",
       "3 2 0 7\n0 0\n162.5 0\n162.5 20\n", 1, "     1", "      1137", false},
      // 129.073 x 8.5 = 1097.1 and 138.819 x 8.5 = 1179.96; the file read
      // twice, then a file of short sides: two notes.
      {"great circles twice in a command file", 0, "",
       "6\nsel.txt\n6\nsel.txt\n6\nshort.txt\n", "3 1 0 8.5\n-170 5\n-40 5\n100 5\n", 2, "     2",
       "      1179", true},
      // Through the South Pole's side on Mollweide: 140 x 9.99 = 1398.6.
      {"one side across the south on Mollweide", 24,
       "320\n21\n-180\n22\n180\n11\n-80\n12\n80\n99\n", "10\nn\n6\nsel.txt\n",
       "2 1 0 9.99\n-150 -20\n30 -20\n", 1, "     1", "      1398", false},
  };
  for (const LongSides& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/sel.txt", c.polygon);
    writeFileBytes(dir + "/short.txt", "4 1 1 10\n10 10\n20 10\n20 20\n10 20\n");
    const std::string choose = c.iproj > 0 ? chooseProjection(c.iproj) : "";
    const std::string map = "2001\n" + choose + "341\nn\n342\nn\n343\nn\n" + c.grid +
                            "1000\n\nmap.ps\n" + c.files + "99\n20\n\n99\n";
    ProgramRun r;
    if (c.commandFile) {
      writeFileBytes(dir + "/cmd.txt", map + "5000\n5003\n");
      r = runProgram(answers::kExe, dir, answers::viaCommandFile(0), RunLimits{60});
    } else {
      r = runProgram(answers::kExe, dir, "\n" + map + "9999\n", RunLimits{60});
    }
    answers::expectInStep(r);
    EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
    EXPECT_EQ(countOf(r.output, "WARNING"), 0);
    EXPECT_EQ(countOf(r.output, "WILL NOT PLOT"), 0);
    EXPECT_EQ(countOf(r.output, "nb of sides longer than the curve buffer = " + std::string(c.sides)),
              c.notes)
        << r.output;
    EXPECT_EQ(countOf(r.output, "longer than the curve buffer"), c.notes);
    EXPECT_EQ(countOf(r.output, " most points asked for one side = " + std::string(c.most) +
                                    " > curve buffer size =    1000"),
              c.notes);
    EXPECT_EQ(countOf(r.output, " ===> EACH DRAWN WHOLE WITH    1000 POINTS"), c.notes);
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  }
}

// A first record whose count is the largest integer asks for more points
// than the curve buffer holds: refused, said once without a pause, nothing
// drawn; the dialogue then reads the next file as usual, with the points
// per degree of the refused file's first record (3), which was read.
TEST(MapSelectionSides, CountOfTheLargestIntegerIsRefusedWithoutAPause) {
  for (const char* flags : {"1 1", "2 0"}) {
    SCOPED_TRACE(flags);
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/max.txt", "2147483647 " + std::string(flags) + " 3\n0 0\n10 0\n10 10\n");
    writeFileBytes(dir + "/short.txt", "4 3 1 10\n10 10\n20 10\n20 20\n10 20\n");
    const ProgramRun r = runProgram(answers::kExe, dir,
                                    "\n2001\n341\nn\n342\nn\n343\nn\n1000\n\nmap.ps\n6\nmax.txt\n"
                                    "6\nshort.txt\n99\n20\n\n99\n9999\n",
                                    RunLimits{60});
    answers::expectInStep(r);
    // The name as the chooser gave it, in its 30 columns.
    const std::string name = (dir + "/max.txt" + std::string(30, ' ')).substr(0, 30);
    const int at = answers::expectInOrder(
        r, {" Number of vertices to read     = ******",
            " => MORE THAN 1000 POINTS REFUSED, NOTHING DRAWN", " input file " + name + " closed",
            " Nb of points for 1 deg .....11     3.000", " Number of sides =      4",
            " total nb of plotted curves =       1"});
    EXPECT_GE(at, 0);
    EXPECT_EQ(countOf(r.output, "WHILE READING"), 0);
    EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  }
}

}  // namespace

// The line files of a map run, through the real program, said once and
// without a pause where answers chose what they meet: a grid box of one
// meridian, a selection polygon closed by its first vertex or of the curve
// buffer's size, a band round the globe, a first record short of its
// numbers, empty files. Each run ends at its 9999 with its answers in step,
// the start-up pause its only one where nothing else waits for RETURN, and
// Ghostscript reads its map.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "console/fields.h"
#include "tests/e2e/answers_fixture.h"
#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using answers::expectInStep;
using answers::viaCommandFile;

// One IGN record: codes, longitude, latitude.
std::string ign(const char* code, float lon, float lat) {
  return code + std::string(" ") + fld::F(lon, 9, 4) + " " + fld::F(lat, 9, 4) + "\n";
}

// A map run without events after the map-menu answers `settings`, with the
// line-file dialogue's answers `files`; at the keyboard, or in a command
// file whose pauses the keyboard would answer (none given).
ProgramRun mapRun(const std::string& dir, const std::string& settings, const std::string& files,
                  bool commandFile) {
  const std::string map = "2001\n341\nn\n342\nn\n343\nn\n" + settings + "1000\n\nmap.ps\n" +
                          files + "99\n20\n\n99\n";
  if (commandFile) {
    writeFileBytes(dir + "/cmd.txt", map + "5000\n5003\n");
    return runProgram(answers::kExe, dir, viaCommandFile(0), RunLimits{60});
  }
  return runProgram(answers::kExe, dir, "\n" + map + "9999\n", RunLimits{60});
}

// Longitude bounds that leave the grid box no width (equal, a western edge
// a whole turn or twenty east of the eastern one, the README's box of no
// size) take the line files' clipping to the box's one meridian, said once
// without a pause, as the map takes the box: the run goes on to its end.
TEST(MapLineFilesSaid, BoundsOfNoWidthAreSaidWithoutAPause) {
  const struct {
    const char* name;
    const char* grid;
    const char* min;  // the bounds as said
    const char* max;
    bool commandFile;
  } cases[] = {
      {"21 7 22 7", "320\n21\n7\n22\n7\n99\n", "    7.000", "    7.000", false},
      {"10 and -350", "320\n21\n10\n22\n-350\n99\n", "   10.000", " -350.000", false},
      {"3600 and -3600", "320\n21\n3600\n22\n-3600\n99\n", " 3600.000", "-3600.000", true},
      {"45 45 by 7 7", "320\n21\n45\n22\n45\n11\n7\n12\n7\n99\n", "   45.000", "   45.000", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/ign.txt", ign("10", 7, 7) + ign("10", 8, 8));
    const ProgramRun r = mapRun(dir, c.grid, "2\nign.txt\n", c.commandFile);
    expectInStep(r);
    EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
    EXPECT_EQ(countOf(r.output, "WARNING"), 0);
    EXPECT_EQ(countOf(r.output, "INCONSISTENT BOUNDS"), 1);
    answers::expectInOrder(r, {" INCONSISTENT BOUNDS", std::string(" longitude min = ") + c.min,
                               std::string(" longitude max = ") + c.max,
                               " ==> A BOX OF NO WIDTH: THE CLIPPED TYPES (1, 2, 5)",
                               " total nb of plotted curves =       1"});
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  }
}

// n vertices round the circle of radius 10 about (0, 0), counter-clockwise;
// `repeat` writes the first again as the last (n counting it).
std::string ring(int n, bool repeat) {
  std::ostringstream s;
  const int distinct = repeat ? n - 1 : n;
  for (int j = 0; j < n; ++j) {
    const double a = 2 * std::acos(-1.0) * (j % distinct) / distinct;
    s << 10 * std::cos(a) << " " << 10 * std::sin(a) << "\n";
  }
  return s.str();
}

// The selection polygons as users write them draw without a pause: the
// README's recipe closed by repeating its first vertex (great circles, and
// the same vertices as the polygon file of the reader, with " 1 10" added),
// a vertex repeated, 1000 vertex lines closed by the last (the curve
// buffer's 1000 points), the band round the globe of straight long-lat
// sides. A polygon of more points than the buffer holds is refused, said
// once without a pause, and the next file drawn.
TEST(MapLineFilesSaid, SelectionPolygonsAsUsersWriteThem) {
  const std::string world = "320\n21\n-180\n22\n180\n11\n-80\n12\n80\n99\n";
  const struct {
    const char* name;
    std::string grid;
    std::string file;
    const char* said;    // a line said once
    const char* absent;  // a text never said
    bool commandFile;
    bool refused = false;
  } cases[] = {
      {"the recipe closed by its first vertex", "",
       "5 1 1 10\n8 43\n11 43\n11 47\n8 47\n8 43\n",
       " Last vertex = first: taken as the closing", "INCONSISTENT", false},
      {"the reader's polygon file, 1 10 added, CRLF", "",
       "5 1 1 10\r\n5 43\r\n9 43\r\n9 47\r\n5 47\r\n5 43\r\n",
       " Last vertex = first: taken as the closing", "INCONSISTENT", true},
      {"a vertex repeated", "", "5 2 1 10\n6 43\n10 43\n10 43\n10 47\n6 47\n",
       " Repeated vertices dropped =      1", "INCONSISTENT", false},
      {"1000 lines closed by the last", "", "1000 1 1 10\n" + ring(1000, true),
       " Last vertex = first: taken as the closing", "RESETTING", false},
      {"the band round the globe", world, "4 2 1 10\n-180 -10\n180 -10\n180 10\n-180 10\n",
       " nb of sides longer than the curve buffer =      2", "HIT RETURN TO RESUME", false},
      {"1000 distinct vertices, closed", "", "1000 3 1 10\n" + ring(1000, false),
       " => MORE THAN 1000 POINTS REFUSED, NOTHING DRAWN", "RESETTING", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/sel.txt", c.file);
    writeFileBytes(dir + "/short.txt", "4 3 1 10\n10 10\n20 10\n20 20\n10 20\n");
    const ProgramRun r = mapRun(dir, c.grid, "6\nsel.txt\n6\nshort.txt\n", c.commandFile);
    expectInStep(r);
    EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
    EXPECT_EQ(countOf(r.output, "WARNING"), 0);
    EXPECT_EQ(countOf(r.output, "ERROR"), 0);
    EXPECT_EQ(countOf(r.output, c.said), 1) << r.output;
    EXPECT_EQ(countOf(r.output, c.absent), 0);
    // The file after it is read as ever.
    EXPECT_EQ(countOf(r.output, " total nb of plotted curves =       1"), c.refused ? 1 : 2);
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  }
}

// A read error of a line file is one message: at the keyboard an error
// waiting for RETURN (the run's second pause), in a command file said
// without a pause. A first record short of its points per degree (4 1 1),
// and the first line of the reader's polygon file (4 1), are such errors:
// nothing of the file is drawn, and the next file is read as ever. An empty
// file of any type is said in its summary, without a pause.
TEST(MapLineFilesSaid, ReadErrorsAndEmptyFilesAreSaidOnce) {
  for (const bool commandFile : {false, true}) {
    for (const char* first : {"4 1 1\n", "4 1\n"}) {
      SCOPED_TRACE(std::string(first) + (commandFile ? " command file" : " keyboard"));
      const std::string dir = makeTempDir();
      writeFileBytes(dir + "/sel.txt", std::string(first) + "8 43\n11 43\n11 47\n8 47\n");
      writeFileBytes(dir + "/short.txt", "4 3 1 10\n10 10\n20 10\n20 20\n10 20\n");
      // At the keyboard the error's RETURN follows the file's name.
      const ProgramRun r =
          mapRun(dir, "", std::string("6\nsel.txt\n") + (commandFile ? "" : "\n") + "6\nshort.txt\n",
                 commandFile);
      expectInStep(r);
      EXPECT_EQ(countOf(r.output, "HIT RETURN"), commandFile ? 1 : 2);
      EXPECT_EQ(countOf(r.output, "ERROR"), commandFile ? 0 : 1);
      EXPECT_EQ(countOf(r.output, "WHILE READING"), 1);
      // The name as the chooser gave it (a command file's as typed), in its
      // 30 columns.
      const std::string name =
          ((commandFile ? "sel.txt" : dir + "/sel.txt") + std::string(30, ' ')).substr(0, 30);
      answers::expectInOrder(r, {" WHILE READING 1st LINE OF FILE " + name,
                                 " input file " + name + " closed",
                                 " total nb of plotted curves =       1"});
      REQUIRE_GHOSTSCRIPT();
      EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
    }
  }
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/empty.txt", "");
  std::string files;
  for (int type = 1; type <= 6; ++type) files += std::to_string(type) + "\nempty.txt\n";
  const ProgramRun r = mapRun(dir, "", files, false);
  expectInStep(r);
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
  EXPECT_EQ(countOf(r.output, " EMPTY FILE: NOTHING TO DRAW"), 6);
  EXPECT_EQ(countOf(r.output, "WHILE READING"), 0);
}

}  // namespace

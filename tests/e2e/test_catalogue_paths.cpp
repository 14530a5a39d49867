// Whole-program runs of the catalogue's paths that gave wrong or silent
// results: the console table of low-quality events numbers each event as
// the store does, a polygon file whose count makes no polygon, or that
// cannot be read whole, is refused and the polygon in effect kept, one
// closed by repeating its first vertex selects as the open one, and leaving the point file's reader
// without reading is said without a pause. Each run ends at its 9999 with
// status 0, its answers in step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/answers_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using namespace answers;

// A HASH record (columns of the README's table) of an event on 2001-01-<day>
// at (lat, lon) with the first nodal plane strike/dip/rake.
std::string hashRecord(int day, float lat, float lon, int strike, int dip, int rake) {
  char b[160];
  std::snprintf(b, sizeof b,
                "2001  1 %2d  0  0  0.000 %8d %9.5f %10.5f  10.000  3.000 %4d %3d %4d"
                "   0   0    0  0.00    0  0.00 A\n",
                day, day, lat, lon, strike, dip, rake);
  return b;
}

// The plunge of the P and T axes of a plane of dip `dip` slipping along its
// strike (rake 0), in degrees: the axes are (n + s)/sqrt 2 and (n - s)/sqrt 2
// of the plane's normal n (plunge 90 - dip) and the horizontal slip s, whose
// vertical part is sin(90 - dip)/sqrt 2. The B axis, down the dip, plunges
// `dip`.
double strikeSlipPT(double dip) {
  const double d2r = std::acos(-1.0) / 180.0;
  return std::asin(std::sin((90.0 - dip) * d2r) / std::sqrt(2.0)) / d2r;
}

// Five events, each plane tilted otherwise; the largest plunge of their
// axes (by hand): 10/90/0 the B axis 90; 0/30/0 P and T 37.8 (B 30); 0/45/90
// the T axis 90; 0/70/0 B 70 (P and T 14.0); 0/80/0 B 80. With the plunge
// threshold 75 the second and the fourth are of low quality: the table lists
// them as events 2 and 4 (not 1 and 1), and the Si-Sh file gives each event
// its quality flag in its own record.
TEST(CataloguePaths, LowQualityTableNumbersEachEventAsTheStoreDoes) {
  const std::string five = hashRecord(1, 40, 10, 10, 90, 0) + hashRecord(2, 41, 11, 0, 30, 0) +
                           hashRecord(3, 42, 12, 0, 45, 90) + hashRecord(4, 43, 13, 0, 70, 0) +
                           hashRecord(5, 44, 14, 0, 80, 0);
  std::string dir;
  const ProgramRun r = runIn(dir, {}, {{"five.hash", five}},
                             "\n1000\n1001\nfive.hash\n7\ny\n2001\nsish.txt\n400\n75\n"
                             "340\nn\n343\nn\n1000\n\nmap.ps\n99\n20\n\n23\n9999\n");
  expectInStep(r);
  struct Row {
    int nb;
    double s1, s2, s3;  // the three plunges, degrees
  };
  std::vector<Row> rows;
  for (const std::string& line : r.lines()) {
    const std::vector<std::string> f = splitAt(line, '|');
    if (f.size() != 11 || f[1].find_first_not_of(' ') == std::string::npos) continue;
    if (f[1].find("Data") != std::string::npos) continue;
    rows.push_back({std::atoi(f[1].c_str()), std::fabs(std::atof(f[5].c_str())),
                    std::fabs(std::atof(f[7].c_str())), std::fabs(std::atof(f[9].c_str()))});
    EXPECT_EQ(f[10], "  0  ") << line;
  }
  ASSERT_EQ(rows.size(), 2u) << r.output;
  EXPECT_EQ(rows[0].nb, 2);
  EXPECT_NEAR(rows[0].s1, strikeSlipPT(30), 0.051);
  EXPECT_NEAR(rows[0].s2, 30.0, 0.051);
  EXPECT_NEAR(rows[0].s3, strikeSlipPT(30), 0.051);
  EXPECT_EQ(rows[1].nb, 4);
  EXPECT_NEAR(rows[1].s1, strikeSlipPT(70), 0.051);
  EXPECT_NEAR(rows[1].s2, 70.0, 0.051);
  EXPECT_NEAR(rows[1].s3, strikeSlipPT(70), 0.051);
  // The Si-Sh file: a header, then the flags 1 0 1 0 1 at the end of the
  // records.
  const Lines sish = fileLines(dir + "/sish.txt");
  ASSERT_EQ(sish.size(), 6u) << readFileBytes(dir + "/sish.txt");
  const char* flags[5] = {"  1", "  0", "  1", "  0", "  1"};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(sish[k + 1].substr(sish[k + 1].size() - 3), flags[k]) << sish[k + 1];
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

// The square of polygon4.txt (longitudes 110 to 130, latitudes -20 to 0,
// straight sides, counter-clockwise) read as the polygon, then the polygon
// file `name` holding `bytes`, then the three events of hash3.txt: at the
// keyboard (the chooser's names) or in a command file.
ProgramRun runAfterSquare(const std::string& name, const std::string& bytes, bool commandFile) {
  const std::string commands = "1000\n100\n10\ny\n250\ny\n252\npolygon4.txt\n252\n" + name +
                               "\n99\n1001\nhash3.txt\n";
  std::string dir;
  return runIn(dir, {"catalogue/polygon4.txt", "catalogue/hash3.txt"},
               {{name, bytes}, {"cmd.txt", commands + "5000\n5003\n"}},
               commandFile ? viaCommandFile(0) : "\n" + commands + "9999\n");
}

// The square kept after line `at`: of the three events only the one at
// 12.5 S, 120.25 E lies inside it (by hand), so 1 of 3 is kept, where a
// polygon of no vertex would keep all three; the menu (shown at the
// keyboard only) offers its 4 vertices; it is the one polygon read, and
// the run's one pause the start-up one.
void expectSquareKept(const ProgramRun& r, int at, bool commandFile) {
  const Lines l = r.lines();
  EXPECT_GE(findLine(l, " | Nb of data |          3 |          1 |", at), 0) << r.output;
  if (!commandFile) {
    EXPECT_GE(findLine(l, " number of vertices ..........253      4", at), 0) << r.output;
  }
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
  EXPECT_EQ(countOf(r.output, "Actually read"), 1);
}

// A polygon file whose count makes no polygon (below 3 vertices) is refused
// with a line that says so, without a pause, and the polygon in effect
// kept: the square of polygon4.txt read before it. At the keyboard and in
// a command file.
TEST(CataloguePaths, PolygonFileOfFewerThanThreeVerticesIsRefused) {
  const struct {
    const char* name;
    const char* file;  // the refused polygon file
    bool commandFile;
  } cases[] = {
      {"-5 at the keyboard", "-5 1\n110 -20\n130 -20\n", false},
      {"0 in a command file", "0 0\n", true},
      {"2 at the keyboard", "2 0\n110 -20\n130 -20\n", false},
      {"-2147483648 in a command file", "-2147483648 0\n", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun r = runAfterSquare("few.txt", c.file, c.commandFile);
    expectInStep(r);
    const Lines l = r.lines();
    int at = findLine(l, " => FEWER THAN 3 VERTICES REFUSED, POLYGON KEPT");
    ASSERT_GE(at, 0) << r.output;
    EXPECT_NE(l[at - 1].find(" Read number of vertices ="), std::string::npos) << l[at - 1];
    EXPECT_NE(l[at - 2].find(" Polygon file "), std::string::npos) << l[at - 2];
    EXPECT_NE(l[at - 2].find("few.txt is closed"), std::string::npos) << l[at - 2];
    expectSquareKept(r, at, c.commandFile);
  }
}

// A polygon file closed the way many are written, its first vertex
// repeated as the last (the count includes the repeat), selects the same
// events as the same polygon left open, with one line that says so and no
// pause. The pentagon (10 40), (20 40), (24 46), (15 52), (6 46), straight
// sides, counter-clockwise; of the seven events, by the side normals
// (each side's direction turned a quarter to the left, an event kept when
// its offset from the side's first vertex has a product of 0 or more with
// every normal): (15 45) and (8 45) inside, (10 40) a vertex and (15 40)
// on side 1 kept; (15 39) below side 1, (22 50) beyond side 3 (product
// -24) and (7 47) beyond side 4 (product -3) not: 4 of 7. At the keyboard
// and in a command file.
TEST(CataloguePaths, PolygonFileClosedByItsFirstVertexSelectsAsTheOpenOne) {
  const std::string seven = hashRecord(1, 45, 15, 0, 90, 0) + hashRecord(2, 45, 8, 0, 90, 0) +
                            hashRecord(3, 40, 10, 0, 90, 0) + hashRecord(4, 40, 15, 0, 90, 0) +
                            hashRecord(5, 39, 15, 0, 90, 0) + hashRecord(6, 50, 22, 0, 90, 0) +
                            hashRecord(7, 47, 7, 0, 90, 0);
  const std::string pentagon = "10 40\n20 40\n24 46\n15 52\n6 46\n";
  const struct {
    const char* name;
    std::string file;
    bool closed;
    bool commandFile;
  } cases[] = {
      {"open at the keyboard", "5 0\n" + pentagon, false, false},
      {"closed at the keyboard", "6 0\n" + pentagon + "10 40\n", true, false},
      {"closed with commas in a command file", "6,0\n" + pentagon + "10.0, 40.0\n", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string commands = "1000\n100\n10\ny\n250\ny\n252\npentagon.txt\n99\n1001\nseven.hash\n";
    std::string dir;
    const ProgramRun r =
        runIn(dir, {},
              {{"seven.hash", seven}, {"pentagon.txt", c.file}, {"cmd.txt", commands + "5000\n5003\n"}},
              c.commandFile ? viaCommandFile(0) : "\n" + commands + "9999\n");
    expectInStep(r);
    const int at = expectInOrder(r, {" Actually read   :      5 vertices",
                                     " | Nb of data |          7 |          4 |"});
    ASSERT_GE(at, 0);
    EXPECT_EQ(countOf(r.output, "Last vertex = first: taken as the closing"), c.closed ? 1 : 0);
    EXPECT_EQ(countOf(r.output, "INCONSISTENT CONTOUR"), 0);
    EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
  }
}

// A polygon file that cannot be read whole, or whose count the polygon
// cannot hold (above 100 vertices), is refused without a pause, and the
// polygon in effect kept: the square of polygon4.txt read before it. Files
// of our own: a vertex line that is no number, fewer vertex
// lines than the count, counts of 101 and of the largest integer.
TEST(CataloguePaths, PolygonFileThatCannotBeReadWholeKeepsThePolygonInEffect) {
  std::string many = "101 1\n";
  for (int j = 0; j < 101; ++j) many += std::to_string(j) + " " + std::to_string(j % 7) + "\n";
  const struct {
    const char* name;
    std::string file;
    const char* said;
    bool commandFile;
  } cases[] = {
      {"vertex 3 unreadable at the keyboard", "4 0\n100 -30\n140 -30\n9 abc\n100 10\n",
       " Error while reading data # =      3", false},
      {"vertex 3 unreadable in a command file", "4 0\n100 -30\n140 -30\n9 abc\n100 10\n",
       " Error while reading data # =      3", true},
      {"six announced, three there", "6 1\n100 -30\n140 -30\n140 10\n",
       " Vertices in the file     =      3", false},
      {"101 vertices", many, " => MORE THAN 100 VERTICES REFUSED, POLYGON KEPT", true},
      {"the largest count", "2147483647 0\n100 -30\n", " Read number of vertices = ******", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun r = runAfterSquare("bad.txt", c.file, c.commandFile);
    expectInStep(r);
    const int at = findLine(r.lines(), c.said);
    ASSERT_GE(at, 0) << r.output;
    EXPECT_EQ(countOf(r.output, "bad.txt is closed"), 1) << r.output;
    EXPECT_EQ(countOf(r.output, "WARNING"), 0);
    expectSquareKept(r, at, c.commandFile);
  }
}

// The point dialogue's file left at the reader's read menu (99, "EXIT
// WITHOUT READING"): the lines that say so wait for no RETURN, so the
// answer after it (99) leaves the point menu and the map runs on. At the
// keyboard, where a pause would take that 99, and in a command file, whose
// pauses the keyboard answers.
TEST(CataloguePaths, LeavingThePointFileWithoutReadingHasNoPause) {
  for (const bool commandFile : {false, true}) {
    SCOPED_TRACE(commandFile ? "command file" : "keyboard");
    const std::string commands =
        "2001\n340\nn\n1000\n\nmap.ps\n200\npoints.txt\n99\n99\n99\n99\n99\n20\n\n";
    std::string dir;
    const ProgramRun r = runIn(dir, {"projection/points.txt"}, {{"cmd.txt", commands + "9999\n"}},
                               commandFile ? viaCommandFile(0) : "\n" + commands + "9999\n");
    expectInStep(r);
    const Lines l = r.lines();
    const int at = findLine(l, " EXITING WITHOUT READING DATA FILE");
    ASSERT_GE(at, 0) << r.output;
    EXPECT_GE(findLine(l, " INPUT FILE HAS NOT BEEN READ", at), 0);
    EXPECT_EQ(countOf(r.output, "WARNING"), 0);
    EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
    EXPECT_GE(findLine(l, " New value =          9999", at), 0);
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
  }
}

// ---- polygons as users give them -------------------------------------------

struct P {
  double lon, lat;
};

// 10,000 events on a lattice over 0..20 E, 35..55 N (longitudes 0.05 +
// 0.2 i, latitudes 35.07 + 0.2 j), none on a side or a diagonal of the
// polygons below.
std::string lattice() {
  std::string b;
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j) {
      char r[160];
      std::snprintf(r, sizeof r,
                    "2001  1  1  0  0  0.000 %8d %9.5f %10.5f  10.000  3.000    0  90    0"
                    "   0   0    0  0.00    0  0.00 A\n",
                    100 * i + j + 1, 35.07 + 0.2 * j, 0.05 + 0.2 * i);
      b += r;
    }
  return b;
}

// The lattice's events inside the polygon, by the even-odd rule of a ray
// cast eastwards (a second method, in the plane of longitude and latitude).
int insideCount(const std::vector<P>& poly) {
  int n = 0;
  for (int i = 0; i < 100; ++i)
    for (int j = 0; j < 100; ++j) {
      const double x = 0.05 + 0.2 * i, y = 35.07 + 0.2 * j;
      bool in = false;
      for (size_t a = 0, b = poly.size() - 1; a < poly.size(); b = a++) {
        const P &p = poly[a], &q = poly[b];
        if ((p.lat > y) != (q.lat > y) &&
            x < p.lon + (y - p.lat) * (q.lon - p.lon) / (q.lat - p.lat))
          in = !in;
      }
      n += in;
    }
  return n;
}

// A polygon given with a vertex equal to its neighbour (in a file, typed at
// 262, or brought in by the count at 253: the start-up triangle's fourth
// vertex, (0 0) as its first) is taken without it, said in one line; one
// that is not convex (in a file, or made so by a typed vertex) is refused,
// said, and the polygon in effect kept. None waits for RETURN: each run ends
// at its 9999 in step, the start-up pause its only one, and keeps the
// events an even-odd count of the polygon taken gives. The square
// (6 43) (10 43) (10 47) (6 47), straight sides, counter-clockwise, is read
// first where a case starts from it. The start-up triangle (0 0) (0 60)
// (60 0), great circles, runs clockwise: it keeps the triangle opposite it,
// south of the equator, and none of the lattice's events.
TEST(CataloguePaths, PolygonsAsUsersGiveThem) {
  const std::vector<P> square{{6, 43}, {10, 43}, {10, 47}, {6, 47}};
  const std::vector<P> triangle{{6, 43}, {10, 47}, {6, 47}};
  const struct {
    const char* name;
    bool fromSquare;
    std::string menu;  // the extraction menu's answers after 250 y
    std::string file;  // poly.txt
    bool commandFile;
    const char* said;  // the line said once
    int kept;          // the events kept
  } cases[] = {
      {"the issue's file, a vertex repeated", false, "252\npoly.txt\n",
       "5 2\n6 43\n10 43\n10 43\n10 47\n6 47\n", false, " Repeated vertices dropped =      1",
       insideCount(square)},
      {"the same in CRLF in a command file", false, "252\npoly.txt\n",
       "5 2\r\n6 43\r\n10 43\r\n10 43\r\n10 47\r\n6 47\r\n", true,
       " Repeated vertices dropped =      1", insideCount(square)},
      {"vertex 2 typed as vertex 1", true, "262\n6\n43\n", "", false,
       " Repeated vertices dropped =      1", insideCount(triangle)},
      {"253 brings in (0 0)", false, "253\n4\n", "", false, " Repeated vertices dropped =      1",
       0},
      {"a pentagon with a vertex inside", true, "252\npoly.txt\n",
       "5 2\n2 40\n14 40\n14 50\n8 44\n2 50\n", false, " THE POLYGON IS NOT CONVEX:",
       insideCount(square)},
      {"vertex 3 typed inside", true, "263\n7\n44\n", "", true, " THE POLYGON IS NOT CONVEX:",
       insideCount(square)},
  };
  const std::string events = lattice();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string commands = "1000\n100\n10\ny\n250\ny\n" +
                                 std::string(c.fromSquare ? "252\nsquare.txt\n" : "") + c.menu +
                                 "99\n1001\nevents.hash\n";
    std::string dir;
    const ProgramRun r =
        runIn(dir, {},
              {{"events.hash", events},
               {"square.txt", "4 2\n6 43\n10 43\n10 47\n6 47\n"},
               {"poly.txt", c.file},
               {"cmd.txt", commands + "5000\n5003\n"}},
              c.commandFile ? viaCommandFile(0) : "\n" + commands + "9999\n");
    expectInStep(r);
    EXPECT_EQ(countOf(r.output, "HIT RETURN"), 1);
    EXPECT_EQ(countOf(r.output, "WARNING"), 0);
    EXPECT_EQ(countOf(r.output, "INCONSISTENT CONTOUR"), 0);
    EXPECT_EQ(countOf(r.output, c.said), 1) << r.output;
    char row[80];
    std::snprintf(row, sizeof row, " | Nb of data |      10000 | %10d |", c.kept);
    EXPECT_GE(findLine(r.lines(), row), 0) << row << "\n" << r.output;
  }
}

}  // namespace

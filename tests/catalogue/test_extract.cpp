// Extraction tests, the polygon and its file, and the set-up menu.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/seistest.h"
#include "console/iocom.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "catalogue_fixture.h"

namespace {

// Entry 0 of the store with an epicentre, depth and the rakes of both planes.
void event(float lon, float lat, float depth = 10, float rake1 = 0, float rake2 = 0) {
  fpsblk.rlong1[0] = lon;
  fpsblk.rlat1[0] = lat;
  fpsblk.depth1[0] = depth;
  fpsblk.rake1[0][0] = rake1;
  fpsblk.rake1[1][0] = rake2;
}

void polygon(std::initializer_list<std::pair<float, float>> v, bool greatCircle) {
  int j = 0;
  for (auto& p : v) {
    seistest2.vrtxlong[j] = p.first;
    seistest2.vrtxlat[j] = p.second;
    ++j;
  }
  seistest2.nvrtx = j;
  seistest2.lpolygc = greatCircle;
  seistest2.ltestpoly = true;
  int32_t ierr = -1;
  spolygontst(ierr);
  EXPECT_EQ(ierr, 0);
}

}  // namespace

class Extraction : public CatalogueTest {
 protected:
  // Reads the square (straight sides) as the polygon in effect, then the
  // polygon file `name` holding `bytes`; gives the file's path.
  std::string readAfterSquare(const std::string& name, const std::string& bytes) {
    const std::string square = writeFile("square.txt", "4 2\n0 0\n10 0\n10 10\n0 10\n");
    inputMore("252\n" + square + "\n99\n");
    setseistest6(setupmode::kFetchEdit);
    EXPECT_EQ(seistest2.nvrtx, 4);
    const std::string file = writeFile(name, bytes);
    inputMore("252\n" + file + "\n99\n");
    setseistest6(setupmode::kFetchEdit);
    return file;
  }
  // After answers that ended in "next": the set-up took its own, with no
  // pause among them.
  void expectNextUnread() {
    std::string rest;
    ASSERT_TRUE(unitRead(5, rest));
    EXPECT_EQ(rest, "next");
    EXPECT_FALSE(has("HIT RETURN"));
  }
  // The events of a lattice over -0.5..10.5 (steps of 1, off every side
  // below) that the test keeps are those `inside` holds.
  template <class Inside>
  void expectKeeps(Inside inside) {
    for (float x = -0.5f; x <= 11; x += 1)
      for (float y = -0.5f; y <= 11; y += 1) {
        event(x, y);
        EXPECT_EQ(locationTest(0), inside(x, y)) << x << " " << y;
      }
  }
  // The square read first is the polygon still, whole, its side flag too.
  void expectSquareKept() {
    EXPECT_EQ(seistest2.nvrtx, 4);
    EXPECT_FALSE(seistest2.lpolygc);
    const float lon[4] = {0, 10, 10, 0}, lat[4] = {0, 0, 10, 10};
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(seistest2.vrtxlong[j], lon[j]) << j;
      EXPECT_EQ(seistest2.vrtxlat[j], lat[j]) << j;
    }
  }
};

TEST_F(Extraction, BoundsAreInclusive) {
  seistest2.ltestlat = true;
  seistest2.latmin = -10;
  seistest2.latmax = 10;
  const struct {
    float lat;
    bool kept;
  } cases[] = {{-10, true}, {10, true}, {10.001f, false}, {-10.001f, false}, {0, true}};
  for (const auto& c : cases) {
    event(0, c.lat);
    EXPECT_EQ(locationTest(0), c.kept) << c.lat;
  }
  seistest2.ltestlat = false;
  seistest2.ltestdepth = true;
  seistest2.depmin = 0;
  seistest2.depmax = 50;
  event(0, 0, 50);
  EXPECT_TRUE(locationTest(0));
  event(0, 0, 50.01f);
  EXPECT_FALSE(locationTest(0));
}

TEST_F(Extraction, LongitudeRangeAcross180KeepsNothing) {
  seistest2.ltestlong = true;
  seistest2.longmin = 170;
  seistest2.longmax = -170;
  for (float lon : {175.0f, -175.0f, 180.0f, 0.0f, 170.0f, -170.0f}) {
    event(lon, 0);
    EXPECT_FALSE(locationTest(0)) << lon;
  }
}

TEST_F(Extraction, SquareWithEitherKindOfSide) {
  for (bool gc : {true, false}) {
    polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, gc);
    event(5, 5);
    EXPECT_TRUE(locationTest(0)) << gc;
    event(5, 0);  // on the first side
    EXPECT_TRUE(locationTest(0)) << gc;
    event(15, 5);
    EXPECT_FALSE(locationTest(0)) << gc;
    event(5, -0.01f);
    EXPECT_FALSE(locationTest(0)) << gc;
  }
}

TEST_F(Extraction, DefaultTriangleRunsClockwise) {
  // Straight sides: no point at all is inside.
  seistest2.ltestpoly = true;
  seistest2.lpolygc = false;
  int32_t ierr;
  spolygontst(ierr);
  for (auto p : {std::make_pair(10.0f, 10.0f), {20.0f, 20.0f}, {-10.0f, -10.0f}, {100.0f, 50.0f}}) {
    event(p.first, p.second);
    EXPECT_FALSE(locationTest(0));
  }
  // Great circles: only the opposite triangle on the far side of the sphere.
  seistest2.lpolygc = true;
  spolygontst(ierr);
  event(10, 10);
  EXPECT_FALSE(locationTest(0));
  event(-170, -10);
  EXPECT_TRUE(locationTest(0));
}

TEST_F(Extraction, NoVerticesKeepsEverything) {
  seistest2.ltestpoly = true;
  seistest2.nvrtx = 0;
  event(123, -45);
  EXPECT_TRUE(locationTest(0));
}

TEST_F(Extraction, TwoVerticesKeepOnlyTheLineThroughThem) {
  polygon({{0, 0}, {10, 0}}, false);
  event(3, 0);
  EXPECT_TRUE(locationTest(0));
  event(3, 1);
  EXPECT_FALSE(locationTest(0));
}

TEST_F(Extraction, RakeIntervalsWithOrAndAnd) {
  seistest2.ltestrake[0] = seistest2.ltestrake[1] = true;
  seistest2.rakemin[0] = -180;
  seistest2.rakemax[0] = -150;
  seistest2.rakemin[1] = 150;
  seistest2.rakemax[1] = 180;
  const struct {
    float r1, r2;
    bool orKept, andKept;
  } cases[] = {{170, 20, true, false}, {170, -160, true, true}, {20, 170, true, false},
               {20, 30, false, false}, {-150, 150, true, true}};
  for (const auto& c : cases) {
    event(0, 0, 0, c.r1, c.r2);
    seistest2.lrakeboth = false;
    EXPECT_EQ(rakeTest(0), c.orKept) << c.r1 << " " << c.r2;
    seistest2.lrakeboth = true;
    EXPECT_EQ(rakeTest(0), c.andKept) << c.r1 << " " << c.r2;
  }
}

TEST_F(Extraction, IntervalThreeWithoutTwoAndEmptyInterval) {
  seistest2.ltestrake[0] = true;
  seistest2.rakemin[0] = 0;
  seistest2.rakemax[0] = 10;
  seistest2.ltestrake[2] = true;
  seistest2.rakemin[2] = 80;
  seistest2.rakemax[2] = 100;
  seistest2.rakemin[1] = 85;  // interval 2 is off: not used
  seistest2.rakemax[1] = 95;
  event(0, 0, 0, 45, 90);
  EXPECT_TRUE(rakeTest(0));
  seistest2.ltestrake[2] = false;
  EXPECT_FALSE(rakeTest(0));
  seistest2.rakemin[0] = 30;
  seistest2.rakemax[0] = -30;
  event(0, 0, 0, 0, 0);
  EXPECT_FALSE(rakeTest(0));
}

TEST_F(Extraction, DegenerateSidesAreReportedWithoutNaN) {
  const struct {
    bool gc;
    int32_t code;
    const char* what;
  } cases[] = {{true, 10, " ||OV1 x OV2|| = 0"}, {false, 20, " ||V1V2|| = 0"}};
  for (const auto& c : cases) {
    inputMore("");
    // The first vertex repeated at the end: a side of zero length.
    seistest2.nvrtx = 4;
    const float lon[4] = {0, 10, 10, 0}, lat[4] = {0, 0, 10, 0};
    std::copy(lon, lon + 4, seistest2.vrtxlong);
    std::copy(lat, lat + 4, seistest2.vrtxlat);
    seistest2.lpolygc = c.gc;
    int32_t ierr = 0;
    spolygontst(ierr);
    EXPECT_EQ(ierr, c.code);
    EXPECT_EQ(countLine(c.what), 1);
    EXPECT_TRUE(hasLine(" Vertex # longitud latitude"));
    EXPECT_TRUE(hasLine("        4    0.000    0.000"));
    EXPECT_TRUE(hasLine("        1    0.000    0.000"));
    EXPECT_TRUE(hasLine(std::string(" Test great circle: ") + (c.gc ? "T" : "F")));
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 3; ++k) EXPECT_TRUE(std::isfinite(seistest2.vnrm1[j][k]));
  }
}

// A file read whole replaces the polygon; one that cannot be read whole
// (its first line, a vertex line, or lines fewer than its count) is
// refused, without a pause, and the polygon in effect (the square read
// before it, straight sides) kept whole, its side flag too.
TEST_F(Extraction, PolygonFiles) {
  const struct {
    std::string bytes;
    int32_t nvrtx;      // 0: refused, the square kept
    bool gc;
    const char* line;   // a line the read prints
    const char* line2;  // and another
  } cases[] = {
      {"3 2\n-5 -5\n5 -5\n0 5\n", 3, false, " Actually read   :      3 vertices",
       " Could read up to:    100 vertices"},
      {"4,1\n20,20\n30,20, 99\n30 30\n20 30\n", 4, true, " Actually read   :      4 vertices",
       " - - - - - - - - - - - - - - - - - - - - - -"},
      {"4 1\n50 50\n60 50\n", 0, true, " END OF FILE REACHED UNEXPECTEDLY",
       " Vertices in the file     =      2"},
      {"", 0, true, " END OF FILE REACHED UNEXPECTEDLY", " => POLYGON INPUT FAILED, POLYGON KEPT"},
      {"4.5 1\n", 0, true, " LINE 1 IS NOT TWO INTEGERS (NUMBER OF VERTICES, SIDE FLAG)",
       " => POLYGON INPUT FAILED, POLYGON KEPT"},
      {"# a square\n4 2\n0 0\n10 0\n10 10\n0 10\n", 0, true,
       " LINE 1 BEGINS WITH #: A POLYGON FILE HOLDS NO COMMENT",
       " => POLYGON INPUT FAILED, POLYGON KEPT"},
      {"  #4 2\r\n0 0\r\n10 0\r\n10 10\r\n0 10\r\n", 0, true,
       " LINE 1 BEGINS WITH #: A POLYGON FILE HOLDS NO COMMENT",
       " => POLYGON INPUT FAILED, POLYGON KEPT"},
      {"\xEF\xBB\xBF" "4 2\r\n0 0\r\n10 0\r\n10 10\r\n0 10\r\n", 0, true,
       " LINE 1 BEGINS WITH A BYTE-ORDER MARK: SAVE AS PLAIN TEXT",
       " => POLYGON INPUT FAILED, POLYGON KEPT"},
      {std::string("\xFF\xFE" "4\0 \0" "2\0\n\0", 10), 0, true,
       " LINE 1 BEGINS WITH A BYTE-ORDER MARK: SAVE AS PLAIN TEXT",
       " => POLYGON INPUT FAILED, POLYGON KEPT"},
      {"\n4 2\n0 0\n10 0\n10 10\n0 10\n", 0, true,
       " LINE 1 IS NOT TWO INTEGERS (NUMBER OF VERTICES, SIDE FLAG)",
       " => POLYGON INPUT FAILED, POLYGON KEPT"},
      {"3 1\n50 50\nten 0\n1 1\n", 0, false, " Error while reading data # =      2",
       " => POLYGON INPUT FAILED, POLYGON KEPT"},
      {"3 1\n50 50\nnan 0\n1 1\n", 0, false, " Error while reading data # =      2",
       " => POLYGON INPUT FAILED, POLYGON KEPT"},
      {"4 1\n50 50\n60 50\n9 abc\n50 60\n", 0, true, " Error while reading data # =      3",
       " => POLYGON INPUT FAILED, POLYGON KEPT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string file = readAfterSquare("poly.txt", c.bytes);
    EXPECT_TRUE(hasLine(c.line));
    EXPECT_TRUE(hasLine(c.line2));
    EXPECT_TRUE(hasLine(" Polygon file " + file + " is closed"));
    EXPECT_EQ(count("WARNING"), 0);
    if (c.nvrtx == 0) {
      expectSquareKept();
      EXPECT_EQ(count("Actually read"), 0);
    } else {
      EXPECT_EQ(seistest2.nvrtx, c.nvrtx);
      EXPECT_EQ(seistest2.lpolygc, c.gc);
      EXPECT_FALSE(has("POLYGON KEPT"));
    }
  }
}

// A polygon file that closes its polygon by repeating the first vertex at
// the end (the count includes the repeat): the repeat is the closing, said
// in one line, and the polygon is the vertices before it. The count of
// vertices the polygon can hold is 3 to 100 whether the file closes it or
// not: 100 vertices are taken (101 lines when closed), 101 are refused,
// and so are 2 closed by a third line; a count above 101 is refused before
// any vertex is read. Each read after the square
// (straight sides); a refused file keeps it.
TEST_F(Extraction, PolygonFileClosedByItsFirstVertexAndTheCountsItTakes) {
  // n vertices round the circle of radius 20 about (100, 0), counter-
  // clockwise from (120, 0); `close` repeats the first at the end (the
  // count then n + 1).
  auto ring = [](int n, bool close, int side) {
    const double pi = std::acos(-1.0);
    std::string b = std::to_string(close ? n + 1 : n) + " " + std::to_string(side) + "\n";
    for (int j = 0; j < (close ? n + 1 : n); ++j) {
      const double a = 2 * pi * (j % n) / n;
      b += std::to_string(100 + 20 * std::cos(a)) + " " + std::to_string(20 * std::sin(a)) + "\n";
    }
    return b;
  };
  const struct {
    std::string bytes;
    int32_t nvrtx;  // 0: refused, the square kept
    bool gc;
    bool closing;   // the closing said
    const char* line;
  } cases[] = {
      {"5 1\n5 43\n9 43\n9 47\n5 47\n5 43\n", 4, true, true, " Actually read   :      4 vertices"},
      {"4 0\n5 43\n9 43\n7 47\n5 43\n", 3, false, true, " Actually read   :      3 vertices"},
      {"4 0\n5 43\n9 43\n7 47\n5 43.001\n", 4, false, false, " Actually read   :      4 vertices"},
      {"3 1\n5 43\n9 43\n5 43\n", 0, false, true, " => FEWER THAN 3 VERTICES REFUSED, POLYGON KEPT"},
      {ring(100, false, 1), 100, true, false, " Actually read   :    100 vertices"},
      {ring(100, true, 0), 100, false, true, " Actually read   :    100 vertices"},
      {ring(101, false, 1), 0, false, false, " => MORE THAN 100 VERTICES REFUSED, POLYGON KEPT"},
      // Refused by its count (102) before its vertices are read.
      {ring(101, true, 1), 0, false, false, " Read number of vertices =    102"},
      {ring(120, false, 1), 0, false, false, " Read number of vertices =    120"},
      {"2147483647 1\n5 43\n", 0, false, false, " Read number of vertices = ******"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.substr(0, 40));
    readAfterSquare("poly.txt", c.bytes);
    EXPECT_TRUE(hasLine(c.line));
    EXPECT_EQ(countLine(" Last vertex = first: taken as the closing"), c.closing ? 1 : 0);
    EXPECT_EQ(count("WARNING"), 0);
    if (c.nvrtx == 0) {
      EXPECT_TRUE(has(", POLYGON KEPT"));
      EXPECT_EQ(hasLine(" Max  number of vertices =    100"), has("MORE THAN"));
      expectSquareKept();
      continue;
    }
    EXPECT_EQ(seistest2.nvrtx, c.nvrtx);
    EXPECT_EQ(seistest2.lpolygc, c.gc);
    if (c.nvrtx == 100) {
      // Vertex 100, at 360 * 99/100 degrees round the circle.
      const double a = 2 * std::acos(-1.0) * 99 / 100;
      EXPECT_NEAR(seistest2.vrtxlong[99], 100 + 20 * std::cos(a), 1e-4);
      EXPECT_NEAR(seistest2.vrtxlat[99], 20 * std::sin(a), 1e-4);
    } else {
      EXPECT_EQ(seistest2.vrtxlong[0], 5.0f);
      EXPECT_EQ(seistest2.vrtxlat[0], 43.0f);
      EXPECT_EQ(seistest2.vrtxlat[2], 47.0f);
    }
    // Leaving the menu with the polygon test on checks the sides: the
    // closing leaves no side of no length.
    inputMore("250\ny\n99\n");
    setseistest6(setupmode::kFetchEdit);
    EXPECT_FALSE(has("INCONSISTENT CONTOUR"));
    seistest2.ltestpoly = false;
  }
}

// A count that makes no polygon is refused, without a pause, and the
// polygon in effect (the square read before) kept whole, its side flag too.
TEST_F(Extraction, PolygonFileOfFewerThanThreeVerticesIsRefused) {
  const struct {
    const char* bytes;
    const char* said;
  } cases[] = {
      {"2 1\n50 50\n60 60\n", " Read number of vertices =      2"},
      {"0 1\n", " Read number of vertices =      0"},
      {"-7 1\n1 1\n", " Read number of vertices =     -7"},
      {"-2147483648 1\n", " Read number of vertices = ******"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string file = readAfterSquare("few.txt", c.bytes);
    EXPECT_TRUE(hasLine(c.said));
    expectSquareKept();
    EXPECT_TRUE(hasLine(" Polygon file " + file + " is closed"));
    EXPECT_TRUE(hasLine(" => FEWER THAN 3 VERTICES REFUSED, POLYGON KEPT"));
    EXPECT_EQ(count("WARNING"), 0);
    EXPECT_EQ(count("Actually read"), 0);
  }
}

TEST_F(Extraction, SetupMenuShowsWhatIsSwitchedOn) {
  inputMore("99\n");
  setseistest6(setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" general test switch ..........10 F"));
  EXPECT_TRUE(hasLine(" test rake interval 1 ........500 F"));
  EXPECT_FALSE(hasLine(" latitude mini ...............110  -90.000"));
  EXPECT_FALSE(hasLine(" great circle polygon ........251 T"));

  seistest2.ltestlat = seistest2.ltestpoly = seistest2.ltestfroh = true;
  seistest2.ltestrake[1] = true;
  seistest2.nvrtx = 50;
  std::fill(seistest2.vrtxlong + 3, seistest2.vrtxlong + nvrtxmax, 0.0f);
  std::fill(seistest2.vrtxlat + 3, seistest2.vrtxlat + nvrtxmax, 0.0f);
  inputMore("264\n\n\n250\nn\n99\n");
  setseistest6(setupmode::kFetchEdit);
  for (const char* l :
       {" latitude mini ...............110  -90.000", " great circle polygon ........251 T",
        " lat-long polygon ............251 F", " min number of vertices ........:      3",
        " number of vertices ..........253     50", " longitud latitude .......command",
        "    0.000    0.000 ...........261", "    0.000   60.000 ...........262",
        "   60.000    0.000 ...........263", " rake mini interval 2.........530 -180.000",
        " moment free components min ..630      6", " fclvd maxi ..................610    0.200"})
    EXPECT_TRUE(hasLine(l)) << l;
  EXPECT_TRUE(hasLine("    0.000    0.000 ...........299"));
  EXPECT_FALSE(hasLine("    0.000    0.000 ...........300"));
  // 264 edits vertex 4 while 50 vertices are in use.
  EXPECT_TRUE(hasLine(" vertex number =      4"));
}

TEST_F(Extraction, SetupCommandsEditTheBlock) {
  inputMore("10\ny\n110\n-5\n5\n253\n4\n264\n3\n4\n510\n-90\n90\n630\n3\n264\n\n\n99\n");
  setseistest6(setupmode::kFetchEdit);
  EXPECT_TRUE(seistest2.ltestall);
  EXPECT_EQ(seistest2.latmin, -5.0f);
  EXPECT_EQ(seistest2.latmax, 5.0f);
  EXPECT_EQ(seistest2.nvrtx, 4);
  EXPECT_EQ(seistest2.vrtxlong[3], 3.0f);
  EXPECT_EQ(seistest2.vrtxlat[3], 4.0f);
  EXPECT_EQ(seistest2.rakemin[0], -90.0f);
  EXPECT_EQ(seistest2.nfreemin, 3);
}

TEST_F(Extraction, VertexCommandsPastTheVertexCountDoNothing) {
  // With 3 vertices 264 is no command: the next answer is read as a command.
  seistest2.vrtxlong[3] = 7.0f;
  inputMore("264\n10\ny\n99\n");
  setseistest6(setupmode::kFetchEdit);
  EXPECT_FALSE(hasLine(" vertex number =      4"));
  EXPECT_TRUE(seistest2.ltestall);
  EXPECT_EQ(seistest2.vrtxlong[3], 7.0f);
}

TEST_F(Extraction, EdgeNumbersAreNoCommands) {
  // The most negative and positive numbers, and those next to them, name no
  // command: each is passed over and the next answer is read as a command.
  for (const char* n : {"-2147483648", "-2147483647", "2147483647", "2147483646"}) {
    seistest2.ltestall = false;
    inputMore(std::string(n) + "\n10\ny\n99\n");
    setseistest6(setupmode::kFetchEdit);
    EXPECT_FALSE(hasLine(" vertex number =      1")) << n;
    EXPECT_TRUE(seistest2.ltestall) << n;
  }
}

TEST_F(Extraction, HiddenMenuStillReadsCommands) {
  iocom.lwito[1] = false;
  inputMore("100\ny\n99\n");
  setseistest6(setupmode::kFetchEdit);
  iocom.lwito[1] = true;
  EXPECT_TRUE(seistest2.ltestlat);
  EXPECT_FALSE(has("general test switch"));
  EXPECT_FALSE(has("EXIT ....."));
  EXPECT_TRUE(has("your choice"));
  EXPECT_TRUE(has("setseistest"));
}

// A polygon whose vertex repeats its neighbour (the count 253 bringing in
// vertex 4, (0 0) as the first; a vertex typed equal to the one before) is
// taken without the repeat when the menu is left with the polygon test on,
// said in one line, without a pause, at the keyboard and in a command file;
// left with fewer than 3 vertices, it is refused and the polygon in effect
// kept. The selection then is that of the polygon without the repeat: the
// square (0 0) (10 0) (10 10) (0 10) with vertex 2 typed as (0 0) is the
// triangle (0 0) (10 10) (0 10), which holds the points with 0 <= x <= y <=
// 10 (by hand), probed on a lattice of events off its sides.
TEST_F(Extraction, RepeatedVerticesAreDroppedWithoutAPause) {
  const struct {
    const char* name;
    bool square;           // the square read first
    const char* answers;   // then these, ending at the menu's 99
    bool commandFile;
    int32_t nvrtx;         // the polygon's vertices afterwards
    bool refused;
  } cases[] = {
      {"253 brings in (0 0), the first vertex", false, "250\ny\n253\n4\n99\n", false, 3, false},
      {"the same in a command file", false, "250\ny\n253\n4\n99\n", true, 3, false},
      {"vertex 2 typed as vertex 1", true, "250\ny\n262\n0\n0\n99\n", false, 3, false},
      {"the same in a command file", true, "250\ny\n262\n0\n0\n99\n", true, 3, false},
      {"two vertices left", true, "250\ny\n253\n3\n262\n0\n0\n99\n", false, 4, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    quietly([] { setseistest6(setupmode::kReset); });
    seistest2.vrtxlong[3] = seistest2.vrtxlat[3] = 0;
    if (c.square) {
      const std::string square = writeFile("square.txt", "4 2\n0 0\n10 0\n10 10\n0 10\n");
      inputMore("252\n" + square + "\n99\n");
      setseistest6(setupmode::kFetchEdit);
    }
    input(std::string(c.answers) + "next\n", Pauses::Wait);
    iocom.lcmdf = c.commandFile;
    setseistest6(setupmode::kFetchEdit);
    iocom.lcmdf = false;
    expectNextUnread();
    EXPECT_FALSE(has("INCONSISTENT CONTOUR"));
    EXPECT_FALSE(has("FIX POLYGON"));
    EXPECT_EQ(countLine(" Repeated vertices dropped =      1"), 1);
    EXPECT_EQ(seistest2.nvrtx, c.nvrtx);
    EXPECT_TRUE(seistest2.ltestpoly);
    if (c.refused) {
      EXPECT_TRUE(hasLine(" Number of vertices =      2"));
      EXPECT_TRUE(hasLine(" => FEWER THAN 3 VERTICES"));
      EXPECT_TRUE(hasLine(" => POLYGON REFUSED, POLYGON KEPT"));
      expectSquareKept();
    } else {
      EXPECT_FALSE(has("REFUSED"));
    }
    if (c.square && !c.refused)
      expectKeeps([](float x, float y) { return 0 <= x && x <= y && y <= 10; });
  }
}

// The test keeps the events inside every side, so it takes convex
// polygons only: a polygon file of another is refused, without a pause, its
// reason said, and the polygon in effect (the square read before it)
// kept; so is a polygon that vertices typed at the menu make, when the menu
// is left with the polygon test on. Both turns of a convex polygon are
// taken, with either kind of side, a vertex on a side too, and across the
// date line. The square kept selects as the square, 0 <= x, y <= 10 (where
// the pentagon would have kept only its part below the lines through its
// inner vertex).
TEST_F(Extraction, PolygonThatIsNotConvexIsRefusedAndThePolygonInEffectKept) {
  const struct {
    const char* name;
    const char* bytes;
    const char* which;  // the vertices or sides at fault, nullptr where it is taken
    const char* said;   // what is wrong with them
  } cases[] = {
      {"pentagon with a vertex inside", "5 2\n0 0\n10 0\n10 10\n5 3\n0 10\n",
       " VERTICES #    1 AND #    2", " LIE ON EITHER SIDE OF SIDE #    3"},
      {"the same with great circles", "5 1\n0 0\n10 0\n10 10\n5 3\n0 10\n",
       " VERTICES #    1 AND #    2", " LIE ON EITHER SIDE OF SIDE #    3"},
      {"a star", "5 2\n0 10\n6 -8\n-9.5 3\n9.5 3\n-6 -8\n", " VERTICES #    3 AND #    4",
       " LIE ON EITHER SIDE OF SIDE #    1"},
      {"a bow tie", "4 1\n0 0\n10 10\n10 0\n0 10\n", " VERTICES #    3 AND #    4",
       " LIE ON EITHER SIDE OF SIDE #    1"},
      {"a side that runs back", "4 2\n0 0\n10 0\n5 0\n5 5\n", " SIDES #    1 AND #    2",
       " TURN OPPOSITE WAYS"},
      {"the square", "4 2\n0 0\n10 0\n10 10\n0 10\n", nullptr, nullptr},
      {"the square clockwise, great circles", "4 1\n0 10\n10 10\n10 0\n0 0\n", nullptr,
       nullptr},
      {"a vertex on a side", "5 2\n0 0\n5 0\n10 0\n10 10\n0 10\n", nullptr, nullptr},
      {"across the date line", "4 2\n170 -10\n190 -10\n190 10\n170 10\n", nullptr, nullptr},
      {"across it, great circles", "4 1\n170 -10\n-170 -10\n-170 10\n170 10\n", nullptr,
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = readAfterSquare("poly.txt", c.bytes);
    EXPECT_TRUE(hasLine(" Polygon file " + file + " is closed"));
    EXPECT_EQ(count("WARNING"), 0);
    if (!c.said) {
      EXPECT_FALSE(has("REFUSED"));
      EXPECT_TRUE(has("Actually read"));
      continue;
    }
    EXPECT_TRUE(hasLine(" THE POLYGON IS NOT CONVEX:"));
    EXPECT_TRUE(hasLine(c.which));
    EXPECT_TRUE(hasLine(c.said));
    EXPECT_TRUE(hasLine(" THE TEST KEEPS THE EVENTS INSIDE EVERY SIDE:"));
    EXPECT_TRUE(hasLine(" IT TAKES CONVEX POLYGONS ONLY"));
    EXPECT_TRUE(hasLine(" => POLYGON REFUSED, POLYGON KEPT"));
    expectSquareKept();
  }
  // Vertex 3 typed as (5 3): the square turns into a polygon with a vertex
  // inside. Leaving the menu refuses it and puts the square back, without
  // a pause.
  readAfterSquare("square2.txt", "4 2\n0 0\n10 0\n10 10\n0 10\n");
  input("250\ny\n263\n5\n3\n99\nnext\n", Pauses::Wait);
  setseistest6(setupmode::kFetchEdit);
  expectNextUnread();
  EXPECT_TRUE(hasLine(" THE POLYGON IS NOT CONVEX:"));
  EXPECT_TRUE(hasLine(" => POLYGON REFUSED, POLYGON KEPT"));
  expectSquareKept();
  expectKeeps([](float x, float y) { return 0 <= x && x <= 10 && 0 <= y && y <= 10; });
}

TEST_F(Extraction, ModeFourResetsThenShowsTheMenu) {
  seistest2.latmin = 3;
  inputMore("99\n");
  setseistest6(setupmode::kResetEdit);
  EXPECT_TRUE(hasLine(" INITIALIZING EXTRACTION TESTS"));
  EXPECT_TRUE(hasLine(" EXIT .........................99"));
  EXPECT_EQ(seistest2.latmin, -90.0f);
}

TEST_F(Extraction, VerticesOnOneLineAreReportedAsAPolygonWithoutInside) {
  // Three vertices on the equator (great circles) or on one straight line.
  for (bool gc : {true, false}) {
    cap.clear();
    polygon({{0, 0}, {10, 0}, {20, 0}}, gc);
    EXPECT_TRUE(hasLine(" ==> THE POLYGON HAS NO INSIDE")) << gc;
    EXPECT_TRUE(hasLine(gc ? " ALL VERTICES ON ONE GREAT CIRCLE:"
                           : " ALL VERTICES ON ONE STRAIGHT LINE:"));
  }
  // A proper triangle gets no such warning.
  cap.clear();
  polygon({{0, 0}, {10, 0}, {5, 5}}, false);
  EXPECT_FALSE(has("NO INSIDE"));
}

TEST_F(Extraction, PolygonRoundOneGreatCircleKeepsItsHemisphereWithoutAPause) {
  // The four vertices lie on the great circle of longitudes -90 and 90 and
  // go round it one way: every side normal points to longitude 0, so the
  // test keeps the hemisphere of longitudes -90..90.
  iocom.lpause = true;
  const std::string file = writeFile("hemi.txt", "4 1\n-90 -45\n90 -45\n90 45\n-90 45\n");
  inputMore("250\ny\n252\n" + file + "\n99\nnext answer\n");
  setseistest6(setupmode::kFetchEdit);
  EXPECT_EQ(seistest2.nvrtx, 4);
  EXPECT_TRUE(hasLine(" ALL VERTICES ON ONE GREAT CIRCLE:"));
  EXPECT_TRUE(hasLine(" ==> THE TEST KEEPS THE HEMISPHERE"));
  EXPECT_FALSE(has("NO INSIDE"));
  EXPECT_FALSE(has("HIT RETURN"));
  // The information took no answer line: the next one is still unread.
  std::string rest;
  ASSERT_TRUE(unitRead(5, rest));
  EXPECT_EQ(rest, "next answer");
  iocom.lpause = false;

  const struct {
    float lon, lat;
    bool kept;
  } cases[] = {{0, 0, true},     {45, 80, true},    {-89, -60, true}, {89.5f, 10, true},
               {-89.5f, 0, true}, {0, -89, true},    {91, 0, false},   {180, 0, false},
               {-135, 45, false}, {-91, -30, false}};
  for (const auto& c : cases) {
    event(c.lon, c.lat);
    EXPECT_EQ(locationTest(0), c.kept) << c.lon << " " << c.lat;
  }
}

TEST_F(Extraction, SidesRunningBackOnOneLineLeaveNoInsideAndDoNotPause) {
  // Out along the equator and back: the last side points against the others.
  iocom.lpause = true;
  for (bool gc : {true, false}) {
    inputMore("next\n");
    polygon({{0, 0}, {10, 0}, {20, 0}}, gc);
    EXPECT_TRUE(hasLine(" ==> THE POLYGON HAS NO INSIDE")) << gc;
    EXPECT_FALSE(has("HIT RETURN")) << gc;
    std::string rest;
    ASSERT_TRUE(unitRead(5, rest));
    EXPECT_EQ(rest, "next");
    event(10, 0);
    EXPECT_TRUE(locationTest(0)) << gc;
    event(10, 1);
    EXPECT_FALSE(locationTest(0)) << gc;
    event(10, -1);
    EXPECT_FALSE(locationTest(0)) << gc;
  }
  iocom.lpause = false;
}

// Vertices that run clockwise are said to, with what the test then keeps,
// when the set-up is left with the polygon test on; the selection is as it
// was. The turns are reasoned by hand: on a map with east to the right and
// north up, (0,0) (10,0) (10,10) (0,10) runs counter-clockwise; the set-up's
// triangle (0,0) (0,60) (60,0) clockwise. The square round the north pole
// at latitude 80, taken eastwards, runs counter-clockwise seen from outside
// (the left of an eastward side is north: the cap is inside); westwards it
// runs clockwise and the sides keep the cap round the south pole. Its
// vertices lie on one parallel: the longitude-latitude plane sees no turn.
TEST_F(Extraction, ClockwiseVerticesAreSaidWithWhatTheyKeep) {
  using V = std::vector<std::pair<float, float>>;
  const V square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const V squareCw{{0, 10}, {10, 10}, {10, 0}, {0, 0}};
  const V triangle{{0, 0}, {0, 60}, {60, 0}};
  const V capEast{{0, 80}, {90, 80}, {180, 80}, {270, 80}};
  const V capWest{{270, 80}, {180, 80}, {90, 80}, {0, 80}};
  const char* const none = " ==> THE TEST KEEPS NO EVENT";
  const char* const far = " ==> THE TEST KEEPS ONLY THE POLYGON";
  const struct {
    const char* name;
    const V& v;
    bool gc;
    const char* note;  // the line of what is kept, nullptr for no note
    std::pair<float, float> in, out;  // an event kept and one rejected
  } cases[] = {
      {"square", square, false, nullptr, {5, 5}, {15, 5}},
      {"square clockwise", squareCw, false, none, {200, 200}, {5, 5}},
      {"triangle", triangle, false, none, {200, 200}, {10, 10}},
      {"great square", square, true, nullptr, {5, 5}, {-175, -5}},
      {"great square clockwise", squareCw, true, far, {-175, -5}, {5, 5}},
      {"great triangle", triangle, true, far, {-170, -10}, {10, 10}},
      {"cap eastwards", capEast, true, nullptr, {45, 85}, {45, -85}},
      {"cap westwards", capWest, true, far, {45, -85}, {45, 85}},
  };
  iocom.lpause = true;  // a pause would show, and take an answer
  for (const auto& c : cases) {
    cap.clear();
    for (size_t j = 0; j < c.v.size(); ++j) {
      seistest2.vrtxlong[j] = c.v[j].first;
      seistest2.vrtxlat[j] = c.v[j].second;
    }
    seistest2.nvrtx = static_cast<int32_t>(c.v.size());
    seistest2.lpolygc = c.gc;
    seistest2.ltestpoly = true;
    inputMore("next\n");
    setseistest6(setupmode::kFetch);
    EXPECT_EQ(countLine(" THE VERTICES RUN CLOCKWISE:"), c.note ? 1 : 0) << c.name;
    EXPECT_EQ(countLine(none) + countLine(far), c.note ? 1 : 0) << c.name;
    if (c.note) {
      EXPECT_TRUE(hasLine(c.note)) << c.name;
      EXPECT_TRUE(hasLine(c.gc ? " Test great circle: T" : " Test great circle: F")) << c.name;
    }
    if (c.note == far) {
      EXPECT_TRUE(hasLine("     ON THE FAR SIDE OF THE SPHERE")) << c.name;
    }
    EXPECT_FALSE(has("HIT RETURN")) << c.name;
    std::string rest;
    ASSERT_TRUE(unitRead(5, rest));
    EXPECT_EQ(rest, "next") << c.name;
    // The selection: the inside of the polygon, or its far-side twin, or
    // nothing.
    event(c.in.first, c.in.second);
    EXPECT_EQ(locationTest(0), c.note != none) << c.name;
    event(c.out.first, c.out.second);
    EXPECT_FALSE(locationTest(0)) << c.name;
  }
  iocom.lpause = false;
  // With the polygon test off, the set-up's clockwise triangle is not said.
  cap.clear();
  setseistest6(setupmode::kReset);
  setseistest6(setupmode::kFetch);
  EXPECT_FALSE(has("CLOCKWISE"));
}

// Leaving the set-up with a test switched on that no event can pass says so,
// naming the test, without a pause; the bounds and switches stay as typed.
// Each case's note is checked against a second method: events probed over
// the globe, depths and rakes, none of which the tests keep when a note is
// said, and some of which they keep when none is. Longitude bounds whose
// minimum is above their maximum are said only with the longitude test on
// (with it off they may be the map's box across the date line).
TEST_F(Extraction, ATestNoEventCanPassIsSaid) {
  const std::string lat = " LATITUDE MINIMUM ABOVE MAXIMUM: NO EVENT CAN PASS";
  const std::string lon = " LONGITUDE MINIMUM ABOVE MAXIMUM: NO EVENT CAN PASS";
  const std::string dateLine = "     (THE TEST DOES NOT GO ACROSS THE DATE LINE)";
  const std::string depth = " DEPTH MINIMUM ABOVE MAXIMUM: NO EVENT CAN PASS";
  const std::string rake = " RAKE MINIMUM ABOVE MAXIMUM IN EVERY INTERVAL: NO EVENT CAN PASS";
  const struct {
    const char* answers;
    std::vector<std::string> note;  // the note's lines, none when nothing is said
  } cases[] = {
      {"10\ny\n100\ny\n110\n50\n20\n", {lat}},
      {"10\ny\n100\ny\n110\n20\n50\n", {}},
      {"10\ny\n100\ny\n110\n20\n20\n", {}},
      {"10\ny\n300\ny\n310\n40\n10\n", {depth}},
      {"10\ny\n100\ny\n110\n50\n20\n300\ny\n310\n40\n10\n", {lat, depth}},
      {"10\ny\n200\ny\n210\n170\n-170\n", {lon, dateLine}},
      {"10\ny\n210\n170\n-170\n", {}},
      {"10\ny\n500\ny\n510\n30\n-30\n", {rake}},
      {"10\ny\n500\ny\n510\n30\n-30\n520\ny\n", {}},
      {"10\ny\n500\ny\n510\n30\n-30\n520\ny\n530\n10\n-10\n", {rake}},
      {"10\ny\n500\ny\n510\n30\n-30\n530\n10\n-10\n", {rake}},
      {"10\ny\n510\n30\n-30\n", {}},
      {"100\ny\n110\n50\n20\n300\ny\n310\n40\n10\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    quietly([] { setseistest6(setupmode::kReset); });
    inputMore(std::string(c.answers) + "99\nnext\n");
    iocom.lpause = true;  // a pause would show, and take an answer
    setseistest6(setupmode::kFetchEdit);
    iocom.lpause = false;
    if (c.note.empty()) {
      EXPECT_FALSE(has("NO EVENT CAN PASS"));
    } else {
      const int at = findLine(c.note[0]);
      ASSERT_GE(at, 3) << text();
      EXPECT_EQ(lines()[at - 2], " @ subroutine setseistest");
      const int end = expectBlock(c.note, at) + static_cast<int>(c.note.size());
      EXPECT_EQ(lines()[end], " " + std::string(50, '@'));
      EXPECT_EQ(count("NO EVENT CAN PASS"), static_cast<int>(c.note.size()) - (c.note[0] == lon));
    }
    EXPECT_FALSE(has("HIT RETURN"));
    std::string rest;
    ASSERT_TRUE(unitRead(5, rest));
    EXPECT_EQ(rest, "next");
    // The second method: probe the tests.
    bool anyPasses = !seistest2.ltestall;
    for (float lo = -180; lo <= 180 && !anyPasses; lo += 10)
      for (float la = -90; la <= 90 && !anyPasses; la += 10)
        for (float d = -10; d <= 710 && !anyPasses; d += 30) {
          event(lo, la, d);
          if (!locationTest(0)) continue;
          for (float r1 = -180; r1 <= 180 && !anyPasses; r1 += 10)
            for (float r2 = -180; r2 <= 180 && !anyPasses; r2 += 10) {
              event(lo, la, d, r1, r2);
              anyPasses = !seistest2.ltestrake[0] || rakeTest(0);
            }
        }
    EXPECT_EQ(anyPasses, c.note.empty());
  }
}

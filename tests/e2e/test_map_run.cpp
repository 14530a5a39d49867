// A whole-program run of the map of the first nodal planes with the Si-Sh
// switch on: the Si-Sh file is opened by the main program before the map
// menu, written by the run, and closed by 9999; the regime of mechanisms
// whose P and T axes plunge alike.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

const std::string kExe = buildPath("program/mecsel");

TEST(MapRun, FirstNodalPlanesWithTheSiShFile) {
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  ProgramRun r = runProgram(kExe, dir,
                            "\n"
                            "1000\n1000\nfpfit3.txt\n"  // read the three events
                            "7\ny\n"                    // Si-Sh switch on
                            "2001\n"                    // the Si-Sh file is opened first
                            "sish.txt\n"
                            "340\nn\n"                  // no line files
                            "343\nn\n"                  // no point file
                            "1000\n"                    // run: opens the plot
                            "\nmap.ps\n"
                            "20\n\n"                    // close the plot
                            "99\n"
                            "9999\n");                  // closes the Si-Sh file
  EXPECT_EQ(r.status, 0) << r.output;

  const std::vector<std::string> sh = fileLines(dir + "/sish.txt");
  ASSERT_EQ(sh.size(), 4u) << r.output;
  EXPECT_EQ(sh[0],
            "       Date       Time Latitu Longitu Depth Strik  Dip  Rake S1_azi S1_pl S2_azi "
            "S2_pl S3_azi S3_pl Sv AzSHmx ivqual");
  for (size_t i = 1; i < sh.size(); ++i) EXPECT_EQ(sh[i].size(), 113u) << sh[i];
  // Event 1: plane 1 strikes 45 (dip direction 135), dips 45, rake -90: a
  // pure normal fault. P is vertical, B horizontal along the strike, T
  // horizontal across it; the regime is normal (1) and SHmax follows B: 45.
  EXPECT_EQ(sh[1].substr(0, 60), " 2003-01-05      07:04  34.50 -118.25  10.5   45.  45.  -90.");
  EXPECT_EQ(sh[1].substr(68, 5), " 90.0");                   // sigma 1 plunge
  EXPECT_EQ(sh[1].substr(87, 12), " -45.0   0.0");  // sigma 3 across the strike
  EXPECT_EQ(sh[1].substr(99), " 1    45.0   1");
  // Event 3: strike 280, dip 89, rake 180, right-lateral strike slip: P lies
  // 45 degrees clockwise of the strike (325, i.e. 145 as an axis), regime 2.
  EXPECT_EQ(sh[3].substr(0, 60), " 2010-06-15      00:00  45.20    7.50  33.0  280.  89.  180.");
  EXPECT_EQ(sh[3].substr(99), " 2   145.0   1");

  const std::string ps = readFileBytes(dir + "/map.ps");
  ASSERT_FALSE(ps.empty());
  // The grid of the start-up settings: every 10 degrees from -80 to 80.
  for (const char* label : {"(-80.0)", "(0.0)", "(80.0)", "(Number of data: 3)"})
    EXPECT_NE(ps.find(label), std::string::npos) << label;
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

// P and T plunge alike where the slip is horizontal (rake 0) or the plane
// horizontal, and the tie goes to sigma 1. Strike-slip dipping 30: P and T
// plunge 37.8, B (along the dip) 30.0, so the regime is 1, not 3, and SHmax
// is B's azimuth, 90. Dipping 60: B plunges 60.0, the regime is 2, P and T
// are the flattest (20.7) and SHmax is P's azimuth, -40.9 as an axis 139.1,
// not T's + 90 (130.9). A horizontal plane with rake 50: P and T plunge 45
// at azimuths -50 and 130, B is flat at 40; the regime is 1, SHmax B's
// azimuth. The angles are those of the axes worked out by hand in double
// precision.
TEST(MapRun, PAndTOfEqualPlungeTieToSigma1) {
  const std::string dir = makeTempDir();
  const std::string event = "2003  1  5  7  4 12.345 12345678  34.50000 -118.25000  10.500  2.500";
  writeFileBytes(dir + "/ties.txt", event + "    0  30    0\n" + event + "    0  60    0\n" +
                                        event + "    0   0   50\n");
  ProgramRun r = runProgram(kExe, dir,
                            "\n1000\n1001\nties.txt\n7\ny\n2001\nsish.txt\n340\nn\n343\nn\n"
                            "1000\n\nmap.ps\n20\n\n99\n9999\n");
  EXPECT_EQ(r.status, 0) << r.output;
  const std::vector<std::string> sh = fileLines(dir + "/sish.txt");
  ASSERT_EQ(sh.size(), 4u) << r.output;
  // From the sigma 1 azimuth on: the three axes, the regime, SHmax, ivqual.
  EXPECT_EQ(sh[1].substr(61), " -26.6  37.8   90.0  30.0 -153.4  37.8 1    90.0   1");
  EXPECT_EQ(sh[2].substr(61), " -40.9  20.7   90.0  60.0 -139.1  20.7 2   139.1   1");
  EXPECT_EQ(sh[3].substr(61), " -50.0  45.0   40.0   0.0  130.0  45.0 1    40.0   1");
}

// Counts of points per grid line and per tick of 2^31 - 1 are refused at the
// grid menu, the values in effect kept: the map is drawn with them and its
// file stays small (the counts taken would write gigabytes).
TEST(MapRun, HugeGridPointCountsAreRefused) {
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  ProgramRun r = runProgram(kExe, dir,
                            "\n"
                            "1000\n1000\nfpfit3.txt\n"
                            "2001\n"
                            "320\n31\n2147483647\n32\n2147483647\n99\n"
                            "340\nn\n"
                            "343\nn\n"
                            "1000\n"
                            "\nmap.ps\n"
                            "20\n\n"
                            "99\n"
                            "9999\n",
                            RunLimits{120});
  EXPECT_EQ(r.status, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
  const std::vector<std::string> l = r.lines();
  EXPECT_GE(findLine(l, " nb of pts per grid line =   2147483647"), 0);
  EXPECT_GE(findLine(l, " nb of pts per tick =   2147483647"), 0);
  EXPECT_GE(findLine(l, " ==> MORE THAN 10000 REFUSED, KEEPING            3"), 0);
  EXPECT_GE(findLine(l, " ==> MORE THAN 10000 REFUSED, KEEPING            2"), 0);
  const std::string ps = readFileBytes(dir + "/map.ps");
  ASSERT_FALSE(ps.empty());
  EXPECT_LT(ps.size(), 1000000u);
  EXPECT_NE(ps.find("(80.0)"), std::string::npos);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

// Grid settings that would draw gigabytes (a latitude increment of 0.01 or
// 0.0017 with 10,000 points per line, ticks of 10,000 points every 0.01
// degree) are refused at the grid menu, as are counts below 1: the values in
// effect are kept and the map is drawn with them, in a run that ends at
// once under a limit of 100 MB per file. A world grid of 30 points per line
// is taken. A grid made too large by the box of the extraction bounds (330:
// -90..90 by -180..180; 2000 parallels of 1002 points) is said and not
// drawn. The answers come from a command file.
TEST(MapRun, GridsOfMorePointsThanAPlotCanUseAreRefused) {
  const std::string refused = " ==> MORE THAN 2000000 REFUSED, KEEPING THE VALUES IN EFFECT";
  const struct {
    const char* name;
    const char* grid;      // answers to the grid menu
    const char* after;     // answers to the map menu after it
    std::vector<std::string> lines;  // console lines, in this order
  } cases[] = {
      {"latitude increment 0.01", "31\n10000\n13\n0.01\n", "",
       {refused, " nb of meridians =   17", " nb of parallels =   17"}},
      {"latitude increment 0.0017", "31\n10000\n13\n0.0017\n", "",
       {refused, " nb of parallels =   17"}},
      {"ticks every 0.01", "40\n2\n32\n10000\n13\n0.01\n", "",
       {refused, " ==> RAISE THE INCREMENTS (13, 23) OR LOWER", " nb of parallels =   17"}},
      {"counts below 1", "31\n-5\n32\n-2147483648\n", "",
       {" nb of pts per grid line =           -5",
        " ==> LESS THAN 1 REFUSED, KEEPING            3",
        " nb of pts per tick =  -2147483648", " ==> LESS THAN 1 REFUSED, KEEPING            2",
        " nb of meridians =   17"}},
      {"world grid", "10\n-90 90 10\n20\n-180 180 10\n31\n30\n", "",
       {" nb of meridians =   37", " nb of parallels =   19"}},
      {"extraction box", "31\n1000\n13\n0.09\n", "330\n",
       {" ==> MORE THAN 2000000 POINTS: NO GRID DRAWN"}},
  };
  for (const auto& c : cases) {
    const std::string dir = makeTempDir();
    copyTestData(dir, "catalogue/fpfit3.txt");
    writeFileBytes(dir + "/cmd.txt", std::string("1000\n1000\nfpfit3.txt\n"
                                                 "2001\n"
                                                 "320\n") +
                                         c.grid + "99\n" + c.after +
                                         "340\nn\n"
                                         "343\nn\n"
                                         "1000\n"
                                         "\nmap.ps\n"
                                         "20\n\n"
                                         "99\n"
                                         "5000\n5003\n");
    ProgramRun r = runProgram(kExe, dir, "\n5000\n5001\ncmd.txt\n", RunLimits{60, 100 * 1024});
    EXPECT_EQ(r.status, 0) << c.name
                           << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    const std::vector<std::string> l = r.lines();
    int at = 0;
    for (const std::string& line : c.lines) {
      at = findLine(l, line, at);
      EXPECT_GE(at, 0) << c.name << ": " << line;
      if (at < 0) break;
    }
    EXPECT_EQ(countLine(l, refused), c.lines[0] == refused ? 1 : 0) << c.name;
    EXPECT_FALSE(hasLine(l, " ===> HIT RETURN TO CONTINUE")) << c.name;
    for (const std::string& f : fileNames(dir))
      EXPECT_LT(readFileBytes(dir + "/" + f).size(), 100u << 20) << c.name << " " << f;
    const std::string ps = readFileBytes(dir + "/map.ps");
    EXPECT_NE(ps.find("%%EOF"), std::string::npos) << c.name;
    REQUIRE_GHOSTSCRIPT();
    EXPECT_TRUE(ghostscriptReads(dir + "/map.ps")) << c.name;
  }
}

}  // namespace

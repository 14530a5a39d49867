// A whole-program run of the map of the first nodal planes with the Si-Sh
// switch on: the Si-Sh file is opened by the main program before the map
// menu, written by the run, and closed by 9999.
#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace

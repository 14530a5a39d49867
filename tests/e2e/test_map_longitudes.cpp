// Maps whose longitudes run round the globe: a world box on a map centred
// on any meridian, the poles of the spherical transverse Mercator on a
// world map, and a box across the date line written with its western edge
// east of its eastern one. Each map is drawn by the program from answers,
// compared with the map of the same place written another way, and read by
// Ghostscript.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

const std::string kExe = buildPath("program/mecsel");

// The answers of each projection's set-up after its header, with its
// central meridian or its oblique centre's longitude `centre`: the
// ellipsoid menu of 2, 4 and 14 left as it is, the central longitude (or
// the oblique centre's, its latitude kept) typed, every other dialogue
// left, and the origin moved to that longitude (its latitude kept), where
// every projection places it.
std::string projectionCentredOn(int iproj, int centre) {
  const std::string c = std::to_string(centre);
  const std::string meridian = "1\n" + c + "\n99\n";
  std::string a = "300\n" + std::to_string(iproj) + "\n99\n";
  switch (iproj) {
    case 1: case 13: case 24: case 25: a += meridian; break;
    case 2: a += "99\n" + meridian; break;
    case 3: a += meridian + "99\n99\n"; break;
    case 4: a += "99\n" + meridian + "99\n99\n"; break;
    case 14: a += "99\n" + meridian + "99\n99\n99\n"; break;
    case 6: case 8: case 12: a += "99\n" + meridian; break;  // the angle first
    case 10: case 18: a += meridian; break;
    default: break;
  }
  return a + meridian;  // the origin
}

// The grid box (degrees) as answers to the grid menu, with 30 intervals a
// line.
std::string box(double lonmin, double lonmax, double latmin, double latmax) {
  std::ostringstream s;
  s << "320\n31\n30\n21\n" << lonmin << "\n22\n" << lonmax << "\n11\n" << latmin << "\n12\n"
    << latmax << "\n99\n";
  return s.str();
}

// A map of the three events of fpfit3.txt (epicentres and stress symbols)
// with the line file lines.txt (GEBCO, clipped to the box), after the map
// menu's answers `settings`; its PostScript without the line of the run's
// time, and the console.
struct Drawn {
  std::string ps;
  ProgramRun run;
  std::string file;  // the PostScript file
};
Drawn drawMap(const std::string& settings) {
  Drawn d;
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  // The equator once round from 180 W to 180 E, 2 degrees apart, and a
  // curve round the Pacific from 150 E to 150 W at 20 S.
  std::ostringstream f;
  f << "1 181\n";
  for (int lon = -180; lon <= 180; lon += 2) f << "0 " << lon << "\n";
  f << "2 31\n";
  for (int lon = 150; lon <= 210; lon += 2) f << "-20 " << (lon > 180 ? lon - 360 : lon) << "\n";
  writeFileBytes(dir + "/lines.txt", f.str());
  d.run = runProgram(kExe, dir,
                     "\n1000\n1000\nfpfit3.txt\n2001\n" + settings +
                         "343\nn\n1000\n\nmap.ps\n3\n" + dir +
                         "/lines.txt\n99\n20\n\n99\n9999\n");
  d.file = dir + "/map.ps";
  std::string ps = readFileBytes(d.file);
  const size_t at = ps.find("(Run on ");
  if (at != std::string::npos) ps.erase(at, ps.find('\n', at) - at);
  d.ps = ps;
  return d;
}

// ---- a world box on a map centred anywhere ------------------------------------

class MapCentredAnywhere : public ::testing::TestWithParam<std::tuple<int, int>> {};

// The box -180..180 is the whole globe: on a map centred on 150, 180 or
// -150 degrees it draws the map of the box centred there (c - 180 to
// c + 180), its grid, labels, fit, events, stress symbols and lines.
TEST_P(MapCentredAnywhere, AWorldBoxDrawsTheMapOfTheBoxCentredThere) {
  const int iproj = std::get<0>(GetParam());
  const int c = std::get<1>(GetParam());
  const Drawn world = drawMap(projectionCentredOn(iproj, c) + box(-180, 180, -80, 80));
  const Drawn centred = drawMap(projectionCentredOn(iproj, c) + box(c - 180, c + 180, -80, 80));
  ASSERT_EQ(world.run.status, 0) << world.run.output;
  ASSERT_EQ(centred.run.status, 0) << centred.run.output;
  ASSERT_NE(world.run.output.find("total nb of plotted curves =       2"), std::string::npos);
  // The map of the whole globe: its grid, lines and symbols drawn.
  ASSERT_GT(countOf(centred.ps, "lineto"), 300) << "projection " << iproj;
  EXPECT_TRUE(world.ps == centred.ps) << "projection " << iproj << " centred on " << c;
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(world.file));
  EXPECT_TRUE(ghostscriptReads(centred.file));
}

INSTANTIATE_TEST_SUITE_P(
    EveryCentredProjection, MapCentredAnywhere,
    ::testing::Combine(::testing::Values(1, 2, 3, 4, 6, 8, 10, 12, 13, 14, 18, 24, 25),
                       ::testing::Values(150, 180, -150)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
      const int c = std::get<1>(i.param);
      return "P" + std::to_string(std::get<0>(i.param)) + (c < 0 ? "West" : "East") +
             std::to_string(std::abs(c));
    });

// ---- a box across the date line ------------------------------------------------

class MapAcrossTheDateLine : public ::testing::TestWithParam<std::tuple<int, int>> {};

// A box written 170..-170 is the box across the date line, 170..190: the
// same map, drawn whole, with nothing said of its edges.
TEST_P(MapAcrossTheDateLine, WrittenWestOfItsWestEdgeItDrawsTheMapOfEastPlus360) {
  const int iproj = std::get<0>(GetParam());
  const int c = std::get<1>(GetParam());
  const std::string setUp = iproj == 15 ? "" : projectionCentredOn(iproj, c);
  const Drawn written = drawMap(setUp + box(170, -170, -50, 10));
  const Drawn across = drawMap(setUp + box(170, 190, -50, 10));
  ASSERT_EQ(written.run.status, 0) << written.run.output;
  ASSERT_EQ(across.run.status, 0) << across.run.output;
  EXPECT_EQ(written.run.output.find("WEST EDGE EAST OF EAST EDGE"), std::string::npos);
  EXPECT_NE(written.run.output.find(" nb of meridians =    3"), std::string::npos);
  ASSERT_GT(countOf(across.ps, "lineto"), 100) << "projection " << iproj;
  EXPECT_TRUE(written.ps == across.ps) << "projection " << iproj;
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(written.file));
  EXPECT_TRUE(ghostscriptReads(across.file));
}

INSTANTIATE_TEST_SUITE_P(
    StartUpAndCentred, MapAcrossTheDateLine,
    ::testing::Values(std::make_tuple(15, 0), std::make_tuple(24, 180), std::make_tuple(1, 180),
                      std::make_tuple(3, 180)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& i) {
      return "P" + std::to_string(std::get<0>(i.param));
    });

}  // namespace

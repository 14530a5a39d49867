// Every latitude a map dialogue asks for lies on the globe: the standard
// parallels of the conics, the parallels of Albers, Bonne and the modified
// polyconic, the origin's, the oblique centre's and a projected point's. A
// latitude beyond -90..90 is refused at its prompt without a pause, the
// value in effect kept: the run goes on in step to a map that is the map of
// that value.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/answers_fixture.h"
#include "tests/e2e/map_run_fixture.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// Where the latitude is typed.
enum class At { First, Second, Origin, ObliqueCentre, Point };

struct LatitudeCase {
  const char* name;
  int iproj;
  At at;
  const char* inEffect;  // the latitude typed first
  const char* outside;   // then this, refused
  const char* prompt;    // the prompt's text, which names the answer refused
  std::string settings;  // the grid box (and the fit switched off)
};

void PrintTo(const LatitudeCase& c, std::ostream* os) { *os << c.name; }

// The number of the menu entry that asks for the latitude.
std::string menuEntry(At at) {
  switch (at) {
    case At::First:
    case At::Second: return "1";
    case At::Origin:
    case At::ObliqueCentre: return "2";
    case At::Point: return "20";
  }
  return "";
}

// The answers of projection iproj's set-up and of the point dialogue with
// the latitude `typed` (an answer, or answers) at `at`.
std::pair<std::string, std::string> answersFor(const LatitudeCase& c, const std::string& typed) {
  auto answer = [&](projlist::Dlg d) {
    if ((d == projlist::Dlg::Lat1 && c.at == At::First) ||
        (d == projlist::Dlg::Lat2 && c.at == At::Second) ||
        (d == projlist::Dlg::Oblique && c.at == At::ObliqueCentre))
      return menuEntry(c.at) + "\n" + typed + "\n99\n";
    return std::string("99\n");
  };
  const std::string origin =
      c.at == At::Origin ? menuEntry(c.at) + "\n" + typed + "\n99\n" : "99\n";
  const std::string projection =
      "300\n" + std::to_string(c.iproj) + "\n99\n" + setUpAnswers(c.iproj, answer, origin);
  const std::string point =
      c.at == At::Point ? "10\n10\n" + menuEntry(c.at) + "\n" + typed + "\n100\n99\n"
                        : std::string();
  return {projection, point};
}

struct Drawn {
  ProgramRun run;
  std::string file;
};

// The map of the three events of fpfit3.txt (epicentres and stress symbols)
// with the latitude `typed`.
Drawn drawMap(const LatitudeCase& c, const std::string& typed) {
  Drawn d;
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  const auto a = answersFor(c, typed);
  d.run = runProgram(kExe, dir,
                     "\n1000\n1000\nfpfit3.txt\n2001\n" + a.first + c.settings +
                         (c.at == At::Point ? "" : "343\nn\n") + "340\nn\n1000\n\nmap.ps\n" +
                         a.second + "20\n\n99\n9999\n",
                     RunLimits{60});
  d.file = dir + "/map.ps";
  return d;
}

// The map's pen places and texts, but the line of the run's time.
std::string mapOf(const Drawn& d) {
  std::string ps = readFileBytes(d.file);
  const size_t at = ps.find("(Run on ");
  if (at != std::string::npos) ps.erase(at, ps.find('\n', at) - at);
  return ps;
}

// The grid box (degrees) with lines every `inc` degrees both ways.
std::string box(int west, int east, int south, int north, int inc = 10) {
  std::ostringstream s;
  s << "320\n10\n" << south << " " << north << " " << inc << "\n20\n" << west << " " << east
    << " " << inc << "\n99\n";
  return s.str();
}

class LatitudeOutOfRange : public ::testing::TestWithParam<LatitudeCase> {};

// The latitude beyond the globe is named and refused right after its
// prompt, the run pauses only at its start and ends in step, and the map
// is the one of the latitude in effect, byte for byte.
TEST_P(LatitudeOutOfRange, IsRefusedAndTheMapIsTheOneOfTheValueInEffect) {
  const LatitudeCase& c = GetParam();
  const Drawn refused = drawMap(c, c.inEffect + ("\n" + menuEntry(c.at) + "\n") + c.outside);
  const Drawn kept = drawMap(c, c.inEffect);
  answers::expectInStep(refused.run);
  EXPECT_EQ(countOf(refused.run.output, "HIT RETURN"), 1);
  const std::vector<std::string> lines = refused.run.lines();
  const int at = findLine(lines, " ==> OUTSIDE [-90,90] REFUSED, KEEPING THE VALUE IN EFFECT");
  ASSERT_GT(at, 0) << refused.run.output;
  EXPECT_EQ(lines[static_cast<size_t>(at) - 1].rfind(std::string(" ") + c.prompt + " =", 0), 0u)
      << lines[at - 1];
  EXPECT_EQ(countOf(refused.run.output, "REFUSED"), 1);
  EXPECT_EQ(countOf(refused.run.output, "NO PART OF THE GRID BOX"), 0);
  const std::string map = mapOf(kept);
  EXPECT_GT(countOf(map, "lineto"), 50);
  EXPECT_TRUE(mapOf(refused) == map);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(refused.file));
}

const std::string kNoFit = "15\nn\n";

INSTANTIATE_TEST_SUITE_P(
    EveryLatitudePrompt, LatitudeOutOfRange,
    ::testing::Values(
        // The issue's: a parallel of 1e30 on Bonne drew nothing.
        LatitudeCase{"BonneParallel1e30", 20, At::First, "40", "1e30",
                     "first latitude in degrees", box(0, 40, 20, 60)},
        LatitudeCase{"AlbersParallel100", 19, At::First, "30", "100",
                     "first latitude in degrees", box(-20, 20, 10, 50)},
        LatitudeCase{"ConicFirstParallelJustBelow", 3, At::First, "20", "-90.5",
                     "first latitude in degrees", box(-10, 30, 10, 60)},
        LatitudeCase{"ConicSecondParallel91", 3, At::Second, "50", "91",
                     "second latitude in degrees", box(-10, 30, 10, 60)},
        LatitudeCase{"EllipsoidalConicSecondParallel", 4, At::Second, "55", "-1e30",
                     "second latitude in degrees", box(-10, 30, 10, 60)},
        LatitudeCase{"ModifiedPolyconicNorthern", 14, At::First, "46", "95",
                     "first latitude in degrees", box(0, 10, 38, 46, 2)},
        LatitudeCase{"ModifiedPolyconicSouthern", 14, At::Second, "38", "-95",
                     "second latitude in degrees", box(0, 10, 38, 46, 2)},
        LatitudeCase{"MercatorOriginUnfitted", 15, At::Origin, "20", "100",
                     "origin latitude in degrees", kNoFit + box(-20, 20, -20, 40)},
        LatitudeCase{"StereographicOriginUnfitted", 7, At::Origin, "60", "-300",
                     "origin latitude in degrees", kNoFit + box(0, 60, 40, 80)},
        LatitudeCase{"ObliqueEqualAreaCentre", 6, At::ObliqueCentre, "50", "90.001",
                     "central latitude in degrees", box(-20, 20, 30, 70)},
        LatitudeCase{"PointProjected", 15, At::Point, "30", "-91", "Y or lat-deg",
                     box(-20, 20, 10, 50)}),
    [](const ::testing::TestParamInfo<LatitudeCase>& i) { return std::string(i.param.name); });

// The standard parallels at the poles' own latitudes, -90 and 90, are
// taken without a word (the bounds of the range).
TEST(LatitudeInRange, ThePolesThemselvesAreTaken) {
  const std::string dir = makeTempDir();
  const ProgramRun r =
      runProgram(kExe, dir, "\n2001\n300\n3\n99\n99\n1\n-90\n99\n1\n90\n99\n2\n-90\n99\n99\n9999\n");
  answers::expectInStep(r);
  EXPECT_EQ(countOf(r.output, "REFUSED"), 0);
  EXPECT_TRUE(hasLines(r.lines(), {" first latitude ........1  -90.000",
                                   " second latitude ........1   90.000",
                                   " origin latitude .......2  -90.000"}));
}

}  // namespace

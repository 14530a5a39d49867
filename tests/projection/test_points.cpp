// Point plotting on the map: one point, a point file through the
// column-data reader, the listing, and the plot attributes it restores.
#include <sstream>

#include "console/fields.h"
#include "console/setupmode.h"
#include "curves/runpoint.h"
#include "projection/map/points.h"
#include "tests/projection/map_fixture.h"

namespace {

std::string data(const std::string& name) {
  return std::string(MECSEL_TEST_DATA) + "/projection/" + name;
}

class Points : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    openPlot();
  }
  void run(const std::string& answers, bool useproj = true) {
    input(answers);
    bool p = useproj;
    mappoint(p, setupmode::kEdit);
  }
  // Centres of the symbols drawn, in user units (symbols are polygons or
  // polylines around their centre: the mean of their points).
  std::vector<std::pair<float, float>> centres() const {
    std::vector<std::pair<float, float>> v;
    for (const DriverCall& c : driverLog()) {
      if (c.op != "depolygon" && c.op != "deline") continue;
      float sx = 0, sy = 0;
      for (size_t i = 0; i < c.x.size(); ++i) {
        sx += c.x[i];
        sy += c.y[i];
      }
      float x = sx / static_cast<float>(c.x.size()), y = sy / static_cast<float>(c.y.size());
      float cx = x / 28.35f, cy = y / 28.35f;
      cm2us(&cx, &cy, &cx, &cy, 1);
      v.push_back({cx, cy});
    }
    return v;
  }
};

}  // namespace

TEST_F(Points, SinglePointAtTheProjectedOriginWithTheOwnSymbol) {
  // The map's transform is set while the plot is open, so that centimetres
  // convert back to user units.
  float x0 = 10, y0 = 8, xx = 2.5, xy = 0, yx = 0, yy = 2.5;
  sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
  float size = 0.5f;
  int32_t type = 4;
  ssymbolsize(size, setupmode::kStore);
  ssymboltype(type, setupmode::kStore);
  run("100\n99\n");
  EXPECT_TRUE(hasLine(" PROJECTING LOCATIONS"));
  EXPECT_TRUE(hasLine(" LONG, LAT (input) --> X, Y"));
  EXPECT_TRUE(hasLine(" use projection .............13 T"));
  EXPECT_TRUE(hasLine(" symbol type ................53     -5"));
  const auto c = centres();
  ASSERT_EQ(c.size(), 1u);
  // Mercator with origin latitude 45: (0, 0) is at (0, -y0).
  float ex, ey;
  const float z = 0.0f;
  projlln(&ex, &ey, &z, &z, 1);
  // (The mean of a symbol's outline points lies near its centre.)
  EXPECT_NEAR(c[0].first, ex, 0.02);
  EXPECT_NEAR(c[0].second, ey, 0.02);
  EXPECT_EQ(countOps("depolygon"), 1);  // -5: a filled pentagon
  // The listing of the plotted (projected) coordinates.
  EXPECT_TRUE(hasLine(" |  1|   0.000|  -0.881|"));
  // The caller's attributes are back.
  ssymbolsize(size, setupmode::kFetch);
  ssymboltype(type, setupmode::kFetch);
  EXPECT_FLOAT_EQ(size, 0.5f);
  EXPECT_EQ(type, 4);
}

TEST_F(Points, SinglePointWithoutProjectionStandsAtXY) {
  float x0 = 10, y0 = 8, xx = 2.5, xy = 0, yx = 0, yy = 2.5;
  sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
  run("13\nn\n10\n1.5\n20\n-2\n100\n99\n");
  EXPECT_TRUE(hasLine(" NO PROJECTION"));
  EXPECT_TRUE(hasLine(" X, Y = input "));
  const auto c = centres();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NEAR(c[0].first, 1.5f, 0.02);
  EXPECT_NEAR(c[0].second, -2.0f, 0.02);
  EXPECT_TRUE(hasLine(" |  1|   1.500|  -2.000|"));
}

TEST_F(Points, PointFileIsReadAndDrawn) {
  run("200\n" + data("points.txt") + "\n\n\n\n99\n");
  EXPECT_TRUE(hasLine(" INPUT FILE HAS BEEN READ"));
  EXPECT_TRUE(hasLine(" NB OF DATA =      3"));
  EXPECT_EQ(countOps("depolygon"), 3);
  // The 10-character names cut to 8 columns.
  EXPECT_TRUE(hasLine(" | nb|X-long  |Y-lat   |"));
  EXPECT_TRUE(hasLine(" | nb|longitud|latitude|"));
  float ex, ey;
  const float lo = rad(-5.5f), la = rad(30.0f);
  projlln(&ex, &ey, &lo, &la, 1);
  EXPECT_TRUE(hasLine(" |  2|" + fld::F(ex, 8, 3) + "|" + fld::F(ey, 8, 3) + "|"));
}

TEST_F(Points, FileOfTwelveHundredPointsDrawsTheFirstThousand) {
  std::ostringstream s;
  s << "Many\nlon lat\n";
  for (int i = 0; i < 1200; ++i) s << (i % 40) << " " << (i % 30) << "\n";
  const std::string path = makeTempDir() + "/many.txt";
  writeFileBytes(path, s.str());
  run("14\nn\n200\n" + path + "\n\n\n\n\n\n\n99\n");
  EXPECT_TRUE(hasLine(" NB OF DATA =   1000"));
  EXPECT_EQ(countOps("depolygon"), 1000);
}

TEST_F(Points, FileWithoutDataDrawsNothing) {
  // Two header lines and blank lines only.
  run("200\n" + data("points_nodata.txt") + "\n\n\n\n99\n");
  EXPECT_TRUE(hasLine(" NB OF DATA =      0"));
  EXPECT_EQ(countOps("depolygon"), 0);
}

// Header and mapping dialogues accepted, then "exit without reading": the
// user's choice is said without a warning and without a pause (pauses wait
// here: one would take the last 99, and the menu would find no answer).
TEST_F(Points, FileLeftWithoutReadingIsSaidWithoutAWarning) {
  input("200\n" + data("points.txt") + "\n99\n99\n99\n99\n", Pauses::Wait);
  bool p = true;
  mappoint(p, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" INPUT FILE HAS NOT BEEN READ"));
  EXPECT_TRUE(hasLine(" ====> SKIPPING PLOT"));
  EXPECT_EQ(countOps("depolygon"), 0);
  EXPECT_EQ(countOf(text(), "HIT RETURN"), 0);
  EXPECT_EQ(countOf(text(), "WARNING"), 0);
}

// A file left at the recovery menu (Exit) after a failure: the failure
// has had its pause, before the recovery menu; the Exit chosen there is
// said without a second one (a second would take the last 99, and the
// menu would find no answer).
TEST_F(Points, FileLeftAfterAFailureIsSaidWithoutASecondPause) {
  input("200\n" + data("points.txt") + "\n99\n99\n5\n\n99\n99\n", Pauses::Wait);
  bool p = true;
  mappoint(p, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" INPUT FILE HAS NOT BEEN READ"));
  EXPECT_TRUE(hasLine(" ====> SKIPPING PLOT"));
  EXPECT_EQ(countOf(text(), "HIT RETURN"), 1);
  EXPECT_EQ(countOf(text(), "WARNING"), 0);
}

TEST_F(Points, ResetRestoresTheDefaultsAndKeepsNewSizeBetweenCalls) {
  run("54\n0.9\n99\n");
  input("99\n");
  bool p = true;
  mappoint(p, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" symbol size ................54    0.900"));
  input("");
  mappoint(p, setupmode::kReset);
  EXPECT_TRUE(hasLine(" INITIALIZING PARAMETERS                    "));
  input("99\n");
  mappoint(p, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" symbol size ................54    0.300"));
}

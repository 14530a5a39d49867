// Plot buffer and drawing primitives, seen through the recording driver.
#include <cmath>
#include <numeric>

#include "console/prompts.h"
#include "console/setupmode.h"
#include "tests/plot/plot_fixture.h"

namespace {

class Primitives : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    startUp();
    openPlot();
    // Subplot 1: user x goes to device x + 1000, so points are easy to follow.
    int32_t one = 1;
    ssubplot(one, setupmode::kStore);
    float a = 0, b = 0, c = 1 / 28.35f, d = 0, e = 0, f = 1 / 28.35f;
    sus2cm1(a, b, c, d, e, f, setupmode::kStore);
    driverLog().clear();
    cap.clear();
  }
  // Points 1..n with x = index, y = 2 index.
  void line(int n, std::vector<float>& x, std::vector<float>& y) {
    x.resize(n);
    y.resize(n);
    for (int i = 0; i < n; ++i) {
      x[i] = static_cast<float>(i + 1);
      y[i] = static_cast<float>(2 * (i + 1));
    }
  }
};

TEST_F(Primitives, PolylineChunksShareTheirEndPoints) {
  struct Case {
    int n;
    std::vector<std::pair<int, int>> chunks;  // first and last point of each chunk
  } cases[] = {{1, {{1, 1}}},
               {501, {{1, 501}}},
               {502, {{1, 501}, {501, 502}}},
               {1000, {{1, 501}, {501, 1000}}},
               {1002, {{1, 501}, {501, 1001}, {1001, 1002}}}};
  for (const Case& c : cases) {
    driverLog().clear();
    std::vector<float> x, y;
    line(c.n, x, y);
    const std::vector<float> x0 = x;
    usline(x.data(), y.data(), c.n);
    ASSERT_EQ(driverLog().size(), c.chunks.size()) << c.n;
    for (size_t k = 0; k < c.chunks.size(); ++k) {
      const DriverCall& call = driverLog()[k];
      EXPECT_EQ(call.op, "deline");
      const int first = c.chunks[k].first, last = c.chunks[k].second;
      ASSERT_EQ(call.n, last - first + 1) << c.n << " chunk " << k;
      EXPECT_NEAR(call.x.front(), first, 1e-3);
      EXPECT_NEAR(call.x.back(), last, 1e-3);
      EXPECT_NEAR(call.y.back(), 2 * last, 1e-3);
    }
    EXPECT_EQ(x, x0);  // the caller's arrays are not touched
  }
  EXPECT_EQ(text(), "");
}

TEST_F(Primitives, LongPolygonsAreCutIntoPiecesWithAWarningEach) {
  struct Case {
    int n;
    std::vector<std::pair<int, int>> pieces;
  } cases[] = {{3, {{1, 3}}},
               {600, {{1, 501}, {501, 600}}},
               {1002, {{1, 501}, {501, 1001}, {1001, 1002}}}};
  for (const Case& c : cases) {
    driverLog().clear();
    input("");
    std::vector<float> x, y;
    line(c.n, x, y);
    uspolygon(x.data(), y.data(), c.n);
    ASSERT_EQ(driverLog().size(), c.pieces.size());
    for (size_t k = 0; k < c.pieces.size(); ++k) {
      EXPECT_EQ(driverLog()[k].op, "depolygon");
      EXPECT_EQ(driverLog()[k].n, c.pieces[k].second - c.pieces[k].first + 1);
      EXPECT_NEAR(driverLog()[k].x.front(), c.pieces[k].first, 1e-3);
    }
    EXPECT_EQ(count("==> Decomposing in smaller polygons"), static_cast<int>(c.pieces.size()) - 1);
    if (c.n > 501) {
      EXPECT_TRUE(has(" Polygone vertices = " + std::to_string(c.n)));
      EXPECT_TRUE(has(" Plot buffer size  = 501"));
    }
  }
}

TEST_F(Primitives, EmptyListIsReportedAndNothingDrawn) {
  float x = 0, y = 0;
  usline(&x, &y, 0);
  uspolygon(&x, &y, 0);
  EXPECT_TRUE(driverLog().empty());
  EXPECT_EQ(count("attempt to read past array"), 2);
  EXPECT_TRUE(has(" is =  1  > nx = 0"));
}

TEST_F(Primitives, PenTextAndCentimetreText) {
  usplot(1, 2, 0);
  usplot(3, 4, 1);
  ustext2(5, 6, "label     ");
  cmtext2(1, 1, "cm");
  ASSERT_EQ(driverOps(), (std::vector<std::string>{"deplot", "deplot", "detext2", "detext2"}));
  EXPECT_EQ(driverLog()[0].n, 0);
  EXPECT_EQ(driverLog()[1].n, 1);
  EXPECT_NEAR(driverLog()[1].x[0], 3, 1e-4);
  EXPECT_EQ(driverLog()[2].text, "label     ");  // full length, blanks kept
  EXPECT_NEAR(driverLog()[3].x[0], 28.35f, 1e-4);

  // The same user point lands elsewhere in another subplot.
  int32_t two = 2;
  ssubplot(two, setupmode::kStore);
  float a = 5, b = 5, c = 1, d = 0, e = 0, f = 1;
  sus2cm1(a, b, c, d, e, f, setupmode::kStore);
  driverLog().clear();
  ustext2(5, 6, "x");
  EXPECT_NEAR(driverLog()[0].x[0], 10 * 28.35f, 1e-3);
}

TEST_F(Primitives, NothingReachesAClosedDevice) {
  plend();
  driverLog().clear();
  input("0\n");  // newpage: clear the page
  float x[2] = {1, 2}, y[2] = {1, 2};
  usline(x, y, 2);
  uspolygon(x, y, 2);
  usplot(1, 1, 0);
  ustext2(1, 1, "t");
  cmtext2(1, 1, "t");
  ussymbol(x, y, 2);
  newpage();
  EXPECT_TRUE(driverLog().empty());
  // One warning for the first refused call, not one per call.
  EXPECT_EQ(count("===> NOTHING DRAWN"), 1);
}

TEST_F(Primitives, UndrawablePointsAreReportedWithoutAPause) {
  // Whether a point falls far outside depends on the projection and the
  // scale, so the report must not read an answer: the next answer stays for
  // the next question.
  input("7\n");
  iocom.lpause = true;
  const float x[2] = {1, 2e30f}, y[2] = {1, 2};
  usline(x, y, 2);
  EXPECT_EQ(count("Point(s) not finite or far outside the page"), 1);
  EXPECT_EQ(count("HIT RETURN"), 0);
  int32_t v = 0;
  int ierr = 0;
  inintegdef(v, "next", 0, ierr);
  EXPECT_EQ(v, 7);
}

TEST_F(Primitives, UndrawablePointsNeverReachTheDriver) {
  const float nan = std::nanf("");
  float x[5] = {1, 2, nan, 4, 5};
  float y[5] = {1, 2, 3, 4, 5};
  usline(x, y, 5);
  ASSERT_EQ(driverOps(), (std::vector<std::string>{"deline", "deline"}));
  EXPECT_EQ(driverLog()[0].n, 2);
  EXPECT_EQ(driverLog()[1].n, 2);
  EXPECT_NEAR(driverLog()[1].x[0], 4, 1e-4);
  EXPECT_EQ(count("===> NOT DRAWN"), 1);

  driverLog().clear();
  float far[3] = {1, 1e30f, 2};
  uspolygon(far, y, 3);
  ustext2(INFINITY, 0, "t");
  ussymbol(far + 1, y, 1);
  EXPECT_TRUE(driverLog().empty());

  // A dropped pen point makes the next draw a move.
  usplot(1, 1, 0);
  usplot(nan, 1, 1);
  usplot(2, 2, 1);
  usplot(3, 3, 1);
  ASSERT_EQ(driverLog().size(), 3u);
  EXPECT_EQ(driverLog()[1].n, 0);
  EXPECT_EQ(driverLog()[2].n, 1);
  for (const DriverCall& c : driverLog())
    for (float v : c.x) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace

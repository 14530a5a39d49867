// The rectangle a fitted map is drawn in: the cut of a segment against it
// (hand-computed crossings), the pen walk, polylines and symbols cut to it,
// and what passes unchanged.
#include <algorithm>
#include <cmath>
#include <vector>

#include "console/setupmode.h"
#include "plot/frame.h"
#include "plot/symbols.h"
#include "projection/map/mapclip.h"
#include "projection/map/shsymbols.h"
#include "tests/projection/map_fixture.h"

namespace {

// The rectangle of every case: 4 wide, 2 high, from the origin.
const mapclip::Rect kRect{0.0, 4.0, 0.0, 2.0};

struct SegmentCase {
  const char* what;
  double x0, y0, x1, y1;
  bool inside;
  // The part inside (when there is one) and whether each end is the
  // segment's own.
  double cx0, cy0, cx1, cy1;
  bool own0, own1;
};

// Crossings by hand: the segment's line at the border's abscissa or
// ordinate.
const SegmentCase kSegments[] = {
    {"wholly inside", 1, 1, 3, 1, true, 1, 1, 3, 1, true, true},
    {"entering over the left border", -2, 1, 2, 1, true, 0, 1, 2, 1, false, true},
    {"leaving over the top border", 1, 1, 1, 5, true, 1, 1, 1, 2, true, false},
    // y = x: in at (0, 0), out at (2, 2).
    {"across a corner and out at the top", -1, -1, 5, 5, true, 0, 0, 2, 2, false, false},
    // y = 1 + (x + 2) / 8: 1.25 at x = 0, 1.75 at x = 4.
    {"across both side borders", -2, 1, 6, 2, true, 0, 1.25, 4, 1.75, false, false},
    // y = 1.5 + (x - 6) / 2 from (6, 2.5) to (3, 1): in at x = 4, y = 1.5.
    {"entering over the right border", 6, 2.5, 3, 1, true, 4, 1.5, 3, 1, false, true},
    // x + y = -2 passes below the lower-left corner: beyond the left border
    // at one end, below the bottom at the other.
    {"passing a corner outside", -3, 1, 1, -3, false, 0, 0, 0, 0, false, false},
    {"wholly above", -1, 3, 1, 5, false, 0, 0, 0, 0, false, false},
    // x + y = 6 meets the rectangle at its corner (4, 2) alone.
    {"touching a corner only", 3, 3, 5, 1, false, 0, 0, 0, 0, false, false},
    {"along the bottom border", 0, 0, 4, 0, true, 0, 0, 4, 0, true, true},
    {"a point inside", 2, 1, 2, 1, true, 2, 1, 2, 1, true, true},
    {"a point outside", -1, -1, -1, -1, false, 0, 0, 0, 0, false, false},
    // An end 4e18 out, on y = 1 + (x - 2) / 4: in at x = 0, y = 0.5. (The
    // way from the far end, 1 - 5e-19 of the segment, is no longer apart
    // from the whole in double precision.)
    {"from an end far out", 2.0 - 4e18, 1.0 - 1e18, 2, 1, true, 0, 0.5, 2, 1, false, true},
};

TEST(CutSegment, CrossingsAsComputedByHand) {
  for (const SegmentCase& s : kSegments) {
    mapclip::Cut c;
    const bool in = mapclip::cutSegment(kRect, s.x0, s.y0, s.x1, s.y1, c);
    ASSERT_EQ(in, s.inside) << s.what;
    if (!in) continue;
    EXPECT_NEAR(c.x0, s.cx0, 1e-12) << s.what;
    EXPECT_NEAR(c.y0, s.cy0, 1e-12) << s.what;
    EXPECT_NEAR(c.x1, s.cx1, 1e-12) << s.what;
    EXPECT_NEAR(c.y1, s.cy1, 1e-12) << s.what;
    EXPECT_EQ(c.own0, s.own0) << s.what;
    EXPECT_EQ(c.own1, s.own1) << s.what;
    // The reversed segment: the same part, the ends swapped.
    mapclip::Cut r;
    ASSERT_TRUE(mapclip::cutSegment(kRect, s.x1, s.y1, s.x0, s.y0, r)) << s.what;
    EXPECT_NEAR(r.x0, s.cx1, 1e-12) << s.what;
    EXPECT_NEAR(r.y1, s.cy0, 1e-12) << s.what;
    EXPECT_EQ(r.own0, s.own1) << s.what;
  }
}

TEST(CutSegment, NoPartOfANumberThatIsNotFinite) {
  mapclip::Cut c;
  EXPECT_FALSE(mapclip::cutSegment(kRect, NAN, 1, 2, 1, c));
  EXPECT_FALSE(mapclip::cutSegment(kRect, 1, 1, INFINITY, 1, c));
}

class MapClip : public MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    openPlot();
  }
  void TearDown() override {
    mapclip::clear();
    MapTest::TearDown();
  }
  // The device point of a user point.
  static std::pair<float, float> device(float x, float y) {
    float xd = 0, yd = 0;
    us2de(&xd, &yd, &x, &y, 1);
    return {xd, yd};
  }
  // The pen calls of the log: (x, y, pen) in device units.
  struct Pen {
    float x, y;
    int pen;
  };
  static std::vector<Pen> pens() {
    std::vector<Pen> v;
    for (const DriverCall& c : driverLog())
      if (c.op == "deplot") v.push_back({c.x[0], c.y[0], c.n});
    return v;
  }
  static void expectPens(const std::vector<Pen>& want) {
    const std::vector<Pen> got = pens();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      const std::pair<float, float> d = device(want[i].x, want[i].y);
      EXPECT_NEAR(got[i].x, d.first, 1e-3) << i;
      EXPECT_NEAR(got[i].y, d.second, 1e-3) << i;
      EXPECT_EQ(got[i].pen, want[i].pen) << i;
    }
  }
};

TEST_F(MapClip, APenWalkIsCutWhereItLeavesAndResumedWhereItComesBack) {
  mapclip::set(kRect);
  // In, out over the right border, round outside, back over it, out over
  // the top: (1, 1) (3, 1) (6, 1) (6, 2.5) (3, 1) (3, 5).
  mapclip::plot(1, 1, 0);
  mapclip::plot(3, 1, 1);
  mapclip::plot(6, 1, 1);
  mapclip::plot(6, 2.5f, 1);
  mapclip::plot(3, 1, 1);
  mapclip::plot(3, 5, 1);
  // A move outside sends nothing; the draw from it starts where it enters.
  mapclip::plot(-2, 1, 0);
  mapclip::plot(2, 1, 1);
  expectPens({{1, 1, 0}, {3, 1, 1}, {4, 1, 1},       // out at x = 4
              {4, 1.5f, 0}, {3, 1, 1}, {3, 2, 1},    // in at (4, 1.5), out at y = 2
              {0, 1, 0}, {2, 1, 1}});
}

TEST_F(MapClip, APolylineIsDrawnInThePiecesInsideAndAWholeOneAsItIs) {
  const float x[6] = {1, 3, 6, 6, 3, 3};
  const float y[6] = {1, 1, 1, 2.5f, 1, 5};
  // Without a rectangle, and with one for a line wholly inside it: the same
  // calls as usline's.
  usline(x, y, 2);
  const std::vector<DriverCall> plain = driverLog();
  driverLog().clear();
  mapclip::set(kRect);
  mapclip::line(x, y, 2);
  ASSERT_EQ(driverLog().size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(driverLog()[i].op, plain[i].op);
    EXPECT_EQ(driverLog()[i].x, plain[i].x);
    EXPECT_EQ(driverLog()[i].y, plain[i].y);
  }
  driverLog().clear();
  mapclip::line(x, y, 6);
  const std::vector<RecordedLine> lines = recordedLines();
  ASSERT_EQ(lines.size(), 2u);
  const float want[2][3][2] = {{{1, 1}, {3, 1}, {4, 1}}, {{4, 1.5f}, {3, 1}, {3, 2}}};
  for (int l = 0; l < 2; ++l) {
    ASSERT_EQ(lines[l].x.size(), 3u) << l;
    for (int k = 0; k < 3; ++k) {
      const std::pair<float, float> d = device(want[l][k][0], want[l][k][1]);
      EXPECT_NEAR(lines[l].x[k], d.first, 1e-3) << l << " " << k;
      EXPECT_NEAR(lines[l].y[k], d.second, 1e-3) << l << " " << k;
    }
  }
}

TEST_F(MapClip, SymbolsOutsideAreNotDrawnAndTicksAreNotCut) {
  const float x[4] = {1, 5, 3, -1};
  const float y[4] = {1, 1, 2, 0};
  ussymbol(x, y, 1);
  const size_t one = driverLog().size();
  ASSERT_GT(one, 0u);
  driverLog().clear();
  mapclip::set(kRect);
  mapclip::symbols(x, y, 4);
  EXPECT_EQ(driverLog().size(), 2 * one);  // (1, 1) and (3, 2) only
  // While suspended, a walk outside goes to the pen as it is.
  driverLog().clear();
  {
    mapclip::Suspend uncut;
    mapclip::plot(5, 1, 0);
    mapclip::plot(6, 3, 1);
  }
  expectPens({{5, 1, 0}, {6, 3, 1}});
  // And the rectangle is in effect again.
  driverLog().clear();
  mapclip::plot(5, 1, 0);
  mapclip::plot(6, 3, 1);
  EXPECT_TRUE(pens().empty());
}

TEST_F(MapClip, StressSymbolsAtAPlaceOutsideAreNotDrawn) {
  mapclip::set(kRect);
  float x[2] = {2, 5};
  float y[2] = {1, 1};
  float az[2] = {0, 0};
  int32_t isv[2] = {2, 2};
  dmapsh2(x, y, az, isv, 1);
  const int inside = countOps("depolygon");
  EXPECT_GT(inside, 0);
  driverLog().clear();
  dmapsh2(x + 1, y + 1, az + 1, isv + 1, 1);
  EXPECT_EQ(countOps("depolygon"), 0);
  EXPECT_EQ(countOps("deline"), 0);
}

TEST_F(MapClip, ThePageRectangleInUserUnits) {
  // The fit's transform: the window [-1, 1] x [-2, 2] on 17 x 26 cm at
  // (2, 2) cm with equal scales, 6.5 cm a unit; the rectangle's user units
  // by hand: x from -1 to -1 + 17 / 6.5, y from -2 to 2.
  float x0 = 2, y0 = 2, xl = 17, yl = 26, xmin = -1, xmax = 1, ymin = -2, ymax = 2;
  int32_t iso = 1;
  sus2cm3(x0, y0, xl, yl, xmin, xmax, ymin, ymax, iso, setupmode::kStore);
  mapclip::setPage(2, 2, 17, 26, 28);
  EXPECT_TRUE(mapclip::inside(-1, -2));
  EXPECT_TRUE(mapclip::inside(-1 + 17 / 6.5f, 2));
  EXPECT_FALSE(mapclip::inside(-1.001f, 0));
  EXPECT_FALSE(mapclip::inside(-1 + 17 / 6.5f + 0.001f, 0));
  EXPECT_FALSE(mapclip::inside(0, 2.001f));
  // The ticks and labels round it may take the A4 page, 21 by 29.7 cm,
  // below the height given (centimetres).
  EXPECT_TRUE(mapclip::inMarkArea(0, 0));
  EXPECT_TRUE(mapclip::inMarkArea(21, 28));
  EXPECT_FALSE(mapclip::inMarkArea(-0.01f, 10));
  EXPECT_FALSE(mapclip::inMarkArea(21.01f, 10));
  EXPECT_FALSE(mapclip::inMarkArea(10, -0.01f));
  EXPECT_FALSE(mapclip::inMarkArea(10, 28.01f));
  mapclip::clear();
  EXPECT_TRUE(mapclip::inside(100, 100));
  EXPECT_TRUE(mapclip::inMarkArea(10, 28.01f));
  // A rectangle set in user units leaves them free.
  mapclip::set({0, 1, 0, 1});
  EXPECT_TRUE(mapclip::inMarkArea(-50, 50));
  mapclip::clear();
}

TEST_F(MapClip, TheCornersOfASmallWindowFarFromTheOriginStayInside) {
  // A box of a tenth of a degree (0.0017 radius) 3 radii from the map's
  // origin (170 degrees from the central meridian): the transforms round to
  // units in the last place of the coordinates, some 1e-4 of the window's
  // size. Every corner of the window is on the rectangle's edge; a point a
  // hundredth of the window beyond is not in it.
  const float xmin0 = 2.9670596f, xmax0 = 2.9688050f, ymin0 = 0.8726646f, ymax0 = 0.8744099f;
  float x0 = 2, y0 = 2, xl = 17, yl = 26, xmin = xmin0, xmax = xmax0, ymin = ymin0, ymax = ymax0;
  int32_t iso = 1;
  sus2cm3(x0, y0, xl, yl, xmin, xmax, ymin, ymax, iso, setupmode::kStore);
  mapclip::setPage(2, 2, 17, 26, 28);
  for (float x : {xmin0, xmax0})
    for (float y : {ymin0, ymax0}) EXPECT_TRUE(mapclip::inside(x, y)) << x << " " << y;
  const float d = 1e-2f * (xmax0 - xmin0);
  EXPECT_FALSE(mapclip::inside(xmin0 - d, ymin0));
  EXPECT_FALSE(mapclip::inside(xmax0 + d, ymin0));
  EXPECT_FALSE(mapclip::inside(xmin0, ymin0 - d));
}

// The most the drawers' rounding may be over the map's rectangle bounds
// every point's own there (and is no bound outside it or without a
// rectangle); inkPlace, which takes a point's own rounding only where that
// bound leaves doubt, places every symbol as the point's own rounding
// does. The reference is the test as it reads with the point's own
// rounding alone: the header first (the user-to-centimetre place), then
// the left, right and bottom edges where the point is drawn. Symbols whose
// ink reaches to within a few roundings of each edge, at points across the
// rectangle of an ordinary window and of a small one far from the origin
// (whose rounding is large against its size); the bound taken again for
// each window.
TEST_F(MapClip, InkPlaceJudgesAsThePointsOwnRounding) {
  struct Window {
    float xmin, xmax, ymin, ymax;
  };
  const Window windows[2] = {{-1, 1, -2, 2}, {2.9670596f, 2.9688050f, 0.8726646f, 0.8744099f}};
  auto reference = [](float x, float y, const InkReach& ink) {
    float xc = 0.0f, yc = 0.0f;
    us2cm(&xc, &yc, &x, &y, 1);
    if (yc + ink.above > mapclip::headerBottom()) return mapclip::InkPlace::kHeader;
    mapclip::drawnAt(x, y, xc, yc);
    const float r = mapclip::drawnRounding(x, y);
    if (xc - ink.left - r < 0.0f || xc + ink.right + r > mapclip::kPageWidth ||
        yc - ink.below - r < 0.0f)
      return mapclip::InkPlace::kEdge;
    return mapclip::InkPlace::kOnPage;
  };
  int cases = 0, edges = 0;
  for (const Window& w : windows) {
    float x0 = 2, y0 = 2, xl = 17, yl = 26, xmin = w.xmin, xmax = w.xmax, ymin = w.ymin,
          ymax = w.ymax;
    int32_t iso = 1;
    sus2cm3(x0, y0, xl, yl, xmin, xmax, ymin, ymax, iso, setupmode::kStore);
    EXPECT_TRUE(std::isinf(mapclip::drawnRoundingAtMost(w.xmin, w.ymin)));  // no rectangle
    mapclip::setPage(2, 2, 17, 26, 28);
    EXPECT_TRUE(std::isinf(mapclip::drawnRoundingAtMost(-2 * w.xmax - 1, w.ymin)));
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i)
      for (int j = 0; j <= kSteps; ++j) {
        const float x = w.xmin + (w.xmax - w.xmin) * static_cast<float>(i) / kSteps;
        const float y = w.ymin + (w.ymax - w.ymin) * static_cast<float>(j) / kSteps;
        if (!mapclip::inside(x, y)) continue;
        const float r = mapclip::drawnRounding(x, y);
        const float most = mapclip::drawnRoundingAtMost(x, y);
        ASSERT_LE(r, most) << x << " " << y;
        float xc = 0.0f, yc = 0.0f;
        mapclip::drawnAt(x, y, xc, yc);
        // Each side's ink from just inside its edge to just past it, by
        // steps of half the room between the point's rounding and the bound.
        const float step = std::max(0.5f * (most - r), 1e-7f);
        for (int k = -3; k <= 3; ++k) {
          const float d = static_cast<float>(k) * step;
          const InkReach reaches[3] = {{xc - r + d, 0.1f, 0.1f, 0.1f},
                                       {0.1f, mapclip::kPageWidth - xc - r + d, 0.1f, 0.1f},
                                       {0.1f, 0.1f, yc - r + d, 0.1f}};
          for (const InkReach& ink : reaches) {
            const mapclip::InkPlace want = reference(x, y, ink);
            EXPECT_EQ(mapclip::inkPlace(x, y, ink), want) << x << " " << y << " " << k;
            ++cases;
            edges += want == mapclip::InkPlace::kEdge;
          }
        }
      }
    mapclip::clear();
  }
  // Both verdicts were met.
  EXPECT_GT(edges, 0);
  EXPECT_LT(edges, cases);
}

}  // namespace

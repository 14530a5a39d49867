// The measure of a page's ink (tests/projection/map_ink.h) on pictures
// made by hand: strokes and texts measured as the PostScript driver has
// them painted, and each check of the seeded maps catching what it should
// (ink a point off the page, the map's ink over the header, one header line
// over another, a map drawn otherwise a turn away).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/projection/map_ink.h"

namespace {

constexpr double kPerCm = 28.35;
constexpr float kCm = 28.35f;  // the same, for the driver's points

DriverCall call(const std::string& op, std::vector<float> x = {}, std::vector<float> y = {}) {
  DriverCall c;
  c.op = op;
  c.x = std::move(x);
  c.y = std::move(y);
  c.n = static_cast<int32_t>(c.x.size());
  return c;
}
DriverCall width(float w) {
  DriverCall c = call("intslinewidth");
  c.v = w;
  return c;
}
DriverCall height(float cm) {
  DriverCall c = call("intstextsize");
  c.v = cm;
  return c;
}
DriverCall text(float x, float y, const std::string& t, int32_t just = -1, float angle = 0) {
  DriverCall c = call("detext2", {x}, {y});
  c.text = t;
  c.just = just;
  c.angle = angle;
  return c;
}

}  // namespace

// A stroke reaches half its width either side of its sides; a butt cap adds
// nothing past an end; a mitred corner reaches half the width over the sine
// of half its angle (a right angle: 1.414 half-widths along its bisector,
// one half-width each way); a corner sharper than the miter limit allows
// (sine of half the angle below 1/10) is bevelled. A closed path is joined
// at every corner.
TEST(MapInk, StrokesAsPostScriptPaintsThem) {
  {
    const float x[] = {10, 20}, y[] = {10, 10};
    const mapink::Box b = mapink::strokeInk(x, y, 2, 2.0, false);
    EXPECT_DOUBLE_EQ(b.x0, 10);
    EXPECT_DOUBLE_EQ(b.x1, 20);
    EXPECT_DOUBLE_EQ(b.y0, 9);
    EXPECT_DOUBLE_EQ(b.y1, 11);
  }
  {
    // The square 0..10, closed: each corner's miter reaches (1, 1) out.
    const float x[] = {0, 10, 10, 0, 0}, y[] = {0, 0, 10, 10, 0};
    const mapink::Box b = mapink::strokeInk(x, y, 5, 2.0, true);
    EXPECT_NEAR(b.x0, -1, 1e-9);
    EXPECT_NEAR(b.y0, -1, 1e-9);
    EXPECT_NEAR(b.x1, 11, 1e-9);
    EXPECT_NEAR(b.y1, 11, 1e-9);
  }
  {
    // A corner of 20 degrees at (10, 0), opening towards -x: the miter
    // reaches 1 / sin 10 = 5.7588 half-widths past it.
    const double t = 20.0 * 3.14159265358979 / 180.0;
    const float x[] = {static_cast<float>(10 - 10 * std::cos(t)), 10, 0};
    const float y[] = {static_cast<float>(10 * std::sin(t)), 0, 0};
    const mapink::Box b = mapink::strokeInk(x, y, 3, 2.0, false);
    EXPECT_NEAR(b.x1, 10 + 1.0 / std::sin(t / 2) * std::cos(t / 2), 1e-4);
  }
  {
    // A corner of 10 degrees: bevelled, the ink within the sides' ends.
    const double t = 10.0 * 3.14159265358979 / 180.0;
    const float x[] = {static_cast<float>(10 - 10 * std::cos(t)), 10, 0};
    const float y[] = {static_cast<float>(10 * std::sin(t)), 0, 0};
    const mapink::Box b = mapink::strokeInk(x, y, 3, 2.0, false);
    EXPECT_LT(b.x1, 10 + 1.0);
  }
  // A stroke of no length paints nothing; a filled one-point polygon is its
  // point.
  const float x[] = {5, 5}, y[] = {5, 5};
  EXPECT_FALSE(mapink::strokeInk(x, y, 2, 2.0, false).any());
}

// A text's ink glyph by glyph (NimbusSans-Regular's boxes, Helvetica's
// advances) at the whole points of its size: "10" at 1 cm (28.35 points,
// drawn at 28) from (100, 200), left-aligned: the "1" from 102 / 1000 of
// the size right of the start, the "0" to 556 + 507 thousandths, from 23
// thousandths below the baseline to 723 above. Centred (code 2, blanks
// kept), it starts half its advance (1112 thousandths) back; turned 90
// degrees, it runs up from the point.
TEST(MapInk, TextsGlyphByGlyph) {
  EXPECT_DOUBLE_EQ(mapink::advance("10"), 1112);
  const mapink::Box b = mapink::textInk(100, 200, "10", 1.0f, 0.0f, 1, kPerCm);
  EXPECT_NEAR(b.x0, 100 + 0.102 * 28, 1e-9);
  EXPECT_NEAR(b.x1, 100 + (0.556 + 0.507) * 28, 1e-9);
  EXPECT_NEAR(b.y0, 200 - 0.023 * 28, 1e-9);
  EXPECT_NEAR(b.y1, 200 + 0.723 * 28, 1e-9);
  const mapink::Box c = mapink::textInk(100, 200, "10", 1.0f, 0.0f, 2, kPerCm);
  EXPECT_NEAR(c.x0, 100 - 0.556 * 28 + 0.102 * 28, 1e-9);
  const mapink::Box t = mapink::textInk(100, 200, "10", 1.0f, 90.0f, 1, kPerCm);
  EXPECT_NEAR(t.y0, 200 + 0.102 * 28, 1e-9);
  EXPECT_NEAR(t.x0, 100 - 0.723 * 28, 1e-9);
  // Trailing blanks of a negative code are not written: a centred text
  // with them stands where the text alone does.
  const mapink::Box d = mapink::textInk(100, 200, "10   ", 1.0f, 0.0f, -2, kPerCm);
  EXPECT_NEAR(d.x0, c.x0, 1e-9);
}

namespace {

// A fitted map's page by hand: the header's two lines (the stamp centred at
// 10.5 cm, "Number of data" from 2 cm, both at 28 cm) in a text height of
// 0.25 cm, then a square of 1 cm at `square` (its lower-left corner, cm)
// drawn with a width of 0.02 cm, and a label.
std::vector<DriverCall> page(float squareX, float squareY, float labelY = 100.0f,
                             float numberX = 2.0f) {
  std::vector<DriverCall> log;
  log.push_back(height(0.25f));
  log.push_back(text(10.5f * kCm, 28.0f * kCm, "Run on 2013-03-12 at 10:20:30", -2));
  log.push_back(text(numberX * kCm, 28.0f * kCm, "Number of data: 3", -1));
  log.push_back(height(0.5f));
  log.push_back(width(0.02f * kCm));
  const float x0 = squareX * kCm, y0 = squareY * kCm, s = kCm;
  log.push_back(call("depolygon", {x0, x0 + s, x0 + s, x0, x0}, {y0, y0, y0 + s, y0 + s, y0}));
  log.push_back(text(300, labelY, "45.5", 2));
  return log;
}

struct Split {
  std::vector<mapink::Piece> header, map;
};
Split split(const std::vector<DriverCall>& log) {
  Split s;
  for (const mapink::Piece& p : mapink::inkOf(log, kPerCm)) (p.call <= 2 ? s.header : s.map).push_back(p);
  return s;
}

}  // namespace

// The page check catches ink a point off any side of the page, not ink on
// its edge: the square's stroke reaches 0.2835 pt past its corner; moved to
// stand 1 pt past the page's left edge, bottom and right edge, it is caught
// on that side; standing on the edges, it is not.
TEST(MapInk, ThePageCheckCatchesInkAPointOff) {
  const mapink::Page a4 = mapink::a4(kPerCm);
  const float half = 0.5f * 0.02f * kCm, pt = 1.0f / kCm;
  const float in = half / kCm;  // the stroke's half-width, cm
  EXPECT_TRUE(mapink::offThePage(split(page(in, in)).map, a4, 0.01).empty());
  EXPECT_TRUE(mapink::offThePage(split(page(21.0f - 1.0f - in, in)).map, a4, 0.01).empty());
  const struct {
    float x, y;
    const char* side;
  } off[] = {{in - pt, 5.0f, "(left)"},
             {5.0f, in - pt, "(bottom)"},
             {21.0f - 1.0f - in + pt, 5.0f, "(right)"},
             {5.0f, 29.7f - 1.0f - in + pt, "(top)"}};
  for (const auto& o : off) {
    const mapink::Faults f = mapink::offThePage(split(page(o.x, o.y)).map, a4, 0.01);
    ASSERT_EQ(f.size(), 1u) << o.side;
    EXPECT_NE(f[0].find(o.side), std::string::npos) << f[0];
  }
}

// The header check catches the map's ink reaching the header's lowest ink
// (the stamp's "3" and "0" reach 23 thousandths of its 7 points below the
// baseline: 793.8 - 0.16 pt), and not ink just below it.
TEST(MapInk, TheHeaderCheckCatchesInkOverTheHeader) {
  const double bottom = 28.0 * kPerCm - 0.023 * 7;
  // The label's top: its "4" reaches 723 thousandths of its 14 points over
  // its baseline. Its baseline put half a point below and above where that
  // top meets the header's foot.
  const double top = 0.723 * 14;
  const Split below = split(page(5, 5, static_cast<float>(bottom - top - 0.5)));
  EXPECT_TRUE(mapink::overTheHeader(below.header, below.map, 0.01).empty());
  const Split over = split(page(5, 5, static_cast<float>(bottom - top + 0.5)));
  const mapink::Faults f = mapink::overTheHeader(over.header, over.map, 0.01);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NE(f[0].find("\"45.5\""), std::string::npos) << f[0];
}

// The lines check catches two header lines over one another: "Number of
// data" moved from 2 cm to under the stamp's middle, and not where they
// stand side by side.
TEST(MapInk, TheLinesCheckCatchesOneHeaderLineOverAnother) {
  EXPECT_TRUE(mapink::headerLinesMeet(split(page(5, 5)).header, 0.01).empty());
  const mapink::Faults f = mapink::headerLinesMeet(split(page(5, 5, 100, 9)).header, 0.01);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_NE(f[0].find("Number of data"), std::string::npos) << f[0];
}

// The turn check: the same drawing within 0.01 pt holds, and a longitude
// label a whole number of turns from the other where the box was typed in
// another turn; a point moved by 0.02 pt, a label of another meridian, a
// label in another turn where the box was not, a call missing, do not.
TEST(MapInk, TheTurnCheckCatchesAMapDrawnOtherwise) {
  const std::vector<DriverCall> a = page(5, 5);
  std::vector<DriverCall> b = a;
  b[5].x[2] += 0.009f;
  EXPECT_TRUE(mapink::sameDrawing(a, b, 0.01, false).empty());
  b[6].text = "405.5";
  EXPECT_TRUE(mapink::sameDrawing(a, b, 0.01, true).empty());
  EXPECT_EQ(mapink::sameDrawing(a, b, 0.01, false).size(), 1u);
  b[6].text = a[6].text;
  b[5].x[2] += 0.011f;
  EXPECT_EQ(mapink::sameDrawing(a, b, 0.01, false).size(), 1u);
  b = a;
  b[6].text = "46.5";
  EXPECT_EQ(mapink::sameDrawing(a, b, 0.01, true).size(), 1u);
  b = a;
  b.pop_back();
  size_t first = 0;
  EXPECT_FALSE(mapink::sameDrawing(a, b, 0.01, true, 5, &first).empty());
  EXPECT_EQ(first, a.size() - 1);
}

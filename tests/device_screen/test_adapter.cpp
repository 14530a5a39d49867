// The drawing context on image contexts: character conversion, fonts,
// the y-up frame, colours, paths and text positions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "device_screen/cairo_context_testing.h"
#include "device_screen/macroman.h"
#include "device_screen/x11_window_testing.h"

namespace {

// Decodes UTF-8 strictly; false on any invalid sequence.
bool decodeUtf8(const std::string& s, std::vector<uint32_t>& cps) {
  // The output vector is emptied first, so a caller that reuses it never sees code points from an
  // earlier string, even when decoding fails partway.
  cps.clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char b = s[i];
    // The lead byte's top bits give the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is
    // 3 and 11110xxx is 4. Anything else, such as a lone continuation byte 10xxxxxx or 0xF8 and
    // above, gives 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // A length of 0, or a sequence that would run past the end of the string, rejects the whole
    // input.
    if (len == 0 || i + len > s.size()) return false;
    // The lead byte keeps only its payload bits. For example, 0xD0 is 110 10000, so a 2-byte
    // sequence starts from 0x10.
    uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
      unsigned char c = s[i + k];
      // Every following byte must be a continuation byte 10xxxxxx. Each one adds six bits: 0xD0
      // 0x80 gives (0x10 << 6) | 0x00 = 0x400.
      if ((c >> 6) != 2) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // This is the smallest code point each length may encode, indexed by length.
    // Longer-than-needed forms are refused: 0xC0 0x80 decodes to 0, which is below 0x80, so it
    // fails.
    const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    // Surrogate halves and values above the Unicode range are refused as well, even when
    // well-formed.
    if (cp < minimum[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    cps.push_back(cp);
    i += len;
  }
  return true;
}

// Builds a string from byte values. This writes bytes above 0x7F without hex escapes, which would
// swallow a following hex digit.
std::string bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s += static_cast<char>(v);
  return s;
}

// Each test gets a fresh 200 × 100 image context, released after the test, so drawing state never
// carries over between tests.
class ImageContext : public ::testing::Test {
 protected:
  void SetUp() override { c = xc::createImageContext(200, 100); }
  void TearDown() override { xc::destroyImageContext(c); }
  xc::Context* c = nullptr;
};

}  // namespace

TEST(MacRoman, DegreeAndSectionSigns) {
  EXPECT_EQ(xc::macRomanToUtf8("\xA1", 1), "\xC2\xB0");
  EXPECT_EQ(xc::macRomanToUtf8("\xA4", 1), "\xC2\xA7");
  // The byte goes in through bytes() because "\xA1E" would parse as one escape \xA1E. The expected
  // string at the next line is split into two literals for the same reason.
  const std::string s = "N45" + bytes({0xA1}) + "E";
  EXPECT_EQ(xc::macRomanToUtf8(s.data(), s.size()), "N45\xC2\xB0" "E");
}

TEST(MacRoman, EveryByteGivesValidUtf8) {
  // Code points from the published Mac OS Roman table.
  const struct {
    int byte;
    uint32_t cp;
  } known[] = {{0x41, 0x41}, {0x80, 0xC4}, {0xA0, 0x2020}, {0xA5, 0x2022}, {0xB9, 0x3C0},
               {0xCA, 0xA0}, {0xDB, 0x20AC}, {0xDE, 0xFB01}, {0xF0, 0xF8FF}, {0xFF, 0x2C7}};
  // Each listed byte must convert to valid UTF-8 holding exactly one code point, and that code
  // point must be the listed one.
  for (const auto& k : known) {
    std::vector<uint32_t> cps;
    const char b = static_cast<char>(k.byte);
    ASSERT_TRUE(decodeUtf8(xc::macRomanToUtf8(&b, 1), cps));
    ASSERT_EQ(cps.size(), 1u);
    EXPECT_EQ(cps[0], k.cp) << "byte " << k.byte;
  }
  std::string all;
  // All 256 byte values are converted in one call. The output must stay valid and give exactly one
  // code point per input byte.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::vector<uint32_t> cps;
  const std::string utf8 = xc::macRomanToUtf8(all.data(), all.size());
  ASSERT_TRUE(decodeUtf8(utf8, cps));
  ASSERT_EQ(cps.size(), 256u);  // one character per byte
  // Byte 0 must not come through as a NUL, so the result is usable as a C string.
  EXPECT_EQ(utf8.find('\0'), std::string::npos);
  EXPECT_EQ(cps[0], uint32_t('?'));
  EXPECT_EQ(cps[0x7F], uint32_t('?'));
}

// The expected values show the mapping rules. Bold sets weight 1. Italic gives slant 1 and Oblique
// slant 2. Geneva falls back to the generic sans-serif family.
TEST(FontFace, NamesMapToFamilies) {
  const struct {
    const char* name;
    const char* family;
    int slant, weight;
  } cases[] = {{"Geneva", "sans-serif", 0, 0},          {"Helvetica", "Helvetica", 0, 0},
               {"Helvetica-Bold", "Helvetica", 0, 1},   {"Helvetica-Oblique", "Helvetica", 2, 0},
               {"Helvetica-BoldOblique", "Helvetica", 2, 1}, {"Times-Roman", "Times", 0, 0},
               {"Times-Italic", "Times", 1, 0},         {"Times-BoldItalic", "Times", 1, 1},
               {"Courier", "Courier", 0, 0},            {"Courier-BoldOblique", "Courier", 2, 1}};
  for (const auto& k : cases) {
    xc::FontFace f = xc::fontFaceFor(k.name);
    EXPECT_EQ(f.family, k.family) << k.name;
    EXPECT_EQ(f.slant, k.slant) << k.name;
    EXPECT_EQ(f.weight, k.weight) << k.name;
  }
}

// pixel() reads in the same y-up frame as drawing. A rectangle at the origin shows up at (5, 5),
// while (5, 95) keeps the white background.
TEST_F(ImageContext, OriginIsLowerLeftWithYUp) {
  ASSERT_NE(c, nullptr);
  xc::setRGBFillColor(c, 0, 0, 1, 1);
  xc::fillRect(c, 0, 0, 10, 10);
  EXPECT_EQ(xc::pixel(c, 5, 5), 0x0000FFu);
  EXPECT_EQ(xc::pixel(c, 5, 95), 0xFFFFFFu);
  // A line at y = 80 lies near the top of the image.
  xc::setLineWidth(c, 4);
  xc::beginPath(c);
  xc::moveToPoint(c, 20, 80);
  xc::addLineToPoint(c, 180, 80);
  xc::strokePath(c);
  // With no stroke colour set, the stroke comes out black. A width of 4 covers the pixel on the
  // line itself.
  EXPECT_EQ(xc::pixel(c, 100, 80), 0x000000u);
  EXPECT_EQ(xc::pixel(c, 100, 20), 0xFFFFFFu);
}

// FillStroke fills first and strokes afterwards. That is why a pixel on the 4-pixel-wide edge
// shows the stroke colour, not the fill colour.
TEST_F(ImageContext, StrokeAndFillColoursAreSeparate) {
  xc::setRGBStrokeColor(c, 1, 0, 0, 1);
  xc::setRGBFillColor(c, 0, 1, 0, 1);
  xc::setLineWidth(c, 4);
  xc::beginPath(c);
  xc::moveToPoint(c, 20, 20);
  xc::addLineToPoint(c, 80, 20);
  xc::addLineToPoint(c, 80, 80);
  xc::addLineToPoint(c, 20, 80);
  xc::closePath(c);
  xc::drawPath(c, xc::PathDrawingMode::FillStroke);
  EXPECT_EQ(xc::pixel(c, 50, 50), 0x00FF00u);  // inside: fill colour
  EXPECT_EQ(xc::pixel(c, 50, 20), 0xFF0000u);  // on the edge: stroke colour
  EXPECT_EQ(xc::pixel(c, 150, 50), 0xFFFFFFu);
}

TEST_F(ImageContext, TextPositionAdvancesByMeasuredWidth) {
  xc::selectFont(c, "Courier", 10.0);
  // Invisible mode still advances the text position, but records no drawn text.
  xc::setTextDrawingMode(c, xc::TextDrawingMode::Invisible);
  xc::setTextPosition(c, 0, 0);
  xc::showText(c, "abcde", 5);
  double x, y;
  xc::getTextPosition(c, x, y);
  // A monospaced face advances 0.6 em per character.
  EXPECT_NEAR(x, 5 * 0.6 * 10.0, 0.2);
  EXPECT_DOUBLE_EQ(y, 0.0);
  EXPECT_TRUE(xc::drawnTexts(c).empty());  // invisible text draws nothing
  // A fixed advance of 0.5 em replaces measurement, so the result is exact: 7 + 4 × 0.5 × 10 = 27.
  xc::setFixedTextAdvance(c, 0.5);
  xc::setTextPosition(c, 7, 3);
  xc::showText(c, "abcd", 4);
  xc::getTextPosition(c, x, y);
  EXPECT_DOUBLE_EQ(x, 7 + 4 * 0.5 * 10.0);
  EXPECT_DOUBLE_EQ(y, 3.0);
}

// Ink only at or above y = 30 shows the glyphs are not flipped by the y-up frame. "HH" has no
// descenders, so no pixel may fall below the baseline.
TEST_F(ImageContext, TextStandsUprightAboveItsBaseline) {
  xc::selectFont(c, "Helvetica-Bold", 40.0);
  xc::setTextDrawingMode(c, xc::TextDrawingMode::Fill);
  xc::showTextAtPoint(c, 20, 30, "HH", 2);
  int inkAbove = 0, inkBelow = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (xc::pixel(c, x, y) != 0xFFFFFFu) (y >= 30 ? inkAbove : inkBelow)++;
  EXPECT_GT(inkAbove, 100);
  EXPECT_EQ(inkBelow, 0);
  ASSERT_EQ(xc::drawnTexts(c).size(), 1u);
  EXPECT_EQ(xc::drawnTexts(c)[0].utf8, "HH");
  EXPECT_DOUBLE_EQ(xc::drawnTexts(c)[0].x, 20.0);
  EXPECT_DOUBLE_EQ(xc::drawnTexts(c)[0].y, 30.0);
}

// Showing text and filling a rectangle between building a path and stroking it must not consume or
// replace that path. The white rectangle lies away from y = 50, so the stroke alone decides the
// checked pixel.
TEST_F(ImageContext, TextAndRectanglesKeepThePendingPath) {
  xc::setLineWidth(c, 4);
  xc::beginPath(c);
  xc::moveToPoint(c, 10, 50);
  xc::addLineToPoint(c, 190, 50);
  xc::showTextAtPoint(c, 10, 10, "x", 1);
  xc::setRGBFillColor(c, 1, 1, 1, 1);
  xc::fillRect(c, 150, 0, 10, 10);
  xc::strokePath(c);
  EXPECT_EQ(xc::pixel(c, 100, 50), 0x000000u);
}

TEST_F(ImageContext, UnusableValuesAreIgnored) {
  xc::setFontSize(c, 12.0);
  // Zero and NaN font sizes are dropped, and the earlier 12 stays.
  xc::setFontSize(c, 0.0);
  xc::setFontSize(c, NAN);
  EXPECT_DOUBLE_EQ(xc::fontSize(c), 12.0);
  xc::setLineWidth(c, 3.0);
  // A negative width is dropped, and the earlier 3 stays.
  xc::setLineWidth(c, -1.0);
  EXPECT_DOUBLE_EQ(xc::lineWidth(c), 3.0);
  xc::beginPath(c);
  // Points with a NaN or infinite coordinate are skipped. The path is still the valid segment from
  // (10, 50) to (190, 50).
  xc::moveToPoint(c, NAN, 10);
  xc::moveToPoint(c, 10, 50);
  xc::addLineToPoint(c, INFINITY, 50);
  xc::addLineToPoint(c, 190, 50);
  xc::strokePath(c);
  EXPECT_EQ(xc::pixel(c, 100, 50), 0x000000u);  // the context still draws
  xc::showTextAtPoint(c, 10, 10, "ok", 2);
  EXPECT_EQ(xc::drawnTexts(c).size(), 1u);
}

TEST_F(ImageContext, ClearAndPaintWhite) {
  xc::setRGBFillColor(c, 0, 0, 0, 1);
  xc::fillRect(c, 0, 0, 200, 100);
  EXPECT_EQ(xc::pixel(c, 100, 50), 0x000000u);
  // A cleared and then white-filled context must come out fully white. The two corners checked are
  // the first and last pixels of the 200 × 100 image.
  xc::clearRect(c, 0, 0, 200, 100);
  xc::setRGBFillColor(c, 1, 1, 1, 1);
  xc::fillRect(c, 0, 0, 200, 100);
  EXPECT_EQ(xc::pixel(c, 100, 50), 0xFFFFFFu);
  EXPECT_EQ(xc::pixel(c, 0, 0), 0xFFFFFFu);
  EXPECT_EQ(xc::pixel(c, 199, 99), 0xFFFFFFu);
}

TEST(NullObjects, EveryOperationToleratesThem) {
  xc::Rect r;
  // A null window or context must be accepted by every call. Queries report failure: no bounds,
  // and no context.
  EXPECT_FALSE(xc::getWindowBounds(nullptr, xc::WindowRegion::Content, r));
  EXPECT_EQ(xc::beginContext(nullptr), nullptr);
  xc::setWindowTitle(nullptr, "t");
  xc::showWindow(nullptr);
  xc::beginPath(nullptr);
  xc::moveToPoint(nullptr, 1, 1);
  xc::strokePath(nullptr);
  xc::drawPath(nullptr, xc::PathDrawingMode::FillStroke);
  xc::showTextAtPoint(nullptr, 1, 1, "a", 1);
  xc::flush(nullptr);
  xc::endContext(nullptr, nullptr);
  xc::disposeWindow(nullptr);
}

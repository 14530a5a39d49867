// Texts, text size and fonts of the screen driver.
#include "console/setupmode.h"
#include "screen_fixture.h"

class ScreenText : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    openPlot();
    // 20 pixels per centimetre and 0.5 cm texts: the font size is
    // 28.346457 x 0.5 x 20 / 35.43307 = 8, and every character advances by
    // one font size, so "abcde" is 40 pixels wide and 10 pixels high.
    plt1blk.cmtodelength = 20.0f;
    plt2blk.textsize = 0.5f;
    device().intstextsize(0.5f);
    xc::setFixedTextAdvance(ctx(), 1.0);
    xc::clearDrawnTexts(ctx());
  }

  // When nothing has been drawn, an empty default DrawnText is returned, so a failed check
  // compares against defaults instead of indexing an empty list.
  const xc::DrawnText& last() {
    static const xc::DrawnText none;
    const auto& t = xc::drawnTexts(ctx());
    return t.empty() ? none : t.back();
  }
};

TEST_F(ScreenText, FontSizeFromTheTextHeight) {
  // Font size is 28.346457 × text height × cmtodelength / 35.43307. At 35.43307 pixels per cm and
  // 0.5 cm this gives 14.173228. At 812/29.7 ≈ 27.34 it gives about 10.936.
  EXPECT_NEAR(xc::fontSize(ctx()), 8.0, 1e-5);
  plt1blk.cmtodelength = 35.43307f;
  device().intstextsize(0.5f);
  EXPECT_NEAR(xc::fontSize(ctx()), 14.173228, 1e-5);
  plt1blk.cmtodelength = 812.0f / 29.7f;
  device().intstextsize(0.5f);
  EXPECT_NEAR(xc::fontSize(ctx()), 10.936, 1e-3);
}

TEST_F(ScreenText, AlignmentShiftsTheOrigin) {
  const struct {
    int32_t just;
    const char* text;
    double x, y;
    const char* drawn;
  } cases[] = {
      {-1, "abcde", 200, 300, "abcde"},
      {1, "  abcde   ", 200, 300, "  abcde   "},
      {2, "abcde", 180, 300, "abcde"},
      {-3, "  abcde   ", 160, 300, "abcde"},
      {3, "  abcde   ", 120, 300, "  abcde   "},
      {-11, "abcde", 160, 290, "abcde"},
      {6, "abcde", 180, 295, "abcde"},
      {-9, " abcde", 200, 290, "abcde"},
      {4, "abcde", 200, 300, "abcde"},
      {8, "abcde", 200, 295, "abcde"},
  };
  for (const auto& k : cases) {
    plt2blk.just = k.just;
    device().detext2(200, 300, k.text);
    EXPECT_NEAR(last().x, k.x, 1e-3) << k.just;
    EXPECT_NEAR(last().y, k.y, 1e-3) << k.just;
    EXPECT_EQ(last().utf8, k.drawn) << k.just;
  }
}

TEST_F(ScreenText, TrailingBlanksOfATrimmedTextDoNotShiftIt) {
  plt2blk.just = -2;
  std::string word(9, 'w');
  std::string field = word + std::string(11, ' ');
  device().detext2(300, 300, field);
  // Centring uses only the nine trimmed characters: 9 × 8 / 2 = 36 = 4.5 × 8. The eleven trailing
  // blanks neither count in the width nor get drawn.
  EXPECT_NEAR(last().x, 300 - 4.5 * 8.0, 1e-3);
  EXPECT_EQ(last().utf8, word);
}

TEST_F(ScreenText, LongTextIsCutTo199Characters) {
  device().detext2(10, 10, std::string(250, 'x'));
  EXPECT_EQ(last().utf8, std::string(199, 'x'));
}

TEST_F(ScreenText, BlankAndEmptyTexts) {
  plt2blk.just = -1;
  // An all-blank text is drawn as a single blank. An empty text draws nothing, so the count stays
  // at one.
  device().detext2(10, 10, "     ");
  ASSERT_EQ(xc::drawnTexts(ctx()).size(), 1u);
  EXPECT_EQ(last().utf8, " ");
  device().detext2(10, 10, "");
  EXPECT_EQ(xc::drawnTexts(ctx()).size(), 1u);
}

TEST_F(ScreenText, DegreeSignReachesCairoAsUtf8) {
  // The byte is converted from Mac OS Roman before drawing, so the recorded text is UTF-8.
  device().detext2(10, 10, std::string("45\xA1N"));
  EXPECT_EQ(last().utf8, "45\xC2\xB0N");
}

TEST_F(ScreenText, TextIsDrawnInTheTextColour) {
  plt2blk.itextcolor = 2;
  plt2blk.textsize = 2.0f;
  device().intstextsize(2.0f);
  // An advance of 0 turns the fixed advance off and measures glyphs. At 2 cm the font size is 32,
  // so the glyphs above the baseline at y = 400 fill much of the counted 100 × 40 box.
  xc::setFixedTextAdvance(ctx(), 0);
  device().detext2(100, 400, "HHHH");
  int red = 0;
  for (int y = 400; y < 440; ++y)
    for (int x = 100; x < 200; ++x) red += px(x, y) == kRed;
  EXPECT_GT(red, 50);
}

TEST_F(ScreenText, TextAngleIsIgnored) {
  // The angle is not applied. The text lands where the unrotated code −3 case put it, at (160,
  // 300).
  plt2blk.textangle = 30.0f;
  plt2blk.just = -3;
  device().detext2(200, 300, "abcde");
  EXPECT_NEAR(last().x, 160, 1e-3);
  EXPECT_NEAR(last().y, 300, 1e-3);
}

TEST_F(ScreenText, FontSetUp) {
  int32_t f = 14;
  // Storing a font also sets the font size from the stored text height.
  device().stextfont(f, setupmode::kStore);
  EXPECT_EQ(plt2blk.ifont, 14);
  EXPECT_EQ(xc::currentFace(ctx())->family, "Helvetica");
  // Selecting a font also sets the size from the stored text height.
  EXPECT_NEAR(xc::fontSize(ctx()), 8.0, 1e-5);

  cap.clear();
  f = 16;
  // Font 16 is refused with a message, and the stored font stays 14.
  device().stextfont(f, setupmode::kStore);
  EXPECT_TRUE(hasLine(" font number =     16"));
  EXPECT_TRUE(hasLine(" ===> NO ACTION"));
  EXPECT_EQ(plt2blk.ifont, 14);

  cap.clear();
  f = 3;
  device().stextfont(f, 6);  // a mode outside the rule: refused
  EXPECT_TRUE(hasLine(" inter =      6"));
  EXPECT_EQ(plt2blk.ifont, 14);

  cap.clear();
  f = 9;
  // Reset ignores the number passed in, writes font 1 back through the argument and selects it,
  // which maps to the generic sans-serif face.
  device().stextfont(f, setupmode::kReset);
  EXPECT_EQ(f, 1);
  EXPECT_TRUE(hasLine(" @ subroutine stextfont  "));
  EXPECT_TRUE(hasLine(" INITIALISING TEXT FONT TO: 1 =  Geneva"));
  EXPECT_EQ(xc::currentFace(ctx())->family, "sans-serif");
  EXPECT_EQ(plt2blk.ifont, 1);
}

TEST_F(ScreenText, FontMenu) {
  // In fetch-and-edit mode the choice is read from the console. Font 11 selects Courier with slant
  // 2 and is stored as well as returned.
  cap.feed("11\n");
  int32_t f = 0;
  device().stextfont(f, setupmode::kFetchEdit);
  EXPECT_EQ(f, 11);
  EXPECT_EQ(plt2blk.ifont, 11);
  EXPECT_EQ(xc::currentFace(ctx())->family, "Courier");
  EXPECT_EQ(xc::currentFace(ctx())->slant, 2);
  EXPECT_TRUE(hasLine(" SETTING TEXT FONT" + std::string(26, ' ')));
  EXPECT_TRUE(hasLine(" present value =      1"));
  EXPECT_TRUE(hasLine(" Geneva.......................1"));
  EXPECT_TRUE(hasLine(" Symbol-Oblique => Helvetica.15"));
  EXPECT_TRUE(has("your choice"));
}

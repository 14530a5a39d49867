// Texts and fonts.

#include <limits>

#include "console/setupmode.h"
#include "tests/device_ps/ps_fixture.h"

using Lines = std::vector<std::string>;
using PsText = PsTest;

TEST_F(PsText, TextExamplesCompressed) {
  openRaw(kPsCompressed);
  device().detext2(283.5f, 425.25f, "N");
  // Code 10 (top, centre) at 90 degrees, 1 cm high.
  device().intstextsize(1.0f);
  plt2blk.just = 10;
  plt2blk.textangle = 90.0f;
  device().detext2(100.0f, 200.0f, "N");
  EXPECT_EQ(closeRaw(), (Lines{"283.50 425.25 M", "14 HPP sym", "(N) show", "128.35 200.00 M",
                               "  90.00 rotate", "28 HPP sym", "(N)", "sl -2 div 0 G", "show",
                               " -90.00 rotate"}));
  EXPECT_EQ(psparams.pathOpen, 0);
}

TEST_F(PsText, TextNewsFontAndShiftLines) {
  openRaw(kPsNews);
  device().detext2(283.5f, 425.25f, "N");
  plt2blk.just = 3;
  psparams.ipsfont = 6;
  device().detext2(10.0f, 20.0f, "ab");
  EXPECT_EQ(closeRaw(), (Lines{"283.50 425.25 moveto", "14 /Helvetica findfont exch scalefont setfont",
                               "(N) show", "10.00 20.00 moveto",
                               "14 /Times-Bold findfont exch scalefont setfont", "(ab)",
                               "dup stringwidth pop -1 div 0 rmoveto", "show"}));
}

TEST_F(PsText, TextSpanAndEscaping) {
  struct Case {
    int32_t just;
    std::string text, written;
  } cases[] = {
      {-1, "  N  ", "(N) show"},
      {1, "  N  ", "(  N  ) show"},
      {-1, "    ", "( ) show"},
      {-1, "", "() show"},
      {1, "", "() show"},
      {-1, "f(x) = a\\b", "(f\\(x\\) = a\\\\b) show"},
      {-1, "((( ) \\", "(\\(\\(\\( \\) \\\\) show"},
      {-5, " %}{ ", "(%}{) show"},
  };
  for (const auto& c : cases) {
    openRaw(kPsCompressed);
    plt2blk.just = c.just;
    device().detext2(0.0f, 0.0f, c.text);
    Lines l = closeRaw();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[2], c.written) << "just " << c.just << " text '" << c.text << "'";
  }
}

TEST_F(PsText, TextRowsMoveStartPointDown) {
  struct Case {
    int32_t type, just;
    std::string move;
  } cases[] = {
      {kPsCompressed, 5, "100.00 90.00 M"},
      {kPsCompressed, -9, "100.00 80.00 M"},
      {kPsNews, 7, "100.00 90.00 moveto"},
      {kPsNews, 2, "100.00 100.00 moveto"},
  };
  for (const auto& c : cases) {
    openRaw(c.type);
    psparams.pstextsize = 20.0f;
    plt2blk.just = c.just;
    device().detext2(100.0f, 100.0f, "N");
    Lines l = closeRaw();
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l[0], c.move) << "just " << c.just;
  }
}

TEST_F(PsText, TextAngleLinesAndReduction) {
  struct Case {
    float angle;
    std::string before, after;  // "" = no rotation line
  } cases[] = {
      {0.0f, "", ""},
      {45.0f, "  45.00 rotate", " -45.00 rotate"},
      {400.0f, "  40.00 rotate", " -40.00 rotate"},
      {-400.0f, " -40.00 rotate", "  40.00 rotate"},
      {720.0f, "", ""},
      {1.0e9f, " 280.00 rotate", "-280.00 rotate"},
      {std::numeric_limits<float>::infinity(), "", ""},
  };
  for (const auto& c : cases) {
    openRaw(kPsNews);
    plt2blk.textangle = c.angle;
    device().detext2(10.0f, 10.0f, "A");
    Lines l = closeRaw();
    Lines expect{"10.00 10.00 moveto"};
    if (!c.before.empty()) expect.push_back(c.before);
    expect.push_back("14 /Helvetica findfont exch scalefont setfont");
    expect.push_back("(A) show");
    if (!c.after.empty()) expect.push_back(c.after);
    EXPECT_EQ(l, expect) << "angle " << c.angle;
  }
  EXPECT_TRUE(hasLine(" ==> text written unrotated"));
}

// A height below one point (the least text height, 0.02 cm) writes the
// font size 1, not 0, whose font has no width to measure a centred text
// by; the row's offset keeps the height itself.
TEST_F(PsText, HeightBelowOnePointWritesFontSizeOne) {
  openRaw(kPsCompressed);
  device().intstextsize(0.02f);
  EXPECT_FLOAT_EQ(psparams.pstextsize, 0.567f);
  plt2blk.just = 5;
  device().detext2(10.0f, 10.0f, "A");
  EXPECT_EQ(closeRaw(), (Lines{"10.00 9.72 M", "1 HPP sym", "(A) show"}));
}

TEST_F(PsText, TextColourAndPendingPathStrokedFirst) {
  openRaw(kPsCompressed);
  device().deplot(0.0f, 0.0f, 0);
  device().deplot(10.0f, 0.0f, 1);
  device().deplot(10.0f, 10.0f, 1);
  plt2blk.ilinecolor = 2;
  plt2blk.itextcolor = 3;
  device().detext2(5.0f, 5.0f, "T");
  EXPECT_EQ(closeRaw(),
            (Lines{"np", "0.00 0.00 M", "10.00 0.00 L", "10.00 10.00 L",
                   " 0.500  0.000  0.000 setrgbcolor", "sk", "5.00 5.00 M", "14 HPP sym",
                   " 0.000  0.000  1.000 setrgbcolor", "(T) show"}));
}

TEST_F(PsText, IllustratorText) {
  openRaw(kPsIllustrator);
  device().deplot(0.0f, 0.0f, 0);
  device().deplot(1.0f, 0.0f, 1);
  plt2blk.just = 10;
  plt2blk.textangle = 30.0f;
  plt2blk.itextcolor = 3;
  device().detext2(283.5f, 425.2f, "a(b)");
  plt2blk.just = -11;
  plt2blk.textangle = 0.0f;
  psparams.ipsfont = 16;
  device().detext2(-12.0f, 5.0f, " x ");
  Lines l = closeRaw();
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l, (Lines{"0.00 0.00 m", "1.00 0.00 l", "S",
                      "/_Helvetica 14 23.25 0 1 z [  0.866  0.500 -0.500  0.866   283.5   425.2]e",
                      "(a\\(b\\))t T",
                      "/_Symbol-BoldOblique 14 23.25 0 2 z [  1.000  0.000" + l[5].substr(51, 7) +
                          "  1.000   -12.0     5.0]e",
                      "(x)t T"}));
}

TEST_F(PsText, TextSizeIsHeightInCentimetres) {
  openRaw(kPsNews);
  device().intstextsize(0.5f);
  EXPECT_FLOAT_EQ(psparams.pstextsize, 14.175f);
  device().intstextsize(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(psparams.pstextsize, 14.175f);
  EXPECT_TRUE(closeRaw().empty());
}

TEST_F(PsText, FontSetupModes) {
  openRaw(kPsNews);
  int32_t f = 9;
  device().stextfont(f, setupmode::kReset);
  EXPECT_EQ(f, 1);
  EXPECT_EQ(plt2blk.ifont, 1);
  EXPECT_TRUE(hasLine(" INITIALISING TEXT FONT TO: 1 = Helvetica"));

  f = 7;
  device().stextfont(f, setupmode::kStore);
  EXPECT_EQ(psparams.ipsfont, 7);
  f = 0;
  device().stextfont(f, setupmode::kFetch);
  EXPECT_EQ(f, 7);

  // Out of range font, and a mode outside 0..5: nothing stored, no stroke.
  device().deplot(0.0f, 0.0f, 0);
  cap.clear();
  f = 17;
  device().stextfont(f, setupmode::kStore);
  EXPECT_TRUE(hasLine(" font number =     17"));
  EXPECT_TRUE(hasLine(" ===> NO ACTION"));
  f = 3;
  device().stextfont(f, 6);  // a mode outside the rule: refused
  EXPECT_TRUE(hasLine(" inter =      6"));
  EXPECT_EQ(psparams.ipsfont, 7);
  EXPECT_EQ(plt2blk.ifont, 7);
  EXPECT_EQ(psparams.pathOpen, 1);
  // A valid change strokes the pending path.
  f = 2;
  device().stextfont(f, setupmode::kStore);
  EXPECT_EQ(psparams.pathOpen, 0);
  EXPECT_EQ(closeRaw(), (Lines{"newpath", "0.00 0.00 moveto", "stroke"}));
}

TEST_F(PsText, FontSetupEditsWithMenu) {
  openRaw(kPsNews);
  cap.feed("20\n12\n");
  int32_t f = 0;
  device().stextfont(f, setupmode::kResetEdit);
  EXPECT_EQ(f, 12);
  EXPECT_EQ(psparams.ipsfont, 12);
  EXPECT_TRUE(hasLine(" present value..............       1"));
  EXPECT_TRUE(hasLine(" Courier-BoldOblique.......12"));
  EXPECT_TRUE(hasLine(" Symbol-BoldOblique........16"));
  closeRaw();
}

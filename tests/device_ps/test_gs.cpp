// Files of the Compressed and NeWS dialects, read by Ghostscript.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "console/setupmode.h"
#include "tests/device_ps/ps_fixture.h"
#include "tests/support/ghostscript.h"

// Each test writes its own settings file and opens a fresh plot through the driver, so what
// Ghostscript reads depends only on the record given.
class PsGhostscript : public PsTest {
 protected:
  // Opens a plot as the plot library does at every opening.
  void openPlot(const std::string& record, const std::string& file) {
    // The record is followed by a line holding one blank, the same two-line form the driver writes
    // for its own defaults.
    writeSettingsFile(record + "\n \n");
    // One RETURN answers the default-settings question with its default, so the settings just
    // written are used.
    cap.feed("\n");
    name_ = dir_ + "/" + file;
    // In kStore mode the plot is opened at name_ as given, without the file-name question.
    device().intplinit(name_, setupmode::kStore);
    device().scm2de();
    // The width is 0.02 cm in device units, read from cmtodelength after scm2de has set it; with
    // 28.35 units per cm that is about 0.567 points.
    device().intslinewidth(0.02f * plt1blk.cmtodelength);
    device().intstextsize(0.5f);
    int32_t font = 1;
    device().stextfont(font, setupmode::kReset);
  }
  void closePlot() {
    // RETURN answers the pause that intplend asks for before it closes the file.
    cap.feed("\n");
    device().intplend();
  }
  std::string name_;
};

// Two dialects (1 Compressed, 2 NeWS), three orientations and two copy counts give twelve files,
// each with three pages.
TEST_F(PsGhostscript, EveryDialectAndOrientationReads) {
  REQUIRE_GHOSTSCRIPT();
  const char* types[] = {"1", "2"};
  const char* orients[] = {"P  ", "LUS", "LA4"};
  // These texts hold unbalanced parentheses, backslashes, leading and trailing blanks, the empty
  // string and a percent sign, all of which must reach the file as valid PostScript strings.
  const char* texts[] = {"plain", "(open", "close)", "back\\slash", "a(b)c\\(d", "  blanks  ",
                         "", "%not a comment"};
  for (const char* t : types) {
    for (const char* o : orients) {
      for (int copies : {1, 2}) {
        // For example, t "1", o "LUS" and copies 2 give the record "  F   2 LUS  1".
        std::string record = std::string("  F   ") + std::to_string(copies) + " " + o + "  " + t;
        // The blanks of the orientation become underscores, so "t1_P  1.ps" becomes "t1_P__1.ps".
        std::string file = std::string("t") + t + "_" + o[0] + o[1] + o[2] + std::to_string(copies) + ".ps";
        for (char& c : file)
          if (c == ' ') c = '_';
        openPlot(record, file);
        for (int page = 0; page < 3; ++page) {
          // The first page is begun by the opening, so only pages 2 and 3 go through intnewpage.
          if (page > 0) device().intnewpage();
          float x[] = {50.0f, 300.0f, 500.0f, 120.0f}, y[] = {50.0f, 700.0f, 100.0f, 800.0f};
          device().deline(x, y, 4);
          // A line of one point, drawn with the path of the four-point line just closed.
          device().deline(x, y, 1);
          // Line colours 2, 3 and 4, one per page, are set while the deplot path below is still
          // open.
          plt2blk.ilinecolor = 2 + page;
          device().deplot(100.0f, 100.0f, 0);
          device().deplot(200.0f, 100.0f, 1);
          device().deplot(200.0f, 200.0f, 1);
          device().deplot(300.0f, 300.0f, 1);  // left open across the state changes below
          // The fill style alternates 0 and 1 from page to page.
          plt2blk.ifillstyle = page % 2;
          plt2blk.ifillcolor = 3;
          device().depolygon(x, y, 4);
          // Polygons of one and two points test the degenerate cases.
          device().depolygon(x, y, 1);
          device().depolygon(x, y, 2);
          device().deplot(10.0f, 10.0f, 1);  // draw without move
          device().intslinewidth(2.0f);
          int k = 0;
          for (const char* s : texts) {
            // Nine codes, some of them negative; k % 9 cycles through them as k runs over the
            // eight texts.
            static const int32_t codes[] = {-1, 2, 3, 5, -6, 7, 9, 10, 11};
            plt2blk.just = codes[k % 9];
            // For k = 0 to 7 the angle runs from -100 to 215 degrees in steps of 45.
            plt2blk.textangle = 45.0f * static_cast<float>(k) - 100.0f;
            // The fonts are spread across every font of the dialect, shifted by the page so each
            // page uses a different set.
            int32_t font = 1 + (k * 3 + page) % kPsNbFont;
            device().stextfont(font, setupmode::kStore);
            // The text colours cycle through 0 to 3, so colour 0 (white) is included.
            plt2blk.itextcolor = k % 4;
            device().detext2(60.0f + 30.0f * static_cast<float>(k), 400.0f, s);
            ++k;
          }
          // A point far outside the page, so the number format must still give something the
          // reader accepts.
          float far[] = {2.0e8f}, farY[] = {-3.0e8f};
          device().deline(far, farY, 1);
          device().deplot(50.0f, 60.0f, 0);  // pending at the new page or the close
          device().deplot(70.0f, 80.0f, 1);
        }
        closePlot();
        std::string out;
        // The nullpage device interprets the file without output; a zero exit status and no
        // "Error" in the output mean the file reads.
        int st = runGhostscript("-sDEVICE=nullpage -sPAPERSIZE=a4 " + name_, out);
        EXPECT_EQ(st, 0) << record << "\n" << out;
        EXPECT_EQ(out.find("Error"), std::string::npos) << record << "\n" << out;
        cap.clear();
      }
    }
  }
}

TEST_F(PsGhostscript, BlackAndWhiteCompressedReads) {
  REQUIRE_GHOSTSCRIPT();
  // The table has one colour and no colour plotting, so the black-and-white branches of the driver
  // are the ones taken.
  setColourTable(false);
  openPlot("  F   1 P    1", "bw.ps");
  float x[] = {100.0f, 200.0f, 150.0f}, y[] = {100.0f, 100.0f, 200.0f};
  device().depolygon(x, y, 3);
  device().detext2(300.0f, 300.0f, "B&W (grey)");
  closePlot();
  std::string out;
  EXPECT_EQ(runGhostscript("-sDEVICE=nullpage -sPAPERSIZE=a4 " + name_, out), 0) << out;
  EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

// Texts of the least text height, 0.02 cm (0.567 points), and of 0.03 cm,
// at every alignment: the centred and right-aligned ones are measured by
// the reader, which a font of size 0 would fail.
TEST_F(PsGhostscript, TextsBelowOnePointRead) {
  REQUIRE_GHOSTSCRIPT();
  for (const char* t : {"1", "2"}) {
    for (const float cm : {0.02f, 0.03f}) {
      // Both text heights write the same file name for a dialect, so the second opening replaces
      // the first file.
      openPlot(std::string("  F   1 P    ") + t, std::string("small") + t + ".ps");
      device().intstextsize(cm);
      // With y = 100 + 20 * code, the code -11 puts its text at y = -120, below the page.
      for (const int32_t code : {-1, -2, 3, -6, 7, 10, -11}) {
        plt2blk.just = code;
        device().detext2(100.0f, 100.0f + 20.0f * static_cast<float>(code), "Run on");
      }
      closePlot();
      std::string out;
      EXPECT_EQ(runGhostscript("-sDEVICE=nullpage -sPAPERSIZE=a4 " + name_, out), 0)
          << t << " " << cm << "\n" << out;
      EXPECT_EQ(out.find("Error"), std::string::npos) << out;
      cap.clear();
    }
  }
}

// Renders a drawing and checks that ink lands where it was drawn: a thick
// line, a filled polygon and a text, and nothing elsewhere.
TEST_F(PsGhostscript, RenderedPixelsWhereTheDrawingPutThem) {
  REQUIRE_GHOSTSCRIPT();
  for (const char* t : {"1", "2"}) {
    // This is reset on every pass, because setColourTable(false) is also what defines colour 8 as
    // the grey fill.
    setColourTable(false);
    openPlot(std::string("  F   1 P    ") + t, std::string("render") + t + ".ps");
    device().intslinewidth(6.0f);
    float lx[] = {100.0f, 500.0f}, ly[] = {700.0f, 700.0f};
    device().deline(lx, ly, 2);
    float px[] = {100.0f, 200.0f, 200.0f, 100.0f}, py[] = {100.0f, 100.0f, 200.0f, 200.0f};
    device().depolygon(px, py, 4);
    device().intstextsize(2.0f);  // 56.7 points
    plt2blk.just = 1;
    device().detext2(300.0f, 400.0f, "HHHH");
    closePlot();

    std::string pgm = dir_ + "/render" + t + ".pgm";
    std::string out;
    // At 72 dpi a 595 x 842 image gives one pixel per point of the A4 page, so device coordinates
    // index pixels directly.
    ASSERT_EQ(runGhostscript("-sDEVICE=pgmraw -r72 -g595x842 -sOutputFile=" + pgm + " " + name_, out), 0)
        << out;
    std::string img = readFileBytes(pgm);
    // Header: P5, width, height, maxval (with comments), then one byte per pixel.
    size_t pos = 0;
    int fields = 0;
    std::string tok;
    int w = 0, h = 0;
    // Tokens are counted as they end at whitespace: magic, width, height and maxval. After the
    // fourth token's whitespace, pos is at the first pixel byte.
    while (fields < 4 && pos < img.size()) {
      char c = img[pos++];
      // A '#' starts a comment only between tokens, never inside one.
      if (c == '#' && tok.empty()) {  // a comment runs to the end of its line
        while (pos < img.size() && img[pos] != '\n') ++pos;
        continue;
      }
      if (isspace(static_cast<unsigned char>(c))) {
        if (!tok.empty()) {
          // Field 0 is the magic "P5", so fields 1 and 2 are the width and the height.
          if (fields == 1) w = std::stoi(tok);
          if (fields == 2) h = std::stoi(tok);
          ++fields;
          tok.clear();
        }
      } else {
        tok += c;
      }
    }
    ASSERT_EQ(w, 595);
    ASSERT_EQ(h, 842);
    // The image must hold at least one byte per pixel after the header, or the checks below would
    // read outside it.
    ASSERT_GE(img.size(), pos + 595u * 842u);
    // Pixel at the point (x, y) of the page (y up).
    auto at = [&](int x, int y) { return static_cast<unsigned char>(img[pos + (841 - y) * 595 + x]); };
    // The 6-point line at y = 700 from x = 100 to 500 must be dark along its length and clear 10
    // points above.
    EXPECT_LT(at(300, 700), 64) << "line";
    EXPECT_LT(at(120, 700), 64) << "line";
    EXPECT_GT(at(300, 710), 200) << "beside the line";
    // Colour 8 fills the square 100..200, which must render as a grey that is neither near black
    // nor near white.
    int grey = at(150, 150);
    EXPECT_GT(grey, 100) << "grey fill";
    EXPECT_LT(grey, 160) << "grey fill";
    // x = 100 lies on the square's left edge, where the outline is drawn in the line colour.
    EXPECT_LT(at(100, 150), 64) << "polygon outline";
    EXPECT_GT(at(250, 150), 200) << "outside the polygon";
    // The left-aligned 56.7-point "HHHH" at (300, 400) must put more than 300 dark pixels in the
    // box 300..420 by 400..440.
    int inked = 0;
    for (int y = 400; y < 440; ++y)
      for (int x = 300; x < 420; ++x)
        if (at(x, y) < 64) ++inked;
    EXPECT_GT(inked, 300) << "text";
    // The band just under the baseline must hold no ink at all, so the text is neither shifted
    // down nor drawn below its anchor.
    int stray = 0;
    for (int y = 300; y < 390; ++y)
      for (int x = 300; x < 500; ++x)
        if (at(x, y) < 200) ++stray;
    EXPECT_EQ(stray, 0) << "below the text";
    cap.clear();
  }
}

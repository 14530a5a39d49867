// Opening, scale, new page and closing of the screen driver.
#include <cstdlib>
#include <fstream>

#include "console/iocom.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "plot/lifecycle.h"
#include "screen_fixture.h"
#include "tests/support/recorder.h"

namespace {

// Replaces the settings file with exactly the given bytes, so a test can supply malformed or empty
// content.
void writeSettings(const std::string& bytes) {
  std::ofstream f(kScreenSettingsFile, std::ios::binary | std::ios::trunc);
  f << bytes;
}

std::string blanks(int n) { return std::string(n, ' '); }

using ScreenWindow = ScreenTest;

}  // namespace

// mecsel-screen's table: every operation set.
TEST(ScreenDriverTable, IsComplete) {
  // An empty list means the screen driver fills every operation slot of the table.
  EXPECT_EQ(missingOperations(screenDriver()), std::vector<std::string>());
}

// ---- window rectangle and scale -------------------------------------------

TEST(ScreenRect, RectanglesAndScalesOnA1440By900Screen) {
  // The rectangle fields go top, left, bottom, right, matching the bounds listing. Every case
  // keeps 44 pixels off the top, bottom and right edges, giving the window a height of 812 and a
  // right edge at 1396.
  const xc::Rect screen{0, 0, 900, 1440};
  const struct {
    int32_t setup;
    int32_t top, left, bottom, right;
    float scale;
    const char* title;
  } cases[] = {
      {0, 44, 0, 856, 1396, 812.0f / 29.7f, "X11 Fit A4P + Full width"},
      {1, 44, 822, 856, 1396, 812.0f / 29.7f, "X11 Fit A4P"},
      {2, 44, 248, 856, 1396, 1148.0f / 29.7f, "X11 Fit A4L"},
      {3, 44, 652, 856, 1396, 35.43307f, "X11 100% A4P"},
      {4, 112, 344, 856, 1396, 35.43307f, "X11 100% A4L"},
      {7, 44, 0, 856, 1396, 1.0f, "ERROR: Unexpected set up"},
  };
  for (const auto& k : cases) {
    Windevsize w;
    w.ipagesetup = k.setup;
    std::string title;
    screenWindowRect(w, title, screen);
    EXPECT_EQ(w.wintop, k.top) << k.setup;
    EXPECT_EQ(w.winleft, k.left) << k.setup;
    EXPECT_EQ(w.winbottom, k.bottom) << k.setup;
    EXPECT_EQ(w.winright, k.right) << k.setup;
    EXPECT_FLOAT_EQ(screenScale(w), k.scale) << k.setup;
    // Titles are always padded or cut to 25 characters, so only the prefix is compared.
    EXPECT_EQ(title.size(), 25u);
    EXPECT_EQ(title.substr(0, std::string(k.title).size()), k.title);
  }
}

TEST(ScreenRect, LandscapeOnATallScreenKeepsTheWholeArea) {
  Windevsize w;
  w.ipagesetup = kFitLandscape;
  std::string title;
  // On a screen taller than wide, landscape is limited by the width: it keeps the whole 956 × 1912
  // area and scales 956 pixels to 29.7 cm.
  screenWindowRect(w, title, xc::Rect{0, 0, 2000, 1000});
  EXPECT_EQ(w.wintop, 44);
  EXPECT_EQ(w.winleft, 0);
  EXPECT_EQ(w.winbottom, 1956);
  EXPECT_EQ(w.winright, 956);
  EXPECT_FLOAT_EQ(screenScale(w), 956.0f / 29.7f);
}

TEST(ScreenRect, PageSetupNamesHold25Characters) {
  // Names longer than 25 characters are cut, and shorter ones padded with blanks to 25.
  EXPECT_EQ(pageSetupName(0), "Fit Portrait A4 + Full sc");
  EXPECT_EQ(pageSetupName(1), "Fit Portrait A4" + blanks(10));
  EXPECT_EQ(pageSetupName(4), "100% Landscape A4" + blanks(8));
  EXPECT_EQ(pageSetupName(9), "ERROR: Unexpected set up ");
}

TEST_F(ScreenWindow, Scm2deWritesTheScaleForEverySubplot) {
  // The stray offset set here must be cleared by the next scm2de.
  plt1blk.cm0tode[34][1] = 5.0f;
  // An unknown set-up gives a scale of 1.
  windevsize.ipagesetup = 7;
  device().scm2de();
  EXPECT_FLOAT_EQ(plt1blk.cmtodelength, 1.0f);
  windevsize = Windevsize{44, 822, 856, 1396, 1, kScale100};
  device().scm2de();
  const float s = 812.0f / 29.7f;
  EXPECT_FLOAT_EQ(plt1blk.cmtodelength, s);
  // cmtode is a 2 × 2 matrix with the scale on the diagonal and zeros elsewhere. Every subplot
  // offset in cm0tode is zeroed, including the one set to 5 above.
  EXPECT_FLOAT_EQ(plt1blk.cmtode[0], s);
  EXPECT_FLOAT_EQ(plt1blk.cmtode[1], 0.0f);
  EXPECT_FLOAT_EQ(plt1blk.cmtode[2], 0.0f);
  EXPECT_FLOAT_EQ(plt1blk.cmtode[3], s);
  for (const auto& o : plt1blk.cm0tode) {
    EXPECT_EQ(o[0], 0.0f);
    EXPECT_EQ(o[1], 0.0f);
  }
}

// ---- settings file ---------------------------------------------------------

TEST_F(ScreenWindow, SettingsRecordColumns) {
  const struct {
    const char* content;
    bool ok;
    int32_t page, alias;
  } cases[] = {
      {" 1 1\n \n", true, 1, 1}, {" 3  \n", true, 3, 0},  {" 3\n", true, 3, 0},
      {"a1b0xyz\n", true, 1, 0}, {" x 1\n", false, 0, 0}, {" 1 y\n", false, 0, 0},
      {"", false, 0, 0},         {" 7 1\n", true, 7, 1},  {" - 1\n", false, 0, 0},
      {" 1 +\n", false, 0, 0},  {" . 1\n", false, 0, 0},
  };
  for (const auto& k : cases) {
    writeSettings(k.content);
    // Starting at −5 shows whether a successful read overwrote both values.
    int32_t page = -5, alias = -5;
    EXPECT_EQ(readScreenSettings(page, alias), k.ok) << k.content;
    if (k.ok) {
      EXPECT_EQ(page, k.page) << k.content;
      EXPECT_EQ(alias, k.alias) << k.content;
    }
  }
  // With no settings file, the read fails.
  std::remove(kScreenSettingsFile);
  int32_t page, alias;
  EXPECT_FALSE(readScreenSettings(page, alias));
}

TEST_F(ScreenWindow, MissingSettingsFileIsCreatedWithTheDefaults) {
  openPlot();
  // A missing file is written with set-up 1 and aliasing 1. The image is 574 × 812, the
  // fit-portrait window from the rectangle table.
  EXPECT_EQ(readFileBytes(kScreenSettingsFile), " 1 1\n \n");
  ASSERT_NE(view.qzwindow, nullptr);
  EXPECT_EQ(xc::windowTitle(view.qzwindow), "X11 Fit A4P");
  EXPECT_TRUE(xc::windowShown(view.qzwindow));
  EXPECT_TRUE(xc::antialias(ctx()));
  EXPECT_EQ(xc::imageWidth(ctx()), 574);
  EXPECT_EQ(xc::imageHeight(ctx()), 812);
  EXPECT_EQ(view.pathOpen, 0);
}

TEST_F(ScreenWindow, OpeningDialogueAndBoundsListing) {
  // The two RETURNs accept the default settings and the default window name.
  cap.feed("\n\n");
  std::string name = "seis.ps";
  device().intplinit(name, setupmode::kFetchEdit);
  // The bar frames the bounds listing. It is built here because the listing's exact width is part
  // of the expected output.
  const std::string bar = " |" + std::string(49, '-') + "|";
  const std::vector<std::string> expected = {
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
      " @ subroutine intplinit  ",
      " @=================================================",
      "              Default Settings:",
      " -------------------------------------------",
      " Page setup = Fit Portrait A4" + blanks(10),
      " Aliasing on",
      " -------------------------------------------",
  };
  auto lines = cap.lines();
  ASSERT_GE(lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << i;
  EXPECT_TRUE(has("Use default settings"));
  EXPECT_TRUE(hasLine(" glazet1_ini_u.txt updated or created"));
  EXPECT_TRUE(hasLine(" OPENING X11 WINDOW"));
  EXPECT_TRUE(has("plot window name"));
  // The bounds listing.
  EXPECT_TRUE(hasLine(" |" + blanks(32) + "Bounds in pixels:|"));
  EXPECT_TRUE(hasLine(" |" + blanks(19) + "Domain|  Top|Botto| Left|Right|"));
  EXPECT_TRUE(hasLine(" |" + blanks(14) + "Full screen|   0 | 900 |   0 |1440 |"));
  // On the test display, the requested and obtained rectangles are the same set-up 1 window.
  EXPECT_TRUE(hasLine(" | Requested Window content|  44 | 856 | 822 |1396 |"));
  EXPECT_TRUE(hasLine(" |  Obtained Window content|  44 | 856 | 822 |1396 |"));
  EXPECT_TRUE(hasLine(" |     Obtained Window Port|  44 | 856 | 822 |1396 |"));
  EXPECT_TRUE(hasLine(" |Obtained Window Title Bar|  44 |  44 | 822 |1396 |"));
  EXPECT_TRUE(hasLine(" " + std::string(51, '-')));
  EXPECT_TRUE(hasLine(bar));
  EXPECT_TRUE(hasLine(" Obtained Window Content: Collapsed => 0 ?    "));
  EXPECT_TRUE(hasLine(" Obtained Window Port   : Collapsed => not 0 ?"));
  EXPECT_TRUE(hasLine(" Starting X11 context"));
  // The opening output ends with the same banner line it starts with.
  EXPECT_EQ(lines.back(), " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@");
}

TEST_F(ScreenWindow, ReadableSettingsAreUsedAndKept) {
  // Set-up 3 with a blank aliasing column means 100% portrait with aliasing off. The file is left
  // exactly as it was, not rewritten.
  writeSettings(" 3  \n");
  cap.feed("\n\n");
  std::string name;
  device().intplinit(name, setupmode::kFetchEdit);
  device().scm2de();
  EXPECT_EQ(readFileBytes(kScreenSettingsFile), " 3  \n");
  EXPECT_TRUE(hasLine(" Page setup = 100% Portrait A4" + blanks(9)));
  EXPECT_TRUE(hasLine(" Aliasing off"));
  EXPECT_FALSE(xc::antialias(ctx()));
  EXPECT_EQ(xc::imageWidth(ctx()), 744);
  EXPECT_EQ(xc::imageHeight(ctx()), 812);
  EXPECT_FLOAT_EQ(plt1blk.cmtodelength, 35.43307f);
}

TEST_F(ScreenWindow, UnreadableOrUnknownSettingsAreReplacedByTheDefaults) {
  // The three cases are an unreadable page digit, an empty file and the unknown set-up 7. The
  // three RETURNs answer the settings question, the window name and the closing pause.
  for (const char* bad : {" x 1\n", "", " 7 0\n"}) {
    writeSettings(bad);
    cap.clear();
    cap.feed("\n\n\n");
    std::string name;
    device().intplinit(name, setupmode::kFetchEdit);
    EXPECT_TRUE(hasLine(" Page setup = Fit Portrait A4" + blanks(10))) << bad;
    EXPECT_TRUE(hasLine(" glazet1_ini_u.txt updated or created")) << bad;
    EXPECT_EQ(readFileBytes(kScreenSettingsFile).substr(0, 3), " 1 ") << bad;
    EXPECT_EQ(windevsize.ipagesetup, 1) << bad;
    device().intplend();
  }
}

TEST_F(ScreenWindow, ChangedSettingsAreWrittenAndShownAtTheNextOpening) {
  // Refusing the defaults with "n" leads to the update menu. Set-up 4 and aliasing 0 are chosen,
  // and the final RETURN keeps the default window name.
  cap.feed("n\n4\n0\n\n");
  std::string name;
  device().intplinit(name, setupmode::kFetchEdit);
  EXPECT_TRUE(has("Updating Default Settings:"));
  EXPECT_TRUE(hasLine(" 100% Landscape A4.................4"));
  EXPECT_TRUE(hasLine(" On ...............................1"));
  EXPECT_EQ(readFileBytes(kScreenSettingsFile), " 4 0\n \n");
  // 100% landscape gives a 1052 × 744 image.
  EXPECT_EQ(xc::imageWidth(ctx()), 1052);
  EXPECT_EQ(xc::imageHeight(ctx()), 744);
  cap.feed("\n");
  device().intplend();
  cap.clear();
  cap.feed("\n\n");
  device().intplinit(name, setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" Page setup = 100% Landscape A4" + blanks(8)));
  EXPECT_TRUE(hasLine(" Aliasing off"));
  // Settings read back as valid are not written again.
  EXPECT_FALSE(hasLine(" glazet1_ini_u.txt updated or created"));
}

TEST_F(ScreenWindow, OddModeKeepsTheDefaultTitleEvenModeAsksForIt) {
  writeSettings(" 1 1\n \n");
  cap.feed("\n");
  std::string name;
  // kStore reads only the settings answer and names the window after the page set-up.
  device().intplinit(name, setupmode::kStore);
  EXPECT_TRUE(has("Use default settings"));
  EXPECT_FALSE(has("plot window name"));
  EXPECT_EQ(xc::windowTitle(view.qzwindow), "X11 Fit A4P");
  cap.feed("\n");
  device().intplend();
  // The first RETURN answers the settings question. The name's trailing blanks are dropped from
  // the title.
  cap.feed("\nMy plot  \n");
  device().intplinit(name, setupmode::kFetchEdit);
  EXPECT_EQ(xc::windowTitle(view.qzwindow), "My plot");
}

// ---- new page and closing ----------------------------------------------------

TEST_F(ScreenWindow, NewPageClearsTheWindowToWhite) {
  openPlot();
  float x[4] = {10, 300, 300, 10}, y[4] = {10, 10, 600, 600};
  // Before the new page, the polygon leaves red ink to be cleared.
  device().depolygon(x, y, 4);
  EXPECT_EQ(px(100, 100), kRed);
  device().intnewpage();
  // The sample covers the corners and the inside of the 574 × 812 image, up to its last column 573
  // and last row 811.
  for (int yy : {0, 100, 811})
    for (int xx : {0, 100, 573}) EXPECT_EQ(px(xx, yy), kWhite);
  EXPECT_TRUE(hasLine(" @ subroutine intnewpage "));
  EXPECT_TRUE(hasLine(" |" + blanks(11) + "Domain|  Top|Botto| Left|Right|"));
  EXPECT_TRUE(hasLine(" |      Window Port|  44 | 856 | 822 |1396 |"));
  EXPECT_TRUE(hasLine(" |    X11 rectangle| 812 |   0 |   0 | 574 |"));
}

TEST_F(ScreenWindow, BlackAndWhitePlotFillsBlackAfterANewPage) {
  // Passing 0 opens the plot with colour plotting off.
  openPlot(0);
  device().intnewpage();
  float x[4] = {10, 300, 300, 10}, y[4] = {10, 10, 600, 600};
  device().depolygon(x, y, 4);
  EXPECT_EQ(px(100, 100), kBlack);
  plt2blk.just = -1;
  xc::clearDrawnTexts(ctx());
  device().detext2(400, 700, "text");
  // The text starts at x = 400, so the pixel at x = 100 on its row stays white. Only the fill
  // colour's state shows that text is black.
  EXPECT_EQ(px(100, 700), kWhite);
  double fill[4];
  xc::fillColor(ctx(), fill);
  EXPECT_EQ(fill[0] + fill[1] + fill[2], 0.0);  // texts are black too
}

TEST_F(ScreenWindow, ClosingWaitsForReturnAndDisposesTheWindow) {
  openPlot();
  device().deplot(10, 10, 0);
  device().deplot(100, 10, 1);
  // Any text answers the closing pause. Only that one line is consumed, and the window and context
  // are then released and set to null.
  cap.feed("anything\nNEXT\n");
  device().intplend();
  EXPECT_EQ(view.qzwindow, nullptr);
  EXPECT_EQ(view.qzcontext, nullptr);
  EXPECT_TRUE(hasLine(" @ subroutine intplend   "));
  EXPECT_TRUE(hasLine(" Ready to close the X11 plot window"));
  EXPECT_TRUE(has("CR = Return to dispose of the plot"));
  EXPECT_TRUE(hasLine(" Ending X11 context"));
  EXPECT_TRUE(hasLine(" The plot window is closed"));
  // Exactly one answer line was read.
  std::string rest;
  EXPECT_TRUE(unitRead(5, rest));
  EXPECT_EQ(rest, "NEXT");
}

// ---- without a display -------------------------------------------------------

class NoDisplay : public ScreenTest {
 protected:
  // DISPLAY is saved before each test and restored or unset afterwards, because the tests change
  // it and later tests depend on the original value.
  void SetUp() override {
    ScreenTest::SetUp();
    const char* d = std::getenv("DISPLAY");
    hadDisplay_ = d != nullptr;
    if (d) saved_ = d;
    xc::useDisplay();
  }
  void TearDown() override {
    if (hadDisplay_)
      setenv("DISPLAY", saved_.c_str(), 1);
    else
      unsetenv("DISPLAY");
    ScreenTest::TearDown();
  }
  bool hadDisplay_ = false;
  std::string saved_;
};

TEST_F(NoDisplay, OpeningReportsTheErrorAndTheRunGoesOn) {
  // An empty entry means DISPLAY is unset. ":97" names a display that cannot be opened, as the
  // error text in a later test shows.
  for (const char* display : {"", ":97"}) {
    if (*display)
      setenv("DISPLAY", display, 1);
    else
      unsetenv("DISPLAY");
    cap.clear();
    openPlot();
    // openPlot cleared the console after the opening; look at the state.
    EXPECT_EQ(view.qzwindow, nullptr);
    EXPECT_EQ(view.qzcontext, nullptr);
    // The scale is still set for fit portrait with no window, so drawing code gets sensible
    // numbers.
    EXPECT_NEAR(plt1blk.cmtodelength, 812.0f / 29.7f, 1e-3);  // a usable scale all the same
    float x[3] = {1, 2, 3}, y[3] = {1, 2, 3};
    // Drawing, a new page and closing must all run with a null window and context.
    drawOneOfEach(x, y, 3);
    device().intnewpage();
    cap.feed("\n");
    device().intplend();
    EXPECT_TRUE(hasLine(" The plot window is closed"));
  }
}

TEST_F(NoDisplay, ThePlotStaysClosed) {
  unsetenv("DISPLAY");
  cap.feed("\n");
  std::string name = "seis.ps";
  // At the higher level, a failed opening leaves the plot flagged as closed.
  plinit(name, setupmode::kFetchEdit);
  EXPECT_FALSE(iocom.lplotf);
  EXPECT_TRUE(hasLine(" ===> NO PLOT WINDOW: the plot stays closed"));
  // Closing it again only warns: nothing waits for RETURN.
  plend();
  EXPECT_TRUE(hasLine(" The plot window or file is already closed"));
}

TEST_F(NoDisplay, TheErrorSaysWhy) {
  unsetenv("DISPLAY");
  cap.feed("\n");
  std::string name;
  device().intplinit(name, setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" CANNOT OPEN THE PLOT WINDOW"));
  // Each cause of failure gets its own X11 message: DISPLAY not set, or a named display that
  // cannot be opened.
  EXPECT_TRUE(hasLine(" X11: no X11 display: DISPLAY is not set"));
  EXPECT_TRUE(has("ERROR"));
  cap.clear();
  setenv("DISPLAY", ":97", 1);
  cap.feed("\n");
  device().intplinit(name, setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" X11: cannot open the X11 display \":97\""));
}

// No window is opened, so none is named: the settings question is the only
// answer the opening reads, in every mode, and the next answer is left for
// the next question.
TEST_F(NoDisplay, TheWindowNameIsNotAsked) {
  for (const char* display : {"", ":97"}) {
    for (int32_t mode : {setupmode::kFetchEdit, setupmode::kStore}) {
      SCOPED_TRACE(std::string("DISPLAY=") + display + " mode " + std::to_string(mode));
      if (*display)
        setenv("DISPLAY", display, 1);
      else
        unsetenv("DISPLAY");
      // The RETURN answers the settings question. NEXT must still be unread afterwards, showing
      // that no window name was asked for.
      input("\nNEXT\n");
      std::string name;
      // Opening without a display reports failure in both modes.
      EXPECT_FALSE(device().intplinit(name, mode));
      EXPECT_FALSE(has("plot window name"));
      std::string rest;
      EXPECT_TRUE(unitRead(5, rest));
      EXPECT_EQ(rest, "NEXT");
    }
  }
}

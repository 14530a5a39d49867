// The screen driver installed, its window on an off-screen screen of 1440 x
// 900 pixels, in a fresh working directory, with the console on strings.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>

#include "console/setupmode.h"
#include "console/iocom.h"
#include "device_screen/screen.h"
#include "device_screen/screen_driver.h"
#include "device_screen/cairo_context_testing.h"
#include "device_screen/macroman.h"
#include "device_screen/x11_window_testing.h"
#include "plot/attributes.h"
#include "plot/device.h"
#include "plot/frame.h"
#include "tests/support/blocks.h"
#include "tests/support/console_test.h"

// Colours of the test table, 0xRRGGBB.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kGreen = 0x00FF00,
                   kBlue = 0x0000FF;

// Held by a test that puts windows on the X display, so that tests run in
// parallel never cover each other's windows.
class DisplayLock {
 public:
  DisplayLock() : fd_(open("/tmp/mecsel-x11-tests.lock", O_RDWR | O_CREAT, 0666)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~DisplayLock() {
    if (fd_ >= 0) close(fd_);
  }
  DisplayLock(const DisplayLock&) = delete;
  DisplayLock& operator=(const DisplayLock&) = delete;

 private:
  int fd_;
};

class ScreenTest : public ConsoleTest {
 protected:
  void SetUp() override {
    installDriver(screenDriver());
    scratch_ = std::make_unique<ScratchDir>();
    dir_ = scratch_->path();
    ASSERT_TRUE(scratch_->entered());
    xc::useHeadlessScreen(xc::Rect{0, 0, 900, 1440});
    resetPlotBlocks();
    view = View();
    windevsize = Windevsize();
    // Colour table: 0 white, 1 black, 2 red, 3 green, 4 blue.
    const float table[5][3] = {{100, 100, 100}, {0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100}};
    for (int i = 0; i < 5; ++i) {
      plt2blk.red[i] = table[i][0];
      plt2blk.green[i] = table[i][1];
      plt2blk.blue[i] = table[i][2];
    }
  }

  void TearDown() override {
    if (view.qzwindow != nullptr) xc::disposeWindow(view.qzwindow);
    view = View();
    ConsoleTest::TearDown();
    xc::useDisplay();
    scratch_.reset();
  }

  // Opens the window as the plot library does at an opening: default
  // settings, default title, then the scale and the attribute resets.
  void openPlot(int32_t colorplot = 1) {
    cap.feed("\n\n");
    std::string name = "seis.ps";
    device().intplinit(name, setupmode::kFetchEdit);
    device().scm2de();
    device().intslinewidth(0.02f * plt1blk.cmtodelength);
    plt2blk.textsize = 0.5f;
    device().intstextsize(0.5f);
    int32_t font = 1;
    device().stextfont(font, setupmode::kReset);
    plt2blk.icolorplot = colorplot;
    plt2blk.ilinecolor = 1;
    plt2blk.ifillstyle = 1;
    plt2blk.ifillcolor = 2;
    plt2blk.just = -1;
    plt2blk.itextcolor = 1;
    cap.clear();
  }

  // One call of every drawing operation: polygon and polyline through the
  // points, a pen path, a text.
  static void drawOneOfEach(const float* x, const float* y, int32_t n) {
    device().depolygon(x, y, n);
    device().deline(x, y, n);
    device().deplot(1, 1, 0);
    device().deplot(2, 2, 1);
    device().detext2(5, 5, "text");
  }

  xc::Context* ctx() const { return view.qzcontext; }
  uint32_t px(int x, int y) const { return xc::pixel(view.qzcontext, x, y); }

  std::unique_ptr<ScratchDir> scratch_;
  std::string dir_;
};

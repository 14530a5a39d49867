// The screen driver on a real X display (skipped when there is none): the
// window shows the drawing, a window manager's close request and a lost
// connection leave the program running.
#include <unistd.h>

#include <cstdlib>

#include "console/fields.h"
#include "screen_fixture.h"
// After the test headers: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A second client of the display, as a window manager or another program.
class OtherClient {
 public:
  OtherClient() : d_(XOpenDisplay(nullptr)) {}
  ~OtherClient() {
    if (d_) XCloseDisplay(d_);
  }
  Display* get() const { return d_; }

  // The top-level window whose name is `title` (0 when there is none).
  ::Window find(const std::string& title) {
    ::Window root = DefaultRootWindow(d_), r, parent, *children = nullptr;
    unsigned n = 0;
    ::Window found = 0;
    if (XQueryTree(d_, root, &r, &parent, &children, &n)) {
      for (unsigned i = 0; i < n && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(d_, children[i], &name) && name) {
          if (title == name) found = children[i];
          XFree(name);
        }
      }
      if (children) XFree(children);
    }
    return found;
  }

 private:
  Display* d_;
};

}  // namespace

class X11Display : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    xc::useDisplay();
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
    // A server that has just lost its last client resets for a moment: try
    // again briefly. This client stays connected during the test.
    for (int i = 0; i < 20 && probe_->get() == nullptr; ++i) {
      usleep(100000);
      probe_.reset(new OtherClient);
    }
    Display* d = probe_->get();
    if (d == nullptr) GTEST_SKIP() << "no X display";
    // The child of a death test runs while its parent holds the lock.
    if (GTEST_FLAG_GET(internal_run_death_test).empty()) lock_.reset(new DisplayLock);
    if (DefaultDepth(d, DefaultScreen(d)) < 24)
      GTEST_SKIP() << "the X display has fewer than 24 bit planes";
    title_ = "mecsel test " + std::to_string(getpid());
  }

  // Opens the plot window on the display with the test's title.
  void openOnDisplay() {
    cap.feed("\n" + title_ + "\n");
    std::string name;
    device().intplinit(name, setupmode::kFetchEdit);
    device().scm2de();
    device().intslinewidth(6.0f);
    plt2blk.icolorplot = 1;
    plt2blk.ilinecolor = 4;
    plt2blk.ifillstyle = 1;
    plt2blk.ifillcolor = 2;
  }

  // One pixel of the window as the X server shows it, at window
  // coordinates with y up.
  uint32_t shown(int x, int y) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!xc::grabWindow(view.qzwindow, pixels, w, h)) return 0xFFFFFFFFu;
    return pixels[static_cast<size_t>(h - 1 - y) * w + x];
  }

  // Draws on after another client killed the connection, closes, and opens
  // again; exits 0 when all went well.
  void runAfterKill() {
    openOnDisplay();
    {
      OtherClient killer;
      ::Window w = killer.find(title_);
      if (w == 0) std::exit(3);
      XKillClient(killer.get(), w);
      XSync(killer.get(), False);
    }
    usleep(100000);
    float x[2] = {50, 300}, y[2] = {100, 100};
    for (int i = 0; i < 3; ++i) {
      device().deline(x, y, 2);
      device().detext2(10, 10, "still here");
      device().intnewpage();
    }
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (xc::grabWindow(view.qzwindow, pixels, w, h)) std::exit(6);  // still connected?
    cap.feed("\n");
    device().intplend();
    // The next opening connects again.
    title_ += " again";
    openOnDisplay();
    if (view.qzcontext == nullptr) std::exit(4);
    if (OtherClient().find(title_) == 0) std::exit(5);
    cap.feed("\n");
    device().intplend();
    std::exit(0);
  }

  std::string title_;
  std::unique_ptr<OtherClient> probe_{new OtherClient};
  std::unique_ptr<DisplayLock> lock_;
};

TEST_F(X11Display, TheWindowShowsTheDrawing) {
  openOnDisplay();
  ASSERT_NE(view.qzcontext, nullptr) << text();
  {
    OtherClient c;
    const int scr = DefaultScreen(c.get());
    EXPECT_TRUE(hasLine(" |" + std::string(14, ' ') + "Full screen|   0 |" +
                        fld::I(DisplayHeight(c.get(), scr), 4) + " |   0 |" +
                        fld::I(DisplayWidth(c.get(), scr), 4) + " |"))
        << text();
  }
  float x[4] = {50, 250, 250, 50}, y[4] = {50, 50, 250, 250};
  device().depolygon(x, y, 4);
  device().deplot(50, 400, 0);
  device().deplot(300, 400, 1);
  endpath();
  EXPECT_EQ(shown(150, 150), kRed);
  EXPECT_EQ(shown(150, 50), kBlue);
  EXPECT_EQ(shown(150, 400), kBlue);
  EXPECT_EQ(shown(150, 500), kWhite);
  device().intnewpage();
  EXPECT_EQ(shown(150, 150), kWhite);
  cap.feed("\n");
  device().intplend();
  EXPECT_EQ(OtherClient().find(title_), 0u);
}

TEST_F(X11Display, CloseRequestOfTheWindowManagerIsIgnored) {
  openOnDisplay();
  ASSERT_NE(view.qzwindow, nullptr);
  OtherClient wm;
  ::Window w = wm.find(title_);
  ASSERT_NE(w, 0u);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(wm.get(), "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(wm.get(), "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(wm.get(), w, False, NoEventMask, &ev);
  XSync(wm.get(), False);
  float x[2] = {50, 300}, y[2] = {100, 100};
  device().deline(x, y, 2);
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(wm.get(), w, &a));
  EXPECT_EQ(a.map_state, IsViewable);
  EXPECT_EQ(shown(150, 100), kBlue);
  cap.feed("\n");
  device().intplend();
}

TEST_F(X11Display, LostConnectionDoesNotEndTheProgram) {
  // The child runs the test afresh, with a connection of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(runAfterKill(), ::testing::ExitedWithCode(0), "");
}

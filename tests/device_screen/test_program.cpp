// mecsel-screen as a user runs it, on a real X display (skipped when there
// is none or the program is not built): main-menu 10 opens the window, it
// stays on the screen while the program waits, 20 closes it after RETURN.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <cstdlib>
#include <thread>

#include "screen_fixture.h"
// After the test headers: Xlib defines macros such as None and Bool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

const std::string kExe = buildPath("program/mecsel-screen");

// The program with its standard input on a pipe that the test writes to.
class Running {
 public:
  Running(const std::string& dir) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[0], 0);
      close(fds[1]);
      if (chdir(dir.c_str()) != 0) _exit(126);
      int out = open((dir + "/.stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(out, 1);
      dup2(out, 2);
      execl(kExe.c_str(), kExe.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[0]);
    in_ = fds[1];
  }
  ~Running() {
    if (in_ >= 0) close(in_);
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  void type(const std::string& s) {
    if (write(in_, s.data(), s.size()) != static_cast<ssize_t>(s.size())) ADD_FAILURE() << "write";
  }
  // Exit status, or -1 when the program has not ended within the time.
  int wait(int seconds) {
    for (int i = 0; i < seconds * 20 && status_ < 0; ++i) {
      int st = 0;
      if (waitpid(pid_, &st, WNOHANG) == pid_) status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128;
      else std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int status_ = -1;
};

// The top-level window named `title` on display d, waiting for it up to
// `seconds` (0 when it does not come).
::Window findWindow(Display* d, const std::string& title, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    ::Window root = DefaultRootWindow(d), r, parent, *children = nullptr;
    unsigned n = 0;
    ::Window found = 0;
    if (XQueryTree(d, root, &r, &parent, &children, &n)) {
      for (unsigned k = 0; k < n && !found; ++k) {
        char* name = nullptr;
        if (XFetchName(d, children[k], &name) && name) {
          if (title == name) found = children[k];
          XFree(name);
        }
      }
      if (children) XFree(children);
    }
    if (found || seconds == 0) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

}  // namespace

TEST(ScreenProgram, OpensShowsAndClosesItsWindow) {
  struct stat st;
  if (stat(kExe.c_str(), &st) != 0) GTEST_SKIP() << "mecsel-screen is not built";
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  std::unique_ptr<Display, int (*)(Display*)> display(nullptr, XCloseDisplay);
  for (int i = 0; i < 20 && !display; ++i) {
    display.reset(XOpenDisplay(nullptr));
    if (!display) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (!display) GTEST_SKIP() << "no X display";
  Display* d = display.get();
  DisplayLock lock;

  const std::string dir = makeTempDir();
  const std::string title = "mecsel-screen test " + std::to_string(getpid());
  {
    Running prog(dir);
    // Header pause, open the plot, default settings, window title.
    prog.type("\n10\n\n" + title + "\n");
    ::Window w = findWindow(d, title, 20);
    ASSERT_NE(w, 0u) << readFileBytes(dir + "/.stdout");
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(d, w, &a));
    EXPECT_EQ(a.map_state, IsViewable);
    const int sh = DisplayHeight(d, DefaultScreen(d));
    EXPECT_EQ(a.height, sh - 88);  // the default page set-up: usable height
    // What the window shows: a white page.
    XImage* im = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(XGetPixel(im, a.width / 2, a.height / 2) & 0xFFFFFF, 0xFFFFFFu);
    XDestroyImage(im);
    // Close the plot (RETURN at the pause), end the program.
    prog.type("20\n\n9999\n");
    EXPECT_EQ(prog.wait(20), 0) << readFileBytes(dir + "/.stdout");
    EXPECT_EQ(findWindow(d, title, 0), 0u);
  }
  const std::string out = readFileBytes(dir + "/.stdout");
  EXPECT_NE(out.find(" OPENING X11 WINDOW"), std::string::npos);
  EXPECT_NE(out.find(" The plot window is closed"), std::string::npos);
  EXPECT_EQ(readFileBytes(dir + "/glazet1_ini_u.txt"), " 1 1\n \n");
}

// Without a display the plot stays closed and no window is named: after the
// settings question and the error's RETURN the next answer is the main
// menu's (9999 ends the run there; taken as a window name it would leave
// the menu at the end of the input).
TEST(ScreenProgram, WithoutADisplayTheAnswersStayInStep) {
  struct stat st;
  if (stat(kExe.c_str(), &st) != 0) GTEST_SKIP() << "mecsel-screen is not built";
  const char* d = std::getenv("DISPLAY");
  const std::string saved = d ? d : "";
  unsetenv("DISPLAY");
  const std::string dir = makeTempDir();
  // Header pause, open the plot, default settings, the error's RETURN, quit.
  const ProgramRun run = runProgram(kExe, dir, "\n10\n\n\n9999\n", RunLimits{60, 0});
  if (d) setenv("DISPLAY", saved.c_str(), 1);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(countOf(run.output, " ===> NO PLOT WINDOW: the plot stays closed"), 1);
  EXPECT_EQ(countOf(run.output, "plot window name"), 0);
  EXPECT_EQ(countOf(run.output, "END OF INPUT"), 0);
}

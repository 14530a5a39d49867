// The screen driver's window system on Xlib: the connection to the display,
// windows with their backing image and pixmap, their bounds, and the copy of
// what was drawn to the window.
#include "device_screen/x11_window.h"
#include "device_screen/x11_window_testing.h"

#include <cairo.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fontconfig/fontconfig.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <vector>

#include "device_screen/macroman.h"

namespace xc {

namespace {

// ---- the X display -------------------------------------------------------

struct XState {
  Display* dpy = nullptr;
  std::string name;   // the DISPLAY it was opened on
  bool lost = false;  // the connection broke: never touch dpy again
  Atom wmProtocols = 0, wmDelete = 0, motifHints = 0, frameExtents = 0, netWmName = 0,
       utf8String = 0;
};
XState xdisplay;

bool headless = false;
Rect headlessScreen;
std::string lastErr;

int onXError(Display*, XErrorEvent* e) {
  char text[256] = {0};
  if (xdisplay.dpy && !xdisplay.lost)
    XGetErrorText(xdisplay.dpy, e->error_code, text, sizeof text - 1);
  lastErr = std::string("X11 error: ") + text;
  return 0;
}

int onXIOError(Display*) {
  xdisplay.lost = true;
  lastErr = "the connection to the X11 display was lost";
  return 0;
}

// Called instead of ending the process when the connection breaks.
void onXIOErrorExit(Display*, void*) { xdisplay.lost = true; }

bool displayUsable() { return xdisplay.dpy != nullptr && !xdisplay.lost; }

// Connections that broke: never used or closed again, but kept in reach
// (the list itself is never destroyed).
std::vector<Display*>& brokenDisplays = *new std::vector<Display*>;

// Windows and contexts not yet disposed of.
int liveObjects = 0;

// At the end of the program, with every window closed: the connection is
// closed and the font caches of Cairo and fontconfig are released.
void releaseAtExit() {
  if (liveObjects != 0) return;
  if (displayUsable()) XCloseDisplay(xdisplay.dpy);
  xdisplay = XState();
  cairo_debug_reset_static_data();
  FcFini();
}

bool openDisplay() {
  if (xdisplay.dpy && !xdisplay.lost) XSync(xdisplay.dpy, False);  // is the connection still there?
  if (xdisplay.dpy && xdisplay.lost) {
    brokenDisplays.push_back(xdisplay.dpy);
    xdisplay = XState();
  }
  const char* name = std::getenv("DISPLAY");
  if (xdisplay.dpy && (name == nullptr || xdisplay.name != name)) {
    // DISPLAY names another display now: leave the old one.
    XCloseDisplay(xdisplay.dpy);
    xdisplay = XState();
  }
  if (xdisplay.dpy) return true;
  if (name == nullptr || *name == '\0') {
    lastErr = "no X11 display: DISPLAY is not set";
    return false;
  }
  XSetErrorHandler(onXError);
  XSetIOErrorHandler(onXIOError);
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    lastErr = std::string("cannot open the X11 display \"") + name + "\"";
    return false;
  }
  XSetIOErrorExitHandler(d, onXIOErrorExit, nullptr);
  // A write to a broken connection must not end the program by a signal.
  struct sigaction old {};
  if (sigaction(SIGPIPE, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) std::signal(SIGPIPE, SIG_IGN);
  xdisplay.dpy = d;
  xdisplay.name = name;
  xdisplay.wmProtocols = XInternAtom(d, "WM_PROTOCOLS", False);
  xdisplay.wmDelete = XInternAtom(d, "WM_DELETE_WINDOW", False);
  xdisplay.motifHints = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  xdisplay.frameExtents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
  xdisplay.netWmName = XInternAtom(d, "_NET_WM_NAME", False);
  xdisplay.utf8String = XInternAtom(d, "UTF8_STRING", False);
  return true;
}

// Reads and drops the events waiting on the connection; a window manager's
// close request is ignored (the plot closes the window itself).
void drainEvents() {
  if (!displayUsable()) return;
  while (!xdisplay.lost && XPending(xdisplay.dpy) > 0) {
    XEvent ev;
    XNextEvent(xdisplay.dpy, &ev);
  }
}

}  // namespace

// ---- the objects -------------------------------------------------------------

struct Port {
  Window* win = nullptr;
};

struct Window {
  Rect content;
  int width = 0, height = 0;
  std::string title;
  bool shown = false;
  cairo_surface_t* image = nullptr;  // the off-screen surface all drawing goes to
  Display* dpy = nullptr;            // X side (none in headless mode)
  ::Window xwin = 0;
  Pixmap pixmap = 0;
  GC gc = nullptr;
  Port port;
  Context* ctx = nullptr;                   // the drawing context on the port
  void (*endCtx)(Port*, Context*) = nullptr;  // what ends it
};

namespace {

// True for a window shown on the display the program is connected to.
bool onDisplay(const Window* w) {
  return w != nullptr && w->xwin != 0 && displayUsable() && w->dpy == xdisplay.dpy;
}

void dispose(Window* w) {
  delete w;
  noteLive(-1);
}

// The colour of a pixel of the backing image as a pixel of the display.
unsigned long displayPixel(const Visual* v, uint32_t rgb) {
  const auto put = [](uint32_t c8, unsigned long mask) -> unsigned long {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long max = mask >> shift;
    return ((c8 * max + 127) / 255) << shift;
  };
  return put((rgb >> 16) & 0xFF, v->red_mask) | put((rgb >> 8) & 0xFF, v->green_mask) |
         put(rgb & 0xFF, v->blue_mask);
}

// Copies a rectangle of the backing image into the window's pixmap.
void putImage(Window* w, int x0, int y0, int width, int height) {
  Display* d = xdisplay.dpy;
  const int scr = DefaultScreen(d);
  Visual* v = DefaultVisual(d, scr);
  const int depth = DefaultDepth(d, scr);
  unsigned char* data = cairo_image_surface_get_data(w->image);
  const int stride = cairo_image_surface_get_stride(w->image);
  if (depth == 24 && v->red_mask == 0xFF0000 && v->green_mask == 0xFF00 && v->blue_mask == 0xFF) {
    // The image's own pixels are the display's: send them as they are.
    XImage im{};
    im.width = w->width;
    im.height = w->height;
    im.format = ZPixmap;
    im.data = reinterpret_cast<char*>(data);
    const uint32_t one = 1;
    const bool little = *reinterpret_cast<const unsigned char*>(&one) == 1;
    im.byte_order = little ? LSBFirst : MSBFirst;
    im.bitmap_unit = 32;
    im.bitmap_bit_order = im.byte_order;
    im.bitmap_pad = 32;
    im.depth = depth;
    im.bytes_per_line = stride;
    im.bits_per_pixel = 32;
    im.red_mask = v->red_mask;
    im.green_mask = v->green_mask;
    im.blue_mask = v->blue_mask;
    if (XInitImage(&im)) XPutImage(d, w->pixmap, w->gc, &im, x0, y0, x0, y0, width, height);
    return;
  }
  // Any other true-colour display: pixel by pixel.
  XImage* im = XCreateImage(d, v, depth, ZPixmap, 0, nullptr, width, height, 32, 0);
  if (im == nullptr) return;
  im->data = static_cast<char*>(std::malloc(static_cast<size_t>(im->bytes_per_line) * height));
  if (im->data != nullptr) {
    for (int y = 0; y < height; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data + (y0 + y) * stride) + x0;
      for (int x = 0; x < width; ++x) XPutPixel(im, x, y, displayPixel(v, row[x] & 0xFFFFFF));
    }
    XPutImage(d, w->pixmap, w->gc, im, 0, 0, x0, y0, width, height);
  }
  XDestroyImage(im);
}

// The X window of a window: fixed size, move and minimise only, its
// pixmap as background.
::Window createXWindow(Window* w) {
  Display* d = xdisplay.dpy;
  int scr = DefaultScreen(d);
  ::Window root = RootWindow(d, scr);
  ::Window xw = XCreateSimpleWindow(d, root, w->content.left, w->content.top, w->width, w->height,
                                    0, BlackPixel(d, scr), WhitePixel(d, scr));
  XSelectInput(d, xw, StructureNotifyMask);
  XSetWMProtocols(d, xw, &xdisplay.wmDelete, 1);
  // Fixed size at the requested place.
  XSizeHints* hints = XAllocSizeHints();
  if (hints) {
    hints->flags = USPosition | PPosition | PMinSize | PMaxSize;
    hints->x = w->content.left;
    hints->y = w->content.top;
    hints->min_width = hints->max_width = w->width;
    hints->min_height = hints->max_height = w->height;
    XSetWMNormalHints(d, xw, hints);
    XFree(hints);
  }
  // Window-manager functions: move and minimise only (no close, no resize).
  long motif[5] = {1L /* functions */, (1L << 2) | (1L << 3) /* move, minimise */, 0, 0, 0};
  XChangeProperty(d, xw, xdisplay.motifHints, xdisplay.motifHints, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(motif), 5);
  int depth = DefaultDepth(d, scr);
  w->pixmap = XCreatePixmap(d, xw, w->width, w->height, depth);
  w->gc = XCreateGC(d, w->pixmap, 0, nullptr);
  w->dpy = d;
  XSetWindowBackgroundPixmap(d, xw, w->pixmap);
  return xw;
}

void destroyXSide(Window* w) {
  // The GC's memory is the client's: freed even when the connection broke.
  if (w->gc) XFreeGC(w->dpy, w->gc);
  if (onDisplay(w)) {
    if (w->xwin) XDestroyWindow(xdisplay.dpy, w->xwin);
    if (w->pixmap) XFreePixmap(xdisplay.dpy, w->pixmap);
    XSync(xdisplay.dpy, False);
    drainEvents();
  }
  w->xwin = 0;
  w->pixmap = 0;
  w->gc = nullptr;
}

}  // namespace

// ---- window system -------------------------------------------------------

bool getScreenBits(Rect& bounds) {
  if (headless) {
    bounds = headlessScreen;
    return true;
  }
  if (!openDisplay()) return false;
  int scr = DefaultScreen(xdisplay.dpy);
  bounds.top = 0;
  bounds.left = 0;
  bounds.bottom = DisplayHeight(xdisplay.dpy, scr);
  bounds.right = DisplayWidth(xdisplay.dpy, scr);
  return true;
}

Window* createNewWindow(const Rect& content) {
  int width = content.right - content.left;
  int height = content.bottom - content.top;
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
    lastErr = "the window rectangle is empty or too large";
    return nullptr;
  }
  cairo_surface_t* image = whiteImage(width, height);
  if (image == nullptr) return nullptr;
  Window* w = new Window;
  noteLive(1);
  w->content = content;
  w->width = width;
  w->height = height;
  w->image = image;
  w->port.win = w;
  if (!headless) {
    if (!displayUsable() && !openDisplay()) {
      cairo_surface_destroy(image);
      dispose(w);
      return nullptr;
    }
    if (DefaultVisual(xdisplay.dpy, DefaultScreen(xdisplay.dpy))->c_class != TrueColor) {
      lastErr = "the X11 display has no true-colour visual";
      cairo_surface_destroy(image);
      dispose(w);
      return nullptr;
    }
    lastErr.clear();
    w->xwin = createXWindow(w);
    XSync(xdisplay.dpy, False);
    if (xdisplay.lost || !lastErr.empty() || w->gc == nullptr) {
      if (lastErr.empty()) lastErr = "cannot create the X11 window";
      destroyXSide(w);
      cairo_surface_destroy(image);
      dispose(w);
      return nullptr;
    }
    // The window starts white, as its image.
    cairo_surface_flush(image);
    showImageRect(w, 0, 0, width, height);
  }
  return w;
}

void setWindowTitle(Window* w, const std::string& title) {
  if (w == nullptr) return;
  w->title = title;
  if (!onDisplay(w)) return;
  std::string ascii = title;
  for (char& ch : ascii)
    if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E) ch = '?';
  XStoreName(xdisplay.dpy, w->xwin, ascii.c_str());
  std::string utf8 = macRomanToUtf8(title.data(), title.size());
  XChangeProperty(xdisplay.dpy, w->xwin, xdisplay.netWmName, xdisplay.utf8String, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
  XFlush(xdisplay.dpy);
}

void showWindow(Window* w) {
  if (w == nullptr) return;
  w->shown = true;
  if (!onDisplay(w)) return;
  XMapRaised(xdisplay.dpy, w->xwin);
  XFlush(xdisplay.dpy);
  // Wait (briefly) until the window is on the screen, so that its bounds
  // can be read.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  XEvent ev;
  while (displayUsable() && std::chrono::steady_clock::now() < until) {
    if (XCheckTypedWindowEvent(xdisplay.dpy, w->xwin, MapNotify, &ev)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  drainEvents();
}

void setPortWindowPort(Window*) {}

Port* getWindowPort(Window* w) { return w ? &w->port : nullptr; }

bool getWindowBounds(Window* w, WindowRegion region, Rect& b) {
  if (w == nullptr) {
    lastErr = "no window";
    return false;
  }
  Rect content = w->content;
  Rect frame = content;
  if (w->xwin != 0) {
    if (!onDisplay(w)) {
      lastErr = "the connection to the X11 display was lost";
      return false;
    }
    ::Window root = RootWindow(xdisplay.dpy, DefaultScreen(xdisplay.dpy)), child, r;
    int x = 0, y = 0, gx, gy;
    unsigned gw = 0, gh = 0, bw, depth;
    lastErr.clear();
    if (!XGetGeometry(xdisplay.dpy, w->xwin, &r, &gx, &gy, &gw, &gh, &bw, &depth) ||
        !XTranslateCoordinates(xdisplay.dpy, w->xwin, root, 0, 0, &x, &y, &child) ||
        xdisplay.lost) {
      if (lastErr.empty()) lastErr = "cannot read the window's bounds";
      return false;
    }
    content.top = y;
    content.left = x;
    content.bottom = y + static_cast<int>(gh);
    content.right = x + static_cast<int>(gw);
    frame = content;
    // The frame a window manager puts around the window, when it says so.
    Atom type;
    int format;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(xdisplay.dpy, w->xwin, xdisplay.frameExtents, 0, 4, False, XA_CARDINAL,
                           &type, &format, &n, &after, &data) == Success &&
        data != nullptr) {
      if (type == XA_CARDINAL && format == 32 && n == 4) {
        const long* e = reinterpret_cast<const long*>(data);  // left, right, top, bottom
        frame.left -= static_cast<int>(e[0]);
        frame.right += static_cast<int>(e[1]);
        frame.top -= static_cast<int>(e[2]);
        frame.bottom += static_cast<int>(e[3]);
      }
      XFree(data);
    }
  }
  switch (region) {
    case WindowRegion::Content:
    case WindowRegion::GlobalPort:
      b = content;
      return true;
    case WindowRegion::Structure:
      b = frame;
      return true;
    case WindowRegion::TitleBar:
      b = frame;
      b.bottom = content.top;
      return true;
  }
  lastErr = "unknown window region";
  return false;
}

void disposeWindow(Window* w) {
  if (w == nullptr) return;
  if (w->ctx && w->endCtx) w->endCtx(&w->port, w->ctx);
  destroyXSide(w);
  cairo_surface_destroy(w->image);
  dispose(w);
}

std::string lastError() { return lastErr; }

// ---- what a drawing context uses -------------------------------------------

bool portImage(Port* port, PortImage& p) {
  if (port == nullptr || port->win == nullptr) return false;
  Window* w = port->win;
  p.win = w;
  p.image = w->image;
  p.width = w->width;
  p.height = w->height;
  p.onScreen = w->xwin != 0;
  p.ctx = w->ctx;
  return true;
}

void setPortContext(Port* port, Context* ctx, void (*end)(Port*, Context*)) {
  if (port == nullptr || port->win == nullptr) return;
  port->win->ctx = ctx;
  port->win->endCtx = end;
}

void showImageRect(Window* w, int x0, int y0, int x1, int y1) {
  if (!onDisplay(w)) return;
  putImage(w, x0, y0, x1 - x0, y1 - y0);
  if (!displayUsable()) return;
  XClearArea(xdisplay.dpy, w->xwin, x0, y0, x1 - x0, y1 - y0, False);
  XFlush(xdisplay.dpy);
  drainEvents();
}

cairo_surface_t* whiteImage(int width, int height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    lastErr = std::string("cannot create the window's image: ") +
              cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

void setLastError(const std::string& text) { lastErr = text; }

void noteLive(int delta) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(releaseAtExit);
  }
  liveObjects += delta;
}

// ---- headless mode and inspection (x11_window_testing.h) ------------------

void useHeadlessScreen(const Rect& screen) {
  headless = true;
  headlessScreen = screen;
}

void useDisplay() { headless = false; }

const std::string& windowTitle(Window* w) {
  static const std::string none;
  return w ? w->title : none;
}

bool windowShown(Window* w) { return w && w->shown; }

bool grabWindow(Window* w, std::vector<uint32_t>& pixels, int& width, int& height) {
  if (!onDisplay(w)) return false;
  XSync(xdisplay.dpy, False);
  XImage* im = XGetImage(xdisplay.dpy, w->xwin, 0, 0, w->width, w->height, AllPlanes, ZPixmap);
  if (im == nullptr) return false;
  width = w->width;
  height = w->height;
  pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned long p = XGetPixel(im, x, y);
      // Each component scaled to 0..255 of its mask.
      const auto r = static_cast<uint32_t>((p & im->red_mask) * 255 / im->red_mask);
      const auto g = static_cast<uint32_t>((p & im->green_mask) * 255 / im->green_mask);
      const auto b = static_cast<uint32_t>((p & im->blue_mask) * 255 / im->blue_mask);
      pixels[static_cast<size_t>(y) * width + x] = (r << 16) | (g << 8) | b;
    }
  XDestroyImage(im);
  return true;
}

}  // namespace xc

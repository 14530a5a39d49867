// The screen driver's window system and drawing context on Xlib and Cairo:
// windows with their backing image, drawing contexts, events and the
// texts recorded for tests.
#include "device_screen/x11_cairo.h"
#include "device_screen/x11_cairo_testing.h"

#include <cairo.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace xc {

namespace {

// Unicode code points of the Mac OS Roman bytes 0x80 to 0xFF.
const uint16_t kMacRomanHigh[128] = {
    0x00C4, 0x00C5, 0x00C7, 0x00C9, 0x00D1, 0x00D6, 0x00DC, 0x00E1, 0x00E0, 0x00E2, 0x00E4,
    0x00E3, 0x00E5, 0x00E7, 0x00E9, 0x00E8, 0x00EA, 0x00EB, 0x00ED, 0x00EC, 0x00EE, 0x00EF,
    0x00F1, 0x00F3, 0x00F2, 0x00F4, 0x00F6, 0x00F5, 0x00FA, 0x00F9, 0x00FB, 0x00FC, 0x2020,
    0x00B0, 0x00A2, 0x00A3, 0x00A7, 0x2022, 0x00B6, 0x00DF, 0x00AE, 0x00A9, 0x2122, 0x00B4,
    0x00A8, 0x2260, 0x00C6, 0x00D8, 0x221E, 0x00B1, 0x2264, 0x2265, 0x00A5, 0x00B5, 0x2202,
    0x2211, 0x220F, 0x03C0, 0x222B, 0x00AA, 0x00BA, 0x03A9, 0x00E6, 0x00F8, 0x00BF, 0x00A1,
    0x00AC, 0x221A, 0x0192, 0x2248, 0x2206, 0x00AB, 0x00BB, 0x2026, 0x00A0, 0x00C0, 0x00C3,
    0x00D5, 0x0152, 0x0153, 0x2013, 0x2014, 0x201C, 0x201D, 0x2018, 0x2019, 0x00F7, 0x25CA,
    0x00FF, 0x0178, 0x2044, 0x20AC, 0x2039, 0x203A, 0xFB01, 0xFB02, 0x2021, 0x00B7, 0x201A,
    0x201E, 0x2030, 0x00C2, 0x00CA, 0x00C1, 0x00CB, 0x00C8, 0x00CD, 0x00CE, 0x00CF, 0x00CC,
    0x00D3, 0x00D4, 0xF8FF, 0x00D2, 0x00DA, 0x00DB, 0x00D9, 0x0131, 0x02C6, 0x02DC, 0x00AF,
    0x02D8, 0x02D9, 0x02DA, 0x00B8, 0x02DD, 0x02DB, 0x02C7};

// Encodes one code point as UTF-8 in one, two or three bytes; three is the most it writes, which
// covers every value below 0x10000. For example, 0xE9 is below 0x800, so it becomes
// 0xC0|(0xE9>>6)=0xC3 followed by 0x80|(0xE9&0x3F)=0xA9.
void appendUtf8(std::string& s, uint32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Every coordinate, size and colour passed in is tested with this, and a non-finite value makes
// the call do nothing.
bool finite(double v) { return std::isfinite(v); }

// ---- the X display -------------------------------------------------------

struct XState {
  // The one connection shared by every window; atoms are interned once when it opens and are valid
  // only for this dpy.
  Display* dpy = nullptr;
  std::string name;   // the DISPLAY it was opened on
  bool lost = false;  // the connection broke: never touch dpy again
  Atom wmProtocols = 0, wmDelete = 0, motifHints = 0, frameExtents = 0, netWmName = 0,
       utf8String = 0;
};
// The single process-wide connection state read and replaced by openDisplay, the error handlers
// and every X call in this file.
XState xdisplay;

// When set, new windows get only a backing image and no X window, and getScreenBits reports
// headlessScreen.
bool headless = false;
Rect headlessScreen;
// Text of the last failure, returned by lastError; callers clear it before an X request and XSync
// afterwards so that an asynchronous X error shows up here.
std::string lastErr;

// Xlib calls this for protocol errors instead of ending the program; it only records the text, and
// reads it from the server only while the connection is still usable.
int onXError(Display*, XErrorEvent* e) {
  char text[256] = {0};
  if (xdisplay.dpy && !xdisplay.lost)
    XGetErrorText(xdisplay.dpy, e->error_code, text, sizeof text - 1);
  lastErr = std::string("X11 error: ") + text;
  return 0;
}

// Marks the connection lost so that every later call avoids it; the exit handler set in
// openDisplay keeps Xlib from ending the process.
int onXIOError(Display*) {
  xdisplay.lost = true;
  lastErr = "the connection to the X11 display was lost";
  return 0;
}

// Called instead of ending the process when the connection breaks.
void onXIOErrorExit(Display*, void*) { xdisplay.lost = true; }

// Every X call in this file is guarded by this or by onDisplay, since a lost connection must not
// be touched again.
bool displayUsable() { return xdisplay.dpy != nullptr && !xdisplay.lost; }

// Connections that broke: never used or closed again, but kept in reach
// (the list itself is never destroyed).
std::vector<Display*>& brokenDisplays = *new std::vector<Display*>;

// Windows and contexts not yet disposed of.
int liveObjects = 0;

// At the end of the program, with every window closed: the connection is
// closed and the font caches of Cairo and fontconfig are released.
void releaseAtExit() {
  // Runs only when every window and context has been disposed of, because Cairo's static data and
  // fontconfig must not be released while surfaces still use them.
  if (liveObjects != 0) return;
  if (displayUsable()) XCloseDisplay(xdisplay.dpy);
  xdisplay = XState();
  cairo_debug_reset_static_data();
  FcFini();
}

// Counts windows and contexts; the first call also registers releaseAtExit, so it is registered
// once and only if an object was ever made.
void noteLive(int delta) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(releaseAtExit);
  }
  liveObjects += delta;
}

// Returns true with xdisplay usable, reopening as needed: a lost connection is parked in
// brokenDisplays, a changed DISPLAY closes the old connection, and only then is a new one opened.
bool openDisplay() {
  // The sync makes Xlib notice a dead connection now, so the IO error handler sets lost before the
  // checks below.
  if (xdisplay.dpy && !xdisplay.lost) XSync(xdisplay.dpy, False);  // is the connection still there?
  if (xdisplay.dpy && xdisplay.lost) {
    brokenDisplays.push_back(xdisplay.dpy);
    xdisplay = XState();
  }
  // DISPLAY is read on each call, so setting it to another display between calls moves new windows
  // to that display.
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
  // The handlers are installed before XOpenDisplay so that errors during the open are recorded
  // rather than ending the program.
  XSetErrorHandler(onXError);
  XSetIOErrorHandler(onXIOError);
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) {
    lastErr = std::string("cannot open the X11 display \"") + name + "\"";
    return false;
  }
  // Only a SIGPIPE left at its default is ignored; a handler the program installed itself stays in
  // place.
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
  // lost is rechecked on every pass because reading an event can break the connection.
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

// A window with its white RGB24 backing image; in headless mode xwin, pixmap and gc stay empty and
// only the image is drawn on.
struct Window {
  // The requested rectangle in screen coordinates, y growing downwards; width and height are
  // right-left and bottom-top.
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
  // The one context handed out by beginContext for this window, or null; it is reused until
  // endContext.
  Context* ctx = nullptr;
};

// Drawing state kept beside Cairo's: colours, width and font are stored here so they can be read
// back and reapplied, since Cairo holds only a single source.
struct Context {
  cairo_t* cr = nullptr;
  Window* win = nullptr;  // null for a plain image context
  cairo_surface_t* image = nullptr;
  int width = 0, height = 0;
  double fill[4] = {0, 0, 0, 1};
  double stroke[4] = {0, 0, 0, 1};
  double lineWidth = 1.0;
  bool antialias = true;
  TextDrawingMode textMode = TextDrawingMode::Fill;
  // Text position in the caller's coordinates, where y grows upwards from the bottom edge; flipY
  // converts it when drawing.
  double tx = 0, ty = 0;
  double fontSize = 12.0;
  FontFace face{"sans-serif", 0, 0};
  // When positive, the advance per byte in ems, used instead of the measured text width.
  double fixedAdvance = 0;
  bool recordTexts = false;  // off-screen contexts keep a list of their texts
  std::vector<DrawnText> texts;
  // Region changed since the window last showed it (Cairo pixels).
  bool dirty = false;
  // Bounding box of the changed area in Cairo coordinates, valid only while dirty is set; present
  // copies just this box to the window.
  double dx0 = 0, dy0 = 0, dx1 = 0, dy1 = 0;
};

namespace {

// True for a window shown on the display the program is connected to.
bool onDisplay(const Window* w) {
  return w != nullptr && w->xwin != 0 && displayUsable() && w->dpy == xdisplay.dpy;
}

// Deletes a window or context and takes it off the live count, which may let releaseAtExit run at
// exit.
template <class T>
void dispose(T* p) {
  delete p;
  noteLive(-1);
}

// Turns the caller's y-up coordinate into Cairo's y-down one: with height 200, y=50 becomes 150.
double flipY(const Context* c, double y) { return c->height - y; }

// Grows the dirty box to cover a drawn area plus a 2-pixel margin for antialiased edges;
// non-finite extents are ignored and reversed corners are ordered first.
void markDirty(Context* c, double x0, double y0, double x1, double y1) {
  if (!(finite(x0) && finite(y0) && finite(x1) && finite(y1))) return;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  // For example, stroke extents (10,20)-(30,40) give (8,18)-(32,42); a second area (50,5)-(60,10)
  // widens the box to (8,3)-(62,42).
  const double m = 2.0;
  x0 -= m, y0 -= m, x1 += m, y1 += m;
  if (!c->dirty) {
    c->dirty = true;
    c->dx0 = x0, c->dy0 = y0, c->dx1 = x1, c->dy1 = y1;
  } else {
    c->dx0 = std::min(c->dx0, x0), c->dy0 = std::min(c->dy0, y0);
    c->dx1 = std::max(c->dx1, x1), c->dy1 = std::max(c->dy1, y1);
  }
}

void markAll(Context* c) { markDirty(c, 0, 0, c->width, c->height); }

// The colour of a pixel of the backing image as a pixel of the display.
unsigned long displayPixel(const Visual* v, uint32_t rgb) {
  // Scales an 8-bit channel to the bit field of a mask with rounding: for mask 0xF800, shift is 11
  // and max 31, so 128 becomes (128*31+127)/255=16 and then 16<<11.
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
  // Fast path for the common 24-bit visual whose masks match Cairo's RGB24 layout.
  if (depth == 24 && v->red_mask == 0xFF0000 && v->green_mask == 0xFF00 && v->blue_mask == 0xFF) {
    // The image's own pixels are the display's: send them as they are.
    XImage im{};
    im.width = w->width;
    im.height = w->height;
    im.format = ZPixmap;
    // The XImage describes the whole backing image and borrows Cairo's memory, so XPutImage copies
    // the subrectangle starting at source x0,y0.
    im.data = reinterpret_cast<char*>(data);
    const uint32_t one = 1;
    // Cairo stores each pixel as a native-endian 32-bit word, so the image's byte order is the
    // host's.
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
  // This image is only width by height, so it is filled from the matching part of the backing
  // image and sent from source 0,0.
  im->data = static_cast<char*>(std::malloc(static_cast<size_t>(im->bytes_per_line) * height));
  if (im->data != nullptr) {
    for (int y = 0; y < height; ++y) {
      // The top byte of an RGB24 pixel is unused, hence the mask before conversion.
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data + (y0 + y) * stride) + x0;
      for (int x = 0; x < width; ++x) XPutPixel(im, x, y, displayPixel(v, row[x] & 0xFFFFFF));
    }
    // The destination is the window's background pixmap, not the window; present then repaints the
    // window from it.
    XPutImage(d, w->pixmap, w->gc, im, 0, 0, x0, y0, width, height);
  }
  XDestroyImage(im);
}

// Copies the changed part of the backing image to the window.
void present(Context* c) {
  // Copies the dirty box to the window and always leaves dirty cleared; for headless and image
  // contexts that is all it does.
  if (c == nullptr) return;
  // Flushing makes pending Cairo drawing land in the pixel data before it is read.
  cairo_surface_flush(c->image);
  Window* w = c->win;
  if (!onDisplay(w) || !c->dirty) {
    c->dirty = false;
    return;
  }
  // The box is widened to whole pixels and clipped to the window: dx0=-1.5 floors to -2 and clamps
  // to 0, and dx1=640.2 on a 640-wide window ceils to 641 and clamps to 640.
  int x0 = std::max(0, static_cast<int>(std::floor(c->dx0)));
  int y0 = std::max(0, static_cast<int>(std::floor(c->dy0)));
  int x1 = std::min(w->width, static_cast<int>(std::ceil(c->dx1)));
  int y1 = std::min(w->height, static_cast<int>(std::ceil(c->dy1)));
  c->dirty = false;
  if (x1 <= x0 || y1 <= y0) return;
  putImage(w, x0, y0, x1 - x0, y1 - y0);
  if (!displayUsable()) return;
  // Clearing the area without exposures makes the server repaint it from the background pixmap
  // that putImage just updated.
  XClearArea(xdisplay.dpy, w->xwin, x0, y0, x1 - x0, y1 - y0, False);
  XFlush(xdisplay.dpy);
  drainEvents();
}

void setSource(Context* c, const double rgba[4]) {
  cairo_set_source_rgba(c->cr, rgba[0], rgba[1], rgba[2], rgba[3]);
}

void applyAntialias(Context* c) {
  // Applied both to shapes and, through font options, to text, so one flag controls both.
  cairo_set_antialias(c->cr, c->antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_t* fo = cairo_font_options_create();
  // Text widths must not depend on the pixel grid.
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fo, c->antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(c->cr, fo);
  cairo_font_options_destroy(fo);
}

void applyFace(Context* c) {
  // face.slant 1 selects italic and 2 oblique, any other value upright; any nonzero weight selects
  // bold. These are the codes fontFaceFor produces.
  cairo_font_slant_t slant = c->face.slant == 1   ? CAIRO_FONT_SLANT_ITALIC
                             : c->face.slant == 2 ? CAIRO_FONT_SLANT_OBLIQUE
                                                  : CAIRO_FONT_SLANT_NORMAL;
  cairo_select_font_face(c->cr, c->face.family.c_str(), slant,
                         c->face.weight ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(c->cr, c->fontSize);
}

Context* newContext(cairo_surface_t* image, int width, int height, Window* win) {
  cairo_t* cr = cairo_create(image);
  // A failed cairo_create still returns an object that must be destroyed, which is done before
  // returning null.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    lastErr = std::string("cannot create a drawing context: ") +
              cairo_status_to_string(cairo_status(cr));
    cairo_destroy(cr);
    return nullptr;
  }
  Context* c = new Context;
  noteLive(1);
  c->cr = cr;
  c->win = win;
  c->image = image;
  c->width = width;
  c->height = height;
  // Contexts with no X window record their texts so tests can inspect them; a window on the
  // display does not.
  c->recordTexts = win == nullptr || win->xwin == 0;
  cairo_set_line_width(cr, c->lineWidth);
  // Cairo's state is set from the Context defaults so the stored fields and Cairo agree from the
  // start.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  applyAntialias(c);
  applyFace(c);
  return c;
}

// Returns a new RGB24 surface painted white, or null with lastErr set; the caller owns it.
cairo_surface_t* whiteImage(int width, int height) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    lastErr = std::string("cannot create the window's image: ") +
              cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    return nullptr;
  }
  cairo_t* cr = cairo_create(s);
  // Painted white so a new window and a new image context both start as a white page.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return s;
}

// Runs a drawing that makes a path of its own, keeping the pending path.
template <class F>
void withOwnPath(Context* c, F draw) {
  // Saves the path being built so that rectangle and text drawing, which need their own path, do
  // not consume or extend it.
  cairo_path_t* saved = cairo_copy_path(c->cr);
  cairo_new_path(c->cr);
  draw();
  cairo_new_path(c->cr);
  // Only a successfully copied path is put back; otherwise the context is left with an empty path.
  if (saved->status == CAIRO_STATUS_SUCCESS) cairo_append_path(c->cr, saved);
  cairo_path_destroy(saved);
}

void strokeNow(Context* c) {
  double x0, y0, x1, y1;
  // The extents are taken before stroking because cairo_stroke clears the path.
  cairo_stroke_extents(c->cr, &x0, &y0, &x1, &y1);
  markDirty(c, x0, y0, x1, y1);
  setSource(c, c->stroke);
  cairo_stroke(c->cr);
}

::Window createXWindow(Window* w) {
  Display* d = xdisplay.dpy;
  int scr = DefaultScreen(d);
  ::Window root = RootWindow(d, scr);
  ::Window xw = XCreateSimpleWindow(d, root, w->content.left, w->content.top, w->width, w->height,
                                    0, BlackPixel(d, scr), WhitePixel(d, scr));
  // Only structure events are asked for: the window is repainted by the server from its background
  // pixmap, so expose handling is not needed, and MapNotify is what showWindow waits for.
  XSelectInput(d, xw, StructureNotifyMask);
  // Registering WM_DELETE_WINDOW makes a window manager send a close request as a message, which
  // drainEvents then drops, instead of removing the window.
  XSetWMProtocols(d, xw, &xdisplay.wmDelete, 1);
  // Fixed size at the requested place.
  XSizeHints* hints = XAllocSizeHints();
  if (hints) {
    // Equal minimum and maximum sizes keep the window at its requested size.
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
  // The pixmap has the window's size and the screen's default depth, matching what putImage draws
  // with.
  w->pixmap = XCreatePixmap(d, xw, w->width, w->height, depth);
  w->gc = XCreateGC(d, w->pixmap, 0, nullptr);
  w->dpy = d;
  // With the pixmap as background the server redraws the window itself after it is uncovered.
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
  // Headless mode returns the rectangle given to useHeadlessScreen without touching X.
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
  // For example, content (0,0,0,100) gives width 0 and is rejected before anything is allocated.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
    lastErr = "the window rectangle is empty or too large";
    return nullptr;
  }
  // The image comes first so that headless windows need nothing else; each later failure frees the
  // image and the window in reverse order.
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
    // putImage and displayPixel handle only true-colour visuals, so other displays are refused.
    if (DefaultVisual(xdisplay.dpy, DefaultScreen(xdisplay.dpy))->c_class != TrueColor) {
      lastErr = "the X11 display has no true-colour visual";
      cairo_surface_destroy(image);
      dispose(w);
      return nullptr;
    }
    // Cleared before creation and checked after XSync, so an X error raised by any creation
    // request fails the whole window.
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
    Context tmp;
    // A temporary Context carrying only image, window and size is enough for markAll and present,
    // which copy the white image into the new pixmap.
    tmp.image = image;
    tmp.win = w;
    tmp.width = width;
    tmp.height = height;
    markAll(&tmp);
    present(&tmp);
  }
  return w;
}

void setWindowTitle(Window* w, const std::string& title) {
  if (w == nullptr) return;
  w->title = title;
  if (!onDisplay(w)) return;
  // WM_NAME gets a printable-ASCII copy, each other byte becoming '?', while _NET_WM_NAME gets the
  // full title converted from Mac Roman to UTF-8.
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
  // Polls every 5 ms for up to two seconds; if MapNotify never arrives the call returns anyway and
  // bounds may still be read.
  while (displayUsable() && std::chrono::steady_clock::now() < until) {
    if (XCheckTypedWindowEvent(xdisplay.dpy, w->xwin, MapNotify, &ev)) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  drainEvents();
}

// Nothing to do: a port already refers to its window.
void setPortWindowPort(Window*) {}

Port* getWindowPort(Window* w) { return w ? &w->port : nullptr; }

bool getWindowBounds(Window* w, WindowRegion region, Rect& b) {
  if (w == nullptr) {
    lastErr = "no window";
    return false;
  }
  // Without an X window the stored content rectangle is reported, and the frame equals it.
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
    // The geometry gives the size and the translation gives the window's origin on the root;
    // lastErr was cleared above so an X error from either call is reported.
    if (!XGetGeometry(xdisplay.dpy, w->xwin, &r, &gx, &gy, &gw, &gh, &bw, &depth) ||
        !XTranslateCoordinates(xdisplay.dpy, w->xwin, root, 0, 0, &x, &y, &child) ||
        xdisplay.lost) {
      if (lastErr.empty()) lastErr = "cannot read the window's bounds";
      return false;
    }
    // The content rectangle now reflects where the window actually is, which may differ from where
    // it was asked to be.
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
      // Xlib returns format-32 properties as an array of long, which is why the data is read as
      // long.
      if (type == XA_CARDINAL && format == 32 && n == 4) {
        const long* e = reinterpret_cast<const long*>(data);  // left, right, top, bottom
        // For content (100,50)-(300,250) and extents 1,1,24,1, the frame becomes
        // (99,26)-(301,251).
        frame.left -= static_cast<int>(e[0]);
        frame.right += static_cast<int>(e[1]);
        frame.top -= static_cast<int>(e[2]);
        frame.bottom += static_cast<int>(e[3]);
      }
      XFree(data);
    }
  }
  // GlobalPort is reported the same as Content; an enum value not listed falls through to the
  // error below.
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
      // The title bar is the part of the frame above the content; with the example above it runs
      // from 26 to 50.
      b.bottom = content.top;
      return true;
  }
  lastErr = "unknown window region";
  return false;
}

Context* beginContext(Port* port) {
  if (port == nullptr || port->win == nullptr) {
    lastErr = "no window port";
    return nullptr;
  }
  Window* w = port->win;
  // Repeated calls return the same context, so a window has at most one context until endContext.
  if (w->ctx) return w->ctx;
  w->ctx = newContext(w->image, w->width, w->height, w);
  return w->ctx;
}

void endContext(Port* port, Context* c) {
  if (c == nullptr) return;
  // Presenting before destruction makes the last drawing visible on the window.
  present(c);
  // The window's slot is cleared only when it holds this very context, so the next beginContext
  // creates a fresh one.
  if (port && port->win && port->win->ctx == c) port->win->ctx = nullptr;
  cairo_destroy(c->cr);
  dispose(c);
}

void disposeWindow(Window* w) {
  if (w == nullptr) return;
  // The context goes first because presenting it needs the X window and the image that are freed
  // next.
  if (w->ctx) endContext(&w->port, w->ctx);
  destroyXSide(w);
  cairo_surface_destroy(w->image);
  dispose(w);
}

std::string lastError() { return lastErr; }

// ---- drawing context -------------------------------------------------------

void setShouldAntialias(Context* c, bool on) {
  if (c == nullptr) return;
  c->antialias = on;
  applyAntialias(c);
}

void flush(Context* c) { present(c); }

void synchronize(Context* c) { present(c); }

void clearRect(Context* c, double x, double y, double width, double height) {
  if (c == nullptr || !(finite(x) && finite(y) && finite(width) && finite(height))) return;
  withOwnPath(c, [&] {
    // Save and restore put the operator back after clearing, so later fills paint normally.
    cairo_save(c->cr);
    cairo_set_operator(c->cr, CAIRO_OPERATOR_CLEAR);
    // The rectangle's y is its lower edge in y-up coordinates: with height 200, y=50 and h=30 it
    // covers Cairo rows 120 to 150.
    cairo_rectangle(c->cr, x, flipY(c, y) - height, width, height);
    cairo_fill(c->cr);
    cairo_restore(c->cr);
  });
  markDirty(c, x, flipY(c, y) - height, x + width, flipY(c, y));
}

void fillRect(Context* c, double x, double y, double width, double height) {
  if (c == nullptr || !(finite(x) && finite(y) && finite(width) && finite(height))) return;
  withOwnPath(c, [&] {
    setSource(c, c->fill);
    cairo_rectangle(c->cr, x, flipY(c, y) - height, width, height);
    cairo_fill(c->cr);
  });
  markDirty(c, x, flipY(c, y) - height, x + width, flipY(c, y));
}

namespace {
void setColor(double dst[4], double r, double g, double b, double a) {
  if (!(finite(r) && finite(g) && finite(b) && finite(a))) return;
  // A colour with any non-finite component is ignored whole; finite components are clamped, so 1.5
  // becomes 1.0 and -0.2 becomes 0.0.
  dst[0] = std::clamp(r, 0.0, 1.0);
  dst[1] = std::clamp(g, 0.0, 1.0);
  dst[2] = std::clamp(b, 0.0, 1.0);
  dst[3] = std::clamp(a, 0.0, 1.0);
}
}  // namespace

void setRGBFillColor(Context* c, double r, double g, double b, double a) {
  if (c) setColor(c->fill, r, g, b, a);
}

void fillColor(Context* c, double rgba[4]) {
  for (int i = 0; i < 4; ++i) rgba[i] = c ? c->fill[i] : 0.0;
}

void setRGBStrokeColor(Context* c, double r, double g, double b, double a) {
  if (c) setColor(c->stroke, r, g, b, a);
}

void setLineWidth(Context* c, double width) {
  // A width of zero is accepted; negative or non-finite widths leave the old width in place.
  if (c == nullptr || !finite(width) || width < 0) return;
  c->lineWidth = width;
  cairo_set_line_width(c->cr, width);
}

void beginPath(Context* c) {
  if (c) cairo_new_path(c->cr);
}

void moveToPoint(Context* c, double x, double y) {
  if (c && finite(x) && finite(y)) cairo_move_to(c->cr, x, flipY(c, y));
}

void addLineToPoint(Context* c, double x, double y) {
  if (c && finite(x) && finite(y)) cairo_line_to(c->cr, x, flipY(c, y));
}

void closePath(Context* c) {
  if (c) cairo_close_path(c->cr);
}

void strokePath(Context* c) {
  if (c) strokeNow(c);
}

void drawPath(Context* c, PathDrawingMode mode) {
  if (c == nullptr) return;
  // FillStroke fills with cairo_fill_preserve so that the stroke below uses the same path; every
  // other mode only strokes.
  if (mode == PathDrawingMode::FillStroke) {
    double x0, y0, x1, y1;
    cairo_fill_extents(c->cr, &x0, &y0, &x1, &y1);
    markDirty(c, x0, y0, x1, y1);
    setSource(c, c->fill);
    cairo_fill_preserve(c->cr);
  }
  // Stroking also clears the path, so each drawPath consumes the current path.
  strokeNow(c);
}

void setTextDrawingMode(Context* c, TextDrawingMode mode) {
  if (c) c->textMode = mode;
}

void setTextPosition(Context* c, double x, double y) {
  if (c == nullptr || !finite(x) || !finite(y)) return;
  c->tx = x;
  c->ty = y;
}

void getTextPosition(Context* c, double& x, double& y) {
  x = c ? c->tx : 0.0;
  y = c ? c->ty : 0.0;
}

void showText(Context* c, const char* bytes, size_t n) {
  if (c == nullptr || bytes == nullptr || n == 0) return;
  std::string utf8 = macRomanToUtf8(bytes, n);
  cairo_text_extents_t ext;
  cairo_text_extents(c->cr, utf8.c_str(), &ext);
  double ax = ext.x_advance, ay = ext.y_advance;
  if (c->fixedAdvance > 0) {
    // For example, 0.6 em at 12 points over 5 bytes advances 0.6*12*5=36, whatever the font
    // measures.
    ax = c->fixedAdvance * c->fontSize * static_cast<double>(n);
    ay = 0;
  }
  if (c->textMode == TextDrawingMode::Fill) {
    const double x = c->tx, y = flipY(c, c->ty);
    withOwnPath(c, [&] {
      setSource(c, c->fill);
      cairo_move_to(c->cr, x, y);
      cairo_show_text(c->cr, utf8.c_str());
    });
    markDirty(c, x + ext.x_bearing, y + ext.y_bearing, x + ext.x_bearing + ext.width,
              y + ext.y_bearing + ext.height);
    // The recorded position is the caller's y-up position and the text is already in UTF-8.
    if (c->recordTexts) c->texts.push_back(DrawnText{c->tx, c->ty, utf8, c->fontSize, c->face});
  }
  // The position advances in every text mode, including those that draw nothing, so following text
  // still lands where it would have.
  c->tx += ax;
  c->ty -= ay;  // Cairo's y advance points down
}

void showTextAtPoint(Context* c, double x, double y, const char* bytes, size_t n) {
  setTextPosition(c, x, y);
  showText(c, bytes, n);
}

void setFontSize(Context* c, double size) {
  if (c == nullptr || !finite(size) || size <= 0) return;
  c->fontSize = size;
  cairo_set_font_size(c->cr, size);
}

void selectFont(Context* c, const std::string& name, double size) {
  if (c == nullptr) return;
  c->face = fontFaceFor(name);
  if (finite(size) && size > 0) c->fontSize = size;
  applyFace(c);
}

// ---- helpers -----------------------------------------------------------------

std::string macRomanToUtf8(const char* bytes, size_t n) {
  std::string s;
  // n+n/2 bytes are reserved because ASCII bytes stay one byte and high bytes grow to two or
  // three.
  s.reserve(n + n / 2);
  for (size_t i = 0; i < n; ++i) {
    unsigned char b = static_cast<unsigned char>(bytes[i]);
    // Bytes 0x80 and up go through kMacRomanHigh, control bytes and 0x7F become '?', and the rest
    // are copied as they are.
    if (b >= 0x80)
      appendUtf8(s, kMacRomanHigh[b - 0x80]);
    else if (b < 0x20 || b == 0x7F)
      s += '?';
    else
      s += static_cast<char>(b);
  }
  return s;
}

FontFace fontFaceFor(const std::string& name) {
  FontFace f;
  std::string base = name, style;
  size_t dash = name.find('-');
  if (dash != std::string::npos) {
    base = name.substr(0, dash);
    style = name.substr(dash + 1);
  }
  if (base == "Geneva")
    f.family = "sans-serif";
  else if (base == "Times")
    f.family = "Times";
  else
    f.family = base;  // Helvetica, Courier and any other family known to fontconfig
  // The style part after the first dash is searched for substrings: "Times-BoldItalic" gives
  // family Times, weight 1 and slant 1.
  if (style.find("Bold") != std::string::npos) f.weight = 1;
  if (style.find("Italic") != std::string::npos) f.slant = 1;
  // Tested after Italic, so a style naming both ends up oblique (slant 2).
  if (style.find("Oblique") != std::string::npos) f.slant = 2;
  return f;
}

// ---- headless mode and inspection (x11_cairo_testing.h) ------------------

void useHeadlessScreen(const Rect& screen) {
  // Affects only windows created afterwards; windows already on the display keep their X side.
  headless = true;
  headlessScreen = screen;
}

void useDisplay() { headless = false; }

Context* createImageContext(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  cairo_surface_t* image = whiteImage(width, height);
  if (image == nullptr) return nullptr;
  Context* c = newContext(image, width, height, nullptr);
  if (c == nullptr) cairo_surface_destroy(image);
  return c;
}

void destroyImageContext(Context* c) {
  // Window contexts are refused here; they are released by endContext or disposeWindow, which also
  // clear the window's slot.
  if (c == nullptr || c->win != nullptr) return;
  cairo_surface_t* image = c->image;
  cairo_destroy(c->cr);
  dispose(c);
  // The surface is destroyed last, after the Cairo context and the Context that referred to it.
  cairo_surface_destroy(image);
}

void setFixedTextAdvance(Context* c, double em) {
  if (c) c->fixedAdvance = em;
}

const std::vector<DrawnText>& drawnTexts(Context* c) {
  static const std::vector<DrawnText> none;
  return c ? c->texts : none;
}

void clearDrawnTexts(Context* c) {
  if (c) c->texts.clear();
}

double lineWidth(Context* c) { return c ? c->lineWidth : 0.0; }
double fontSize(Context* c) { return c ? c->fontSize : 0.0; }
bool antialias(Context* c) { return c ? c->antialias : false; }
const FontFace* currentFace(Context* c) { return c ? &c->face : nullptr; }

void strokeColor(Context* c, double rgba[4]) {
  for (int i = 0; i < 4; ++i) rgba[i] = c ? c->stroke[i] : 0.0;
}

int imageWidth(Context* c) { return c ? c->width : 0; }
int imageHeight(Context* c) { return c ? c->height : 0; }

uint32_t pixel(Context* c, int x, int y) {
  if (c == nullptr) return 0xFFFFFFFFu;
  // y counts from the bottom: on a 100-pixel-high image y=0 reads row 99 and y=99 reads row 0.
  int row = c->height - 1 - y;  // the pixel whose lower edge is at y
  // Out-of-range and null requests return 0xFFFFFFFF, which no in-range result can equal because
  // real pixels are masked to 24 bits.
  if (x < 0 || x >= c->width || row < 0 || row >= c->height) return 0xFFFFFFFFu;
  cairo_surface_flush(c->image);
  const unsigned char* data = cairo_image_surface_get_data(c->image);
  int stride = cairo_image_surface_get_stride(c->image);
  uint32_t v = *reinterpret_cast<const uint32_t*>(data + row * stride + 4 * x);
  return v & 0xFFFFFFu;
}

const std::string& windowTitle(Window* w) {
  static const std::string none;
  return w ? w->title : none;
}

bool windowShown(Window* w) { return w && w->shown; }

bool grabWindow(Window* w, std::vector<uint32_t>& pixels, int& width, int& height) {
  if (!onDisplay(w)) return false;
  XSync(xdisplay.dpy, False);
  // Reads what the server shows for the window, after XSync so that earlier drawing requests have
  // been processed.
  XImage* im = XGetImage(xdisplay.dpy, w->xwin, 0, 0, w->width, w->height, AllPlanes, ZPixmap);
  if (im == nullptr) return false;
  width = w->width;
  height = w->height;
  pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned long p = XGetPixel(im, x, y);
      // Each channel is scaled from its mask to 0..255: with red mask 0xFF0000, a masked value of
      // 0x800000 gives 0x800000*255/0xFF0000=128.
      uint32_t r = (p & im->red_mask) * 255 / im->red_mask;
      uint32_t g = (p & im->green_mask) * 255 / im->green_mask;
      uint32_t b = (p & im->blue_mask) * 255 / im->blue_mask;
      pixels[static_cast<size_t>(y) * width + x] = (r << 16) | (g << 8) | b;
    }
  XDestroyImage(im);
  return true;
}

}  // namespace xc

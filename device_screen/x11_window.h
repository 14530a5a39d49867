// The screen driver's window system, on Xlib: the plot window with the
// off-screen image it is drawn in, its port, its bounds, and the connection
// to the X display.
//
// Rectangles of the window system are in global screen pixels, y growing
// downward.
//
// Every window is backed by an off-screen image surface: all drawing goes
// there (through a drawing context, device_screen/cairo_context.h), and the
// parts that changed are copied to a pixmap that is the window's background,
// so the X server repaints the window by itself and the program needs no
// event loop. A window manager's close request is ignored (the window closes
// when the plot closes), and a lost connection to the display never ends the
// program: the window then simply stops showing.
//
// The tests put the window system in headless mode, where windows are only
// their image surfaces on a screen of given bounds
// (device_screen/x11_window_testing.h).
//
// Every operation accepts a null window or port and then does nothing, so a
// caller that failed to open a window can go on safely.
#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace xc {

struct Rect {
  int32_t top = 0, left = 0, bottom = 0, right = 0;
};

// Regions of a window whose bounds can be read.
enum class WindowRegion : int32_t { TitleBar = 0, Structure = 32, Content = 33, GlobalPort = 40 };

struct Window;
struct Port;
struct Context;

// Bounds of the main screen. False when no display can be reached
// (lastError() says why).
bool getScreenBits(Rect& bounds);
// A document window with a collapse box only (no close, zoom or resize
// box) whose content has the given global rectangle. Null on failure.
Window* createNewWindow(const Rect& content);
void setWindowTitle(Window* w, const std::string& title);
void showWindow(Window* w);
void setPortWindowPort(Window* w);
Port* getWindowPort(Window* w);
// Bounds of a region of the window in global pixels; false on failure.
bool getWindowBounds(Window* w, WindowRegion region, Rect& bounds);
// Closes the window; a drawing context still on its port is ended first.
void disposeWindow(Window* w);
// Text of the last failure of the window system (or of a drawing context).
std::string lastError();

// ---- what a drawing context uses of the window system ---------------------

// The image a port's window is drawn in, and the context on that port.
struct PortImage {
  Window* win = nullptr;
  cairo_surface_t* image = nullptr;
  int width = 0, height = 0;
  bool onScreen = false;  // the window has an X window (not headless)
  Context* ctx = nullptr;
};
// False for a null port.
bool portImage(Port* port, PortImage& p);
// Records the context on a port (null when it ends) and the operation that
// ends it, which disposeWindow calls for a context still on the port.
void setPortContext(Port* port, Context* ctx, void (*end)(Port*, Context*));
// Copies the rectangle [x0, x1) x [y0, y1) of the window's image (pixels,
// y down, inside the image) to the window on the display, when it is shown
// there.
void showImageRect(Window* w, int x0, int y0, int x1, int y1);
// A white image of the given size; null on failure (lastError() says why).
cairo_surface_t* whiteImage(int width, int height);
// Sets the text of lastError().
void setLastError(const std::string& text);
// Counts windows and contexts made (+1) and disposed of (-1): once none is
// left at the end of the program, the connection and the font caches are
// released.
void noteLive(int delta);

}  // namespace xc

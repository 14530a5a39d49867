// The window system and the 2-D drawing context of the screen driver, on
// Xlib and Cairo.
//
// The driver calls these operations one for one where it opens a window,
// reads its bounds, begins a drawing context on the window's port and draws
// into it. Coordinates of a context are pixels of the port with the origin at
// its lower left corner and y pointing up (the adapter turns them into
// Cairo's y-down frame). Rectangles of the window system are in global screen
// pixels, y growing downward.
//
// Every window is backed by an off-screen image surface: all drawing goes
// there, and synchronising or flushing copies what changed to a pixmap that
// is the window's background, so the X server repaints the window by itself
// and the program needs no event loop. A window manager's close request is
// ignored (the window closes when the plot closes), and a lost connection to
// the display never ends the program: the window then simply stops showing.
//
// Texts are single bytes in the Mac OS Roman character set; they are turned
// into UTF-8 before Cairo sees them.
//
// The tests put the adapter in headless mode, where windows are only their
// image surfaces on a screen of given bounds, and inspect what was drawn
// (device_screen/x11_cairo_testing.h).
//
// Every operation accepts a null window, port or context and then does
// nothing, so a caller that failed to open a window can go on safely.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace xc {

struct Rect {
  int32_t top = 0, left = 0, bottom = 0, right = 0;
};

// Regions of a window whose bounds can be read.
enum class WindowRegion : int32_t { TitleBar = 0, Structure = 32, Content = 33, GlobalPort = 40 };
// How a path is drawn.
enum class PathDrawingMode : int32_t { Stroke = 2, FillStroke = 3 };
// How text is drawn: filled glyphs, or only the advance (for measuring).
enum class TextDrawingMode : int32_t { Fill = 0, Invisible = 3 };

struct Window;
struct Port;
struct Context;

// ---- window system -------------------------------------------------------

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
// A drawing context on the port; null on failure.
Context* beginContext(Port* port);
void endContext(Port* port, Context* ctx);
void disposeWindow(Window* w);
// Text of the last failure of the window system.
std::string lastError();

// ---- drawing context -------------------------------------------------------

void setShouldAntialias(Context* c, bool on);
void flush(Context* c);
void synchronize(Context* c);
void clearRect(Context* c, double x, double y, double width, double height);
void fillRect(Context* c, double x, double y, double width, double height);
void setRGBFillColor(Context* c, double r, double g, double b, double a);
void setRGBStrokeColor(Context* c, double r, double g, double b, double a);
// The fill colour in effect (r, g, b, a).
void fillColor(Context* c, double rgba[4]);
void setLineWidth(Context* c, double width);
void beginPath(Context* c);
void moveToPoint(Context* c, double x, double y);
void addLineToPoint(Context* c, double x, double y);
void closePath(Context* c);
void strokePath(Context* c);
void drawPath(Context* c, PathDrawingMode mode);
void setTextDrawingMode(Context* c, TextDrawingMode mode);
void setTextPosition(Context* c, double x, double y);
void getTextPosition(Context* c, double& x, double& y);
// Shows n bytes at the text position and advances it by their width.
void showText(Context* c, const char* bytes, size_t n);
void showTextAtPoint(Context* c, double x, double y, const char* bytes, size_t n);
void setFontSize(Context* c, double size);
// Selects a font by its PostScript-style name ("Times-BoldItalic",
// "Geneva", ...) at a size; the text bytes are Mac OS Roman.
void selectFont(Context* c, const std::string& name, double size);

// ---- helpers -----------------------------------------------------------------

// Mac OS Roman bytes as valid UTF-8 (control bytes become '?').
std::string macRomanToUtf8(const char* bytes, size_t n);

// The fontconfig family, slant (0 upright, 1 italic, 2 oblique) and weight
// (0 normal, 1 bold) used for a font name.
struct FontFace {
  std::string family;
  int slant = 0;
  int weight = 0;
};
FontFace fontFaceFor(const std::string& name);

}  // namespace xc

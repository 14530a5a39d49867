// The screen driver's 2-D drawing context, on Cairo: paths, fills, colours,
// line widths, fonts and texts drawn into the image of a window
// (device_screen/x11_window.h).
//
// Coordinates of a context are pixels of the port with the origin at its
// lower left corner and y pointing up (the context turns them into Cairo's
// y-down frame). Flushing or synchronising a context copies what changed
// since to the window on the display.
//
// Texts are single bytes in the Mac OS Roman character set; they are turned
// into UTF-8 before Cairo sees them.
//
// The tests draw on plain image contexts and inspect what was drawn
// (device_screen/cairo_context_testing.h).
//
// Every operation accepts a null port or context and then does nothing, so a
// caller that failed to open a window can go on safely.
#pragma once

#include <cstddef>
#include <string>

#include "device_screen/x11_window.h"

namespace xc {

// How a path is drawn.
enum class PathDrawingMode : int32_t { Stroke = 2, FillStroke = 3 };
// How text is drawn: filled glyphs, or only the advance (for measuring).
enum class TextDrawingMode : int32_t { Fill = 0, Invisible = 3 };

// A drawing context on the port (the one already there, if any); null on
// failure (lastError() says why).
Context* beginContext(Port* port);
// Shows what the context drew and ends it.
void endContext(Port* port, Context* ctx);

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

// The fontconfig family, slant (0 upright, 1 italic, 2 oblique) and weight
// (0 normal, 1 bold) used for a font name.
struct FontFace {
  std::string family;
  int slant = 0;
  int weight = 0;
};
FontFace fontFaceFor(const std::string& name);

}  // namespace xc

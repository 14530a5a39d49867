// What the tests of the screen driver use of the drawing context
// (device_screen/cairo_context.h) beyond the driver's own operations: plain
// image contexts and inspection of what a context drew. Only tests include
// this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device_screen/cairo_context.h"

namespace xc {

// A context on a fresh white image of the given size, without a window.
Context* createImageContext(int width, int height);
void destroyImageContext(Context* c);

// Every glyph advances by em x font size (0 restores the font's own metrics),
// so that measured widths are known exactly.
void setFixedTextAdvance(Context* c, double em);

// A text drawn in fill mode: its origin in context coordinates, its UTF-8
// text, font size and face. Only off-screen contexts keep this list.
struct DrawnText {
  double x = 0, y = 0;
  std::string utf8;
  double size = 0;
  FontFace face;
};
const std::vector<DrawnText>& drawnTexts(Context* c);
void clearDrawnTexts(Context* c);

double lineWidth(Context* c);
double fontSize(Context* c);
bool antialias(Context* c);
const FontFace* currentFace(Context* c);
// The stroke colour in effect (r, g, b, a); fillColor is the context's own.
void strokeColor(Context* c, double rgba[4]);
// Size of the backing image, and one pixel of it as 0xRRGGBB at context
// coordinates (x, y up); 0xFFFFFFFF outside.
int imageWidth(Context* c);
int imageHeight(Context* c);
uint32_t pixel(Context* c, int x, int y);

}  // namespace xc

// The screen driver's drawing context on Cairo: the state of a context
// (colours, line width, font, text position), paths, fills and texts in the
// y-up frame, the region changed since the window last showed it, and the
// texts recorded for tests.
#include "device_screen/cairo_context.h"
#include "device_screen/cairo_context_testing.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "device_screen/macroman.h"

namespace xc {

// One drawing context on an image surface: the Cairo handle, the window it shows in if any, the
// colours, line width and font it draws with, the text position in the y-up frame, and the region
// not yet shown. newContext creates it and dispose frees it, each paired with a noteLive count.
struct Context {
  cairo_t* cr = nullptr;
  Window* win = nullptr;  // null for a plain image context
  cairo_surface_t* image = nullptr;
  int width = 0, height = 0;
  // The colours are kept here and set as Cairo's one source only just before each fill or stroke,
  // because fill and stroke share that source.
  double fill[4] = {0, 0, 0, 1};
  double stroke[4] = {0, 0, 0, 1};
  double lineWidth = 1.0;
  bool antialias = true;
  TextDrawingMode textMode = TextDrawingMode::Fill;
  // The text position in the y-up frame; showText moves it on by each text's advance.
  double tx = 0, ty = 0;
  double fontSize = 12.0;
  FontFace face{"sans-serif", 0, 0};
  // When above 0, showText advances by this many ems per byte instead of the measured width.
  double fixedAdvance = 0;
  bool recordTexts = false;  // off-screen contexts keep a list of their texts
  std::vector<DrawnText> texts;
  // Region changed since the window last showed it (Cairo pixels).
  bool dirty = false;
  // These bounds mean something only while dirty is true.
  double dx0 = 0, dy0 = 0, dx1 = 0, dy1 = 0;
};

namespace {

bool finite(double v) { return std::isfinite(v); }

// Frees only the struct; the caller destroys cr, and the image if it owns it, before calling this.
void dispose(Context* c) {
  delete c;
  noteLive(-1);
}

// Turns a y-up coordinate into Cairo's y-down one: with height 100, y 10 becomes 90.
double flipY(const Context* c, double y) { return c->height - y; }

// The corners are sorted and widened by 2 pixels, then merged into the region. For example,
// (10,20)-(5,30) becomes (3,18)-(12,32). A box with a non-finite corner is ignored.
void markDirty(Context* c, double x0, double y0, double x1, double y1) {
  if (!(finite(x0) && finite(y0) && finite(x1) && finite(y1))) return;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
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

// Copies the changed part of the image to the window.
void present(Context* c) {
  // The surface is flushed even when nothing is dirty, so that the pixel data can be read directly
  // afterwards.
  if (c == nullptr) return;
  cairo_surface_flush(c->image);
  if (!c->dirty) return;
  // The region is cleared before the window check, so a plain image context drops it too.
  c->dirty = false;
  if (c->win == nullptr) return;
  // The region is rounded outward to whole pixels and clipped to the image; for example, dx0 of
  // -1.5 floors to -2 and is held at 0.
  int x0 = std::max(0, static_cast<int>(std::floor(c->dx0)));
  int y0 = std::max(0, static_cast<int>(std::floor(c->dy0)));
  int x1 = std::min(c->width, static_cast<int>(std::ceil(c->dx1)));
  int y1 = std::min(c->height, static_cast<int>(std::ceil(c->dy1)));
  // A region lying wholly outside the image shows nothing.
  if (x1 <= x0 || y1 <= y0) return;
  showImageRect(c->win, x0, y0, x1, y1);
}

void setSource(Context* c, const double rgba[4]) {
  cairo_set_source_rgba(c->cr, rgba[0], rgba[1], rgba[2], rgba[3]);
}

void applyAntialias(Context* c) {
  cairo_set_antialias(c->cr, c->antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_t* fo = cairo_font_options_create();
  // Text widths must not depend on the pixel grid.
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(fo, c->antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(c->cr, fo);
  cairo_font_options_destroy(fo);
}

void applyFace(Context* c) {
  // Slant code 1 selects italic and 2 oblique; any other value selects normal. A non-zero weight
  // selects bold.
  cairo_font_slant_t slant = c->face.slant == 1   ? CAIRO_FONT_SLANT_ITALIC
                             : c->face.slant == 2 ? CAIRO_FONT_SLANT_OBLIQUE
                                                  : CAIRO_FONT_SLANT_NORMAL;
  cairo_select_font_face(c->cr, c->face.family.c_str(), slant,
                         c->face.weight ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(c->cr, c->fontSize);
}

// A context on `image`; `win` is the window it shows in (null for a plain
// image), `onScreen` whether that window is on the display.
Context* newContext(cairo_surface_t* image, int width, int height, Window* win, bool onScreen) {
  cairo_t* cr = cairo_create(image);
  // cairo_create returns a context in an error state rather than null, so its status is checked
  // and the failed context is still destroyed.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
    setLastError(std::string("cannot create a drawing context: ") +
                 cairo_status_to_string(cairo_status(cr)));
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
  // Only contexts that are not on the display keep the list of drawn texts.
  c->recordTexts = !onScreen;
  // Cairo's state is set from the fields so that the getters report what is drawn.
  cairo_set_line_width(cr, c->lineWidth);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  applyAntialias(c);
  applyFace(c);
  return c;
}

// Runs a drawing that makes a path of its own, keeping the pending path.
template <class F>
void withOwnPath(Context* c, F draw) {
  // The pending path built by moveToPoint and addLineToPoint is copied out, so a fill or text
  // drawn meanwhile neither uses nor extends it. It is put back only if the copy succeeded;
  // otherwise the path is left empty.
  cairo_path_t* saved = cairo_copy_path(c->cr);
  cairo_new_path(c->cr);
  draw();
  cairo_new_path(c->cr);
  if (saved->status == CAIRO_STATUS_SUCCESS) cairo_append_path(c->cr, saved);
  cairo_path_destroy(saved);
}

void strokeNow(Context* c) {
  double x0, y0, x1, y1;
  // The extents are read before cairo_stroke, which clears the path.
  cairo_stroke_extents(c->cr, &x0, &y0, &x1, &y1);
  markDirty(c, x0, y0, x1, y1);
  setSource(c, c->stroke);
  cairo_stroke(c->cr);
}

}  // namespace

// ---- the context on a window's port ------------------------------------------

Context* beginContext(Port* port) {
  PortImage p;
  if (!portImage(port, p)) {
    setLastError("no window port");
    return nullptr;
  }
  // A port that already has a context returns it, so repeated begins share one context. A new
  // context is registered with endContext as the port's closer.
  if (p.ctx) return p.ctx;
  Context* c = newContext(p.image, p.width, p.height, p.win, p.onScreen);
  setPortContext(port, c, endContext);
  return c;
}

void endContext(Port* port, Context* c) {
  if (c == nullptr) return;
  // The last drawing is shown before the context is destroyed. The port is detached only if it
  // still holds this context.
  present(c);
  PortImage p;
  if (portImage(port, p) && p.ctx == c) setPortContext(port, nullptr, nullptr);
  cairo_destroy(c->cr);
  dispose(c);
}

// ---- drawing -------------------------------------------------------------------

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
    cairo_save(c->cr);
    // The CLEAR operator makes the pixels transparent; save and restore keep that operator from
    // reaching later drawing.
    cairo_set_operator(c->cr, CAIRO_OPERATOR_CLEAR);
    // The rectangle is given by its lower-left corner in the y-up frame. With height 100, y 10 and
    // h 20, it spans Cairo rows 70 to 90.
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
  // A non-finite component leaves the colour unchanged; the rest are clamped, so 1.5 becomes 1.
  if (!(finite(r) && finite(g) && finite(b) && finite(a))) return;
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
  // A null context reports all four components as 0.
  for (int i = 0; i < 4; ++i) rgba[i] = c ? c->fill[i] : 0.0;
}

void setRGBStrokeColor(Context* c, double r, double g, double b, double a) {
  if (c) setColor(c->stroke, r, g, b, a);
}

void setLineWidth(Context* c, double width) {
  // A negative or non-finite width is ignored; 0 is accepted.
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
  // fill_preserve keeps the path so it can be stroked after the fill; other modes only stroke.
  if (mode == PathDrawingMode::FillStroke) {
    double x0, y0, x1, y1;
    cairo_fill_extents(c->cr, &x0, &y0, &x1, &y1);
    markDirty(c, x0, y0, x1, y1);
    setSource(c, c->fill);
    cairo_fill_preserve(c->cr);
  }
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
  // The bytes are MacRoman and are converted to UTF-8 for Cairo, then measured in the current
  // font.
  std::string utf8 = macRomanToUtf8(bytes, n);
  cairo_text_extents_t ext;
  cairo_text_extents(c->cr, utf8.c_str(), &ext);
  double ax = ext.x_advance, ay = ext.y_advance;
  if (c->fixedAdvance > 0) {
    // The advance counts bytes, not characters: 0.6 em at size 12 for 5 bytes gives 36.
    ax = c->fixedAdvance * c->fontSize * static_cast<double>(n);
    ay = 0;
  }
  // Only Fill mode draws and records the text; other modes just move the position on.
  if (c->textMode == TextDrawingMode::Fill) {
    const double x = c->tx, y = flipY(c, c->ty);
    withOwnPath(c, [&] {
      setSource(c, c->fill);
      cairo_move_to(c->cr, x, y);
      cairo_show_text(c->cr, utf8.c_str());
    });
    // The dirty box is the ink box measured from the baseline start point.
    markDirty(c, x + ext.x_bearing, y + ext.y_bearing, x + ext.x_bearing + ext.width,
              y + ext.y_bearing + ext.height);
    // The recorded position is the y-up start, taken before the advance below.
    if (c->recordTexts) c->texts.push_back(DrawnText{c->tx, c->ty, utf8, c->fontSize, c->face});
  }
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
  // The face changes even when the size is rejected as non-finite or not above 0.
  c->face = fontFaceFor(name);
  if (finite(size) && size > 0) c->fontSize = size;
  applyFace(c);
}

FontFace fontFaceFor(const std::string& name) {
  FontFace f;
  std::string base = name, style;
  // The name is split at its first dash: "Times-BoldItalic" gives family Times, weight 1 and slant
  // 1. Oblique is checked last, so it wins over Italic.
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
  if (style.find("Bold") != std::string::npos) f.weight = 1;
  if (style.find("Italic") != std::string::npos) f.slant = 1;
  if (style.find("Oblique") != std::string::npos) f.slant = 2;
  return f;
}

// ---- image contexts and inspection (cairo_context_testing.h) ----------------

Context* createImageContext(int width, int height) {
  // The context owns the white image it draws on, and destroys it if the context cannot be made.
  if (width <= 0 || height <= 0) return nullptr;
  cairo_surface_t* image = whiteImage(width, height);
  if (image == nullptr) return nullptr;
  Context* c = newContext(image, width, height, nullptr, false);
  if (c == nullptr) cairo_surface_destroy(image);
  return c;
}

void destroyImageContext(Context* c) {
  // Window contexts are refused here; they end through endContext. The image pointer is read
  // before dispose frees the struct.
  if (c == nullptr || c->win != nullptr) return;
  cairo_surface_t* image = c->image;
  cairo_destroy(c->cr);
  dispose(c);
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
  // y counts rows up from the bottom, so y 0 is row height - 1.
  int row = c->height - 1 - y;  // the pixel whose lower edge is at y
  // A null context or a point outside the image gives all ones.
  if (x < 0 || x >= c->width || row < 0 || row >= c->height) return 0xFFFFFFFFu;
  cairo_surface_flush(c->image);
  const unsigned char* data = cairo_image_surface_get_data(c->image);
  int stride = cairo_image_surface_get_stride(c->image);
  // The pixel is read as one native 32-bit word, and the mask keeps its low 24 bits.
  uint32_t v = *reinterpret_cast<const uint32_t*>(data + row * stride + 4 * x);
  return v & 0xFFFFFFu;
}

}  // namespace xc

// The screen driver's lines: polylines, pen paths, polygons, line width.
#include <algorithm>

#include "console/conout.h"
#include "device_screen/screen.h"
#include "plot/attributes.h"

namespace {

// Each warning of deplot is reported under this routine id.
const RoutineId kDeplot("deplot.x11", " 1.0", "12-11-2005");

// A new path through the n points (a single point gives a zero-length line).
void pointPath(const float* x, const float* y, int32_t n) {
  // Callers must pass n of at least 1, since x[0] and y[0] are read without a check; deline and
  // depolygon return early for n below 1.
  xc::beginPath(view.qzcontext);
  xc::moveToPoint(view.qzcontext, x[0], y[0]);
  if (n == 1) xc::addLineToPoint(view.qzcontext, x[0], y[0]);
  for (int32_t i = 1; i < n; ++i) xc::addLineToPoint(view.qzcontext, x[i], y[i]);
}

}  // namespace

// An index outside the colour table leaves the context's colour unchanged, because colorOf fails
// before any colour is set.
void paintColor(Paint which, int32_t index) {
  double rgb[3];
  if (!colorOf(index, rgb)) return;
  if (which == Paint::Stroke)
    xc::setRGBStrokeColor(view.qzcontext, rgb[0], rgb[1], rgb[2], 1.0);
  else
    xc::setRGBFillColor(view.qzcontext, rgb[0], rgb[1], rgb[2], 1.0);
}

bool colorOf(int32_t index, double rgb[3]) {
  if (index < 0 || index > kMaxColor) return false;
  // Table entries are percentages, so an entry of 50 gives 0.5; valid indices run from 0 to
  // kMaxColor inclusive.
  rgb[0] = plt2blk.red[index] / 100.0f;
  rgb[1] = plt2blk.green[index] / 100.0f;
  rgb[2] = plt2blk.blue[index] / 100.0f;
  return true;
}

void endpath() {
  // Only a pen path opened by deplot is stroked here; polylines and polygons are stroked at once
  // and never set pathOpen.
  if (view.pathOpen != 1) return;
  xc::strokePath(view.qzcontext);
  xc::synchronize(view.qzcontext);
  view.pathOpen = 0;
}

void screendevice::intslinewidth(float width) {
  // The pending path is stroked first so that it keeps the old width; widths below one pixel are
  // raised to 1, e.g. 0.3 becomes 1.
  if (view.pathOpen == 1) endpath();
  xc::setLineWidth(view.qzcontext, std::max(1.0f, width));
}

void screendevice::deline(const float* x, const float* y, int32_t n) {
  if (view.pathOpen == 1) endpath();
  if (n < 1) return;
  // Without colour plotting the stroke colour is left as the context already has it.
  if (plt2blk.icolorplot != 0) paintColor(Paint::Stroke, plt2blk.ilinecolor);
  pointPath(x, y, n);
  xc::strokePath(view.qzcontext);
  xc::synchronize(view.qzcontext);
}

void screendevice::deplot(float x, float y, int32_t ipen) {
  // Pen 0 moves and pen 1 draws; a move while a path is open strokes that path and then starts a
  // new one at (x, y).
  if (view.pathOpen == 1 && ipen == 0) endpath();
  if (view.pathOpen == 0 && (ipen == 0 || ipen == 1)) {
    if (ipen == 1)
      con::warning(kDeplot, {Line("Path begins with Draw instead of Move"),
                             Line("=> Start new path at current point")});
    if (plt2blk.icolorplot != 0) paintColor(Paint::Stroke, plt2blk.ilinecolor);
    view.pathOpen = 1;
    xc::beginPath(view.qzcontext);
    xc::moveToPoint(view.qzcontext, x, y);
  }
  // After a draw that opened the path, this adds a zero-length line to the start point.
  if (ipen == 1) xc::addLineToPoint(view.qzcontext, x, y);
  // Any other pen value only warns; an open path stays open.
  if (ipen != 0 && ipen != 1)
    con::warning(kDeplot, {Line("deplot called with ipen =").i(ipen, 6), Line("=> NO ACTION")});
}

void screendevice::depolygon(const float* x, const float* y, int32_t n) {
  if (view.pathOpen == 1) endpath();
  if (n < 1) return;
  if (plt2blk.icolorplot != 0) {
    paintColor(Paint::Stroke, plt2blk.ilinecolor);
    if (plt2blk.ifillstyle != 0) paintColor(Paint::Fill, plt2blk.ifillcolor);
  }
  pointPath(x, y, n);
  xc::closePath(view.qzcontext);
  // Fill style 0 only strokes; any other style fills and strokes, with the fill colour set only in
  // colour plotting.
  xc::drawPath(view.qzcontext,
               plt2blk.ifillstyle == 0 ? xc::PathDrawingMode::Stroke : xc::PathDrawingMode::FillStroke);
  xc::synchronize(view.qzcontext);
}

// The ink of a page drawn through the recording driver, measured as the
// PostScript driver has it painted (tests/support/recorder.h), and the
// checks of a fitted map's page made on it: every ink within the A4 page,
// the map's ink below the header's, no line of the header over another.
//
// Strokes are measured as PostScript strokes them (butt caps, mitred joins
// up to the miter limit 10, bevelled beyond), polygons as filled and
// stroked, texts glyph by glyph from the metrics of the face Ghostscript
// draws Helvetica with (NimbusSans-Regular: each glyph's advance and ink
// box), at the whole points the driver writes the font size in, aligned and
// turned as the driver moves and turns them. Device units (the recorder's
// 28.35 a centimetre, the PostScript driver's points).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/recorder.h"

namespace mapink {

// A box of ink; empty until a point is added.
struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  bool any() const { return x0 <= x1; }
  void add(double x, double y);
  void add(const Box& b);
  // Whether the two boxes overlap by more than `slack` both ways.
  bool overlaps(const Box& b, double slack) const;
};

// The width of a text in NimbusSans-Regular (Helvetica's metrics), in
// thousandths of the font size.
double advance(const std::string& text);

// The ink of one text as the driver draws it: at (x, y), `heightCm` the
// text height, turned by `angle` degrees, aligned by the code `just` (its
// blanks trimmed where negative), `perCm` device units a centimetre.
Box textInk(float x, float y, const std::string& text, float heightCm, float angle, int32_t just,
            double perCm);
// The ink of a stroked path through n points of `width`: open (butt caps),
// or closed (a polygon, filled and stroked: every corner joined).
Box strokeInk(const float* x, const float* y, int32_t n, double width, bool closed);

// One mark of ink of the log: the call that drew it (the first of a pen
// path), what it is ("line", "polygon", "path", "text") and its box.
struct Piece {
  size_t call = 0;
  const char* kind = "";
  Box ink;
  std::string text;  // a text's own
};
// Every piece of ink the calls log[0, end) draw, with the line width and
// text height they are drawn in (the widths and heights the log sets; the
// PostScript default width of 1 before the first).
std::vector<Piece> inkOf(const std::vector<DriverCall>& log, double perCm);

// ---- the checks of a page -------------------------------------------------

// The A4 page in device units.
struct Page {
  double width, height;
};
Page a4(double perCm);

// What a check found: empty when it holds, else one line a fault.
using Faults = std::vector<std::string>;

// Every piece within the page, by `slack` at most (device units).
Faults offThePage(const std::vector<Piece>& pieces, const Page& page, double slack);
// Every piece of the map below the header's lowest ink (the header's
// pieces, `header`, the map's, `map`), by `slack` at most.
Faults overTheHeader(const std::vector<Piece>& header, const std::vector<Piece>& map,
                     double slack);
// No two lines of the header overlapping by more than `slack` both ways.
Faults headerLinesMeet(const std::vector<Piece>& header, double slack);

// The calls of the log that draw something (lines, polygons, pen moves and
// draws, texts), for comparing two runs: in order, with their points.
std::vector<const DriverCall*> drawingCalls(const std::vector<DriverCall>& log);
// Two runs of one map drawn alike: the same drawing calls, each point
// within `slack` (device units), each text the same, or with `turns` a
// number a whole number of turns (360) from the other (a longitude label
// of a box typed in another turn). At most `most` faults are listed.
// Where given, `firstCall` is set
// to the index in `a` of the first call that differs (a.size() when none)
// and `largest` to the largest distance of a point from its own in `b` over
// the calls compared.
Faults sameDrawing(const std::vector<DriverCall>& a, const std::vector<DriverCall>& b,
                   double slack, bool turns, size_t most = 5, size_t* firstCall = nullptr,
                   double* largest = nullptr);

}  // namespace mapink

// The rectangle of the page that a map fitted to its grid is drawn in.
// While it is set, what the map's drawers send to the pen is cut to it: a
// pen walk or a polyline is cut where it leaves the rectangle and goes on
// where it comes back, and a symbol whose place lies outside it is not
// drawn. Without a rectangle everything passes as it is. User units of the
// current subplot.
//
// Beside it, the part of the page that the grid's ticks and labels round
// the rectangle may take (centimetres): the A4 page below its header; and
// where the ink of a symbol stands on the page.
#pragma once

#include <cstdint>
#include <vector>

#include "plot/symbols.h"

namespace mapclip {

struct Rect {
  double xmin = 0.0, xmax = 0.0, ymin = 0.0, ymax = 0.0;
};

// The part of a segment that lies in a rectangle: its two ends, each
// flagged when it is the segment's own end (not a point where the segment
// crosses a border).
struct Cut {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
  bool own0 = false, own1 = false;
};
// The part of the segment from (x0, y0) to (x1, y1) that lies in r, borders
// included: false when no part of it does (a segment that only touches a
// corner has none; a segment of no length in r is in it). The crossing of a
// border is computed from the end nearer to it, so that an end far out (a
// point near a horizon that the map sends to infinity) does not swamp it.
bool cutSegment(const Rect& r, double x0, double y0, double x1, double y1, Cut& c);

// The A4 page in portrait, the page the fit lays the map on (centimetres).
constexpr float kPageWidth = 21.0f;
constexpr float kPageHeight = 29.7f;

// Sets the rectangle: the page's rectangle of xl by yl centimetres with its
// lower-left corner at (x0, y0), in the user units of the current subplot,
// widened by a hair for the rounding of the transforms (so that a point the
// fit put on the rectangle's edge stays in it); and the part of the page the
// ticks and labels may take, the page below `top` centimetres.
void setPage(float x0, float y0, float xl, float yl, float top);
// Sets the rectangle in user units as it is, the ticks and labels free (for
// tests).
void set(const Rect& r);
// No rectangle: nothing is cut.
void clear();
bool active();
// True when no rectangle is in effect or (x, y) lies in it.
bool inside(float x, float y);
// True when no rectangle is in effect or the point (xcm, ycm) of the page
// (centimetres) lies where the ticks and labels may stand.
bool inMarkArea(float xcm, float ycm);

// The page's header lies this far above the top of the part of the page
// the ticks and labels may take (centimetres): they keep a millimetre clear
// of it.
constexpr float kBelowHeader = 0.1f;
// The height on the page of the bottom of the header's lowest line
// (centimetres), while a rectangle is set: kBelowHeader above the top of
// the marks' part.
float headerBottom();
// True when no rectangle is in effect or the ink of a symbol at (x, y)
// (user units), reaching `above` centimetres over it (its pen counted),
// keeps below the header (headerBottom).
bool clearOfHeader(float x, float y, float above);
// Where a point (user units) is drawn on the page, in centimetres: its
// place in device units (us2de, as the drawers send it) taken back to
// centimetres. It is its user-to-centimetre place (us2cm) up to rounding,
// and far from it only where the map's user units stand far from their
// origin, the two transforms then rounding apart.
void drawnAt(float x, float y, float& xc, float& yc);
// How far the rounding of the drawers may move the ink of a symbol at the
// point (x, y) (user units) on the page, in centimetres: its outline is
// built, moved and turned in single precision in user units, a few units
// in the last place of the point's coordinates, and sent to the device
// through the user-to-device transform, a few units in the last place of
// its terms. A hair on an ordinary map (some 1e-5 cm); points on a map
// whose user units are small against their distance from the origin (a
// sliver of a projection drawn at a vast scale), whose symbols the
// rounding bends.
float drawnRounding(float x, float y);
// A value no less than drawnRounding(x, y) for a point of the rectangle,
// the same for all of them (taken once while the rectangle and the
// transform stay as they are, so that a test that passes with it spares
// the point's own); infinite for a point outside it or without a
// rectangle.
float drawnRoundingAtMost(float x, float y);
// Where the ink of a symbol stands: on the page below its header, reaching
// the header, or off one of the page's other edges.
enum class InkPlace { kOnPage, kHeader, kEdge };
// Where the ink of a symbol at (x, y) (user units), reaching as far as
// `ink` says from it (centimetres, its pen counted), stands while a
// rectangle is set: kHeader when it reaches over headerBottom, else kEdge
// when, where it is drawn (drawnAt), it reaches past the page's left, right
// or bottom edge (the A4 page, 0 to kPageWidth across, from 0 up), its
// reach on those sides widened by the drawers' rounding (drawnRounding). A
// symbol may come nearer the header or an edge than a mark: its ink only
// must stay on the page. kOnPage when no rectangle is in effect.
InkPlace inkPlace(float x, float y, const InkReach& ink);
// The same of a symbol whose ink reaches no further than `most` from it on
// any side.
InkPlace inkPlace(float x, float y, float most);

// How far the scale of a fitted map must shrink for what stands on it (its
// ticks and labels, the symbols at its events) to keep below a height of
// the page: the scale shrinks about the map's lower-left corner (x0, y0),
// where the fit puts the box's least x and y, so that a point of the page
// at height y goes to y0 + f (y - y0). Centimetres.
struct Headroom {
  Headroom(float corner, float highest) : y0(corner), top(highest) {}
  float y0;            // the corner's height
  float top;           // the highest a mark or symbol may reach
  float factor = 1.0f; // the largest f that keeps everything taken below top

  // A shrink below this part of the scale is not made for one mark or
  // symbol: one that would need it (a tick or label far out where the scale
  // grows towards infinity, a symbol of more than half the map's height) is
  // left out instead, where it does not fit.
  static constexpr float kLeast = 0.5f;
  static constexpr float kHair = 1e-4f;

  // Every part taken, as it was given (for a fit that moves the map as well
  // as it shrinks it: projection/map/pagefit.h).
  struct Reach {
    float y, above;
  };
  std::vector<Reach> taken;

  // A part of a mark or symbol whose place moves with the scale, at height
  // y, and that reaches `above` centimetres higher (the top of a label's
  // box above the point it is drawn at, the ink of a symbol above its
  // centre; 0 for a point of a tick).
  void take(float y, float above) {
    taken.push_back({y, above});
    if (y + above <= top || y <= y0) return;
    // Aimed a hair below top, for the rounding of the transform.
    const float f = (top - kHair - y0 - above) / (y - y0);
    if (f >= kLeast && f < factor) factor = f;
  }
};

// usplot through the rectangle: a move to a point outside sends nothing; a
// draw sends the part of the segment from the point before that lies in
// the rectangle, after a move to where it enters. Points given as they are
// where nothing is cut.
void plot(float x, float y, int32_t ipen);
// usline through the rectangle: each piece of the line inside it is its own
// polyline; a line wholly inside (or any line without a rectangle) goes to
// usline as it is.
void line(const float* x, const float* y, int32_t n);
// The symbols left out where their ink would not stay on the page: those
// whose ink would reach its header, and those whose ink would leave it by
// another edge.
struct InkLeftOut {
  int32_t header = 0;
  int32_t edge = 0;
  void add(const InkLeftOut& o) {
    header += o.header;
    edge += o.edge;
  }
};
// ussymbol at each of n points that lies in the rectangle, where the ink of
// the current symbol stays on the page below its header (inkPlace); gives
// how many in the rectangle it leaves out, by why.
InkLeftOut symbols(const float* x, const float* y, int32_t n);

// While alive, nothing is cut (the ticks of the grid, which stand in the
// margin round the map on purpose).
class Suspend {
 public:
  Suspend();
  ~Suspend();
  Suspend(const Suspend&) = delete;
  Suspend& operator=(const Suspend&) = delete;

 private:
  bool was_;
};

// While alive, the page's rectangle is set when `fitted` (as setPage);
// cleared at its end.
class Page {
 public:
  Page(bool fitted, float x0, float y0, float xl, float yl, float top);
  ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
};

}  // namespace mapclip

// The plot buffer and the drawing primitives in user units.
#include "plot/primitives.h"

#include "console/conout.h"
#include "console/iocom.h"
#include "plot/device.h"
#include "plot/frame.h"
#include "plot/plotio.h"

using plotio::drawable;

// Shared scratch space for usline and uspolygon: each chunk of user points is copied in, then
// us2de overwrites it in place with device coordinates.
Pltbuff1 pltbuff1;

namespace {

const RoutineId kBuffer2("buffer2", " 2.3", "16-03-2009");
const RoutineId kUspolygon("uspolygon", " 3.1", "16-03-2009");

// Set by the first call that plotOpenFor refuses and cleared again by resetDrawWarnings, so each
// opening of a plot allows one more warning.
bool closedWarned = false;
bool undrawableWarned = false;
// A pen point was dropped: the next draw must start a new path.
bool penBroken = false;

// A device point is passed on only when both of its coordinates pass drawable.
bool pointOk(float x, float y) { return drawable(x) && drawable(y); }

}  // namespace

bool plotOpenFor(const char* routine) {
  if (iocom.lplotf) return true;
  if (!closedWarned) {
    closedWarned = true;
    con::warning(RoutineId(routine, "", ""),
                    {Line("No plot file or window is open"), Line("===> NOTHING DRAWN")});
  }
  return false;
}

void reportUndrawable(const char* routine) {
  if (undrawableWarned) return;
  undrawableWarned = true;
  // Whether a point falls far outside depends on the projection and the
  // scale: said without a pause, so that answer files stay in step.
  con::note(RoutineId(routine, "", ""),
            {Line("Point(s) not finite or far outside the page"),
             Line("===> NOT DRAWN (reported once per plot)")});
}

void resetDrawWarnings() {
  closedWarned = false;
  undrawableWarned = false;
  penBroken = false;
}

void buffer2(float* xb, float* yb, int32_t nbuf, int32_t& nout, const float* x, const float* y,
             int32_t nx, int32_t& is) {
  // On this error nout is left as it was, so callers set nout to 0 beforehand and their nout < 1
  // test then ends the drawing (for example when n is 0).
  if (nx < is) {
    con::error(kBuffer2,
               {Line("is = ").imin(is).a(" > nx =").imin(nx), Line("attempt to read past array")});
    return;
  }
  // Example with nbuf 501 and nx 1200: chunks are 1..501, 501..1001 and 1001..1200, giving nout
  // 501, 501 and 200, with is ending at 1200.
  int32_t e = is + nbuf - 1;
  if (nx < e) e = nx;
  nout = e - is + 1;
  for (int32_t k = 0; k < nout; ++k) {
    xb[k] = x[is - 1 + k];
    yb[k] = y[is - 1 + k];
  }
  is = e;
}

void usline(const float* x, const float* y, int32_t n) {
  if (!plotOpenFor("usline")) return;
  float* xb = pltbuff1.xdevbuff;
  float* yb = pltbuff1.ydevbuff;
  int32_t is = 1;
  do {
    int32_t nout = 0;
    // Consecutive chunks share their end point, so a long line stays joined across chunk
    // boundaries.
    buffer2(xb, yb, kPltBuffSize, nout, x, y, n, is);
    if (nout < 1) return;
    us2de(xb, yb, xb, yb, nout);
    // Runs of drawable points go to the driver; a point that is not
    // drawable cuts the line.
    int32_t start = 0;
    while (start < nout) {
      while (start < nout && !pointOk(xb[start], yb[start])) {
        reportUndrawable("usline");
        ++start;
      }
      int32_t end = start;
      while (end < nout && pointOk(xb[end], yb[end])) ++end;
      const int32_t len = end - start;
      // A run of one point is drawn only when the whole chunk is that one point (n is 1). A lone
      // drawable point between undrawable ones is dropped.
      if (len >= 2 || (len == 1 && nout == 1)) device().deline(xb + start, yb + start, len);
      start = end;
    }
  } while (is < n);
}

void uspolygon(const float* x, const float* y, int32_t n) {
  if (!plotOpenFor("uspolygon")) return;
  float* xb = pltbuff1.xdevbuff;
  float* yb = pltbuff1.ydevbuff;
  int32_t is = 1;
  for (;;) {
    int32_t nout = 0;
    buffer2(xb, yb, kPltBuffSize, nout, x, y, n, is);
    if (nout < 1) return;
    us2de(xb, yb, xb, yb, nout);
    bool ok = true;
    // Any undrawable vertex drops the whole chunk, because a polygon with a vertex left out would
    // have a different shape.
    for (int32_t k = 0; k < nout; ++k) ok = ok && pointOk(xb[k], yb[k]);
    if (ok)
      device().depolygon(xb, yb, nout);
    else
      reportUndrawable("uspolygon");
    if (is >= n) return;
    // This warning is given before each chunk after the first, so a polygon that needs k chunks
    // warns k - 1 times.
    con::warning(kUspolygon, {Line("Polygone vertices =").imin(n),
                                 Line("Plot buffer size  =").imin(kPltBuffSize),
                                 Line("==> Decomposing in smaller polygons")});
  }
}

void usplot(float x, float y, int32_t ipen) {
  if (!plotOpenFor("usplot")) return;
  float xd = 0, yd = 0;
  us2de(&xd, &yd, &x, &y, 1);
  if (!pointOk(xd, yd)) {
    reportUndrawable("usplot");
    penBroken = true;
    return;
  }
  // After a dropped point a pen-down move is turned into ipen 0, so it starts a new path rather
  // than joining the point before the gap. Only ipen 0 and 1 clear the flag.
  if (ipen == 1 && penBroken) ipen = 0;
  if (ipen == 0 || ipen == 1) penBroken = false;
  device().deplot(xd, yd, ipen);
}

namespace {

// Shared by ustext2 and cmtext2 once they have converted to device coordinates. routine names the
// caller in the note.
void textAt(const char* routine, float xd, float yd, const std::string& text) {
  if (!pointOk(xd, yd)) {
    reportUndrawable(routine);
    return;
  }
  device().detext2(xd, yd, text);
}

}  // namespace

void ustext2(float x, float y, const std::string& text) {
  if (!plotOpenFor("ustext2")) return;
  float xd = 0, yd = 0;
  us2de(&xd, &yd, &x, &y, 1);
  textAt("ustext2", xd, yd, text);
}

void cmtext2(float x, float y, const std::string& text) {
  if (!plotOpenFor("cmtext2")) return;
  float xd = 0, yd = 0;
  // Unlike ustext2, the position is given in centimetres on the page and not in user units of the
  // subplot.
  cm2de(&xd, &yd, &x, &y, 1);
  textAt("cmtext2", xd, yd, text);
}

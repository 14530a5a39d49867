// The rectangle of the page that a map fitted to its grid is drawn in, and
// the pen walk, polylines and symbols cut to it.
#include "projection/map/mapclip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "plot/attributes.h"
#include "plot/frame.h"
#include "plot/primitives.h"
#include "plot/subplots.h"
#include "plot/symbols.h"

namespace mapclip {

namespace {

// The rectangle in effect, and whether it is suspended.
bool on = false;
bool suspended = false;
Rect rect;
// The part of the page the ticks and labels may take, and the part the ink
// of the symbols may take (centimetres).
Rect markArea;
Rect inkArea;

// The pen walk of plot: the last point given (when there is one) and
// whether the pen stands on it.
bool haveLast = false;
bool penThere = false;
float lastX = 0.0f;
float lastY = 0.0f;

// The rectangle is widened by a hair: the fit puts the box's outermost
// points on its edges, and the rounding of the transforms (a few units in
// the last place of the coordinates, which can be large against the map's
// size when its box lies far from the map's origin) must not put them
// outside. The hair is this part of the larger side of the page's span
// round the rectangle, the rectangle at least kHairSpan high (0.003 points
// on 26 cm, below the hundredth of a point the plot file shows), and this
// part of the largest coordinate of that span (8 units in the last place of
// a single-precision number). It is a length of the page, the same however
// far the page's header lowers the rectangle's top.
constexpr double kHairOfSide = 4e-6;
constexpr float kHairSpan = 26.0f;
constexpr double kHairOfValue = 1e-6;

bool cutting() { return on && !suspended; }

bool inRect(float x, float y) {
  return x >= rect.xmin && x <= rect.xmax && y >= rect.ymin && y <= rect.ymax;
}

// drawnRounding taken once for the whole rectangle, at the largest
// magnitudes of its coordinates, and kept while the rectangle and the
// current subplot's transform stay as they were (the transform's
// user-to-device matrix and offset and the device units a centimetre).
struct RoundingBound {
  bool taken = false;
  int32_t subplot = -1;
  float transform[7] = {};
  float ax = 0.0f, ay = 0.0f;  // the largest |x| and |y| of the rectangle
  float value = 0.0f;
};
RoundingBound roundingBound;

}  // namespace

bool cutSegment(const Rect& r, double x0, double y0, double x1, double y1, Cut& c) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return false;
  // Cohen and Sutherland: an end outside is moved along the segment onto
  // the border it lies beyond, until both ends are in or both beyond one
  // border. A moved end takes the border's value exactly, so its bit for
  // that border is gone; the other coordinate is rounded, and a crossing
  // within a rounding of a corner may set the other axis's bit again: a few
  // rounds settle it.
  auto code = [&r](double x, double y) {
    return (x < r.xmin ? 1 : 0) | (x > r.xmax ? 2 : 0) | (y < r.ymin ? 4 : 0) |
           (y > r.ymax ? 8 : 0);
  };
  // The segment's ordinate at abscissa x (and the converse), from the end
  // nearer to it.
  auto yAt = [&](double x) {
    const double slope = (y1 - y0) / (x1 - x0);
    return std::fabs(x - x0) <= std::fabs(x - x1) ? y0 + (x - x0) * slope
                                                  : y1 + (x - x1) * slope;
  };
  auto xAt = [&](double y) {
    const double slope = (x1 - x0) / (y1 - y0);
    return std::fabs(y - y0) <= std::fabs(y - y1) ? x0 + (y - y0) * slope
                                                  : x1 + (y - y1) * slope;
  };
  c = Cut{x0, y0, x1, y1, true, true};
  int ca = code(x0, y0);
  int cb = code(x1, y1);
  for (int round = 0; round < 8 && (ca | cb) != 0; ++round) {
    if ((ca & cb) != 0) return false;
    const bool first = ca != 0;
    const int out = first ? ca : cb;
    double x = 0.0;
    double y = 0.0;
    if (out & 1) {
      x = r.xmin;
      y = yAt(x);
    } else if (out & 2) {
      x = r.xmax;
      y = yAt(x);
    } else if (out & 4) {
      y = r.ymin;
      x = xAt(y);
    } else {
      y = r.ymax;
      x = xAt(y);
    }
    if (first) {
      c.x0 = x;
      c.y0 = y;
      c.own0 = false;
      ca = code(x, y);
    } else {
      c.x1 = x;
      c.y1 = y;
      c.own1 = false;
      cb = code(x, y);
    }
  }
  if ((ca | cb) != 0) return false;
  // Only a corner touched.
  const bool point = x0 == x1 && y0 == y1;
  if (!point && c.x0 == c.x1 && c.y0 == c.y1) return false;
  return true;
}

void setPage(float x0, float y0, float xl, float yl, float top) {
  // The rectangle and the span its hair is reckoned on, in user units.
  auto userRect = [&](float height) {
    float x[2] = {x0, x0 + xl};
    float y[2] = {y0, y0 + height};
    cm2us(x, y, x, y, 2);
    Rect r;
    r.xmin = std::min(x[0], x[1]);
    r.xmax = std::max(x[0], x[1]);
    r.ymin = std::min(y[0], y[1]);
    r.ymax = std::max(y[0], y[1]);
    return r;
  };
  Rect r = userRect(yl);
  const Rect span = userRect(std::max(yl, kHairSpan));
  const double largest = std::max({std::fabs(span.xmin), std::fabs(span.xmax),
                                   std::fabs(span.ymin), std::fabs(span.ymax)});
  const double hair = kHairOfSide * std::max(span.xmax - span.xmin, span.ymax - span.ymin) +
                      kHairOfValue * largest;
  r.xmin -= hair;
  r.xmax += hair;
  r.ymin -= hair;
  r.ymax += hair;
  set(r);
  markArea = Rect{0.0, kPageWidth, 0.0, top};
  inkArea = Rect{0.0, kPageWidth, 0.0, headerBottom()};
}

void set(const Rect& r) {
  rect = r;
  roundingBound.taken = false;
  markArea = Rect{-HUGE_VAL, HUGE_VAL, -HUGE_VAL, HUGE_VAL};
  inkArea = markArea;
  on = true;
  haveLast = false;
}

void clear() {
  on = false;
  haveLast = false;
}

bool active() { return on; }

bool inside(float x, float y) { return !cutting() || inRect(x, y); }

bool inMarkArea(float xcm, float ycm) {
  return !on || (xcm >= markArea.xmin && xcm <= markArea.xmax && ycm >= markArea.ymin &&
                 ycm <= markArea.ymax);
}

float headerBottom() { return static_cast<float>(markArea.ymax) + kBelowHeader; }

bool clearOfHeader(float x, float y, float above) {
  if (!on) return true;
  float xc = 0.0f, yc = 0.0f;
  us2cm(&xc, &yc, &x, &y, 1);
  return yc + above <= headerBottom();
}

namespace {

// drawnAt on subplot index s: us2de then de2cm, one point.
void drawnAtOf(int32_t s, float x, float y, float& xc, float& yc) {
  float xd = 0.0f, yd = 0.0f;
  affinePoint(xd, yd, x, y, plt1blk.ustode[s], plt1blk.us0tode[s]);
  de2cmPoint(xc, yc, xd, yd, s);
}

}  // namespace

void drawnAt(float x, float y, float& xc, float& yc) {
  drawnAtOf(currentSubplotIndex(), x, y, xc, yc);
}

float drawnRounding(float x, float y) {
  const int32_t s = currentSubplotIndex();
  const float* m = plt1blk.ustode[s];
  const float* c = plt1blk.us0tode[s];
  const double perCm = std::fabs(plt1blk.cmtodelength);
  if (!(perCm > 0.0)) return 0.0f;
  // A unit in the last place of a single-precision value of magnitude v.
  auto ulp = [](double v) { return v > 0.0 ? std::ldexp(1.0, std::ilogb(v) - 23) : 0.0; };
  // The outline's vertices, a few roundings in user units, at the map's
  // scale (centimetres a user unit, the larger of its axes).
  const double user = std::max(std::fabs(x), std::fabs(y));
  const double scale =
      std::max(std::fabs(m[0]) + std::fabs(m[2]), std::fabs(m[1]) + std::fabs(m[3])) / perCm;
  // The transform's terms at the point, a few roundings in device units.
  const double terms = std::max({std::fabs(c[0]), std::fabs(c[1]), std::fabs(m[0] * x),
                                 std::fabs(m[2] * y), std::fabs(m[1] * x), std::fabs(m[3] * y)});
  return static_cast<float>(8.0 * ulp(user) * scale + 4.0 * ulp(terms) / perCm);
}

float drawnRoundingAtMost(float x, float y) {
  if (!on) return HUGE_VALF;
  const int32_t s = currentSubplotIndex();
  float t[7];
  std::memcpy(t, plt1blk.ustode[s], 4 * sizeof(float));
  std::memcpy(t + 4, plt1blk.us0tode[s], 2 * sizeof(float));
  t[6] = plt1blk.cmtodelength;
  RoundingBound& b = roundingBound;
  if (!b.taken || b.subplot != s || std::memcmp(t, b.transform, sizeof t) != 0) {
    b.taken = true;
    b.subplot = s;
    std::memcpy(b.transform, t, sizeof t);
    b.ax = static_cast<float>(std::max(std::fabs(rect.xmin), std::fabs(rect.xmax)));
    b.ay = static_cast<float>(std::max(std::fabs(rect.ymin), std::fabs(rect.ymax)));
    // The rounding grows with the magnitudes of the point's coordinates
    // and of the transform's terms at it (each step of drawnRounding keeps
    // the order of its arguments' magnitudes): its value at the largest of
    // them is the most it takes at any point of the rectangle.
    b.value = drawnRounding(b.ax, b.ay);
  }
  return std::fabs(x) <= b.ax && std::fabs(y) <= b.ay ? b.value : HUGE_VALF;
}

InkPlace inkPlace(float x, float y, const InkReach& ink) {
  if (!on) return InkPlace::kOnPage;
  const int32_t s = currentSubplotIndex();
  float xc = 0.0f, yc = 0.0f;
  affinePoint(xc, yc, x, y, plt1blk.ustocm[s], plt1blk.us0tocm[s]);  // us2cm
  if (yc + ink.above > inkArea.ymax) return InkPlace::kHeader;
  if (!std::isfinite(inkArea.xmin)) return InkPlace::kOnPage;  // the page's edges free (set)
  drawnAtOf(s, x, y, xc, yc);
  auto edge = [&](float r) {
    return xc - ink.left - r < inkArea.xmin || xc + ink.right + r > inkArea.xmax ||
           yc - ink.below - r < inkArea.ymin;
  };
  // The point's own rounding only where the most it may be leaves doubt:
  // a symbol on the page with the larger reach is on it with the smaller.
  const float most = drawnRoundingAtMost(x, y);
  if (std::isfinite(most) && !edge(most)) return InkPlace::kOnPage;
  return edge(drawnRounding(x, y)) ? InkPlace::kEdge : InkPlace::kOnPage;
}

InkPlace inkPlace(float x, float y, float most) {
  return inkPlace(x, y, InkReach{most, most, most, most});
}

void plot(float x, float y, int32_t ipen) {
  if (!cutting() || (ipen != 0 && ipen != 1)) {
    usplot(x, y, ipen);
    haveLast = false;
    return;
  }
  if (ipen == 0 || !haveLast) {
    penThere = inRect(x, y);
    if (penThere) usplot(x, y, 0);
  } else {
    Cut c;
    if (cutSegment(rect, lastX, lastY, x, y, c)) {
      if (!c.own0 || !penThere) {
        usplot(c.own0 ? lastX : static_cast<float>(c.x0), c.own0 ? lastY : static_cast<float>(c.y0),
               0);
      }
      usplot(c.own1 ? x : static_cast<float>(c.x1), c.own1 ? y : static_cast<float>(c.y1), 1);
      penThere = c.own1;
    } else {
      penThere = false;
    }
  }
  haveLast = true;
  lastX = x;
  lastY = y;
}

void line(const float* x, const float* y, int32_t n) {
  bool whole = !cutting();
  if (!whole) {
    whole = true;
    for (int32_t i = 0; i < n && whole; ++i) whole = inRect(x[i], y[i]);
  }
  if (whole) {
    usline(x, y, n);
    return;
  }
  // The pieces inside, each drawn when it ends.
  std::vector<float> px;
  std::vector<float> py;
  auto flush = [&]() {
    if (px.size() >= 2) usline(px.data(), py.data(), static_cast<int32_t>(px.size()));
    px.clear();
    py.clear();
  };
  auto add = [&](bool own, float ox, float oy, double cx, double cy) {
    px.push_back(own ? ox : static_cast<float>(cx));
    py.push_back(own ? oy : static_cast<float>(cy));
  };
  for (int32_t i = 1; i < n; ++i) {
    Cut c;
    if (!cutSegment(rect, x[i - 1], y[i - 1], x[i], y[i], c)) {
      flush();
      continue;
    }
    if (!c.own0 || px.empty()) {
      flush();
      add(c.own0, x[i - 1], y[i - 1], c.x0, c.y0);
    }
    add(c.own1, x[i], y[i], c.x1, c.y1);
    if (!c.own1) flush();
  }
  flush();
}

InkLeftOut symbols(const float* x, const float* y, int32_t n) {
  if (!cutting()) {
    ussymbol(x, y, n);
    return {};
  }
  // The symbol's own reach is taken only for a place nearer the header or
  // an edge than any symbol of its size reaches.
  const float most = symbolTopAtMost(plt2blk.symbolsize);
  InkReach ink;
  bool measured = false;
  InkLeftOut left;
  auto drawn = [&](int32_t k) {
    if (!inRect(x[k], y[k])) return false;
    if (inkPlace(x[k], y[k], most) == InkPlace::kOnPage) return true;
    if (!measured) ink = symbolInk(plt2blk.isymbol, plt2blk.symbolsize);
    measured = true;
    const InkPlace at = inkPlace(x[k], y[k], ink);
    if (at == InkPlace::kOnPage) return true;
    ++(at == InkPlace::kHeader ? left.header : left.edge);
    return false;
  };
  // Each run of drawn points in one call, every point tested once.
  int32_t first = 0;
  for (int32_t k = 0; k <= n; ++k) {
    if (k < n && drawn(k)) continue;
    if (k > first) ussymbol(x + first, y + first, k - first);
    first = k + 1;
  }
  return left;
}

Suspend::Suspend() : was_(suspended) {
  suspended = true;
  haveLast = false;
}

Suspend::~Suspend() {
  suspended = was_;
  haveLast = false;
}

Page::Page(bool fitted, float x0, float y0, float xl, float yl, float top) {
  if (fitted) setPage(x0, y0, xl, yl, top);
}

Page::~Page() { clear(); }

}  // namespace mapclip

// Point symbols built in device units around each centre, and the symbol
// size and type set-ups.
#include "plot/symbols.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/banners.h"
#include "console/conout.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "geometry/angles.h"
#include "plot/attributes.h"
#include "plot/device.h"
#include "plot/frame.h"
#include "plot/plotio.h"
#include "plot/primitives.h"
#include "plot/setup.h"

using con::out;
using con::text;

namespace {

// Offsets from the centre, in device units: one closed outline (up to 20
// points) and up to five two-point marks.
struct SymbolShape {
  int32_t nout = 0;
  float ox[20] = {};
  float oy[20] = {};
  int32_t nmark = 0;
  float mark[5][4] = {};  // x1, y1, x2, y2

  void point(float x, float y) {
    ox[nout] = x;
    oy[nout] = y;
    ++nout;
  }
  void addMark(float x1, float y1, float x2, float y2) {
    float* m = mark[nmark++];
    m[0] = x1;
    m[1] = y1;
    m[2] = x2;
    m[3] = y2;
  }
  void circle(float r) {
    const float step = rad(18.947369f);
    for (int32_t i = 1; i <= 20; ++i) {
      const float t = static_cast<float>(i - 1) * step;
      point(r * std::cos(t), r * std::sin(t));
    }
  }
  void dot() { addMark(0.0f, 0.0f, 0.0f, 0.0f); }
  void hbar(float r) { addMark(-r, 0.0f, r, 0.0f); }
  void vbar(float r) { addMark(0.0f, -r, 0.0f, r); }
};

SymbolShape buildShape(int32_t t, float r) {
  SymbolShape s;
  if (t >= 3 && t <= 9) {
    const float step = rad(360.0f / static_cast<float>(t));
    const float start = rad(90.0f);
    for (int32_t i = 1; i <= t + 1; ++i) {
      const float a = start + static_cast<float>(i - 1) * step;
      s.point(r * std::cos(a), r * std::sin(a));
    }
    return s;
  }
  const float c = 0.8660254f * r;
  const float h = 0.5f * r;
  switch (t) {
    case 10: s.dot(); break;
    case 11: s.hbar(r); break;
    case 12: s.vbar(r); break;
    case 13:
      s.hbar(r);
      s.vbar(r);
      break;
    case 14: {
      const float a = 0.70710677f * r;
      s.addMark(a, a, -a, -a);
      s.addMark(-a, a, a, -a);
      break;
    }
    case 15:
      s.addMark(c, h, -c, -h);
      s.addMark(0.0f, r, 0.0f, -r);
      s.addMark(-c, h, c, -h);
      break;
    case 16:
      s.addMark(0.0f, 0.0f, c, -h);
      s.addMark(0.0f, 0.0f, 0.0f, r);
      s.addMark(0.0f, 0.0f, -c, -h);
      break;
    case 17: {
      const float c54 = r * std::cos(rad(54.0f));
      const float s54 = r * std::sin(rad(54.0f));
      const float c18 = r * std::cos(rad(18.0f));
      const float s18 = r * std::sin(rad(18.0f));
      s.addMark(0.0f, 0.0f, c54, -s54);
      s.addMark(0.0f, 0.0f, c18, s18);
      s.addMark(0.0f, 0.0f, 0.0f, r);
      s.addMark(0.0f, 0.0f, -c18, s18);
      s.addMark(0.0f, 0.0f, -c54, -s54);
      break;
    }
    case 20:
    case 21:
    case 22:
    case 23:
      s.circle(r);
      if (t == 20) s.dot();
      if (t == 22 || t == 23) s.vbar(r);
      if (t == 21 || t == 23) s.hbar(r);
      break;
    case 40: {
      const float a = r / 1.4142135f;
      s.point(a, a);
      s.point(-a, a);
      s.point(-a, -a);
      s.point(a, -a);
      s.point(a, a);
      break;
    }
    default: s.circle(r); break;  // 0, 1, 2 and every number outside the catalogue
  }
  return s;
}

// The miter limit of the devices (PostScript's and Cairo's default): a
// corner sharper than it is bevelled.
constexpr double kMiterLimit = 10.0;

// The magnitude of a symbol type: the shape drawn, its sign only filling
// it. Taken in 64 bits: the most negative type has no 32-bit magnitude (it
// is no known symbol either way).
int32_t shapeOf(int32_t itype) {
  const int64_t mag = std::llabs(int64_t{itype});
  return mag > INT32_MAX ? INT32_MAX : static_cast<int32_t>(mag);
}

}  // namespace

void InkReach::take(const InkReach& o) {
  left = std::max(left, o.left);
  right = std::max(right, o.right);
  below = std::max(below, o.below);
  above = std::max(above, o.above);
}

InkReach inkReach(const float* x, const float* y, int32_t n, float pen) {
  // The path's corners: its points without repeats (a closing point that is
  // the first again up to rounding, a mark of no length), which the devices
  // see as one point once the coordinates are written. Their indices, on
  // the stack for a symbol's few.
  float extent = 0.0f;
  for (int32_t k = 1; k < n; ++k)
    extent = std::max({extent, std::fabs(x[k] - x[0]), std::fabs(y[k] - y[0])});
  const float near = 1e-3f * extent;
  auto same = [&](int32_t a, int32_t b) {
    return std::fabs(x[a] - x[b]) <= near && std::fabs(y[a] - y[b]) <= near;
  };
  constexpr int32_t kFew = 32;
  int32_t few[kFew];
  std::vector<int32_t> many;
  if (n > kFew) many.resize(static_cast<size_t>(n));
  int32_t* corner = n > kFew ? many.data() : few;
  int32_t m = 0;
  for (int32_t k = 0; k < n; ++k)
    if (m == 0 || !same(k, corner[m - 1])) corner[m++] = k;
  if (m > 1 && same(corner[0], corner[m - 1])) --m;
  if (m == 0) return InkReach{};
  const float half = 0.5f * std::fabs(pen);
  // Each side's ink reaches at least as far as any corner's narrowest join
  // (half the pen); a corner whose widest join (a miter at the limit)
  // stays short of that on every side changes none of them, and its join
  // is not measured.
  const float widest = half * static_cast<float>(kMiterLimit);
  InkReach least{-HUGE_VALF, -HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
  if (m > 2) {
    for (int32_t k = 0; k < m; ++k) {
      const int32_t c = corner[k];
      least.take({-x[c] + half, x[c] + half, -y[c] + half, y[c] + half});
    }
  }
  InkReach r{-HUGE_VALF, -HUGE_VALF, -HUGE_VALF, -HUGE_VALF};
  for (int32_t k = 0; k < m; ++k) {
    // The join between the sides to the corners either side, as if the
    // path were closed: the widest a join or cap can reach, in whatever
    // direction. A miter reaches half the pen over the sine of half the
    // corner's angle, where that stays within the limit.
    const int32_t c = corner[k];
    if (-x[c] + widest < least.left && x[c] + widest < least.right &&
        -y[c] + widest < least.below && y[c] + widest < least.above)
      continue;
    float reach = 1.0f;
    if (m > 2) {
      const int32_t a = corner[(k + m - 1) % m], b = corner[(k + 1) % m];
      const double ux = x[a] - x[c], uy = y[a] - y[c];
      const double vx = x[b] - x[c], vy = y[b] - y[c];
      const double cosine =
          (ux * vx + uy * vy) / std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
      const double sine = std::sqrt(std::max(0.0, 0.5 * (1.0 - cosine)));
      if (sine * kMiterLimit >= 1.0) reach = static_cast<float>(1.0 / sine);
    }
    r.left = std::max(r.left, -x[c] + half * reach);
    r.right = std::max(r.right, x[c] + half * reach);
    r.below = std::max(r.below, -y[c] + half * reach);
    r.above = std::max(r.above, y[c] + half * reach);
  }
  return r;
}

std::vector<StrokeCorner> strokeCorners(const float* x, const float* y, int32_t n, float pen) {
  std::vector<StrokeCorner> out;
  // The path's corners: its points without repeats.
  float extent = 0.0f;
  for (int32_t k = 1; k < n; ++k)
    extent = std::max({extent, std::fabs(x[k] - x[0]), std::fabs(y[k] - y[0])});
  const float near = 1e-3f * extent;
  std::vector<int32_t> corner;
  for (int32_t k = 0; k < n; ++k)
    if (corner.empty() || std::fabs(x[k] - x[corner.back()]) > near ||
        std::fabs(y[k] - y[corner.back()]) > near)
      corner.push_back(k);
  const size_t m = corner.size();
  if (m < 2) return out;
  const double half = 0.5 * std::fabs(static_cast<double>(pen));
  // Each side's corners: its ends moved half the pen along its normal.
  for (size_t k = 0; k + 1 < m; ++k) {
    const int32_t a = corner[k], b = corner[k + 1];
    const double dx = static_cast<double>(x[b]) - x[a], dy = static_cast<double>(y[b]) - y[a];
    const double len = std::hypot(dx, dy);
    const float nx = static_cast<float>(-dy / len * half), ny = static_cast<float>(dx / len * half);
    for (const int32_t at : {a, b}) {
      out.push_back({at, nx, ny});
      out.push_back({at, -nx, -ny});
    }
  }
  // Each join's miter: half the pen over the sine of half the corner's
  // angle from the corner, along its outer bisector, where that is at most
  // the limit times half the pen; a bevel stays within the sides' corners,
  // and so, but for a part of the pen's width below 1e-8, a miter whose
  // corner turns the path by less than 1e-4 of a radian (whose bisector
  // the rounding of the points leaves unknown).
  for (size_t k = 1; k + 1 < m; ++k) {
    const int32_t c = corner[k], a = corner[k - 1], b = corner[k + 1];
    const double ux = static_cast<double>(x[a]) - x[c], uy = static_cast<double>(y[a]) - y[c];
    const double vx = static_cast<double>(x[b]) - x[c], vy = static_cast<double>(y[b]) - y[c];
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    const double cosine = (ux * vx + uy * vy) / (lu * lv);
    const double sine = std::sqrt(std::max(0.0, 0.5 * (1.0 - cosine)));
    if (!(sine * kMiterLimit >= 1.0)) continue;
    const double bx = -(ux / lu + vx / lv), by = -(uy / lu + vy / lv);
    const double lb = std::hypot(bx, by);
    if (!(lb > 1e-4)) continue;
    const double reach = half / sine / lb;
    out.push_back({c, static_cast<float>(bx * reach), static_cast<float>(by * reach)});
  }
  return out;
}

float inkTop(const float* x, const float* y, int32_t n, float pen) {
  return inkReach(x, y, n, pen).above;
}

InkReach symbolInk(int32_t itype, float size) {
  const float pen = plt2blk.linewidth;
  // A map asks for one symbol's ink event after event: it is measured
  // again only when the type, the size or the pen changes (bit for bit).
  static bool measured = false;
  static int32_t lastType = 0;
  static uint32_t lastSize = 0, lastPen = 0;
  static InkReach last;
  uint32_t sizeBits, penBits;
  std::memcpy(&sizeBits, &size, sizeof sizeBits);
  std::memcpy(&penBits, &pen, sizeof penBits);
  if (measured && itype == lastType && sizeBits == lastSize && penBits == lastPen) return last;
  const SymbolShape s = buildShape(shapeOf(itype), 0.5f * size);
  InkReach r = s.nout > 0 ? inkReach(s.ox, s.oy, s.nout, pen) : InkReach{};
  for (int32_t m = 0; m < s.nmark; ++m) {
    const float mx[2] = {s.mark[m][0], s.mark[m][2]};
    const float my[2] = {s.mark[m][1], s.mark[m][3]};
    r.take(inkReach(mx, my, 2, pen));
  }
  measured = true;
  lastType = itype;
  lastSize = sizeBits;
  lastPen = penBits;
  last = r;
  return r;
}

float symbolTopAtMost(float size) {
  const float pen = std::fabs(plt2blk.linewidth);
  return 0.5f * std::fabs(size) + 0.5f * static_cast<float>(kMiterLimit) * pen;
}

void ussymbol(const float* x, const float* y, int32_t n) {
  if (n <= 0) return;
  if (!plotOpenFor("ussymbol")) return;
  const int32_t t = shapeOf(plt2blk.isymbol);
  const bool fill = plt2blk.isymbol < 0;
  float dl = 0.0f;
  lengthcm2de(dl, plt2blk.symbolsize);
  const float r = 0.5f * dl;
  // Maps draw one symbol a call, event after event, of one type and size:
  // the shape is built again only when either changes.
  static int32_t lastType = -1;
  static uint32_t lastRadius = 0;
  static SymbolShape s;
  uint32_t radius;
  std::memcpy(&radius, &r, sizeof radius);
  if (t != lastType || radius != lastRadius) {
    s = buildShape(t, r);
    lastType = t;
    lastRadius = radius;
  }
  float* xb = pltbuff1.xdevbuff;
  float* yb = pltbuff1.ydevbuff;
  for (int32_t i = 0; i < n; ++i) {
    float cx = 0, cy = 0;
    us2de(&cx, &cy, &x[i], &y[i], 1);
    bool ok = plotio::drawable(cx) && plotio::drawable(cy);
    for (int32_t k = 0; ok && k < s.nout; ++k)
      ok = plotio::drawable(cx + s.ox[k]) && plotio::drawable(cy + s.oy[k]);
    if (!ok) {
      reportUndrawable("ussymbol");
      continue;
    }
    if (s.nout > 0) {
      for (int32_t k = 0; k < s.nout; ++k) {
        xb[k] = cx + s.ox[k];
        yb[k] = cy + s.oy[k];
      }
      if (fill)
        device().depolygon(xb, yb, s.nout);
      else
        device().deline(xb, yb, s.nout);
    }
    for (int32_t m = 0; m < s.nmark; ++m) {
      xb[0] = cx + s.mark[m][0];
      yb[0] = cy + s.mark[m][1];
      xb[1] = cx + s.mark[m][2];
      yb[1] = cy + s.mark[m][3];
      device().deline(xb, yb, 2);
    }
  }
}

namespace {

const RoutineId kSsymbolsize("ssymbolsize", " 2.8", "26-03-2009");
const RoutineId kSsymboltype("ssymboltype", " 2.5", "27-03-2009");

const ValueSetup<float> kSymbolSize{
    kSsymbolsize,
    plt2blk.symbolsize,
    0.4f,
    nullptr,
    nullptr,
    [](float v) { out(Line("INITIALISING SYMBOL SIZE (cm) =").f(v, 8, 3)); },
    nullptr,
    [](float& v) {
      int ierr = 0;
      con::menuFrame(kSsymbolsize,
                     {con::rule(), Line("SYMBOL SIZE (cm):"), con::rule(),
                      Line("currently stored size =").f(plt2blk.symbolsize, 8, 3),
                      Line("ready to  store  size =").f(v, 8, 3)},
                     con::MenuEnd{{}, true, iocom.lwito[1]});
      inrealdef(v, "symbol size in cm", v, ierr);
    },
    nullptr};

const char* const kCatalogue[24] = {
    "circle   .................. 0", "circle   .................. 1",
    "circle   .................. 2", "triangle .................. 3",
    "square   .................. 4", "pentagon .................. 5",
    "hexagon  .................. 6", "heptagon .................. 7",
    "octogon  .................. 8", "enneagon .................. 9",
    "   .     ................. 10", "   -     ................. 11",
    "   |     ................. 12", "   +     ................. 13",
    "   x     ................. 14", "   *     ................. 15",
    "   *     ................. 16", "   *     ................. 17",
    "circle . ................. 20", "circle - ................. 21",
    "circle | ................. 22", "circle + ................. 23",
    "square   ..................40", "circle   ....... other values"};

}  // namespace

void ssymbolsize(float& size, int32_t inter) { runSetup(kSymbolSize, size, inter); }

void ssymboltype(int32_t& itype, int32_t inter) {
  int ierr = 0;
  if (setupmode::takesStored(inter)) itype = plt2blk.isymbol;
  if (setupmode::resets(inter)) {
    itype = 1;
    if (setupmode::reportsDefaults(inter))
      con::headed(kSsymboltype, {Line("INITIALISING SYMBOL TYPE =").i(itype, 4)});
  }
  if (setupmode::showsMenu(inter)) {
    const bool list = inter == setupmode::kListCatalogue;
    if (!list) submenuhead(kSsymboltype);
    if (iocom.lwito[1]) {
      if (!list) {
        con::writeRule();
        text("SYMBOL TYPE:");
        text(" Negative number => filled symbol");
        text(" N.B. Symbols also depend on");
        text("      polygon & line attributes");
        con::writeRule();
        if (inter == setupmode::kEditUnstored) {
          out(Line("ready to set type =").i(itype, 4));
        } else {
          out(Line("currently stored type =").i(plt2blk.isymbol, 4));
          out(Line("ready to  store  type =").i(itype, 4));
        }
        con::writeRule();
        text("Symbol type ... symbol number");
      }
      for (const char* l : kCatalogue) text(l);
      if (list) return;
      menutail();
    }
    if (list) return;
    inintegdef(itype, "symbol number", itype, ierr);
  }
  if (setupmode::valid(inter)) {
    plt2blk.isymbol = itype;
  } else if (inter != setupmode::kEditUnstored) {
    con::noAction(kSsymboltype, inter, 4);
  }
}

// The symbols drawn at each epicentre of the map (epicentre, SHmax, Shmin):
// their parameter block, set-up menu and drawing.
#include "projection/map/shsymbols.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "console/banners.h"
#include "console/checks.h"
#include "console/conout.h"
#include "console/ident.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "geometry/angles.h"
#include "geometry/transforms.h"
#include "plot/attributes.h"
#include "plot/frame.h"
#include "plot/primitives.h"
#include "plot/symbols.h"
#include "projection/map/mapclip.h"
#include "projection/map/maputil.h"
#include "projection/list/visibility.h"

Mapshpar mapshpar;

namespace {

const RoutineId kSet("smapsh2", " 2.0", "2013-03-08");
const RoutineId kDraw("dmapsh2", " 6.0", "2013-03-08");

using con::out;

constexpr int32_t kShape = 7;  // capacity of a symbol outline

void resetWarning(const Line& was, const Line& now) {
  con::warning(kSet, {was, Line("==> RESET TO:"), now});
}

void checkValues(Mapshpar& p) {
  if (!(p.sizmaxa > 0.0f)) {
    resetWarning(Line("sizmaxa =").f(p.sizmaxa, 10, 3), Line("sizmaxa =").f(0.4, 10, 3));
    p.sizmaxa = 0.4f;
  }
  if (!(p.sizmina > 0.0f)) {
    resetWarning(Line("sizmina =").f(p.sizmina, 10, 3), Line("sizmina =").f(0.2, 10, 3));
    p.sizmina = 0.2f;
  }
  if (p.isha < kShRanged.shType.low || p.isha > kShRanged.shType.high) {
    resetWarning(Line("isha =").i(p.isha, 6), Line("isha =").i(0, 6));
    p.isha = 0;
  }
}

void menu(Mapshpar& p) {
  int ierr = 0;
  for (;;) {
    const int32_t ic = con::menu(kSet, [&p] {
      con::writeRule();
      con::text("Sh MAP PARAMETERS :");
      con::writeRule();
      con::text("Major size = epicenter symbol size");
      con::writeRule('-', 30);
      out(Line("Major size ................10").f(p.sizmaxa, 10, 3));
      out(Line("Minor size ................20").f(p.sizmina, 10, 3));
      out(Line("Epicenter type ............30").i(p.iepisymb, 6));
      out(Line("Sh type ...................40").i(p.isha, 6));
    });
    switch (ic) {
      case 99: return;
      case 10: inrealvindef(p.sizmaxa, kShRanged.majorSize, p.sizmaxa, ierr); break;
      case 20: inrealvindef(p.sizmina, kShRanged.minorSize, p.sizmina, ierr); break;
      case 30:
        con::writeRule('-', 30);
        out(Line("epicenter type:"));
        out(Line("0 => no plot"));
        out(Line("else = symbol #"));
        con::writeRule('-', 30);
        inintegdef(p.iepisymb, "Epicenter type", p.iepisymb, ierr);
        break;
      case 40:
        con::writeRule('-', 30);
        for (const char* t : {"Sh type:", "-2 => Shmin only", "-1 => Shmin + Shmax small",
                              "0  => Shmin + Shmax", "+1 => Shmax + Shmin small",
                              "+2 => Shmax only"})
          out(Line(t));
        con::writeRule('-', 30);
        inintegvindef(p.isha, kShRanged.shType, p.isha, ierr);
        break;
      default: break;
    }
  }
}

// The symbol size and type of the plot library, kept while a drawer runs.
struct SymbolSaver {
  float size = 0.0f;
  int32_t type = 0;
  SymbolSaver() {
    ssymbolsize(size, setupmode::kFetch);
    ssymboltype(type, setupmode::kFetch);
    float s = mapshpar.sizmaxa;
    int32_t t = mapshpar.iepisymb;
    ssymbolsize(s, setupmode::kStore);
    ssymboltype(t, setupmode::kStore);
  }
  ~SymbolSaver() {
    ssymbolsize(size, setupmode::kStore);
    ssymboltype(type, setupmode::kStore);
  }
};

// A symbol outline scaled from its unit shape.
struct Shape {
  float x[kShape];
  float y[kShape];
  int32_t n = 0;
};

void badRegime(int32_t i, int32_t isv, const char* last) {
  con::warning(kDraw, {Line("data nb =").i(i, 4),
                       Line("isv     =").i(isv, 4),
                       Line("isv outside [1,3]"),
                       Line(last)});
}

// The stress symbols' outlines at `unit` lengths a centimetre: the arrow and
// the bar, minor and major, with the gap between a point and its symbols.
struct ShShapes {
  Shape arrowMin, barMin, arrowMaj, barMaj;
  float L = 0.0f, l = 0.0f, g = 0.0f;
  explicit ShShapes(float unit) {
    const Mapshpar& p = mapshpar;
    L = 5.0f * unit * p.sizmaxa;
    l = 5.0f * unit * p.sizmina;
    g = 0.2f * L;
    Shape arrow, bar;
    arrow2d(arrow.x, arrow.y, arrow.n, kShape);
    rectangle1(bar.x, bar.y, bar.n, kShape);
    int32_t ierr = 0;
    cinmax(arrow.n, kShape, kDraw.name, "shsymb array dimension", ierr);
    cinmax(bar.n, kShape, kDraw.name, "shsymb array dimension", ierr);
    arrowMin = arrowMaj = arrow;
    barMin = barMaj = bar;
    homot02d1(arrowMin.x, arrowMin.y, arrow.x, arrow.y, arrow.n, l);
    homot02d1(barMin.x, barMin.y, bar.x, bar.y, bar.n, l);
    homot02d1(arrowMaj.x, arrowMaj.y, arrow.x, arrow.y, arrow.n, L);
    homot02d1(barMaj.x, barMaj.y, bar.x, bar.y, bar.n, L);
  }
};

// The shapes at a length a centimetre, kept for the next call: a map
// draws or measures them event after event at one scale, and they are
// built again only when the scale or the sizes change (bit for bit).
class KeptShapes {
 public:
  const ShShapes& at(float unit) {
    const float values[3] = {unit, mapshpar.sizmaxa, mapshpar.sizmina};
    uint32_t key[3];
    std::memcpy(key, values, sizeof key);
    if (!shapes_ || std::memcmp(key, key_, sizeof key) != 0) {
      shapes_.emplace(unit);
      std::memcpy(key_, key, sizeof key);
    }
    return *shapes_;
  }

 private:
  uint32_t key_[3] = {};
  std::optional<ShShapes> shapes_;
};

// The shapes whose ink is measured: at one length a centimetre.
KeptShapes& keptAtOneCm() {
  static KeptShapes kept;
  return kept;
}

// The shape moved by (dx, dy), turned by `angle` about (xc, yc) and given to
// fill, then turned by pi about the same point and given to fill again.
template <class Fill>
void pair(const Shape& s, float dx, float dy, float xc, float yc, float angle, Fill fill) {
  float x[kShape];
  float y[kShape];
  transl2d1(x, y, s.x, s.y, s.n, dx, dy);
  rot2daff(x, y, x, y, s.n, xc, yc, angle);
  fill(x, y, s.n);
  rot2daff(x, y, x, y, s.n, xc, yc, anglerad(5));
  fill(x, y, s.n);
}

// The SHmax pair at (x, y), its shapes along +x turned by `angle`: arrows
// pointing in for the strike-slip and reverse regimes, bars otherwise.
template <class Fill>
void shmaxPair(const ShShapes& s, float x, float y, float angle, int32_t isv, Fill fill) {
  const bool minor = mapshpar.isha == -1;
  const bool isArrow = isv == 2 || isv == 3;
  pair(isArrow ? (minor ? s.arrowMin : s.arrowMaj) : (minor ? s.barMin : s.barMaj), x + s.g, y, x,
       y, angle, fill);
}

// The Shmin pair at (x, y), turned likewise: arrows pointing out for the
// normal and strike-slip regimes, bars otherwise.
template <class Fill>
void shminPair(const ShShapes& s, float x, float y, float angle, int32_t isv, Fill fill) {
  const bool minor = mapshpar.isha == 1;
  if (isv == 1 || isv == 2) {
    const float shift = minor ? x - s.g - s.l : x - 1.2f * s.L;
    pair(minor ? s.arrowMin : s.arrowMaj, shift, y, x, y, angle, fill);
  } else {
    pair(minor ? s.barMin : s.barMaj, x + s.g, y, x, y, angle, fill);
  }
}

// The angles the shapes along +x are turned by: SHmax's along its azimuth;
// Shmin's at right angles to it (-azshmax), or along its own direction
// (pi/2 - azshmin).
float shmaxAngle(float azshmax) { return kHalfPi - azshmax; }
float shminAngle(float azshmax, const float* azshmin) {
  return azshmin ? kHalfPi - *azshmin : -azshmax;
}

// Whether the Sh type draws the SHmax pairs (all but Shmin only) and the
// Shmin pairs (all but SHmax only).
bool drawsShmax() { return mapshpar.isha != -2; }
bool drawsShmin() { return mapshpar.isha != 2; }

// A symbol is drawn at a drawable place that lies in the map's rectangle
// (while one is set).
bool placed(float x, float y) { return mapdrawable(x, y) && mapclip::inside(x, y); }

}  // namespace

void smapsh2(float& sizmaxa, float& sizmina, int32_t& iepisymb, int32_t& isha, int32_t inter) {
  Mapshpar p{sizmaxa, sizmina, iepisymb, isha};
  if (setupmode::takesStored(inter)) {
    p = mapshpar;
  } else if (setupmode::resets(inter)) {
    submenuhead(kSet);
    out(Line("INITIALIZING Sh MAP PARAMETERS"));
    p = Mapshpar{0.4f, 0.13f, -1, 0};
  } else {
    checkValues(p);
  }
  if (setupmode::showsMenu(inter)) menu(p);
  mapshpar = p;
  sizmaxa = p.sizmaxa;
  sizmina = p.sizmina;
  iepisymb = p.iepisymb;
  isha = p.isha;
}

void dmapstloc(const float* x, const float* y, int32_t n) {
  SymbolSaver keep;
  mapu::symbols(x, y, n);
}

void dmapsh2(const float* x, const float* y, const float* azshmax, const int32_t* isv, int32_t n,
             const float* azshmin) {
  SymbolSaver keep;
  const Mapshpar& p = mapshpar;
  if (p.iepisymb != 0) mapu::symbols(x, y, n);

  // Length of one centimetre in user units.
  float cx[2] = {0.0f, 1.0f};
  float cy[2] = {0.0f, 0.0f};
  cm2us(cx, cy, cx, cy, 2);
  const float dx = cx[1] - cx[0];
  const float dy = cy[1] - cy[0];
  static KeptShapes kept;
  const ShShapes& shapes = kept.at(std::sqrt(dx * dx + dy * dy));
  auto fill = [](float* px, float* py, int32_t k) { uspolygon(px, py, k); };

  if (drawsShmax()) {
    for (int32_t i = 0; i < n; ++i) {
      // The regime is checked for every point, drawn or not, so that the
      // warnings do not depend on the map.
      if (isv[i] < 1 || isv[i] > 3) badRegime(i + 1, isv[i], "=> will plot bars for Shmax");
      const float angle = shmaxAngle(azshmax[i]);
      if (!placed(x[i], y[i]) || !std::isfinite(angle)) continue;
      shmaxPair(shapes, x[i], y[i], angle, isv[i], fill);
    }
  }
  if (drawsShmin()) {
    for (int32_t i = 0; i < n; ++i) {
      const float angle = shminAngle(azshmax[i], azshmin ? azshmin + i : nullptr);
      if (isv[i] < 1 || isv[i] > 3) badRegime(i + 1, isv[i], "=> will plot bars for Shmin");
      if (!placed(x[i], y[i]) || !std::isfinite(angle)) continue;
      shminPair(shapes, x[i], y[i], angle, isv[i], fill);
    }
  }
}

ShUndirected shUndirected(float x, float y, float azshmax, const float* azshmin) {
  if (!placed(x, y)) return {};
  return {drawsShmax() && !std::isfinite(shmaxAngle(azshmax)),
          drawsShmin() && !std::isfinite(shminAngle(azshmax, azshmin))};
}

InkReach shInk(float azshmax, int32_t isv, const float* azshmin) {
  const ShShapes& shapes = keptAtOneCm().at(1.0f);
  InkReach ink;
  const float pen = plt2blk.linewidth;
  auto farthest = [&ink, pen](const float* px, const float* py, int32_t k) {
    ink.take(inkReach(px, py, k, pen));
  };
  const float maxAngle = shmaxAngle(azshmax);
  if (drawsShmax() && std::isfinite(maxAngle))
    shmaxPair(shapes, 0.0f, 0.0f, maxAngle, isv, farthest);
  const float minAngle = shminAngle(azshmax, azshmin);
  if (drawsShmin() && std::isfinite(minAngle))
    shminPair(shapes, 0.0f, 0.0f, minAngle, isv, farthest);
  return ink;
}

float shInkAtMost() {
  // Every vertex of a pair lies as far from the point as the farthest
  // vertex of its shape moved along the axis as shmaxPair and shminPair
  // move it (by the gap, or back by the minor or the major arrow's shift),
  // whatever the pair's turn; a join reaches at most half the pen times the
  // miter limit past its vertex. A thousandth more, and a micrometre, for
  // the rounding of the turns and of the sums.
  const ShShapes& s = keptAtOneCm().at(1.0f);
  const float shifts[3] = {0.0f + s.g, 0.0f - s.g - s.l, 0.0f - 1.2f * s.L};
  double far = 0.0;
  for (const Shape* shape : {&s.arrowMin, &s.barMin, &s.arrowMaj, &s.barMaj})
    for (const float shift : shifts)
      for (int32_t k = 0; k < shape->n; ++k)
        far = std::max(far, std::hypot(static_cast<double>(shape->x[k] + shift),
                                       static_cast<double>(shape->y[k])));
  return static_cast<float>((far + 5.0 * std::fabs(plt2blk.linewidth)) * 1.001 + 1e-4);
}

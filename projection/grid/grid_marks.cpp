// The ticks and labels of the latitude-longitude grid along the box's
// edges: the places of the page that already carry one, the edges that are
// one place (a pole), the label texts.
#include "projection/grid/grid_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/numtext.h"
#include "console/setupmode.h"
#include "geometry/angles.h"
#include "plot/attributes.h"
#include "plot/fontmetrics.h"
#include "plot/frame.h"
#include "plot/primitives.h"
#include "plot/symbols.h"
#include "projection/fit/fit_tolerances.h"
#include "projection/formulas/formulas.h"
#include "projection/formulas/projstate.h"
#include "projection/list/projlist.h"
#include "projection/list/visibility.h"
#include "projection/map/mapclip.h"
#include "projection/map/maputil.h"

namespace grid {
namespace {

// A point of the map on the page, in centimetres; false when the
// projection cannot place it.
bool onPage(float lon, float lat, float& xc, float& yc) {
  float x = 0.0f;
  float y = 0.0f;
  if (!mapu::project(lon, lat, x, y)) return false;
  us2cm(&xc, &yc, &x, &y, 1);
  return std::fabs(xc) < 1e6f && std::fabs(yc) < 1e6f;
}

// True when the points of the edge at its positions all fall on one place
// of the page (an edge along a pole).
template <class Pos>
bool onePlace(const Edge& e, int32_t K, Pos pos) {
  int32_t placed = 0;
  float x0 = 0.0f, y0 = 0.0f;
  for (int32_t k = 0; k <= K; ++k) {
    float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
    e.point(pos(k), 0.0f, lon, lat);
    if (!onPage(lon, lat, x, y)) continue;
    if (placed == 0) {
      x0 = x;
      y0 = y;
    } else if (std::hypot(x - x0, y - y0) >= kSamePlace) {
      return false;
    }
    ++placed;
  }
  return placed >= 2;
}

// Beyond a pole: the formulas would put such a point on the opposite
// meridian.
bool beyondPole(float lat) { return std::fabs(lat) > anglerads(3); }

// The text of a label in degrees with the grid's decimals, `turns` whole
// turns beyond `degrees`: the value is written from the degrees and the
// turns exactly (not rounded again to single precision, whose rounding of
// a value a few turns out would move its last digit), laid out as
// real2charf1 lays it out. A value that rounds to zero is written without
// a minus sign.
std::string labelText(float degrees, double turns) {
  auto text = [](double exact) {
    std::string s(9, ' ');
    int32_t nchar = 0;
    const float value = static_cast<float>(exact);
    int32_t nint = 0, decimals = 0;
    if (static_cast<double>(value) != exact && std::isfinite(value)) {
      numtext::f1Layout(gridll.ndec, 9, value, nint, nchar, decimals);
      if (decimals >= 0) return fld::F(exact, nchar, decimals);
    }
    real2charf1(s, nchar, gridll.ndec, 9, value);
    return s.substr(0, static_cast<size_t>(nchar));
  };
  std::string t = text(static_cast<double>(degrees) + 360.0 * turns);
  if (t.find('-') != std::string::npos && t.find_first_of("123456789") == std::string::npos)
    t = text(0.0);
  return t;
}

// A point of the map in user units and on the page in centimetres, however
// far out; false when the projection cannot place it.
bool placeOf(float lon, float lat, float& x, float& y, float& xc, float& yc) {
  if (!mapu::project(lon, lat, x, y)) return false;
  us2cm(&xc, &yc, &x, &y, 1);
  return true;
}

// Where a mark at (x, y) (user units, at (xc, yc) centimetres) stands on
// the page: when it is judged before it is drawn, where the drawers put it
// (mapclip::drawnAt), where that lies further from its user-to-centimetre
// place than the rounding of an ordinary map (on a sliver drawn at a vast
// scale, a point or more); its user-to-centimetre place when it is
// measured for the fit (`measured`), whose shrink moves it.
constexpr float kDrawnApart = 1e-4f;
void markAt(bool measured, float x, float y, float& xc, float& yc) {
  if (measured) return;
  float xd = 0.0f, yd = 0.0f;
  mapclip::drawnAt(x, y, xd, yd);
  if (std::fabs(xd - xc) > kDrawnApart || std::fabs(yd - yc) > kDrawnApart) {
    xc = xd;
    yc = yd;
  }
}

// The last point of a label's way, from its line's end on the edge at
// position v (0 across it) towards d across it, for which `reached(lon,
// lat)` holds, found by bisection: its longitude and latitude. The line's
// end must hold it.
template <class Reached>
void lastReached(const Edge& e, float v, float d, Reached reached, float& lon, float& lat) {
  float plon = 0.0f, plat = 0.0f;
  e.point(v, 0.0f, plon, plat);
  // The reached end a, the far end b, halved until they meet.
  float a = 0.0f, b = d;
  for (int32_t k = 0; k < fittol::kMaxHalvings; ++k) {
    const float m = a + (b - a) * 0.5f;
    if (m == a || m == b) break;
    float mlon = 0.0f, mlat = 0.0f;
    e.point(v, m, mlon, mlat);
    if (reached(mlon, mlat)) {
      a = m;
      plon = mlon;
      plat = mlat;
    } else {
      b = m;
    }
  }
  lon = plon;
  lat = plat;
}

// The row of the projection in effect where its formula goes on smoothly
// past the edge of the region it places (placement::smoothPast): its rim is
// a curve of the map. Null elsewhere.
const projlist::Row* smoothRow() {
  const projlist::Row* row = projlist::row(projtype.iproj);
  return row && placement::smoothPast(row->placement) ? row : nullptr;
}

bool placed(float lon, float lat) {
  float x = 0.0f, y = 0.0f;
  return mapu::project(lon, lat, x, y);
}

// A label whose place, d across the edge at position v, lies past the edge
// of the region the projection places (beyond a largest angle from the
// centre, a horizon) while its line's end is placed: on the maps whose rim
// is a curve of the map (smoothRow), the label stands at the last point
// towards its place that the projection places, on or inside the rim: its
// longitude and latitude. False, nothing changed, elsewhere (where the edge
// runs off towards infinity, as the gnomonic's horizon, the label is left
// out).
bool withinRim(const Edge& e, float v, float d, float& lon, float& lat) {
  float elon = 0.0f, elat = 0.0f;
  e.point(v, 0.0f, elon, elat);
  if (!smoothRow() || !placed(elon, elat)) return false;
  lastReached(e, v, d, placed, lon, lat);
  return true;
}

// A label whose place, d across the parallel edge at longitude v, lies past
// a pole. Where that pole is the antipode of the map's centre (the South
// Pole of the polar maps, the other pole of an oblique map centred on a
// pole) the place lies past half a turn from the centre, and the formula
// would draw it on the opposite meridian, across the map. On the maps whose
// rim is a curve of the map the label stands instead, as one past the rim
// does (withinRim), at the last point towards the pole that the projection
// places: the pole itself where the map spreads it round its rim (each
// meridian reaching it at its own place), or the rim of a largest angle
// short of it. False, nothing changed, elsewhere: past the centre, past a
// pole that is neither, or where the antipode is sent to infinity (the
// stereographic's).
bool pastAntipodalPole(const Edge& e, float v, float d, float& lon, float& lat) {
  const projlist::Row* row = smoothRow();
  if (!row || !e.atLatitude) return false;
  const float pole = e.at + d > 0.0f ? kHalfPi : -kHalfPi;
  if (!placement::atAntipode(row->placement, v, pole)) return false;
  if (placement::places(row->placement, v, pole)) {
    if (!placed(v, pole)) return false;
    lon = v;
    lat = pole;
    return true;
  }
  return withinRim(e, v, pole - e.at, lon, lat);
}

// How far short of the antipode (radians) a label stands whose way passes
// it: the direction of a point from the centre is then true to some 1e-4
// of a radian (the rounding of the frame change, a few 1e-8, against the
// distance), while the rim's radius, 2 cos(kShortOfAntipode / 2) of the
// equal-area's 2, is short by a few millionths.
constexpr float kShortOfAntipode = 1e-3f;

// A label whose place the projection places, d across the edge at position
// v, but whose way from its line's end passes the antipode of the centre of
// an oblique map that spreads it round its rim (placement::rimPoint, the
// equal-area's): the formula draws it on the far side of the antipode,
// across the map, where the pen lifts from the line's end (the row's break
// test). The label stands instead at the last point of its way before the
// antipode, kShortOfAntipode from it, on the rim: its longitude and
// latitude. False, nothing changed, where the way does not pass it.
bool acrossAntipode(const Edge& e, float v, float d, float& lon, float& lat) {
  const projlist::Row* row = smoothRow();
  float rlon = 0.0f, rlat = 0.0f;
  float (*cosine)(float, float) = nullptr;
  float least = 0.0f;
  if (!row || !placement::rimPoint(row->placement, rlon, rlat) || !placed(rlon, rlat) ||
      !placement::distanceTest(row->placement, cosine, least))
    return false;
  float elon = 0.0f, elat = 0.0f, plon = 0.0f, plat = 0.0f;
  e.point(v, 0.0f, elon, elat);
  e.point(v, d, plon, plat);
  if (!projbreaks(*row, elon, elat, plon, plat)) return false;
  const float nearest = -std::cos(kShortOfAntipode);
  lastReached(e, v, d,
              [&](float lo, float la) {
                return placed(lo, la) && cosine(lo, la) > nearest &&
                       !projbreaks(*row, elon, elat, lo, la);
              },
              lon, lat);
  return true;
}

// A tick as the pen draws it (walk, through mapu::penTo), on the page
// (centimetres, where markAt puts them, `measured` or not): its points the
// projection places, and the outline of the ink of each run of them the
// pen draws without lifting (a point the projection does not place, or a
// break of the map between two, lifts it), in the line width in effect
// (strokeCorners), each corner given by the point it stands off from (an
// index into the points) and its offset.
struct TickOnPage {
  std::vector<float> x, y;
  struct Corner {
    size_t at;
    float dx, dy;
  };
  std::vector<Corner> corners;
};

template <class At>
TickOnPage tickOnPage(int32_t last, At tickAt, bool measured) {
  TickOnPage t;
  size_t first = 0;
  auto endRun = [&]() {
    const size_t n = t.x.size() - first;
    for (const StrokeCorner& c : strokeCorners(t.x.data() + first, t.y.data() + first,
                                               static_cast<int32_t>(n), plt2blk.linewidth))
      t.corners.push_back({first + static_cast<size_t>(c.at), c.dx, c.dy});
    first = t.x.size();
  };
  bool joined = false;
  float plon = 0.0f, plat = 0.0f;
  for (int32_t j = 0; j <= last; ++j) {
    float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f, xc = 0.0f, yc = 0.0f;
    tickAt(static_cast<float>(j), lon, lat);
    if (!placeOf(lon, lat, x, y, xc, yc)) {
      joined = false;
      continue;
    }
    if (!joined || projbreaks(plon, plat, lon, lat)) endRun();
    markAt(measured, x, y, xc, yc);
    t.x.push_back(xc);
    t.y.push_back(yc);
    joined = true;
    plon = lon;
    plat = lat;
  }
  endRun();
  return t;
}

// The ink of a label drawn at (x, y) (centimetres) with the alignment
// `just`, in the current text height, angle and font: points of the page
// whose hull holds it. The alignment's row puts the point on the baseline,
// half a height or a height above it; its column at the text's start,
// middle or end; the text turns about the point. First the four corners of
// the text's room, from the baseline one text height up along its width;
// then the four corners of each glyph's box (textGlyphsEm), where a glyph
// may reach past the room: below the baseline, past the width's ends in a
// slanted face. (A driver that draws the text at a smaller size, about the
// same point, keeps it within.)
struct PagePoint {
  float x, y;
};

std::vector<PagePoint> labelInk(float x, float y, const std::string& text, int32_t just) {
  const float h = plt2blk.textsize;
  const float a = std::isfinite(plt2blk.textangle) ? rad(std::fmod(plt2blk.textangle, 360.0f)) : 0.0f;
  const float c = std::cos(a);
  const float sn = std::sin(a);
  const int32_t aj = std::abs(just);
  const float d = 0.5f * h * static_cast<float>(aj / 4);
  const float w = h * textWidthEm(text, plt2blk.ifont);
  const int32_t column = aj % 4;
  const float u0 = column == 2 ? -0.5f * w : column == 3 ? -w : 0.0f;
  const float xs = x + d * sn;
  const float ys = y - d * c;
  std::vector<PagePoint> ink;
  auto box = [&](float left, float bottom, float right, float top) {
    const float us[4] = {left, right, right, left};
    const float vs[4] = {bottom, bottom, top, top};
    for (int i = 0; i < 4; ++i)
      ink.push_back({xs + us[i] * c - vs[i] * sn, ys + us[i] * sn + vs[i] * c});
  };
  box(u0, 0.0f, u0 + w, h);
  for (const GlyphInkEm& g : textGlyphsEm(text, plt2blk.ifont))
    if (g.left < 0.0f || g.bottom < 0.0f || h * g.right > w || g.top > 1.0f)
      box(u0 + h * g.left, h * g.bottom, u0 + h * g.right, h * g.top);
  return ink;
}

}  // namespace

void markOnePlaceEdges(Edges& es, const GridLines& gl, int32_t M, int32_t P) {
  // An edge is tried at two intervals at least: the two ends of an edge
  // a whole turn long are one meridian.
  const int32_t Mt = M > 2 ? M : 2;
  const int32_t Pt = P > 2 ? P : 2;
  auto lonAt = [&](int32_t k) { return gl.meridian(k, Mt); };
  auto latAt = [&](int32_t k) { return gl.parallel(k, Pt); };
  const Edge* edges[4] = {&es.south, &es.north, &es.east, &es.west};
  for (int i = 0; i < 4; ++i) {
    const Edge& e = *edges[i];
    const int32_t K = e.atLatitude ? M : P;
    if (K < 1) continue;
    es.atOnePlace[i] = e.atLatitude ? onePlace(e, Mt, lonAt) : onePlace(e, Pt, latAt);
    if (!es.atOnePlace[i]) continue;
    float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
    e.point(e.atLatitude ? lonAt(0) : latAt(0), 0.0f, lon, lat);
    if (onPage(lon, lat, x, y)) (e.atLatitude ? es.parallelMarks : es.meridianMarks).add(x, y);
  }
}

EdgeMarksDrawn edgeMarks(const Edge& e, const std::vector<Mark>& at, float s, int32_t nstick,
                         bool skip, PageMarks& marks, mapclip::Headroom* measure) {
  EdgeMarksDrawn done;
  if (!measure) {
    int32_t alignment = e.align;
    stextalign(alignment, setupmode::kStore);
  }
  if (skip) return done;
  // Where the map is cut to its rectangle, each mark stands only at the end
  // of its line on the map, and on the page below its header.
  const bool cut = mapclip::active();
  const float away = e.inward * (1.5f * gridll.ticksize);
  for (const Mark& mark : at) {
    const float v = mark.at;
    float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f, xc = 0.0f, yc = 0.0f;
    e.point(v, 0.0f, lon, lat);
    // The tick and label go on from the edge on its side of the map's edge.
    const projf::SameTurn turn(lon);
    if (cut && !(placeOf(lon, lat, x, y, xc, yc) && mapclip::inside(x, y))) continue;
    if (onPage(lon, lat, x, y)) {
      if (marks.has(x, y)) continue;
      marks.add(x, y);
    }
    ++done.places;
    int32_t last = nstick;
    for (int32_t j = 0; j <= nstick; ++j) {
      e.point(v, e.inward * (s * static_cast<float>(j)), lon, lat);
      if (beyondPole(lat)) {
        last = j - 1;
        break;
      }
    }
    auto tickAt = [&](float j, float& lo, float& la) { e.point(v, e.inward * (s * j), lo, la); };
    bool tick = nstick >= 1 && last >= 1;
    if (cut) {
      const TickOnPage t = tickOnPage(last, tickAt, measure != nullptr);
      for (size_t k = 0; k < t.x.size(); ++k) {
        if (measure) measure->take(t.y[k], 0.0f);
        tick = tick && mapclip::inMarkArea(t.x[k], t.y[k]);
      }
      for (const TickOnPage::Corner& c : t.corners) {
        if (measure) measure->take(t.y[c.at], c.dy);
        tick = tick && mapclip::inMarkArea(t.x[c.at] + c.dx, t.y[c.at] + c.dy);
      }
    }
    if (tick && !measure) {
      // Ticks stand in the margin round the map: never cut.
      mapclip::Suspend uncut;
      walk(last, tickAt);
      ++done.drawn;
    }
    e.point(v, -away, lon, lat);
    if (beyondPole(lat)) {
      if (!(pastAntipodalPole(e, v, -away, lon, lat) && placeOf(lon, lat, x, y, xc, yc))) continue;
    } else if (placeOf(lon, lat, x, y, xc, yc)) {
      if (acrossAntipode(e, v, -away, lon, lat)) placeOf(lon, lat, x, y, xc, yc);
    } else if (!(withinRim(e, v, -away, lon, lat) && placeOf(lon, lat, x, y, xc, yc))) {
      continue;
    }
    const std::string text = labelText(mark.degrees, mark.turns);
    if (cut) {
      markAt(measure != nullptr, x, y, xc, yc);
      const std::vector<PagePoint> ink = labelInk(xc, yc, text, e.align);
      bool fits = true;
      float top = ink[0].y;
      for (const PagePoint& p : ink) {
        fits = fits && mapclip::inMarkArea(p.x, p.y);
        top = std::max(top, p.y);
      }
      if (measure) measure->take(yc, top - yc);
      if (!fits) continue;
    }
    if (!measure) {
      ustext2(x, y, text);
      ++done.drawn;
    }
  }
  return done;
}

}  // namespace grid

// The drawing of the latitude-longitude grid: its lines, the ticks and
// labels along the box's edges, and what it says of a box or values it
// cannot draw.
#include "projection/grid/grid_internal.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "console/banners.h"
#include "console/conout.h"
#include "console/ident.h"
#include "geometry/angles.h"
#include "projection/list/projlist.h"
#include "projection/formulas/projstate.h"

namespace grid {
namespace {

const RoutineId kDraw("drawllgrid", " 2.5", "31-05-2010");

using con::out;

// A value the drawer cannot use, with what that leaves undrawn; said as
// information (it comes from values stored elsewhere), without a pause.
void reportUnusable(const Line& what) {
  con::note(kDraw, {what, Line("==> NOTHING DRAWN THAT NEEDS IT")});
}

// A box edge on the wrong side of its opposite edge, said as information.
void reportInverted(const char* what, const char* minName, float mn, const char* maxName,
                    float mx, const char* consequence) {
  con::note(kDraw, {Line(what), Line(minName).f(deg(mn), 10, 3), Line(maxName).f(deg(mx), 10, 3),
                    Line(consequence)});
}

// How the grid's lines and ticks are drawn; a count of points below 1 is
// reported and draws no line, or ticks of no length.
struct Strokes {
  bool full;       // every line (type 1), or only the edges' lines
  bool ticks;      // ticks and labels along the edges (types 1 to 3)
  bool lines;      // lines are drawn at all
  float nseg;      // intervals of a line
  float step;      // length of a tick interval across its edge, signed
  int32_t nstick;  // intervals of a tick; 0 for labels without ticks
};

Strokes strokesOf(const Gridll& g) {
  const bool tickLines = g.nptstick >= 1;
  Strokes st;
  st.full = g.gridtype == 1;
  st.ticks = g.gridtype >= 1 && g.gridtype <= 3;
  st.lines = g.nptsgrid >= 1;
  st.step = (g.gridtype == 3 ? g.ticksize : -g.ticksize) /
            static_cast<float>(tickLines ? g.nptstick : 1);
  st.nseg = static_cast<float>(g.nptsgrid);
  st.nstick = tickLines ? g.nptstick : 0;
  return st;
}

// One family of grid lines (the meridians or the parallels) as drawllgrid
// draws it: the report of an inverted box or an unusable increment, the
// count, the lines and the ticks along the two edges that cross them.
struct Family {
  bool inverted;
  const char* what;
  const char* minName;
  float mn;
  const char* maxName;
  float mx;
  const char* nothing;
  const char* incName;
  float inc;
  float span;  // the span its increment divides (radians)
  const char* countName;
  int32_t count;
  bool edgesOnly;  // the box narrowed below the increment: its two edges
  bool parallels;
  const Edge* first;
  const Edge* second;
  bool firstPoint, secondPoint;
  PageMarks* marks;
};

// The lines of a family drawn and the places along its two edges that carry
// ticks and labels, each list in drawing order.
struct FamilyPlan {
  std::vector<float> lines;
  std::vector<Mark> marks;
};

// The family's lines as the box's own grid: count + 1 places, lines
// k = 0..m (m = count for every line, 1 for the edges only), each place
// labelled with its own degrees plus `turns` (the whole turns the map moved
// the box by from its turn of Greenwich) and `typedTurns` whole turns (those
// it was typed beyond that turn, added exactly as the label is written), so
// that the labels read in the range typed.
FamilyPlan evenPlan(const GridLines& gl, bool parallels, int32_t count, int32_t m,
                    float turns = 0.0f, double typedTurns = 0.0) {
  auto at = [&](int32_t k, int32_t n) {
    return parallels ? gl.parallel(k, n) : gl.meridian(k, n);
  };
  FamilyPlan p;
  for (int32_t k = 0; m >= 1 && k <= m; ++k) p.lines.push_back(at(k, m));
  for (int32_t k = 0; count >= 1 && k <= count; ++k) {
    const float v = at(k, count);
    p.marks.push_back({v, turns == 0.0f ? deg(v) : deg(v) + turns, typedTurns});
  }
  return p;
}

// The box's longitudes in degrees as typed (moved into the turn of
// Greenwich, grid::intoTurn, by `typedTurns` whole turns) and as the map
// reads them (mapu::boxLongitudes): a box typed a whole turn wide and read
// centred on the map's centre, or a narrower box the map moved by whole
// turns.
struct TypedBox {
  bool recentred = false;
  float lonmin = 0.0f, lonmax = 0.0f;  // as typed, in the turn of Greenwich
  double typedTurns = 0.0;             // the turns it was typed beyond it
  float west = 0.0f, east = 0.0f;      // as read
  // Degrees from the western edge as read to the western edge as typed in
  // the turn of Greenwich, for a box that is not recentred (whole turns, or
  // 0).
  float turns() const { return recentred ? 0.0f : lonmin - west; }
};

TypedBox typedBox() {
  const GridDegrees d = storedDegrees();
  TypedBox w;
  w.lonmin = d.lonmin;
  w.lonmax = d.lonmax;
  w.typedTurns = intoTurn(w.lonmin, w.lonmax);
  w.west = w.lonmin;
  w.east = w.lonmax;
  const bool changed = mapu::boxLongitudes(w.west, w.east);
  w.recentred = changed && w.lonmax - w.lonmin == 360.0f;
  return w;
}

// Folded longitudes closer than this (degrees) are one meridian.
constexpr double kSameMeridian = 1e-3;

// The meridians of a world box read centred on the map: the typed grid's
// own M + 1 meridians (typed lonmax - 360 k / M, the first and last one
// meridian), each where it falls in the window, carry the ticks and labels.
// A typed meridian on an edge of the window stands on both edges, and the
// window's own grid then holds every typed meridian: its values are taken,
// so that the map is the one the window's grid draws. Each label reads the
// meridian's longitude in the range typed: the one of lonmax and lonmin,
// the same meridian, nearer 0 (lonmax on a tie); where that meridian is the
// window's edges, the eastern edge reads lonmax and the western lonmin, as
// the box typed centred does. East to west.
//
// The lines drawn: where the map is cut along the meridian opposite its
// centre (`cut`), that meridian is the map's outline, drawn as the window's
// two edges, with every typed meridian between them (`full`), or the
// outline alone; where it is not, it is a line like the others, and the
// lines are the typed meridians only (every one, or the box's edge alone).
FamilyPlan worldPlan(const GridLines& gl, const TypedBox& w, int32_t M, bool full, bool cut) {
  struct Placed {
    double x;  // intervals of the window's grid west of its eastern edge
    Mark mark;
    bool edge;  // the typed box's edge (k = 0)
  };
  std::vector<Placed> typed;
  const double step = 360.0 / M;
  const double T = w.typedTurns;
  const double shown = 360.0 * T;
  for (int32_t k = 0; k < M; ++k) {
    const double d = static_cast<double>(w.lonmax) - 360.0 * k / M;
    float degrees = static_cast<float>(d);
    if (k == 0 && std::fabs(w.lonmin + shown) < std::fabs(w.lonmax + shown)) degrees = w.lonmin;
    double x = std::fmod((static_cast<double>(w.east) - d) / step, static_cast<double>(M));
    if (x < 0.0) x += M;
    const double j = std::round(x);
    if (std::fabs(x - j) * step < kSameMeridian) {
      const int32_t i = static_cast<int32_t>(j) % M;
      const bool both = i == 0;
      const float east = both && k == 0 ? w.lonmax : degrees;
      const float west = both && k == 0 ? w.lonmin : degrees;
      typed.push_back({static_cast<double>(i), {gl.meridian(i, M), east, T}, k == 0});
      if (both)
        typed.push_back({static_cast<double>(M), {gl.meridian(M, M), west, T}, k == 0});
    } else {
      const float lon = gl.g.lonmax - static_cast<float>(static_cast<double>(gl.dlon) * x / M);
      typed.push_back({x, {lon, degrees, T}, k == 0});
    }
  }
  std::stable_sort(typed.begin(), typed.end(),
                   [](const Placed& a, const Placed& b) { return a.x < b.x; });
  FamilyPlan p;
  for (const Placed& t : typed) p.marks.push_back(t.mark);
  if (cut && !full) {
    p.lines = {gl.meridian(0, 1), gl.meridian(1, 1)};
    return p;
  }
  // The outline, and the typed meridians between its two edges; or the
  // typed meridians alone.
  if (cut) p.lines.push_back(gl.meridian(0, M));
  for (const Placed& t : typed) {
    const bool between = t.x > 0.0 && t.x < M;
    if (cut ? between && full : full || t.edge) p.lines.push_back(t.mark.at);
  }
  if (cut) p.lines.push_back(gl.meridian(M, M));
  return p;
}

// What the strokes cannot draw, said.
void reportStrokes(const Gridll& g) {
  if (g.nptsgrid < 1) reportUnusable(Line("nb of pts per grid line =").i(g.nptsgrid, 6));
  if (g.nptstick < 1) reportUnusable(Line("nb of pts per tick =").i(g.nptstick, 6));
}

EdgeMarksDrawn drawFamily(const Family& f, const FamilyPlan& plan, const GridLines& gl,
                          const Strokes& st) {
  EdgeMarksDrawn done;
  if (f.inverted) {
    reportInverted(f.what, f.minName, f.mn, f.maxName, f.mx, f.nothing);
  } else if (f.count < 0) {
    // An increment too small for its span (a box widened elsewhere: the
    // extraction bounds at 330), or one that asks for no line.
    const double beyond = linesAskedBeyond(f.span, f.inc);
    if (beyond > 0.0) {
      submenuhead(kDraw);
      reportLines(f.parallels, beyond,
                  Line("==> MORE THAN " + fld::Imin(static_cast<int64_t>(kMaxLines)) + ":")
                      .a(f.nothing + 4));
      out(Line("    (GRID MENU: MAP MENU 320)"));
      menutail();
    } else {
      reportUnusable(Line(f.incName).f(deg(f.inc), 10, 3));
    }
  } else if (f.edgesOnly) {
    con::note(kDraw, {Line(f.incName).f(deg(f.inc), 10, 3),
                      Line("==> ABOVE THE SPAN OF THE BOX: ITS EDGES DRAWN")});
  }
  out(Line(f.countName).i(f.count < 0 ? 0 : f.count + 1, 4));
  if (st.lines) {
    for (const float v : plan.lines) {
      walk(gl.g.nptsgrid, [&](float j, float& lo, float& la) {
        lo = f.parallels ? gl.lonAlong(j, st.nseg) : v;
        la = f.parallels ? v : gl.latAlong(j, st.nseg);
      });
    }
  }
  if (st.ticks && f.count >= 1) {
    done += edgeMarks(*f.first, plan.marks, st.step, st.nstick, f.firstPoint, *f.marks);
    done += edgeMarks(*f.second, plan.marks, st.step, st.nstick, f.secondPoint, *f.marks);
  }
  return done;
}

// The box's four edges, each with the direction into the box and the
// alignment (stextalign's codes, blanks trimmed) that puts its labels
// outside the box, centred on their lines.
Edges boxEdges(const Gridll& g) {
  constexpr float kNorthward = 1.0f, kSouthward = -1.0f, kEastward = 1.0f, kWestward = -1.0f;
  constexpr int32_t kHungBelow = -10;    // from the middle of their top
  constexpr int32_t kStoodAbove = -2;    // on the middle of their bottom
  constexpr int32_t kRightOfIt = -5;     // from the middle of their left side
  constexpr int32_t kLeftOfIt = -7;      // to the middle of their right side
  Edges es;
  es.south = Edge::parallel(g.latmin, kNorthward, kHungBelow);
  es.north = Edge::parallel(g.latmax, kSouthward, kStoodAbove);
  es.east = Edge::meridian(g.lonmax, kWestward, kRightOfIt);
  es.west = Edge::meridian(g.lonmin, kEastward, kLeftOfIt);
  return es;
}

// The grid as the drawer lays it out on the map, before anything is drawn:
// the lines of each family, the places of their ticks and labels along the
// edges, and the edges that are one place on the page.
struct Layout {
  const Gridll& g;
  const GridLines gl;
  const Strokes st;
  const TypedBox world;
  const float dlonTyped;
  const int32_t P, M;
  Edges es;
  Family families[2];
  FamilyPlan meridians, parallels;

  explicit Layout(const Gridll& grid)
      : g(grid),
        gl{g, g.latmax - g.latmin, g.lonmax - g.lonmin},
        st(strokesOf(g)),
        world(typedBox()),
        // A world box read centred on the map keeps the meridians typed:
        // their count is the typed box's.
        dlonTyped(world.recentred ? rad(world.lonmax) - rad(world.lonmin) : gl.dlon),
        P(familyCount(gl.dlat, g.latinc)),
        M(familyCount(dlonTyped, g.loninc)),
        es(boxEdges(g)),
        families{},
        meridians(world.recentred && M >= 1
                      ? worldPlan(gl, world, M, st.full, projlist::worldMapCut(projtype.iproj))
                      : evenPlan(gl, false, M, st.full ? M : 1, world.turns(),
                                 world.typedTurns)),
        parallels(evenPlan(gl, true, P, st.full ? P : 1)) {
    if (st.ticks) markOnePlaceEdges(es, gl, M, P);
    // Meridians, east to west, each from south to north; then parallels,
    // south to north, each from east to west.
    families[0] = {gl.dlon < 0.0f, "WEST EDGE EAST OF EAST EDGE", "longitude minimum =",
                   g.lonmin, "longitude maximum =", g.lonmax, "==> NO MERIDIAN DRAWN",
                   "longitude increment =", g.loninc, dlonTyped, "nb of meridians =", M,
                   belowOneIncrement(dlonTyped, g.loninc), false, &es.south, &es.north,
                   es.atOnePlace[0], es.atOnePlace[1], &es.meridianMarks};
    families[1] = {gl.dlat < 0.0f, "SOUTH EDGE NORTH OF NORTH EDGE", "latitude minimum =",
                   g.latmin, "latitude maximum =", g.latmax, "==> NO PARALLEL DRAWN",
                   "latitude increment =", g.latinc, gl.dlat, "nb of parallels =", P,
                   belowOneIncrement(gl.dlat, g.latinc), true, &es.east, &es.west,
                   es.atOnePlace[2], es.atOnePlace[3], &es.parallelMarks};
  }
  Layout(const Layout&) = delete;
  Layout& operator=(const Layout&) = delete;

  const FamilyPlan& plan(int i) const { return i == 0 ? meridians : parallels; }
};

// Whether the grid draws at all: a grid type, and no more points than a
// plot can use.
bool drawn(const Gridll& g) { return g.gridtype != 0 && gridTotal(g).all() <= kMaxGridPoints; }

}  // namespace
}  // namespace grid

void drawllgrid() {
  using namespace grid;
  const Gridll g = drawnGrid();
  submenuhead(kDraw);
  if (g.gridtype == 0) {
    out(Line("NO LAT-LONG GRID"));
    menutail();
    return;
  }
  out(Line("LAT-LONG GRID TYPE =").i(g.gridtype, 4));
  // A box set elsewhere (the extraction bounds) can make a grid that passes
  // what a plot can use: it is said and not drawn.
  const GridTotal total = gridTotal(g);
  if (total.all() > kMaxGridPoints) {
    reportTotal(total, Line("==> MORE THAN").imin(static_cast<int64_t>(kMaxGridPoints))
                           .a("POINTS: NO GRID DRAWN"));
    out(Line("    (GRID MENU: MAP MENU 320)"));
    menutail();
    return;
  }
  reportStrokes(g);
  Layout lay(g);
  EdgeMarksDrawn marks;
  for (int i = 0; i < 2; ++i) marks += drawFamily(lay.families[i], lay.plan(i), lay.gl, lay.st);
  // Lines that end on the map, and not one tick or label: the tick size
  // put them all beyond the map or the page (grid menu 33).
  if (marks.places > 0 && marks.drawn == 0)
    out(Line("NO TICK OR LABEL ON THE BOX: tic size (degrees) =").f(deg(g.ticksize), 10, 3));
  menutail();
}

mapclip::Headroom gridMarksHeadroom(float y0, float top) {
  using namespace grid;
  mapclip::Headroom room{y0, top};
  const Gridll g = drawnGrid();
  if (!drawn(g)) return room;
  Layout lay(g);
  if (!lay.st.ticks) return room;
  for (int i = 0; i < 2; ++i) {
    const Family& f = lay.families[i];
    if (f.count < 1) continue;
    edgeMarks(*f.first, lay.plan(i).marks, lay.st.step, lay.st.nstick, f.firstPoint, *f.marks,
              &room);
    edgeMarks(*f.second, lay.plan(i).marks, lay.st.step, lay.st.nstick, f.secondPoint, *f.marks,
              &room);
  }
  return room;
}

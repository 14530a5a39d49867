// The latitude-longitude grid of the map: its defaults, set-up menu, the
// drawing of grid lines and ticks, and the projected extent of the grid box.
#include "projection/grid.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "console/banners.h"
#include "console/conout.h"
#include "console/ident.h"
#include "console/iocom.h"
#include "console/numtext.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "geometry/angles.h"
#include "plot/attributes.h"
#include "plot/frame.h"
#include "plot/primitives.h"
#include "projection/boxregion.h"
#include "projection/formulas.h"
#include "projection/mapclip.h"
#include "projection/maputil.h"
#include "projection/visibility.h"

Gridll gridll;

namespace {

const RoutineId kSet("sllgrid3", " 3.0", "31-05-2010");
const RoutineId kDraw("drawllgrid", " 2.5", "31-05-2010");

using con::out;

// The grid values in degrees, in the order of the set-up's arguments.
struct GridDeg {
  float latmin, latmax, lonmin, lonmax, latinc, loninc;
  int32_t nptsgrid;
  float ticksize;
  int32_t nptstick, gridtype, ndec;
};

// The grid as the map draws it: gridll with the box's longitudes read as
// mapu::boxLongitudes reads them (a box across the date line, the whole
// globe centred on the map's centre).
Gridll drawnGrid();
// The same of a block and its degrees.
Gridll drawnGrid(const Gridll& block, const GridDeg& d);
Gridll toRadians(const GridDeg& g);

// Most lines or ticks along one direction that the drawer will draw.
constexpr float kMaxLines = 100000.0f;

// Most points the grid may draw in all: its lines, ticks and labels. The
// PostScript of two million points takes some 40 MB and a second to write;
// a world grid with a line every half degree in 100 points draws 120,000.
constexpr double kMaxGridPoints = 2000000.0;

// Most intervals of a grid line or a tick that the menu accepts. A line
// spans at most 360 degrees (a tick, ticksize, no more in practice), so
// 10,000 intervals put its points 0.036 degrees apart, 4 km on the earth and
// thousandths of a centimetre on any page, finer than a printer draws.
constexpr int32_t kMaxPointsPerLine = 10000;

constexpr GridDeg kDefaults{-80.0f, 80.0f, -80.0f, 80.0f, 10.0f, 10.0f, 3, 1.0f, 2, 1, 1};

// Reads three values of one free-format record (continued on the following
// records while values are missing) from the standard input unit. False
// when a value is unreadable or the input switched away (end of a command
// file): the caller asks again.
bool readThree(float& a, float& b, float& c) {
  float v[3] = {a, b, c};
  int have = 0;
  while (have < 3) {
    std::string line;
    if (!readAnswerLine(iocom.isi, line)) return false;
    int got = 0;
    if (freeReadReals(line, v + have, 3 - have, got) == FreeRead::Bad) return false;
    have += got;
    // A slash ends the read with the values not reached left as they were.
    if (line.find('/') != std::string::npos) break;
  }
  a = v[0];
  b = v[1];
  c = v[2];
  return true;
}

void askThree(const std::string& l1, const std::string& l2, float& mn, float& mx, float& inc) {
  for (;;) {
    out(Line(l1));
    out(Line(l2));
    if (readThree(mn, mx, inc)) return;
  }
}

void menuBody(const GridDeg& g) {
  using con::rule;
  auto real = [](const char* t, float v) { out(Line(t).f(v, 8, 3)); };
  auto integ = [](const char* t, int32_t v) { out(Line(t).i(v, 6)); };
  out(rule());
  out(Line("LATITUDE-LONGITUDE GRID PARAMETERS"));
  out(rule());
  out(Line("latitude min, max and inc .....10"));
  real("latitude minimum ..............11", g.latmin);
  real("latitude maximum ..............12", g.latmax);
  real("latitude increment ............13", g.latinc);
  out(Line("longitude min, max and inc ....20"));
  real("longitude minimum .............21", g.lonmin);
  real("longitude maximum .............22", g.lonmax);
  real("longitude increment ...........23", g.loninc);
  integ("nb of points to draw grid......31", g.nptsgrid);
  integ("nb of points to draw tick......32", g.nptstick);
  real("tic size (degrees) ............33", g.ticksize);
  integ("nb of decimals ................34", g.ndec);
  integ("grid type .....................40", g.gridtype);
  const int32_t third = g.nptsgrid / 3;
  if ((g.gridtype == 2 || g.gridtype == 3) && g.nptstick > (third > 2 ? third : 2)) {
    out(rule());
    out(Line("WARNING:"));
    out(Line("too many points for tick marks ?"));
    out(rule());
  }
}

// The increments a span holds as the drawer counts them (with a little room
// for rounding), 0 when the increment is not above 0.
float incrementsIn(float span, float inc) {
  if (!(inc > 0.0f)) return 0.0f;
  return span / inc + 0.0005f;
}

// Number of whole increments in a span, or -1 when the increment gives no
// usable count (not above 0, not a number, or kMaxLines or more: lines the
// drawer does not draw).
int32_t countOf(float span, float inc) {
  const float q = incrementsIn(span, inc);
  if (!(q >= 1.0f) || !(q < kMaxLines)) return -1;
  return static_cast<int32_t>(q);
}

// The count of one family of lines as the drawer takes it: -1 for a box
// inverted along it.
int32_t familyCount(float span, float inc) { return span < 0.0f ? -1 : countOf(span, inc); }

// The points the grid draws (radians, the box as the map reads it), in its
// three shares: every line is a pen move and nptsgrid + 1 draws, every tick
// a move and nptstick + 1 draws, every label one point more. Beside them,
// the lines of the family whose increment asks for the most (one line more
// than its increments), drawn or not: a family of more than kMaxLines
// lines is not drawn at all.
struct GridTotal {
  double meridians = 0.0, parallels = 0.0, ticks = 0.0;
  double mostLines = 0.0;
  bool mostAreParallels = false;
  double all() const { return meridians + parallels + ticks; }
  bool tooManyLines() const { return mostLines > kMaxLines; }
};

GridTotal gridTotal(const Gridll& g) {
  GridTotal t;
  if (g.gridtype == 0) return t;
  const bool full = g.gridtype == 1;
  const bool ticks = g.gridtype >= 1 && g.gridtype <= 3;
  const double perLine = g.nptsgrid >= 1 ? g.nptsgrid + 2.0 : 0.0;
  const double perTick = (g.nptstick >= 1 ? g.nptstick + 2.0 : 0.0) + 1.0;
  auto family = [&](float span, float inc, double& lines, bool parallels) {
    const int32_t count = familyCount(span, inc);
    const int32_t m = full ? count : 1;
    if (m >= 1) lines = (m + 1.0) * perLine;
    // Two edges cross every line of the family.
    if (ticks && count >= 1) t.ticks += 2.0 * (count + 1.0) * perTick;
    // The lines an increment asks for beyond what the drawer draws.
    const float q = span < 0.0f ? 0.0f : incrementsIn(span, inc);
    if (q >= kMaxLines && std::floor(q) + 1.0 > t.mostLines) {
      t.mostLines = std::floor(static_cast<double>(q)) + 1.0;
      t.mostAreParallels = parallels;
    }
  };
  family(g.lonmax - g.lonmin, g.loninc, t.meridians, false);
  family(g.latmax - g.latmin, g.latinc, t.parallels, true);
  return t;
}

// A family of more lines than kMaxLines, refused at the menu: its count and
// the values that make it smaller.
void reportLines(const GridTotal& t) {
  const bool lat = t.mostAreParallels;
  Line count(lat ? "nb of parallels =" : "nb of meridians =");
  if (t.mostLines < 1e15)
    count.i(static_cast<int64_t>(t.mostLines), 16);
  else
    count.g(t.mostLines, 16, 6);
  out(count);
  out(Line("==> MORE THAN").imin(static_cast<int64_t>(kMaxLines))
          .a("REFUSED, KEEPING THE VALUES IN EFFECT"));
  out(Line(lat ? "==> RAISE THE LATITUDE INCREMENT (13) OR"
               : "==> RAISE THE LONGITUDE INCREMENT (23) OR"));
  out(Line(lat ? "    NARROW THE LATITUDES (11, 12)" : "    NARROW THE LONGITUDES (21, 22)"));
}

// A grid of more points than kMaxGridPoints: its size, what becomes of it,
// and the values of the grid menu that make it smaller (those of its
// largest share).
void reportTotal(const GridTotal& t, const Line& outcome) {
  out(Line("nb of grid points =").i(static_cast<int64_t>(t.all()), 16));
  out(outcome);
  if (t.ticks >= t.meridians && t.ticks >= t.parallels) {
    out(Line("==> RAISE THE INCREMENTS (13, 23) OR LOWER"));
    out(Line("    THE NB OF POINTS TO DRAW TICK (32)"));
    return;
  }
  const bool lat = t.parallels >= t.meridians;
  out(Line(lat ? "==> RAISE THE LATITUDE INCREMENT (13), NARROW"
               : "==> RAISE THE LONGITUDE INCREMENT (23), NARROW"));
  out(Line(lat ? "    THE LATITUDES (11, 12) OR LOWER THE"
               : "    THE LONGITUDES (21, 22) OR LOWER THE"));
  out(Line("    NB OF POINTS TO DRAW GRID (31)"));
}

// The points of the grid the menu's values draw.
GridTotal totalOf(const GridDeg& g) { return gridTotal(drawnGrid(toRadians(g), g)); }

// Serves one choice of the menu; false for 99.
bool serve(int32_t choice, GridDeg& g) {
  int ierr = 0;
  switch (choice) {
    case 99: return false;
    case 10:
      askThree(" enter latitude mini, maxi and increment", std::string(30, ' ') + "in degrees",
               g.latmin, g.latmax, g.latinc);
      break;
    case 11: inrealdef(g.latmin, "latitude minimum", g.latmin, ierr); break;
    case 12: inrealdef(g.latmax, "latitude maximum", g.latmax, ierr); break;
    case 13: inrealdef(g.latinc, "latitude increment", g.latinc, ierr); break;
    case 20:
      askThree(" enter longitude mini, maxi and increment", std::string(31, ' ') + "in degrees",
               g.lonmin, g.lonmax, g.loninc);
      break;
    case 21: inrealdef(g.lonmin, "longitude minimum", g.lonmin, ierr); break;
    case 22: inrealdef(g.lonmax, "longitude maximum", g.lonmax, ierr); break;
    case 23: inrealdef(g.loninc, "longitude increment", g.loninc, ierr); break;
    case 31: incountdef(g.nptsgrid, "nb of pts per grid line", kMaxPointsPerLine); break;
    case 32: incountdef(g.nptstick, "nb of pts per tick", kMaxPointsPerLine); break;
    case 33: inrealdef(g.ticksize, "tic size in degrees", g.ticksize, ierr); break;
    case 34: inintegvindef(g.ndec, "nb of tick labels decimals", g.ndec, 0, 4, ierr); break;
    case 40:
      out(Line("no grid ..........0"));
      out(Line("regular grid .....1"));
      out(Line("ticks out grid ...2"));
      out(Line("ticks in  grid....3"));
      inintegvindef(g.gridtype, "your choice", g.gridtype, 0, 3, ierr);
      break;
    default: break;
  }
  return true;
}

void menu(GridDeg& g) {
  for (;;) {
    con::MenuEnd end;
    end.show = iocom.lwito[1];
    const int32_t choice = con::menu(kSet, [&g] { menuBody(g); }, end);
    const GridDeg before = g;
    if (!serve(choice, g)) return;
    // A choice that makes the grid draw more points than a plot can use,
    // or ask for more lines of one family than are drawn, and more than
    // before it, is refused: the values before it are kept.
    const GridTotal now = totalOf(g);
    const GridTotal was = totalOf(before);
    if (now.tooManyLines() && now.mostLines > was.mostLines) {
      reportLines(now);
      g = before;
    } else if (now.all() > kMaxGridPoints && now.all() > was.all()) {
      reportTotal(now, Line("==> MORE THAN").imin(static_cast<int64_t>(kMaxGridPoints))
                           .a("REFUSED, KEEPING THE VALUES IN EFFECT"));
      g = before;
    }
  }
}

void reportUnusable(const Line& what) {
  con::warning(kDraw, {what, Line("==> NOTHING DRAWN THAT NEEDS IT")});
}

// A box edge on the wrong side of its opposite edge, said as information.
void reportInverted(const char* what, const char* minName, float mn, const char* maxName,
                    float mx, const char* consequence) {
  con::note(kDraw, {Line(what), Line(minName).f(deg(mn), 10, 3), Line(maxName).f(deg(mx), 10, 3),
                    Line(consequence)});
}

// The text of a label in degrees with the grid's decimals. A value that
// rounds to zero is written without a minus sign.
std::string labelText(float degrees) {
  auto text = [](float v) {
    std::string s(9, ' ');
    int32_t nchar = 0;
    real2charf1(s, nchar, gridll.ndec, 9, v);
    return s.substr(0, static_cast<size_t>(nchar));
  };
  std::string t = text(degrees);
  if (t.find('-') != std::string::npos && t.find_first_of("123456789") == std::string::npos)
    t = text(0.0f);
  return t;
}

// The label of an angle (degrees) at a point: the point projected, the
// text drawn.
void label(float lon, float lat, float degrees) {
  float x = 0.0f;
  float y = 0.0f;
  if (!mapu::project(lon, lat, x, y)) return;
  ustext2(x, y, labelText(degrees));
}

// Pen move to point 0, then draws to points 0..nseg of `at`.
template <class At>
void walk(int32_t nseg, At at) {
  float lon = 0.0f;
  float lat = 0.0f;
  at(0, lon, lat);
  mapu::penTo(lon, lat, 0);
  for (int32_t j = 0; j <= nseg; ++j) {
    at(static_cast<float>(j), lon, lat);
    mapu::penTo(lon, lat, 1);
  }
}

// The lines of the grid as the drawer walks them: meridian k of m at
// longitude lonmax - dlon k / m, from south to north; parallel k of p at
// latitude latmin + dlat k / p, from east to west; the point at parameter t
// (0..nptsgrid) of a line.
struct GridLines {
  const Gridll& g;
  float dlat, dlon;
  float meridian(int32_t k, int32_t m) const {
    return g.lonmax - dlon * static_cast<float>(k) / static_cast<float>(m);
  }
  float parallel(int32_t k, int32_t p) const {
    return g.latmin + dlat * static_cast<float>(k) / static_cast<float>(p);
  }
  float latAlong(float t, float nseg) const { return g.latmin + t * dlat / nseg; }
  float lonAlong(float t, float nseg) const { return g.lonmax - t * dlon / nseg; }
};

// A place along an edge that carries a tick and a label: the longitude or
// latitude of the line that crosses the edge there (radians) and the
// degrees its label reads.
struct Mark {
  float at;
  float degrees;
};

// ---- Ticks and labels ----

// Points closer than this on the page (centimetres) are one point.
constexpr float kSamePlace = 0.01f;

// A point of the map on the page, in centimetres; false when the
// projection cannot place it.
bool onPage(float lon, float lat, float& xc, float& yc) {
  float x = 0.0f;
  float y = 0.0f;
  if (!mapu::project(lon, lat, x, y)) return false;
  us2cm(&xc, &yc, &x, &y, 1);
  return std::fabs(xc) < 1e6f && std::fabs(yc) < 1e6f;
}

// Places on the page that already carry a tick and label.
class PageMarks {
 public:
  bool has(float x, float y) const {
    const int64_t cx = cell(x);
    const int64_t cy = cell(y);
    for (int64_t i = cx - 1; i <= cx + 1; ++i) {
      for (int64_t j = cy - 1; j <= cy + 1; ++j) {
        auto r = cells_.equal_range(key(i, j));
        for (auto it = r.first; it != r.second; ++it) {
          if (std::hypot(it->second.first - x, it->second.second - y) < kSamePlace) return true;
        }
      }
    }
    return false;
  }
  void add(float x, float y) { cells_.emplace(key(cell(x), cell(y)), std::make_pair(x, y)); }

 private:
  static int64_t cell(float v) { return static_cast<int64_t>(std::floor(v / kSamePlace)); }
  static int64_t key(int64_t i, int64_t j) { return i * 1000000007LL + j; }
  std::unordered_multimap<int64_t, std::pair<float, float>> cells_;
};

// One edge of the box with its ticks and labels. The southern and northern
// edges lie at a latitude and carry the meridians' labels; the eastern and
// western edges lie at a longitude and carry the parallels'.
struct Edge {
  bool atLatitude;
  float at;       // the edge's latitude or longitude
  float inward;   // +1 southern and western edge, -1 northern and eastern
  int32_t align;  // text alignment of its labels
  // The point at position v along the edge, moved d across it.
  void point(float v, float d, float& lon, float& lat) const {
    lon = atLatitude ? v : at + d;
    lat = atLatitude ? at + d : v;
  }
};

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

// Ticks (step s, nstick intervals; none when nstick < 1) and labels at the
// places `at` of an edge, in their order. An edge that is one place on the
// page gets none; a place whose edge point already carries a tick and label
// (of this or the opposite edge) gets none again; a tick stops at the pole
// and a label beyond it is left out.
void edgeMarks(const Edge& e, const std::vector<Mark>& at, float s, int32_t nstick, bool skip,
               PageMarks& marks) {
  int32_t alignment = e.align;
  stextalign(alignment, setupmode::kStore);
  if (skip) return;
  const float away = e.inward * (1.5f * gridll.ticksize);
  for (const Mark& mark : at) {
    const float v = mark.at;
    float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
    e.point(v, 0.0f, lon, lat);
    // The tick and label go on from the edge on its side of the map's edge.
    const projf::SameTurn turn(lon);
    if (onPage(lon, lat, x, y)) {
      if (marks.has(x, y)) continue;
      marks.add(x, y);
    }
    int32_t last = nstick;
    for (int32_t j = 0; j <= nstick; ++j) {
      e.point(v, e.inward * (s * static_cast<float>(j)), lon, lat);
      if (beyondPole(lat)) {
        last = j - 1;
        break;
      }
    }
    if (nstick >= 1 && last >= 1) {
      // Ticks stand in the margin round the map: never cut.
      mapclip::Suspend uncut;
      walk(last, [&](float j, float& lo, float& la) { e.point(v, e.inward * (s * j), lo, la); });
    }
    e.point(v, -away, lon, lat);
    if (!beyondPole(lat)) label(lon, lat, mark.degrees);
  }
}

// ---- The extent of the grid ----

struct Extent {
  bool any = false;
  float xmin = 0.0f, xmax = 0.0f, ymin = 0.0f, ymax = 0.0f;
  void add(float x, float y) {
    if (!any) {
      xmin = xmax = x;
      ymin = ymax = y;
      any = true;
      return;
    }
    if (x < xmin) xmin = x;
    if (x > xmax) xmax = x;
    if (y < ymin) ymin = y;
    if (y > ymax) ymax = y;
  }
  void add(const Extent& o) {
    if (!o.any) return;
    add(o.xmin, o.ymin);
    add(o.xmax, o.ymax);
  }
};

// Sampling of the fit: a step along each line of about a quarter of a
// degree, with no more points projected in all than kFitBudget, and at most
// kFitSegments intervals of a line followed vertex by vertex.
constexpr float kFitStepDeg = 0.25f;
constexpr double kFitBudget = 4.0e6;
constexpr int32_t kFitSegments = 100000;

// Samples per interval of a line of `spanDeg` degrees in `nseg` intervals.
int32_t samplesPerInterval(float spanDeg, int32_t nseg) {
  const double q = std::ceil(std::fabs(static_cast<double>(spanDeg)) / nseg / kFitStepDeg);
  if (!(q >= 1.0)) return 1;
  return q > 1e6 ? 1000000 : static_cast<int32_t>(q);
}

// A step between neighbouring samples longer than this many times the
// chord's mean step marks a line that runs off towards a point the
// projection sends to infinity (or jumps across the map) between two
// vertices; a smooth line's steps stay within a few times the mean (an arc
// of a circle of up to 300 degrees: 5.2 times).
constexpr float kSmoothStep = 16.0f;

// Adds to `e` what the pen draws of one grid line, followed along its
// length: every interval between two neighbouring vertices (t = j, j + 1
// for j = 0..nseg - 1) that the projection both places, with the placed
// points of the line at q - 1 steps in between, so that the bulge of a
// curved line between its vertices is caught; unless the line between them
// does not run smoothly, when the two vertices stand for it. A vertex alone
// between hidden ones draws nothing and is left out. `at(t, lon, lat)` gives
// the point at parameter t.
template <class At>
void coverLine(int32_t nseg, int32_t q, At at, Extent& e) {
  constexpr int32_t kChunk = 256;
  float lon[kChunk], lat[kChunk], x[kChunk], y[kChunk];
  const int64_t total = static_cast<int64_t>(nseg) * q + 1;
  // The last vertex (when placed), the last placed point after it, the
  // longest step so far and the extent of the points in between.
  bool fromVertex = false;
  float vx = 0.0f, vy = 0.0f, px = 0.0f, py = 0.0f, longest = 0.0f;
  Extent between;
  for (int64_t start = 0; start < total; start += kChunk) {
    const int32_t c = static_cast<int32_t>(std::min<int64_t>(kChunk, total - start));
    for (int32_t i = 0; i < c; ++i) {
      const int64_t idx = start + i;
      const float t = static_cast<float>(idx / q) +
                      static_cast<float>(idx % q) / static_cast<float>(q);
      at(t, lon[i], lat[i]);
    }
    projvis(x, y, lon, lat, c);
    for (int32_t i = 0; i < c; ++i) {
      const bool placed = mapdrawable(x[i], y[i]);
      const bool vertex = (start + i) % q == 0;
      if (placed && fromVertex) {
        longest = std::max(longest, std::hypot(x[i] - px, y[i] - py));
        px = x[i];
        py = y[i];
      }
      if (!vertex) {
        if (placed && fromVertex) between.add(x[i], y[i]);
        continue;
      }
      if (placed && fromVertex) {
        e.add(vx, vy);
        e.add(x[i], y[i]);
        const float chord = std::hypot(x[i] - vx, y[i] - vy);
        if (longest <= kSmoothStep * chord / static_cast<float>(q)) e.add(between);
      }
      fromVertex = placed;
      vx = px = x[i];
      vy = py = y[i];
      longest = 0.0f;
      between = Extent{};
    }
  }
}

// The extent of the lines of the regular grid over the box (whatever the
// grid type: the box is what the map shows): its meridians and parallels,
// or the four edges when an increment gives no count.
void coverGrid(Extent& e) {
  const Gridll g = drawnGrid();
  const GridLines gl{g, g.latmax - g.latmin, g.lonmax - g.lonmin};
  if (!std::isfinite(gl.dlat) || !std::isfinite(gl.dlon)) return;
  const int32_t M = countOf(gl.dlon, g.loninc);
  const int32_t P = countOf(gl.dlat, g.latinc);
  const int32_t m = M >= 1 ? M : 1;
  const int32_t p = P >= 1 ? P : 1;
  // Lines drawn in more intervals than the fit follows are sampled evenly.
  const int32_t drawn = g.nptsgrid >= 1 ? g.nptsgrid : 1;
  const int32_t nseg = drawn < kFitSegments ? drawn : kFitSegments;
  const float scale = static_cast<float>(drawn) / static_cast<float>(nseg);
  int32_t qm = samplesPerInterval(deg(gl.dlat), nseg);
  int32_t qp = samplesPerInterval(deg(gl.dlon), nseg);
  const double points = (m + 1.0) * (static_cast<double>(nseg) * qm + 1.0) +
                        (p + 1.0) * (static_cast<double>(nseg) * qp + 1.0);
  if (points > kFitBudget) {
    const double f = kFitBudget / points;
    qm = std::max(1, static_cast<int32_t>(qm * f));
    qp = std::max(1, static_cast<int32_t>(qp * f));
  }
  // Points are kept inside the box: where the edges are straight on the
  // map, the extent is then exactly that of the corners.
  const float latlo = std::min(g.latmin, g.latmax), lathi = std::max(g.latmin, g.latmax);
  const float lonlo = std::min(g.lonmin, g.lonmax), lonhi = std::max(g.lonmin, g.lonmax);
  auto clampTo = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
  const float fdrawn = static_cast<float>(drawn);
  for (int32_t k = 0; k <= m; ++k) {
    const float lon = clampTo(gl.meridian(k, m), lonlo, lonhi);
    coverLine(nseg, qm, [&](float t, float& lo, float& la) {
      lo = lon;
      la = clampTo(gl.latAlong(nseg == drawn ? t : t * scale, fdrawn), latlo, lathi);
    }, e);
  }
  for (int32_t k = 0; k <= p; ++k) {
    const float lat = clampTo(gl.parallel(k, p), latlo, lathi);
    coverLine(nseg, qp, [&](float t, float& lo, float& la) {
      lo = clampTo(gl.lonAlong(nseg == drawn ? t : t * scale, fdrawn), lonlo, lonhi);
      la = lat;
    }, e);
  }
}

Gridll toRadians(const GridDeg& g) {
  return Gridll{rad(g.latmin), rad(g.latmax),   rad(g.lonmin), rad(g.lonmax),
                rad(g.latinc), rad(g.loninc),   rad(g.ticksize), g.nptsgrid,
                g.nptstick,    g.gridtype,      g.ndec};
}

bool sameBlock(const Gridll& a, const Gridll& b) {
  return a.latmin == b.latmin && a.latmax == b.latmax && a.lonmin == b.lonmin &&
         a.lonmax == b.lonmax && a.latinc == b.latinc && a.loninc == b.loninc &&
         a.ticksize == b.ticksize && a.nptsgrid == b.nptsgrid && a.nptstick == b.nptstick &&
         a.gridtype == b.gridtype && a.ndec == b.ndec;
}

// The degrees last stored. Fetching gives them back exactly while the block
// still holds their radians: a bound of -10 comes back as -10, not as its
// round trip through single-precision radians, so that a point on a bound
// compares as on it.
GridDeg lastStored = kDefaults;

GridDeg storedDegrees() {
  const Gridll& b = gridll;
  if (sameBlock(b, toRadians(lastStored))) return lastStored;
  return GridDeg{deg(b.latmin), deg(b.latmax), deg(b.lonmin),   deg(b.lonmax),
                 deg(b.latinc), deg(b.loninc), b.nptsgrid,      deg(b.ticksize),
                 b.nptstick,    b.gridtype,    b.ndec};
}

Gridll drawnGrid(const Gridll& block, const GridDeg& d) {
  Gridll g = block;
  float lonmin = d.lonmin;
  float lonmax = d.lonmax;
  if (mapu::boxLongitudes(lonmin, lonmax)) {
    g.lonmin = rad(lonmin);
    g.lonmax = rad(lonmax);
  }
  return g;
}

Gridll drawnGrid() { return drawnGrid(gridll, storedDegrees()); }

}  // namespace

void sllgrid3(float& latmin, float& latmax, float& lonmin, float& lonmax, float& latinc,
              float& loninc, int32_t& nptsgrid, float& ticksize, int32_t& nptstick,
              int32_t& gridtype, int32_t& ndec, int32_t inter) {
  GridDeg g{latmin, latmax, lonmin, lonmax, latinc, loninc, nptsgrid, ticksize, nptstick,
            gridtype, ndec};
  if (setupmode::takesStored(inter)) {
    g = storedDegrees();
  } else if (setupmode::resets(inter)) {
    g = kDefaults;
  }
  if (setupmode::showsMenu(inter)) menu(g);
  if (!setupmode::fetchesOnly(inter)) {
    gridll = toRadians(g);
    lastStored = g;
  }
  latmin = g.latmin;
  latmax = g.latmax;
  lonmin = g.lonmin;
  lonmax = g.lonmax;
  latinc = g.latinc;
  loninc = g.loninc;
  nptsgrid = g.nptsgrid;
  ticksize = g.ticksize;
  nptstick = g.nptstick;
  gridtype = g.gridtype;
  ndec = g.ndec;
}

namespace {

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
  if (!st.lines) reportUnusable(Line("nb of pts per grid line =").i(g.nptsgrid, 6));
  if (!tickLines) reportUnusable(Line("nb of pts per tick =").i(g.nptstick, 6));
  st.step = (g.gridtype == 3 ? g.ticksize : -g.ticksize) /
            static_cast<float>(tickLines ? g.nptstick : 1);
  st.nseg = static_cast<float>(g.nptsgrid);
  st.nstick = tickLines ? g.nptstick : 0;
  return st;
}

// The box's four edges with the page places that already carry a label.
// An edge that is one place on the page (a pole) is marked in the other
// kind's places, so that the labels of the lines that end there are not
// drawn on it either.
struct Edges {
  Edge south, north, east, west;
  bool atOnePlace[4] = {false, false, false, false};  // south, north, east, west
  PageMarks meridianMarks, parallelMarks;
};

// Marks the edges that are one place on the page; M meridians and P
// parallels cross them.
void markOnePlaceEdges(Edges& es, const GridLines& gl, int32_t M, int32_t P) {
  auto lonAt = [&](int32_t k) { return gl.meridian(k, M); };
  auto latAt = [&](int32_t k) { return gl.parallel(k, P); };
  const Edge* edges[4] = {&es.south, &es.north, &es.east, &es.west};
  for (int i = 0; i < 4; ++i) {
    const Edge& e = *edges[i];
    const int32_t K = e.atLatitude ? M : P;
    if (K < 1) continue;
    es.atOnePlace[i] = e.atLatitude ? onePlace(e, M, lonAt) : onePlace(e, P, latAt);
    if (!es.atOnePlace[i]) continue;
    float lon = 0.0f, lat = 0.0f, x = 0.0f, y = 0.0f;
    e.point(e.atLatitude ? lonAt(0) : latAt(0), 0.0f, lon, lat);
    if (onPage(lon, lat, x, y)) (e.atLatitude ? es.parallelMarks : es.meridianMarks).add(x, y);
  }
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
  const char* countName;
  int32_t count;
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
// labelled with its own degrees.
FamilyPlan evenPlan(const GridLines& gl, bool parallels, int32_t count, int32_t m) {
  auto at = [&](int32_t k, int32_t n) {
    return parallels ? gl.parallel(k, n) : gl.meridian(k, n);
  };
  FamilyPlan p;
  for (int32_t k = 0; m >= 1 && k <= m; ++k) p.lines.push_back(at(k, m));
  for (int32_t k = 0; count >= 1 && k <= count; ++k) {
    const float v = at(k, count);
    p.marks.push_back({v, deg(v)});
  }
  return p;
}

// A box typed a whole turn wide that the map reads centred on its own centre
// (mapu::boxLongitudes): its edges in degrees as typed and as the map reads
// them, the window of the grid.
struct WorldBox {
  bool recentred = false;
  float lonmin = 0.0f, lonmax = 0.0f;  // as typed
  float west = 0.0f, east = 0.0f;      // as read
};

WorldBox worldBox() {
  const GridDeg d = storedDegrees();
  WorldBox w;
  w.lonmin = w.west = d.lonmin;
  w.lonmax = w.east = d.lonmax;
  w.recentred = d.lonmax - d.lonmin == 360.0f && mapu::boxLongitudes(w.west, w.east);
  return w;
}

// Folded longitudes closer than this (degrees) are one meridian.
constexpr double kSameMeridian = 1e-3;

// The meridians of a world box read centred on the map: the typed grid's
// own M + 1 meridians (typed lonmax - 360 k / M, the first and last one
// meridian), each where it falls in the window, carry the ticks and labels;
// the lines drawn are these and the window's two edges (the map's outline),
// or the two edges alone (m = 1). A typed meridian on an edge of the window
// stands on both edges, and the window's own grid then holds every typed
// meridian: its values are taken, so that the map is the one the window's
// grid draws. Each label reads the meridian's longitude in the range typed:
// the one of lonmax and lonmin, the same meridian, nearer 0 (lonmax on a
// tie). East to west.
FamilyPlan worldPlan(const GridLines& gl, const WorldBox& w, int32_t M, int32_t m) {
  struct Placed {
    double x;  // intervals of the window's grid west of its eastern edge
    Mark mark;
  };
  std::vector<Placed> typed;
  const double step = 360.0 / M;
  for (int32_t k = 0; k < M; ++k) {
    const double d = static_cast<double>(w.lonmax) - 360.0 * k / M;
    float degrees = static_cast<float>(d);
    if (k == 0 && std::fabs(w.lonmin) < std::fabs(w.lonmax)) degrees = w.lonmin;
    double x = std::fmod((static_cast<double>(w.east) - d) / step, static_cast<double>(M));
    if (x < 0.0) x += M;
    const double j = std::round(x);
    if (std::fabs(x - j) * step < kSameMeridian) {
      const int32_t i = static_cast<int32_t>(j) % M;
      typed.push_back({static_cast<double>(i), {gl.meridian(i, M), degrees}});
      if (i == 0) typed.push_back({static_cast<double>(M), {gl.meridian(M, M), degrees}});
    } else {
      const float lon = gl.g.lonmax - static_cast<float>(static_cast<double>(gl.dlon) * x / M);
      typed.push_back({x, {lon, degrees}});
    }
  }
  std::stable_sort(typed.begin(), typed.end(),
                   [](const Placed& a, const Placed& b) { return a.x < b.x; });
  FamilyPlan p;
  for (const Placed& t : typed) p.marks.push_back(t.mark);
  if (m == 1) {
    p.lines = {gl.meridian(0, 1), gl.meridian(1, 1)};
    return p;
  }
  // The edges, and the typed meridians between them.
  p.lines.push_back(gl.meridian(0, M));
  for (const Placed& t : typed) {
    if (t.x > 0.0 && t.x < M) p.lines.push_back(t.mark.at);
  }
  p.lines.push_back(gl.meridian(M, M));
  return p;
}

void drawFamily(const Family& f, const FamilyPlan& plan, const GridLines& gl,
                const Strokes& st) {
  if (f.inverted) {
    reportInverted(f.what, f.minName, f.mn, f.maxName, f.mx, f.nothing);
  } else if (f.count < 0) {
    reportUnusable(Line(f.incName).f(deg(f.inc), 10, 3));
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
    edgeMarks(*f.first, plan.marks, st.step, st.nstick, f.firstPoint, *f.marks);
    edgeMarks(*f.second, plan.marks, st.step, st.nstick, f.secondPoint, *f.marks);
  }
}

}  // namespace

void drawllgrid() {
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
  const GridLines gl{g, g.latmax - g.latmin, g.lonmax - g.lonmin};
  const Strokes st = strokesOf(g);
  const int32_t P = familyCount(gl.dlat, g.latinc);
  // A world box read centred on the map keeps the meridians typed: their
  // count is the typed box's.
  const WorldBox world = worldBox();
  const int32_t M = world.recentred ? familyCount(gridll.lonmax - gridll.lonmin, g.loninc)
                                    : familyCount(gl.dlon, g.loninc);
  Edges es{{true, g.latmin, 1.0f, -10}, {true, g.latmax, -1.0f, -2},
           {false, g.lonmax, -1.0f, -5}, {false, g.lonmin, 1.0f, -7},
           {false, false, false, false}, {}, {}};
  if (st.ticks) markOnePlaceEdges(es, gl, M, P);

  // Meridians, east to west, each from south to north; then parallels,
  // south to north, each from east to west.
  const Family families[2] = {
      {gl.dlon < 0.0f, "WEST EDGE EAST OF EAST EDGE", "longitude minimum =", g.lonmin,
       "longitude maximum =", g.lonmax, "==> NO MERIDIAN DRAWN", "longitude increment =",
       g.loninc, "nb of meridians =", M, false, &es.south, &es.north, es.atOnePlace[0],
       es.atOnePlace[1], &es.meridianMarks},
      {gl.dlat < 0.0f, "SOUTH EDGE NORTH OF NORTH EDGE", "latitude minimum =", g.latmin,
       "latitude maximum =", g.latmax, "==> NO PARALLEL DRAWN", "latitude increment =",
       g.latinc, "nb of parallels =", P, true, &es.east, &es.west, es.atOnePlace[2],
       es.atOnePlace[3], &es.parallelMarks},
  };
  const int32_t m = st.full ? M : 1;
  const FamilyPlan meridians =
      world.recentred && M >= 1 ? worldPlan(gl, world, M, m) : evenPlan(gl, false, M, m);
  drawFamily(families[0], meridians, gl, st);
  drawFamily(families[1], evenPlan(gl, true, P, st.full ? P : 1), gl, st);
  menutail();
}

void extrllgrid(float& xmin, float& ymin, float& xmax, float& ymax, bool* bounded) {
  const Gridll g = drawnGrid();
  float lon[4] = {g.lonmin, g.lonmax, g.lonmax, g.lonmin};
  float lat[4] = {g.latmin, g.latmin, g.latmax, g.latmax};
  float x[4];
  float y[4];
  projvis(x, y, lon, lat, 4);
  // The placed corners, then the lines of the grid followed along their
  // length, the points the projection cannot place left out.
  Extent e;
  for (int i = 0; i < 4; ++i) {
    if (mapdrawable(x[i], y[i])) e.add(x[i], y[i]);
  }
  coverGrid(e);
  // Then what the projection places of the box between the grid's lines
  // (its edges and its horizon), where that has a bound.
  const boxregion::Region region = boxregion::visible(g.lonmin, g.lonmax, g.latmin, g.latmax);
  if (bounded) *bounded = region.bounded;
  boxregion::Extent fit;
  if (e.any) {
    fit.add(e.xmin, e.ymin);
    fit.add(e.xmax, e.ymax);
  }
  boxregion::widen(fit, region);
  // With nothing placed, the corners as they are (the far value where
  // hidden): the map command has nothing to scale to.
  if (!fit.any) {
    for (int i = 0; i < 4; ++i) fit.add(x[i], y[i]);
  }
  xmin = fit.xmin;
  xmax = fit.xmax;
  ymin = fit.ymin;
  ymax = fit.ymax;
}

// The latitude-longitude grid of the map: its defaults, set-up menu, the
// drawing of grid lines and ticks, and the projected extent of the grid box.
#include "projection/grid.h"

#include <cmath>
#include <string>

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
#include "plot/primitives.h"
#include "projection/maputil.h"
#include "projection/projdialog.h"
#include "projection/projections.h"
#include "projection/visibility.h"

Gridll gridll;

namespace {

const RoutineId kSet("sllgrid3", " 3.0", "31-05-2010");
const RoutineId kDraw("drawllgrid", " 2.5", "31-05-2010");

using con::out;

// Most lines or ticks along one direction that the drawer will draw.
constexpr float kMaxLines = 100000.0f;

// Most intervals of a grid line or a tick that the menu accepts. A line
// spans at most 360 degrees (a tick, ticksize, no more in practice), so
// 10,000 intervals put its points 0.036 degrees apart, 4 km on the earth and
// thousandths of a centimetre on any page, finer than a printer draws.
constexpr int32_t kMaxPointsPerLine = 10000;

// The grid values in degrees, in the order of the set-up's arguments.
struct GridDeg {
  float latmin, latmax, lonmin, lonmax, latinc, loninc;
  int32_t nptsgrid;
  float ticksize;
  int32_t nptstick, gridtype, ndec;
};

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

void menu(GridDeg& g) {
  int ierr = 0;
  for (;;) {
    con::MenuEnd end;
    end.show = iocom.lwito[1];
    switch (con::menu(kSet, [&g] { menuBody(g); }, end)) {
      case 99: return;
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
      case 34:
        inintegvindef(g.ndec, "nb of tick labels decimals", g.ndec, 0, 4, ierr);
        break;
      case 40:
        out(Line("no grid ..........0"));
        out(Line("regular grid .....1"));
        out(Line("ticks out grid ...2"));
        out(Line("ticks in  grid....3"));
        inintegvindef(g.gridtype, "your choice", g.gridtype, 0, 3, ierr);
        break;
      default: break;
    }
  }
}

// Number of whole increments in a span, or -1 when the increment gives no
// usable count (not above 0, not a number, or absurdly many lines).
int32_t countOf(float span, float inc) {
  if (!(inc > 0.0f)) return -1;
  const float q = span / inc + 0.0005f;
  if (!(q >= 1.0f) || !(q < kMaxLines)) return -1;
  return static_cast<int32_t>(q);
}

void reportUnusable(const Line& what) {
  con::warning(kDraw, {what, Line("==> NOTHING DRAWN THAT NEEDS IT")});
}

// The label of an angle at a point: the point projected, the text drawn.
void label(float lon, float lat, float value) {
  float x = 0.0f;
  float y = 0.0f;
  if (!mapu::project(lon, lat, x, y)) return;
  std::string s(9, ' ');
  int32_t nchar = 0;
  real2charf1(s, nchar, gridll.ndec, 9, deg(value));
  ustext2(x, y, s.substr(0, static_cast<size_t>(nchar)));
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
  if (inter != 3) {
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

void drawllgrid() {
  const Gridll& g = gridll;
  submenuhead(kDraw);
  if (g.gridtype == 0) {
    out(Line("NO LAT-LONG GRID"));
    menutail();
    return;
  }
  out(Line("LAT-LONG GRID TYPE =").i(g.gridtype, 4));
  const float dlat = g.latmax - g.latmin;
  const float dlon = g.lonmax - g.lonmin;
  const bool full = g.gridtype == 1;
  const bool ticks = g.gridtype >= 1 && g.gridtype <= 3;
  const bool lines = g.nptsgrid >= 1;
  const bool tickLines = g.nptstick >= 1;
  if (!lines) reportUnusable(Line("nb of pts per grid line =").i(g.nptsgrid, 6));
  if (!tickLines) reportUnusable(Line("nb of pts per tick =").i(g.nptstick, 6));
  const float s = (g.gridtype == 3 ? g.ticksize : -g.ticksize) /
                  static_cast<float>(tickLines ? g.nptstick : 1);
  int32_t alignment = 0;

  // Meridians, east to west, each from south to north.
  const int32_t M = countOf(dlon, g.loninc);
  if (M < 0) reportUnusable(Line("longitude increment =").f(deg(g.loninc), 10, 3));
  out(Line("nb of meridians =").i(M < 0 ? 0 : M + 1, 4));
  const int32_t m = full ? M : 1;
  if (lines && m >= 1) {
    for (int32_t k = 0; k <= m; ++k) {
      const float lon = g.lonmax - dlon * static_cast<float>(k) / static_cast<float>(m);
      walk(g.nptsgrid, [&](float j, float& lo, float& la) {
        lo = lon;
        la = g.latmin + j * dlat / static_cast<float>(g.nptsgrid);
      });
    }
  }
  if (ticks && M >= 1) {
    alignment = -10;
    stextalign(alignment, 1);
    for (int32_t k = 0; k <= M; ++k) {
      const float lon = g.lonmax - dlon * static_cast<float>(k) / static_cast<float>(M);
      if (tickLines) walk(g.nptstick, [&](float j, float& lo, float& la) {
        lo = lon;
        la = g.latmin + s * j;
      });
      label(lon, g.latmin - 1.5f * g.ticksize, lon);
    }
    alignment = -2;
    stextalign(alignment, 1);
    for (int32_t k = 0; k <= M; ++k) {
      const float lon = g.lonmax - dlon * static_cast<float>(k) / static_cast<float>(M);
      if (tickLines) walk(g.nptstick, [&](float j, float& lo, float& la) {
        lo = lon;
        la = g.latmax - s * j;
      });
      label(lon, g.latmax + 1.5f * g.ticksize, lon);
    }
  }

  // Parallels, south to north, each from east to west.
  const int32_t P = countOf(dlat, g.latinc);
  if (P < 0) reportUnusable(Line("latitude increment =").f(deg(g.latinc), 10, 3));
  out(Line("nb of parallels =").i(P < 0 ? 0 : P + 1, 4));
  const int32_t p = full ? P : 1;
  if (lines && p >= 1) {
    for (int32_t k = 0; k <= p; ++k) {
      const float lat = g.latmin + dlat * static_cast<float>(k) / static_cast<float>(p);
      walk(g.nptsgrid, [&](float j, float& lo, float& la) {
        lo = g.lonmax - j * dlon / static_cast<float>(g.nptsgrid);
        la = lat;
      });
    }
  }
  if (ticks && P >= 1) {
    alignment = -5;
    stextalign(alignment, 1);
    for (int32_t k = 0; k <= P; ++k) {
      const float lat = g.latmin + dlat * static_cast<float>(k) / static_cast<float>(P);
      if (tickLines) walk(g.nptstick, [&](float j, float& lo, float& la) {
        lo = g.lonmax - s * j;
        la = lat;
      });
      label(g.lonmax + 1.5f * g.ticksize, lat, lat);
    }
    alignment = -7;
    stextalign(alignment, 1);
    for (int32_t k = 0; k <= P; ++k) {
      const float lat = g.latmin + dlat * static_cast<float>(k) / static_cast<float>(P);
      if (tickLines) walk(g.nptstick, [&](float j, float& lo, float& la) {
        lo = g.lonmin + s * j;
        la = lat;
      });
      label(g.lonmin - 1.5f * g.ticksize, lat, lat);
    }
  }
  menutail();
}

void extrllgrid(float& xmin, float& ymin, float& xmax, float& ymax) {
  const Gridll& g = gridll;
  float lon[4] = {g.lonmin, g.lonmax, g.lonmax, g.lonmin};
  float lat[4] = {g.latmin, g.latmin, g.latmax, g.latmax};
  float x[4];
  float y[4];
  projvis(x, y, lon, lat, 4);
  // The corners the projection cannot place are left out, unless none can
  // be placed.
  bool any = false;
  for (int i = 0; i < 4; ++i) any = any || mapdrawable(x[i], y[i]);
  bool first = true;
  for (int i = 0; i < 4; ++i) {
    if (any && !mapdrawable(x[i], y[i])) continue;
    if (first) {
      xmin = xmax = x[i];
      ymin = ymax = y[i];
      first = false;
      continue;
    }
    if (x[i] < xmin) xmin = x[i];
    if (x[i] > xmax) xmax = x[i];
    if (y[i] < ymin) ymin = y[i];
    if (y[i] > ymax) ymax = y[i];
  }
}

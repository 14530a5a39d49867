// The latitude-longitude grid's block and its set-up: the menu and its
// checks of the values typed, the degrees as last stored, the grid as the
// map draws it, and the count of its lines and points.
#include "projection/grid/grid_internal.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "console/banners.h"
#include "console/conout.h"
#include "console/ident.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "geometry/angles.h"
#include "projection/projdialog.h"
#include "projection/projections.h"

Gridll gridll;

namespace grid {
namespace {

const RoutineId kSet("sllgrid3", " 3.0", "31-05-2010");

using con::out;

constexpr GridDegrees kDefaults{-80.0f, 80.0f, -80.0f, 80.0f, 10.0f, 10.0f, 3, 1.0f, 2, 1, 1};

// The increments a span holds as the drawer counts them (with a little room
// for rounding), 0 when the increment is not above 0.
float incrementsIn(float span, float inc) {
  if (!(inc > 0.0f)) return 0.0f;
  return span / inc + 0.0005f;
}

bool sameBlock(const Gridll& a, const Gridll& b) { return gridValues(a) == gridValues(b); }

// Value I of `to` from value I of `from`: an angle converted by `angle`
// (rad or deg), a count as it is.
template <class To, class From, size_t... I>
void convertEach(To to, const From& from, float (*angle)(float), std::index_sequence<I...>) {
  auto one = [angle](auto& t, const auto& f) {
    if constexpr (std::is_same_v<std::decay_t<decltype(t)>, float>)
      t = angle(f);
    else
      t = f;
  };
  (one(std::get<I>(to), std::get<I>(from)), ...);
}

// A grid (Gridll or GridDegrees) with the values of `from`, its angles
// converted by `angle`.
template <class To, class From>
To converted(const From& from, float (*angle)(float)) {
  To to;
  convertEach(gridValues(to), gridValues(from), angle,
              std::make_index_sequence<std::tuple_size_v<decltype(gridValues(to))>>());
  return to;
}

// The degrees last stored. Fetching gives them back exactly while the block
// still holds their radians: a bound of -10 comes back as -10, not as its
// round trip through single-precision radians, so that a point on a bound
// compares as on it.
GridDegrees lastStored = kDefaults;

// The items the box's western and eastern longitudes were typed as (the
// menu's answers), kept with the values: the longitudes are moved into the
// turn of Greenwich exactly from them (TypedLongitude).
struct BoxItems {
  std::string west, east;
};
BoxItems lastItems;

}  // namespace

double intoTurn(float& lonmin, float& lonmax) {
  // A box of more than a turn, or whose western edge lies a turn or more
  // east of its eastern one, is taken as written.
  const bool turn = lonmax < lonmin ? lonmax + 360.0f > lonmin : lonmax - lonmin <= 360.0f;
  if (!turn) return 0.0;
  const TypedLongitude west(lonmin, lastItems.west);
  const double k = west.turns();
  if (k == 0.0) return 0.0;
  lonmin = west.less(k);
  lonmax = TypedLongitude(lonmax, lastItems.east).less(k);
  return k;
}

Gridll toRadians(const GridDegrees& g) { return converted<Gridll>(g, rad); }

GridDegrees storedDegrees() {
  if (sameBlock(gridll, toRadians(lastStored))) return lastStored;
  return converted<GridDegrees>(gridll, deg);
}

Gridll drawnGrid(const Gridll& block, const GridDegrees& d) {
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

bool belowOneIncrement(float span, float inc) {
  return span >= 0.0f && inc > 0.0f && incrementsIn(span, inc) < 1.0f;
}

int32_t countOf(float span, float inc) {
  if (belowOneIncrement(span, inc)) return 1;
  const float q = incrementsIn(span, inc);
  if (!(q >= 1.0f) || !(q < kMaxLines)) return -1;
  return static_cast<int32_t>(q);
}

int32_t familyCount(float span, float inc) { return span < 0.0f ? -1 : countOf(span, inc); }

double linesAskedBeyond(float span, float inc) {
  const float q = span < 0.0f ? 0.0f : incrementsIn(span, inc);
  return q >= kMaxLines ? std::floor(static_cast<double>(q)) + 1.0 : 0.0;
}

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
    const double beyond = linesAskedBeyond(span, inc);
    if (beyond > t.mostLines) {
      t.mostLines = beyond;
      t.mostAreParallels = parallels;
    }
  };
  family(g.lonmax - g.lonmin, g.loninc, t.meridians, false);
  family(g.latmax - g.latmin, g.latinc, t.parallels, true);
  return t;
}

namespace {

// A value of the box's dialogue and the question that ranges it.
struct RangedMember {
  const Ranged<int32_t>& question;
  float GridDegrees::*member;
};

// The first of `members` that g changes from `was` to a value outside its
// range is refused with what it is (no pause): true when one is.
bool refusedMember(std::initializer_list<RangedMember> members, const GridDegrees& was,
                   const GridDegrees& g) {
  for (const RangedMember& m : members) {
    const float v = g.*m.member;
    const Ranged<int32_t>& q = m.question;
    if (v != was.*m.member && projdlg::refuseOutside(q.text, v, q.low, q.high, true)) return true;
  }
  return false;
}

}  // namespace

bool refusedBox(const GridDegrees& was, const GridDegrees& g) {
  return refusedMember({{kRanged.latitudeMinimum, &GridDegrees::latmin},
                        {kRanged.latitudeMaximum, &GridDegrees::latmax},
                        {kRanged.longitudeMinimum, &GridDegrees::lonmin},
                        {kRanged.longitudeMaximum, &GridDegrees::lonmax}},
                       was, g);
}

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

void reportLines(bool parallels, double lines, const Line& outcome) {
  Line count(parallels ? "nb of parallels =" : "nb of meridians =");
  if (lines < 1e15)
    count.i(static_cast<int64_t>(lines), 16);
  else
    count.g(lines, 16, 6);
  out(count);
  out(outcome);
  out(Line(parallels ? "==> RAISE THE LATITUDE INCREMENT (13) OR"
                     : "==> RAISE THE LONGITUDE INCREMENT (23) OR"));
  out(Line(parallels ? "    NARROW THE LATITUDES (11, 12)" : "    NARROW THE LONGITUDES (21, 22)"));
}

namespace {

// One family of the grid's lines as the menu edits it: the parallels
// (latitudes) or the meridians (longitudes).
struct FamilyEntry {
  int32_t line, increment;  // its one-line entry and its increment's entry
  const char* lines[2];     // the one-line entry's two lines
  const char* what;         // its three values, as the refusals name them
  const char* incName;      // its increment
  const char* drawn;        // its lines
  const char* bounds;       // its bounds and their entries
  float GridDegrees::*mn;   // its values in degrees
  float GridDegrees::*mx;
  float GridDegrees::*inc;
  float Gridll::*drawnMin;  // and in the grid as drawn (radians)
  float Gridll::*drawnMax;
  float Gridll::*drawnInc;
};

const FamilyEntry kParallels{10,
                             13,
                             {" enter latitude mini, maxi and increment",
                              "                              in degrees"},
                             "latitude mini, maxi and increment",
                             "latitude increment",
                             "PARALLEL",
                             "LATITUDES (11, 12)",
                             &GridDegrees::latmin,
                             &GridDegrees::latmax,
                             &GridDegrees::latinc,
                             &Gridll::latmin,
                             &Gridll::latmax,
                             &Gridll::latinc};
const FamilyEntry kMeridians{20,
                             23,
                             {" enter longitude mini, maxi and increment",
                              "                               in degrees"},
                             "longitude mini, maxi and increment",
                             "longitude increment",
                             "MERIDIAN",
                             "LONGITUDES (21, 22)",
                             &GridDegrees::lonmin,
                             &GridDegrees::lonmax,
                             &GridDegrees::loninc,
                             &Gridll::lonmin,
                             &Gridll::lonmax,
                             &Gridll::loninc};

const Line kKeeping("==> REFUSED, KEEPING THE VALUES IN EFFECT");

// The one-line entry: one line of the standard input that holds the
// minimum, the maximum and the increment (a slash ends the line with the
// values not reached left as they were, two commas leave the value between
// them). A line that holds fewer values, or one that cannot be read, is
// refused without a pause and the values in effect kept. A line that
// cannot be had (the end of a command file) asks again from the input the
// answers come from next.
void oneLine(const FamilyEntry& f, GridDegrees& g, BoxItems& items) {
  std::string line;
  for (;;) {
    out(Line(f.lines[0]));
    out(Line(f.lines[1]));
    if (readAnswerLine(iocom.isi, line)) break;
  }
  float v[3] = {g.*f.mn, g.*f.mx, g.*f.inc};
  std::string read[3] = {items.west, items.east, ""};
  int got = 0;
  const FreeRead r = freeReadReals(line, v, 3, got, read);
  if (r == FreeRead::Bad) {
    out(Line("could not read").a(f.what));
    out(kKeeping);
    return;
  }
  if (got < 3 && line.find('/') == std::string::npos) {
    out(Line(f.what + std::string(":")).imin(got).a("of 3 values read"));
    out(kKeeping);
    return;
  }
  g.*f.mn = v[0];
  g.*f.mx = v[1];
  g.*f.inc = v[2];
  if (f.mn == &GridDegrees::lonmin) items = {read[0], read[1]};
}

// Whether an increment asks for no line of its family along `span`
// (radians, as drawn): not above 0 (0 or below, or one that is 0 in the
// radians of the block), or above a span that is not empty or inverted.
bool asksNoLine(float span, float inc) {
  return !(inc > 0.0f) || (span > 0.0f && incrementsIn(span, inc) < 1.0f);
}

// A choice that sets a bound of the box or the tick size outside its range,
// or an increment that asks for no line, is refused with what it is (no
// pause): true when refused.
bool refusedValues(int32_t choice, const GridDegrees& was, const GridDegrees& g) {
  if (refusedBox(was, g) || refusedMember({{kRanged.tickSize, &GridDegrees::ticksize}}, was, g))
    return true;
  const Gridll drawn = drawnGrid(toRadians(g), g);
  for (const FamilyEntry* f : {&kParallels, &kMeridians}) {
    if (choice != f->line && choice != f->increment) continue;
    const bool changed =
        g.*f->mn != was.*f->mn || g.*f->mx != was.*f->mx || g.*f->inc != was.*f->inc;
    if (!changed || !asksNoLine(drawn.*f->drawnMax - drawn.*f->drawnMin, drawn.*f->drawnInc))
      continue;
    out(Line(f->incName + std::string(" =")).g(g.*f->inc, 12, 6));
    out(Line("==> NO").a(f->drawn).a("DRAWN: REFUSED, KEEPING THE VALUES IN EFFECT"));
    out(Line("==> AN INCREMENT ABOVE 0 AND NOT ABOVE THE SPAN"));
    out(Line("    OF THE").a(f->bounds));
    return true;
  }
  return false;
}

void menuBody(const GridDegrees& g) {
  using con::rule;
  // A longitude of -1000 to -3600, which the menu takes, widens its field.
  auto real = [](const char* t, float v) { out(Line(t).a(fld::Fwide(v, 8, 3))); };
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

// The points of the grid the menu's values draw.
GridTotal totalOf(const GridDegrees& g) { return gridTotal(drawnGrid(toRadians(g), g)); }

// Serves one choice of the menu (the box's longitudes with the items they
// are typed as); false for 99.
bool serve(int32_t choice, GridDegrees& g, BoxItems& items) {
  int ierr = 0;
  switch (choice) {
    case 99: return false;
    case 10: oneLine(kParallels, g, items); break;
    case 11: inrealdef(g.latmin, kRanged.latitudeMinimum.text, g.latmin, ierr); break;
    case 12: inrealdef(g.latmax, kRanged.latitudeMaximum.text, g.latmax, ierr); break;
    case 13: inrealdef(g.latinc, "latitude increment", g.latinc, ierr); break;
    case 20: oneLine(kMeridians, g, items); break;
    case 21:
      inrealdef(g.lonmin, kRanged.longitudeMinimum.text, g.lonmin, ierr, &items.west);
      break;
    case 22:
      inrealdef(g.lonmax, kRanged.longitudeMaximum.text, g.lonmax, ierr, &items.east);
      break;
    case 23: inrealdef(g.loninc, "longitude increment", g.loninc, ierr); break;
    case 31: incountdef(g.nptsgrid, kRanged.gridPoints); break;
    case 32: incountdef(g.nptstick, kRanged.tickPoints); break;
    case 33: inrealdef(g.ticksize, kRanged.tickSize.text, g.ticksize, ierr); break;
    case 34: inintegvindef(g.ndec, kRanged.decimals, g.ndec, ierr); break;
    case 40:
      out(Line("no grid ..........0"));
      out(Line("regular grid .....1"));
      out(Line("ticks out grid ...2"));
      out(Line("ticks in  grid....3"));
      inintegvindef(g.gridtype, kRanged.type, g.gridtype, ierr);
      break;
    default: break;
  }
  return true;
}

void menu(GridDegrees& g, BoxItems& items) {
  for (;;) {
    con::MenuEnd end;
    end.show = iocom.lwito[1];
    const int32_t choice = con::menu(kSet, [&g] { menuBody(g); }, end);
    const GridDegrees before = g;
    const BoxItems itemsBefore = items;
    if (!serve(choice, g, items)) return;
    if (refusedValues(choice, before, g)) {
      g = before;
      items = itemsBefore;
      continue;
    }
    // A choice that makes the grid draw more points than a plot can use,
    // or ask for more lines of one family than are drawn, and more than
    // before it, is refused: the values before it are kept.
    const GridTotal now = totalOf(g);
    const GridTotal was = totalOf(before);
    if (now.tooManyLines() && now.mostLines > was.mostLines) {
      reportLines(now.mostAreParallels, now.mostLines,
                  Line("==> MORE THAN").imin(static_cast<int64_t>(kMaxLines))
                      .a("REFUSED, KEEPING THE VALUES IN EFFECT"));
      g = before;
      items = itemsBefore;
    } else if (now.all() > kMaxGridPoints && now.all() > was.all()) {
      reportTotal(now, Line("==> MORE THAN").imin(static_cast<int64_t>(kMaxGridPoints))
                           .a("REFUSED, KEEPING THE VALUES IN EFFECT"));
      g = before;
      items = itemsBefore;
    }
  }
}

}  // namespace
}  // namespace grid

void sllgrid3(float& latmin, float& latmax, float& lonmin, float& lonmax, float& latinc,
              float& loninc, int32_t& nptsgrid, float& ticksize, int32_t& nptstick,
              int32_t& gridtype, int32_t& ndec, int32_t inter) {
  using namespace grid;
  // The arguments, in and out, as the grid's values.
  auto args = std::tie(latmin, latmax, lonmin, lonmax, latinc, loninc, nptsgrid, ticksize,
                       nptstick, gridtype, ndec);
  GridDegrees g;
  gridValues(g) = args;
  BoxItems items = lastItems;
  if (setupmode::takesStored(inter)) {
    g = storedDegrees();
  } else if (setupmode::resets(inter)) {
    g = kDefaults;
    items = BoxItems{};
  }
  if (setupmode::showsMenu(inter)) menu(g, items);
  if (!setupmode::fetchesOnly(inter)) {
    gridll = toRadians(g);
    lastStored = g;
    lastItems = items;
  }
  args = gridValues(g);
}

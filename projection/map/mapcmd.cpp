// The map command: its menu and settings, and the map run that draws the
// grid, points, epicentres, stress symbols and line files.
#include "projection/map/mapcmd.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/seistest.h"
#include "console/banners.h"
#include "console/conout.h"
#include "console/fields.h"
#include "console/ident.h"
#include "console/iocom.h"
#include "console/lengths.h"
#include "console/numtext.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "geometry/angles.h"
#include "plot/attributes.h"
#include "plot/frame.h"
#include "plot/lifecycle.h"
#include "plot/runinfo.h"
#include "plot/subplots.h"
#include "projection/lines/contours.h"
#include "projection/grid/grid.h"
#include "projection/map/eventink.h"
#include "projection/map/mapclip.h"
#include "projection/map/maputil.h"
#include "projection/map/pagefit.h"
#include "projection/map/points.h"
#include "projection/projections.h"
#include "projection/list/projlist.h"
#include "projection/map/shsymbols.h"
#include "projection/map/sish.h"
#include "projection/list/visibility.h"

namespace {

const RoutineId kId("mapseis", " 8.0", "2012-06-14");

using con::out;
using mapu::tf;

// The command's settings, kept for the run.
struct MapSettings {
  std::string mapplotname;
  bool lfitgrid = false;
  bool lplotcont = false;
  bool lplotepi = false;
  bool lplotsh = false;
  bool lplotpoint = false;
  float plthrisv = 0.0f;  // degrees
};
MapSettings mapSettings;

void shSetup(int32_t inter) {
  Mapshpar p = mapshpar;
  smapsh2(p.sizmaxa, p.sizmina, p.iepisymb, p.isha, inter);
}

void reset(int32_t isub, int32_t inter) {
  submenuhead(kId);
  out(Line("INITIALIZING MAP PARAMETERS"));
  mapSettings = MapSettings{"seis.map.ps", true, true, true, true, true, 0.0f};
  int32_t s = isub;
  ssubplot(s, setupmode::kStore);
  float xcm0 = 10.0f, ycm0 = 8.0f, xx = 2.5f, xy = 0.0f, yx = 0.0f, yy = 2.5f;
  sus2cm1(xcm0, ycm0, xx, xy, yx, yy, setupmode::kStore);
  GridDegrees g;
  g.call(inter);
  int32_t iproj = 15;
  sprojll2(iproj, inter);
  bool useproj = true;
  mappoint(useproj, inter);
  shSetup(inter);
}

void menuBody(int32_t n, int32_t nmax) {
  con::writeRule();
  out(Line("SET UP:"));
  con::writeRule('-', 32);
  out(Line("PLOT:"));
  out(Line("plot file name:").a(textFit(mapSettings.mapplotname, 20)));
  out(Line("open plot file  ..............10"));
  out(Line("scaling ......................11"));
  out(Line("plot parameters ..............12"));
  out(Line("scale to fit grid ............15").a(tf(mapSettings.lfitgrid)));
  out(Line("close file = end plot ........20"));
  con::writeRule('-', 32);
  out(Line("MAP:"));
  out(Line("projection ..................300"));
  out(Line("Epicenter symbol + Sh type ..315"));
  out(Line("lat long grid ...............320"));
  out(Line("grid bounds from test bounds 330"));
  out(Line("Plot contours ...............340").a(tf(mapSettings.lplotcont)));
  out(Line("plot epicenters .............341").a(tf(mapSettings.lplotepi)));
  out(Line("plot sh directions ..........342").a(tf(mapSettings.lplotsh)));
  out(Line("plot symbol lat-long ........343").a(tf(mapSettings.lplotpoint)));
  con::writeRule('-', 32);
  out(Line("DATA:"));
  out(Line("maximum nb of data =").i(nmax, 6));
  out(Line("current nb of data =").i(n, 6));
  out(Line("plunge threshold for isv ....400").f(mapSettings.plthrisv, 8, 3));
}

// The closing lines of the map menu, after a rule.
const std::vector<std::string> kRunAndExit = {"RUN = CREATE MAP ...........1000",
                                              "EXIT .........................99"};

void serveSetting(int32_t ic, int32_t isub, float& plthr) {
  MapSettings& m = mapSettings;
  int ierr = 0;
  switch (ic) {
    case 11: {
      int32_t s = isub;
      ssubplot(s, setupmode::kStore);
      float v[6] = {0, 0, 0, 0, 0, 0};
      sus2cm1(v[0], v[1], v[2], v[3], v[4], v[5], setupmode::kFetchEdit);
      // A fitted RUN puts its own scaling in place of this one.
      if (m.lfitgrid) out(Line("SCALE TO FIT GRID (15) IS ON ==> THE RUN REPLACES THIS SCALING"));
      break;
    }
    case 12: splotparam2(setupmode::kEdit); break;
    case 15: inlogicdef(m.lfitgrid, "scale plot to grid", m.lfitgrid, ierr); break;
    case 300: {
      int32_t iproj = 0;
      sprojll2(iproj, setupmode::kFetchEdit);
      break;
    }
    case 315: shSetup(setupmode::kFetchEdit); break;
    case 320: {
      GridDegrees g;
      g.call(setupmode::kFetchEdit);
      break;
    }
    case 330: {
      float latmin = 0, latmax = 0, lonmin = 0, lonmax = 0, depmin = 0, depmax = 0;
      gscseistest(latmin, latmax, lonmin, lonmax, depmin, depmax);
      GridDegrees g;
      g.call(setupmode::kFetch);
      const GridDegrees was = g;
      g.setBox(lonmin, lonmax, latmin, latmax);
      // Bounds that no map can draw (a test bound far beyond the globe
      // keeps every event) are refused, the grid box kept.
      if (!grid::refusedBox(was, g)) g.call(setupmode::kStore);
      break;
    }
    case 340: inlogicdef(m.lplotcont, "Plot contours", m.lplotcont, ierr); break;
    case 341: inlogicdef(m.lplotepi, "Plot epicenters", m.lplotepi, ierr); break;
    case 342: inlogicdef(m.lplotsh, "plot sh directions", m.lplotsh, ierr); break;
    case 343: inlogicdef(m.lplotpoint, "symbol lat-long", m.lplotpoint, ierr); break;
    case 400:
      inrealdef(m.plthrisv, "plunge threshold for isv in deg", m.plthrisv, ierr);
      plthr = rad(m.plthrisv);
      break;
    case 900: {
      const Line eq(std::string(43, '='));
      submenuhead(kId);
      out(eq);
      out(Line("                HELP DESK:                 "));
      out(eq);
      break;
    }
    default: break;
  }
}

// Opens, pages or closes the plot as the choice asks; false for 99.
bool servePlot(int32_t ic) {
  if (ic == 20) {
    plend();
  } else if (ic == 1000 && iocom.lplotf) {
    newpage();
  } else if (ic == 10 && iocom.lplotf) {
    plinit(mapSettings.mapplotname, setupmode::kFetchEdit);
  } else if (ic == 10 || ic == 1000) {
    plinit(mapSettings.mapplotname, setupmode::kFetchEdit);
    if (iocom.lplotf) {
      int32_t style = 1;
      sfillstyle(style, setupmode::kReset);
    }
  } else if (ic == 99) {
    return false;
  }
  return true;
}

struct RunArgs {
  float* xd;
  float* yd;
  const float* rlong;
  const float* rlat;
  const float* depth;
  const char (*date1)[10];
  const char (*time1)[5];
  const float *azd1, *dipd1, *rakd1;
  int32_t n, islot;
  bool lshout;
  int32_t isub;
};

// The fit found no point of the grid box that the projection places: the
// whole box lies on the hidden side (beyond the horizon, beyond the largest
// distance from the centre) or where the formulas give no finite place.
// Said without a pause, as it depends on the projection and the box.
void nothingToFit() {
  con::note(kId, {Line("NO PART OF THE GRID BOX IS ON THE VISIBLE SIDE"),
                  Line("OF THE MAP: NOTHING TO SCALE TO"),
                  Line("===> SCALING IN EFFECT KEPT")});
}

// The part of the grid box the projection places has no size on the map
// (noSizeOnMap: a box of one point, a box on a pole that the projection
// draws as one point, spread only by rounding; poleOnlyOnMap: a box that
// meets the placed hemisphere at a pole alone): no scale fits it, so the
// one in effect is kept. Said without a pause, as the box on the hidden
// side.
void noSizeToFit() {
  con::note(kId, {Line("THE GRID BOX HAS NO SIZE ON THE MAP:"),
                  Line("NOTHING TO SCALE TO"),
                  Line("===> SCALING IN EFFECT KEPT"),
                  Line("==> WIDEN THE GRID BOX (MAP MENU 320)")});
}

// The map origin has no place on the projection (originPlaced): no point
// of the map has one either, so nothing is drawn that needs one, while the
// dialogues of the run ask their questions as ever.
void originUnplaced() {
  con::note(kId, {Line("THE MAP ORIGIN CANNOT BE PLACED ON THIS PROJECTION:"),
                  Line("NOTHING IS PLACED ON THE MAP"),
                  Line("==> CHANGE ITS LONGITUDE OR LATITUDE"),
                  Line("    (ORIGIN MENU 1 AND 2: MAP MENU 300)")});
}

// The fitted map of a box whose region runs off towards infinity holds the
// part the projection draws at a bounded scale; the lines beyond it are cut
// at the map's rectangle. Said without a pause whenever the fit meets such a
// box, with the values to change: the box, and on the azimuthal maps with a
// largest distance from their centre (the rows that ask for it) that
// distance too.
void runsOffTheMap() {
  const projlist::Row* row = projlist::row(projtype.iproj);
  const float bound = row && row->infinity ? row->infinity->bound : 0.0f;
  std::vector<Line> lines{Line("THE PROJECTION SENDS PART OF THE GRID BOX"),
                          Line("TOWARDS INFINITY: THE MAP HOLDS THE PART"),
                          Line("WHERE ITS SCALE IS AT MOST")
                              .imin(static_cast<int64_t>(bound))
                              .a("TIMES"),
                          Line("ITS LEAST IN THE BOX; LINES BEYOND ARE CUT"),
                          Line("==> NARROW THE GRID BOX (MAP MENU 320)")};
  if (row && row->largestAngle) {
    lines.push_back(Line("    OR THE MAXIMUM ANGLE FROM THE CENTRE"));
    lines.push_back(Line("    (PROJECTION: MAP MENU 300)"));
  }
  con::note(kId, lines);
}

// The events a RUN does not draw, said without a pause, one line for each
// reason that leaves some out (none when every event is drawn): outside
// the grid box; on the hidden side of the map (projectInBox); placed by the
// projection's test but given no place by its formula (on the ellipsoidal
// transverse Mercator, beyond where its series holds); placed outside the
// map's rectangle, where one is set; and in it but with symbols that would
// reach the page's header, or leave the page by another edge. Where the
// box's visible region runs off towards infinity, the map holds its part
// within the scale bound and the events beyond are left off; elsewhere only
// the scale in effect, kept when the fit had nothing to scale to, leaves
// events off.
void eventsNotDrawn(const float* x, const float* y, int32_t n, bool bounded,
                    const mapu::Hidden& hidden, const mapclip::InkLeftOut& ink) {
  std::vector<Line> offWhy{Line("THE PROJECTION PLACES THEM OUTSIDE THE MAP")};
  if (!bounded) offWhy.push_back(Line("(BEYOND THE SCALE BOUND OF THE FIT)"));
  offWhy.push_back(Line("==> NARROW THE GRID BOX (MAP MENU 320)"));
  offWhy.push_back(Line("    OR SCALE WITHOUT THE FIT (MAP MENU 15)"));
  const std::vector<Line> lines =
      mapu::leftOutLines("events", {hidden, mapu::offTheMap(x, y, n), ink}, offWhy,
                         {Line("==> SMALLER SYMBOLS (MAP MENU 315)"),
                          Line("    OR NARROW THE GRID BOX (MAP MENU 320)")},
                         {Line("==> SMALLER SYMBOLS (MAP MENU 315)"),
                          Line("    OR WIDEN THE GRID BOX (MAP MENU 320)")});
  if (!lines.empty()) con::note(kId, lines);
}

// The stress pairs of drawn events that the map leaves out where it gives
// their azimuths no direction (mapstress), said without a pause: a count
// for each kind of pair that has some.
void stressNotDrawn(const StressUndrawn& u) {
  std::vector<Line> lines;
  auto count = [&lines](const char* what, int32_t k) {
    if (k > 0) lines.push_back(Line(std::string("nb of ") + what + " symbols not drawn =").i(k, 7));
  };
  count("SHmax", u.shmax);
  count("Shmin", u.shmin);
  if (lines.empty()) return;
  lines.push_back(Line("NO DIRECTION ON THE MAP AT THEIR EVENTS"));
  lines.push_back(Line("(SUCH AS A POLE DRAWN AS A POINT)"));
  con::note(kId, lines);
}

// The page's header: the run information stamp with the number of data
// beside its first line, upright and aligned as the page has it whatever
// the angle and alignment of the map's texts (kept and put back), laid out
// from the widths of its lines: the number of data above the stamp where
// the two would meet, the whole header at a smaller text height where a
// line would be wider than the page, brought down where it would reach
// over the page's top (placeHeader). Gives back how low the header reaches
// on the page (centimetres).
float drawHeader(int32_t n) {
  mapu::title({"PLOTTING INFORMATION"});
  int32_t kept = 0;
  stextalign(kept, setupmode::kFetch);
  int32_t align = -2;
  stextalign(align, setupmode::kStore);
  // Turned, the header's lines would come down over the map.
  float angle = 0.0f;
  stextangle(angle, setupmode::kFetch);
  float upright = 0.0f;
  stextangle(upright, setupmode::kStore);
  scmndinfo(1000);
  std::string num(7, ' ');
  int32_t nchar = 0;
  intg2char(num, nchar, 7, n);
  const std::string number =
      textFit("Number of data: " + num.substr(0, static_cast<size_t>(nchar)), 35);
  float height = 0.0f;
  stextsize(height, setupmode::kFetch);
  const HeaderFrame page{10.5f, 2.0f, 28.0f, mapclip::kPageWidth, mapclip::kPageHeight};
  const HeaderPlace at = placeHeader(runInfoLines(), {number}, page);
  float smaller = at.height;
  if (smaller != height) stextsize(smaller, setupmode::kStore);
  const float header = cmplotruninfo2(10.5f, at.stampY);
  align = -1;
  stextalign(align, setupmode::kStore);
  cmplotcharinfo2(number, 1, 2.0f, at.textY, setupmode::kEdit);
  if (smaller != height) stextsize(height, setupmode::kStore);
  stextalign(kept, setupmode::kStore);
  stextangle(angle, setupmode::kStore);
  return header;
}

// The page's rectangle of the map fitted to its grid (centimetres): 17 cm
// wide from (2, 2) cm, up to a millimetre below the header, the height
// `top` that its ticks and labels keep below too; and what the fit made of
// it. (A text so large that the header comes down near the map's lower
// edge still leaves the map a centimetre.)
struct MapArea {
  explicit MapArea(float header) : top(std::max(header - mapclip::kBelowHeader, 3.0f)) {}
  float top;
  float x0 = 2.0f, y0 = 2.0f, xl = 17.0f, yl = top - y0;
  // Whether the map was scaled to its grid.
  bool fitted = false;
  // Whether the fit holds every point of the box that the projection
  // places (false where part of the box runs off towards infinity: the fit
  // then holds the part within its scale bound).
  bool bounded = true;
};

// Scales the map to its grid box in the rectangle of `area` (where the map
// origin has a place), or says why the scaling in effect is kept; the
// scale shrinks where the grid's marks or the ink of the events would
// reach the header, and shrinks and moves in the rectangle where the ink
// of the events would leave the page by another edge (EventInk::place).
void fitToGrid(MapArea& r, bool origin, const EventInk& ink) {
  mapu::title({"SCALING GRID IN A4 Portrait"});
  float xmin = 0, ymin = 0, xmax = 0, ymax = 0;
  if (origin) extrllgrid(xmin, ymin, xmax, ymax, &r.bounded);
  int32_t iso = 1;
  const bool placed = origin && mapdrawable(xmin, ymin) && mapdrawable(xmax, ymax);
  if (placed && (noSizeOnMap(xmin, ymin, xmax, ymax) || poleOnlyOnMap() ||
                 !windowScales(r.x0, r.y0, r.xl, r.yl, xmin, xmax, ymin, ymax, iso))) {
    noSizeToFit();
  } else if (placed) {
    sus2cm3(r.x0, r.y0, r.xl, r.yl, xmin, xmax, ymin, ymax, iso, setupmode::kStore);
    r.fitted = true;
    if (!r.bounded) runsOffTheMap();
    // The scale shrinks about the map's lower-left corner until the ticks
    // and labels, and the symbols at the events, keep below the header;
    // where the symbols would still leave the page by another edge, the map
    // shrinks and moves in its rectangle until they keep on it.
    mapclip::setPage(r.x0, r.y0, r.xl, r.yl, r.top);
    const mapclip::Headroom marks = gridMarksHeadroom(r.y0, r.top);
    float ex = xmax, ey = ymax, wide = 0.0f, high = 0.0f;
    us2cm(&wide, &high, &ex, &ey, 1);
    const pagefit::Placement at =
        ink.place({r.x0, r.y0, r.xl, r.yl, wide - r.x0, high - r.y0},
                  std::min(marks.factor, ink.headroom(r.y0)), marks);
    const float f = static_cast<float>(at.f);
    float x0 = r.x0 + static_cast<float>(at.sx), y0 = r.y0 + static_cast<float>(at.sy);
    if ((f < 1.0f || x0 != r.x0 || y0 != r.y0) &&
        windowScales(x0, y0, f * r.xl, f * r.yl, xmin, xmax, ymin, ymax, iso)) {
      float xs = f * r.xl, ys = f * r.yl;
      sus2cm3(x0, y0, xs, ys, xmin, xmax, ymin, ymax, iso, setupmode::kStore);
    }
    mapclip::clear();
  } else if (origin) {
    nothingToFit();
  }
}

// The events as run projected them (`hidden` what the projection left
// out, said here), their epicentres, what is not drawn and why, their
// stress symbols and Si-Sh records; `lonorg` the origin of the window their
// longitudes are folded into.
void drawEvents(const RunArgs& a, float plthr, float lonorg, const mapu::Hidden& hidden,
                bool bounded, const EventInk& ink) {
  const bool events = mapSettings.lplotepi || mapSettings.lplotsh;
  mapclip::InkLeftOut offPage;
  if (events) {
    mapu::title({"PROJECTING EPICENTERS", "LONG, LAT --> X, Y"});
    offPage = ink.hideOffPage();
  }
  if (mapSettings.lplotepi) {
    mapu::title({"PLOTTING EPICENTERS"});
    dmapstloc(a.xd, a.yd, a.n);
  }
  if (events) eventsNotDrawn(a.xd, a.yd, a.n, bounded, hidden, offPage);
  if (mapSettings.lplotsh) {
    mapu::title({"PLOTTING STRESS DIRECTIONS"});
    stressNotDrawn(mapstress(a.xd, a.yd, a.rlong, a.rlat, a.depth, a.date1, a.time1, a.azd1,
                             a.dipd1, a.rakd1, a.n, a.islot, a.lshout, plthr, lonorg,
                             &ink.stresses()));
  }
}

// RUN: the header, the scale (fitted to the grid where that is on), the
// grid, the point typed in, the events and the line files.
void run(const RunArgs& a, float plthr) {
  // A plot that could not be opened takes no map, and the Si-Sh file no
  // record of it: the next RUN tries the opening again.
  const bool sish = a.lshout && mapSettings.lplotsh;
  if (!plotOpenToDraw(sish ? "NO SI-SH RECORD WRITTEN" : nullptr)) return;
  int32_t s = a.isub;
  ssubplot(s, setupmode::kStore);
  MapArea area(drawHeader(a.n));
  // The fitted map is drawn whatever the origin (FittedOrigin).
  const FittedOrigin fittedOrigin(mapSettings.lfitgrid);
  const bool origin = originPlaced();
  // The events in the grid box, projected at their longitudes folded into
  // its window (as the line files are; those outside it are not drawn), and
  // how far the symbols at them reach above them: on a fitted map their ink
  // keeps below the page's header.
  GridDegrees box;
  box.call(setupmode::kFetch);
  const mapu::LonWindow window = mapu::lonWindow(box.lonmin, box.lonmax);
  const bool events = mapSettings.lplotepi || mapSettings.lplotsh;
  mapu::Hidden hidden;
  if (events)
    hidden = mapu::projectInBox(a.xd, a.yd, a.rlong, a.rlat, a.n, window, box.latmin, box.latmax);
  const EventInk ink = mapSettings.lfitgrid && events
                           ? EventInk({a.rlong, a.rlat, a.azd1, a.dipd1, a.rakd1, a.n}, a.xd,
                                      a.yd, window.lonorg, mapSettings.lplotepi,
                                      mapSettings.lplotsh)
                           : EventInk();
  if (mapSettings.lfitgrid) fitToGrid(area, origin, ink);
  if (!origin) originUnplaced();
  // The centimetre-to-user conversion of the stress symbols follows the
  // stored transform, which may have been set while no plot was open.
  if (!area.fitted && iocom.lplotf) scm2us();
  // With the fit on, nothing of the map is drawn outside the rectangle but
  // the ticks and labels of its margin.
  const mapclip::Page page(mapSettings.lfitgrid, area.x0, area.y0, area.xl, area.yl, area.top);

  mapu::title({"PLOTTING LAT LONG GRID"});
  drawllgrid();
  if (mapSettings.lplotpoint) {
    mapu::title({"PLOTTING LOCATION"});
    bool useproj = true;
    mappoint(useproj, setupmode::kEdit);
  }
  drawEvents(a, plthr, window.lonorg, hidden, area.bounded, ink);
  if (mapSettings.lplotcont) {
    mapu::title({"PLOTTING LAT LONG CONTOURS"});
    contours1(box.lonmin, box.lonmax, box.latmin, box.latmax, setupmode::kEdit);
  }
}

}  // namespace

void mapseis4(float* xd, float* yd, const float* rlong, const float* rlat, const float* depth,
              const char (*date1)[10], const char (*time1)[5], const float* azd1,
              const float* dipd1, const float* rakd1, int32_t n, int32_t nmax, int32_t islot,
              bool lshout, int32_t isub, int32_t inter) {
  ssubinfo2(kId.name, kId.version, kId.date);
  if (setupmode::resets(inter)) {
    reset(isub, inter);
    ssubexitinfo(kId.name, kId.version, kId.date);
    return;
  }
  // A count outside the arrays is taken as the part that fits.
  if (n > nmax) n = nmax;
  if (n < 0) n = 0;
  const RunArgs args{xd, yd, rlong, rlat, depth, date1, time1, azd1, dipd1, rakd1,
                     n,  islot, lshout, isub};
  float plthr = rad(mapSettings.plthrisv);
  for (;;) {
    con::MenuEnd end;
    end.exits = kRunAndExit;
    end.show = iocom.lwito[1];
    const int32_t ic = con::menu(kId, [&] { menuBody(n, nmax); }, end);
    serveSetting(ic, isub, plthr);
    if (!servePlot(ic)) break;
    if (ic == 1000) run(args, plthr);
  }
  ssubexitinfo(kId.name, kId.version, kId.date);
}

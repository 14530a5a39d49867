// Point plotting on the map: one point typed in, or the points of a
// column-data file, drawn at their projected positions.
#include "console/unitnumbers.h"
#include "projection/map/points.h"

#include <string>
#include <vector>

#include "console/banners.h"
#include "console/conout.h"
#include "console/fields.h"
#include "console/ident.h"
#include "console/lengths.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "curves/runpoint.h"
#include "geometry/angles.h"
#include "plot/attributes.h"
#include "plot/symbols.h"
#include "projection/map/mapclip.h"
#include "projection/map/maputil.h"
#include "projection/projections.h"
#include "readfile/readfile.h"

namespace {

const RoutineId kId("mappoint", " 2.0", "2013-03-08");

using con::out;

// The routine's own settings, kept for the run.
struct PointSettings {
  bool listing = false;
  float x = 0.0f;
  float y = 0.0f;
  int32_t symbol = 0;
  float size = 0.0f;
  int32_t linecolor = 0;
  int32_t fillcolor = 0;
  // The item x was typed as: a longitude typed beyond -180..180 is taken
  // into it exactly from its digits (TypedLongitude).
  std::string xItem;
};
PointSettings pointSettings;

// The plot library's line colour, fill colour, symbol type and size.
struct Attributes {
  int32_t linecolor = 0;
  int32_t fillcolor = 0;
  int32_t symbol = 0;
  float size = 0.0f;
  void fetch() {
    slinecolor(linecolor, setupmode::kFetch);
    sfillcolor(fillcolor, setupmode::kFetch);
    ssymboltype(symbol, setupmode::kFetch);
    ssymbolsize(size, setupmode::kFetch);
  }
  void apply() {
    slinecolor(linecolor, setupmode::kStore);
    sfillcolor(fillcolor, setupmode::kStore);
    ssymboltype(symbol, setupmode::kStore);
    ssymbolsize(size, setupmode::kStore);
  }
};

const Line kRule22(std::string(22, '='));

void menuBody(bool useproj) {
  using con::rule;
  out(rule());
  out(Line("MAPPING POINTS"));
  out(rule());
  out(Line("use projection .............13").a(mapu::tf(useproj)));
  out(Line("screen listing .............14").a(mapu::tf(pointSettings.listing)));
  out(Line("line color .................51").i(pointSettings.linecolor, 6));
  out(Line("fill color .................52").i(pointSettings.fillcolor, 6));
  out(Line("symbol type ................53").i(pointSettings.symbol, 6));
  out(Line("symbol size ................54").f(pointSettings.size, 8, 3));
  out(Line("X or longitude .............10").f(pointSettings.x, 8, 3));
  out(Line("Y or latitude ..............20").f(pointSettings.y, 8, 3));
  out(rule());
  out(Line("Plot single point (x,y ) ..100"));
  out(Line("Plot set of point (file) ..200"));
  out(rule());
  out(Line("RETURN TO MAIN .............99"));
  menutail();
}

// The points of the buffer that the map leaves out, said without a pause
// as the map run says its events, one line for each reason that leaves
// some out: hidden by the projection (`hidden`), outside the map's
// rectangle, or in it with a symbol whose ink would reach the page's
// header or leave the page by another edge (`ink`, as the drawing of the
// symbols left them out).
void pointsNotDrawn(const float* x, const float* y, int32_t count, const mapu::Hidden& hidden,
                    const mapclip::InkLeftOut& ink) {
  const std::vector<Line> smaller{Line("==> A SMALLER SYMBOL (SYMBOL SIZE 54)"),
                                  Line("    OR WIDEN THE GRID BOX (MAP MENU 320)")};
  const std::vector<Line> lines = mapu::leftOutLines(
      "points", {hidden, mapu::offTheMap(x, y, count), ink},
      {Line("THEY LIE OUTSIDE THE MAP'S RECTANGLE"), Line("==> WIDEN THE GRID BOX (MAP MENU 320)"),
       Line("    OR SCALE WITHOUT THE FIT (MAP MENU 15)")},
      smaller, smaller);
  if (!lines.empty()) con::note(kId, lines);
}

// Projects (or keeps) the first `count` points of the curve buffer and
// draws the current symbol at each; says those left out.
void plotBuffer(int32_t count, bool useproj) {
  Cc2dbuff& b = cc2dbuff;
  out(kRule22);
  mapu::Hidden hidden;
  if (useproj) {
    out(Line("PROJECTING LOCATIONS"));
    out(Line("LONG, LAT (input) --> X, Y"));
    mapu::nearBox(b.xp, count);
    deg2rad(b.xp, b.xp, count);
    deg2rad(b.yp, b.yp, count);
    hidden = mapu::projectCounted(b.xp, b.yp, count);
  } else {
    out(Line("NO PROJECTION"));
    out(Line("X, Y = input "));
    out(kRule22);
  }
  out(kRule22);
  out(Line("PLOTTING LOCATION"));
  out(kRule22);
  const mapclip::InkLeftOut ink =
      useproj ? mapu::symbols(b.xp, b.yp, count) : mapclip::symbols(b.xp, b.yp, count);
  pointsNotDrawn(b.xp, b.yp, count, hidden, ink);
}

void listing(int32_t count, const std::string* namvar, const std::string* namcol) {
  if (!pointSettings.listing) return;
  const Cc2dbuff& b = cc2dbuff;
  out(kRule22);
  out(Line("Plotted coordinates:"));
  out(kRule22);
  auto head = [](const std::string& a, const std::string& c) {
    out(Line("|").raw(fld::A("nb", 3) + "|" + fld::A(textFit(a, 8), 8) + "|" +
                      fld::A(textFit(c, 8), 8) + "|"));
  };
  head(namvar[0], namvar[1]);
  head(namcol[0], namcol[1]);
  for (int32_t i = 0; i < count; ++i)
    out(Line("|").raw(fld::I(i + 1, 3) + "|" + fld::F(b.xp[i], 8, 3) + "|" +
                      fld::F(b.yp[i], 8, 3) + "|"));
  out(kRule22);
}

}  // namespace

void mappoint(bool& useproj, int32_t inter) {
  if (setupmode::resets(inter)) {
    submenuhead(kId);
    out(Line("INITIALIZING PARAMETERS" + std::string(20, ' ')));
    pointSettings = PointSettings{true, 0.0f, 0.0f, -5, 0.3f, 1, 1, std::string()};
    return;
  }
  PointSettings& p = pointSettings;
  Attributes saved;
  saved.fetch();
  Attributes own{p.linecolor, p.fillcolor, p.symbol, p.size};
  own.apply();

  // Kept while the menu runs: the reader's texts and the file name.
  std::string title(20, ' ');
  std::string fname;
  std::string namvar[2] = {"X-long    ", "Y-lat     "};
  std::string namcol[2] = {std::string(10, ' '), std::string(10, ' ')};
  int ierr = 0;
  for (;;) {
    submenuhead(kId);
    menuBody(useproj);
    int32_t ic = 0;
    ininteg1(ic, "your choice", ierr);
    switch (ic) {
      case 10: inrealdef(p.x, "X or long-deg", p.x, ierr, &p.xItem); break;
      case 20:
        if (useproj)
          inrealkeep(p.y, kPointLatitude);
        else
          inrealdef(p.y, kPointLatitude.text, p.y, ierr);
        break;
      case 13: inlogicdef(useproj, "project coordinates ?", useproj, ierr); break;
      case 14: inlogicdef(p.listing, "coord on sreen ?", p.listing, ierr); break;
      case 51: slinecolor(p.linecolor, setupmode::kEdit); break;
      case 52: sfillcolor(p.fillcolor, setupmode::kEdit); break;
      case 53: ssymboltype(p.symbol, setupmode::kEdit); break;
      case 54: ssymbolsize(p.size, setupmode::kEdit); break;
      case 99: saved.apply(); return;
      case 100:
        cc2dbuff.xp[0] = useproj ? TypedLongitude(p.x, p.xItem).within() : p.x;
        cc2dbuff.yp[0] = p.y;
        plotBuffer(1, useproj);
        listing(1, namvar, namcol);
        break;
      case 200: {
        // The reader's presets, given afresh for every file.
        int32_t nldisp = 4, iskip = 2, ititle = 1, iheader = 2;
        int32_t jcola[2] = {1, 2};
        int32_t jfcola[2] = {1, 2};
        namvar[0] = "X-long    ";
        namvar[1] = "Y-lat     ";
        int32_t nvar = 2;
        int32_t ndat = 0;
        int32_t ncolused = 0;
        int32_t rerr = 0;
        readreal6(rerr, title, fname, "long-lat data input", unitno::kPointsFile, nldisp, iskip, ititle, iheader,
                  jcola, jfcola, namvar, nvar, 2, cc2dbuff.xp, namcol, ndat, ncolused, mp, 2, 1,
                  setupmode::kEdit);
        // Leaving the reader without reading (its 99, the recovery menu's
        // Exit, or a command file's RETURN after a name refused) is the
        // answers' own choice, and a name the opener gave up on was refused
        // with its pause: said as information, with nothing to wait for.
        if (rerr != 0) {
          con::note(kId, {Line("INPUT FILE HAS NOT BEEN READ"), Line("====> NO DATA"),
                          Line("====> SKIPPING PLOT")});
          break;
        }
        if (ndat < 0) ndat = 0;
        if (ndat > mp) ndat = mp;
        out(Line("INPUT FILE HAS BEEN READ"));
        out(Line("NB OF DATA =").i(ndat, 6));
        out(Line("====> GOING TO PLOT"));
        plotBuffer(ndat, useproj);
        listing(ndat, namvar, namcol);
        break;
      }
      default: break;
    }
  }
}

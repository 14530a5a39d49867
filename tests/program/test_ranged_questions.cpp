// Every question of the menus whose answer has a range, in one table: its
// text and range as designed (written here, not read from the program),
// held against the table the menu asks from, then asked at its real prompt
// through its real menu: both bounds are taken, and one step beyond either
// is refused with the prompt's own lines (where the range is open, its
// bounds are refused and the nearest values inside them taken). A range that
// ends at a value in effect is asked with that value put in effect first.
// (The test RangedQuestions.EveryConstantHasItsCase, cmake/
// ranged_questions_cases.cmake, holds this table to every ranged constant
// of the library folders.)
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/seistest.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "console/unitnumbers.h"
#include "curves/fixed.h"
#include "curves/runpoint.h"
#include "device_ps/ps_driver.h"
#include "device_ps/psparams.h"
#include "geometry/angles.h"
#include "plot/colours.h"
#include "plot/lifecycle.h"
#include "plot/runinfo.h"
#include "plot/subplots.h"
#include "projection/lines/contours.h"
#include "projection/map/points.h"
#include "projection/map/shsymbols.h"
#include "projection/projections.h"
#include "readfile/readfile.h"
#include "stereo/setups.h"
#include "stereo/stereoproj.h"
#include "tests/projection/map_fixture.h"
#ifdef MECSEL_SCREEN_CASES
#include "device_screen/screen.h"
#include "device_screen/screen_driver.h"
#include "device_screen/x11_window_testing.h"
#endif

namespace {

using setupmode::kFetchEdit;
using setupmode::kReset;

// Every member of a table has its case below: a question added to a table
// makes it larger and stops the build here until its case is written.
constexpr size_t kQuestion = sizeof(Ranged<int32_t>);
static_assert(sizeof(Ranged<float>) == kQuestion);
static_assert(sizeof(grid::RangedQuestions) == 9 * kQuestion);
static_assert(sizeof(ShRangedQuestions) == 3 * kQuestion);
static_assert(sizeof(StereoRangedQuestions) == 6 * kQuestion);
static_assert(sizeof(PsRangedQuestions) == 3 * kQuestion);
static_assert(sizeof(AttributeRangedQuestions) == 4 * kQuestion);
static_assert(sizeof(ColourRangedQuestions) == 4 * kQuestion);
static_assert(sizeof(FixedRangedQuestions) == 2 * kQuestion);
static_assert(sizeof(MappingRangedQuestions) == 2 * kQuestion);
static_assert(sizeof(ExtractionRangedQuestions) == 3 * kQuestion);
constexpr size_t kUpTo = sizeof(RangedUpTo<int32_t>);
static_assert(sizeof(HeaderRangedUpTo) == 2 * kUpTo);
static_assert(sizeof(MappingRangedUpTo) == 2 * kUpTo);
static_assert(sizeof(ColourRangedUpTo) == 4 * kUpTo);
#ifdef MECSEL_SCREEN_CASES
static_assert(sizeof(ScreenRangedQuestions) == 3 * kQuestion);
#endif

// An entry of a menu's table, of either type; one whose range ends at a
// value in effect with the value its case puts in effect.
struct Question {
  Question(const Ranged<int32_t>& q) : text(q.text), low(q.low), high(q.high) {}
  Question(const Ranged<float>& q) : text(q.text), low(q.low), high(q.high), real(true) {}
  Question(const RangedUpTo<int32_t>& q, int32_t inEffect)
      : Question(q.upTo(inEffect)) {}
  const char* text;
  double low, high;
  bool real = false;  // its bounds are reals
};

// How an answer outside the range is met.
enum class Outside {
  Prompt,      // the prompt's error: "<text> =" the value, "outside <range>", asked again
  Retyped,     // the same at a prompt without a default: the value in effect typed again
  MenuValue,   // the menu's refusal: "==> OUTSIDE <range> REFUSED, KEEPING THE VALUE IN EFFECT"
  MenuValues,  // the same, "... THE VALUES IN EFFECT" (an entry of several values)
  Count,       // "==> LESS THAN <low>" or "==> MORE THAN <high> REFUSED, KEEPING" the count
  Asked,       // "==> OUTSIDE <range> REFUSED, KEEPING THE VALUE IN EFFECT", asked again
  Open,        // the bounds excluded: "==> OUTSIDE ]low,high[ REFUSED, KEEPING THE VALUE IN
               // EFFECT"; the least normal value above 0, or the next value inside, taken
};

// What a run gives back when the answer taken is read off the console, from
// the "New value =" line after the question (a choice that is not stored).
const double kSaid = std::numeric_limits<double>::quiet_NaN();

struct Case {
  const char* menu;
  Question asked;  // the entry of the menu's table
  // As designed.
  const char* text;
  double low, high;
  const char* shown;  // the range as the prompt and its refusal show it
  Outside outside;
  // The answers that lead to the question, and those that follow it.
  std::string reach, leave;
  // In mode kReset, the menu's values reset (or its settings file
  // removed); in mode kFetchEdit, the menu run on the answers given, in the
  // mode it is reached in. Gives back the value in effect (or kSaid).
  double (*run)(int32_t mode);
  // The name of the value in the refusal, where not the question's text.
  const char* said = nullptr;
  // The value in effect as the menu keeps it, where it keeps it in other
  // units than it asks in (the radians of an angle): what `run` gives back
  // for the value v typed.
  float (*kept)(float v) = nullptr;
};

// ---- the runs of the menus --------------------------------------------------

template <class T>
double gridValue(int32_t mode, T GridDegrees::*field) {
  GridDegrees g;
  g.call(mode);
  return g.*field;
}

template <class T>
double shValue(int32_t mode, T Mapshpar::*field) {
  Mapshpar p;
  smapsh2(p.sizmaxa, p.sizmina, p.iepisymb, p.isha, mode);
  return p.*field;
}

// A parameter dialogue of the projections (one angle, degrees).
double parameter(void (*dialogue)(float&, int32_t), int32_t mode) {
  float v = 0;
  dialogue(v, mode);
  return v;
}

double axisSymbol(int32_t mode, bool standard) {
  int32_t istd = 1, ialt = -1;
  sdspaxsymb(istd, ialt, mode);
  return standard ? istd : ialt;
}

// Label 1 of the stereonet's frame: its index or its draw flag after the menu.
double frameLabel(int32_t mode, bool index) {
  std::string txt(15, ' ');
  int32_t flag = 0, i = 1;
  srepstereolabel1(txt, flag, i, mode);
  return index ? i : flag;
}

// The PostScript opening with its settings dialogue, the plot file named
// (mode 1) and closed at once; a reset removes the settings file. Gives back
// the number of copies or the type the settings file then holds.
double psSettings(int32_t mode, bool copies) {
  if (mode == kReset) {
    std::remove(kPsSettingsFile);
    return copies ? 1 : kPsNews;
  }
  installDriver(psDriver());
  std::string name = "plot.ps";
  device().intplinit(name, setupmode::kStore);
  unitClose(unitno::kPlotFile);
  PsSettings s;
  psReadSettings(s);
  return copies ? s.ncopies : s.ipstype;
}

double psFont(int32_t mode) {
  installDriver(psDriver());
  int32_t f = 1;
  device().stextfont(f, mode);
  return f;
}

#ifdef MECSEL_SCREEN_CASES
// The same of the screen driver, its window on a headless screen and
// disposed of at once.
double screenSettings(int32_t mode, bool pageSetup) {
  if (mode == kReset) {
    std::remove(kScreenSettingsFile);
    return pageSetup ? kFitPortrait : 1;
  }
  installDriver(screenDriver());
  xc::useHeadlessScreen(xc::Rect{0, 0, 900, 1440});
  std::string name = "plot";
  device().intplinit(name, setupmode::kStore);
  if (view.qzwindow != nullptr) xc::disposeWindow(view.qzwindow);
  view = View();
  xc::useDisplay();
  int32_t ipagesetup = -1, ialias = -1;
  readScreenSettings(ipagesetup, ialias);
  return pageSetup ? ipagesetup : ialias;
}

double screenFont(int32_t mode) {
  installDriver(screenDriver());
  int32_t f = 1;
  device().stextfont(f, mode);
  return f;
}
#endif

double colourComponent(int32_t mode, int k) {
  int32_t index = 1;
  std::string name(8, ' ');
  float rgb[3] = {};
  scolorrgb(index, name, rgb[0], rgb[1], rgb[2], mode);
  return rgb[k];
}

double equalScales(int32_t mode) {
  float v[8] = {};
  int32_t isoxy = 0;
  sus2cm3(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], isoxy, mode);
  return isoxy;
}

// Slot 1 of the curve family's fixed parameters, one parameter in use.
double fixedType(int32_t mode) {
  int32_t n = 1;
  scparfixnb(n, setupmode::kStore);
  std::string name(5, ' '), value(12, ' ');
  float real = 0;
  int32_t type = 0, integer = 0, slot = 1;
  scparfix1(name, type, real, integer, value, slot, mode);
  return type;
}

// The mapping dialogue of the caller's two variables, the file's columns
// alterable.
double mapping(int32_t mode, bool fileColumn) {
  if (mode == kReset) return fileColumn ? 1 : 0;
  int32_t jcol[2] = {1, 2}, jfcol[2] = {1, 2}, nvar = 2, ncolused = 0, ierr = 0;
  std::string nam[2] = {"X-long    ", "Y-lat     "};
  std::string rnam[2] = {std::string(10, ' '), std::string(10, ' ')};
  scol2var2(ierr, jcol, jfcol, nam, nvar, 2, rnam, ncolused, 2, "none.dat", 12, 1,
            setupmode::kEdit);
  return fileColumn ? jfcol[0] : kSaid;
}

// The header set-up of a file not open, `iskip` dataless lines in effect:
// the title line or the column-name line after the menu.
double headerLine(int32_t mode, int32_t iskip, bool title) {
  int32_t ierr = 0, nldisp = 3, ititle = 1, iheader = 2;  // as a reset leaves them
  sfheader1(ierr, nldisp, iskip, ititle, iheader, "none.dat", 12,
            mode == kReset ? kReset : setupmode::kEdit);
  return title ? ititle : iheader;
}

// The header set-up of a file not open: the number of dataless lines after
// the menu (2 as a reset leaves it).
double headerCount(int32_t mode) {
  int32_t ierr = 0, nldisp = 3, iskip = 2, ititle = 1, iheader = 2;
  sfheader1(ierr, nldisp, iskip, ititle, iheader, "none.dat", 12,
            mode == kReset ? kReset : setupmode::kEdit);
  return iskip;
}

// The mapping dialogue of five variables into `ncolmax` array columns, at
// the alteration level that asks the question: the first variable's array
// column, or the number of variables.
double mappingUpTo(int32_t mode, int32_t ncolmax, bool arrayColumn) {
  if (mode == kReset) return arrayColumn ? 1 : 2;
  int32_t jcol[5] = {1, 2}, jfcol[5] = {1, 2}, nvar = 2, ncolused = 0, ierr = 0;
  std::string nam[5] = {"X-long    ", "Y-lat     "};
  std::vector<std::string> rnam(static_cast<size_t>(ncolmax), std::string(10, ' '));
  scol2var2(ierr, jcol, jfcol, nam, nvar, 5, rnam.data(), ncolused, ncolmax, "none.dat", 12,
            arrayColumn ? 2 : 4, setupmode::kEdit);
  return arrayColumn ? jcol[0] : nvar;
}

// The number of colours put in effect before a colour index is asked.
void colours(int32_t nb) {
  scolornb(nb, setupmode::kStore);
}

// The colour index asked last typed again where a refused answer is asked
// again without a default.
constexpr int32_t kRetypedIndex = 2;

// ---- the table --------------------------------------------------------------

const std::string kExit = "99\n";

std::vector<Case> cases() {
  using O = Outside;
  std::vector<Case> v = {
      // The map's latitude-longitude grid (sllgrid3).
      {"grid", grid::kRanged.latitudeMinimum, "latitude minimum", -90, 90, "[-90,90]",
       O::MenuValues, "11\n", kExit,
       [](int32_t m) { return gridValue(m, &GridDegrees::latmin); }},
      {"grid", grid::kRanged.latitudeMaximum, "latitude maximum", -90, 90, "[-90,90]",
       O::MenuValues, "12\n", kExit,
       [](int32_t m) { return gridValue(m, &GridDegrees::latmax); }},
      {"grid", grid::kRanged.longitudeMinimum, "longitude minimum", -3600, 3600, "[-3600,3600]",
       O::MenuValues, "21\n", kExit,
       [](int32_t m) { return gridValue(m, &GridDegrees::lonmin); }},
      {"grid", grid::kRanged.longitudeMaximum, "longitude maximum", -3600, 3600, "[-3600,3600]",
       O::MenuValues, "22\n", kExit,
       [](int32_t m) { return gridValue(m, &GridDegrees::lonmax); }},
      {"grid", grid::kRanged.gridPoints, "nb of pts per grid line", 1, 10000, nullptr, O::Count,
       "31\n", kExit,
       [](int32_t m) { return gridValue(m, &GridDegrees::nptsgrid); }},
      {"grid", grid::kRanged.tickPoints, "nb of pts per tick", 1, 10000, nullptr, O::Count, "32\n",
       kExit,
       [](int32_t m) { return gridValue(m, &GridDegrees::nptstick); }},
      {"grid", grid::kRanged.tickSize, "tic size in degrees", -90, 90, "[-90,90]", O::MenuValues,
       "33\n", kExit,
       [](int32_t m) { return gridValue(m, &GridDegrees::ticksize); }},
      {"grid", grid::kRanged.decimals, "nb of tick labels decimals", 0, 4, "[0,4]", O::Prompt,
       "34\n", kExit,
       [](int32_t m) { return gridValue(m, &GridDegrees::ndec); }},
      {"grid", grid::kRanged.type, "your choice", 0, 3, "[0,3]", O::Prompt, "40\n", kExit,
       [](int32_t m) { return gridValue(m, &GridDegrees::gridtype); }},
      // The centre of the oblique projections (soblique).
      {"oblique centre", kObliqueLongitude, "central longitude in degrees", -3600, 3600,
       "[-3600,3600]", O::MenuValue, "1\n", kExit,
       [](int32_t m) {
         float lon = 0, lat = 0;
         soblique(lon, lat, m);
         return double(lon);
       }},
      {"oblique centre", kObliqueLatitude, "central latitude in degrees", -90, 90, "[-90,90]",
       O::MenuValue, "2\n", kExit,
       [](int32_t m) {
         float lon = 0, lat = 0;
         soblique(lon, lat, m);
         return double(lat);
       }},
      // The perspectives' angle of view (11, chosen at the projection menu;
      // the start-up's 180 replaced by 60 before it is asked), then the
      // origin's menu left.
      {"angle of view", kAngleOfView, "central angle in degrees", 0, 180, "]0,180[", O::Open,
       "11\n99\n1\n", "99\n99\n",
       [](int32_t m) {
         int32_t p = 15;
         sprojll2(p, m);
         return m == kReset ? double(rad(60.0f)) : double(llpparam.angp);
       },
       nullptr, rad},
      // The central and second longitudes (slong1, slong2) and the map
      // origin's (sllorig): ten turns either way, as the grid's.
      {"central longitude", kCentralLongitude, "central longitude in degrees", -3600, 3600,
       "[-3600,3600]", O::MenuValue, "1\n", kExit,
       [](int32_t m) { return parameter(slong1, m); }},
      {"second longitude", kCentralLongitude, "central longitude in degrees", -3600, 3600,
       "[-3600,3600]", O::MenuValue, "1\n", kExit,
       [](int32_t m) { return parameter(slong2, m); }},
      {"map origin", kOriginLongitude, "origin longitude in degrees", -3600, 3600,
       "[-3600,3600]", O::MenuValue, "1\n", kExit,
       [](int32_t m) {
         float lon = 0, lat = 0;
         sllorig(lon, lat, m);
         return double(lon);
       }},
      // The first and second latitudes (slat1, slat2: the conics' standard
      // parallels, the modified polyconic's parallels) and the map origin's,
      // on the globe.
      {"first latitude", kFirstLatitude, "first latitude in degrees", -90, 90, "[-90,90]",
       O::MenuValue, "1\n", kExit,
       [](int32_t m) { return parameter(slat1, m); }},
      {"second latitude", kSecondLatitude, "second latitude in degrees", -90, 90, "[-90,90]",
       O::MenuValue, "1\n", kExit,
       [](int32_t m) { return parameter(slat2, m); }},
      {"map origin", kOriginLatitude, "origin latitude in degrees", -90, 90, "[-90,90]",
       O::MenuValue, "2\n", kExit,
       [](int32_t m) {
         float lon = 0, lat = 0;
         sllorig(lon, lat, m);
         return double(lat);
       }},
      // The point typed in (mappoint): its Y while projected is a latitude.
      // The projection then switched off and the point plotted, its Y read
      // back from the curve buffer.
      {"point", kPointLatitude, "Y or lat-deg", -90, 90, "[-90,90]", O::MenuValue, "20\n",
       "13\nn\n100\n" + kExit,
       [](int32_t m) {
         bool useproj = true;
         mappoint(useproj, m == kReset ? kReset : setupmode::kEdit);
         return m == kReset ? 0.0 : double(cc2dbuff.yp[0]);
       }},
      // The map's epicentre and stress symbols (smapsh2).
      {"Sh symbols", kShRanged.majorSize, "Major size", 0, 100, "[   0.00, 100.00]", O::Prompt,
       "10\n", kExit,
       [](int32_t m) { return shValue(m, &Mapshpar::sizmaxa); }},
      {"Sh symbols", kShRanged.minorSize, "Minor size", 0, 100, "[   0.00, 100.00]", O::Prompt,
       "20\n", kExit,
       [](int32_t m) { return shValue(m, &Mapshpar::sizmina); }},
      {"Sh symbols", kShRanged.shType, "Sh type", -2, 2, "[-2,2]", O::Prompt, "40\n", kExit,
       [](int32_t m) { return shValue(m, &Mapshpar::isha); }},
      // The line-file dialogue (contours1): its one question is its command
      // (type 1 reads a UTIG coastline file, named next).
      {"line files", kLineFileType, "type of line file", 1, 99, "[1,99]", O::Prompt, "",
       std::string(MECSEL_TEST_DATA) + "/projection/utig.txt\n" + kExit,
       [](int32_t m) {
         float lonmin = -80, lonmax = 80, latmin = -80, latmax = 80;
         contours1(lonmin, lonmax, latmin, latmax, m == kReset ? kReset : setupmode::kEdit);
         return m == kReset ? 99.0 : kSaid;
       }},
      // The stereonets' settings.
      {"great circles", kStereoRanged.greatCirclePoints, "nb of pts per great circle", 1, 1000,
       "[1,1000]", O::Prompt, "10\n", kExit,
       [](int32_t m) {
         int32_t n = 0;
         sdspgc(n, m);
         return double(n);
       }},
      {"net frame points", kStereoRanged.framePoints, "nb of pts per curve", 1, 1000,
       "[1,1000]", O::Prompt, "10\n", kExit,
       [](int32_t m) {
         int32_t n = 0;
         srepstereonp(n, m);
         return double(n);
       }},
      {"axis symbols", kStereoRanged.standardSymbol, "standard symbol type", -99, 101,
       "[-99,101]", O::Prompt, "10\n", kExit, [](int32_t m) { return axisSymbol(m, true); }},
      {"axis symbols", kStereoRanged.alternateSymbol, "alternate symbol type", -99, 101,
       "[-99,101]", O::Prompt, "20\n", kExit, [](int32_t m) { return axisSymbol(m, false); }},
      {"frame labels", kStereoRanged.labelIndex, "label index", 1, 6, "[1,6]", O::Prompt, "1\n",
       kExit, [](int32_t m) { return frameLabel(m, true); }},
      {"frame labels", kStereoRanged.labelFlag, "whether to draw label (0=no/1=yes)", 0, 1,
       "[0,1]", O::Prompt, "3\n", kExit, [](int32_t m) { return frameLabel(m, false); }},
      {"stereonet projection", kStereoProjection, "projection number", 1, 4, "[1,4]", O::Prompt,
       "", "",
       [](int32_t m) {
         int32_t p = 0;
         sspro(p, m);
         return double(p);
       }},
      // The PostScript driver: the settings at the opening, the font.
      {"PostScript settings", kPsRanged.copies, "(plotvek) number of copies:", 1, 999,
       "[1,999]", O::Asked, "n\n\n", "\n\n", [](int32_t m) { return psSettings(m, true); },
       "number of copies"},
      {"PostScript settings", kPsRanged.type, "your choice", 1, 3, "[1,3]", O::Prompt,
       "n\n\n\n\n", "", [](int32_t m) { return psSettings(m, false); }},
      {"PostScript font", kPsRanged.font, "your choice", 1, 16, "[1,16]", O::Prompt, "", "",
       psFont},
#ifdef MECSEL_SCREEN_CASES
      // The screen driver: the settings at the opening, the font.
      {"screen settings", kScreenRanged.pageSetup, "page setup command", 0, 4, "[0,4]",
       O::Prompt, "n\n", "\n", [](int32_t m) { return screenSettings(m, true); }},
      {"screen settings", kScreenRanged.aliasing, "aliasing set up", 0, 1, "[0,1]", O::Prompt,
       "n\n\n", "", [](int32_t m) { return screenSettings(m, false); }},
      {"screen font", kScreenRanged.font, "your choice", 1, 15, "[1,15]", O::Prompt, "", "",
       screenFont},
#endif
      // The plot library's set-ups.
      {"line thickness", kAttributeRanged.lineWidth, "line thickness in cm", 0.01, 1000,
       "[      0.01,   1000.00]", O::Prompt, "", "",
       [](int32_t m) {
         float w = 0;
         slinewidth(w, m);
         return double(w);
       }},
      {"text size", kAttributeRanged.textHeight, "text height in cm", 0.02, 1000,
       "[      0.02,   1000.00]", O::Prompt, "", "",
       [](int32_t m) {
         float h = 0;
         stextsize(h, m);
         return double(h);
       }},
      {"fill style", kAttributeRanged.fillStyle, "your choice", 0, 1, "[0,1]", O::Prompt, "", "",
       [](int32_t m) {
         int32_t s = 0;
         sfillstyle(s, m);
         return double(s);
       }},
      {"text alignment", kAttributeRanged.textAlign, "value of just", -11, 11, "[-11,11]",
       O::Prompt, "", "",
       [](int32_t m) {
         int32_t j = 0;
         stextalign(j, m);
         return double(j);
       }},
      {"number of colours", kColourRanged.count, "new nb of colors", 1, 12, "[1,12]", O::Prompt,
       "10\n", kExit,
       [](int32_t m) {
         int32_t n = 0;
         scolornb(n, m);
         return double(n);
       }},
      {"colour", kColourRanged.red, "red component (%)", 0, 100, "[   0.00, 100.00]", O::Prompt,
       "30\n", "\n\n" + kExit, [](int32_t m) { return colourComponent(m, 0); }},
      {"colour", kColourRanged.green, "green component (%)", 0, 100, "[   0.00, 100.00]",
       O::Prompt, "30\n\n", "\n" + kExit, [](int32_t m) { return colourComponent(m, 1); }},
      {"colour", kColourRanged.blue, "blue component (%)", 0, 100, "[   0.00, 100.00]",
       O::Prompt, "30\n\n\n", kExit, [](int32_t m) { return colourComponent(m, 2); }},
      {"run information", kRunInfoChoice, "run info code", 0, 3, "[0,3]", O::Prompt, "", "",
       [](int32_t m) {
         int32_t c = 0;
         swpinfo(c, m);
         return double(c);
       }},
      {"subplot window", kEqualScalesChoice, "Whether X scale = Y scale (0/1) ?", 0, 1, "[0,1]",
       O::Prompt, "y\n" + std::string(8, '\n'), "", equalScales},
      {"new page", kNewPageChoice, "your choice", 0, 2, "[0,2]", O::Prompt, "", "",
       [](int32_t m) {
         if (m == kReset) return 0.0;
         newpage();
         return kSaid;
       }},
      // The curve families' set-ups.
      {"fixed parameters", kFixedRanged.count, "nb of fixed parameters", 1, 4, "[1,4]",
       O::Prompt, "10\n", kExit,
       [](int32_t m) {
         int32_t n = 0;
         scparfixnb(n, m);
         return double(n);
       }},
      {"fixed parameter", kFixedRanged.type, "your choice", 0, 3, "[0,3]", O::Prompt, "20\n",
       kExit, fixedType},
      {"running point", kRunPointCount, "nb of pts per curve", 1, 1000, "[1,1000]", O::Prompt,
       "10\n", kExit,
       [](int32_t m) {
         int32_t n = 0;
         scptnp(n, m);
         return double(n);
       }},
      // The column-data reader's mapping of variables to columns.
      {"column mapping", kMappingRanged.fileColumn, "New file column nb", 1, 99, "[1,99]",
       O::Prompt, "1\n", kExit, [](int32_t m) { return mapping(m, true); }},
      {"column mapping", kMappingRanged.listing, "Show array status ? (0/1)", 0, 1, "[0,1]",
       O::Prompt, "300\n", kExit, [](int32_t m) { return mapping(m, false); }},
      // The column-data reader's header: the number of dataless lines (a
      // count from 0, to the largest integer), the title line and the
      // column-name line up to the dataless lines in effect (5, then 7).
      {"file header", kDatalessLines, "Number of dataless lines to skip", 0,
       std::numeric_limits<int32_t>::max(), nullptr, O::Count, "110\n", kExit,
       [](int32_t m) { return headerCount(m); }},
      {"file header", {kHeaderRangedUpTo.titleLine, 5}, "line number to read title from", 0, 5,
       "[0,5]", O::Prompt, "120\n", kExit,
       [](int32_t m) { return headerLine(m, 5, true); }},
      {"file header", {kHeaderRangedUpTo.namesLine, 7}, "line number to read column headers from",
       0, 7, "[0,7]", O::Prompt, "130\n", kExit,
       [](int32_t m) { return headerLine(m, 7, false); }},
      // The mapping's array column up to the caller's columns (3), and the
      // number of variables up to those the caller holds (5).
      {"column mapping", {kMappingRangedUpTo.arrayColumn, 3}, "New array column nb", 1, 3,
       "[1,3]", O::Prompt, "1\n", "\n" + kExit,
       [](int32_t m) { return mappingUpTo(m, 3, true); }},
      {"column mapping", {kMappingRangedUpTo.variables, 5}, "total nb of variables to store", 0,
       5, "[0,5]", O::Prompt, "200\n", kExit,
       [](int32_t m) { return mappingUpTo(m, 3, false); }},
      // The colour indices up to the number of colours in effect (6; the
      // start-up's is 4).
      {"line colour", {kColourRangedUpTo.index, 6}, "your choice", 0, 6, "[0,6]", O::Prompt, "",
       "",
       [](int32_t m) {
         int32_t index = 0;
         if (m != kReset) colours(6);
         slinecolor(index, m);
         return double(index);
       }},
      {"colour", {kColourRangedUpTo.rgbIndex, 6}, "new color index", 1, 6, "[1,6]", O::Prompt,
       "10\n", "98\n",
       [](int32_t m) {
         int32_t index = 1;
         std::string name(8, ' ');
         float rgb[3] = {};
         if (m != kReset) colours(6);
         scolorrgb(index, name, rgb[0], rgb[1], rgb[2], m);
         return double(index);
       }},
      {"colour table", {kColourRangedUpTo.tableIndex, 6}, "index of color to modify", 0, 6,
       "[0,6]", O::Retyped, "200\n", "98\n99\n",
       [](int32_t m) {
         if (m == kReset) return double(kRetypedIndex);
         colours(6);
         scolortable(m);
         return kSaid;
       }},
      {"plot parameters", {kColourRangedUpTo.listedIndex, 6}, "index of color to modify", 1, 6,
       "[1,6]", O::Retyped, "51\n", "98\n99\n",
       [](int32_t m) {
         if (m == kReset) return double(kRetypedIndex);
         colours(6);
         splotparam2(setupmode::kEdit);
         return kSaid;
       }},
      // The catalogue's extraction criteria (setseistest6).
      {"extraction", kPolygonVertices, "number of vertices", 3, 100, "[3,100]", O::Prompt,
       "253\n", kExit,
       [](int32_t m) {
         setseistest6(m);
         return double(seistest2.nvrtx);
       }},
  };
  // The extraction's latitudes: the latitude test's bounds (asked one after
  // the other, RETURN keeping the other) and vertex 1's latitude (after its
  // longitude, kept).
  v.push_back({"extraction", kExtractionRanged.latitudeMinimum, "minimum latitude", -90, 90,
               "[-90,90]", O::MenuValue, "110\n", "\n" + kExit, [](int32_t m) {
                 setseistest6(m);
                 return double(seistest2.latmin);
               }});
  v.push_back({"extraction", kExtractionRanged.latitudeMaximum, "maximum latitude", -90, 90,
               "[-90,90]", O::MenuValue, "110\n\n", kExit, [](int32_t m) {
                 setseistest6(m);
                 return double(seistest2.latmax);
               }});
  v.push_back({"extraction", kExtractionRanged.vertexLatitude, "latitude", -90, 90, "[-90,90]",
               O::MenuValue, "261\n\n", kExit, [](int32_t m) {
                 setseistest6(m);
                 return double(seistest2.vrtxlat[0]);
               }});
  return v;
}

bool isReal(const Case& c) {
  return c.asked.real || c.outside == Outside::MenuValue || c.outside == Outside::MenuValues ||
         c.outside == Outside::Open;
}

// The line that says an answer below (or above) the range is refused, the
// line after the one that names the answer; for a count, its beginning.
std::string refusal(const Case& c, bool below) {
  const std::string shown = c.shown ? c.shown : "";
  switch (c.outside) {
    case Outside::Prompt:
    case Outside::Retyped: return " outside " + shown;
    case Outside::MenuValue:
    case Outside::Asked:
    case Outside::Open:
      return " ==> OUTSIDE " + shown + " REFUSED, KEEPING THE VALUE IN EFFECT";
    case Outside::MenuValues:
      return " ==> OUTSIDE " + shown + " REFUSED, KEEPING THE VALUES IN EFFECT";
    case Outside::Count:
      return (below ? " ==> LESS THAN " + std::to_string(static_cast<int>(c.low))
                    : " ==> MORE THAN " + std::to_string(static_cast<int>(c.high))) +
             " REFUSED, KEEPING ";
  }
  return "";
}

// ---- the fixture ------------------------------------------------------------

// The map tests' start (plot, projection and map at their start-up values,
// the recording driver) in a fresh working directory, where the drivers
// keep their settings files.
class RangedQuestions : public MapTest {
 protected:
  void SetUp() override {
    scratch_ = std::make_unique<ScratchDir>();
    ASSERT_TRUE(scratch_->entered());
    MapTest::SetUp();
  }
  void TearDown() override {
    installDriver(recorderDriver());
    MapTest::TearDown();
    scratch_.reset();
  }

  // The answer typed for v: an integer as it is; a real with the digits
  // that give back its single precision.
  static std::string typed(double v, bool real) {
    if (!real) return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(static_cast<float>(v)));
    return buf;
  }

  // The menu reset, then asked on `answers`: the value in effect after it.
  double ask(const Case& c, const std::string& answers) {
    quietly([&c] { c.run(kReset); });
    input(answers);
    const double v = c.run(kFetchEdit);
    if (!std::isnan(v)) return v;
    // The choice the prompt took, as it said it.
    const std::vector<std::string> l = lines();
    const int asked = findLine(std::string(" Enter ") + c.text);
    for (size_t i = asked + 1; asked >= 0 && i < l.size(); ++i)
      if (l[i].rfind(" New value =", 0) == 0) return std::strtod(l[i].c_str() + 12, nullptr);
    ADD_FAILURE() << c.menu << ": no value was taken";
    return kSaid;
  }

  // The first line that begins with `prefix`, or -1.
  int lineBeginning(const std::string& prefix) const {
    const std::vector<std::string> l = lines();
    for (size_t i = 0; i < l.size(); ++i)
      if (l[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }

  // The value `run` gives back for v taken.
  static double keptOf(const Case& c, double v) {
    if (!isReal(c) && !c.kept) return v;  // an integer, as typed
    const float f = static_cast<float>(v);
    return c.kept ? c.kept(f) : f;
  }

  // The answers nearest each bound that are taken: the bounds themselves,
  // or where the range is open the least normal value above 0 (a smaller
  // one has no radians) or the next value inside.
  static std::vector<double> takenNearBounds(const Case& c) {
    if (c.outside != Outside::Open) return {c.low, c.high};
    const float lo = static_cast<float>(c.low), hi = static_cast<float>(c.high);
    return {lo == 0.0f ? FLT_MIN : std::nextafter(lo, hi), std::nextafter(hi, lo)};
  }

  void expectBoundsTaken(const Case& c) {
    for (double bound : takenNearBounds(c)) {
      const std::string answer = typed(bound, isReal(c));
      SCOPED_TRACE("answer " + answer);
      EXPECT_EQ(ask(c, c.reach + answer + "\n" + c.leave), keptOf(c, bound));
      EXPECT_TRUE(hasLine(std::string(" Enter ") + c.text));
      if (c.outside == Outside::Prompt || c.outside == Outside::Retyped) {
        EXPECT_TRUE(hasLine(std::string(" inside  ") + c.shown));
      }
      EXPECT_EQ(lineBeginning(refusal(c, true)), -1);
      EXPECT_EQ(lineBeginning(refusal(c, false)), -1);
    }
  }

  void expectBeyondRefused(const Case& c, bool below) {
    const bool real = isReal(c);
    double start = 0;
    quietly([&] { start = c.run(kReset); });
    const double bound = below ? c.low : c.high;
    const double beyond =
        c.outside == Outside::Open ? bound
        : real ? std::nextafter(static_cast<float>(bound), below ? -HUGE_VALF : HUGE_VALF)
               : bound + (below ? -1 : 1);
    const std::string answer = typed(beyond, real);
    SCOPED_TRACE("answer " + answer);
    // Asked again after the prompt's refusal: RETURN keeps the value, or
    // where the prompt has no default the value in effect is typed again.
    const bool askedAgain = c.outside == Outside::Prompt || c.outside == Outside::Asked;
    const std::string again = askedAgain                      ? "\n"
                              : c.outside == Outside::Retyped ? typed(start, false) + "\n"
                                                              : "";
    EXPECT_EQ(ask(c, c.reach + answer + "\n" + again + c.leave), start);
    // The answer named, to the digits shown, then refused.
    const int at = lineBeginning(refusal(c, below));
    ASSERT_GE(at, 1) << refusal(c, below);
    const std::vector<std::string> l = lines();
    const std::string label = std::string(" ") + (c.said ? c.said : c.text) + " =";
    ASSERT_EQ(l[at - 1].rfind(label, 0), 0u) << l[at - 1];
    const double named = std::strtod(l[at - 1].c_str() + label.size(), nullptr);
    EXPECT_NEAR(named, beyond, 1e-5 * std::max(1.0, std::fabs(beyond))) << l[at - 1];
  }

  std::unique_ptr<ScratchDir> scratch_;
};

}  // namespace

// The tables hold the ranges as designed.
TEST_F(RangedQuestions, TablesHoldTheDesignedRanges) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(std::string(c.menu) + ": " + c.text);
    EXPECT_STREQ(c.asked.text, c.text);
    // A real bound as single precision holds it; an integer as it is.
    auto held = [&c](double v) {
      return c.asked.real ? static_cast<double>(static_cast<float>(v)) : v;
    };
    EXPECT_EQ(c.asked.low, held(c.low));
    EXPECT_EQ(c.asked.high, held(c.high));
  }
}

// Each bound typed at the question is taken without a word; one step beyond
// either is refused with the prompt's or the menu's own lines, and the value
// in effect kept (the nearest bound taken where the answer is held).
TEST_F(RangedQuestions, BoundsAreTakenAndOneStepBeyondRefused) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(std::string(c.menu) + ": " + c.text);
    expectBoundsTaken(c);
    expectBeyondRefused(c, true);
    // Past the largest integer lies no integer: an answer there is
    // unreadable, refused as such (RealPrompts, IntegerPrompts).
    if (c.asked.real || c.high < std::numeric_limits<int32_t>::max())
      expectBeyondRefused(c, false);
  }
}

// The screen driver's window: settings file, opening, scale, new page and
// closing.
#include <algorithm>
#include <cmath>

#include "console/banners.h"
#include "console/conout.h"
#include "console/fieldscan.h"
#include "console/lengths.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "device_screen/screen.h"
#include "plot/frame.h"


View view;
Windevsize windevsize;

const char* const kScreenSettingsFile = "glazet1_ini_u.txt";

namespace {

const RoutineId kIntplinit("intplinit", " 6.1", "2015-02-19");
const RoutineId kIntnewpage("intnewpage", " 6.0", "17-03-2009");
const RoutineId kIntplend("intplend", " 6.0", "17-03-2009");

// The page set-ups: name, menu line and default window title.
struct PageSetupText {
  const char* name;
  const char* menu;
  const char* title;
};
const PageSetupText kPageSetups[] = {
    {"Fit Portrait A4 + Full screen", "Fit  Portrait  A4 + Full screen...0", "X11 Fit A4P + Full width"},
    {"Fit Portrait A4", "Fit  Portrait  A4 ................1", "X11 Fit A4P"},
    {"Fit Landscape A4", "Fit  Landscape A4.................2", "X11 Fit A4L"},
    {"100% Portrait A4", "100% Portrait  A4.................3", "X11 100% A4P"},
    {"100% Landscape A4", "100% Landscape A4.................4", "X11 100% A4L"},
};
const char* const kUnexpectedSetup = "ERROR: Unexpected set up";
constexpr int32_t kTitleLength = 25;

// Pixels kept free at the top, the bottom and the right of the screen.
constexpr int32_t kScreenMargin = 44;

// Main screen assumed when no display can be reached: the plot then keeps
// the scale of an ordinary screen although nothing is shown.
const xc::Rect kNominalScreen{0, 0, 900, 1440};

bool validSetup(int32_t ipagesetup) {
  return ipagesetup >= kScreenRanged.pageSetup.low && ipagesetup <= kScreenRanged.pageSetup.high;
}

// A text cut or padded with blanks to n characters.
std::string fixedField(const std::string& s, size_t n) {
  std::string f = s.substr(0, n);
  f.resize(n, ' ');
  return f;
}

// The header and one row of a table of window bounds, names in `w` columns.
std::string boundsHeader(int w) {
  return " |" + fld::A("Domain", w) + "|" + fld::A("Top", 5) + "|" + fld::A("Bottom", 5) + "|" +
         fld::A("Left", 5) + "|" + fld::A("Right", 5) + "|";
}

std::string boundsRow(const std::string& name, int w, int64_t top, int64_t bottom, int64_t left,
                      int64_t right) {
  std::string s = " |" + fld::A(name, w) + "|";
  for (int64_t v : {top, bottom, left, right}) {
    fld::appendI(s, v, 4);
    s += " |";
  }
  return s;
}

std::string boundsRow(const std::string& name, const xc::Rect& r) {
  return boundsRow(name, 25, r.top, r.bottom, r.left, r.right);
}

// An error of the window system: what failed, why, and that the plot goes
// on without a window.
void platformError(const RoutineId& id, const std::string& what) {
  con::error(id, {Line(what), Line("X11: " + xc::lastError()),
                  Line("===> NO PLOT WINDOW: the plot stays closed")});
}

// The settings dialogue of the opening, when the user refuses the defaults:
// the page set-up and the aliasing.
void updateSettings(int32_t& ipagesetup, int32_t& ialias) {
  int ierr = 0;
  con::writeRule();
  con::text("       Updating Default Settings:");
  con::text("         N.B. 100% scale is for");
  con::text("          90 dpi or 0.28 pitch");
  con::writeRule();
  con::text("Page set up .................Command");
  for (const PageSetupText& p : kPageSetups) con::text(p.menu);
  con::writeRule();
  inintegvindef(ipagesetup, kScreenRanged.pageSetup, ipagesetup, ierr);
  con::writeRule();
  con::text("Aliasing set up .............Command");
  con::text("Off ..............................0");
  con::text("On ...............................1");
  con::writeRule();
  inintegvindef(ialias, kScreenRanged.aliasing, ialias, ierr);
}

// The bounds of the screen and of the window asked for and obtained, listed
// once the window is open.
void listWindowBounds(const xc::Rect& screen) {
  const std::string bar = " |" + std::string(49, '-') + "|";
  con::writeRule('-', 51);
  con::text(std::string("|") + fld::A("Bounds in pixels:", 49) + "|");
  con::record(bar);
  con::record(boundsHeader(25));
  con::record(bar);
  con::record(boundsRow("Full screen", screen));
  con::record(bar);
  xc::Rect requested{windevsize.wintop, windevsize.winleft, windevsize.winbottom, windevsize.winright};
  con::record(boundsRow("Requested Window content", requested));
  const struct {
    const char* name;
    xc::WindowRegion region;
  } obtained[] = {{"Obtained Window content", xc::WindowRegion::Content},
                  {"Obtained Window Port", xc::WindowRegion::GlobalPort},
                  {"Obtained Full Window", xc::WindowRegion::Structure},
                  {"Obtained Window Title Bar", xc::WindowRegion::TitleBar}};
  for (const auto& o : obtained) {
    xc::Rect r;
    if (!xc::getWindowBounds(view.qzwindow, o.region, r)) r = xc::Rect();
    con::record(bar);
    con::record(boundsRow(o.name, r));
  }
  con::writeRule('-', 51);
  con::text("Obtained Window Content: Collapsed => 0 ?    ");
  con::text("Obtained Window Port   : Collapsed => not 0 ?");
}

// The plot window: created at the size of the page set-up, titled, shown,
// and its port taken. Every result of the window system is checked; on a
// failure the plot goes on without a window.
void openWindow(const std::string& title) {
  view = View();
  xc::Rect rect{windevsize.wintop, windevsize.winleft, windevsize.winbottom, windevsize.winright};
  view.qzwindow = xc::createNewWindow(rect);
  if (view.qzwindow == nullptr) {
    platformError(kIntplinit, "CANNOT CREATE THE PLOT WINDOW");
    return;
  }
  int ifirst = 0, ilast = 0;
  textlen(ifirst, ilast, title);
  std::string shown = ilast >= ifirst ? title.substr(ifirst - 1, ilast - ifirst + 1) : std::string();
  xc::setWindowTitle(view.qzwindow, shown.substr(0, 255));
  xc::showWindow(view.qzwindow);
  xc::setPortWindowPort(view.qzwindow);
  view.qzport = xc::getWindowPort(view.qzwindow);
}

// The drawing context on the window's port, with the aliasing set-up; when
// none can be had the window is closed again and the plot stays closed.
void beginDrawing(int32_t ialias) {
  if (view.qzport == nullptr) return;
  view.qzcontext = xc::beginContext(view.qzport);
  if (view.qzcontext == nullptr) {
    platformError(kIntplinit, "CANNOT BEGIN DRAWING IN THE PLOT WINDOW");
    xc::disposeWindow(view.qzwindow);
    view.qzwindow = nullptr;
    view.qzport = nullptr;
    return;
  }
  xc::setShouldAntialias(view.qzcontext, ialias == 1);
}

}  // namespace

// ---- settings file -------------------------------------------------------

bool readScreenSettings(int32_t& ipagesetup, int32_t& ialias) {
  if (!unitConnect(kScreenSettingsUnit, kScreenSettingsFile, UnitMode::Read)) return false;
  std::string rec;
  bool ok = unitRead(kScreenSettingsUnit, rec);
  unitClose(kScreenSettingsUnit);
  if (!ok) return false;
  // Two one-column fields: the page set-up in column 2, the aliasing in
  // column 4 (a blank, or a column past the end of the line, reads as 0).
  int32_t page = 0, alias = 0;
  const std::string fields = fieldscan::columns(rec, 1, 4);
  if (!fieldscan::readInt(fields.data() + 1, 1, page) ||
      !fieldscan::readInt(fields.data() + 3, 1, alias))
    return false;
  ipagesetup = page;
  ialias = alias;
  return true;
}

bool writeScreenSettings(int32_t ipagesetup, int32_t ialias) {
  if (!unitConnect(kScreenSettingsUnit, kScreenSettingsFile, UnitMode::Write)) return false;
  bool ok = unitWrite(kScreenSettingsUnit, " " + fld::I(ipagesetup, 1) + " " + fld::I(ialias, 1));
  ok = unitWrite(kScreenSettingsUnit, " ") && ok;
  return unitClose(kScreenSettingsUnit) && ok;
}

namespace {

// Why the settings file was not written, where it happened: another
// output's note, the system's reason.
void screenSettingsNotWritten() {
  con::lines(unitTakeConnectNote());
  con::text(std::string("COULD NOT WRITE ") + kScreenSettingsFile +
            ": settings kept for this plot only");
  const std::string reason = unitConnectReason();
  if (!reason.empty()) con::out(reasonLine(reason));
}

}  // namespace

std::string pageSetupName(int32_t ipagesetup) {
  return fixedField(validSetup(ipagesetup) ? kPageSetups[ipagesetup].name : kUnexpectedSetup,
                    kTitleLength);
}

// ---- window rectangle and scale ----------------------------------------

void screenWindowRect(Windevsize& w, std::string& title, const xc::Rect& screen) {
  w.wintop = screen.top + kScreenMargin;
  w.winleft = screen.left;
  w.winbottom = screen.bottom - kScreenMargin;
  w.winright = screen.right - kScreenMargin;
  w.scale100 = kScale100;
  const float height = static_cast<float>(w.winbottom - w.wintop);
  const float width = static_cast<float>(w.winright - w.winleft);
  const auto part = [](float v) { return static_cast<int32_t>(v); };
  switch (w.ipagesetup) {
    case kFitPortraitFull:
      break;
    case kFitPortrait:
      w.winleft = std::max(w.winleft, w.winright - part(0.70707f * height));
      break;
    case kFitLandscape:
      if (w.wintop + part(0.70707f * width) > w.winbottom)
        w.winleft = std::max(w.winleft, w.winright - part(1.4143f * height));
      break;
    case kPortrait100:
      w.winleft = std::max(w.winleft, w.winright - part(21.0f * w.scale100));
      w.wintop = std::max(w.wintop, w.winbottom - part(29.7f * w.scale100));
      break;
    case kLandscape100:
      w.winleft = std::max(w.winleft, w.winright - part(29.7f * w.scale100));
      w.wintop = std::max(w.wintop, w.winbottom - part(21.0f * w.scale100));
      break;
    default:
      break;
  }
  title = fixedField(validSetup(w.ipagesetup) ? kPageSetups[w.ipagesetup].title : kUnexpectedSetup,
                     kTitleLength);
}

float screenScale(const Windevsize& w) {
  switch (w.ipagesetup) {
    case kFitPortraitFull:
    case kFitPortrait:
      return static_cast<float>(w.winbottom - w.wintop) / 29.7f;
    case kFitLandscape:
      return static_cast<float>(w.winright - w.winleft) / 29.7f;
    case kPortrait100:
    case kLandscape100:
      return w.scale100;
    default:
      return 1.0f;
  }
}

// ---- the device operations -----------------------------------------------

bool screendevice::intplinit(std::string& /*name*/, int32_t mode) {
  int ierr = 0;
  int32_t ipagesetup = kFitPortrait, ialias = 1;
  bool rewrite = false;
  if (!readScreenSettings(ipagesetup, ialias)) {
    ipagesetup = kFitPortrait;
    ialias = 1;
    rewrite = true;
  } else if (!validSetup(ipagesetup)) {
    // A set-up this driver does not know: back to the default, and the
    // file is put right.
    ipagesetup = kFitPortrait;
    rewrite = true;
  }

  submenuhead(kIntplinit);
  con::text("             Default Settings:");
  con::writeRule();
  con::out(Line("Page setup =").a(pageSetupName(ipagesetup)));
  con::text(ialias == 1 ? "Aliasing on" : "Aliasing off");
  con::writeRule();
  bool usedef = true;
  inlogicdef(usedef, "Use default settings", true, ierr);
  if (!usedef) {
    updateSettings(ipagesetup, ialias);
    rewrite = true;
  }
  if (rewrite) {
    con::writeRule();
    if (writeScreenSettings(ipagesetup, ialias))
      con::text(std::string(kScreenSettingsFile) + " updated or created");
    else
      screenSettingsNotWritten();
    con::writeRule();
  }

  windevsize.ipagesetup = ipagesetup;
  xc::Rect screen;
  std::string title;
  if (!xc::getScreenBits(screen)) {
    // Without a display no window is opened (nor named): the plot stays
    // closed, with the scale of an ordinary screen.
    platformError(kIntplinit, "CANNOT OPEN THE PLOT WINDOW");
    screenWindowRect(windevsize, title, kNominalScreen);
    view = View();
    menutail();
    return false;
  }
  screenWindowRect(windevsize, title, screen);

  con::writeRule();
  con::text("OPENING X11 WINDOW");
  if (setupmode::showsMenu(mode)) inchardef(title, kTitleLength, "plot window name", title, ierr);

  openWindow(title);
  if (view.qzwindow != nullptr) listWindowBounds(screen);
  con::writeRule();
  con::text("Starting X11 context");
  menutail();
  beginDrawing(ialias);
  view.pathOpen = 0;
  // Without a window and its drawing context the plot stays closed.
  return view.qzcontext != nullptr;
}

void screendevice::scm2de() {
  for (auto& origin : plt1blk.cm0tode) origin[0] = origin[1] = 0.0f;
  const float s = screenScale(windevsize);
  plt1blk.cmtodelength = s;
  plt1blk.cmtode[0] = s;
  plt1blk.cmtode[1] = 0.0f;
  plt1blk.cmtode[2] = 0.0f;
  plt1blk.cmtode[3] = s;
}

void screendevice::intnewpage() {
  endpath();
  xc::flush(view.qzcontext);
  xc::Rect port;
  if (!xc::getWindowBounds(view.qzwindow, xc::WindowRegion::GlobalPort, port)) port = xc::Rect();
  const double x = 0.0, y = 0.0;
  const double width = port.right - port.left, height = port.bottom - port.top;

  submenuhead(kIntnewpage);
  con::writeRule();
  con::record(boundsHeader(17));
  con::record(boundsRow("Window Port", 17, port.top, port.bottom, port.left, port.right));
  con::record(boundsRow("X11 rectangle", 17, std::lround(y + height), std::lround(y),
                                 std::lround(x), std::lround(x + width)));
  con::writeRule();
  menutail();

  // The page is painted white; the fill colour of the plot is kept, so that
  // a black-and-white plot goes on filling in its own colour.
  double keep[4];
  xc::fillColor(view.qzcontext, keep);
  xc::clearRect(view.qzcontext, x, y, width, height);
  xc::setRGBFillColor(view.qzcontext, 1.0, 1.0, 1.0, 1.0);
  xc::fillRect(view.qzcontext, x, y, width, height);
  xc::setRGBFillColor(view.qzcontext, keep[0], keep[1], keep[2], keep[3]);
  xc::flush(view.qzcontext);
}

void screendevice::intplend() {
  int ierr = 0;
  endpath();
  xc::flush(view.qzcontext);
  submenuhead(kIntplend);
  con::text("Ready to close the X11 plot window");
  std::string answer;
  inchar1(answer, 1, "CR = Return to dispose of the plot", ierr);
  con::text("Ending X11 context");
  xc::endContext(view.qzport, view.qzcontext);
  xc::disposeWindow(view.qzwindow);
  view.qzcontext = nullptr;
  view.qzport = nullptr;
  view.qzwindow = nullptr;
  con::text("The plot window is closed");
  menutail();
}

// Opening, paging and closing a plot; the plot-parameter reset and the
// attribute menu.
#include "plot/lifecycle.h"

#include <string>

#include "console/banners.h"
#include "console/conout.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "geometry/angles.h"
#include "plot/attributes.h"
#include "plot/colourfile.h"
#include "plot/device.h"
#include "plot/frame.h"
#include "plot/primitives.h"
#include "plot/subplots.h"

using con::out;
using con::text;

namespace {

const RoutineId kPlinit("plinit", " 6.1", "14-05-2010");
const RoutineId kPlend("plend", " 6.0", "17-03-2009");
const RoutineId kNewpage("newpage", " 6.0", "17-03-2009");
const RoutineId kSplotparam2("splotparam2", " 6.0", "14-05-2010");

// The close of plend under way (the driver's intplend), and whether the
// input ended while it waited at its pause.
bool g_closing = false;
bool g_inputEndedInClose = false;

// The end of the keyboard input with the plot open: the plot is closed as
// its close command closes it (the last page and the trailer written, the
// file complete), the end of the input standing for the RETURN of the
// close's pause; plend then ends the run.
bool closeAtEndOfInput() {
  if (g_closing) {
    // A question of the close under way: an empty answer lets it finish.
    // (One that would not take it, asked again and again, ends the run.)
    if (g_inputEndedInClose) return false;
    g_inputEndedInClose = true;
    return true;
  }
  if (iocom.lplotf) plend();
  return false;
}

}  // namespace

void plinit(std::string& name, int32_t mode) {
  if (iocom.lplotf) {
    // The entry does nothing more: said without a pause, so that the answers
    // after it stay in step.
    con::note(kPlinit, {Line("Plot file or window is already opened"),
                        Line("==> appending to current plot file/window")});
    return;
  }
  if (!device().intplinit(name, mode)) return;
  iocom.lplotf = true;
  setEndOfInputHook(&closeAtEndOfInput);
  resetDrawWarnings();
  splotparam2(setupmode::takesStored(mode) ? setupmode::kNewPlot : setupmode::kReset);
}

void plend() {
  if (iocom.lplotf) {
    g_closing = true;
    device().intplend();
    g_closing = false;
    iocom.lplotf = false;
    if (g_inputEndedInClose) {
      con::note(kPlend, {Line("END OF INPUT WITH THE PLOT OPEN"),
                         Line("==> THE PLOT IS CLOSED")});
      stopAtEndOfInput();
    }
  } else {
    // Nothing to close: said without a pause.
    con::note(kPlend, {Line("The plot window or file is already closed")});
  }
}

void newpage() {
  int ierr = 0;
  con::menuFrame(kNewpage,
                 {Line("IT IS SUGGESTED TO CLEAR THE PLOT"), Line("You can:"),
                  Line("clear the window / add a page to the file ..0"),
                  Line("close the window / file and open a new one .1"),
                  Line("append to the current window / file ........2")},
                 con::MenuEnd{{}});
  int32_t choice = 0;
  inintegvindef(choice, kNewPageChoice, 0, ierr);
  if (choice == 0) {
    if (plotOpenFor("newpage")) device().intnewpage();
  } else if (choice == 1) {
    plend();
    std::string next = "Next_plot";
    next.resize(20, ' ');
    plinit(next, setupmode::kFetchEdit);
  }
}

bool plotOpenToDraw(const char* alsoNot) {
  if (iocom.lplotf) return true;
  std::string said = "NO PLOT IS OPEN ==> NOTHING DRAWN";
  if (alsoNot) said += std::string(", ") + alsoNot;
  text(said);
  return false;
}

namespace {

// Every attribute set-up in the order of the reset, each with mode m.
void resetAttributes(int32_t m) {
  float w = 0, h = 0, a = 0, sz = 0;
  int32_t style = 0, lc = 0, font = 0, al = 0, tc = 0, fs = 0, fc = 0, st = 0;
  slinewidth(w, m);
  slinestyle(style, m);
  slinecolor(lc, m);
  stextsize(h, m);
  device().stextfont(font, m);
  stextangle(a, m);
  stextalign(al, m);
  stextcolor(tc, m);
  sfillstyle(fs, m);
  sfillcolor(fc, m);
  ssymbolsize(sz, m);
  ssymboltype(st, m);
}

bool newPlot(int32_t inter) {
  return inter == setupmode::kNewPlotEdit || inter == setupmode::kNewPlot;
}
bool resetsFrames(int32_t inter) {
  return inter == setupmode::kResetFramesEdit || inter == setupmode::kResetFrames;
}

void resetPhase(int32_t inter) {
  const bool resetTransforms = setupmode::resets(inter) || resetsFrames(inter);
  const bool open = iocom.lplotf;
  const std::string closedNote = ": untouched (plot file closed)";
  if (resetTransforms) trigoset();
  submenuhead(kSplotparam2);
  text("INITIALIZING PLOT PARAMETERS");
  text("INITIALIZING SUBPLOT SCALING");
  if (open) {
    text(" 1: CM <-> DE");
    device().scm2de();
  } else {
    text(" 1: CM <-> DE" + closedNote);
  }
  if (newPlot(inter)) {
    text(" 2: US <-> CM unchanged");
    if (open) {
      text("    US <-> DE");
      for (int32_t s = 1; s <= kNbSubplot; ++s) {
        int32_t k = s;
        ssubplot(k, setupmode::kStore);
        sus2de();
      }
    } else {
      text("    US <-> DE" + closedNote);
    }
    int32_t one = 1;
    ssubplot(one, setupmode::sameParity(inter, setupmode::kResetEdit, setupmode::kReset));
  } else {
    text(" 2: US <-> CM");
    text(open ? std::string("    US <-> DE") : "    US <-> DE" + closedNote);
    const int32_t m =
        setupmode::sameParity(inter, setupmode::kResetAllEdit, setupmode::kResetAll);
    int32_t one = 1;
    ssubplot(one, m);
    float xcm0 = 0, ycm0 = 0, xx = 0, xy = 0, yx = 0, yy = 0;
    sus2cm1(xcm0, ycm0, xx, xy, yx, yy, m);
  }
  const int32_t reset = setupmode::sameParity(inter, setupmode::kResetEdit, setupmode::kReset);
  if (resetTransforms) scolortable(reset);
  if ((setupmode::resets(inter) || newPlot(inter)) && open) resetAttributes(reset);
}

// Choice 51: list the colour table, then edit one colour.
void listAndEditColour(int32_t m) {
  int ierr = 0;
  int32_t n = 0;
  scolornb(n, setupmode::kFetch);
  con::writeRule();
  con::record(colourTableHeader());
  for (int32_t i = 0; i <= n; ++i) {
    int32_t k = i;
    std::string name(35, ' ');
    float r = 0, g = 0, b = 0;
    scolorrgb(k, name, r, g, b, setupmode::kFetch);
    con::record(colourTableRow(i, name.substr(0, 10), r, g, b));
  }
  con::writeRule();
  int32_t idx = 1;
  inintegvin1(idx, kColourRangedUpTo.listedIndex.upTo(n), ierr);
  std::string name(35, ' ');
  float r = 0, g = 0, b = 0;
  scolorrgb(idx, name, r, g, b, m);
}

// The lines of the attribute menu shown only with a plot open: headings,
// and entries that end in their number.
const char* const kOpenPlotLines[] = {"LINE ATTRIBUTES:",
                                      " thickness ................10",
                                      " style ....................11",
                                      " color ....................12",
                                      "POLYGON FILL ATTRIBUTES:",
                                      " interior style ...........20",
                                      " interior color ...........21",
                                      "TEXT ATTRIBUTES:",
                                      " font .....................30",
                                      " size .....................31",
                                      " justification ............32",
                                      " angle ....................33",
                                      " color ....................34",
                                      "SYMBOL ATTRIBUTES:",
                                      " type .....................40",
                                      " size .....................41"};

// Whether `choice` is one of those entries.
bool actsOnOpenPlot(int32_t choice) {
  const std::string number = fld::Imin(choice);
  for (const std::string line : kOpenPlotLines) {
    const size_t dots = line.rfind('.');
    if (dots != std::string::npos && line.substr(dots + 1) == number) return true;
  }
  return false;
}

void menuPhase(int32_t inter) {
  int ierr = 0;
  bool current = setupmode::valid(inter) && !setupmode::resets(inter);
  for (;;) {
    const bool open = iocom.lplotf;
    const int32_t choice = con::menu(
        kSplotparam2,
        [&] {
          con::writeRule();
          text("         SETTING PLOT ATTRIBUTES");
          con::writeRule();
          text("GET SETTINGS");
          out(Line(" from currently stored..... 1").a(current ? "T" : "F"));
          out(Line(" from initialisation....... 1").a(current ? "F" : "T"));
          con::writeRule();
          for (const char* l : {"COLOR TABLE:", " nb of color ..............50",
                                " rgb values ...............51", " color table ..............52"})
            text(l);
          if (open) {
            for (const char* l : kOpenPlotLines) text(l);
          } else {
            text("THE PLOT IS CLOSED:");
            text(" => OTHER SETTINGS WILL BE RESET");
            text("    UPON PLOT OPENING");
          }
        },
        con::MenuEnd{{"EXIT THIS SET UP  .........99"}, true, iocom.lwito[1]});
    const int32_t m = current ? setupmode::kFetchEdit : setupmode::kResetEdit;
    if (choice == 99) return;
    if (choice == 1) {
      inlogicdef(current, "whether to use current(1) or initial(0) parameters", current,
                 ierr);
      continue;
    }
    if (choice == 51) {
      listAndEditColour(m);
      continue;
    }
    if (choice == 52) {
      scolortable(m);
      continue;
    }
    if (!open) {
      // The entries of the attributes (listed with a plot open) and the
      // number of colours act only on an open plot: said, nothing done.
      if (choice == 50)
        con::nothingDone(choice, "THE PLOT IS CLOSED", "(52, THEN 100, SETS THE NB OF COLORS)");
      else if (actsOnOpenPlot(choice))
        con::nothingDone(choice, "THE PLOT IS CLOSED");
      continue;
    }
    float rv = 0;
    int32_t iv = 0;
    switch (choice) {
      case 10: slinewidth(rv, m); break;
      case 11:
        slinestyle(iv, m);
        con::nothingDone(choice, "LINE STYLES ARE NOT SUPPORTED");
        break;
      case 12: slinecolor(iv, m); break;
      case 20: sfillstyle(iv, m); break;
      case 21: sfillcolor(iv, m); break;
      case 30: device().stextfont(iv, m); break;
      case 31: stextsize(rv, m); break;
      case 32: stextalign(iv, m); break;
      case 33: stextangle(rv, m); break;
      case 34: stextcolor(iv, m); break;
      case 40: ssymboltype(iv, m); break;
      case 41: ssymbolsize(rv, m); break;
      case 50: scolornb(iv, m); break;
      default: break;
    }
  }
}

}  // namespace

void splotparam2(int32_t inter) {
  if (setupmode::resets(inter) || newPlot(inter) || resetsFrames(inter)) resetPhase(inter);
  if (setupmode::showsMenu(inter)) menuPhase(inter);
}

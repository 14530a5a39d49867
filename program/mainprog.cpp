// The main program: start-up, the main menu and the routine behind each
// of its commands.
#include "console/unitnumbers.h"
#include "program/mainprog.h"

#include <string>

#include "catalogue/listing.h"
#include "catalogue/reader.h"
#include "catalogue/store.h"
#include "catalogue/writer.h"
#include "console/banners.h"
#include "console/cmdfile.h"
#include "console/conout.h"
#include "console/endbanner.h"
#include "console/registry.h"
#include "console/fields.h"
#include "console/ident.h"
#include "console/iocom.h"
#include "console/lengths.h"
#include "console/platform_files.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "geometry/angles.h"
#include "plot/plot.h"
#include "projection/map/mapcmd.h"
#include "stereo/beachball.h"
#include "stereo/stereoproj.h"

namespace {

const RoutineId kMain("mecsel", " 2.4", "2013-03-12");

// State of the main program for the whole run.
struct MainState {
  std::string mainplotname = "seis.ps";
  bool lshout = false;
  int32_t cmdunit = unitno::kCommandFile;
  std::string cmdfname = std::string(35, ' ');
  int32_t command = 0;
};

MainState mainState;

using con::out;
using con::writeRule;

int32_t storedCount() { return fpsblk.nfps; }
int32_t storedType() { return fpsblk.idfps; }
std::string shFileName() { return fiocom.oufnam[2]; }

void menuBody() {
  writeRule();
  out(Line("DATA"));
  out(Line("  Can store at most:").i(nfpsmax, 6));
  out(Line("  Currently stored :").i(storedCount(), 6));
  out(Line("  Current data type:").i(storedType(), 6));
  out(Line("  READ + EXTRACT DATA.......1000"));
  out(Line("  LIST DATA TO SCREEN ......1100"));
  out(Line("  WRITE DATA TO FILE .......1200"));
  writeRule();
  out(Line("PLOT"));
  out(Line("  plot parameters ...........330"));
  out(Line("  OPEN  PLOT FILE ............10").a(textFit(mainState.mainplotname, 35)));
  out(Line("  CLOSE PLOT FILE ............20").a(textFit(mainState.mainplotname, 35)));
  out(Line("  PLOT MAP 1st Nodal Plane .2001"));
  out(Line("  PLOT MAP 2nd Nodal Plane .2002"));
  out(Line("  PLOT FOCAL MECHANISMS ....3000"));
  writeRule();
  out(Line("Sh OUTPUT FILE while mapping"));
  out(Line("  WRITE TO Si-Sh FILE .........7").a(mainState.lshout ? "T" : "F"));
  out(Line("  OPEN  Si-Sh OUTPUT FILE ....13").a(textFit(shFileName(), 40)));
  out(Line("  CLOSE Si-Sh OUTPUT FILE ....23").a(textFit(shFileName(), 40)));
  writeRule();
  out(Line("Use command file............5000"));
  out(Line("FAST QUIT...................9999"));
}

void helpBox() {
  writeRule('=');
  out(Line("                  HELP                     "));
  writeRule('=');
  out(Line("       Did you REALLY expect help ?        "));
  out(Line("              For more help                "));
  out(Line("   see the README of the mecsel sources    "));
  writeRule('=');
}

// The map command on nodal plane k (1 or 2) of the store.
void mapPlane(int k, bool lshout, int32_t mode) {
  mapseis4(fpsblk.xproj1, fpsblk.yproj1, fpsblk.rlong1, fpsblk.rlat1, fpsblk.depth1, fpsblk.cdate1,
           fpsblk.ctime1, fpsblk.strike1[k - 1], fpsblk.dip1[k - 1], fpsblk.rake1[k - 1], fpsblk.nfps,
           nfpsmax, 2, lshout, 1, mode);
}

// The beach-ball command on both nodal planes of the store.
void beachBalls(int32_t mode) {
  fpsbchbll(fpsblk.strike1[0], fpsblk.dip1[0], fpsblk.rake1[0], fpsblk.strike1[1], fpsblk.dip1[1],
            fpsblk.rake1[1], fpsblk.fpslabel, nfpsmax, fpsblk.nfps, 2, 1, mode);
}

void startUp() {
  // Before any file is written: a file-size limit fails a write instead of
  // ending the run, and a run ended by a signal leaves no temporary behind.
  platformFilesStartUp();
  initsio2(setupmode::kReset);
  smaininfo2(kMain.name, kMain.version, kMain.date);
  progheadbc2();
  int32_t code = 2;
  swpinfo(code, setupmode::kStore);
  trigoset();
  initfio(1, 2, openmode::kAsk);
  mainState.mainplotname = "seis.ps";
  mainState.cmdunit = unitno::kCommandFile;
  scolortable(setupmode::kReset);
  float size = 0;
  ssymbolsize(size, setupmode::kReset);
  fpsreadex1(1, setupmode::kReset);
  mainState.lshout = false;
  mapPlane(1, mainState.lshout, setupmode::kReset);
  int32_t iproj = 1;
  sspro(iproj, setupmode::kReset);
  beachBalls(setupmode::kReset);
}

}  // namespace

void mecselMain() {
  startUp();
  int ierr = 0;
  for (;;) {
    mainmenuhead(kMain);
    if (iocom.lwito[1]) {
      menuBody();
      menutail();
    }
    ininteg1(mainState.command, "your choice", ierr);
    const int32_t c = mainState.command;

    // The groups below test the command in turn, so that quitting (9999)
    // closes the Si-Sh file and the plot before the closing banner.

    // Help, the Si-Sh switch, the plot parameters, the command-file menu.
    if (c == 900) {
      helpBox();
    } else if (c == 7) {
      inlogicdef(mainState.lshout, "write extracted data to si-sh file", mainState.lshout, ierr);
    } else if (c == 330) {
      splotparam2(setupmode::kEdit);
    } else if (c == 5000) {
      // The command-file menu may change the command number (5003 gives 9999).
      altsio(mainState.cmdunit, mainState.cmdfname, mainState.command, openmode::kAsk);
    }
    const int32_t cmd = mainState.command;

    // The Si-Sh file (output file 2): opened on 13, and on a map command
    // while the switch is on; closed on 23 and on quitting.
    if ((cmd == 13 || (mainState.lshout && (cmd == 2001 || cmd == 2002))) && !fiocom.iopou[2]) {
      opefou(2, "extracted si-sh output", openmode::kAsk);
    } else if ((cmd == 23 || cmd == 9999) && fiocom.iopou[2]) {
      clofou(2, openmode::kAsk);
    } else if (cmd == 13) {
      con::nothingDone(cmd, "THE Si-Sh OUTPUT FILE IS OPEN");
    } else if (cmd == 23) {
      con::nothingDone(cmd, "NO Si-Sh OUTPUT FILE IS OPEN");
    }

    // The plot: closed on 20 and on quitting; opened on 10, a new plot with
    // the fill style at its default.
    if (cmd == 20) {
      plend();
    } else if (cmd == 9999 && iocom.lplotf) {
      plend();
    } else if (cmd == 10) {
      const bool wasOpen = iocom.lplotf;
      plinit(mainState.mainplotname, setupmode::kFetchEdit);
      if (!wasOpen) {
        int32_t style = 0;
        sfillstyle(style, setupmode::kReset);
      }
    }

    // Quitting: the closing banner, then the end of the run.
    if (cmd == 9999) {
      maintail(kMain.name, kMain.version, kMain.date);
      stopRun(0);
    }

    // The commands on the store: read, list, write, map, beach balls.
    if (cmd == 1000) {
      fpsreadex1(1, setupmode::kEdit);
    } else if (cmd == 1100) {
      fpslist(kMain, cmd);
    } else if (cmd == 1200) {
      fpswrite1(1, setupmode::kEdit);
    } else if (cmd == 2001 || cmd == 2002) {
      // A Si-Sh file that could not be opened is written to by no one.
      mapPlane(cmd == 2001 ? 1 : 2, mainState.lshout && fiocom.iopou[2], setupmode::kEdit);
    } else if (cmd == 3000) {
      beachBalls(setupmode::kEdit);
    }
  }
}

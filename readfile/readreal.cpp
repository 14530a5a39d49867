// One read of a column-data file: open, header set-up, title, mapping, data,
// with the recovery menu after every failure.
#include "console/banners.h"
#include "console/conout.h"
#include "console/checks.h"
#include "console/opener.h"
#include "console/iocom.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "console/unitnumbers.h"
#include "readfile/common.h"
#include "readfile/readfile.h"

using readfile::fileLine;
using con::out;

namespace {

const RoutineId kReadreal("readreal6", " 6.1", "2015-11-17");

// What the recovery menu decided.
enum class Recovery { SameFile, NewFile, GiveUp };

// The error banner head of a failed phase.
void reportPhase(const char* phase) {
  // The banner opened here is closed by errortail00 in recoveryMenu, so each use of reportPhase is
  // followed by a call to that menu.
  errorhead(kReadreal);
  out(Line(phase));
}

// Answer 1 rewinds the unit and leaves it open, so the next attempt starts again at the first
// line. Any other answer closes the unit. 0 asks for a new file, and every other answer, 99
// included, gives up.
Recovery recoveryMenu(const std::string& fname, int32_t unit) {
  out(fileLine("IN FILE:", fname));
  con::writeRule('-', 30);
  out(Line("Try again on same file ......1"));
  out(Line("New file ....................0"));
  out(Line("Exit .......................99"));
  errortail00();
  const int32_t choice = con::choice(0);
  if (choice == 1) {
    unitRewind(unit);
    out(fileLine("input file", fname, "rewound"));
    return Recovery::SameFile;
  }
  unitClose(unit);
  out(fileLine("input file", fname, "closed"));
  return choice == 0 ? Recovery::NewFile : Recovery::GiveUp;
}

void exitWithoutReading(const std::string& fname, const char* what) {
  submenuhead(kReadreal);
  out(Line("EXITING WITHOUT READING DATA FILE"));
  out(fileLine("input file", fname, what));
  menutail();
}

}  // namespace

void readreal6(int32_t& ierr, std::string& title, std::string& fname, const std::string& fexpl,
               int32_t unit, int32_t& nldisp, int32_t& iskip, int32_t& ititle, int32_t& iheader,
               int32_t* jcola, int32_t* jfcola, std::string* namvara, int32_t& nvar,
               int32_t nvarmax, float* rdat, std::string* namrcol, int32_t& ndat, int32_t& ncolused,
               int32_t ndatmax, int32_t ncolmax, int32_t ialter, int32_t inter) {
  ierr = 0;
  // In reset mode no file is opened. Only the header geometry and the file-column mapping
  // (alteration level 1) are set up, the error flags of both calls are dropped, and ierr stays 0.
  if (setupmode::resets(inter)) {
    submenuhead(kReadreal);
    out(Line("INITIALIZING INPUT FILE TYPE"));
    int32_t ie = 0;
    sfheader1(ie, nldisp, iskip, ititle, iheader, fname, unit, inter);
    scol2var2(ie, jcola, jfcola, namvara, nvar, nvarmax, namrcol, ncolused, ncolmax, fname, unit, 1,
              inter);
    return;
  }
  {
    int32_t ie = 0;
    // The flag that cinvin sets is not looked at, so the read goes on whatever it reports.
    cinvin(inter, setupmode::kEdit, setupmode::kReset, kReadreal.name, "inter", ie);
  }
  // One flag decides both whether the opener asks for a name and whether the read menu is shown.
  // Without it the data are read straight after the mapping.
  const bool even = setupmode::showsMenu(inter);

  // The loop goes round again only when the recovery menu answers 0 (new file).
  for (;;) {  // one pass per file opened
    if (!opef2(fname, fexpl, unit, "old", even ? openmode::kAsk : openmode::kGiven)) {
      // The opener gave up (no file named, or no more input to name one).
      // A command file that named none, or cancelled at RETURN, left the
      // call by its own choice, as the read menu's 99 does.
      exitWithoutReading(fname, "not opened");
      // When the answers come from somewhere other than standard input, giving up at the opener
      // counts as leaving (2). At the keyboard it counts as a failure (1).
      ierr = iocom.isi != unitno::kStandardInput ? kReadLeft : 1;
      return;
    }
    Recovery next = Recovery::SameFile;
    // The phases run in a fixed order: header, title, mapping, data. A failure in any of them goes
    // to the recovery menu, and SameFile restarts at the header on the rewound file.
    while (next == Recovery::SameFile) {  // one pass per attempt on the file
      int32_t ie = 0;
      sfheader1(ie, nldisp, iskip, ititle, iheader, fname, unit, inter);
      if (ie == 1) {
        reportPhase("WHILE READING HEADER LINES");
        next = recoveryMenu(fname, unit);
        continue;
      }
      // The title line number is taken from the set-up block, not the caller's ititle, and the
      // title is read in edit mode whatever inter is.
      getftitle1(ie, title, fname, unit, readrealsetup.ititle, setupmode::kEdit);
      if (ie == 1) {
        reportPhase("WHILE READING TITLE");
        next = recoveryMenu(fname, unit);
        continue;
      }
      scol2var2(ie, jcola, jfcola, namvara, nvar, nvarmax, namrcol, ncolused, ncolmax, fname, unit,
                ialter, inter);
      if (ie == 1) {
        reportPhase("WHILE READING COLUMN HEADERS");
        next = recoveryMenu(fname, unit);
        continue;
      }
      // 1000 is the menu's own default, so a run without menus reads at once.
      int32_t choice = 1000;
      if (even) {
        choice = con::menu(kReadreal,
                           {Line("READ AND EXIT ..................1000"),
                            Line("EXIT WITHOUT READING .............99")},
                           con::MenuEnd{{}, true, true, 1000});
      }
      if (choice == 1000) {
        getfreal(ie, ndat, ncolused, rdat, ndatmax, ncolmax, fname, unit, inter);
        if (ie == 1) {
          reportPhase("WHILE READING DATA");
          next = recoveryMenu(fname, unit);
          continue;
        }
        ierr = 0;
        return;
      }
      if (choice == 99) {
        unitClose(unit);
        exitWithoutReading(fname, "closed");
        ierr = kReadLeft;
        return;
      }
      // Any menu answer other than 1000 or 99 goes to the recovery menu, as a failure does.
      next = recoveryMenu(fname, unit);
    }
    // When the user gives up, recoveryMenu has already closed the file. NewFile falls through to
    // the opener.
    if (next == Recovery::GiveUp) {
      ierr = 1;
      return;
    }
  }
}

// Header set-up and header display of a column-data file.
#include <algorithm>

#include "console/banners.h"
#include "console/conout.h"
#include "console/checks.h"
#include "console/lengths.h"
#include "console/prompts.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "readfile/common.h"
#include "readfile/readfile.h"

using readfile::fileLine;
using con::out;

namespace {

// Identities of the set-up and the display routines, which head their banners, notes and menus.
const RoutineId kSfheader("sfheader1", " 1.2", "2015-11-17");
const RoutineId kShowfhead("showfhead1", " 1.2", "2015-11-17");

// A file line is cut or padded to this width before it is shown, and what is kept is printed in
// pieces of at most kPieceLen characters.
constexpr size_t kLineLen = 400;   // a file line as the display reads it
constexpr size_t kPieceLen = 100;  // characters per output line

// Resets a title or column-name line number that lies beyond the dataless
// lines (a count of dataless lines lowered below it at 110), said without a
// pause.
void checkLineNumber(int32_t& nb, const std::string& name, int32_t iskip) {
  // Zero (no line read) and any number within the dataless lines are kept. With ititle 3 and iskip
  // 2, ititle becomes 0, so no title is read.
  if (nb <= iskip) return;
  const int32_t old = nb;
  nb = 0;
  con::note(kSfheader, {Line(name + " =").i(old, 3).a("> iskip =").i(iskip, 3),
                        Line("===> RESET " + name + " =").i(nb, 3)});
}

// The help box: each line is one text, or two items of a console line.
struct HelpLine {
  // A null second item makes the help line a single text.
  const char* first;
  const char* second;
};
const HelpLine kHelp[] = {
    {"          ACCEPTABLE FILE FORMAT           ", nullptr},
    {"-------------------------------------------", nullptr},
    {"Default file header", nullptr},
    {"line nb", "content"},
    {"-------------------------------------------", nullptr},
    {"1", "  'Title of the data set'"},
    {"2", "  'header1'   'header2'   'header3'"},
    {"3", "      65.3           5         6.3"},
    {"-------------------------------------------", nullptr},
    {"line nb for title  = 0 => do not read title", nullptr},
    {"line nb for header = 0 => do not read header", nullptr},
    {"-------------------------------------------", nullptr},
    {"numerical data are read in", nullptr},
    {"  free format (list-directed)", nullptr},
    {"  => they can be separated by tabs or spaces", nullptr},
    {"", nullptr},
    {"character strings are read in", nullptr},
    {"  free format (list-directed)", nullptr},
    {"  => they must be enclosed within quotes", nullptr},
    {"     as above. If not, do not read them.", nullptr},
};

// Lists the help box inside a menu frame headed by the set-up routine, and the frame closes with
// an empty menu end.
void showHelp() {
  con::menuFrame(
      kSfheader,
      [] {
        for (const HelpLine& h : kHelp) {
          Line line(h.first);
          if (h.second) line.a(h.second);
          out(line);
        }
      },
      con::MenuEnd{{}});
}

// The end of the display after a failed read: the file rewound.
void displayFailure(const std::string& fname, int32_t unit, int32_t i, bool ended) {
  // An end of file is reported as a warning and anything else as an error, and the two list the
  // file and the line number in opposite order.
  if (ended) {
    warninghead(kShowfhead);
    out(Line("REACHED END OF FILE"));
    out(fileLine("IN FILE:", fname));
    out(Line("WHILE READING").i(i, 3).a("th LINE"));
  } else {
    errorhead(kShowfhead);
    out(Line("WHILE READING").i(i, 3).a("th LINE"));
    out(fileLine("IN FILE:", fname));
  }
  // Rewound in both cases, so that a later reader starts again from the first line.
  unitRewind(unit);
  out(fileLine("==> FILE", fname, "IS REWOUND"));
  if (ended)
    warningtail00();
  else
    errortail00();
}

}  // namespace

// Reads the lines one by one and labels each before printing it. Lines up to iskip are skipped
// header lines unless they are the title or column-name line, and later lines are data. With the
// defaults 3, 2, 1, 2, the labels are Title, Column names and Data.
void showfhead1(int32_t& ierr, const std::string& fname, int32_t unit, int32_t nldisp,
                int32_t iskip, int32_t ititle, int32_t iheader) {
  ierr = 0;
  submenuhead(kShowfhead);
  out(Line("         DISPLAYING FILE HEADER            "));
  out(Line("OF FILE:").a(textTrim(fname)));
  con::writeRule();
  for (int32_t i = 1; i <= nldisp; ++i) {
    // When ititle equals iheader, that line gets both labels.
    if (i <= iskip) {
      if (i != ititle && i != iheader)
        out(Line("==>Line nb:").i(i, 3).a("= Header to skip =========="));
      if (i == ititle) out(Line("==>Line nb:").i(i, 3).a("= Header: Title ==========="));
      if (i == iheader) out(Line("==>Line nb:").i(i, 3).a("= Header: Column names ===="));
    } else {
      out(Line("==>Line nb:").i(i, 3).a("= Data ===================="));
    }
    std::string line;
    if (!unitRead(unit, line)) {
      // A connected file that gives no line has ended; anything else is a
      // read error.
      displayFailure(fname, unit, i, unitIsConnected(unit) && !unitReadFailed(unit));
      ierr = 1;
      return;
    }
    // Cut to 400 and then padded to exactly 400, so textlen always sees a line of the same width.
    // Its `last` is used as the length to print: a last of 230 prints pieces of 100, 100 and 30
    // characters.
    if (line.size() > kLineLen) line.resize(kLineLen);
    line.resize(kLineLen, ' ');
    int first = 0, last = 0;
    textlen(first, last, line);
    for (size_t b = 0; b < static_cast<size_t>(last); b += kPieceLen)
      out(Line(line.substr(b, std::min(kPieceLen, static_cast<size_t>(last) - b))));
  }
  con::writeRule('=');
  // After a full display the file is also rewound, leaving it at its first line for the readers.
  unitRewind(unit);
  out(fileLine("==> FILE", fname, "IS REWOUND"));
  menutail();
}

// The four values come from the block in the stored mode or from the defaults in the reset mode.
// Any other mode goes to cinvin, with the edit and reset modes as bounds, and the values stay as
// the caller passed them.
void sfheader1(int32_t& ierr, int32_t& nldisp, int32_t& iskip, int32_t& ititle, int32_t& iheader,
               const std::string& fname, int32_t unit, int32_t inter) {
  Readrealsetup& b = readrealsetup;
  if (setupmode::takesStored(inter)) {
    nldisp = b.nldisp;
    iskip = b.iskip;
    ititle = b.ititle;
    iheader = b.iheader;
  } else if (setupmode::resets(inter)) {
    submenuhead(kSfheader);
    out(Line("INITIALIZING INPUT FILE HEADER"));
    nldisp = 3;
    iskip = 2;
    ititle = 1;
    iheader = 2;
  } else {
    int32_t ie = 0;
    cinvin(inter, setupmode::kEdit, setupmode::kReset, kSfheader.name, "inter", ie);
  }

  // Run after the values are taken from any source and before the display, so that a title or
  // column-name line beyond the dataless lines is never shown or used as one.
  checkLineNumber(ititle, "ititle", iskip);
  checkLineNumber(iheader, "iheader", iskip);

  if (setupmode::showsMenu(inter)) {
    // Each pass shows the header again, so an edit is seen before the next choice. Only 99 leaves,
    // and any unknown answer just shows the menu again.
    for (;;) {
      if (unitIsConnected(unit)) {
        showfhead1(ierr, fname, unit, nldisp, iskip, ititle, iheader);
      } else {
        warninghead(kSfheader);
        out(fileLine("Input file", fname, "is not opened"));
        out(Line("======> cannot display header"));
        warningtail00();
      }
      const int32_t choice =
          con::menu(kSfheader,
                    {Line("            FILE HEADER SET UP             "), con::rule(),
                     Line("nb of lines to display in dialog.100").i(nldisp, 3),
                     Line("nb of header lines without data .110").i(iskip, 3),
                     Line("line nb to read title ...........120").i(ititle, 3),
                     Line("line nb to read column header....130").i(iheader, 3),
                     Line("HELP ............................900"),
                     Line("SET UP IS OK, EXIT AND PROCEED ...99")},
                    con::MenuEnd{{}});
      int ie = 0;
      // A negative count of dataless lines would leave the line-number
      // prompts without any acceptable answer: their range stops at 0.
      const int32_t top = std::max<int32_t>(iskip, 0);
      if (choice == 100) {
        inintegdef(nldisp, "Number of header lines to display", nldisp, ie);
      } else if (choice == 110) {
        incountdef(iskip, kDatalessLines);
      } else if (choice == 120) {
        // The answer must lie between 0 and the current count of dataless lines; with iskip 2, the
        // title line can be 0, 1 or 2.
        inintegvindef(ititle, kHeaderRangedUpTo.titleLine.upTo(top), ititle, ie);
      } else if (choice == 130) {
        inintegvindef(iheader, kHeaderRangedUpTo.namesLine.upTo(top), iheader, ie);
      } else if (choice == 900) {
        showHelp();
      } else if (choice == 99) {
        break;
      }
    }
  }

  // Stored in every mode, so that a later call in the stored mode takes these values.
  b.nldisp = nldisp;
  b.iskip = iskip;
  b.ititle = ititle;
  b.iheader = iheader;
}

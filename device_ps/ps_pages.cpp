// PostScript pages and closing: intnewpage, intplend and the trailer.

#include "console/banners.h"
#include "console/conout.h"
#include "console/iocom.h"
#include "console/prompts.h"
#include "console/unitio.h"
#include "device_ps/psparams.h"

namespace {

// Names the closing routine in its submenu head and in the warning written when the file cannot be
// closed.
const RoutineId kPlendId("intplend", " 5.1", "2015-02-18");

// Written line by line by psend for the Illustrator dialect, in place of the showpage, page count
// and EOF lines of the other dialects.
const char* const kIllustratorTrailer[] = {
    "%%PageTrailer",
    "%%Trailer",
    "Adobe_Illustrator881 /terminate get exec",
    "Adobe_customcolor /terminate get exec",
    "Adobe_cshow /terminate get exec",
    "Adobe_packedarray /terminate get exec",
    "%%EOF",
};


}  // namespace

void psdevice::intnewpage() {
  // The pending path is stroked first so that it is drawn on the page being finished.
  psstrokepath();
  // showpage resets the graphics state, so the gsave before it and the grestore after it keep the
  // state for the next page.
  pswrite("gsave showpage");
  pswrite("%%End Page");
  pswrite("grestore");
  // The count goes up before the page line is written, so that line carries the new page's number.
  psparams.npage += 1;
  pswrite(pspageline(psparams.npage));
}

bool psend() {
  psstrokepath();
  if (psparams.ipstype == kPsIllustrator) {
    for (const char* l : kIllustratorTrailer) pswrite(l);
  } else {
    pswrite("showpage");
    pswrite("%%End Page");
    pswrite("%%Trailer");
    pswrite("%%Pages: " + fld::I(psparams.npage, 3));
    pswrite("%%EOF");
  }
  // Read before the close; the result is true only when the unit was connected and the close
  // succeeded.
  bool connected = unitIsConnected(psparams.psunit);
  bool written = unitClose(psparams.psunit);
  return connected && written;
}

void psdevice::intplend() {
  submenuhead(kPlendId);
  if (iocom.lwito[1]) con::out(Line("Ready to close the PostScript plot file"));
  std::string answer;
  int ierr = 0;
  inchar1(answer, 1, "CR = Return to close the PostScript file", ierr);
  // The name and the leftover text are taken before psend closes the unit.
  std::string path = unitPath(psparams.psunit);
  // What a failed close leaves at the file's name, known before the close.
  std::string left = unitLeftIfNotWhole(psparams.psunit);
  if (left.empty()) left = "NO FILE IS MADE";
  if (psend()) {
    con::out(Line("The PostScript plot file is closed"));
  } else {
    con::warning(kPlendId, {Line("THE POSTSCRIPT PLOT FILE COULD NOT BE WRITTEN:"),
                               Line(path.empty() ? "(no file)" : path), Line("===> " + left)});
  }
  menutail();
}

// The framed listing of the catalogue store on the console.
#include "catalogue/listing.h"

#include <string>

#include "catalogue/catio.h"
#include "catalogue/store.h"
#include "console/banners.h"

using namespace catio;
using con::out;
using con::text;
using con::writeRule;

namespace {

// The frame rule that closes the title block, the column header and the table.
void frameRule() { con::record(" |" + std::string(43, '-') + "|"); }

void titleBlock() {
  frameRule();
  con::record(" | " + std::string("              EXTRACTED DATA              ") + "|");
  frameRule();
}

// lastTitle heads the last column, which holds id1 for both callers.
void header(const char* lastTitle) {
  titleBlock();
  out(Line("|")
          .a("date  ", 8)
          .a("|")
          .a("lat", 4)
          .a("|")
          .a("long", 5)
          .a("|")
          .a(lastTitle, 15)
          .a("|"));
  frameRule();
}

// Writes one row for each entry from 0 to nfps-1. Each date is the first 8 characters of cdate1,
// and latitude and longitude are shown with no decimals.
void events() {
  const int32_t n = fpsblk.nfps;
  for (int32_t i = 0; i < n; ++i)
    out(Line("|")
            .a(std::string(fpsblk.cdate1[i], 8))
            .a("|")
            .f(fpsblk.rlat1[i], 4, 0)
            .a("|")
            .f(fpsblk.rlong1[i], 5, 0)
            .a("|")
            .i(fpsblk.id1[i], 15)
            .a("|"));
}

// Only data types 1 (FPFIT) and 2 (HASH) list; the reader's reset sets the type to 0.
bool listable() { return fpsblk.idfps == 1 || fpsblk.idfps == 2; }

// The store holds no data type that lists: said without a pause, as the
// command then does nothing.
void noListing(const RoutineId& id, int32_t icmd) {
  con::note(id, {countLine("DATA TYPE ID =", fpsblk.idfps), countLine("COMMAND      =", icmd),
                 Line("NO LISTING PROCEDURE FOR THIS"), Line("==> NO ACTION")});
}

}  // namespace

// Both branches end at the same closing rule, so the frame is closed even when the store cannot be
// listed.
void fpslist(const RoutineId& prog, int32_t icmd) {
  mainmenuhead(prog);
  if (listable()) {
    header("label      ");
    events();
  } else {
    titleBlock();
    noListing(prog, icmd);
  }
  frameRule();
}

// The type is tested before the banner, so a store that cannot be listed gets only the note.
void fpslistWriter(const RoutineId& writer, int32_t icmd) {
  if (!listable()) {
    noListing(writer, icmd);
    return;
  }
  submenuhead(writer);
  header("ID         ");
  events();
  frameRule();
}

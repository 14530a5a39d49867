// The catalogue writer: the store as FPFIT records, HASH records or
// tabulated text on a registered output file.
#include "catalogue/writer.h"

#include <string>

#include "catalogue/catio.h"
#include "catalogue/listing.h"
#include "catalogue/records.h"
#include "catalogue/store.h"
#include "console/banners.h"
#include "console/prompts.h"
#include "console/registry.h"
#include "console/unitio.h"

using namespace catio;
using con::out;
using con::text;
using con::writeRule;

namespace {

const RoutineId kId("fpswrite1", " 1.0", "26-03-2010");

// The four kinds of output, by command.
struct Kind {
  int32_t cmd;
  int32_t idfps;   // the data type it writes
  bool tabulated;
  const char* expl;  // explanation of the output file
  const char* what;  // the line that names the kind
};

const Kind kKinds[] = {
    {1000, 1, false, "FPFIT output", "FPFIT format"},
    {1001, 2, false, "HASH output", "HASH format"},
    {2000, 1, true, "FPFIT-table output", "TABULATED FPFIT ORIGINAL ORDER"},
    {2001, 2, true, "HASH-table output", "TABULATED HASH ORIGINAL ORDER"},
};

const Kind* kindOf(int32_t cmd) {
  for (const Kind& k : kKinds)
    if (k.cmd == cmd) return &k;
  return nullptr;
}

std::string outName(int32_t kfile) { return name40(fiocom.oufnam[kfile]); }

void showMenu(int32_t kfile) {
  writeRule();
  count("Maximum nb of stored data=", nfpsmax);
  count("Current nb of stored data=", fpsblk.nfps);
  count("Current data type        =", fpsblk.idfps);
  out(Line("OPEN  DATA OUTPUT FILE .......12").a(outName(kfile)));
  out(Line("CLOSE DATA OUTPUT FILE .......22").a(outName(kfile)));
  writeRule();
  if (fpsblk.idfps == 1) {
    text("WRITE DATA TO OUTPUT FILE IN FORMAT:");
    text(" FPFIT .....................1000");
    text(" Tabulated FPFIT order .....2000");
  } else if (fpsblk.idfps == 2) {
    text("WRITE DATA TO OUTPUT FILE IN FORMAT:");
    text(" HASH ......................1001");
    text(" Tabulated HASH order ......2001");
  } else {
    text("CANNOT WRITE THIS DATA TYPE");
  }
  text("LIST DATA TO SCREEN ........1100");
}

// A format the data in store cannot be written in: said without a pause, as
// the command then does nothing.
void refused(int32_t cmd) {
  con::note(kId, {countLine("DATA TYPE ID   =", fpsblk.idfps), countLine("FORMAT COMMAND =", cmd),
                  Line("NO WRITING PROCEDURE FOR THIS"), Line("FORMAT - DATA TYPE COMBINATION"),
                  Line("==> NO ACTION"), Line("OUTPUT FILE HAS NOT BEEN WRITTEN"),
                  Line("====> DATA ARE UNSAVED")});
}

void writeFailed(int32_t kfile, int32_t event) {
  errorhead(kId);
  count("  WHILE WRITING", event, "th DATA");
  out(Line("  IN FILE:").a(outName(kfile)));
  if (fiocom.iopou[kfile]) {
    text("  closing the file");
    // Reported here: the close leaves the old file as it was.
    unitDiscard(fiocom.iouf[kfile]);
    clofou(kfile, openmode::kAsk);
  }
  out(Line("FILE").a(outName(kfile)).a("IS CLOSED"));
  text("====> DATA ARE UNSAVED");
  errortail00();
}

// Writes the whole store as `kind` on the open output file. Every line is
// checked, and the file is flushed before the write is reported complete,
// so that a full disk is not reported as saved data.
void writeStore(int32_t kfile, const Kind& kind) {
  const int32_t unit = fiocom.iouf[kfile];
  const RecordLayout& lay = *layoutOf(kind.idfps);
  submenuhead(kId);
  writeRule();
  out(Line("WRITING DATA TO FILE").a(outName(kfile)));
  text(kind.what);
  std::string line;
  if (kind.tabulated) {
    formatTabNameLine(outName(kfile), line);
    bool ok = unitWrite(unit, line);
    formatTabTitles(lay, line);
    if (!ok || !unitWrite(unit, line)) return writeFailed(kfile, 0);
  }
  const int32_t n = fpsblk.nfps;
  for (int32_t i = 0; i < n; ++i) {
    if (kind.tabulated)
      formatTabLine(lay, i, line);
    else
      formatRecord(lay, i, line);
    if (!unitWrite(unit, line)) return writeFailed(kfile, i + 1);
  }
  unitFlush(unit);
  if (!unitGood(unit)) return writeFailed(kfile, n);

  text("WRITING COMPLETED");
  count("NUMBER OF SAVED DATA =", n);
  out(Line("FILE").a(outName(kfile)).a("IS STILL OPEN"));
  writeRule();
  if (fiocom.iopou[kfile]) {
    bool close = true;
    int ierr = 0;
    inlogicdef(close, "close output file", true, ierr);
    if (close) {
      clofou(kfile, openmode::kAsk);
      out(Line("output file").a(outName(kfile)).a("closed"));
    }
  }
  menutail();
}

}  // namespace

void fpswrite1(int32_t kfile, int32_t /*inter*/) {
  for (;;) {
    const int32_t cmd = con::menu(kId, [kfile] { showMenu(kfile); }, menuEnd());

    if (cmd == 900) {
      submenuhead(kId);
      formatHelp();
    }
    // A write that the data type refuses is refused before the output file
    // is looked at, so that it never creates or empties a file.
    const Kind* kind = kindOf(cmd);
    const bool refuse = (kind && kind->idfps != fpsblk.idfps) || cmd == 3000 || cmd == 3001;
    if (!fiocom.iopou[kfile] && !refuse && (cmd == 12 || kind)) {
      opefou(kfile, kind ? kind->expl : "data output", openmode::kAsk);
    } else if (fiocom.iopou[kfile] && (cmd == 22 || cmd == 99)) {
      clofou(kfile, openmode::kAsk);
    } else if (cmd == 12) {
      con::nothingDone(cmd, "THE DATA OUTPUT FILE IS OPEN");
    } else if (cmd == 22) {
      con::nothingDone(cmd, "NO DATA OUTPUT FILE IS OPEN");
    }
    if (cmd == 99) return;
    if (cmd == 1100) fpslistWriter(kId, cmd);
    if (refuse)
      refused(cmd);
    else if (kind && fiocom.iopou[kfile])
      writeStore(kfile, *kind);
  }
}

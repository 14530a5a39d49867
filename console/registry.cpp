// The file registry: the program's declared input and output files.
#include "console/registry.h"

#include "console/banners.h"
#include "console/conout.h"
#include "console/fields.h"
#include "console/lengths.h"
#include "console/opener.h"
#include "console/unitio.h"
#include "console/unitnumbers.h"

// The one registry; every operation below reaches its arrays only through the Side views that
// inputs() and outputs() build, so the input and output files share the same code.
Fiocom fiocom;

namespace {

// Routine identifiers that subhead and subtail put around each operation's output; closeSlot also
// hands its close identifier to con::error.
const RoutineId kInitfio("initfio", "1.00", "25-03-94");
const RoutineId kListfio("listfio", "1.00", "25-03-94");
const RoutineId kClofin("clofin", "1.00", "25-03-94");
const RoutineId kClofou("clofou", "1.00", "25-03-94");
const RoutineId kOpefin("opefin", "1.00", "25-03-94");
const RoutineId kOpefou("opefou", "1.00", "25-03-94");

using con::out;
using con::writeRule;

void stars() { writeRule('*', 36); }

// One side of the registry (the input or the output files) with the texts
// that name it.
struct Side {
  // A reference, so declare() writes the count straight into fiocom; the pointers below are
  // fiocom's arrays, indexed 1..max.
  int32_t& count;
  int32_t* unit;
  bool* open;
  std::string* name;
  std::string* expl;
  int max;
  // Slot i gets unit unitBase + i, the same units Fiocom starts with.
  int unitBase;
  const char* file;        // "INPUT FILE" / "OUTPUT FILE"
  const char* opening;     // "OPENING  INPUT FILE" / "OPENING OUTPUT FILE"
  const char* number;      // "NUMBER OF  INPUT FILES   ="
  const char* countGiven;  // "    number of  input files   ="
  const char* countMax;    // "max number of  input files   ="
  // The open status given to opef2: "old" for inputs, "new" for outputs.
  const char* status;
  const RoutineId& openId;
  const RoutineId& closeId;
};

// Built afresh on each call from references and pointers into fiocom; the initializers must follow
// Side's field order.
Side inputs() {
  return {fiocom.nfin, fiocom.iuinf, fiocom.iopin, fiocom.infnam, fiocom.infexpl,
          kMaxInputFiles, unitno::kInputSlotBase, "INPUT FILE", "OPENING  INPUT FILE",
          "NUMBER OF  INPUT FILES   =", "    number of  input files   =",
          "max number of  input files   =", "old", kOpefin, kClofin};
}

Side outputs() {
  return {fiocom.nfou, fiocom.iouf, fiocom.iopou, fiocom.oufnam, fiocom.oufexpl,
          kMaxOutputFiles, unitno::kOutputSlotBase, "OUTPUT FILE", "OPENING OUTPUT FILE",
          "NUMBER OF OUTPUT FILES   =", "    number of output files   =",
          "max number of output files   =", "new", kOpefou, kClofou};
}

// The count error box of the set-up; the run ends after it.
void countError(const Side& side, int32_t given) {
  stars();
  con::record(" ***           ERROR              ***");
  stars();
  out(Line(side.countGiven).i(given, 2));
  out(Line(side.countMax).i(side.max, 2));
  stars();
  stopRun(2);
}

void declare(const Side& side, int32_t n) {
  // A count outside 0..max (e.g. 3 output files against a maximum of 2) never reaches side.count,
  // because countError ends the run.
  if (n < 0 || n > side.max) countError(side, n);
  side.count = n;
}

// Walks all max slots, not only the declared ones, so no stale name or open flag survives a new
// declaration; output slot 2 gets unit kOutputSlotBase + 2 again.
void reset(const Side& side) {
  for (int i = 1; i <= side.max; ++i) {
    side.open[i] = false;
    side.name[i].clear();
    side.expl[i].clear();
    side.unit[i] = side.unitBase + i;
  }
}

void listSide(const Side& side) {
  out(Line(side.number).i(side.count, 2));
  writeRule();
  // Only the declared slots (1..count) are listed, not every slot up to max.
  for (int i = 1; i <= side.count; ++i) {
    out(Line("FILE INDEX   =").i(i, 2));
    out(Line(" explanation :").a(textFit(side.expl[i], kFioTextLen)));
    out(Line("    filename =").a(textFit(side.name[i], kFioTextLen)));
    out(Line("      opened :").l(side.open[i], 1));
    out(Line("        unit =").i(side.unit[i], 2));
    out(Line("--------------"));
  }
}

// True only for an index in 1..count whose slot is open afterwards; a slot already open is left as
// it was, its explanation kept, and still gives true.
bool openSlot(const Side& side, int32_t index, const std::string& fexpl, int32_t inter) {
  subhead(side.openId);
  bool valid = index >= 1 && index <= side.count;
  if (valid && side.open[index]) {
    writeRule();
    out(Line(side.file).i(index, 2).a("ALREADY OPENED !"));
    writeRule();
  } else if (valid) {
    // The explanation is cut to the 40-character field before the opener sees it.
    side.expl[index] = textFit(fexpl, kFioTextLen);
    writeRule();
    out(Line(side.opening).i(index, 2));
    writeRule();
    // The slot is marked open only once the opener has opened the file.
    side.open[index] =
        opef2(side.name[index], side.expl[index], side.unit[index], side.status, inter);
  }
  // The registry is listed after every attempt, even for an out-of-range index, which gets no
  // message of its own.
  listfio(inter);
  subtail(side.openId);
  return valid && side.open[index];
}

void closeSlot(const Side& side, int32_t index, int32_t inter) {
  subhead(side.closeId);
  // An index outside 1..count only lists the registry.
  if (index >= 1 && index <= side.count) {
    const std::string shown = textFit(side.name[index], kFioTextLen);
    writeRule();
    if (side.open[index]) {
      // The slot is marked closed whatever unitClose returns; its result only decides whether the
      // unsaved-data error follows.
      const bool written = unitClose(side.unit[index]);
      out(Line(side.file).a(shown).a("CLOSED"));
      side.open[index] = false;
      // A file that could not be written whole has not replaced the old one.
      if (!written) {
        con::error(side.closeId, {Line("  IN FILE:").a(shown),
                                  Line("THE FILE COULD NOT BE WRITTEN"),
                                  Line("====> DATA ARE UNSAVED")});
      }
    } else {
      out(Line(side.file).a(shown).a("ALREADY CLOSED !"));
    }
    writeRule();
  }
  listfio(inter);
  subtail(side.closeId);
}

}  // namespace

void initfio(int32_t nin, int32_t nout, int32_t inter) {
  subhead(kInitfio);
  submenuhead(kInitfio);
  writeRule();
  out(Line("       INITIALIZING I/O FILES              "));
  writeRule();
  // Both counts are declared before any slot is reset, so the reset and the listing happen only
  // when both counts fit.
  declare(inputs(), nin);
  declare(outputs(), nout);
  reset(inputs());
  reset(outputs());
  listfio(inter);
  subtail(kInitfio);
}

// The mode argument is unnamed: the listing ignores it.
void listfio(int32_t) {
  subhead(kListfio);
  writeRule();
  out(Line("             I/O FILES STATUS              "));
  writeRule();
  listSide(inputs());
  writeRule();
  listSide(outputs());
  subtail(kListfio);
}

// The input and output forms differ only in the Side they pass.
bool opefin(int32_t index, const std::string& fexpl, int32_t inter) {
  return openSlot(inputs(), index, fexpl, inter);
}

bool opefou(int32_t index, const std::string& fexpl, int32_t inter) {
  return openSlot(outputs(), index, fexpl, inter);
}

void clofin(int32_t index, int32_t inter) { closeSlot(inputs(), index, inter); }

void clofou(int32_t index, int32_t inter) { closeSlot(outputs(), index, inter); }

// The catalogue reader: its menu, the read of an FPFIT or HASH file through
// the extraction tests into the store, and its summary.
#include "catalogue/reader.h"

#include <string>

#include "catalogue/catio.h"
#include "catalogue/records.h"
#include "catalogue/seistest.h"
#include "catalogue/store.h"
#include "console/banners.h"
#include "console/setupmode.h"
#include "console/prompts.h"
#include "console/registry.h"
#include "console/unitio.h"
#include "geometry/nodal.h"

using namespace catio;
using con::out;
using con::text;
using con::writeRule;

namespace {

const RoutineId kId("fpsreadex1 ", " 1.2", "2015-11-17");

// Kept between calls; reset by modes 4 and 5.
int32_t nfpsread = 0;
bool lwriteall = false;
bool lwritesel = false;

// Minimum and maximum of latitude, longitude and depth.
struct Stats {
  float lo[3], hi[3];
  void reset() {
    for (int k = 0; k < 3; ++k) {
      lo[k] = 10000.0f;
      hi[k] = -10000.0f;
    }
  }
  void take(int32_t i) {
    const float v[3] = {fpsblk.rlat1[i], fpsblk.rlong1[i], fpsblk.depth1[i]};
    for (int k = 0; k < 3; ++k) {
      if (v[k] > hi[k]) hi[k] = v[k];
      if (v[k] < lo[k]) lo[k] = v[k];
    }
  }
};

// " | a | b |" with 7-column fields.
void readingRow(const std::string& a, const std::string& b) {
  out(Line("|").a(a, 7).a("|").a(b, 7).a("|"));
}

// " | a | b | c |" with 10-column fields.
void tableRow(const std::string& a, const std::string& b, const std::string& c) {
  out(Line("|").a(a, 10).a("|").a(b, 10).a("|").a(c, 10).a("|"));
}
void tableRow(const std::string& a, int64_t b, int64_t c) {
  tableRow(a, fld::I(b, 10), fld::I(c, 10));
}
void tableRow(const std::string& a, float b, float c) {
  tableRow(a, fld::F(b, 10, 3), fld::F(c, 10, 3));
}

std::string inputName(int32_t islot) { return name40(fiocom.infnam[islot]); }

void reset(int32_t inter) {
  submenuhead(kId);
  text("INITIALIZING INPUT PARAMETERS");
  fpsblk.idfps = 0;
  nfpsread = 0;
  fpsblk.nfps = 0;
  lwriteall = false;
  lwritesel = false;
  setseistest6(inter);
}

void showMenu(int32_t islot) {
  writeRule();
  text("READ AND EXTRACT CMT DATA");
  writeRule();
  text("PARAMETERS:");
  count("Maximum nb of stored data=", nfpsmax);
  count("Current nb of stored data=", fpsblk.nfps);
  count("Current data type        =", fpsblk.idfps);
  flag("WRITE ALL READ DATA TO SCREEN .4", lwriteall);
  flag("WRITE SELECTED DATA TO SCREEN .5", lwritesel);
  out(Line("OPEN  INPUT FILE .............11").a(inputName(islot)));
  out(Line("CLOSE INPUT FILE .............21").a(inputName(islot)));
  flag("EXTRACTION CRITERIA .........100", seistest2.ltestall);
  writeRule();
  text("READ, EXTRACT, AND EXIT:");
  text(" FPFIT format file .........1000");
  text(" HASH  format file .........1001");
}

// The raw epicentre of an FPFIT line whose letters are not the expected
// ones, and what is assumed: said without a pause, the line taken as
// assumed, as a file may hold such a line on every record.
void letterWarning(const RecordRaw& raw, const char* which, const char* expected,
                   const char* correct, const char* assume) {
  submenuhead(kId);
  out(Line("latitude  degrees   =").f(raw.latdeg, 12, 3));
  out(Line("latitude  minutes   =").f(raw.latmin, 12, 3));
  out(Line("latitude hemisphere =").a(std::string(1, raw.lathem)));
  out(Line("longitude degrees   =").f(raw.londeg, 12, 3));
  out(Line("longitude minutes   =").f(raw.lonmin, 12, 3));
  out(Line("longitude direction =").a(std::string(1, raw.londir)));
  writeRule('-', 27);
  text(which);
  text(expected);
  text(correct);
  text(assume);
  menutail();
}

// The FPFIT conversions, with a warning for each unexpected letter.
void convertFpfit(const RecordRaw& raw) {
  fpfitToStore(raw);
  if (!fpfitLatLetterOk(raw.lathem))
    letterWarning(raw, "latitude hemisphere", "should be S or blank",
                  "=> LATITUDE NEEDS TO BE CORRECTED", "=> Assuming = North");
  if (!fpfitLonLetterOk(raw.londir))
    letterWarning(raw, "longitude direction", "should be E or blank",
                  "=> LONGITUDE NEEDS TO BE CORRECTED", "=> Assuming = East");
}

void summary(int32_t islot, const Stats& rd, const Stats& kept) {
  const Seistest2& t = seistest2;
  writeRule();
  out(Line("Input file:").a(inputName(islot)));
  count("Could store up to :", nfpsmax, "data");
  count("Data type ID      =", fpsblk.idfps);
  if (t.ltestall) {
    writeRule();
    tableRow("Test on:", "Mini", "Maxi");
    writeRule();
    if (t.ltestpoly) {
      tableRow("Polygon", int64_t(1), int64_t(t.nvrtx));
      if (t.lpolygc)
        tableRow("Bounds", "great", "circles");
      else
        tableRow("Bounds", "straight", "lines");
    }
    if (t.ltestlat) tableRow("Latitude ", t.latmin, t.latmax);
    if (t.ltestlong) tableRow("Longitude", t.longmin, t.longmax);
    if (t.ltestdepth) tableRow("Depth    ", t.depmin, t.depmax);
    if (t.ltestrake[0]) {
      tableRow("Rake test", "Planes", t.lrakeboth ? "1 AND 2" : "1 OR 2");
      static const char* const names[3] = {"Rake int1", "Rake int2", "Rake int3"};
      for (int k = 0; k < 3; ++k)
        if (t.ltestrake[k]) tableRow(names[k], t.rakemin[k], t.rakemax[k]);
    }
  } else {
    text("No test => retain all data");
  }
  writeRule();
  tableRow("Parameter", "Read", "Retained");
  writeRule();
  tableRow("Nb of data", int64_t(nfpsread), int64_t(fpsblk.nfps));
  // Statistics rows: longitude, latitude, depth, maximum before minimum.
  static const char* const rows[3][2] = {{"Lat   maxi", "Lat   mini"},
                                         {"Long  maxi", "Long  mini"},
                                         {"Depth maxi", "Depth mini"}};
  for (int k : {1, 0, 2}) {
    tableRow(rows[k][0], rd.hi[k], kept.hi[k]);
    tableRow(rows[k][1], rd.lo[k], kept.lo[k]);
  }
}

// The read-error dialogue; the store is emptied.
void readError(int32_t islot, int32_t line) {
  con::error(kId, {countLine("  WHILE READING", line, "th DATA"),
                   Line("  IN FILE:").a(inputName(islot)), con::rule('-', 32),
                   Line("  Try again on same file ......1"),
                   Line("  close that file .............2")});
  const int32_t ans = con::choice(2);
  if (ans == 1) {
    unitRewind(fiocom.iuinf[islot]);
    out(Line("input file ").a(inputName(islot)).a(" rewound"));
  } else {
    clofin(islot, openmode::kAsk);
  }
  nfpsread = 0;
  fpsblk.nfps = 0;
  fpsblk.idfps = 0;
}

// Reads the open input file in the layout of `type`; false after a read
// error (the store is then empty).
bool readFile(int32_t islot, int32_t type) {
  const Seistest2& t = seistest2;
  const RecordLayout& lay = *layoutOf(type);
  const int32_t unit = fiocom.iuinf[islot];
  fpsblk.idfps = type;
  // The switch was set at the extraction menu: what it cannot do with these
  // data is said without a pause.
  if (t.ltestfroh) {
    con::note(kId, {countLine("Data type ID =", fpsblk.idfps),
                    Line("NO FROHLICH TESTS WITH THESE DATA")});
  }
  Stats rd, kept;
  rd.reset();
  kept.reset();
  if (lwriteall || lwritesel) {
    writeRule();
    out(Line(type == 1 ? "READING IN FPFIT FILE:" : "READING IN HASH FILE:").a(inputName(islot)));
    writeRule('-', 21);
    text("|      data nb      |");
    text("|-------------------|");
    readingRow("reading", "storing");
    text("|-------------------|");
  }
  int32_t nline = 1, next = 1;
  const char* line;
  size_t size;
  RecordRaw raw;
  for (;;) {
    if (!unitReadView(unit, line, size)) {
      // A line longer than any record, or a file that cannot be read.
      if (!unitReadFailed(unit)) break;
      readError(islot, nline);
      return false;
    }
    raw = RecordRaw();
    raw.i = next - 1;
    if (!readRecord(lay, line, size, raw)) {
      readError(islot, nline);
      return false;
    }
    const int32_t i = raw.i;
    if (type == 1) convertFpfit(raw);
    if (lwriteall) readingRow(fld::I(nline, 7), fld::I(next, 7));
    rd.take(i);
    bool keep = !t.ltestall || locationTest(i);
    if (keep) {
      nodalpladrdeg(fpsblk.strike1[1][i], fpsblk.dip1[1][i], fpsblk.rake1[1][i],
                    fpsblk.strike1[0][i], fpsblk.dip1[0][i], fpsblk.rake1[0][i]);
      if (t.ltestall && t.ltestrake[0]) keep = rakeTest(i);
    }
    if (keep) {
      if (lwritesel && !lwriteall) readingRow(fld::I(nline, 7), fld::I(next, 7));
      kept.take(i);
      fpsSetLabels(i);
      ++next;
    }
    ++nline;
    if (next > nfpsmax) break;
  }
  nfpsread = nline - 1;
  fpsblk.nfps = next - 1;
  summary(islot, rd, kept);
  // A file of more records than the store holds: said without a pause.
  if (fpsblk.nfps == nfpsmax) {
    con::note(kId, {Line("data may not have been fully read")});
  }
  clofin(islot, openmode::kAsk);
  return true;
}

}  // namespace

void fpsreadex1(int32_t islot, int32_t inter) {
  if (setupmode::resets(inter)) {
    reset(inter);
    return;
  }
  for (;;) {
    const int32_t cmd = con::menu(kId, [islot] { showMenu(islot); }, menuEnd());
    int ierr = 0;
    switch (cmd) {
      case 900:
        submenuhead(kId);
        formatHelp();
        break;
      case 4:
        inlogicdef(lwriteall, "write data sorting to screen", lwriteall, ierr);
        break;
      case 5:
        inlogicdef(lwritesel, "write extracted data to screen", lwritesel, ierr);
        break;
      case 100:
        setseistest6(setupmode::kFetchEdit);
        break;
      default:
        break;
    }
    const bool read = cmd == 1000 || cmd == 1001;
    if (!fiocom.iopin[islot] && (cmd == 11 || read)) {
      const char* expl = cmd == 11 ? "unknown data input" : cmd == 1000 ? "FPFIT input" : "HASH input";
      opefin(islot, expl, openmode::kAsk);
    } else if (fiocom.iopin[islot] && (cmd == 21 || cmd == 99)) {
      clofin(islot, openmode::kAsk);
    } else if (cmd == 11) {
      con::nothingDone(cmd, "THE INPUT FILE IS OPEN");
    } else if (cmd == 21) {
      con::nothingDone(cmd, "NO INPUT FILE IS OPEN");
    }
    if (cmd == 99) return;
    // A read needs the file open: the opener may have given up.
    if (read && fiocom.iopin[islot] && readFile(islot, cmd == 1000 ? 1 : 2)) return;
  }
}

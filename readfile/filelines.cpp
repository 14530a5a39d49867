// Title, column-name and data lines of a column-data file.
#include <algorithm>

#include "console/banners.h"
#include "console/conout.h"
#include "console/lengths.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "readfile/common.h"
#include "readfile/freerecord.h"
#include "readfile/readfile.h"

using readfile::fileLine;
using con::out;

namespace {

const RoutineId kGetftitle("getftitle1", " 1.3", "2015-11-17");
const RoutineId kGetfnamcol("getfnamcol", " 1.3", "2015-11-17");
const RoutineId kGetfreal("getfreal", " 1.4", "2015-11-17");

constexpr int kTitleLen = 50;  // the title the data reader reads for itself

// Passes over lines 1 to n-1; the number of the line that could not be read,
// or 0 when all were read.
int32_t passOver(int32_t unit, int64_t n) {
  for (int64_t i = 1; i < n; ++i)
    if (!skipRecord(unit)) return static_cast<int32_t>(i);
  return 0;
}

void listNames(const std::string* namfcol, int32_t n) {
  for (int32_t c = 1; c <= n; ++c) out(Line("Name of column").i(c, 3).a(textTrim(namfcol[c - 1])));
}

}  // namespace

void getftitle1(int32_t& ierr, std::string& title, const std::string& fname, int32_t unit,
                int32_t ititle, int32_t inter) {
  const int len = static_cast<int>(title.size());
  ierr = 0;
  title = readfile::fitTo("Untitled", title);
  // No title line (0 at the header set-up): said without a pause.
  if (ititle < 1) {
    submenuhead(kGetftitle);
    out(fileLine("Input file name  :", fname));
    out(Line("Title line nb =").i(ititle, 3));
    out(Line("==> NOT ATTEMPTING TO READ TITLE"));
    out(Line("Title set to default:").a(textTrim(title)));
    out(fileLine("INPUT FILE", fname, "UNTOUCHED"));
    menutail();
    return;
  }
  if (const int32_t bad = passOver(unit, ititle)) {
    errorhead(kGetftitle);
    out(Line("READING ERROR WHILE SKIPPING").i(bad, 3).a("th LINE"));
    ierr = 2;
  } else if (readFreeTexts(unit, &title, 1, len) != RecRead::Ok) {
    errorhead(kGetftitle);
    out(Line("WHILE TRYING TO READ TITLE IN").i(ititle, 3).a("th LINE"));
    ierr = 1;
  } else {
    unitRewind(unit);
    if (setupmode::showsMenu(inter)) {
      submenuhead(kGetftitle);
      out(fileLine("Input file name:", fname));
      out(Line("Read title from header:").a(textTrim(title)));
      out(fileLine("INPUT FILE", fname, "IS REWOUND"));
      menutail();
    }
    return;
  }
  unitRewind(unit);
  out(Line("==> COULD NOT READ TITLE"));
  out(fileLine("IN INPUT FILE:", fname));
  out(Line("==> SETTING title =").a(textTrim(title)));
  out(fileLine("INPUT FILE", fname, "IS REWOUND"));
  errortail00();
}

void getfnamcol(int32_t& ierr, std::string* namfcol, int32_t nfcmax, int32_t nfcol,
                const std::string& fname, int32_t unit, int32_t iheader, int32_t inter) {
  // Never more names than the caller's table holds.
  const int32_t n = std::max<int32_t>(0, std::min(nfcol, nfcmax));
  ierr = 0;
  for (int32_t c = 1; c <= n; ++c) namfcol[c - 1] = readfile::defaultFileColName(c);
  // No column-name line (0 at the header set-up): said without a pause.
  if (iheader < 1) {
    submenuhead(kGetfnamcol);
    out(fileLine("Input file name  :", fname));
    out(Line("Column headers line nb =").i(iheader, 3));
    out(Line("==> NOT ATTEMPTING TO READ HEADERS"));
    out(Line("==> Headers set to defaults:"));
    if (inter == setupmode::kEdit) listNames(namfcol, n);
    menutail();
    return;
  }
  if (const int32_t bad = passOver(unit, iheader)) {
    errorhead(kGetfnamcol);
    out(Line("WHILE SKIPPING").i(bad, 3).a("th LINE"));
    ierr = 2;
  } else if (readFreeTexts(unit, namfcol, n, kReadNameLen) != RecRead::Ok) {
    errorhead(kGetfnamcol);
    out(Line("WHILE TRYING TO READ HEADERS IN").i(iheader, 3).a("th LINE"));
    ierr = 1;
  } else {
    unitRewind(unit);
    submenuhead(kGetfnamcol);
    if (inter == setupmode::kEdit) {
      out(fileLine("Input file name  :", fname));
      listNames(namfcol, n);
    }
    out(fileLine("INPUT FILE", fname, "IS REWOUND"));
    menutail();
    return;
  }
  unitRewind(unit);
  out(fileLine("IN FILE:", fname));
  out(fileLine("INPUT FILE", fname, "IS REWOUND"));
  errortail00();
}

namespace {

// The array columns the variables fill: a column beyond the caller's array
// is brought back to its last column (an error, ierr 2). Returns the
// highest column in use.
int32_t checkArrayColumns(int32_t nvar, int32_t ncolmax, int32_t& ierr) {
  int32_t ncolused = 0;
  for (int32_t v = 1; v <= nvar; ++v) {
    int32_t& jcol = readrealsetup.jcol[v - 1];
    if (jcol > ncolmax) {
      errorhead(kGetfreal);
      out(Line("         variable nb   =").i(v, 3));
      out(Line("array col nb to fill   =").i(jcol, 3));
      out(Line("max array col nb       =").i(ncolmax, 3));
      jcol = ncolmax;
      out(Line("==> RESET array col nb =").i(jcol, 3));
      out(Line("==> NEED TO GO BACK TO SETTINGS"));
      out(Line("==> AND READ THE FILE AGAIN"));
      errortail00();
      ierr = 2;
    }
    ncolused = std::max(ncolused, jcol);
  }
  return ncolused;
}

// What the pass over the data lines found.
struct DataPass {
  int32_t nread = 0;    // data lines read
  bool full = false;    // the array filled before the file ended
  bool failed = false;  // a header or data line could not be read (said)
};

// Passes over the header lines, then reads data lines into the caller's
// array (one record a line, column-major, ndatmax rows) until the file ends
// or the array is full.
DataPass readDataLines(float* rdat, int32_t ndatmax, int32_t ncolmax, int32_t nvar,
                       int32_t nfcol, int32_t unit) {
  Readrealsetup& b = readrealsetup;
  DataPass p;
  if (const int32_t bad = passOver(unit, int64_t{b.iskip} + 1)) {
    errorhead(kGetfreal);
    out(Line("WHILE READING").i(bad, 3).a("th HEADER LINE"));
    p.failed = true;
    return p;
  }
  p.full = true;
  for (int32_t i = 1; i <= ndatmax; ++i) {
    // One data record is one line: a short line is a read error.
    const RecRead r = readFreeReals(unit, b.rr, nfcol, true);
    if (r == RecRead::End) {
      p.full = false;
      break;
    }
    if (r == RecRead::Bad) {
      errorhead(kGetfreal);
      out(Line("WHILE READING").i(i, 3).a("th DATA LINE"));
      p.failed = true;
      p.full = false;
      break;
    }
    p.nread = i;
    // Only columns 1..ncolmax of the caller's array and file columns in use
    // are touched.
    for (int32_t v = 1; v <= nvar; ++v) {
      const int32_t jc = b.jcol[v - 1], jf = b.jfcol[v - 1];
      if (jc < 1 || jc > ncolmax || jf < 1 || jf > nfcol) continue;
      rdat[static_cast<size_t>(jc - 1) * static_cast<size_t>(ndatmax) + (i - 1)] = b.rr[jf - 1];
    }
  }
  return p;
}

// The summary of a file read in full: a count, or with a menu mode the
// file, its title and how much of the array was used.
void readSummary(const std::string& fname, const std::string& title, int32_t nvar, int32_t ndat,
                 int32_t ndatmax, int32_t ncolmax, int32_t ncolused, int32_t inter) {
  submenuhead(kGetfreal);
  if (!setupmode::showsMenu(inter)) {
    out(Line("Stored").i(nvar, 3).a("variables and").i(ndat, 3).a("lines"));
  } else {
    out(fileLine("Input file name:", fname));
    out(Line("Title:").a(textTrim(title)));
    out(Line("    Number of variable status"));
    out(Line("Could read up to:").i(kReadMaxVar, 3));
    out(Line("Actually read   :").i(nvar, 3));
    out(Line("        Array status             "));
    out(Line("Could read up to:").i(ndatmax, 5).a("lines"));
    out(Line("Actually read   :").i(ndat, 5).a("lines"));
    out(Line("Can use up to   :").i(ncolmax, 3).a("columns"));
    out(Line("Actually used   :").i(ncolused, 3).a("columns"));
  }
  out(fileLine("input file", fname, "closed"));
  menutail();
}

}  // namespace

void getfreal(int32_t& ierr, int32_t& ndat, int32_t& ncolused, float* rdat, int32_t ndatmax,
              int32_t ncolmax, const std::string& fname, int32_t unit, int32_t inter) {
  ierr = 0;
  const int32_t nvar = std::max<int32_t>(0, std::min(readrealsetup.nvar, kReadMaxVar));
  const int32_t nfcol = std::max<int32_t>(0, std::min(readrealsetup.nfcol, kReadMaxFileCol));
  ncolused = checkArrayColumns(nvar, ncolmax, ierr);

  std::string title(kTitleLen, ' ');
  int32_t ie = 0;
  getftitle1(ie, title, fname, unit, readrealsetup.ititle, setupmode::kEdit);

  const DataPass p = readDataLines(rdat, ndatmax, ncolmax, nvar, nfcol, unit);
  if (p.failed) {
    out(fileLine("IN FILE:", fname));
    ierr = 1;
    unitRewind(unit);
    out(fileLine("input file", fname, "rewound"));
    errortail00();
    return;
  }
  // A file of more lines than the array holds: said without a pause.
  if (p.full) {
    con::note(kGetfreal, {Line("The array size has been reached"),
                          Line("==> the data may not have been fully read")});
  }
  ndat = p.nread;
  unitClose(unit);
  readSummary(fname, title, nvar, ndat, ndatmax, ncolmax, ncolused, inter);
}

// The mapping of the caller's variables to columns of its array and of the
// input file, with its status display and editing dialogue.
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

const RoutineId kScol2var("scol2var", " 3.4", "2015-11-17");

constexpr int kTitleLen = 50;

// Everything one call works on, with the limits that keep every index
// inside its table.
struct Mapping {
  int32_t* jcola;
  int32_t* jfcola;
  std::string* namvara;
  int32_t& nvar;
  int32_t nvarmax;
  std::string* namrcol;
  int32_t& ncolused;
  int32_t ncolmax;
  const std::string& fname;
  int32_t unit;
  int32_t ialter;
  int32_t inter;
  int32_t limit = 0;  // variable limit: min(nvarmax, 99)
  bool open = false;
  int32_t ilist = 0;
  std::string title;

  // Variables that may be indexed (a count arriving unchecked is capped).
  int32_t nv() const { return std::max<int32_t>(0, std::min(nvar, limit)); }
  bool editable() const { return ialter >= 1 && ialter <= 4; }
  // Name of array column c, blank outside the caller's table.
  std::string arrayName(int32_t c) const {
    return c >= 1 && c <= ncolmax ? namrcol[c - 1] : std::string();
  }
  static std::string fileName(int32_t c) {
    return c >= 1 && c <= kReadMaxFileCol ? readrealsetup.namfcol[c - 1] : std::string();
  }
};

// Default mapping of variable i: file column min(i, 99), array column
// min(i, ncolmax), name "Variable.<i>".
void defaultVariable(int32_t i, int32_t& jcol, int32_t& jfcol, std::string& name,
                     const std::string& target, int32_t ncolmax) {
  jfcol = std::min(i, kReadMaxFileCol);
  jcol = std::min(i, ncolmax);
  name = readfile::fitTo(readfile::numberedName("Variable.", i), target);
}

void defaultCallerVariable(Mapping& m, int32_t i) {
  std::string& name = m.namvara[i - 1];
  defaultVariable(i, m.jcola[i - 1], m.jfcola[i - 1], name, name, m.ncolmax);
}

void defaultArrayNames(Mapping& m) {
  for (int32_t c = 1; c <= m.ncolmax; ++c)
    m.namrcol[c - 1] = readfile::fitTo(readfile::numberedName("Nodata.", c), m.namrcol[c - 1]);
}

void countWarning(bool error, const std::string& label, int32_t& count, int32_t limit) {
  if (error)
    errorhead(kScol2var);
  else
    warninghead(kScol2var);
  out(Line(label).i(count, 3).a("variables"));
  out(Line("Max nb of variables =").i(limit, 3));
  count = limit;
  out(Line("===> RESET nvar =").i(count, 3));
  if (error)
    errortail00();
  else
    warningtail00();
}

// The mapping the call works on, by the set-up mode: the caller's (its
// count checked), the stored one, or the defaults (caller's and stored).
void takeMapping(Mapping& m) {
  Readrealsetup& b = readrealsetup;
  const int32_t inter = m.inter;
  if (setupmode::checksCallers(inter)) {
    if (m.nvar > m.limit) countWarning(false, "Trying to set nvar =", m.nvar, m.limit);
  } else if (setupmode::takesStored(inter)) {
    if (b.nvar > m.limit) countWarning(true, "Currently set nvar =", b.nvar, m.limit);
    m.nvar = b.nvar;
    for (int32_t v = 1; v <= m.nv(); ++v) {
      m.jcola[v - 1] = b.jcol[v - 1];
      m.jfcola[v - 1] = b.jfcol[v - 1];
      m.namvara[v - 1] = readfile::fitTo(b.namvar[v - 1], m.namvara[v - 1]);
    }
  } else if (setupmode::resets(inter)) {
    submenuhead(kScol2var);
    out(Line("INITIALIZING VARIABLES<->COLUMNS"));
    m.nvar = 0;
    for (int32_t i = 1; i <= m.nvarmax; ++i) defaultCallerVariable(m, i);
    b.nvar = 0;
    for (int32_t i = 1; i <= kReadMaxVar; ++i) {
      std::string& name = b.namvar[i - 1];
      defaultVariable(i, b.jcol[i - 1], b.jfcol[i - 1], name, std::string(kReadNameLen, ' '),
                      m.ncolmax);
    }
    m.ncolused = 0;
    defaultArrayNames(m);
  } else {
    int32_t ie = 0;
    cinvin(inter, setupmode::kEdit, setupmode::kReset, kScol2var.name, "inter", ie);
  }
}

// The title of the file, read in the modes that show the menu; a file that
// is not open gets "Untitled".
void takeTitle(Mapping& m, int32_t& ierr) {
  m.title = std::string(kTitleLen, ' ');
  if (m.open) {
    int32_t ie = 0;
    getftitle1(ie, m.title, m.fname, m.unit, readrealsetup.ititle, setupmode::kStore);
    if (ie != 0) ierr = 1;
    return;
  }
  m.title = textFit("Untitled", kTitleLen);
  // Only menu modes come here: a reset is mode 4.
  if (setupmode::resets(m.inter)) {
    submenuhead(kScol2var);
    out(Line("Input file not yet open"));
    out(Line("===> initializing title =").a(m.title));
  } else {
    warninghead(kScol2var);
    out(Line("Input file is not opened"));
    out(Line("===> cannot read title"));
    out(Line("setting title =").a(m.title));
    warningtail00();
  }
}

// Warning of a column number outside its range: the four lines, the
// column reset in between.
void columnWarning(const char* const labels[4], int32_t v, int32_t& col, int32_t top,
                   int32_t reset) {
  warninghead(kScol2var);
  out(Line(labels[0]).i(v, 3));
  out(Line(labels[1]).i(col, 3));
  out(Line(labels[2]).i(top, 3));
  col = reset;
  out(Line(labels[3]).i(col, 3));
  warningtail00();
}

const char* const kFileColLabels[4] = {"            variable nb =", "    file col nb to read =",
                                       "max file col nb to read =", "====> RESET file col nb ="};
const char* const kArrayColLabels[4] = {
    "               variable nb =", "    array col nb to store  =", "max array col nb available =",
    "==> RESET array col nb ="};

// What follows from the mapping: the number of file columns to read and of
// array columns used (a column number out of its range reset with a
// warning), the file's column names (read from its header line, or the
// defaults), and each used array column named after its file column.
void derive(Mapping& m, int32_t& ierr) {
  Readrealsetup& b = readrealsetup;
  b.nfcol = 0;
  for (int32_t v = 1; v <= m.nv(); ++v) {
    int32_t& jf = m.jfcola[v - 1];
    // A column below 1 would address no name: it is reset like one above.
    if (jf > kReadMaxFileCol || jf < 1) columnWarning(kFileColLabels, v, jf, kReadMaxFileCol, 1);
    b.nfcol = std::max(b.nfcol, jf);
  }
  m.ncolused = 0;
  for (int32_t v = 1; v <= m.nv(); ++v) {
    int32_t& jc = m.jcola[v - 1];
    if (jc > m.ncolmax) columnWarning(kArrayColLabels, v, jc, m.ncolmax, m.ncolmax);
    if (jc < 1 && m.ncolmax >= 1) columnWarning(kArrayColLabels, v, jc, m.ncolmax, 1);
    m.ncolused = std::max(m.ncolused, jc);
  }

  bool defaults = !m.open;
  if (m.open) {
    int32_t ie = 0;
    getfnamcol(ie, b.namfcol, kReadMaxFileCol, b.nfcol, m.fname, m.unit, b.iheader,
               setupmode::kEdit);
    if (ie != 0) {
      errorhead(kScol2var);
      out(Line("COULD NOT READ COLUMN HEADERS"));
      out(fileLine("IN FILE:", m.fname));
      out(Line("===> setting default header"));
      errortail00();
      ierr = 1;
      defaults = true;
    }
  } else if (setupmode::resets(m.inter)) {
    submenuhead(kScol2var);
    out(Line("Input file not yet open"));
    out(Line("===> initializing header"));
  } else {
    warninghead(kScol2var);
    out(Line("Input file is not opened"));
    out(Line("===> cannot read header"));
    out(Line("===> setting default header"));
    warningtail00();
  }
  if (defaults)
    for (int32_t c = 1; c <= b.nfcol; ++c) b.namfcol[c - 1] = readfile::defaultFileColName(c);

  defaultArrayNames(m);
  for (int32_t v = 1; v <= m.nv(); ++v) {
    const int32_t jc = m.jcola[v - 1];
    if (jc >= 1 && jc <= m.ncolmax)
      m.namrcol[jc - 1] = readfile::fitTo(Mapping::fileName(m.jfcola[v - 1]), m.namrcol[jc - 1]);
  }
}

const char* const kStatusHead[] = {"        PROGRAM            <-->  INPUT FILE",
                                   "-------------------------------------------",
                                   "VARIABLE <--> ARRAY COLUMN <--> FILE COLUMN",
                                   "RECORD   <--> ARRAY LINE   <--> FILE LINE",
                                   " CAN ALTER THE COLUMN CORRESPONDANCE ONLY ",
                                   "-------------------------------------------",
                                   "    Input file status"};
const char* const kArrayTableHead[] = {
    "|-----------------------------------------|", "|               ARRAY STATUS              |",
    "|-----------------------------------------|", "|  ARRAY col  |                           |",
    "|-------------|---------------------------|", "|nb|   name   |                           |",
    "|--|----------|---------------------------|"};
const char* const kCorrTableHead[] = {
    "|-----------------------------------------|", "|          CORRESPONDANCE STATUS          |",
    "|-----------------------------------------|", "|   VARIABLE  |  ARRAY col  |  FILE col   |",
    "|-------------|-------------|-------------|", "|nb|   name   |nb|   name   |nb|   name   |",
    "|--|----------|--|----------|--|----------|"};

// The status display, the body of the menu.
void statusBody(const Mapping& m) {
  const Readrealsetup& b = readrealsetup;
  for (const char* t : kStatusHead) out(Line(t));
  out(fileLine("Input file name:", m.fname));
  out(Line("Title:").a(textTrim(m.title)));
  out(Line("    Number of variable status"));
  out(Line("Could read up to     :").i(m.limit, 3));
  out(Line("Planning to read     :").i(m.nvar, 3));
  out(Line("    Number of array columns status"));
  out(Line("Can use up to        :").i(m.ncolmax, 3));
  out(Line("Planning to use up to:").i(m.ncolused, 3));
  out(Line("    Number of input file columns status"));
  out(Line("Can read up to       :").i(kReadMaxFileCol, 3));
  out(Line("Planning to read     :").i(b.nfcol, 3));
  out(Line("    Listing type"));
  out(Line("ilist                :").i(m.ilist, 3));
  if (m.ilist == 1) {
    for (const char* t : kArrayTableHead) out(Line(t));
    for (int32_t c = 1; c <= m.ncolmax; ++c)
      out(Line("|" + fld::I(c, 2) + "|" + fld::A(m.namrcol[c - 1], 10) + "|"));
  }
  for (const char* t : kCorrTableHead) out(Line(t));
  for (int32_t v = 1; v <= m.nv(); ++v) {
    const int32_t jc = m.jcola[v - 1], jf = m.jfcola[v - 1];
    std::string row = "|" + fld::I(v, 2) + "|" + fld::A(m.namvara[v - 1], 10) + "|" +
                      fld::I(jc, 2) + "|" + fld::A(m.arrayName(jc), 10) + "|" + fld::I(jf, 2) +
                      "|" + fld::A(Mapping::fileName(jf), 10) + "|";
    if (m.editable()) row += fld::I(v, 2);
    out(Line(row));
  }
  if (m.editable()) {
    out(Line("------------------------------------------- |"));
    out(Line("Command to modify correspondance <----------+"));
  } else {
    con::writeRule();
  }
  if (m.ialter == 4) out(Line("Change nb of variables to read...200"));
  out(Line("Change listing type .............300"));
  out(Line("SET UP IS OK, EXIT AND PROCEED ...99"));
}

// The status display and the menu; returns the answer.
int32_t statusMenu(const Mapping& m) {
  return con::menu(kScol2var, [&m] { statusBody(m); }, con::MenuEnd{{}});
}

void editVariable(Mapping& m, int32_t v) {
  int32_t& jc = m.jcola[v - 1];
  int32_t& jf = m.jfcola[v - 1];
  std::string& name = m.namvara[v - 1];
  out(Line("Modifying correspondance"));
  out(Line(" Variable name  =").a(name));
  out(Line(" Array col nb   =").i(jc, 3));
  out(Line(" Array col name =").a(m.arrayName(jc)));
  out(Line(" File col nb    =").i(jf, 3));
  out(Line(" File col name  =").a(Mapping::fileName(jf)));
  int ie = 0;
  // A name of no fixed length takes the answer whole.
  const int namelen = name.empty() ? kAnswerBufferLen : static_cast<int>(name.size());
  if (m.ialter >= 3) inchardef(name, namelen, "New variable name", name, ie);
  if (m.ialter >= 2 && m.ncolmax >= 1)
    inintegvindef(jc, kMappingRangedUpTo.arrayColumn.upTo(m.ncolmax), jc, ie);
  inintegvindef(jf, kMappingRanged.fileColumn, jf, ie);
}

}  // namespace

void scol2var2(int32_t& ierr, int32_t* jcola, int32_t* jfcola, std::string* namvara, int32_t& nvar,
               int32_t nvarmax, std::string* namrcol, int32_t& ncolused, int32_t ncolmax,
               const std::string& fname, int32_t unit, int32_t ialter, int32_t inter) {
  Mapping m{jcola,
            jfcola,
            namvara,
            nvar,
            nvarmax,
            namrcol,
            ncolused,
            ncolmax,
            fname,
            unit,
            ialter,
            inter,
            std::max<int32_t>(0, std::min(nvarmax, kReadMaxVar)),
            false,
            0,
            std::string()};
  ierr = 0;
  m.ilist = 0;
  takeMapping(m);
  m.open = unitIsConnected(unit);
  const bool even = setupmode::showsMenu(inter);
  if (even) takeTitle(m, ierr);
  for (;;) {
    derive(m, ierr);
    if (!even) break;
    const int32_t choice = statusMenu(m);
    // 99 always ends the dialogue, also when there are 99 variables.
    if (choice == 99) break;
    if (choice == 200 && ialter == 4) {
      const int32_t former = nvar;
      int ie = 0;
      inintegvindef(nvar, kMappingRangedUpTo.variables.upTo(m.limit), nvar, ie);
      for (int32_t i = std::max<int32_t>(former, 1); i <= nvar; ++i) defaultCallerVariable(m, i);
    } else if (m.editable() && choice >= 1 && choice <= m.nv()) {
      editVariable(m, choice);
    } else if (choice == 300) {
      int ie = 0;
      inintegvindef(m.ilist, kMappingRanged.listing, m.ilist, ie);
    }
  }
  Readrealsetup& b = readrealsetup;
  b.nvar = m.nv();
  for (int32_t v = 1; v <= m.nv(); ++v) {
    b.jcol[v - 1] = jcola[v - 1];
    b.jfcol[v - 1] = jfcola[v - 1];
    b.namvar[v - 1] = textFit(namvara[v - 1], kReadNameLen);
  }
}

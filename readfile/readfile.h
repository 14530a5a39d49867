// The column-data file reader: numeric columns of a text file with dataless
// header lines, an optional title line and an optional line of column names,
// read into a two-dimensional array of the caller.
//
// Texts that the routines fill for the caller (the title, the variable names
// and the array column names) have the caller's fixed length: the length of
// the string on entry. A name or title written into it is cut or padded with
// blanks to that length; a string that is empty on entry takes the text
// whole. File names are never cut.
//
// The caller's data array `rdat` holds `ndatmax` rows and `ncolmax` columns,
// column by column: row i (from 1) of column j (from 1) is
// rdat[(j-1)*ndatmax + (i-1)]. Nothing outside rows 1..ndatmax and columns
// 1..ncolmax is ever written.
#pragma once

#include <cstdint>
#include <string>

#include "readfile/readrealsetup.h"

// One read of a column-data file, from opening it to reading its data.
//   ierr      out: 0 data were read; 1 the call ended without data
//   title     out: the data set's title, "Untitled" when none is read
//   fname     in/out: the file name (the opener returns the chosen path)
//   fexpl     explanation shown by the opener
//   unit      unit on which the file is opened
//   nldisp, iskip, ititle, iheader   in/out: the header geometry
//   jcola, jfcola, namvara (nvarmax entries), nvar   in/out: the mapping
//   rdat      out: the data; namrcol (ncolmax entries) out: array column names
//   ndat, ncolused   out: records stored, highest array column used
//   ialter    alteration level of the mapping dialogue (0 to 4)
//   inter     set-up mode (0 to 5)
void readreal6(int32_t& ierr, std::string& title, std::string& fname, const std::string& fexpl,
               int32_t unit, int32_t& nldisp, int32_t& iskip, int32_t& ititle, int32_t& iheader,
               int32_t* jcola, int32_t* jfcola, std::string* namvara, int32_t& nvar,
               int32_t nvarmax, float* rdat, std::string* namrcol, int32_t& ndat, int32_t& ncolused,
               int32_t ndatmax, int32_t ncolmax, int32_t ialter, int32_t inter);

// Header set-up: the dialogue over the four header values, which it stores
// in the block. `ierr` is set only by the header display (0 success, 1 read
// error or end of file) and left as it was when no display runs.
void sfheader1(int32_t& ierr, int32_t& nldisp, int32_t& iskip, int32_t& ititle, int32_t& iheader,
               const std::string& fname, int32_t unit, int32_t inter);
// Header display: shows the first `nldisp` lines of the open file, each with
// the role the geometry gives it, and rewinds the file.
void showfhead1(int32_t& ierr, const std::string& fname, int32_t unit, int32_t nldisp,
                int32_t iskip, int32_t ititle, int32_t iheader);

// Title reader: the title line `ititle` of the open file into `title`
// (ierr 0 read or no title line, 1 title line unreadable, 2 a line before
// it unreadable). The box is shown for an even listing mode `inter`.
void getftitle1(int32_t& ierr, std::string& title, const std::string& fname, int32_t unit,
                int32_t ititle, int32_t inter);
// Column-name reader: names of file columns 1..nfcol from line `iheader`
// (defaults "File.col.<n>" where the file gives none). `namfcol` holds
// `nfcmax` names of 11 characters. Names are listed for `inter` 0.
void getfnamcol(int32_t& ierr, std::string* namfcol, int32_t nfcmax, int32_t nfcol,
                const std::string& fname, int32_t unit, int32_t iheader, int32_t inter);
// Data reader: passes over the dataless lines and reads the data records by
// the mapping of the block (ierr 0; 1 a line unreadable; 2 an array column
// above ncolmax was lowered and reading went on). Closes the file after a
// complete read, rewinds it after a failure.
void getfreal(int32_t& ierr, int32_t& ndat, int32_t& ncolused, float* rdat, int32_t ndatmax,
              int32_t ncolmax, const std::string& fname, int32_t unit, int32_t inter);

// Mapping dialogue: variables to array columns and file columns, as far as
// the alteration level `ialter` allows (0 nothing, 1 file columns, 2 also
// array columns, 3 also names, 4 also the number of variables).
void scol2var2(int32_t& ierr, int32_t* jcola, int32_t* jfcola, std::string* namvara, int32_t& nvar,
               int32_t nvarmax, std::string* namrcol, int32_t& ncolused, int32_t ncolmax,
               const std::string& fname, int32_t unit, int32_t ialter, int32_t inter);

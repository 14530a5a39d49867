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
//
// Each part has its own header, included here:
//   readfile/readreal.h    readreal6, the whole read (readfile/readreal.cpp)
//   readfile/header.h      sfheader1, showfhead1 (readfile/header.cpp)
//   readfile/filelines.h   getftitle1, getfnamcol, getfreal (readfile/filelines.cpp)
//   readfile/mapping.h     scol2var2 (readfile/mapping.cpp)
//   readfile/readrealsetup.h  the reader's set-up block (readfile/readrealsetup.cpp)
#pragma once

#include "readfile/filelines.h"
#include "readfile/header.h"
#include "readfile/mapping.h"
#include "readfile/readreal.h"
#include "readfile/readrealsetup.h"

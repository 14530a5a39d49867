// The set-up block of the column-data reader: the header geometry, the
// variable-to-column mapping, the names of the variables and file columns,
// and the values of the data record being read. One instance for the run,
// zero-filled at start and touched only by the column-data reader.
#pragma once

#include <cstdint>
#include <string>

// Variables, file columns and the length of the stored names.
constexpr int kReadMaxVar = 99;
constexpr int kReadMaxFileCol = 99;
constexpr int kReadNameLen = 11;

struct Readrealsetup {
  int32_t nldisp = 0;   // file lines the header display shows
  int32_t iskip = 0;    // dataless header lines
  int32_t ititle = 0;   // title line number, 0 = none
  int32_t iheader = 0;  // column-name line number, 0 = none
  // Element v-1 belongs to variable v.
  int32_t jcol[kReadMaxVar] = {};        // array column receiving variable v
  int32_t jfcol[kReadMaxVar] = {};       // file column feeding variable v
  int32_t nvar = 0;                      // variables in use
  int32_t nfcol = 0;                     // values taken from each data record
  float rr[kReadMaxFileCol] = {};        // the current data record, by file column
  std::string namvar[kReadMaxVar];       // variable names (11 characters once set)
  std::string namfcol[kReadMaxFileCol];  // file column names (11 characters once set)
};

extern Readrealsetup readrealsetup;

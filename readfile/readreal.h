// The entry point of the column-data reader, which runs the other parts in
// turn and offers the recovery menu after every failure.
// The conventions for the caller's texts and data array are in
// readfile/readfile.h.
#pragma once

#include <cstdint>
#include <string>

// `ierr` of a call that the user left at the read menu (its 99), or that a
// command file left by naming no file it could open (RETURN after a name
// refused): without data as with 1, by the answers' own choice.
constexpr int32_t kReadLeft = 2;

// One read of a column-data file, from opening it to reading its data.
//   ierr      out: 0 data were read; 1 the call ended without data;
//             kReadLeft (2) the answers left it without reading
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

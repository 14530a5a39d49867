// The title, column-name and data lines of a column-data file.
// The conventions for the caller's texts and data array are in
// readfile/readfile.h.
#pragma once

#include <cstdint>
#include <string>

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

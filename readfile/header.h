// The header of a column-data file: the set-up of its geometry (lines
// skipped, title line, column-name line) and the display of its first lines.
// The conventions for the caller's texts and data array are in
// readfile/readfile.h.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "console/prompts.h"

// Header set-up: the dialogue over the four header values, which it stores
// in the block. `ierr` is set only by the header display (0 success, 1 read
// error or end of file) and left as it was when no display runs.
void sfheader1(int32_t& ierr, int32_t& nldisp, int32_t& iskip, int32_t& ititle, int32_t& iheader,
               const std::string& fname, int32_t unit, int32_t inter);
// The number of dataless lines, a count from 0 (asked with incountdef: a
// negative answer refused without a pause, the count in effect kept, and
// the next answer the menu's). A negative count would read the title line
// as data and leave the line-number questions without an answer to take.
inline constexpr Ranged<int32_t> kDatalessLines{"Number of dataless lines to skip", 0,
                                                std::numeric_limits<int32_t>::max()};
// Its questions whose answers have a range: the line the title is read
// from and the line the column names are read from, each a dataless line
// (up to their number in effect, at least 0) or 0 for none.
struct HeaderRangedUpTo {
  RangedUpTo<int32_t> titleLine, namesLine;
};
inline constexpr HeaderRangedUpTo kHeaderRangedUpTo{{"line number to read title from", 0},
                                                    {"line number to read column headers from", 0}};
// Header display: shows the first `nldisp` lines of the open file, each with
// the role the geometry gives it, and rewinds the file.
void showfhead1(int32_t& ierr, const std::string& fname, int32_t unit, int32_t nldisp,
                int32_t iskip, int32_t ititle, int32_t iheader);

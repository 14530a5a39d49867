// The mapping of the caller's variables to columns of its array and of the
// input file, with its status display and editing dialogue.
// The conventions for the caller's texts and data array are in
// readfile/readfile.h.
#pragma once

#include <cstdint>
#include <string>

#include "console/prompts.h"
#include "readfile/readrealsetup.h"

// Mapping dialogue: variables to array columns and file columns, as far as
// the alteration level `ialter` allows (0 nothing, 1 file columns, 2 also
// array columns, 3 also names, 4 also the number of variables).
void scol2var2(int32_t& ierr, int32_t* jcola, int32_t* jfcola, std::string* namvara, int32_t& nvar,
               int32_t nvarmax, std::string* namrcol, int32_t& ncolused, int32_t ncolmax,
               const std::string& fname, int32_t unit, int32_t ialter, int32_t inter);
// The questions of the dialogue whose answers have a fixed range: a
// variable's file column and whether the array status is shown.
struct MappingRangedQuestions {
  Ranged<int32_t> fileColumn, listing;
};
inline constexpr MappingRangedQuestions kMappingRanged{{"New file column nb", 1, kReadMaxFileCol},
                                                       {"Show array status ? (0/1)", 0, 1}};
// Those whose range ends at a value of the call: a variable's array column
// (up to the caller's columns) and the number of variables (up to the
// variables the caller and the block hold).
struct MappingRangedUpTo {
  RangedUpTo<int32_t> arrayColumn, variables;
};
inline constexpr MappingRangedUpTo kMappingRangedUpTo{{"New array column nb", 1},
                                                      {"total nb of variables to store", 0}};

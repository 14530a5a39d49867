// Small pieces shared by the routines of the column-data reader.
#pragma once

#include <cstdint>
#include <string>

#include "console/fields.h"

namespace readfile {

// The text in the caller's fixed length: the length of `target` (a target
// that is empty takes the text whole).
std::string fitTo(const std::string& text, const std::string& target);
// `prefix` followed by n without blanks, in at most two digits (a larger
// number is reported and written as 99).
std::string numberedName(const std::string& prefix, int32_t n);
// The default name of file column n, 11 characters: "File.col.<n>".
std::string defaultFileColName(int32_t n);
// The line "<lead> <name> <what>", the name without surrounding blanks (no
// <what> when it is empty).
Line fileLine(const std::string& lead, const std::string& fname, const std::string& what = "");

}  // namespace readfile

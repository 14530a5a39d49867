// Small pieces shared by the routines of the column-data reader.
#pragma once

#include <cstdint>
#include <string>

#include "console/fields.h"

namespace readfile {

// Writes one line on the standard output unit.
void out(const Line& line);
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
bool even(int32_t inter);
// The "your choice" prompt of a menu, with its default.
int32_t askChoice(int32_t def);

}  // namespace readfile

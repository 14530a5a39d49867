// Console pieces of the catalogue routines that are their own: the count
// and flag lines of their menus and summaries, the name field of a file,
// the closing lines of the reader's and the writer's menus and their help
// box. Lines and rules are written through the console kit (console/conout).
#pragma once

#include <cstdint>
#include <string>

#include "console/conout.h"
#include "console/fields.h"

namespace catio {

// label, one blank, an integer in 6 columns [, one blank, trailing text].
Line countLine(const std::string& label, int64_t v, const std::string& trailing = "");
void count(const std::string& label, int64_t v, const std::string& trailing = "");
// label, one blank, T or F.
void flag(const std::string& label, bool b);
// A name shown in its 40-character field.
std::string name40(const std::string& s);
// The close of the reader's and the writer's menus: the help and exit
// lines, the menu tail; the body only at the higher output level.
con::MenuEnd menuEnd();
// The help box of the reader and the writer (after its banner).
void formatHelp();

}  // namespace catio

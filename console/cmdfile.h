// Command files: a text file of answers that replaces the keyboard as the
// standard input, so that a run can be replayed. Replies to warnings and
// errors still come from the keyboard (the error input unit).
#pragma once

#include <cstdint>
#include <string>

#include "console/opener.h"

// The command-file menu: 5001 starts a command file, 5002 ends it and goes
// on, 5003 ends it and gives back 9999 (end of run), 99 leaves. `fname`
// receives the command file's name (at the keyboard the full path chosen).
// `inter` is the opening mode of the command file (openmode::, opener.h);
// openmode::kGiven also ends the run on an answer that is not on the menu.
void altsio(int32_t iunit, std::string& fname, int32_t& irep, int32_t inter);
// Opens `fname` on `iunit` (file opener mode `inter`) and makes it the
// standard input. Nothing changes when the opener gives up.
void beginaltsi(int32_t iunit, std::string& fname, int32_t inter);
// Closes unit `iunit` and makes the keyboard the standard input again.
void endaltsi(int32_t iunit, const std::string& fname, int32_t inter);

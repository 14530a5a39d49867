// Texts of the curve set-ups (their console lines, menus and set-up modes
// come from console/conout.h and console/setupmode.h).
#pragma once

#include <string>

namespace curvio {

// The text cut or padded with blanks to len characters.
std::string fit(const std::string& s, size_t len);

}  // namespace curvio

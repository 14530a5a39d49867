// The screen driver's texts: single bytes in the Mac OS Roman character
// set, turned into UTF-8 for the window title and for Cairo.
#pragma once

#include <cstddef>
#include <string>

namespace xc {

// Mac OS Roman bytes as valid UTF-8 (control bytes become '?').
std::string macRomanToUtf8(const char* bytes, size_t n);

}  // namespace xc

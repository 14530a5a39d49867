// The texts of a store entry as strings, for the tests that check them.
// Only tests include this header.
#pragma once

#include <cstdint>
#include <string>

#include "catalogue/store.h"

// The texts of entry i (from 0) as strings of their fixed lengths.
inline std::string fpsDate(int32_t i) { return std::string(fpsblk.cdate1[i], 10); }
inline std::string fpsTime(int32_t i) { return std::string(fpsblk.ctime1[i], 5); }
inline std::string fpsLabel(int32_t i) { return std::string(fpsblk.fpslabel[i], 16); }

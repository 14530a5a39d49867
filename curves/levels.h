// The level parameter of a curve family: the block that holds its values
// (one value per curve) and the set-up that edits them.
#pragma once

#include <cstdint>
#include <string>

// Level parameters. Texts start as zero bytes, like every other field.
struct Plevblock {
  float levi = 0.0f;  // initial level value
  float levf = 0.0f;  // final level value
  float levd = 0.0f;  // increment between levels (may be negative)
  int32_t nlev = 0;   // number of level curves
  std::string levname = std::string(5, '\0');
  std::string levdesc = std::string(51, '\0');
  std::string levnamedesc = std::string(56, '\0');
};

extern Plevblock plevblock;

// Level parameters. itype: 0, 1 increment from the number of levels; 2 number
// from the increment, increment refitted; 3 number from the increment,
// increment kept; 4 single level. The caller's name length is levname.size().
void sclevel2(float& levi, float& levf, float& levd, int32_t& nlev, int32_t& itype,
              std::string& levname, int32_t inter);

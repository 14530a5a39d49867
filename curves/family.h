// A family of curves: up to four fixed parameters, one level parameter that
// takes one value per curve, and the running point that samples each curve;
// with the set-up that shows and edits all three.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t kMaxParFix = 4;  // largest number of fixed parameters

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

// Fixed parameters (types: 0 name only, 1 real, 2 integer, 3 text).
struct Pfixblock {
  float pfix[kMaxParFix] = {};
  int32_t nparfix = 0;
  std::string pfixname[kMaxParFix] = {std::string(5, '\0'), std::string(5, '\0'),
                                      std::string(5, '\0'), std::string(5, '\0')};
  std::string pfixvalue[kMaxParFix] = {std::string(12, '\0'), std::string(12, '\0'),
                                       std::string(12, '\0'), std::string(12, '\0')};
  std::string pfixinfo[kMaxParFix] = {std::string(17, '\0'), std::string(17, '\0'),
                                      std::string(17, '\0'), std::string(17, '\0')};
  int32_t ipfix[kMaxParFix] = {};
  int32_t ipfixtype[kMaxParFix] = {};
};

extern Plevblock plevblock;
extern Pfixblock pfixblock;

// Curve-family set-up: 4, 5 initialise the three groups (4 then shows the
// menu); 6 prints the summary; other even modes show the menu; other odd
// modes do nothing.
void scall(int32_t inter);

// Level parameters. itype: 0, 1 increment from the number of levels; 2 number
// from the increment, increment refitted; 3 number from the increment,
// increment kept; 4 single level. The caller's name length is levname.size().
void sclevel2(float& levi, float& levf, float& levd, int32_t& nlev, int32_t& itype,
              std::string& levname, int32_t inter);

// Number of fixed parameters in use (0..4).
void scparfixnb(int32_t& nparfixa, int32_t inter);
// One fixed parameter in slot ifix1 (1..nparfix). Texts keep the caller's
// lengths.
void scparfix1(std::string& pfixnamea, int32_t& ipfixtypea, float& pfixa, int32_t& ipfixa,
               std::string& pfixvaluea, int32_t& ifix1, int32_t inter);

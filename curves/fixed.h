// The fixed parameters of a curve family (up to four, each a name with a
// real, integer or text value): their block and their set-ups.
#pragma once

#include <cstdint>
#include <string>

#include "console/prompts.h"

constexpr int32_t kMaxParFix = 4;  // largest number of fixed parameters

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

extern Pfixblock pfixblock;

// Number of fixed parameters in use (0..4).
void scparfixnb(int32_t& nparfixa, int32_t inter);
// One fixed parameter in slot ifix1 (1..nparfix). Texts keep the caller's
// lengths.
void scparfix1(std::string& pfixnamea, int32_t& ipfixtypea, float& pfixa, int32_t& ipfixa,
               std::string& pfixvaluea, int32_t& ifix1, int32_t inter);
// The questions of their menus whose answers have a fixed range: the number
// of fixed parameters and a parameter's type.
struct FixedRangedQuestions {
  Ranged<int32_t> count, type;
};
inline constexpr FixedRangedQuestions kFixedRanged{{"nb of fixed parameters", 1, kMaxParFix},
                                                   {"your choice", 0, 3}};

// The running point: one real parameter that runs from an initial to a final
// value over a number of points, through which every computed curve is
// sampled; and the two curve buffers that drawers fill before drawing.
//
// A drawer's cycle: optionally scptnam (mode 1); scptnp with the wanted count
// (mode 1, capped to 1..mp and written back); scptif with the bounds
// (mode 1); scptend with type 1 or 101 (mode 1). Then it steps ptblock.ipt
// over 1..np itself, sets ptblock.pt, fills element ipt of a buffer, and
// draws the np points with usline.
#pragma once

#include <cstdint>
#include <string>

#include "console/prompts.h"

// Capacity of each curve buffer and the largest number of running points.
constexpr int32_t mp = 1000;

struct Ptblock {
  float pt = 0.0f;     // current value (written by the stepping drawer)
  float pti = 0.0f;    // initial value
  float ptf = 0.0f;    // final value
  float ptd = 0.0f;    // increment
  float rnp = 0.0f;    // number of points, as a real
  float rnseg = 0.0f;  // number of segments, np - 1, as a real
  int32_t np = 0;      // number of points, 1..mp once set
  int32_t ipt = 0;     // current index (written by the stepping drawer)
  std::string ptname = std::string(5, '\0');       // name, 5 characters
  std::string ptdesc = std::string(51, '\0');      // " init = " .. " final = " .. " inc = " ..
  std::string ptnamedesc = std::string(56, '\0');  // trimmed name followed by ptdesc
};

extern Ptblock ptblock;

// Two-dimensional curve buffer. Its layout, xp then yp, is also that of a
// 1000 x 2 array stored column by column.
struct Cc2dbuff {
  float xp[mp] = {};
  float yp[mp] = {};
};

// Three-dimensional curve buffer (typically unit-vector components).
struct Cc3dbuff {
  float xe[mp] = {};
  float ye[mp] = {};
  float ze[mp] = {};
};

extern Cc2dbuff cc2dbuff;
extern Cc3dbuff cc3dbuff;

// Set-ups of the running point (set-up mode convention; no mode is
// rejected; the value in effect is written back and stored in every mode).
void scptnp(int32_t& np, int32_t inter);
// Its menu's one ranged question: the number of points.
inline constexpr Ranged<int32_t> kRunPointCount{"nb of pts per curve", 1, mp};
void scptif(float& pti, float& ptf, int32_t inter);
void scptd(float& ptd, int32_t inter);
// The caller's text length is name.size(); the first 5 characters are stored.
void scptnam(std::string& name, int32_t inter);
// Completion: 0, 1 increment from the count; 2 count from the increment,
// increment refitted to end on ptf; 3 count from the increment, increment
// kept. itype + 100: the same without rebuilding ptdesc and ptnamedesc.
// Returns only with a consistent block (the curve-family set-up opens on a
// failure).
void scptend(int32_t itype, int32_t inter);

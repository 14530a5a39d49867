// The beach-ball command: one stereonet per focal mechanism, both nodal
// planes as great circles and the P, B and T axes as symbols, 20 nets to a
// page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// An array of fixed-length texts stored back to back (such as the
// catalogue's 16-character event labels).
struct FixedTexts {
  const char* data = nullptr;
  size_t len = 0;
  FixedTexts(const char* d, size_t l) : data(d), len(l) {}
  template <size_t L>
  FixedTexts(const char (*rows)[L]) : data(rows[0]), len(L) {}
  // Text i, counted from 0, in full.
  std::string operator[](int32_t i) const {
    return std::string(data + static_cast<size_t>(i) * len, len);
  }
};

// The command's own settings, kept from one call to the next.
struct Bbsettings {
  std::string bbplotname;  // plot file name (the path opened comes back into it)
  int32_t ipbtsymb[3][2] = {};  // per axis P, B, T: standard and alternate symbol
  float bbscale[6] = {};   // user-to-cm transform of the first net of a page
  float axsymbsize = 0.0f; // axis symbol size, cm
};

extern Bbsettings bbsettings;

// Strike, dip and rake of nodal planes 1 and 2 (degrees when iangunit is 1,
// otherwise radians), the label of each mechanism, the capacity nmax of the
// arrays, the number ndata of mechanisms, the subplot of the nets and the
// set-up mode: 4 and 5 reset the settings; any other mode runs the menu.
void fpsbchbll(const float* azd1, const float* dipd1, const float* rakd1, const float* azd2,
               const float* dipd2, const float* rakd2, const FixedTexts& label0, int32_t nmax,
               int32_t ndata, int32_t isub, int32_t iangunit, int32_t inter);

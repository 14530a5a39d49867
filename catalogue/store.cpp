#include "catalogue/store.h"

#include <cstring>

#include "console/fields.h"

Fpsblk fpsblk;

namespace {

void put(char* dst, const std::string& s) { std::memcpy(dst, s.data(), s.size()); }

}  // namespace

void fpsSetLabels(int32_t i) {
  char* d = fpsblk.cdate1[i];
  put(d, fld::I(fpsblk.iyear1[i], 4));
  d[4] = '-';
  put(d + 5, fld::I(fpsblk.imonth1[i], 2, 2));
  d[7] = '-';
  put(d + 8, fld::I(fpsblk.iday1[i], 2, 2));
  char* t = fpsblk.ctime1[i];
  put(t, fld::I(fpsblk.ihour1[i], 2, 2));
  t[2] = ':';
  put(t + 3, fld::I(fpsblk.imn1[i], 2, 2));
  char* l = fpsblk.fpslabel[i];
  std::memcpy(l, d, 10);
  l[10] = ' ';
  std::memcpy(l + 11, t, 5);
}

// The catalogue store and the date and time labels of its entries.
#include "catalogue/store.h"

#include <cstring>

#include "console/fields.h"

Fpsblk fpsblk;

void fpsSetLabels(int32_t i) {
  // The label is built once, "YYYY-MM-DD HH:MM", in a record kept between
  // calls (no allocation after the first), and the date and time are its
  // two parts.
  static std::string l;
  l.clear();
  fld::appendI(l, fpsblk.iyear1[i], 4);
  l += '-';
  fld::appendI(l, fpsblk.imonth1[i], 2, 2);
  l += '-';
  fld::appendI(l, fpsblk.iday1[i], 2, 2);
  l += ' ';
  fld::appendI(l, fpsblk.ihour1[i], 2, 2);
  l += ':';
  fld::appendI(l, fpsblk.imn1[i], 2, 2);
  std::memcpy(fpsblk.fpslabel[i], l.data(), 16);
  std::memcpy(fpsblk.cdate1[i], l.data(), 10);
  std::memcpy(fpsblk.ctime1[i], l.data() + 11, 5);
}

// The catalogue store and the date and time labels of its entries.
#include "catalogue/store.h"

#include <cstdint>
#include <cstring>

#include "console/digits.h"
#include "console/fields.h"
#include "console/platform_sys.h"

Fpsblk fpsblk;

namespace {

// The block is large (tens of MB) and its pages are first touched while a
// catalogue is read: large pages are asked for over it, so that the first
// touch costs a few faults instead of thousands. The contents are not changed
// (zero either way); where the request is refused, nothing else changes
// either.
bool adviseHugePages() {
  platformPreferLargePages(&fpsblk, sizeof fpsblk);
  return true;
}

const bool kAdvised = adviseHugePages();

}  // namespace

namespace {

inline bool inRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

void fpsSetLabels(int32_t i) {
  // The label "YYYY-MM-DD HH:MM" is built once, and the date and time are
  // its two parts.
  char l[16];
  const int32_t y = fpsblk.iyear1[i], mo = fpsblk.imonth1[i], d = fpsblk.iday1[i],
                h = fpsblk.ihour1[i], mn = fpsblk.imn1[i];
  if (inRange(y, 1000, 9999) && inRange(mo, 0, 99) && inRange(d, 0, 99) && inRange(h, 0, 99) &&
      inRange(mn, 0, 99)) {
    // Every field fills its columns with digits: written directly, as the
    // field writer would.
    digits::writePair(l, static_cast<unsigned>(y / 100));
    digits::writePair(l + 2, static_cast<unsigned>(y % 100));
    l[4] = '-';
    digits::writePair(l + 5, static_cast<unsigned>(mo));
    l[7] = '-';
    digits::writePair(l + 8, static_cast<unsigned>(d));
    l[10] = ' ';
    digits::writePair(l + 11, static_cast<unsigned>(h));
    l[13] = ':';
    digits::writePair(l + 14, static_cast<unsigned>(mn));
  } else {
    // Blanks, signs or asterisks: through the field writer, each field in
    // exactly its columns of the label.
    char* p = fld::putI(l, y, 4);
    *p++ = '-';
    p = fld::putI(p, mo, 2, 2);
    *p++ = '-';
    p = fld::putI(p, d, 2, 2);
    *p++ = ' ';
    p = fld::putI(p, h, 2, 2);
    *p++ = ':';
    fld::putI(p, mn, 2, 2);
  }
  std::memcpy(fpsblk.fpslabel[i], l, 16);
  std::memcpy(fpsblk.cdate1[i], l, 10);
  std::memcpy(fpsblk.ctime1[i], l + 11, 5);
}

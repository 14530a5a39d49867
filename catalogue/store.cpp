// The catalogue store and the date and time labels of its entries.
#include "catalogue/store.h"

#include <cstdint>
#include <cstring>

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

// Two digits of v (0 to 99).
inline void twoDigits(char* p, int32_t v) {
  p[0] = static_cast<char>('0' + v / 10);
  p[1] = static_cast<char>('0' + v % 10);
}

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
    twoDigits(l, y / 100);
    twoDigits(l + 2, y % 100);
    l[4] = '-';
    twoDigits(l + 5, mo);
    l[7] = '-';
    twoDigits(l + 8, d);
    l[10] = ' ';
    twoDigits(l + 11, h);
    l[13] = ':';
    twoDigits(l + 14, mn);
  } else {
    // Blanks, signs or asterisks: through the field writer, in a string kept
    // between calls (no allocation after the first).
    static std::string s;
    s.clear();
    fld::appendI(s, y, 4);
    s += '-';
    fld::appendI(s, mo, 2, 2);
    s += '-';
    fld::appendI(s, d, 2, 2);
    s += ' ';
    fld::appendI(s, h, 2, 2);
    s += ':';
    fld::appendI(s, mn, 2, 2);
    std::memcpy(l, s.data(), 16);
  }
  std::memcpy(fpsblk.fpslabel[i], l, 16);
  std::memcpy(fpsblk.cdate1[i], l, 10);
  std::memcpy(fpsblk.ctime1[i], l + 11, 5);
}

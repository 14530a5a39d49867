// The numbers of fixed columns: the checked readers of a 32-bit integer and
// a float.
#include "console/fieldscan.h"

#include <algorithm>

namespace fieldscan {

namespace {

// True when the field holds a digit or nothing but blanks: a sign or a
// decimal point alone is no number.
bool digitOrBlank(const char* p, int n) {
  bool blank = true;
  for (int k = 0; k < n; ++k) {
    if (p[k] >= '0' && p[k] <= '9') return true;
    if (p[k] != ' ') blank = false;
  }
  return blank;
}

}  // namespace

std::string columns(const std::string& rec, int col, int width) {
  std::string f(static_cast<size_t>(width), ' ');
  const size_t first = static_cast<size_t>(col - 1);
  if (first < rec.size()) {
    const size_t n = std::min(rec.size() - first, f.size());
    f.replace(0, n, rec, first, n);
  }
  return f;
}

bool readInt(const char* p, int n, int32_t& v) {
  bool neg = false;
  int64_t mant = 0;
  int scale = 0;
  if (!readNumber(p, n, false, 0, neg, mant, scale) || mant > 2147483647 || !digitOrBlank(p, n))
    return false;
  v = static_cast<int32_t>(neg ? -mant : mant);
  return true;
}

bool readReal(const char* p, int n, int dec, float& v) {
  bool neg = false;
  int64_t mant = 0;
  int scale = 0;
  if (!readNumber(p, n, true, dec, neg, mant, scale) || !digitOrBlank(p, n)) return false;
  v = toFloat(neg, mant, scale);
  return true;
}

}  // namespace fieldscan

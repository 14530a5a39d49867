/*
 * Builds expected fixed-point texts from printf's long decimal expansion. fixedField rounds that
 * digit string by hand and lays it out. computedWidth first picks the width and the number of
 * decimals, then hands them to fixedField.
 */
#include "tests/support/decimal_reference.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstring>

namespace decref {

std::string fixedField(double v, int w, int d) {
  char exact[1200];
  // Only the magnitude is expanded; the sign is put back on the finished text.
  std::snprintf(exact, sizeof exact, "%.200f", std::fabs(v));
  std::string s = exact;
  const size_t point = s.find('.');
  std::string digits = s.substr(0, point) + s.substr(point + 1, d);
  // A carry ripples through trailing 9s: 9.96 at d = 1 gives the digits 99 with a next digit of 6,
  // so 99 becomes 100, laid out as 10.0.
  if (s[point + 1 + d] >= '5') {
    int k = static_cast<int>(digits.size()) - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k < 0)
      digits.insert(digits.begin(), '1');
    else
      ++digits[k];
  }
  std::string ip = digits.substr(0, digits.size() - d);
  const std::string fp = digits.substr(digits.size() - d);
  // Strips leading zeros, so an integer part of all zeros becomes empty.
  ip.erase(0, std::min(ip.find_first_not_of('0'), ip.size()));
  const std::string sign = v < 0 ? "-" : "";
  std::string body = sign + ip + "." + fp;
  // 0.5 with w = 3 and d = 2 stays .50, because 0.50 would not fit.
  if (ip.empty() && (static_cast<int>(body.size()) + 1 <= w || d == 0)) body = sign + "0." + fp;
  if (static_cast<int>(body.size()) > w) return std::string(w, '*');
  return std::string(w - body.size(), ' ') + body;
}

namespace {

// The digits of the integer part of |x| (x finite), from printf.
int integerDigits(float x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", std::floor(std::fabs(static_cast<double>(x))));
  return static_cast<int>(std::strlen(buf));
}

}  // namespace

std::string computedWidth(float v, int ndec, int nmax) {
  // One unit of the last decimal in single precision, widened by 1e-7.
  float unit = 1.0f;
  for (int i = 0; i < ndec; ++i) unit *= 10.0f;
  // For example, 9.96f with ndec = 1 counts the digits of 9.96 + 0.1 = 10.06, which gives width 4
  // and matches the 10.0 it rounds to.
  const float widen = 1.0f / unit + 1e-7f;
  int nint, width;
  if (v + widen <= -1.0f) {
    nint = integerDigits(v - widen);
    width = nint + ndec + 2;
  } else if (v < 0.0f) {
    nint = 1;
    width = ndec + 3;
  } else if (v - widen < 1.0f) {
    nint = 1;
    width = ndec + 2;
  } else {
    nint = integerDigits(v + widen);
    width = nint + ndec + 1;
  }
  int decimals = ndec;
  if (width > nmax) {
    width = nmax;
    decimals = nmax - nint - 2;
  }
  if (decimals < 0) return std::string();
  return fixedField(v, width, decimals);
}

}  // namespace decref

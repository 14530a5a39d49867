// Text and integer lengths.
#include "console/lengths.h"

#include "console/digits.h"

void textlen(int& ifirst, int& ilast, const std::string& text) {
  int l = static_cast<int>(text.size());
  ifirst = 1;
  ilast = l;
  while (ifirst < ilast && text[ifirst - 1] == ' ') ++ifirst;
  while (ifirst < ilast && text[ilast - 1] == ' ') --ilast;
}

void integlen(int& n, int32_t iv) { n = (iv < 0 ? 1 : 0) + digits::count(digits::magnitude(iv)); }

std::string textFit(const std::string& s, int n) {
  if (n <= 0) return std::string();
  // A longer text is cut, not wrapped: textFit("abc", 2) gives "ab".
  if (static_cast<int>(s.size()) >= n) return s.substr(0, n);
  return s + std::string(n - s.size(), ' ');
}

std::string textTrim(const std::string& text) {
  int f, l;
  textlen(f, l, text);
  // An empty text gives 1 and 0 and so nothing; an all-blank text keeps one blank, as "  " gives 2
  // and 2.
  if (l < f) return std::string();
  return text.substr(f - 1, l - f + 1);
}

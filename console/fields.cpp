// Fixed-width fields (I, I.m, F, E, G, A, X) and the lines built from them.
#include "console/fields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/digits.h"

namespace fld {

namespace {

std::string padLeft(const std::string& s, int w) {
  if (w <= 0) return std::string();
  if (static_cast<int>(s.size()) > w) return stars(w);
  return std::string(w - s.size(), ' ') + s;
}

// Exact decimal digits of |v|: v = 0.D1 D2 D3 ... x 10^exp10, D1 != 0, with
// trailing zeros removed. For v == 0 the digit string is empty.
struct Decimal {
  std::string digits;
  int exp10 = 0;
};

std::string u128ToString(unsigned __int128 x) {
  // 19 digits at a time (10^19 is the largest power of ten in 64 bits).
  const uint64_t kChunk = digits::kPow10[19];
  char buf[40];  // 2^128 has 39 digits
  char* const end = buf + sizeof buf;
  char* p = end;
  while (x >= kChunk) {
    p -= 19;
    digits::writePadded(p, static_cast<uint64_t>(x % kChunk), 19);
    x /= kChunk;
  }
  p = digits::writeBefore(p, static_cast<uint64_t>(x));
  return std::string(p, end);
}

Decimal fromDigitString(const std::string& all, int pointPos) {
  // `all` holds the digits of an integer N, and the value is N x 10^-pointPos.
  Decimal d;
  size_t first = all.find_first_not_of('0');
  if (first == std::string::npos) return d;
  std::string digs = all.substr(first);
  d.exp10 = static_cast<int>(digs.size()) - pointPos;
  while (!digs.empty() && digs.back() == '0') digs.pop_back();
  d.digits = digs;
  return d;
}

Decimal exactDecimal(double v) {
  Decimal d;
  v = std::fabs(v);
  if (v == 0.0) return d;
  // v = m x 2^e with m an odd integer.
  int e2;
  double fr = std::frexp(v, &e2);
  uint64_t m = static_cast<uint64_t>(std::ldexp(fr, 53));
  int e = e2 - 53;
  while ((m & 1u) == 0) {
    m >>= 1;
    ++e;
  }
  int bits = 64 - __builtin_clzll(m);
  if (e >= 0 && bits + e <= 127) {
    return fromDigitString(u128ToString(static_cast<unsigned __int128>(m) << e), 0);
  }
  if (e < 0) {
    // m x 2^e = m x 5^-e / 10^-e, exact while m x 5^-e fits in 128 bits.
    int k = -e;
    if (bits + 2.33 * k < 126) {
      unsigned __int128 n = m;
      for (int i = 0; i < k; ++i) n *= 5;
      return fromDigitString(u128ToString(n), k);
    }
  }
  // Any other double: glibc prints the exact expansion for any precision
  // (a double has at most 767 significant decimal digits).
  char buf[1100];
  std::snprintf(buf, sizeof buf, "%.800e", v);
  const char* p = buf;
  std::string digs;
  digs += *p++;
  if (*p == '.') ++p;
  while (*p >= '0' && *p <= '9') digs += *p++;
  int ex = 0;
  if (*p == 'e' || *p == 'E') ex = std::atoi(p + 1);
  while (!digs.empty() && digs.back() == '0') digs.pop_back();
  d.digits = digs;
  d.exp10 = ex + 1;
  return d;
}

// Rounds the decimal to its first `keep` (>= 1) significant digits, halves
// away from zero. A carry out of the first digit raises exp10.
Decimal roundDigits(const Decimal& x, int keep) {
  Decimal r;
  r.exp10 = x.exp10;
  std::string d = x.digits;
  if (static_cast<int>(d.size()) <= keep) {
    d.append(keep - d.size(), '0');
    r.digits = d;
    return r;
  }
  bool up = d[keep] >= '5';
  d.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d[i] == '9') {
      d[i] = '0';
      --i;
    }
    if (i >= 0) {
      d[i]++;
    } else {
      d.insert(d.begin(), '1');
      d.pop_back();
      r.exp10++;
    }
  }
  r.digits = d;
  return r;
}

}  // namespace

std::string stars(int w) { return w > 0 ? std::string(w, '*') : std::string(); }

std::string X(int w) { return w > 0 ? std::string(w, ' ') : std::string(); }

std::string A(const std::string& s, int w) {
  if (w <= 0) return std::string();
  std::string r(static_cast<size_t>(w), ' ');
  putA(&r[0], s.data(), s.size(), w);
  return r;
}

// The first w characters, or the text after leading blanks when shorter.
char* putA(char* p, const char* s, size_t n, int w) {
  if (w <= 0) return p;
  const size_t width = static_cast<size_t>(w);
  if (n >= width) {
    std::memcpy(p, s, width);
  } else {
    digits::blanks(p, static_cast<int>(width - n));
    std::memcpy(p + (width - n), s, n);
  }
  return p + width;
}

std::string L(bool b, int w) { return padLeft(b ? "T" : "F", w); }

std::string Imin(int64_t v) {
  char buf[20];  // the sign and 19 digits
  char* const end = buf + sizeof buf;
  char* p = digits::writeBefore(end, digits::magnitude(v));
  if (v < 0) *--p = '-';
  return std::string(p, end);
}

std::string I(int64_t v, int w) {
  std::string r;
  appendI(r, v, w, 1);
  return r;
}

char* putI(char* p, int64_t v, int w, int m) {
  if (w <= 0) return p;
  const bool neg = v < 0;
  const uint64_t mag = digits::magnitude(v);
  if (m > 30) m = 30;
  // The digits of mag (none for zero) widened to m with leading zeros, then
  // the sign, fill the field from its right end when they fit in it.
  const int room = w - (neg ? 1 : 0);
  if (m > room || (room <= 19 && mag >= digits::kPow10[room])) {
    digits::fill(p, w, '*');
    return p + w;
  }
  char* const end = p + w;
  char* s = mag != 0 ? digits::writeBefore(end, mag) : end;
  while (end - s < m) *--s = '0';
  if (neg) *--s = '-';
  while (s > p) *--s = ' ';
  return end;
}

void appendI(std::string& out, int64_t v, int w, int m) {
  if (w <= 0) return;
  const size_t n = out.size();
  out.resize(n + w);
  putI(&out[n], v, w, m);
}

void appendI(std::string& out, int64_t v, int w) { appendI(out, v, w, 1); }

std::string I(int64_t v, int w, int m) {
  std::string r;
  appendI(r, v, w, m);
  return r;
}

namespace {

// |v| x 10^d rounded to an integer, halves away from zero, computed exactly
// in 64-bit integers: v = m x 2^e, so v x 10^d = m x 5^d x 2^(e+d). Returns
// false when the numbers do not fit (the caller takes the general path).
bool scaledRound(double v, int d, uint64_t& q) {
  v = std::fabs(v);
  if (v == 0.0) {
    q = 0;
    return true;
  }
  // v = m x 2^e from the bits of the double (v is finite and positive).
  uint64_t raw;
  std::memcpy(&raw, &v, sizeof raw);
  const int biased = static_cast<int>(raw >> 52) & 0x7ff;
  uint64_t m = raw & ((1ULL << 52) - 1);
  int e;
  if (biased == 0) {
    e = -1074;
  } else {
    m |= 1ULL << 52;
    e = biased - 1075;
  }
  int tz = __builtin_ctzll(m);
  m >>= tz;
  e += tz;
  const int bits = 64 - __builtin_clzll(m);
  // 5^d has at most 2.33 d bits; keep the product below 2^62.
  if (d > 19 || bits + (d * 7 + 2) / 3 > 62) return false;
  uint64_t n = m;
  for (int i = 0; i < d; ++i) n *= 5;
  const int s = e + d;
  if (s >= 0) {
    if (s >= 62 || (n >> (62 - s)) != 0) return false;
    q = n << s;
    return true;
  }
  const int r = -s;
  if (r >= 64) {
    q = 0;  // below 2^-2 of a unit: rounds to zero
    return true;
  }
  q = n >> r;
  const uint64_t rem = n & ((1ULL << r) - 1);
  if (rem >= (1ULL << (r - 1))) ++q;
  return true;
}

}  // namespace

namespace {

// The fast path of Fw.d: digits straight from the scaled integer, exactly
// w characters at p. Returns false when the value needs the general path.
bool putFFast(char* p, double v, int w, int d) {
  // A value that single precision holds (the program's values are) is
  // written as putF of a float writes it.
  if (std::fabs(v) < 1e30 && static_cast<double>(static_cast<float>(v)) == v &&
      putSingle(p, static_cast<float>(v), w, d))
    return true;
  uint64_t q;
  if (d > 18 || !scaledRound(v, d, q)) return false;
  digits::writeFixed(p, q, v < 0, w, d);
  return true;
}

}  // namespace

char* putF(char* p, double v, int w, int d) {
  if (w <= 0) return p;
  if (std::isfinite(v) && d >= 0 && putFFast(p, v, w, d)) return p + w;
  const std::string s = F(v, w, d);
  std::memcpy(p, s.data(), w);
  return p + w;
}

void appendF(std::string& out, double v, int w, int d) {
  if (w <= 0) return;
  const size_t n = out.size();
  out.resize(n + w);
  putF(&out[n], v, w, d);
}

std::string Fwide(double v, int w, int d) {
  std::string s = F(v, w, d);
  if (w <= 0 || !std::isfinite(v) || s[0] != '*') return s;
  // The integer digits of |v| (at most 309 for a double), a sign, the point
  // and the decimals: a width that holds it is searched up from w.
  while (s[0] == '*') s = F(v, ++w, d);
  return s;
}

std::string F(double v, int w, int d) {
  if (w <= 0) return std::string();
  if (!std::isfinite(v)) return stars(w);
  if (d < 0) d = 0;
  bool neg = v < 0;
  {
    std::string r(w, ' ');
    if (putFFast(&r[0], v, w, d)) return r;
  }
  Decimal x = exactDecimal(v);
  // Digits kept: those down to the d-th decimal place.
  std::string intpart, frac;
  if (x.digits.empty()) {
    intpart = "";
    frac.assign(d, '0');
  } else {
    int keep = x.exp10 + d;  // number of significant digits kept
    Decimal r;
    if (keep < 0) {
      r.digits = "";
      r.exp10 = x.exp10;
    } else if (keep == 0) {
      // Only whether the value is at least half a unit of the last place.
      if (x.digits[0] >= '5') {
        r.digits = "1";
        r.exp10 = x.exp10 + 1;
      } else {
        r.digits = "";
      }
    } else {
      r = roundDigits(x, keep);
    }
    // Lay the digits out as integer and fraction parts.
    std::string all;  // digits from 10^(exp10-1) down to 10^-d
    if (r.digits.empty()) {
      intpart = "";
      frac.assign(d, '0');
    } else {
      int e = r.exp10;
      // Total positions from the first digit down to 10^-d.
      int n = e + d;
      all = r.digits;
      if (static_cast<int>(all.size()) < n) all.append(n - all.size(), '0');
      if (e > 0) {
        intpart = all.substr(0, e);
        frac = all.substr(e);
      } else {
        intpart = "";
        frac = std::string(-e, '0') + all;
      }
      if (static_cast<int>(frac.size()) > d) frac.resize(d);
      if (static_cast<int>(frac.size()) < d) frac.append(d - frac.size(), '0');
    }
  }
  std::string body = intpart + "." + frac;
  std::string sign = neg ? "-" : "";
  if (intpart.empty()) {
    // Magnitude below 1: a leading zero when the field has room for it.
    std::string withZero = sign + "0" + body;
    if (static_cast<int>(withZero.size()) <= w) return padLeft(withZero, w);
    std::string without = sign + body;
    if (d == 0 && without == sign + ".") return padLeft(sign + "0.", w);
    return padLeft(without, w);
  }
  return padLeft(sign + body, w);
}

namespace {

// Exponent form with the rounded digits given: 0.DDDDE+XX.
std::string expForm(bool neg, const std::string& mantissa, int k, int w) {
  const int ak = k < 0 ? -k : k;
  if (ak > 99) return stars(w);
  char e[4] = {'E', k < 0 ? '-' : '+'};
  digits::writePair(e + 2, static_cast<unsigned>(ak));
  const std::string ex(e, sizeof e);
  std::string mant = "." + mantissa;
  std::string sign = neg ? "-" : "";
  std::string full = sign + "0" + mant + ex;
  if (static_cast<int>(full.size()) <= w) return padLeft(full, w);
  std::string shortForm = sign + mant + ex;
  return padLeft(shortForm, w);
}

}  // namespace

std::string E(double v, int w, int d) {
  if (w <= 0) return std::string();
  if (!std::isfinite(v) || d <= 0) return stars(w);
  bool neg = v < 0;
  Decimal x = exactDecimal(v);
  if (x.digits.empty()) return expForm(neg, std::string(d, '0'), 0, w);
  Decimal r = roundDigits(x, d);
  return expForm(neg, r.digits, r.exp10, w);
}

std::string G(double v, int w, int d) {
  if (w <= 0) return std::string();
  if (!std::isfinite(v) || d <= 0) return stars(w);
  Decimal x = exactDecimal(v);
  int k = 0;
  if (!x.digits.empty()) {
    Decimal r = roundDigits(x, d);
    k = r.exp10;
  }
  if (k >= 0 && k <= d) {
    if (w - 4 <= 0) return stars(w);
    std::string f = F(v, w - 4, d - k);
    if (f == stars(w - 4)) return stars(w);
    return f + "    ";
  }
  return E(v, w, d);
}

}  // namespace fld

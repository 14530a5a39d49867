// Fixed-width fields and console lines.
//
// Every number shown on the console or written into a fixed-layout file goes
// through these functions, so that a field always has its width, is
// right-justified, rounds halves away from zero on the exact decimal value,
// and fills its width with asterisks when the value does not fit.
//
//   I(v,w)    Iw     integer in w columns
//   I(v,w,m)  Iw.m   at least m digits (leading zeros)
//   F(v,w,d)  Fw.d   fixed point, d decimals; d = 0 ends with the point
//   Fwide(v,w,d)     Fw.d widened to hold the value where it does not fit
//   E(v,w,d)  Ew.d   0.ddddddE+xx
//   G(v,w,d)  Gw.d   F(w-4).(d-k) and four blanks when 0 <= k <= d, else Ew.d
//   A(s,w)    Aw     text right-justified in w, or its first w characters
//   A(s)      A      the text as it is
//   X(w)      wX     w blanks
//   L(b,w)    Lw     T or F right-justified in w
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "console/digits.h"

namespace fld {

std::string I(int64_t v, int w);                   // Iw
std::string I(int64_t v, int w, int m);            // Iw.m
std::string F(double v, int w, int d);             // Fw.d
// Fw.d, or where a finite value does not fit in w columns, the same in the
// fewest columns that hold it (a value that is not a number: w asterisks).
std::string Fwide(double v, int w, int d);
std::string E(double v, int w, int d);             // Ew.d
std::string G(double v, int w, int d);             // Gw.d
std::string A(const std::string& s, int w);        // Aw
inline std::string A(const std::string& s) { return s; }  // A
std::string X(int w);                              // wX
std::string L(bool b, int w);                      // Lw
std::string stars(int w);                          // w asterisks (a field that overflows)
// The same fields appended to a record under construction (no temporary).
void appendI(std::string& out, int64_t v, int w);
void appendI(std::string& out, int64_t v, int w, int m);
void appendF(std::string& out, double v, int w, int d);
// The same fields written at `p`, exactly w characters (none for w <= 0);
// returns the position after them. The caller provides the room.
char* putI(char* p, int64_t v, int w, int m = 1);
char* putA(char* p, const char* s, size_t n, int w);  // Aw of the n characters at s
char* putF(char* p, double v, int w, int d);
// putF of a single-precision value (the same characters as putF(p, v, w, d)).
inline char* putF(char* p, float v, int w, int d);
// An integer in its shortest form ("list-directed" without a width).
std::string Imin(int64_t v);

// Fw.d of a single-precision value from its scaled integer, exactly w
// characters at p; false (nothing written) where it needs the double
// writer. A float has 24 significant bits and 10^d (d <= 8) at most 27
// beyond its trailing zeros, so |v| x 10^d is exact in a double; below
// 2^52, adding one half is exact too and truncation rounds halves away from
// zero, as the double writer does. Inline: every plot coordinate comes this
// way.
[[gnu::always_inline]] inline bool putSingle(char* p, float v, int w, int d) {
  if (d < 0 || d > 8 || !std::isfinite(v)) return false;
  const double x = std::fabs(static_cast<double>(v)) * digits::pow10AsDouble(d);
  if (!(x < 4503599627370496.0)) return false;  // 2^52
  digits::writeFixed(p, static_cast<uint64_t>(x + 0.5), v < 0, w, d);
  return true;
}

[[gnu::always_inline]] inline char* putF(char* p, float v, int w, int d) {
  if (w <= 0) return p;
  if (putSingle(p, v, w, d)) return p + w;
  return putF(p, static_cast<double>(v), w, d);
}

}  // namespace fld

// A console line built from items: every item is preceded by one blank, so a
// line of one text begins with one blank and items stand one blank apart.
class Line {
 public:
  // Room for a console line is taken once, so that adding items does not
  // reallocate it.
  Line() { s_.reserve(kRoom); }
  // A line of one text item.
  explicit Line(const char* text) : Line() { a(text); }
  explicit Line(const std::string& text) : Line() { a(text); }
  // Each item below is added after one blank, in the field its name says.
  Line& a(const char* s) {  // A (a literal, without a temporary string)
    s_ += ' ';
    s_ += s;
    return *this;
  }
  Line& a(const std::string& s) { return item(s); }                    // A
  Line& a(const std::string& s, int w) { return item(fld::A(s, w)); }  // Aw
  // Iw
  Line& i(int64_t v, int w) {
    s_ += ' ';
    fld::appendI(s_, v, w);
    return *this;
  }
  // Iw.m
  Line& i(int64_t v, int w, int m) {
    s_ += ' ';
    fld::appendI(s_, v, w, m);
    return *this;
  }
  // Fw.d
  Line& f(double v, int w, int d) {
    s_ += ' ';
    fld::appendF(s_, v, w, d);
    return *this;
  }
  Line& e(double v, int w, int d) { return item(fld::E(v, w, d)); }  // Ew.d
  Line& g(double v, int w, int d) { return item(fld::G(v, w, d)); }  // Gw.d
  Line& l(bool b, int w) { return item(fld::L(b, w)); }              // Lw
  Line& x(int w) { return item(fld::X(w)); }                         // wX
  Line& imin(int64_t v) { return item(fld::Imin(v)); }               // shortest integer
  // Appends without the separating blank (for items that join the previous
  // one, such as the "]" after a bound).
  Line& raw(const std::string& s) {
    s_ += s;
    return *this;
  }
  // The line as built so far.
  const std::string& str() const { return s_; }

 private:
  // One blank, then the item.
  Line& item(const std::string& s) {
    s_ += ' ';
    s_ += s;
    return *this;
  }
  static constexpr size_t kRoom = 96;
  std::string s_;  // the line so far
};

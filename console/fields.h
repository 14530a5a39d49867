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
//   E(v,w,d)  Ew.d   0.ddddddE+xx
//   G(v,w,d)  Gw.d   F(w-4).(d-k) and four blanks when 0 <= k <= d, else Ew.d
//   A(s,w)    Aw     text right-justified in w, or its first w characters
//   A(s)      A      the text as it is
//   X(w)      wX     w blanks
//   L(b,w)    Lw     T or F right-justified in w
#pragma once

#include <cstdint>
#include <string>

namespace fld {

std::string I(int64_t v, int w);
std::string I(int64_t v, int w, int m);
std::string F(double v, int w, int d);
std::string E(double v, int w, int d);
std::string G(double v, int w, int d);
std::string A(const std::string& s, int w);
inline std::string A(const std::string& s) { return s; }
std::string X(int w);
std::string L(bool b, int w);
std::string stars(int w);
// The same fields appended to a record under construction (no temporary).
void appendI(std::string& out, int64_t v, int w);
void appendI(std::string& out, int64_t v, int w, int m);
void appendF(std::string& out, double v, int w, int d);
// The same fields written at `p`, exactly w characters (none for w <= 0);
// returns the position after them. The caller provides the room.
char* putI(char* p, int64_t v, int w, int m = 1);
char* putF(char* p, double v, int w, int d);
// putF of a single-precision value (the same characters as putF(p, v, w, d)).
char* putF(char* p, float v, int w, int d);
// An integer in its shortest form ("list-directed" without a width).
std::string Imin(int64_t v);

}  // namespace fld

// A console line built from items: every item is preceded by one blank, so a
// line of one text begins with one blank and items stand one blank apart.
class Line {
 public:
  Line() = default;
  explicit Line(const std::string& text) { a(text); }
  Line& a(const std::string& s) { return item(s); }
  Line& a(const std::string& s, int w) { return item(fld::A(s, w)); }
  Line& i(int64_t v, int w) {
    s_ += ' ';
    fld::appendI(s_, v, w);
    return *this;
  }
  Line& i(int64_t v, int w, int m) {
    s_ += ' ';
    fld::appendI(s_, v, w, m);
    return *this;
  }
  Line& f(double v, int w, int d) {
    s_ += ' ';
    fld::appendF(s_, v, w, d);
    return *this;
  }
  Line& e(double v, int w, int d) { return item(fld::E(v, w, d)); }
  Line& g(double v, int w, int d) { return item(fld::G(v, w, d)); }
  Line& l(bool b, int w) { return item(fld::L(b, w)); }
  Line& x(int w) { return item(fld::X(w)); }
  Line& imin(int64_t v) { return item(fld::Imin(v)); }
  // Appends without the separating blank (for items that join the previous
  // one, such as the "]" after a bound).
  Line& raw(const std::string& s) {
    s_ += s;
    return *this;
  }
  const std::string& str() const { return s_; }

 private:
  Line& item(const std::string& s) {
    s_ += ' ';
    s_ += s;
    return *this;
  }
  std::string s_;
};

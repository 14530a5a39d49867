// Numbers written into texts of a computed width.
#include "console/numtext.h"

#include <cmath>
#include <cstdio>

#include "console/banners.h"
#include "console/conout.h"
#include "console/digits.h"
#include "console/fields.h"
#include "console/lengths.h"

namespace {

// The routine each writer names in the head of its reports, through errorhead.
const RoutineId kIntg2char("intg2char", "3.00", "16-12-98  ");
const RoutineId kReal2charf1("real2charf1", " 1.3", "30-01-2010");
const RoutineId kReal2charfe("real2charfe", " 2.0", "2015-11-19");
const RoutineId kCareafmpn("careafmpn", " 1.2", "16-04-2010");
const RoutineId kCareaempn("careaempn", " 1.1", "16-04-2010");

using con::out;

void ensureLength(std::string& cstr, int32_t n) {
  if (n > 0 && static_cast<int32_t>(cstr.size()) < n) cstr.resize(n, ' ');
}

// `text` in the first characters of cstr, blanks after it.
void place(std::string& cstr, const std::string& text) {
  // The text replaces the first characters and every character after it becomes a blank, so
  // "abcdef" with "12" becomes "12    ", and a cstr shorter than the text is first lengthened to
  // its size.
  ensureLength(cstr, static_cast<int32_t>(text.size()));
  cstr.replace(0, text.size(), text);
  for (size_t i = text.size(); i < cstr.size(); ++i) cstr[i] = ' ';
}

// Characters 1 to n of cstr become `c`; the rest is left as it was.
void fill(std::string& cstr, int32_t n, char c) {
  // A width of zero or less changes nothing; a shorter cstr is first lengthened with blanks, so
  // the "9"s always fill all n places.
  if (n <= 0) return;
  ensureLength(cstr, n);
  for (int32_t i = 0; i < n; ++i) cstr[i] = c;
}

// The report of a value that needs more room than `nmax` characters: the
// caller's line naming the value, then the room and what is done.
void reportNoRoom(const RoutineId& id, const Line& value, int32_t nmax, bool setsNchar) {
  errorhead(id);
  out(value);
  out(Line("with only ").i(nmax, 20).a("digits"));
  out(Line("==> NEED LONGER CHARACTER STRING"));
  if (setsNchar)
    out(Line("==> fill with 9 and set nchar =").i(nmax, 20));
  else
    out(Line("==> fill with 9"));
  errortail00();
}

// The shared form of the two writers: report an invalid pair, else write.
void writeForm(std::string& cstr, int32_t m, int32_t n, bool valid, const RoutineId& id,
               const char* formName, const std::string& field) {
  // An invalid pair turns every character of cstr into "X" at its current size; the empty field
  // passed then is not used.
  if (!valid) {
    errorhead(id);
    out(Line("m =").i(m, 10).a("n =").i(n, 10));
    out(Line(formName));
    out(Line(" ===> fill with X"));
    errortail00();
    for (char& c : cstr) c = 'X';
    return;
  }
  place(cstr, field);
}

}  // namespace

void intg2char(std::string& cstr, int32_t& nchar, int32_t nmax, int32_t iv) {
  // When the integer's width passes nmax, nchar ends as nmax, and the nmax "9"s stand in cstr
  // instead of the value.
  int n = 0;
  integlen(n, iv);
  nchar = n;
  if (nchar > nmax) {
    reportNoRoom(kIntg2char, Line("Cannot write integer =").i(iv, 20), nmax, true);
    fill(cstr, nmax, '9');
    nchar = nmax;
    return;
  }
  place(cstr, fld::I(iv, nchar));
}

namespace numtext {

int32_t digitCountWide(double ax) {
  // The floor, printed by "%.0f", gives every digit of the double's exact integer; 1e20 prints 21
  // characters, so 21 digits.
  const double a = std::floor(ax);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", a);
  return static_cast<int32_t>(std::string(buf).size());
}

char* putReal2charf1General(char* p, int32_t ndec, int32_t nmax, float rv) {
  // A non-finite value, negative decimals, a capped width with no room left, or a width above 99
  // gives nullptr rather than a report.
  if (!std::isfinite(rv) || ndec < 0) return nullptr;
  int32_t nint, nchar, decimals;
  f1Layout(ndec, nmax, rv, nint, nchar, decimals);
  if (decimals < 0 || nchar < 1 || nchar > 99) return nullptr;
  return fld::putF(p, rv, nchar, decimals);
}

}  // namespace numtext

// Every width that putReal2charf1 accepts stays within these 100 characters.
bool appendReal2charf1(std::string& out, int32_t ndec, int32_t nmax, float rv) {
  char buf[100];
  const char* end = putReal2charf1(buf, ndec, nmax, rv);
  if (!end) return false;
  out.append(buf, static_cast<size_t>(end - buf));
  return true;
}

void real2charf1(std::string& cstr, int32_t& nchar, int32_t ndec, int32_t nmax, float rv) {
  int32_t nint;
  int32_t decimals = ndec;
  if (std::isfinite(rv)) {
    numtext::f1Layout(ndec, nmax, rv, nint, nchar, decimals);
  } else {
    // A non-finite value has no digits to count: four integer places are assumed, so the width is
    // ndec + 5, and a cap leaves nmax - 6 decimals.
    nint = 4;
    nchar = ndec + 5;
    errorhead(kReal2charf1);
    out(Line("Cannot get size of real =").f(rv, 30, 5));
    out(Line("set n before =").i(4, 20));
    out(Line("set nchar =").i(nchar, 20));
    out(Line("Watch for NaN or +/-Inf in output ?"));
    errortail00();
    if (nchar > nmax) {
      nchar = nmax;
      decimals = nmax - nint - 2;
    }
  }
  // When the capped width leaves no room for the integer digits and the point, for example 12345.6
  // with ndec 2 and nmax 6 giving 6 - 5 - 2 = -1 decimals, nmax "9"s are written.
  if (decimals < 0) {
    reportNoRoom(kReal2charf1, Line("Cannot write real =").f(rv, 30, 5), nmax, true);
    fill(cstr, nmax, '9');
    return;
  }
  careafmpn(cstr, nchar, decimals, rv);
}

void real2charfe(std::string& cstr, int32_t m, float rv) {
  // Fixed point takes the room left after the integer digits, the point and the sign; for example
  // m 10 and 123.4 give 10 - 3 - 2 = 5 decimals.
  const float a = std::fabs(rv);
  int32_t n;
  bool fixed = false;
  if (rv == 0.0f) {
    n = m - 3;
    fixed = true;
  } else if (a > 9.0f && std::isfinite(a)) {
    n = m - numtext::digitCount(a) - 2;
    fixed = n >= 1;
    // Too many digits for any decimal, for example 12345 in 6 characters, so the exponent form is
    // tried with m - 7 decimals.
    if (!fixed) n = m - 7;
  } else if (a >= 1e-5f && std::isfinite(a)) {
    n = m - 3;
    fixed = true;
  } else {
    n = m - 7;  // below 1e-5, infinite or not a number
  }
  if (n >= 1) {
    if (fixed)
      careafmpn(cstr, m, n, rv);
    else
      careaempn(cstr, m, n, rv);
    return;
  }
  // Zero is shown in fixed point and every other value in exponent form.
  Line value("Cannot write real =");
  if (rv == 0.0f)
    value.f(rv, 12, 5);
  else
    value.e(rv, 12, 5);
  reportNoRoom(kReal2charfe, value, m, false);
  fill(cstr, m, '9');
}

void careafmpn(std::string& cstr, int32_t m, int32_t n, float rv) {
  // The field is built only for a valid pair, so fld::F never gets a width outside 1 to 99.
  const bool valid = m >= 1 && m <= 99 && n < m;
  writeForm(cstr, m, n, valid, kCareafmpn, "fm.n is not a valid format",
            valid ? fld::F(rv, m, n) : std::string());
}

void careaempn(std::string& cstr, int32_t m, int32_t n, float rv) {
  const bool valid = m >= 7 && m <= 99 && n <= m - 7;
  writeForm(cstr, m, n, valid, kCareaempn, "em.n is not a valid format",
            valid ? fld::E(rv, m, n) : std::string());
}

// Numeric, text and yes/no prompts that return only with a valid answer.
#include "console/prompts.h"

#include <cerrno>
#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "console/banners.h"
#include "console/conout.h"
#include "console/fields.h"
#include "console/iocom.h"
#include "console/lengths.h"
#include "console/unitio.h"

// ---------------------------------------------------------------------------
// Free-format reading

namespace {

bool isSep(char c) { return c == ' ' || c == '\t' || c == ','; }

// Finds the first item of `text`. Returns false when the item is missing
// (empty text, or a comma or slash comes before any item).
bool firstItem(const std::string& text, size_t& pos, std::string& item) {
  size_t i = pos;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i >= text.size() || text[i] == ',' || text[i] == '/') {
    pos = i;
    return false;
  }
  size_t j = i;
  while (j < text.size() && !isSep(text[j]) && text[j] != '/') ++j;
  item = text.substr(i, j - i);
  pos = j;
  return true;
}

bool parseInt(const std::string& item, int32_t& v) {
  size_t i = 0;
  bool neg = false;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) neg = item[i++] == '-';
  if (i >= item.size()) return false;
  int64_t acc = 0;
  for (; i < item.size(); ++i) {
    char c = item[i];
    if (c < '0' || c > '9') return false;
    acc = acc * 10 + (c - '0');
    if (acc > 2147483648LL) return false;
  }
  if (neg) acc = -acc;
  if (acc > 2147483647LL || acc < -2147483648LL) return false;
  v = static_cast<int32_t>(acc);
  return true;
}

// The text of a real item as strtof and strtod read it (its sign, digits,
// point and exponent, `e` for every exponent letter); false where the item
// is not a real.
bool realText(const std::string& item, std::string& num) {
  size_t i = 0;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) num += item[i++];
  int digits = 0, points = 0;
  for (; i < item.size(); ++i) {
    char c = item[i];
    if (c >= '0' && c <= '9') {
      ++digits;
      num += c;
    } else if (c == '.') {
      if (++points > 1) return false;
      num += c;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (i < item.size()) {
    char c = item[i];
    std::string ex;
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D' || c == 'q' || c == 'Q') {
      ++i;
      if (i < item.size() && (item[i] == '+' || item[i] == '-')) ex += item[i++];
    } else if (c == '+' || c == '-') {
      ex += c;
      ++i;
    } else {
      return false;
    }
    int edigits = 0;
    for (; i < item.size(); ++i) {
      if (item[i] < '0' || item[i] > '9') return false;
      ex += item[i];
      ++edigits;
    }
    if (edigits == 0) return false;
    num += 'e';
    num += ex;
  }
  return true;
}

bool parseReal(const std::string& item, float& v) {
  std::string num;
  if (!realText(item, num)) return false;
  errno = 0;
  char* end = nullptr;
  float r = std::strtof(num.c_str(), &end);
  if (end == num.c_str() || !std::isfinite(r)) return false;
  v = r;
  return true;
}

// The text `num` of realText less the whole number `shift`, exactly: the
// digits of num are the integer m, its value m x 10^-s, and the difference
// (m - shift x 10^s) x 10^-s is written back with the point s digits from
// its end. False where the numbers would not fit in 128 bits (more than 36
// digits, an exponent beyond 30 either way, a shift of 10^7 or more).
bool shiftedText(const std::string& num, int64_t shift, std::string& out) {
  size_t i = 0;
  const bool neg = !num.empty() && num[0] == '-';
  if (!num.empty() && (num[0] == '-' || num[0] == '+')) ++i;
  std::string digits;
  int64_t s = 0;
  bool point = false;
  for (; i < num.size() && num[i] != 'e'; ++i) {
    if (num[i] == '.') {
      point = true;
    } else {
      digits += num[i];
      if (point) ++s;
    }
  }
  if (i < num.size()) {
    const std::string ex = num.substr(i + 1);
    if (ex.size() > 4) return false;
    s -= std::stoll(ex);
  }
  const size_t lead = digits.find_first_not_of('0');
  digits = lead == std::string::npos ? std::string() : digits.substr(lead);
  if (s < 0) {
    digits.append(static_cast<size_t>(-s), '0');
    s = 0;
  }
  if (digits.size() > 36 || s > 30 || shift <= -10000000 || shift >= 10000000) return false;
  __int128 m = 0;
  for (char c : digits) m = m * 10 + (c - '0');
  if (neg) m = -m;
  __int128 scaled = shift;
  for (int64_t k = 0; k < s; ++k) scaled *= 10;
  __int128 r = m - scaled;
  const bool rneg = r < 0;
  if (rneg) r = -r;
  std::string d;
  for (; r > 0; r /= 10) d.insert(d.begin(), static_cast<char>('0' + static_cast<int>(r % 10)));
  if (d.size() <= static_cast<size_t>(s)) d.insert(0, static_cast<size_t>(s) + 1 - d.size(), '0');
  d.insert(d.size() - static_cast<size_t>(s), ".");
  out = (rneg ? "-" : "") + d;
  return true;
}

}  // namespace

FreeRead freeReadInt(const std::string& text, int32_t& v) {
  size_t pos = 0;
  std::string item;
  if (!firstItem(text, pos, item)) return FreeRead::Absent;
  int32_t r;
  if (!parseInt(item, r)) return FreeRead::Bad;
  v = r;
  return FreeRead::Read;
}

FreeRead freeReadReal(const std::string& text, float& v) {
  size_t pos = 0;
  std::string item;
  if (!firstItem(text, pos, item)) return FreeRead::Absent;
  float r;
  if (!parseReal(item, r)) return FreeRead::Bad;
  v = r;
  return FreeRead::Read;
}

FreeRead freeReadRealShifted(const std::string& text, int64_t shift, float& v) {
  size_t pos = 0;
  std::string item;
  if (!firstItem(text, pos, item)) return FreeRead::Absent;
  std::string num;
  if (!realText(item, num)) return FreeRead::Bad;
  std::string moved;
  float r = 0.0f;
  if (shiftedText(num, shift, moved)) {
    r = std::strtof(moved.c_str(), nullptr);
  } else {
    const double d = std::strtod(num.c_str(), nullptr);
    r = static_cast<float>(d - static_cast<double>(shift));
  }
  if (!std::isfinite(r)) return FreeRead::Bad;
  v = r;
  return FreeRead::Read;
}

FreeRead freeReadReals(const std::string& text, float* v, int n, int& got, std::string* items) {
  got = 0;
  size_t pos = 0;
  bool first = true;
  while (got < n) {
    // Skip the separator that ends the previous item.
    size_t i = pos;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (!first && i < text.size() && text[i] == ',') ++i;
    first = false;
    pos = i;
    if (pos >= text.size()) break;
    if (text[pos] == '/') break;
    std::string item;
    if (!firstItem(text, pos, item)) {
      // A null item (two commas): the value stays, the count moves on.
      if (pos < text.size() && text[pos] == ',') {
        ++got;
        continue;
      }
      break;
    }
    float r;
    if (!parseReal(item, r)) return FreeRead::Bad;
    if (items) items[got] = item;
    v[got++] = r;
  }
  return got > 0 ? FreeRead::Read : FreeRead::Absent;
}

// ---------------------------------------------------------------------------
// Prompts

namespace {

const RoutineId kInteg1("ininteg1", "1.1 ", "08-03-2000");
const RoutineId kIntegDef("inintegdef", "1.3 ", "08-03-2000");
const RoutineId kIntegVin1("inintegvin1", "1.1 ", "08-03-2000");
const RoutineId kIntegVinDef("inintegvind", "1.3 ", "08-03-2000");
const RoutineId kRealDef("inrealdef", "1.2 ", "08-03-2000");
const RoutineId kRealVinDef("inrealvinde", "1.5 ", "15-11-2005");
const RoutineId kChar1("inchar1", "1.4 ", "08-03-2000");
const RoutineId kCharDef("inchardef", "1.4 ", "08-03-2000");
const RoutineId kLogicDef("inlogicdef", " 1.2", "02-05-99  ");
const RoutineId kLogicDef2("inlogicdef2", " 1.0", "08-03-2000");

using con::out;
using con::record;
bool more() { return iocom.lwito[1]; }
const Line kRule = con::rule('.', 42);

// The answer of a question with a default: the whole line (as long as the
// line reader allows), read after its leading blanks and tabs, as the
// questions without a default read theirs. Nothing after them, or a
// carriage return first, is the empty answer, which takes the default.
struct Answer {
  std::string text;   // the line from its first character that is not a blank or a tab
  bool empty = true;  // RETURN: the default is taken
  unsigned char first = ' ';  // the line's first character (a blank for an empty line)
};

// Reads the answer from `unit`; false when the command file ended: the
// question is asked again.
bool readAnswer(int unit, Answer& a) {
  std::string line;
  if (!readAnswerLine(unit, line)) return false;
  const size_t i = line.find_first_not_of(" \t");
  a.first = line.empty() ? ' ' : static_cast<unsigned char>(line[0]);
  a.text = i == std::string::npos ? std::string() : line.substr(i);
  a.empty = a.text.empty() || a.text[0] == '\r';
  return true;
}

void readFailure(const RoutineId& id, const std::string& q) {
  con::error(id, {Line("could not read").a(q), Line("==> RETRYING")});
}

// The members without a default read straight from the standard input:
// blank lines are passed over until an item (or a null item) is found.
// Absent with `restart` set: the command file ended, ask again.
FreeRead readUnbuffered(int32_t& iv, bool& restart) {
  restart = false;
  for (;;) {
    std::string line;
    if (!readAnswerLine(iocom.isi, line)) {
      restart = true;
      return FreeRead::Absent;
    }
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) continue;
    return freeReadInt(line, iv);
  }
}

std::string intRange(int32_t lo, int32_t hi) {
  int n1, n2;
  integlen(n1, lo);
  integlen(n2, hi);
  return fld::I(lo, n1) + "," + fld::I(hi, n2) + "]";
}

// Shared dialogue of the four integer members. The value and the default
// in effect when the question is first asked serve every pass: a refused
// answer is put back to the value before it, so that it never becomes the
// default of the next pass, even where the caller passes one variable as
// both. An empty answer keeps the value in effect when the default lies
// outside the range (a value stored before the range applied to it): the
// question would otherwise have no empty answer it takes.
void integerPrompt(const RoutineId& id, int32_t& iv, const std::string& text,
                   const int32_t* ivdef, const int32_t* lo, const int32_t* hi) {
  const std::string q = textTrim(text);
  const std::string range = (lo && hi) ? intRange(*lo, *hi) : std::string();
  const int32_t before = iv;
  const int32_t def = ivdef ? *ivdef : 0;
  for (;;) {
    if (more()) out(kRule);
    out(Line("Enter").a(q));
    if (lo) record(" inside  [" + range);
    if (ivdef && more()) {
      out(Line("or return for default value"));
      out(Line("Default =").i(def, 12));
    }
    FreeRead r;
    bool kept = false;
    if (ivdef) {
      Answer a;
      if (!readAnswer(iocom.isi, a)) continue;
      if (a.empty) {
        kept = lo && (def < *lo || def > *hi);
        iv = kept ? before : def;
        r = FreeRead::Read;
      } else {
        r = freeReadInt(a.text, iv);
      }
    } else {
      bool restart;
      r = readUnbuffered(iv, restart);
      if (restart) continue;
    }
    if (r == FreeRead::Bad) {
      readFailure(id, q);
      continue;
    }
    if (lo && !kept && (iv < *lo || iv > *hi)) {
      errorhead(id);
      out(Line(q + " =").i(iv, 12));
      record(" outside [" + range);
      errortail00();
      iv = before;
      continue;
    }
    out(Line("New value = ").i(iv, 12));
    if (more()) out(kRule);
    return;
  }
}

// Field of the real range line by magnitude, with `more` decimals (and as
// many more columns) than its class.
std::string realBound(float v, double m, int more) {
  if (m < 10) return fld::F(v, 6 + more, 3 + more);
  if (m < 100) return fld::F(v, 7 + more, 3 + more);
  if (m < 1000) return fld::F(v, 7 + more, 2 + more);
  if (m < 1e6) return fld::F(v, 9 + more, 1 + more);
  if (m < 1e10) return fld::F(v, 13 + more, 1 + more);
  return fld::G(v, 20, 1);
}

// The range line's bounds: each in the field of its class, given the
// decimals that show it as the value the prompt takes (0.01 and 1000 show
// as 0.01 and 1000.00, not 0.0 and 1000.0), at most 6 more.
std::string realRange(float lo, float hi) {
  const double m = std::max(std::fabs(static_cast<double>(lo)), std::fabs(static_cast<double>(hi)));
  auto shows = [](const std::string& field, float v) {
    return std::strtof(field.c_str(), nullptr) == v;
  };
  int more = 0;
  while (m < 1e10 && more < 6 &&
         !(shows(realBound(lo, m, more), lo) && shows(realBound(hi, m, more), hi)))
    ++more;
  return realBound(lo, m, more) + "," + realBound(hi, m, more) + "]";
}

std::string realDefaultField(float v, double d) {
  if (d < 10) return fld::F(v, 6, 3);
  if (d < 100) return fld::F(v, 7, 3);
  if (d < 1000) return fld::F(v, 7, 2);
  return fld::G(v, 20, 1);
}

// Shared dialogue of the two real members; the value and the default in
// effect on entry serve every pass, and an empty answer keeps the value in
// effect when the default lies outside the range, as in integerPrompt.
void realPrompt(const RoutineId& id, float& rv, const std::string& text, const float& rvdef,
                const float* lo, const float* hi, std::string* item = nullptr) {
  const std::string q = textTrim(text);
  const float before = rv;
  const float def = rvdef;
  std::string range;
  double dmag = 0;
  if (lo && hi) {
    double m = std::max(std::fabs(static_cast<double>(*lo)), std::fabs(static_cast<double>(*hi)));
    range = realRange(*lo, *hi);
    dmag = std::max({std::fabs(static_cast<double>(rv)), m, std::fabs(static_cast<double>(def))});
  }
  for (;;) {
    if (more()) out(kRule);
    out(Line("Enter").a(q));
    if (lo) record(" inside  [" + range);
    if (more()) {
      out(Line("or return for default value"));
      if (lo)
        out(Line("Default =").a(realDefaultField(def, dmag)));
      else
        out(Line("Default =").g(def, 12, 6));
    }
    Answer a;
    if (!readAnswer(iocom.isi, a)) continue;
    FreeRead r;
    bool kept = false;
    if (a.empty) {
      kept = lo && (def < *lo || def > *hi);
      rv = kept ? before : def;
      r = FreeRead::Read;
    } else {
      r = freeReadReal(a.text, rv);
    }
    if (r == FreeRead::Bad) {
      readFailure(id, q);
      continue;
    }
    if (lo && !kept && (rv < *lo || rv > *hi)) {
      errorhead(id);
      out(Line(q + " =").g(rv, 12, 6));
      record(" outside [" + range);
      errortail00();
      rv = before;
      continue;
    }
    if (item && !a.empty) {
      size_t pos = 0;
      std::string read;
      if (firstItem(a.text, pos, read)) *item = read;
    }
    out(Line("New value = ").g(rv, 12, 6));
    if (more()) out(kRule);
    return;
  }
}

}  // namespace

void ininteg1(int32_t& iv, const std::string& text, int& ierr) {
  ierr = 0;
  integerPrompt(kInteg1, iv, text, nullptr, nullptr, nullptr);
}

void inintegdef(int32_t& iv, const std::string& text, const int32_t& ivdef, int& ierr) {
  ierr = 0;
  integerPrompt(kIntegDef, iv, text, &ivdef, nullptr, nullptr);
}

void incountdef(int32_t& n, const Ranged<int32_t>& q) {
  int32_t asked = n;
  int ierr = 0;
  inintegdef(asked, q.text, n, ierr);
  // The value in effect (RETURN) is kept without a word, even outside.
  if (asked == n || (asked >= q.low && asked <= q.high)) {
    n = asked;
    return;
  }
  out(Line(textTrim(q.text) + " =").i(asked, 12));
  if (asked < q.low)
    out(Line("==> LESS THAN").imin(q.low).a("REFUSED, KEEPING").i(n, 12));
  else
    out(Line("==> MORE THAN").imin(q.high).a("REFUSED, KEEPING").i(n, 12));
}

void inintegkeep(int32_t& iv, const Ranged<int32_t>& q, const std::string& said) {
  const int32_t inEffect = iv;
  for (;;) {
    int32_t answer = inEffect;
    int ierr = 0;
    inintegdef(answer, q.text, inEffect, ierr);
    if (answer == inEffect || (answer >= q.low && answer <= q.high)) {
      iv = answer;
      return;
    }
    refuseAnswer(said, answer, outsideRange(q.low, q.high));
  }
}

void inrealkeep(float& rv, const Ranged<int32_t>& q) {
  const float inEffect = rv;
  float answer = inEffect;
  int ierr = 0;
  inrealdef(answer, q.text, inEffect, ierr);
  if (answer == inEffect || (answer >= static_cast<float>(q.low) &&
                             answer <= static_cast<float>(q.high))) {
    rv = answer;
    return;
  }
  refuseAnswer(textTrim(q.text), answer, outsideRange(q.low, q.high));
}

namespace {

Line keeping(const std::string& why, bool values) {
  return Line("==> " + why + " REFUSED, KEEPING THE")
      .a(values ? "VALUES IN EFFECT" : "VALUE IN EFFECT");
}

}  // namespace

void refuseAnswer(const std::string& said, int32_t answer, const std::string& why, bool values) {
  out(Line(said + " =").i(answer, 12));
  out(keeping(why, values));
}

void refuseAnswer(const std::string& said, float answer, const std::string& why, bool values) {
  out(Line(said + " =").g(answer, 12, 6));
  out(keeping(why, values));
}

std::string outsideRange(int32_t low, int32_t high) {
  return "OUTSIDE [" + fld::Imin(low) + "," + fld::Imin(high) + "]";
}

void inintegvin1(int32_t& iv, const std::string& text, int32_t ivmin, int32_t ivmax, int& ierr) {
  ierr = 0;
  integerPrompt(kIntegVin1, iv, text, nullptr, &ivmin, &ivmax);
}

void inintegvindef(int32_t& iv, const std::string& text, const int32_t& ivdef, int32_t ivmin,
                   int32_t ivmax, int& ierr) {
  ierr = 0;
  integerPrompt(kIntegVinDef, iv, text, &ivdef, &ivmin, &ivmax);
}

void inintegvin1(int32_t& iv, const Ranged<int32_t>& q, int& ierr) {
  inintegvin1(iv, q.text, q.low, q.high, ierr);
}

void inintegvindef(int32_t& iv, const Ranged<int32_t>& q, const int32_t& ivdef, int& ierr) {
  inintegvindef(iv, q.text, ivdef, q.low, q.high, ierr);
}

void inrealdef(float& rv, const std::string& text, const float& rvdef, int& ierr,
               std::string* item) {
  ierr = 0;
  realPrompt(kRealDef, rv, text, rvdef, nullptr, nullptr, item);
}

void inrealvindef(float& rv, const std::string& text, const float& rvdef, float rvmin, float rvmax,
                  int& ierr) {
  ierr = 0;
  realPrompt(kRealVinDef, rv, text, rvdef, &rvmin, &rvmax);
}

void inrealvindef(float& rv, const Ranged<float>& q, const float& rvdef, int& ierr) {
  inrealvindef(rv, q.text, rvdef, q.low, q.high, ierr);
}

void inchar1(std::string& cv, int cvlen, const std::string& text, int& ierr) {
  ierr = 0;
  const std::string q = textTrim(text);
  std::string line;
  do {
    if (more()) out(kRule);
    out(Line("Enter").a(q));
  } while (!readAnswerLine(iocom.isi, line));
  cv = textFit(line, cvlen);
  out(Line("New value =").a(cv));
  if (more()) out(kRule);
}

void inchardef(std::string& cv, int cvlen, const std::string& text, const std::string& cvdef,
               int& ierr) {
  ierr = 0;
  const std::string q = textTrim(text);
  Answer a;
  do {
    if (more()) out(kRule);
    out(Line("Enter").a(q));
    if (more()) {
      out(Line("or return for default value"));
      out(Line("Default =").a(textTrim(cvdef)));
    }
  } while (!readAnswer(iocom.isi, a));
  auto fit = [cvlen](const std::string& s) {
    if (cvlen >= 0) return textFit(s, cvlen);
    size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
  };
  if (a.empty) {
    out(Line("ichar =").i(a.first, 3).a("=> use default value"));
    cv = fit(cvdef);
  } else {
    cv = fit(a.text);
  }
  out(Line("New value =").a(cv));
  if (more()) out(kRule);
}

namespace {

void helpTable(const RoutineId& id, int unit) {
  static const char* const kHelp[6] = {
      "   To         type           ", "-----------------------------",
      "get help      h or H         ", "answer Yes    y or Y or 1    ",
      "answer No     n or N or 0    ", "use default   Carriage Return"};
  submenuhead(id);
  for (const char* s : kHelp) unitWrite(unit, Line(s));
  menutail();
}

// Shared dialogue of the two yes/no members. `always` writes every line
// whatever the output level, with one opening rule before the first pass.
// An answer asked of the standard input is read from `iocom.isi` on every
// pass, as the other prompts do: when a command file ends on this question,
// it is asked again at the keyboard.
void logicPrompt(const RoutineId& id, bool& lv, const std::string& text, const bool& lvdef,
                 int iuin, int iuout, bool always) {
  const std::string q = textTrim(text);
  const bool standardInput = iuin == iocom.isi;
  auto show = [&](const std::string& s) { unitWrite(iuout, s); };
  if (always) show(kRule.str());
  for (;;) {
    if (!always && more()) show(kRule.str());
    show(Line(q).a("?").str());
    if (always || more()) {
      show(Line("Enter").a("(0/1)(n/y)(N/Y)").str());
      show(Line("or return for default value or h for help").str());
      show(Line("Default =").a(lvdef ? "Yes" : "No ").str());
    }
    Answer a;
    if (!readAnswer(standardInput ? iocom.isi : iuin, a)) continue;
    const char c = a.empty ? ' ' : a.text[0];
    if (a.empty) {
      lv = lvdef;
    } else if (c == 'y' || c == 'Y' || c == '1') {
      lv = true;
    } else if (c == 'n' || c == 'N' || c == '0') {
      lv = false;
    } else if (c == 'h' || c == 'H') {
      helpTable(id, iuout);
      continue;
    } else {
      errorhead(id);
      show(Line("incorrect answer:").a(std::string(1, c)).str());
      show(Line("==> WILL ASK QUESTION AGAIN").str());
      errortail00();
      helpTable(id, iuout);
      continue;
    }
    show(Line("New value = ").a(lv ? "Yes" : "No ").str());
    if (always || more()) show(kRule.str());
    return;
  }
}

}  // namespace

void inlogicdef(bool& lv, const std::string& text, const bool& lvdef, int& ierr) {
  ierr = 0;
  logicPrompt(kLogicDef, lv, text, lvdef, iocom.isi, iocom.iso, false);
}

void inlogicdef2(bool& lv, const std::string& text, const bool& lvdef, int iuin, int iuout,
                 int& ierr) {
  ierr = 0;
  logicPrompt(kLogicDef2, lv, text, lvdef, iuin, iuout, true);
}

// Free-format records of a file open on a unit.
#include "readfile/freerecord.h"

#include "console/lengths.h"
#include "console/prompts.h"
#include "console/unitio.h"

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// One item of a record: a value, a null value (a comma with nothing before
// it), the slash that ends the read, or the end of the record.
enum class Item { Value, Null, Slash, EndOfRecord };

class Tokens {
 public:
  explicit Tokens(const std::string& line) : s_(line) {}

  // `afterValue` tells that a value came last, so that one comma after it
  // is its separator and not a null value; it carries over record ends.
  Item next(std::string& text, bool& quoted, bool& afterValue) {
    for (;;) {
      while (p_ < s_.size() && isBlank(s_[p_])) ++p_;
      if (p_ >= s_.size()) return Item::EndOfRecord;
      const char c = s_[p_];
      if (c == '/') return Item::Slash;
      if (c == ',') {
        ++p_;
        if (afterValue) {
          afterValue = false;
          continue;
        }
        return Item::Null;
      }
      afterValue = true;
      if (c == '\'' || c == '"') {
        quoted = true;
        text = quotedText(c);
      } else {
        quoted = false;
        const size_t b = p_;
        while (p_ < s_.size() && !isBlank(s_[p_]) && s_[p_] != ',' && s_[p_] != '/') ++p_;
        text = s_.substr(b, p_ - b);
      }
      return Item::Value;
    }
  }

 private:
  // The text between quotes; an unclosed quote runs to the end of the record.
  std::string quotedText(char q) {
    std::string r;
    ++p_;
    while (p_ < s_.size()) {
      if (s_[p_] == q) {
        if (p_ + 1 < s_.size() && s_[p_ + 1] == q) {
          r += q;
          p_ += 2;
          continue;
        }
        ++p_;
        return r;
      }
      r += s_[p_++];
    }
    return r;
  }

  const std::string& s_;
  size_t p_ = 0;
};

}  // namespace

namespace {

// The next line of `unit`; End at the end of the file, Bad when the line
// could not be read (longer than any line the unit hands out).
RecRead nextLine(int unit, std::string& line) {
  if (unitRead(unit, line)) return RecRead::Ok;
  return unitReadFailed(unit) ? RecRead::Bad : RecRead::End;
}

}  // namespace

RecRead readFreeRecord(int unit, int n,
                       const std::function<bool(int, const std::string&, bool)>& take,
                       bool oneLine) {
  std::string line;
  if (n <= 0) return nextLine(unit, line);
  int got = 0;
  bool afterValue = false;
  while (got < n) {
    if (const RecRead r = nextLine(unit, line); r != RecRead::Ok) return r;
    Tokens tokens(line);
    for (;;) {
      std::string text;
      bool quoted = false;
      const Item item = tokens.next(text, quoted, afterValue);
      if (item == Item::EndOfRecord) {
        if (oneLine && got > 0) return RecRead::Bad;
        break;
      }
      if (item == Item::Slash) return RecRead::Ok;
      if (item == Item::Value && !take(got, text, quoted)) return RecRead::Bad;
      if (++got == n) return RecRead::Ok;
    }
  }
  return RecRead::Ok;
}

RecRead readFreeTexts(int unit, std::string* v, int n, int len) {
  return readFreeRecord(unit, n, [&](int k, const std::string& item, bool) {
    v[k] = len < 1 ? item : textFit(item, len);
    return true;
  });
}

RecRead readFreeReals(int unit, float* v, int n, bool oneLine) {
  return readFreeRecord(unit, n, [&](int k, const std::string& item, bool quoted) {
    if (quoted) return false;
    float r = 0.0f;
    if (freeReadReal(item, r) != FreeRead::Read) return false;
    v[k] = r;
    return true;
  }, oneLine);
}

bool skipRecord(int unit) {
  std::string line;
  return unitRead(unit, line);
}

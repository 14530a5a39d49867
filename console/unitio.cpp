#include "console/unitio.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "console/iocom.h"

namespace {

// The lines of a read unit, handed out of one buffer that is filled from
// the file in blocks. The buffer is allocated when the file is connected and
// holds a whole line of up to kUnitLineMax bytes plus one block, so reading
// allocates nothing and a file without line ends costs no more than that.
class LineSource {
 public:
  static constexpr size_t kBlock = size_t(1) << 16;
  LineSource() : buf_(new char[kUnitLineMax + kBlock]) {}

  // The next line without its line feed (and without a carriage return
  // before it); false at the end of the file or on a failure, which then
  // stays until the next rewind.
  bool next(std::streambuf& sb, const char*& data, size_t& size) {
    if (state_ != State::Reading) return false;
    for (;;) {
      const char* b = buf_.get() + beg_;
      const size_t avail = end_ - beg_;
      const void* nl = avail ? std::memchr(b, '\n', avail) : nullptr;
      if (nl) {
        size = static_cast<const char*>(nl) - b;
        beg_ += size + 1;
        return give(b, size, data);
      }
      // Past the longest line (a carriage return may still be followed by
      // its line feed).
      if (avail > kUnitLineMax && !(avail == kUnitLineMax + 1 && b[kUnitLineMax] == '\r'))
        return fail();
      if (eof_) {
        if (avail == 0) {
          state_ = State::Ended;
          return false;
        }
        // A last line without its line feed is still a record.
        beg_ = end_;
        size = avail;
        return give(b, size, data);
      }
      fill(sb);
    }
  }

  void rewind() {
    beg_ = end_ = 0;
    eof_ = false;
    state_ = State::Reading;
  }
  bool ended() const { return state_ != State::Reading; }
  bool failed() const { return state_ == State::Failed; }

 private:
  enum class State { Reading, Ended, Failed };

  bool give(const char* b, size_t& size, const char*& data) {
    if (size && b[size - 1] == '\r') --size;
    if (size > kUnitLineMax) return fail();
    data = b;
    return true;
  }
  bool fail() {
    state_ = State::Failed;
    return false;
  }
  // Moves the unread bytes to the front and reads at least one block after
  // them (fewer only at the end of the file).
  void fill(std::streambuf& sb) {
    const size_t avail = end_ - beg_;
    if (beg_ != 0) std::memmove(buf_.get(), buf_.get() + beg_, avail);
    beg_ = 0;
    end_ = avail;
    const std::streamsize want = static_cast<std::streamsize>(kUnitLineMax + kBlock - end_);
    std::streamsize got = 0;
    try {
      got = sb.sgetn(buf_.get() + end_, want);
    } catch (...) {
      got = 0;
    }
    if (got <= 0) {
      eof_ = true;
      return;
    }
    end_ += static_cast<size_t>(got);
    if (got < want) eof_ = true;
  }

  std::unique_ptr<char[]> buf_;
  size_t beg_ = 0, end_ = 0;
  bool eof_ = false;
  State state_ = State::Reading;
};

struct Connected {
  std::string path;
  UnitMode mode;
  std::unique_ptr<std::fstream> stream;
  bool failed = false;
  std::unique_ptr<LineSource> lines;  // read units only
};

std::map<int, Connected>& table() {
  static std::map<int, Connected> t;
  return t;
}

std::istream* g_in = nullptr;
std::ostream* g_out = nullptr;
void (*g_cmdEndHook)() = nullptr;

std::istream& conIn() { return g_in ? *g_in : std::cin; }
std::ostream& conOut() { return g_out ? *g_out : std::cout; }

// The console shows the degree and section bytes as UTF-8.
std::string toConsole(const std::string& s) {
  std::string r;
  r.reserve(s.size() + 4);
  for (unsigned char c : s) {
    if (c == 0xA1)
      r += "\xC2\xB0";
    else if (c == 0xA4)
      r += "\xC2\xA7";
    else
      r += static_cast<char>(c);
  }
  return r;
}

bool readFrom(std::istream& in, std::string& rec) {
  if (!std::getline(in, rec)) {
    // A last line without its line feed is still a record.
    if (!rec.empty()) {
      in.clear(std::ios::eofbit);
      if (!rec.empty() && rec.back() == '\r') rec.pop_back();
      return true;
    }
    return false;
  }
  if (!rec.empty() && rec.back() == '\r') rec.pop_back();
  return true;
}

}  // namespace

void consoleSetStreams(std::istream* in, std::ostream* out) {
  g_in = in;
  g_out = out;
}

bool unitConnect(int unit, const std::string& path, UnitMode mode) {
  if (unit == 5 || unit == 6) return false;
  unitClose(unit);
  std::ios::openmode om = std::ios::binary;
  if (mode == UnitMode::Read)
    om |= std::ios::in;
  else if (mode == UnitMode::Write)
    om |= std::ios::out | std::ios::trunc;
  else
    om |= std::ios::out | std::ios::app;
  auto s = std::make_unique<std::fstream>(path, om);
  if (!s->is_open()) return false;
  Connected c;
  c.path = path;
  c.mode = mode;
  c.stream = std::move(s);
  if (mode == UnitMode::Read) c.lines = std::make_unique<LineSource>();
  table()[unit] = std::move(c);
  return true;
}

bool unitClose(int unit) {
  auto it = table().find(unit);
  if (it == table().end()) return true;
  bool ok = !it->second.failed;
  if (it->second.mode != UnitMode::Read) {
    it->second.stream->flush();
    if (!*it->second.stream) ok = false;
  }
  it->second.stream->close();
  if (it->second.stream->fail() && it->second.mode != UnitMode::Read) ok = false;
  table().erase(it);
  return ok;
}

bool unitIsConnected(int unit) {
  if (unit == 5 || unit == 6) return true;
  return table().count(unit) != 0;
}

std::string unitPath(int unit) {
  auto it = table().find(unit);
  return it == table().end() ? std::string() : it->second.path;
}

bool unitGood(int unit) {
  auto it = table().find(unit);
  if (it == table().end()) return unit == 5 || unit == 6;
  return !it->second.failed;
}

void unitCloseAll() {
  std::vector<int> units;
  for (auto& kv : table()) units.push_back(kv.first);
  for (int u : units) unitClose(u);
  conOut().flush();
}

bool unitWrite(int unit, const std::string& record) {
  if (unit == 6) {
    std::ostream& o = conOut();
    o << toConsole(record) << '\n';
    return static_cast<bool>(o);
  }
  auto it = table().find(unit);
  if (it == table().end() || it->second.mode == UnitMode::Read) return false;
  std::fstream& f = *it->second.stream;
  f.write(record.data(), static_cast<std::streamsize>(record.size()));
  f.put('\n');
  if (!f) {
    it->second.failed = true;
    return false;
  }
  return true;
}

void unitFlush(int unit) {
  if (unit == 6) {
    conOut().flush();
    return;
  }
  auto it = table().find(unit);
  if (it != table().end() && it->second.mode != UnitMode::Read) {
    it->second.stream->flush();
    if (!*it->second.stream) it->second.failed = true;
  }
}

namespace {

LineSource* sourceOf(int unit, Connected*& c) {
  auto it = table().find(unit);
  if (it == table().end() || !it->second.lines) return nullptr;
  c = &it->second;
  return c->lines.get();
}

}  // namespace

bool unitReadView(int unit, const char*& data, size_t& size) {
  Connected* c = nullptr;
  LineSource* src = sourceOf(unit, c);
  return src && src->next(*c->stream->rdbuf(), data, size);
}

bool unitRead(int unit, std::string& record) {
  record.clear();
  if (unit == 5) {
    conOut().flush();
    return readFrom(conIn(), record);
  }
  const char* data;
  size_t size;
  if (!unitReadView(unit, data, size)) return false;
  record.assign(data, size);
  return true;
}

bool unitReadFailed(int unit) {
  Connected* c = nullptr;
  LineSource* src = sourceOf(unit, c);
  return src && src->failed();
}

bool unitRewind(int unit) {
  Connected* c = nullptr;
  LineSource* src = sourceOf(unit, c);
  if (!src) return false;
  c->stream->clear();
  c->stream->seekg(0);
  src->rewind();
  return static_cast<bool>(*c->stream);
}

bool unitInputEnded(int unit) {
  if (unit == 5) return conIn().fail();
  Connected* c = nullptr;
  LineSource* src = sourceOf(unit, c);
  return src && src->ended();
}

void setCommandFileEndHook(void (*hook)()) { g_cmdEndHook = hook; }

bool readAnswerLine(int unit, std::string& line) {
  if (unitRead(unit, line)) return true;
  if (unit != 5 && unit == iocom.isi && iocom.lcmdf) {
    // The command file is at its end: leave it; the question is asked again
    // from the keyboard.
    if (g_cmdEndHook) {
      g_cmdEndHook();
    } else {
      unitClose(unit);
      iocom.isi = 5;
      iocom.lcmdf = false;
      iocom.lwito[1] = true;
    }
    line.clear();
    return false;
  }
  if (unit == 5) {
    unitWrite(iocom.ieo, Line("END OF INPUT ON THE KEYBOARD ==> STOPPING EXECUTION"));
    stopRun(1);
  }
  line.clear();
  return false;
}

bool readPause(int unit) {
  std::string rec;
  return unitRead(unit, rec);
}

void stopRun(int status) {
  unitCloseAll();
  std::cout.flush();
  std::fflush(nullptr);
  std::exit(status);
}

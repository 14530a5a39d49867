// File units: reading and writing the standard units and the files
// connected to the others.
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
#include "console/platform_files.h"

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

// Bytes gathered for a file before they go to the system in one write.
constexpr size_t kWriteBlock = size_t(1) << 20;

struct Connected {
  std::string path;
  UnitMode mode;
  std::unique_ptr<std::fstream> stream;  // read units
  // Write and append units: the file descriptor, the block being gathered,
  // the file itself (`path` with its links followed) and the temporary file
  // that is renamed over it once the whole file is written ("" when the
  // file is written directly).
  int fd = -1;
  std::string target;
  std::string tmp;
  std::vector<char> buf;
  size_t used = 0;
  bool createdEmpty = false;  // the name did not exist before the opening
  bool failed = false;
  // The file's identity, to refuse it to a second output (0: none to guard).
  unsigned long long device = 0, inode = 0;
  std::string what;  // what the output holds (unitDescribe)
  std::unique_ptr<LineSource> lines;  // read units only
};

// The number of bytes the files may still take before a write fails as on
// a full disk; negative for no limit (see unitFailWritesAfter).
long long g_writeBudget = -1;

// An output file of the run could not be written.
bool g_outputFailed = false;

// The note of the last connect for writing (unitTakeConnectNote).
std::vector<Line> g_note;

// Sends the gathered block to the file.
bool drain(Connected& c) {
  if (c.failed || c.used == 0) {
    c.used = 0;
    return !c.failed;
  }
  bool ok = platformWriteAll(c.fd, c.buf.data(), c.used, g_writeBudget);
  c.used = 0;
  if (!ok) c.failed = true;
  return !c.failed;
}

// Appends bytes to the block of a write unit, draining it when full.
bool put(Connected& c, const char* p, size_t n) {
  if (c.failed) return false;
  if (c.used + n > c.buf.size()) {
    if (!drain(c)) return false;
    if (n > c.buf.size()) {
      if (!platformWriteAll(c.fd, p, n, g_writeBudget)) c.failed = true;
      return !c.failed;
    }
  }
  std::memcpy(c.buf.data() + c.used, p, n);
  c.used += n;
  return true;
}

std::map<int, Connected>& table();

// The output already open on the file `t` (the same name, or the same
// file under another name), or nullptr.
const std::pair<const int, Connected>* outputOn(const PlatformOutputTarget& t) {
  for (const auto& kv : table()) {
    const Connected& o = kv.second;
    if (o.mode == UnitMode::Read || o.target.empty()) continue;
    if (o.target == t.path || (o.inode != 0 && o.device == t.device && o.inode == t.inode))
      return &kv;
  }
  return nullptr;
}

void noteAlreadyOpen(const std::string& path, const Line& other) {
  g_note = {Line("FILE").a(path).a("IS ALREADY OPEN FOR ANOTHER OUTPUT:"), other,
            Line("===> ONE FILE CANNOT TAKE TWO OUTPUTS")};
}

// Opens `path` for writing (see unitConnect).
bool openWrite(Connected& c, const std::string& path, UnitMode mode) {
  PlatformOutputTarget t;
  std::string why;
  if (!platformResolveOutput(path, t, why)) return false;
  using Kind = PlatformOutputTarget::Kind;
  if (t.kind == Kind::Descriptor) {
    c.fd = platformDuplicate(t.descriptor, why);
    return c.fd >= 0;
  }
  if (t.kind == Kind::Special) {
    c.fd = platformOpenSpecial(t.path, why);
    return c.fd >= 0;
  }
  // An ordinary file, or a new name: one output only, and never the
  // console's own file (a temporary renamed over it would take the file
  // away from the console).
  if (const auto* other = outputOn(t)) {
    Line l = Line("unit").i(other->first, 2);
    if (!other->second.what.empty()) l.raw(",").a(other->second.what);
    noteAlreadyOpen(path, l);
    return false;
  }
  if (t.kind == Kind::Regular && platformIsConsoleFile(t.device, t.inode)) {
    noteAlreadyOpen(path, Line("the console output"));
    return false;
  }
  c.target = t.path;
  c.device = t.device;
  c.inode = t.inode;
  if (mode == UnitMode::Append) {
    c.fd = platformOpenAppend(t.path, why);
    if (c.fd >= 0 && c.inode == 0) platformFileIdentity(t.path, c.device, c.inode);
    return c.fd >= 0;
  }
  if (t.kind == Kind::Regular && !platformMayWrite(t.path)) return false;
  if (t.kind == Kind::New) {
    // The name is taken at once, as an empty file, so that it is there from
    // the opening on; it is removed again when the write fails.
    if (!platformCreatePlaceholder(t.path, why)) return false;
    c.createdEmpty = true;
    platformFileIdentity(t.path, c.device, c.inode);
  }
  c.fd = platformMakeTemporary(t.path, c.tmp, why);
  if (c.fd >= 0) return true;
  if (c.createdEmpty) {
    platformRemove(t.path);
    return false;
  }
  // No temporary beside the old file: the old file is kept as it is, and
  // every write to the unit fails.
  c.failed = true;
  g_note = {Line("NO TEMPORARY FILE CAN BE MADE IN").a(platformDirectoryOf(t.path)),
            Line("  (" + why + ")"),
            Line("===> FILE").a(path).a("IS KEPT AS IT WAS; NOTHING IS WRITTEN TO IT")};
  return true;
}

// Closes a write unit: the last block, the descriptor, then the temporary
// renamed over the file, or removed when anything failed.
bool closeWrite(Connected& c) {
  bool ok = drain(c);
  if (c.fd >= 0 && !platformClose(c.fd)) ok = false;
  c.fd = -1;
  if (!c.tmp.empty()) {
    if (ok && !platformReplace(c.tmp, c.target)) ok = false;
    if (!ok) platformRemove(c.tmp);
    c.tmp.clear();
  }
  if (!ok && c.createdEmpty) platformRemove(c.target);
  if (!ok) g_outputFailed = true;
  return ok;
}

std::map<int, Connected>& table() {
  static std::map<int, Connected> units;
  return units;
}

// The unit unitWriteBytes wrote to last and its entry (nullptr: none).
int g_lastWriteUnit = 0;
Connected* g_lastWrite = nullptr;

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
  g_note.clear();
  if (unit == 5 || unit == 6) return false;
  unitClose(unit);
  Connected c;
  c.path = path;
  c.mode = mode;
  if (mode == UnitMode::Read) {
    auto s = std::make_unique<std::fstream>(path, std::ios::binary | std::ios::in);
    if (!s->is_open()) return false;
    c.stream = std::move(s);
    c.lines = std::make_unique<LineSource>();
  } else {
    if (!openWrite(c, path, mode)) return false;
    c.buf.resize(kWriteBlock);
  }
  g_lastWrite = nullptr;
  table()[unit] = std::move(c);
  return true;
}

bool unitClose(int unit) {
  g_lastWrite = nullptr;
  auto it = table().find(unit);
  if (it == table().end()) return true;
  bool ok = true;
  if (it->second.mode == UnitMode::Read)
    it->second.stream->close();
  else
    ok = closeWrite(it->second);
  table().erase(it);
  return ok;
}

void unitDiscard(int unit) {
  auto it = table().find(unit);
  if (it == table().end()) return;
  if (it->second.mode != UnitMode::Read) it->second.failed = true;
  unitClose(unit);
}

std::vector<Line> unitTakeConnectNote() {
  std::vector<Line> note;
  note.swap(g_note);
  return note;
}

void unitDescribe(int unit, const std::string& what) {
  auto it = table().find(unit);
  if (it != table().end()) it->second.what = what;
}

void unitFailWritesAfter(long long bytes) { g_writeBudget = bytes < 0 ? -1 : bytes; }

bool unitAnyOutputFailed() { return g_outputFailed; }

void unitResetOutputFailed() { g_outputFailed = false; }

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
  for (int u : units) {
    const std::string path = unitPath(u);
    if (unitClose(u)) continue;
    unitWrite(iocom.ieo, Line("THE FILE COULD NOT BE WRITTEN:").a(path));
    unitWrite(iocom.ieo, Line("====> DATA ARE UNSAVED"));
  }
  conOut().flush();
}

bool unitWrite(int unit, const std::string& record) {
  return unitWriteBytes(unit, record.data(), record.size());
}

bool unitWriteBytes(int unit, const char* p, size_t n) {
  if (unit == 6) {
    std::ostream& o = conOut();
    o << toConsole(std::string(p, n)) << '\n';
    return static_cast<bool>(o);
  }
  // Lines come in runs to one unit: the last unit found is kept (map nodes
  // stay put until erased, and unitClose forgets it).
  if (unit != g_lastWriteUnit || !g_lastWrite) {
    auto it = table().find(unit);
    if (it == table().end() || it->second.mode == UnitMode::Read) return false;
    g_lastWriteUnit = unit;
    g_lastWrite = &it->second;
  }
  Connected& c = *g_lastWrite;
  if (c.failed) return false;
  if (c.used + n + 1 <= c.buf.size()) {
    std::memcpy(c.buf.data() + c.used, p, n);
    c.buf[c.used + n] = '\n';
    c.used += n + 1;
    return true;
  }
  return put(c, p, n) && put(c, "\n", 1);
}

void unitFlush(int unit) {
  if (unit == 6) {
    conOut().flush();
    return;
  }
  auto it = table().find(unit);
  if (it != table().end() && it->second.mode != UnitMode::Read) drain(it->second);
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
  if (g_outputFailed && (status == 0 || status == 1)) status = kStatusOutputFailed;
  std::cout.flush();
  std::fflush(nullptr);
  std::exit(status);
}

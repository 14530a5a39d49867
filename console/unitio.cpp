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
#include "console/unitnumbers.h"

namespace {

// The lines of a read source, handed out of one buffer. Three kinds:
// - a data file: the buffer is filled from its stream in blocks; it holds a
//   whole line of up to kUnitLineMax bytes plus one block, so reading
//   allocates nothing and a file without line ends costs no more than that;
//   a line ends at a line feed, a carriage return and line feed, or a
//   carriage return alone (text saved on any system); a longer line is a
//   failure that ends the reading;
// - a file of answers (a command file): the same buffer and blocks, but only
//   a line feed ends a line (a carriage return before it is dropped; one
//   anywhere else is part of the answer), and a longer line is passed over,
//   a block at a time, and refused: the reading goes on after it;
// - the keyboard: as a file of answers, but the buffer is filled up to the
//   end of one line and never beyond it (what follows stays in the stream,
//   so that nothing is held back between two answers);
// - bytes in memory: read as a data file, the lines handed out of them
//   directly.
class LineSource {
 public:
  static constexpr size_t kBlock = size_t(1) << 16;
  static constexpr size_t kCapacity = kUnitLineMax + kBlock;
  enum class Kind { Data, Answers, Keyboard };

  explicit LineSource(Kind kind)
      : buf_(takeBuffer()), base_(buf_.get()), kind_(kind) {}
  LineSource(const char* data, size_t size) : base_(data), end_(size), eof_(true) {}
  ~LineSource() { returnBuffer(std::move(buf_)); }
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;

  // Reads the source as answers from now on (before its first line).
  void takeAnswers() {
    if (buf_ && kind_ == Kind::Data) kind_ = Kind::Answers;
  }

  // The next line without its line end; false at the end of the input, on a
  // failure (which then stays until the next rewind), or on a refused line.
  bool next(std::streambuf* sb, const char*& data, size_t& size) {
    refused_ = false;
    if (state_ != State::Reading) return false;
    for (;;) {
      const char* b = base_ + beg_;
      const size_t avail = end_ - beg_;
      size_t endLength = 0;
      if (lineEnd(b, avail, size, endLength)) {
        beg_ += size + endLength;
        ++line_;
        if (skipping_) return refuse();  // the end of a line too long
        return give(b, size, data);
      }
      if (skipping_) {
        dropAll();  // the refused line's bytes are dropped as they come
      } else if (avail > kUnitLineMax && !(avail == kUnitLineMax + 1 && b[kUnitLineMax] == '\r')) {
        // Past the longest line (a carriage return may still be followed by
        // its line feed).
        if (kind_ == Kind::Data) return fail();
        skipping_ = true;
        dropAll();
      }
      if (eof_) {
        if (avail == 0 && !skipping_) {
          state_ = State::Ended;
          return false;
        }
        // A last line without its line end is still a line.
        ++line_;
        if (skipping_) return refuse();
        beg_ = end_;
        size = avail;
        return give(b, size, data);
      }
      if (!sb) {
        eof_ = true;
      } else if (kind_ == Kind::Keyboard) {
        fillLine(*sb);
      } else {
        fill(*sb);
      }
    }
  }

  void rewind() {
    beg_ = 0;
    if (buf_) {
      end_ = 0;
      eof_ = false;
    }
    lfFree_ = 0;
    line_ = 0;
    skipping_ = false;
    refused_ = false;
    state_ = State::Reading;
  }
  bool ended() const { return state_ != State::Reading; }
  bool failed() const { return state_ == State::Failed; }
  // The last line was longer than kUnitLineMax and was passed over (answers
  // and the keyboard).
  bool refused() const { return refused_; }
  // The number of the line handed out or refused last (1 for the first line
  // after the opening or a rewind).
  long long lineNumber() const { return line_; }

 private:
  enum class State { Reading, Ended, Failed };

  // Finds the end of the line that starts at `b` among the `avail` bytes
  // known: the line's length and the length of its line end. False when
  // those bytes do not end it yet.
  bool lineEnd(const char* b, size_t avail, size_t& size, size_t& endLength) {
    if (kind_ != Kind::Data) {
      const void* nl = avail ? std::memchr(b, '\n', avail) : nullptr;
      if (!nl) return false;
      size = static_cast<size_t>(static_cast<const char*>(nl) - b);
      endLength = 1;
      return true;
    }
    // The line feed is looked for only where none has been seen yet: in a
    // file of carriage returns alone, the block is searched once, not once
    // per line.
    const size_t from = lfFree_ > beg_ ? lfFree_ - beg_ : 0;
    const void* nl = from < avail ? std::memchr(b + from, '\n', avail - from) : nullptr;
    if (!nl) lfFree_ = end_;
    const size_t lim = nl ? static_cast<size_t>(static_cast<const char*>(nl) - b) : avail;
    const void* cr = lim ? std::memchr(b, '\r', lim) : nullptr;
    if (cr) {
      size = static_cast<size_t>(static_cast<const char*>(cr) - b);
      if (size + 1 < avail) {
        endLength = b[size + 1] == '\n' ? 2 : 1;
        return true;
      }
      // The carriage return is the last byte known: a line feed may follow.
      endLength = 1;
      return eof_;
    }
    if (!nl) return false;
    size = lim;
    endLength = 1;
    return true;
  }
  bool give(const char* b, size_t& size, const char*& data) {
    if (size && b[size - 1] == '\r') --size;
    if (size > kUnitLineMax) return kind_ == Kind::Data ? fail() : refuse();
    data = b;
    return true;
  }
  bool fail() {
    state_ = State::Failed;
    return false;
  }
  bool refuse() {
    skipping_ = false;
    refused_ = true;
    return false;
  }
  // Moves the unread bytes to the front.
  void compact() {
    const size_t avail = end_ - beg_;
    if (beg_ != 0) std::memmove(buf_.get(), buf_.get() + beg_, avail);
    lfFree_ = lfFree_ > beg_ ? lfFree_ - beg_ : 0;
    beg_ = 0;
    end_ = avail;
  }
  // Forgets every byte read so far.
  void dropAll() { beg_ = end_ = lfFree_ = 0; }
  // Reads at least one block after the unread bytes (fewer only at the end
  // of the file).
  void fill(std::streambuf& sb) {
    compact();
    const std::streamsize want = static_cast<std::streamsize>(kCapacity - end_);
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
  // Reads up to the next line feed (included), as far as the buffer holds.
  void fillLine(std::streambuf& sb) {
    compact();
    char* const buf = buf_.get();
    try {
      while (end_ < kCapacity) {
        const int c = sb.sbumpc();
        if (c == std::char_traits<char>::eof()) {
          eof_ = true;
          return;
        }
        buf[end_++] = static_cast<char>(c);
        if (c == '\n') return;
      }
    } catch (...) {
      eof_ = true;
    }
  }

  // One buffer is kept for the next source when a source is done with it:
  // files opened one after the other do not allocate each time. (A plain
  // pointer: it outlives every source, whatever the order of the ends.)
  static char* spare_;
  static std::unique_ptr<char[]> takeBuffer() {
    std::unique_ptr<char[]> b(spare_ ? spare_ : new char[kCapacity]);
    spare_ = nullptr;
    return b;
  }
  static void returnBuffer(std::unique_ptr<char[]> b) {
    if (b && !spare_) spare_ = b.release();
  }

  std::unique_ptr<char[]> buf_;  // none for bytes in memory
  const char* base_;
  size_t beg_ = 0, end_ = 0;
  size_t lfFree_ = 0;  // no line feed in [beg_, lfFree_) (data only)
  long long line_ = 0;
  bool eof_ = false;
  Kind kind_ = Kind::Data;
  bool skipping_ = false;  // passing over a line that is too long
  bool refused_ = false;
  State state_ = State::Reading;
};

char* LineSource::spare_ = nullptr;

// Bytes gathered for a file before they go to the system in one write.
constexpr size_t kWriteBlock = size_t(1) << 20;

// The block of a write unit that was closed last, kept for the next one:
// files written one after the other do not allocate and clear 1 MiB each.
// (Never freed: it outlives every unit, whatever the order of the ends.)
std::vector<char>& spareWriteBlock() {
  static std::vector<char>* spare = new std::vector<char>();
  return *spare;
}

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
  bool failed = false;
  // The file's identity, to refuse it to a second output (0: none to guard).
  unsigned long long device = 0, inode = 0;
  std::string what;  // what the output holds (unitDescribe)
  // What a write unit does to its name: writes to it directly (a device, a
  // pipe, a descriptor, an appended file), replaces the old file there, or
  // makes a new one.
  enum class Name { Direct, Old, New } name = Name::Direct;
  // Complete only at its close: what it is called in the note of its drop
  // ("" when it is complete at every record).
  std::string completeAtClose;
  std::unique_ptr<LineSource> lines;  // read units only
};

// The number of bytes the files may still take before a write fails as on
// a full disk; negative for no limit (see unitFailWritesAfter).
long long g_writeBudget = -1;

// An output file of the run could not be written.
bool g_outputFailed = false;

// The note of the last connect for writing (unitTakeConnectNote).
std::vector<Line> g_note;
// Why the last connect failed, in the system's words (unitConnectReason).
std::string g_why;

// Refuses a connect for the system's reason `why`.
bool refuse(const std::string& why) {
  g_why = why;
  return false;
}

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
  if (!platformResolveOutput(path, t, why)) return refuse(why);
  using Kind = PlatformOutputTarget::Kind;
  if (t.kind == Kind::Descriptor) {
    c.fd = platformDuplicate(t.descriptor, why);
    return c.fd >= 0 || refuse(why);
  }
  if (t.kind == Kind::Special) {
    c.fd = platformOpenSpecial(t.path, why);
    return c.fd >= 0 || refuse(why);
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
  c.name = t.kind == Kind::New ? Connected::Name::New : Connected::Name::Old;
  if (mode == UnitMode::Append) {
    c.name = Connected::Name::Direct;
    c.fd = platformOpenAppend(t.path, why);
    if (c.fd >= 0 && c.inode == 0) platformFileIdentity(t.path, c.device, c.inode);
    return c.fd >= 0 || refuse(why);
  }
  if (t.kind == Kind::Regular && !platformMayWrite(t.path, why)) return refuse(why);
  // A new name is not taken before the whole file is there: the temporary
  // is renamed to it at the close. An empty file holding the name from the
  // opening on could only be removed again by its name, and by then the
  // name may hold another writer's file.
  c.fd = platformMakeTemporary(t.path, t.kind == Kind::Regular, c.tmp, why);
  if (c.fd >= 0) return true;
  if (t.kind == Kind::New) return refuse(why);
  // No temporary beside the old file: the old file is kept as it is, and
  // every write to the unit fails.
  c.failed = true;
  g_note = {Line("NO TEMPORARY FILE CAN BE MADE IN").a(platformDirectoryOf(t.path)),
            reasonLine(why),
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
// The unit written before it: a map and its Si-Sh file take turns.
int g_otherWriteUnit = 0;
Connected* g_otherWrite = nullptr;

// Forgets both (an entry is about to be replaced or erased).
void forgetWriteEntries() {
  g_lastWrite = nullptr;
  g_otherWrite = nullptr;
}

std::istream* g_in = nullptr;
std::ostream* g_out = nullptr;
void (*g_cmdEndHook)() = nullptr;
bool (*g_endOfInputHook)() = nullptr;
// The console output could not be written (a pipe whose reader has gone, a
// full disk under a redirected console): the keyboard counts as ended.
bool g_consoleFailed = false;
// Why the keyboard (the process's standard input) could not be read, in the
// system's words; "" while it could, or merely ended.
std::string g_keyboardWhy;

std::istream& conIn() { return g_in ? *g_in : std::cin; }
std::ostream& conOut() { return g_out ? *g_out : std::cout; }

// Writes a line's bytes to the console, which shows the degree and section
// bytes as UTF-8; the runs between them go out as they are.
void toConsole(std::ostream& o, const char* p, size_t n) {
  while (n > 0) {
    const void* deg = std::memchr(p, 0xA1, n);
    const void* sec = std::memchr(p, 0xA4, n);
    const char* at = static_cast<const char*>(deg && (!sec || deg < sec) ? deg : sec);
    if (!at) {
      o.write(p, static_cast<std::streamsize>(n));
      return;
    }
    o.write(p, at - p);
    o.write(*at == '\xA1' ? "\xC2\xB0" : "\xC2\xA7", 2);
    n -= static_cast<size_t>(at - p) + 1;
    p = at + 1;
  }
}

// The keyboard's lines (unit 5), read from the console stream in effect.
LineSource& keyboard() {
  static LineSource k(LineSource::Kind::Keyboard);
  return k;
}

// Files held in memory, by name (see unitSetMemoryFile).
struct MemoryFile {
  const char* data;
  size_t size;
};
std::map<std::string, MemoryFile>& memoryFiles() {
  static std::map<std::string, MemoryFile> m;
  return m;
}

}  // namespace

void consoleSetStreams(std::istream* in, std::ostream* out) {
  g_in = in;
  g_out = out;
  g_consoleFailed = false;
  g_keyboardWhy.clear();
  keyboard().rewind();
}

void unitSetMemoryFile(const std::string& name, const char* data, size_t size) {
  memoryFiles()[name] = MemoryFile{data, size};
}

void unitClearMemoryFile(const std::string& name) { memoryFiles().erase(name); }

bool unitIsMemoryFile(const std::string& name) { return memoryFiles().count(name) != 0; }

bool unitConnect(int unit, const std::string& path, UnitMode mode) {
  g_note.clear();
  g_why.clear();
  if (unit == unitno::kStandardInput || unit == unitno::kStandardOutput) return false;
  unitClose(unit);
  Connected c;
  c.path = path;
  c.mode = mode;
  if (mode == UnitMode::Read) {
    const auto mem = memoryFiles().find(path);
    if (mem != memoryFiles().end()) {
      c.lines = std::make_unique<LineSource>(mem->second.data, mem->second.size);
    } else {
      std::string why;
      if (!platformMayRead(path, why)) return refuse(why);
      auto s = std::make_unique<std::fstream>(path, std::ios::binary | std::ios::in);
      if (!s->is_open()) return refuse(why);
      c.stream = std::move(s);
      c.lines = std::make_unique<LineSource>(LineSource::Kind::Data);
    }
  } else {
    if (!openWrite(c, path, mode)) return false;
    c.buf.swap(spareWriteBlock());
    c.buf.resize(kWriteBlock);
  }
  forgetWriteEntries();
  table()[unit] = std::move(c);
  return true;
}

bool unitClose(int unit) {
  forgetWriteEntries();
  auto it = table().find(unit);
  if (it == table().end()) return true;
  bool ok = true;
  if (it->second.mode == UnitMode::Read) {
    if (it->second.stream) it->second.stream->close();
  } else {
    ok = closeWrite(it->second);
    if (spareWriteBlock().empty()) spareWriteBlock().swap(it->second.buf);
  }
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

std::string unitConnectReason() { return g_why; }

Line reasonLine(const std::string& why) { return Line("  (" + why + ")"); }

void unitDescribe(int unit, const std::string& what) {
  auto it = table().find(unit);
  if (it != table().end()) it->second.what = what;
}

void unitFailWritesAfter(long long bytes) { g_writeBudget = bytes < 0 ? -1 : bytes; }

bool unitAnyOutputFailed() { return g_outputFailed; }

void unitResetOutputFailed() { g_outputFailed = false; }

void unitCompleteOnlyAtClose(int unit, const std::string& what) {
  auto it = table().find(unit);
  if (it != table().end() && it->second.mode != UnitMode::Read) it->second.completeAtClose = what;
}

std::string unitLeftIfNotWhole(int unit) {
  auto it = table().find(unit);
  if (it == table().end() || it->second.mode == UnitMode::Read) return std::string();
  switch (it->second.name) {
    case Connected::Name::Old: return "THE OLD FILE IS KEPT";
    case Connected::Name::New: return "NO FILE IS MADE";
    case Connected::Name::Direct: break;
  }
  return "WHAT WAS SENT IS INCOMPLETE";
}

bool unitIsConnected(int unit) {
  if (unit == unitno::kStandardInput || unit == unitno::kStandardOutput) return true;
  return table().count(unit) != 0;
}

std::string unitPath(int unit) {
  auto it = table().find(unit);
  return it == table().end() ? std::string() : it->second.path;
}

bool unitGood(int unit) {
  auto it = table().find(unit);
  if (it == table().end()) return unit == unitno::kStandardInput || unit == unitno::kStandardOutput;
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

namespace {

// The entry of write unit `unit` (not the console), or nullptr. Lines come
// in runs to one unit or in turns between two: the last two units found are
// kept (map nodes stay put until erased; opening and closing forget them).
Connected* writeEntry(int unit) {
  if (unit == g_lastWriteUnit && g_lastWrite) return g_lastWrite;
  Connected* found = nullptr;
  if (unit == g_otherWriteUnit && g_otherWrite) {
    found = g_otherWrite;
  } else {
    auto it = table().find(unit);
    if (it == table().end() || it->second.mode == UnitMode::Read) return nullptr;
    found = &it->second;
  }
  g_otherWriteUnit = g_lastWriteUnit;
  g_otherWrite = g_lastWrite;
  g_lastWriteUnit = unit;
  g_lastWrite = found;
  return found;
}

}  // namespace

bool unitWriteBytes(int unit, const char* p, size_t n) {
  if (unit == unitno::kStandardOutput) {
    std::ostream& o = conOut();
    toConsole(o, p, n);
    o.put('\n');
    return static_cast<bool>(o);
  }
  Connected* e = writeEntry(unit);
  if (!e) return false;
  Connected& c = *e;
  if (c.failed) return false;
  if (c.used + n + 1 <= c.buf.size()) {
    std::memcpy(c.buf.data() + c.used, p, n);
    c.buf[c.used + n] = '\n';
    c.used += n + 1;
    return true;
  }
  return put(c, p, n) && put(c, "\n", 1);
}

char* unitLineRoom(int unit, size_t room) {
  if (unit == 6) return nullptr;
  Connected* c = writeEntry(unit);
  if (!c || c->failed) return nullptr;
  if (c->used + room + 1 > c->buf.size() && (!drain(*c) || room + 1 > c->buf.size()))
    return nullptr;
  return c->buf.data() + c->used;
}

void unitEndLine(char* end) {
  Connected& c = *g_lastWrite;
  *end = '\n';
  c.used = static_cast<size_t>(end + 1 - c.buf.data());
}

void unitFlush(int unit) {
  if (unit == unitno::kStandardOutput) {
    conOut().flush();
    return;
  }
  auto it = table().find(unit);
  if (it != table().end() && it->second.mode != UnitMode::Read) drain(it->second);
}

namespace {

// Sends what was written to the console; true once the console output could
// not be written (then the keyboard counts as ended).
bool consoleLost() {
  if (!g_consoleFailed) {
    std::ostream& o = conOut();
    o.flush();
    if (!o) g_consoleFailed = true;
  }
  return g_consoleFailed;
}

LineSource* sourceOf(int unit, Connected*& c) {
  auto it = table().find(unit);
  if (it == table().end() || !it->second.lines) return nullptr;
  c = &it->second;
  return c->lines.get();
}

}  // namespace

bool unitReadView(int unit, const char*& data, size_t& size) {
  if (unit == unitno::kStandardInput) {
    // Whatever was written is on the screen before the program waits; a
    // console that cannot take it ends the keyboard's input.
    if (consoleLost()) return false;
    LineSource& k = keyboard();
    // Each read starts afresh: nothing is held back after a line, and a
    // keyboard may give more after an end of input.
    k.rewind();
    if (k.next(conIn().rdbuf(), data, size)) return true;
    // A standard input that cannot be read (a directory, a descriptor not
    // open for reading) ends as an empty one does; the reason is kept for
    // the end of the run.
    if (!g_in && g_keyboardWhy.empty()) g_keyboardWhy = platformStandardInputError();
    if (k.refused())
      unitWrite(iocom.ieo, Line("LINE OF MORE THAN").i(static_cast<int64_t>(kUnitLineMax), 5)
                               .a("CHARACTERS ON THE KEYBOARD ==> LINE REFUSED"));
    return false;
  }
  Connected* c = nullptr;
  LineSource* src = sourceOf(unit, c);
  if (!src) return false;
  if (src->next(c->stream ? c->stream->rdbuf() : nullptr, data, size)) return true;
  if (src->refused())
    unitWrite(iocom.ieo, Line("LINE").a(fld::Imin(src->lineNumber())).a("OF COMMAND FILE")
                             .a(c->path).a("HAS MORE THAN")
                             .i(static_cast<int64_t>(kUnitLineMax), 5)
                             .a("CHARACTERS ==> LINE REFUSED"));
  return false;
}

void unitTakeAnswers(int unit) {
  Connected* c = nullptr;
  if (LineSource* src = sourceOf(unit, c)) src->takeAnswers();
}

bool unitRead(int unit, std::string& record) {
  record.clear();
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
  src->rewind();
  if (!c->stream) return true;
  c->stream->clear();
  c->stream->seekg(0);
  return static_cast<bool>(*c->stream);
}

bool unitInputEnded(int unit) {
  if (unit == unitno::kStandardInput) return g_consoleFailed || keyboard().ended();
  Connected* c = nullptr;
  LineSource* src = sourceOf(unit, c);
  return src && src->ended();
}

void setCommandFileEndHook(void (*hook)()) { g_cmdEndHook = hook; }

void setEndOfInputHook(bool (*hook)()) { g_endOfInputHook = hook; }

void stopAtEndOfInput() {
  if (g_consoleFailed) {
    // Said where it can still be seen.
    std::cerr << Line("THE CONSOLE OUTPUT COULD NOT BE WRITTEN ==> STOPPING EXECUTION").str()
              << std::endl;
  } else {
    unitWrite(iocom.ieo, Line("END OF INPUT ON THE KEYBOARD ==> STOPPING EXECUTION"));
    if (!g_keyboardWhy.empty()) unitWrite(iocom.ieo, reasonLine(g_keyboardWhy));
  }
  stopRun(1);
}

bool readAnswerLine(int unit, std::string& line) {
  // A console that can no longer be written ends the dialogue as the end of
  // the keyboard does, whatever unit the answers come from.
  if (unit != unitno::kStandardInput && consoleLost()) unit = unitno::kStandardInput;
  if (unitRead(unit, line)) return true;
  if (unit != unitno::kStandardInput && unit == iocom.isi && iocom.lcmdf && unitInputEnded(unit)) {
    // The command file is at its end: leave it; the question is asked again
    // from the keyboard.
    if (g_cmdEndHook) {
      g_cmdEndHook();
    } else {
      unitClose(unit);
      iocom.isi = unitno::kStandardInput;
      iocom.lcmdf = false;
      iocom.lwito[1] = true;
    }
    line.clear();
    return false;
  }
  if (unit == unitno::kStandardInput && unitInputEnded(unitno::kStandardInput)) {
    // What must be finished is finished first (an open plot is closed); a
    // question of that closing takes the end as an empty answer.
    if (g_endOfInputHook && g_endOfInputHook()) {
      line.clear();
      return true;
    }
    stopAtEndOfInput();
  }
  // A line too long was refused: the question is asked again.
  line.clear();
  return false;
}

bool readPause(int unit) {
  std::string rec;
  return unitRead(unit, rec);
}

namespace {

// Drops every output still open that is complete only at its close, and
// says what is left at its name.
void dropUnfinished() {
  std::vector<int> units;
  for (const auto& kv : table())
    if (!kv.second.completeAtClose.empty()) units.push_back(kv.first);
  for (int u : units) {
    const Connected& c = table().at(u);
    const Line said = Line("THE " + c.completeAtClose + " IS NOT WRITTEN:").a(c.path);
    const Line left("====> " + unitLeftIfNotWhole(u));
    unitDiscard(u);
    unitWrite(iocom.ieo, said);
    unitWrite(iocom.ieo, left);
  }
}

}  // namespace

void stopRun(int status) {
  dropUnfinished();
  unitCloseAll();
  if (g_outputFailed && (status == 0 || status == 1)) status = kStatusOutputFailed;
  std::cout.flush();
  std::fflush(nullptr);
  std::exit(status);
}

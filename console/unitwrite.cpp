// Writing file units: records gathered in large blocks, output through a
// temporary renamed over the file at its close, one output a file, and what
// a failed output leaves at its name. (The screen, unit 6, is written in
// console/unitconsole.cpp.)
#include "console/unit_internal.h"

#include <cstring>

#include "console/platform_files.h"
#include "console/unitio_testing.h"
#include "console/unitnumbers.h"

namespace {

// Bytes gathered for a file before they go to the system in one write.
constexpr size_t kWriteBlock = size_t(1) << 20;

// The block of a write unit that was closed last, kept for the next one:
// files written one after the other do not allocate and clear 1 MiB each.
// (Never freed: it outlives every unit, whatever the order of the ends.)
std::vector<char>& spareWriteBlock() {
  static std::vector<char>* spare = new std::vector<char>();
  return *spare;
}

// The number of bytes the files may still take before a write fails as on
// a full disk; negative for no limit (see unitFailWritesAfter).
long long g_writeBudget = -1;

// Sends the gathered block to the file.
bool drain(UnitEntry& c) {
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
bool put(UnitEntry& c, const char* p, size_t n) {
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

// The output already open on the file `t` (the same name, or the same
// file under another name), or nullptr.
const std::pair<const int, UnitEntry>* outputOn(const PlatformOutputTarget& t) {
  for (const auto& kv : unitTable()) {
    const UnitEntry& o = kv.second;
    if (o.mode == UnitMode::Read || o.target.empty()) continue;
    if (o.target == t.path || (o.inode != 0 && o.device == t.device && o.inode == t.inode))
      return &kv;
  }
  return nullptr;
}

void noteAlreadyOpen(const std::string& path, const Line& other) {
  unitSetConnectNote({Line("FILE").a(path).a("IS ALREADY OPEN FOR ANOTHER OUTPUT:"), other,
                      Line("===> ONE FILE CANNOT TAKE TWO OUTPUTS")});
}

// Opens `path` for writing (see unitConnect).
bool openWrite(UnitEntry& c, const std::string& path, UnitMode mode) {
  PlatformOutputTarget t;
  std::string why;
  if (!platformResolveOutput(path, t, why)) return unitRefuse(why);
  using Kind = PlatformOutputTarget::Kind;
  if (t.kind == Kind::Descriptor) {
    c.fd = platformDuplicate(t.descriptor, why);
    return c.fd >= 0 || unitRefuse(why);
  }
  if (t.kind == Kind::Special) {
    c.fd = platformOpenSpecial(t.path, why);
    return c.fd >= 0 || unitRefuse(why);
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
  c.name = t.kind == Kind::New ? UnitEntry::Name::New : UnitEntry::Name::Old;
  if (mode == UnitMode::Append) {
    c.name = UnitEntry::Name::Direct;
    c.fd = platformOpenAppend(t.path, why);
    if (c.fd >= 0 && c.inode == 0) platformFileIdentity(t.path, c.device, c.inode);
    return c.fd >= 0 || unitRefuse(why);
  }
  if (t.kind == Kind::Regular && !platformMayWrite(t.path, why)) return unitRefuse(why);
  // A new name is not taken before the whole file is there: the temporary
  // is renamed to it at the close. An empty file holding the name from the
  // opening on could only be removed again by its name, and by then the
  // name may hold another writer's file.
  c.fd = platformMakeTemporary(t.path, t.kind == Kind::Regular, c.tmp, why);
  if (c.fd >= 0) return true;
  if (t.kind == Kind::New) return unitRefuse(why);
  // No temporary beside the old file: the old file is kept as it is, and
  // every write to the unit fails.
  c.failed = true;
  unitSetConnectNote(
      {Line("NO TEMPORARY FILE CAN BE MADE IN").a(platformDirectoryOf(t.path)), reasonLine(why),
       Line("===> FILE").a(path).a("IS KEPT AS IT WAS; NOTHING IS WRITTEN TO IT")});
  return true;
}

// The unit unitWriteBytes wrote to last and its entry (nullptr: none).
int g_lastWriteUnit = 0;
UnitEntry* g_lastWrite = nullptr;
// The unit written before it: a map and its Si-Sh file take turns.
int g_otherWriteUnit = 0;
UnitEntry* g_otherWrite = nullptr;

// The entry of write unit `unit` (not the console), or nullptr. Lines come
// in runs to one unit or in turns between two: the last two units found are
// kept (map nodes stay put until erased; opening and closing forget them).
UnitEntry* writeEntry(int unit) {
  if (unit == g_lastWriteUnit && g_lastWrite) return g_lastWrite;
  UnitEntry* found = nullptr;
  if (unit == g_otherWriteUnit && g_otherWrite) {
    found = g_otherWrite;
  } else {
    auto it = unitTable().find(unit);
    if (it == unitTable().end() || it->second.mode == UnitMode::Read) return nullptr;
    found = &it->second;
  }
  g_otherWriteUnit = g_lastWriteUnit;
  g_otherWrite = g_lastWrite;
  g_lastWriteUnit = unit;
  g_lastWrite = found;
  return found;
}

// The entry of `unit` when it is connected for writing, or nullptr.
UnitEntry* outputEntry(int unit) {
  auto it = unitTable().find(unit);
  return it == unitTable().end() || it->second.mode == UnitMode::Read ? nullptr : &it->second;
}

}  // namespace

bool unitOpenWrite(UnitEntry& c) {
  if (!openWrite(c, c.path, c.mode)) return false;
  c.buf.swap(spareWriteBlock());
  c.buf.resize(kWriteBlock);
  return true;
}

bool unitCloseWrite(UnitEntry& c) {
  bool ok = drain(c);
  if (c.fd >= 0 && !platformClose(c.fd)) ok = false;
  c.fd = -1;
  if (!c.tmp.empty()) {
    if (ok && !platformReplace(c.tmp, c.target)) ok = false;
    if (!ok) platformRemove(c.tmp);
    c.tmp.clear();
  }
  if (!ok) unitNoteOutputFailed();
  if (spareWriteBlock().empty()) spareWriteBlock().swap(c.buf);
  return ok;
}

void unitForgetWriteEntries() {
  g_lastWrite = nullptr;
  g_otherWrite = nullptr;
}

void unitFailWritesAfter(long long bytes) { g_writeBudget = bytes < 0 ? -1 : bytes; }

void unitDescribe(int unit, const std::string& what) {
  auto it = unitTable().find(unit);
  if (it != unitTable().end()) it->second.what = what;
}

void unitCompleteOnlyAtClose(int unit, const std::string& what) {
  if (UnitEntry* c = outputEntry(unit)) c->completeAtClose = what;
}

std::string unitLeftIfNotWhole(int unit) {
  const UnitEntry* c = outputEntry(unit);
  if (!c) return std::string();
  switch (c->name) {
    case UnitEntry::Name::Old: return "THE OLD FILE IS KEPT";
    case UnitEntry::Name::New: return "NO FILE IS MADE";
    case UnitEntry::Name::Direct: break;
  }
  return "WHAT WAS SENT IS INCOMPLETE";
}

bool unitWrite(int unit, const std::string& record) {
  return unitWriteBytes(unit, record.data(), record.size());
}

bool unitWrite(int unit, const Line& line) { return unitWrite(unit, line.str()); }

bool unitWriteBytes(int unit, const char* p, size_t n) {
  if (unit == unitno::kStandardOutput) return consoleWriteLine(p, n);
  UnitEntry* e = writeEntry(unit);
  if (!e) return false;
  UnitEntry& c = *e;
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
  if (unit == unitno::kStandardOutput) return nullptr;
  UnitEntry* c = writeEntry(unit);
  if (!c || c->failed) return nullptr;
  if (c->used + room + 1 > c->buf.size() && (!drain(*c) || room + 1 > c->buf.size()))
    return nullptr;
  return c->buf.data() + c->used;
}

void unitEndLine(char* end) {
  UnitEntry& c = *g_lastWrite;
  *end = '\n';
  c.used = static_cast<size_t>(end + 1 - c.buf.data());
}

void unitFlush(int unit) {
  if (unit == unitno::kStandardOutput) {
    consoleFlush();
    return;
  }
  if (UnitEntry* c = outputEntry(unit)) drain(*c);
}

// Reading file units: their records, through the line source of each unit;
// the files held in memory. (The keyboard, unit 5, is read in
// console/unitconsole.cpp.)
#include "console/unit_internal.h"

#include "console/iocom.h"
#include "console/platform_files.h"
#include "console/unitio_testing.h"
#include "console/unitnumbers.h"

namespace {

// Files held in memory, by name (see unitSetMemoryFile).
struct MemoryFile {
  const char* data;
  size_t size;
};
// Built on its first call, so the map exists before any source uses it, whatever order the
// program's statics are made in.
std::map<std::string, MemoryFile>& memoryFiles() {
  static std::map<std::string, MemoryFile> m;
  return m;
}

// Null when the unit is not in the table or has no line source (not connected for reading); `c` is
// set only when a source is found.
inline LineSource* sourceOf(int unit, UnitEntry*& c) {
  auto it = unitTable().find(unit);
  if (it == unitTable().end() || !it->second.lines) return nullptr;
  c = &it->second;
  return c->lines.get();
}

}  // namespace

void unitSetMemoryFile(const std::string& name, const char* data, size_t size) {
  memoryFiles()[name] = MemoryFile{data, size};
}

void unitClearMemoryFile(const std::string& name) { memoryFiles().erase(name); }

bool unitIsMemoryFile(const std::string& name) { return memoryFiles().count(name) != 0; }

// A name held in memory comes first, shadowing any file of that name; its source reads the bytes
// directly, with no stream behind it.
bool unitOpenRead(UnitEntry& c) {
  const auto mem = memoryFiles().find(c.path);
  if (mem != memoryFiles().end()) {
    c.lines = std::make_unique<LineSource>(mem->second.data, mem->second.size);
    return true;
  }
  std::string why;
  if (!platformMayRead(c.path, why)) return unitRefuse(why);
  auto s = std::make_unique<std::fstream>(c.path, std::ios::binary | std::ios::in);
  if (!s->is_open()) return unitRefuse(why);
  c.stream = std::move(s);
  c.lines = std::make_unique<LineSource>(LineSource::Kind::Data);
  return true;
}

bool unitReadView(int unit, const char*& data, size_t& size) {
  if (unit == unitno::kStandardInput) return keyboardReadLine(data, size);
  UnitEntry* c = nullptr;
  LineSource* src = sourceOf(unit, c);
  if (!src) return false;
  // A memory file has no stream, so its source is handed nullptr.
  if (src->next(c->stream ? c->stream->rdbuf() : nullptr, data, size)) return true;
  // Whatever the failure, false is returned; only a refused long line is also reported, on the
  // error output, with its line number.
  if (src->refused())
    unitWrite(iocom.ieo, Line("LINE").a(fld::Imin(src->lineNumber())).a("OF COMMAND FILE")
                             .a(c->path).a("HAS MORE THAN")
                             .i(static_cast<int64_t>(kUnitLineMax), 5)
                             .a("CHARACTERS ==> LINE REFUSED"));
  return false;
}

void unitTakeAnswers(int unit) {
  UnitEntry* c = nullptr;
  if (LineSource* src = sourceOf(unit, c)) src->takeAnswers();
}

bool unitRead(int unit, std::string& record) {
  // Cleared first, so a failed read leaves an empty record.
  record.clear();
  const char* data;
  size_t size;
  if (!unitReadView(unit, data, size)) return false;
  record.assign(data, size);
  return true;
}

bool unitReadFailed(int unit) {
  UnitEntry* c = nullptr;
  LineSource* src = sourceOf(unit, c);
  return src && src->failed();
}

bool unitRewind(int unit) {
  UnitEntry* c = nullptr;
  LineSource* src = sourceOf(unit, c);
  if (!src) return false;
  src->rewind();
  if (!c->stream) return true;
  // The end-of-file flag is cleared first, since seekg on a stream in a failed state would do
  // nothing.
  c->stream->clear();
  c->stream->seekg(0);
  return static_cast<bool>(*c->stream);
}

bool unitInputEnded(int unit) {
  if (unit == unitno::kStandardInput) return keyboardEnded();
  UnitEntry* c = nullptr;
  LineSource* src = sourceOf(unit, c);
  // False for a unit not connected for reading.
  return src && src->ended();
}

#include "console/unitio.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

#include "console/iocom.h"

namespace {

struct Connected {
  std::string path;
  UnitMode mode;
  std::unique_ptr<std::fstream> stream;
  bool failed = false;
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

bool unitRead(int unit, std::string& record) {
  record.clear();
  if (unit == 5) {
    conOut().flush();
    return readFrom(conIn(), record);
  }
  auto it = table().find(unit);
  if (it == table().end() || it->second.mode != UnitMode::Read) return false;
  return readFrom(*it->second.stream, record);
}

bool unitRewind(int unit) {
  auto it = table().find(unit);
  if (it == table().end() || it->second.mode != UnitMode::Read) return false;
  it->second.stream->clear();
  it->second.stream->seekg(0);
  return static_cast<bool>(*it->second.stream);
}

bool unitInputEnded(int unit) {
  if (unit == 5) return conIn().fail();
  auto it = table().find(unit);
  if (it == table().end() || it->second.mode != UnitMode::Read) return false;
  return it->second.stream->fail();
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

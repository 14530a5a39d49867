/*
 * Implements the recording driver: each device operation records a DriverCall through logCall into
 * one static log, and the query helpers scan that log in call order. recorderDriver builds the
 * operation table once, and missingOperations names a table's null entries. scm2de writes the
 * scale into plt1blk, while stextfont and detext2 read and write plt2blk, so the driver shares
 * those attribute blocks with the plot code.
 */
#include "tests/support/recorder.h"

#include "plot/attributes.h"
#include "plot/frame.h"

float recorderScale = 28.35f;
bool recorderLogs = true;
size_t (*recorderStamp)() = nullptr;

std::vector<DriverCall>& driverLog() {
  // A function-local static, so the log exists at its first use whatever the order of static
  // initialisation.
  static std::vector<DriverCall> log;
  return log;
}

std::vector<std::string> driverOps() {
  std::vector<std::string> ops;
  for (const DriverCall& c : driverLog()) ops.push_back(c.op);
  return ops;
}

int countOps(const std::string& op) {
  int n = 0;
  for (const DriverCall& c : driverLog()) n += c.op == op;
  return n;
}

std::vector<RecordedLine> recordedLines() {
  std::vector<RecordedLine> lines;
  for (const DriverCall& c : driverLog())
    if (c.op == "deline") lines.push_back(RecordedLine{c.x, c.y});
  return lines;
}

namespace {

// While logging is off, every call overwrites the same scratch entry, so the returned reference
// holds only until the next call.
DriverCall& logCall(const std::string& op) {
  if (!recorderLogs) {
    static DriverCall scratch;
    scratch.op = op;
    return scratch;
  }
  // The returned reference into the vector is invalidated by the next push_back, so each operation
  // fills its entry before anything else is logged.
  driverLog().push_back(DriverCall{});
  driverLog().back().op = op;
  if (recorderStamp) driverLog().back().at = recorderStamp();
  return driverLog().back();
}

void logPoints(const std::string& op, const float* x, const float* y, int32_t n) {
  DriverCall& c = logCall(op);
  c.n = n;
  c.x.assign(x, x + n);
  c.y.assign(y, y + n);
}

bool intplinit(std::string& name, int32_t mode) {
  DriverCall& c = logCall("intplinit");
  c.text = name;
  c.n = mode;
  return true;
}
void intplend() { logCall("intplend"); }
void intnewpage() { logCall("intnewpage"); }
void scm2de() {
  logCall("scm2de");
  // Writes a scaled identity matrix with zero offsets: with 28.35, a point 2 cm along x maps to
  // 56.7 device units.
  const float s = recorderScale;
  plt1blk.cmtode[0] = s;
  plt1blk.cmtode[1] = 0.0f;
  plt1blk.cmtode[2] = 0.0f;
  plt1blk.cmtode[3] = s;
  plt1blk.cmtodelength = s;
  for (auto& o : plt1blk.cm0tode) o[0] = o[1] = 0.0f;
}
void intslinewidth(float width) { logCall("intslinewidth").v = width; }
void intstextsize(float height) { logCall("intstextsize").v = height; }
void stextfont(int32_t& ifont, int32_t inter) {
  // For inter 2 or 3 the current font is returned, for 4 or 5 the font becomes 1, and for any of 0
  // to 5 the result is stored; for example, inter 4 sets both ifont and plt2blk.ifont to 1.
  if (inter == 2 || inter == 3) ifont = plt2blk.ifont;
  if (inter == 4 || inter == 5) ifont = 1;
  if (inter >= 0 && inter <= 5) plt2blk.ifont = ifont;
  logCall("stextfont").n = ifont;
}
void deline(const float* x, const float* y, int32_t n) { logPoints("deline", x, y, n); }
void deplot(float x, float y, int32_t ipen) {
  DriverCall& c = logCall("deplot");
  c.x = {x};
  c.y = {y};
  c.n = ipen;
}
void depolygon(const float* x, const float* y, int32_t n) { logPoints("depolygon", x, y, n); }
void detext2(float x, float y, const std::string& text) {
  DriverCall& c = logCall("detext2");
  c.x = {x};
  c.y = {y};
  c.text = text;
  // Angle, alignment and font are read from plt2blk at draw time, so a test sees the attributes in
  // force for that text.
  c.angle = plt2blk.textangle;
  c.just = plt2blk.just;
  c.font = plt2blk.ifont;
}

}  // namespace

const DeviceDriver& recorderDriver() {
  static const DeviceDriver driver = [] {
    DeviceDriver d;
    d.intplinit = intplinit;
    d.intplend = intplend;
    d.intnewpage = intnewpage;
    d.scm2de = scm2de;
    d.intslinewidth = intslinewidth;
    d.intstextsize = intstextsize;
    d.stextfont = stextfont;
    d.deline = deline;
    d.deplot = deplot;
    d.depolygon = depolygon;
    d.detext2 = detext2;
    return d;
  }();
  return driver;
}

std::vector<std::string> missingOperations(const DeviceDriver& d) {
  // The order of this array fixes the order of the returned names.
  const std::pair<const char*, bool> set[] = {
      {"intplinit", d.intplinit != nullptr},         {"intplend", d.intplend != nullptr},
      {"intnewpage", d.intnewpage != nullptr},       {"scm2de", d.scm2de != nullptr},
      {"intslinewidth", d.intslinewidth != nullptr}, {"intstextsize", d.intstextsize != nullptr},
      {"stextfont", d.stextfont != nullptr},         {"deline", d.deline != nullptr},
      {"deplot", d.deplot != nullptr},               {"depolygon", d.depolygon != nullptr},
      {"detext2", d.detext2 != nullptr}};
  std::vector<std::string> missing;
  for (const auto& s : set)
    if (!s.second) missing.push_back(s.first);
  return missing;
}

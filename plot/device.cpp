// The installed device driver, and the null driver in effect until a program
// or a test installs one.
#include "plot/device.h"

#include "console/conout.h"

namespace {

bool nullOpen(std::string&, int32_t) {
  con::text("No output device is installed: the plot stays closed");
  return false;
}
void nullNone() {}
void nullWidth(float) {}
void nullFont(int32_t&, int32_t) {}
void nullPoints(const float*, const float*, int32_t) {}
void nullPen(float, float, int32_t) {}
void nullText(float, float, const std::string&) {}

// A constant, so that it is in effect before any other initialisation runs.
constexpr DeviceDriver nullTable() {
  DeviceDriver d{};
  d.intplinit = nullOpen;
  d.intplend = nullNone;
  d.intnewpage = nullNone;
  d.scm2de = nullNone;
  d.intslinewidth = nullWidth;
  d.intstextsize = nullWidth;
  d.stextfont = nullFont;
  d.deline = nullPoints;
  d.deplot = nullPen;
  d.depolygon = nullPoints;
  d.detext2 = nullText;
  return d;
}
constexpr DeviceDriver kNullDriver = nullTable();

const DeviceDriver* installed = &kNullDriver;

}  // namespace

void installDriver(const DeviceDriver& driver) { installed = &driver; }

const DeviceDriver& device() { return *installed; }

const DeviceDriver& nullDriver() { return kNullDriver; }

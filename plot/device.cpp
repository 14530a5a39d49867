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

// In the order of the struct's members; a constant, so that it is in effect
// before any other initialisation runs.
constexpr DeviceDriver kNullDriver{nullOpen,  nullNone,   nullNone, nullNone,
                                   nullWidth, nullWidth,  nullFont, nullPoints,
                                   nullPen,   nullPoints, nullText};

const DeviceDriver* installed = &kNullDriver;

}  // namespace

void installDriver(const DeviceDriver& driver) { installed = &driver; }

const DeviceDriver& device() { return *installed; }

const DeviceDriver& nullDriver() { return kNullDriver; }

// Fuzz target for the map's line files: the six readers through the whole
// line-file dialogue (opening, reading, clipped or unclipped drawing,
// endings, closing), drawn through the recording driver on an open plot.
// The first byte chooses the format (bits 0-2, value % 6: 0 UTIG, 1 IGN,
// 2 GEBCO, 3 USGS, 4 GSHHS, 5 selection polygon), clipping (bit 3), the clip
// box (bits 4-5) and the output level of a command file (bit 7); the rest is
// the file, read from memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/iocom.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "geometry/angles.h"
#include "plot/attributes.h"
#include "plot/plot.h"
#include "plot/primitives.h"
#include "plot/runinfo.h"
#include "projection/lines/contours.h"
#include "projection/lines/linefiles.h"
#include "projection/map/mapcmd.h"
#include "tests/support/fuzz_support.h"
#include "tests/support/recorder.h"

namespace {

// Plot blocks, projection and map command as at start-up, then a plot
// opened on the recording driver (which leaves the subplot transform set).
void setUp() {
  fuzzSetUpOnce([] {
    installDriver(recorderDriver());
    trigoset();
    smaininfo2("mecsel", " 2.4", "2013-03-12");
    scolortable(setupmode::kReset);
    float s = 0.0f;
    ssymbolsize(s, setupmode::kReset);
    float none[1] = {0.0f};
    char date[1][10] = {};
    char time[1][5] = {};
    mapseis4(none, none, none, none, none, date, time, none, none, none, 0, 1, 2, false, 1, setupmode::kReset);
    std::string name = "fuzz.ps";
    plinit(name, setupmode::kFetchEdit);
    if (!iocom.lplotf) __builtin_trap();
    // The drawing reaches the driver, which reads every point; the log is
    // never looked at.
    recorderLogs = false;
  });
}

struct ClipBox {
  float lonmin, lonmax, latmin, latmax;
};

const ClipBox kBoxes[4] = {
    {-80.0f, 80.0f, -80.0f, 80.0f},
    {170.0f, 190.0f, -30.0f, 30.0f},
    {-180.0f, 180.0f, -90.0f, 90.0f},
    {10.0f, 10.0f, 0.0f, 0.0f},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  setUp();
  const int type = 1 + (data[0] & 7) % 6;
  const bool clip = (data[0] & 8) != 0;
  ClipBox b = kBoxes[(data[0] >> 4) & 3];
  fuzzMemoryFile(data + 1, size - 1);
  FuzzConsole console(std::string("10\n") + (clip ? "y" : "n") + "\n" + std::to_string(type) +
                      "\n" + kFuzzInputName + "\n99\n99\n",
                      (data[0] & 0x80) != 0);
  iocom.lplotf = true;
  resetDrawWarnings();
  contours1(b.lonmin, b.lonmax, b.latmin, b.latmax, setupmode::kStore);
  if (unitIsConnected(linefile::kUnit)) __builtin_trap();  // the line file is always closed
  return 0;
}

// Fuzz target for the PostScript settings file "tracet7_ini.txt": the
// reader on its own, then the whole opening with the default settings
// (summary, rewrite of an unreadable file, plot-file header) and the
// closing, in a temporary working directory. The input is the file, read
// from memory; the rewritten file goes to the disk, the plot to /dev/null.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/iocom.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "console/unitio_testing.h"
#include "console/unitnumbers.h"
#include "device_ps/ps_driver.h"
#include "device_ps/psparams.h"
#include "geometry/angles.h"
#include "plot/attributes.h"
#include "plot/frame.h"
#include "tests/support/fuzz_support.h"

namespace {

// The working directory of the run: the settings file and the plot file.
// The opening and closing go through the installed PostScript driver.
void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  installDriver(psDriver());
  fuzzEnterTempDir("settings");
  {
    FuzzConsole quiet;
    trigoset();
  }
  // Black on white, as the colour table's first two entries.
  plt2blk = Plt2blk();
  plt2blk.red[0] = plt2blk.green[0] = plt2blk.blue[0] = 100.0f;
  plt2blk.nbcolor = 1;
  plt2blk.ilinecolor = plt2blk.itextcolor = plt2blk.ifillcolor = 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  fuzzMemoryFile(data, size, kPsSettingsFile);
  // The default settings; the plot file on /dev/null; RETURN to close it.
  FuzzConsole console("y\n/dev/null\n\n");
  psparams = Psparams();
  psparams.psunit = unitno::kPlotFile;

  PsSettings s;
  const bool read = psReadSettings(s);
  if (read && (s.ipstype < 1 || s.ipstype > 3 || s.porient.size() != 3)) __builtin_trap();
  if (!read && (s.ipstype != kPsNews || s.porient != "P  " || s.ncopies != 1)) __builtin_trap();

  psparams = Psparams();
  plt1blk = Plt1blk();
  std::string name = "plot.ps";
  if (!device().intplinit(name, setupmode::kFetchEdit)) __builtin_trap();
  if (psparams.ipstype < 1 || psparams.ipstype > 3) __builtin_trap();
  device().scm2de();
  device().intplend();
  // A file that did not read was replaced, on the disk, by one that does.
  unitClearMemoryFile(kPsSettingsFile);
  PsSettings again;
  if (!read && !psReadSettings(again)) __builtin_trap();
  return 0;
}

// Fuzz target for column-data files: the whole read (title, column names,
// mapping, data, recovery) into a small array with a guard column, and the
// header display. The first byte chooses the array size (bits 0-2), the
// lines displayed (bits 3-4), the header lines (bits 5-6) and the output
// level of a command file (bit 7); the rest is the file, read from memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/setupmode.h"
#include "console/unitio.h"
#include "readfile/readfile.h"
#include "tests/support/fuzz_support.h"

namespace {

constexpr float kGuard = -12345.0f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzzMemoryFile(data + 1, size - 1);
  FuzzConsole console("99\n99\n99\n99\n", (data[0] & 0x80) != 0);
  readrealsetup = Readrealsetup();

  const int32_t ndatmax = 1 + (data[0] & 7);
  const int32_t ncolmax = 2;
  int32_t ierr = 0, nldisp = 1 + ((data[0] >> 3) & 3), iskip = (data[0] >> 5) & 3;
  int32_t ititle = iskip > 0 ? 1 : 0, iheader = iskip > 1 ? 2 : 0;
  int32_t jcol[2] = {1, 2}, jfcol[2] = {1, 2 + (data[0] & 1)}, nvar = 2, ndat = 0, ncolused = 0;
  std::string title(20, ' '), fname = kFuzzInputName;
  std::string nam[2] = {"X-long    ", "Y-lat     "};
  std::string rnam[2] = {std::string(10, ' '), std::string(10, ' ')};
  std::vector<float> buf(static_cast<size_t>(ndatmax) * (ncolmax + 1), kGuard);
  readreal6(ierr, title, fname, "fuzz", 12, nldisp, iskip, ititle, iheader, jcol, jfcol, nam, nvar,
            2, buf.data(), rnam, ndat, ncolused, ndatmax, ncolmax, 1, setupmode::kStore);
  for (int32_t i = ndatmax * ncolmax; i < ndatmax * (ncolmax + 1); ++i)
    if (buf[i] != kGuard) __builtin_trap();
  if (ierr == 0 && (ndat < 0 || ndat > ndatmax)) __builtin_trap();

  if (unitConnect(12, kFuzzInputName, UnitMode::Read)) {
    int32_t e = 0;
    showfhead1(e, fname, 12, 6, iskip, ititle, iheader);
    unitClose(12);
  }
  return 0;
}

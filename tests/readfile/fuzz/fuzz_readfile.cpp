// Fuzz target for column-data files: the whole read (title, column names,
// mapping, data, recovery) into a small array with a guard column, and the
// header display. The first byte chooses the geometry and the array size;
// the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/unitio.h"
#include "readfile/readfile.h"
#include "tests/support/fuzz_support.h"

namespace {

constexpr float kGuard = -12345.0f;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzzWriteFile(fuzzTempPath("readfile"), data + 1, size - 1);
  FuzzConsole console("99\n99\n99\n99\n");
  readrealsetup = Readrealsetup();

  const int32_t ndatmax = 1 + (data[0] & 7);
  const int32_t ncolmax = 2;
  int32_t ierr = 0, nldisp = 1 + ((data[0] >> 3) & 3), iskip = (data[0] >> 5) & 3;
  int32_t ititle = iskip > 0 ? 1 : 0, iheader = iskip > 1 ? 2 : 0;
  int32_t jcol[2] = {1, 2}, jfcol[2] = {1, 2 + (data[0] & 1)}, nvar = 2, ndat = 0, ncolused = 0;
  std::string title(20, ' '), fname = fuzzTempPath("readfile");
  std::string nam[2] = {"X-long    ", "Y-lat     "};
  std::string rnam[2] = {std::string(10, ' '), std::string(10, ' ')};
  std::vector<float> buf(static_cast<size_t>(ndatmax) * (ncolmax + 1), kGuard);
  readreal6(ierr, title, fname, "fuzz", 12, nldisp, iskip, ititle, iheader, jcol, jfcol, nam, nvar,
            2, buf.data(), rnam, ndat, ncolused, ndatmax, ncolmax, 1, 1);
  for (int32_t i = ndatmax * ncolmax; i < ndatmax * (ncolmax + 1); ++i)
    if (buf[i] != kGuard) __builtin_trap();
  if (ierr == 0 && (ndat < 0 || ndat > ndatmax)) __builtin_trap();

  if (unitConnect(12, fuzzTempPath("readfile"), UnitMode::Read)) {
    int32_t e = 0;
    showfhead1(e, fname, 12, 6, iskip, ititle, iheader);
    unitClose(12);
  }
  return 0;
}

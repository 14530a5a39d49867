// Fuzz target for the outside files the catalogue reads: FPFIT and HASH
// catalogues (through the whole reader: records, conversions, extraction
// tests, second planes, summary, read-error dialogue) and polygon files.
// The first byte chooses the reader (value % 4 of its bits 0-1: 0 FPFIT, 1
// HASH, 2 and 3 polygon), great-circle polygon sides (bit 2) and the output
// level of a command file (bit 7); the rest is the file, read from memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogue/reader.h"
#include "catalogue/records.h"
#include "catalogue/seistest.h"
#include "catalogue/store.h"
#include "console/iocom.h"
#include "console/registry.h"
#include "console/setupmode.h"
#include "geometry/angles.h"
#include "tests/support/fuzz_support.h"

namespace {

void setUp() {
  fuzzSetUpOnce([] {
    trigoset();
    initfio(1, 2, openmode::kAsk);
    fpsreadex1(1, setupmode::kReset);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  setUp();
  const int which = data[0] & 3;
  fuzzMemoryFile(data + 1, size - 1);
  static const std::string kAnswers[3] = {
      std::string("1000\n") + kFuzzInputName + "\n2\n99\n",
      std::string("1001\n") + kFuzzInputName + "\n2\n99\n",
      std::string("252\n") + kFuzzInputName + "\n250\ny\n99\n250\nn\n99\n"};
  FuzzConsole console(kAnswers[which < 2 ? which : 2], (data[0] & 0x80) != 0);
  switch (which) {
    case 0:
    case 1: {
      // Tests on, so that every line runs through them.
      seistest2.ltestall = seistest2.ltestpoly = seistest2.ltestlat = true;
      seistest2.ltestrake[0] = seistest2.ltestrake[2] = true;
      seistest2.lpolygc = (data[0] & 4) != 0;
      fpsreadex1(1, setupmode::kEdit);
      if (fpsblk.nfps < 0 || fpsblk.nfps > nfpsmax) __builtin_trap();
      if (fpsblk.nfps > 0 && fpsblk.idfps != which + 1) __builtin_trap();
      std::string line;
      for (int32_t i = 0; i < fpsblk.nfps && i < 50; ++i) {
        formatRecord(*layoutOf(fpsblk.idfps), i, line);
        formatTabLine(*layoutOf(fpsblk.idfps), i, line);
      }
      break;
    }
    default: {
      setseistest6(setupmode::kFetchEdit);
      if (seistest2.nvrtx > nvrtxmax) __builtin_trap();
      int32_t ierr;
      spolygontst(ierr);
      insidePolygon(1.0f, 2.0f);
      break;
    }
  }
  return 0;
}

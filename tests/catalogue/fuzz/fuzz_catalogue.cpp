// Fuzz target for the outside files the catalogue reads: FPFIT and HASH
// catalogues (through the whole reader: records, conversions, extraction
// tests, second planes, summary, read-error dialogue) and polygon files.
// The first byte chooses the reader; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "catalogue/reader.h"
#include "catalogue/records.h"
#include "catalogue/seistest.h"
#include "catalogue/store.h"
#include "console/iocom.h"
#include "console/registry.h"
#include "console/unitio.h"
#include "geometry/angles.h"

namespace {

std::string tempPath() {
  static const std::string p = "/tmp/mecsel-fuzz-" + std::to_string(getpid()) + ".txt";
  return p;
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  std::istringstream in;
  std::ostringstream out;
  consoleSetStreams(&in, &out);
  trigoset();
  initfio(1, 2, 0);
  fpsreadex1(1, 5);
  consoleSetStreams(nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  setUp();
  const int which = data[0] % 4;
  {
    std::ofstream f(tempPath(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  std::istringstream in;
  std::ostringstream out;
  consoleSetStreams(&in, &out);
  iocom = Iocom();
  iocom.lpause = false;
  switch (which) {
    case 0:
    case 1: {
      // Tests on, so that every line runs through them.
      seistest2.ltestall = seistest2.ltestpoly = seistest2.ltestlat = true;
      seistest2.ltestrake[0] = seistest2.ltestrake[2] = true;
      seistest2.lpolygc = (data[0] & 4) != 0;
      in.str((which == 0 ? "1000\n" : "1001\n") + tempPath() + "\n2\n99\n");
      fpsreadex1(1, 0);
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
      in.str("252\n" + tempPath() + "\n250\ny\n99\n250\nn\n99\n");
      setseistest6(2);
      if (seistest2.nvrtx > nvrtxmax) __builtin_trap();
      int32_t ierr;
      spolygontst(ierr);
      insidePolygon(1.0f, 2.0f);
      break;
    }
  }
  unitCloseAll();
  consoleSetStreams(nullptr, nullptr);
  return 0;
}

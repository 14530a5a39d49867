// Fuzz target for the colour-table file: the whole read through the
// colour-table menu (opening, the file's items, the number of colours and
// each entry brought into range, the error report), from the start-up
// table each time. The input is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "console/iocom.h"
#include "console/unitio.h"
#include "plot/attributes.h"

namespace {

std::string tempPath() {
  static const std::string p = "/tmp/mecsel-fuzz-colours-" + std::to_string(getpid()) + ".txt";
  return p;
}

bool inTable(int32_t k) { return k >= 0 && k <= plt2blk.nbcolor; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream f(tempPath(), std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::istringstream in("300\n" + tempPath() + "\n99\n99\n99\n99\n");
  std::ostringstream out;
  consoleSetStreams(&in, &out);
  iocom = Iocom();
  iocom.lpause = false;
  plt2blk = Plt2blk();
  pltcharblk = Pltcharblk();
  scolortable(5);
  int32_t k = 0;
  slinecolor(k, 5);
  sfillcolor(k, 5);
  stextcolor(k, 5);
  scolortable(2);
  if (plt2blk.nbcolor < 1 || plt2blk.nbcolor > kMaxColor) __builtin_trap();
  if (!inTable(plt2blk.ilinecolor) || !inTable(plt2blk.ifillcolor) || !inTable(plt2blk.itextcolor))
    __builtin_trap();
  for (int32_t i = 0; i <= kMaxColor; ++i)
    if (pltcharblk.colornam[i].size() != 8) __builtin_trap();
  unitCloseAll();
  consoleSetStreams(nullptr, nullptr);
  return 0;
}

// Fuzz target for the colour-table file: the whole read through the
// colour-table menu (opening, the file's items, the number of colours and
// each entry brought into range, the error report), from the start-up
// table each time. The input is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "plot/attributes.h"
#include "tests/support/fuzz_support.h"

namespace {

bool inTable(int32_t k) { return k >= 0 && k <= plt2blk.nbcolor; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzWriteFile(fuzzTempPath("colours"), data, size);
  FuzzConsole console("300\n" + fuzzTempPath("colours") + "\n99\n99\n99\n99\n");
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
  return 0;
}

// Fuzz target for the colour-table file: the whole read through the
// colour-table menu (opening, the file's items, the number of colours and
// each entry brought into range, the error report), from the start-up
// table each time. The input is the file, read from memory.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/setupmode.h"
#include "plot/attributes.h"
#include "tests/support/fuzz_support.h"

namespace {

bool inTable(int32_t k) { return k >= 0 && k <= plt2blk.nbcolor; }

// The colour blocks as at start-up: the table and the line, fill and text
// colours set up once, kept, and put back before each input.
struct StartUp {
  Plt2blk colours;
  Pltcharblk names;
};

const StartUp& startUp() {
  static const StartUp s = [] {
    StartUp r;
    fuzzSetUpOnce([] {
      plt2blk = Plt2blk();
      pltcharblk = Pltcharblk();
      scolortable(setupmode::kReset);
      int32_t k = 0;
      slinecolor(k, setupmode::kReset);
      sfillcolor(k, setupmode::kReset);
      stextcolor(k, setupmode::kReset);
    });
    r.colours = plt2blk;
    r.names = pltcharblk;
    return r;
  }();
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const StartUp& start = startUp();
  plt2blk = start.colours;
  pltcharblk = start.names;
  fuzzMemoryFile(data, size);
  static const std::string kAnswers =
      std::string("300\n") + kFuzzInputName + "\n99\n99\n99\n99\n";
  FuzzConsole console(kAnswers);
  scolortable(setupmode::kFetchEdit);
  if (plt2blk.nbcolor < 1 || plt2blk.nbcolor > kMaxColor) __builtin_trap();
  if (!inTable(plt2blk.ilinecolor) || !inTable(plt2blk.ifillcolor) || !inTable(plt2blk.itextcolor))
    __builtin_trap();
  for (int32_t i = 0; i <= kMaxColor; ++i)
    if (pltcharblk.colornam[i].size() != 8) __builtin_trap();
  return 0;
}

// Resets of the program's common blocks for test fixtures: each puts a
// group of blocks back as they stand when the program starts, so that one
// test never sees what another left behind.
#pragma once

#include "plot/attributes.h"
#include "plot/frame.h"
#include "plot/runinfo.h"
#include "projection/formulas/projstate.h"

// The plot library's blocks: frame and transforms, attributes and colour
// table, colour names, run information.
inline void resetPlotBlocks() {
  plt1blk = Plt1blk();
  plt2blk = Plt2blk();
  pltcharblk = Pltcharblk();
  runinfo2com = Runinfo2com();
}

// The projection's blocks: type, parameters, origin and offsets.
inline void resetProjectionBlocks() {
  projtype = ProjtypeBlock{};
  llpparam = LlpparamBlock{};
  llorig = LlorigBlock{};
}

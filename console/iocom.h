// The standard-unit block: which unit is the standard input and output, which
// units the warning and error dialogue uses, and the run-wide console flags.
#pragma once

#include "console/unitnumbers.h"

// The block itself (one instance, `iocom`, owned by console/iocom.cpp).
struct Iocom {
  int isi = unitno::kStandardInput;   // standard input unit (the keyboard or a command file)
  int iso = unitno::kStandardOutput;  // standard output unit
  int iei = unitno::kStandardInput;   // error input unit
  int ieo = unitno::kStandardOutput;  // error output unit
  bool lplotf = false;  // a plot is open
  bool lcmdf = false;   // a command file is the standard input
  bool lpause = true;   // warning and error tails wait for RETURN
  bool lwito[3] = {true, true, false};  // output levels: minimum, more, maximum
};

extern Iocom iocom;  // written by initsio2, the command files, plinit and plend

// Resets the block to its defaults; setupmode::kEdit also lists it.
void initsio2(int inter);
// Lists the block on unit `iunit`.
void writesio(int iunit);

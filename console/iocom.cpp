// The standard-unit block and its set-up.
#include "console/iocom.h"

#include "console/banners.h"
#include "console/conout.h"
#include "console/fields.h"
#include "console/setupmode.h"
#include "console/unitio.h"

// The one block every unit choice reads; it starts with the defaults from the member initializers
// of Iocom.
Iocom iocom;

namespace {
const RoutineId kInit("initsio2", " 4.0", "2012-04-25");
const RoutineId kWrite("writesio", " 1.0", "2012-04-25");
}  // namespace

void initsio2(int inter) {
  // Assigning a fresh Iocom puts every field back to its default, dropping any command-file, plot
  // or pause state set earlier.
  iocom = Iocom();
  submenuhead(kInit);
  con::text("INITIALIZING INPUT/OUTPUT");
  // Only the edit mode lists the block, on the standard output unit just reset.
  if (inter == setupmode::kEdit) writesio(iocom.iso);
}

void writesio(int iunit) {
  submenuhead(kWrite);
  // Line puts one blank before each item; units print as I2 and flags as T or F right-justified in
  // two columns.
  unitWrite(iunit, Line("INPUT/OUTPUT SET UP:"));
  unitWrite(iunit, Line("standard  input unit        =").i(iocom.isi, 2));
  unitWrite(iunit, Line("standard output unit        =").i(iocom.iso, 2));
  unitWrite(iunit, Line("error     input unit        =").i(iocom.iei, 2));
  unitWrite(iunit, Line("error    output unit        =").i(iocom.ieo, 2));
  unitWrite(iunit, Line("minimum output enabled      :").l(iocom.lwito[0], 2));
  unitWrite(iunit, Line("more    output enabled      :").l(iocom.lwito[1], 2));
  unitWrite(iunit, Line("maximum output enabled      :").l(iocom.lwito[2], 2));
  unitWrite(iunit, Line("command file open status    :").l(iocom.lcmdf, 2));
  unitWrite(iunit, Line("plot    file open status    :").l(iocom.lplotf, 2));
  unitWrite(iunit, Line("pause after warning or error:").l(iocom.lpause, 2));
  menutail();
}

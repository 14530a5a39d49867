// The PostScript driver's table: its device operations (device_ps/psparams.h)
// in the order of the members of DeviceDriver.
#include "device_ps/ps_driver.h"

#include "device_ps/psparams.h"

const DeviceDriver& psDriver() {
  static const DeviceDriver driver{
      psdevice::intplinit,     psdevice::intplend,     psdevice::intnewpage, psdevice::scm2de,
      psdevice::intslinewidth, psdevice::intstextsize, psdevice::stextfont,  psdevice::deline,
      psdevice::deplot,        psdevice::depolygon,    psdevice::detext2};
  return driver;
}

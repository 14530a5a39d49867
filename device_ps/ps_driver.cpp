// The PostScript driver's table: its device operations (device_ps/psparams.h)
// each set by the name of its member of DeviceDriver.
#include "device_ps/ps_driver.h"

#include "device_ps/psparams.h"

namespace {

DeviceDriver table() {
  DeviceDriver d;
  d.intplinit = psdevice::intplinit;
  d.intplend = psdevice::intplend;
  d.intnewpage = psdevice::intnewpage;
  d.scm2de = psdevice::scm2de;
  d.intslinewidth = psdevice::intslinewidth;
  d.intstextsize = psdevice::intstextsize;
  d.stextfont = psdevice::stextfont;
  d.deline = psdevice::deline;
  d.deplot = psdevice::deplot;
  d.depolygon = psdevice::depolygon;
  d.detext2 = psdevice::detext2;
  return d;
}

}  // namespace

const DeviceDriver& psDriver() {
  static const DeviceDriver driver = table();
  return driver;
}

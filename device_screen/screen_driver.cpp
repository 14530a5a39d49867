// The screen driver's table: its device operations (device_screen/screen.h)
// each set by the name of its member of DeviceDriver.
#include "device_screen/screen_driver.h"

#include "device_screen/screen.h"

namespace {

DeviceDriver table() {
  DeviceDriver d;
  d.intplinit = screendevice::intplinit;
  d.intplend = screendevice::intplend;
  d.intnewpage = screendevice::intnewpage;
  d.scm2de = screendevice::scm2de;
  d.intslinewidth = screendevice::intslinewidth;
  d.intstextsize = screendevice::intstextsize;
  d.stextfont = screendevice::stextfont;
  d.deline = screendevice::deline;
  d.deplot = screendevice::deplot;
  d.depolygon = screendevice::depolygon;
  d.detext2 = screendevice::detext2;
  return d;
}

}  // namespace

const DeviceDriver& screenDriver() {
  static const DeviceDriver driver = table();
  return driver;
}

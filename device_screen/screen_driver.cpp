// The screen driver's table: its device operations (device_screen/screen.h)
// in the order of the members of DeviceDriver.
#include "device_screen/screen_driver.h"

#include "device_screen/screen.h"

const DeviceDriver& screenDriver() {
  static const DeviceDriver driver{
      screendevice::intplinit,     screendevice::intplend,     screendevice::intnewpage,
      screendevice::scm2de,        screendevice::intslinewidth, screendevice::intstextsize,
      screendevice::stextfont,     screendevice::deline,        screendevice::deplot,
      screendevice::depolygon,     screendevice::detext2};
  return driver;
}

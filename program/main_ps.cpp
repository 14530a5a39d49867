// Entry point of mecsel: the main program drawing into PostScript files.
#include "device_ps/ps_driver.h"
#include "program/mainprog.h"

int main() {
  installDriver(psDriver());
  mecselMain();
  return 0;
}

// Entry point of mecsel-screen: the main program drawing into a window.
#include "device_screen/screen_driver.h"
#include "program/mainprog.h"

int main() {
  installDriver(screenDriver());
  mecselMain();
  return 0;
}

// Entry point of mecsel and mecsel-screen: runs the main program.
#include "program/mainprog.h"

int main() {
  mecselMain();
  return 0;
}

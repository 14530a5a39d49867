/*
 * Starts the program by running mecselMain, then exits with status 0.
 */
#include "catalogue/program/mainprog.h"

int main() {
  mecselMain();
  return 0;
}

// The catalogue writer: writes the store to a registered output file as
// FPFIT records, HASH records or tabulated text, and lists it.
#pragma once

#include <cstdint>

// kfile: the registered output file (1 or 2); inter is not used. Runs the
// writer's menu until 99.
void fpswrite1(int32_t kfile, int32_t inter);

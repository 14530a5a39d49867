// Fixed answers of the machine for tests (console/platform_sys): while set,
// the processor, system, host, user and clock queries answer from them.
// Only tests include this header.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "console/platform_sys.h"

// Fixed answers for tests: while set, every query of console/platform_sys.h
// answers from it instead of the machine (a selector missing from `gestalt` fails).
struct PlatformFixed {
  std::map<std::string, int32_t> gestalt;  // answers by selector
  bool hostKnown = true;                   // false: no node name
  std::string host = "testhost";           // the node name
  std::string login = "tester";            // the login name ("" for none)
  PlatformClock clock;                     // the date and time
};
// nullptr goes back to the machine's own answers.
void platformUseFixed(const PlatformFixed* fixed);

// What the machine says about itself: the answers behind the processor,
// system, host, user and clock texts. Everything here talks to Linux; the
// texts themselves are composed in console/sysinfo. Tests give fixed
// answers instead (console/platform_sys_testing.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The local date and time of the system clock.
struct PlatformClock {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

// System-information query by a four-character selector:
//   "sysa" processor family (1 68K, 2 PPC, 10 x86 and x86_64)
//   "cput" processor model (no model code is known on Linux: always fails)
//   "mclk" processor clock in megahertz, "pclk" in hertz (from cpufreq or
//          /proc/cpuinfo)
//   "sys1", "sys2", "sys3" major, minor and patch numbers of the kernel
//   "sysv" the kernel version packed as major*256 + minor*16 + patch (minor
//          and patch at most 15)
// Returns false when the machine gives no answer for the selector.
bool platformGestalt(const std::string& selector, int32_t& answer);
// The node name; false when the system gives none.
bool platformHostName(std::string& host);
// The login name of the user who runs the program (from the login record or
// the password entry); false when there is none.
bool platformLoginName(std::string& login);
// The current local date and time.
PlatformClock platformClock();
// Asks the system to back the whole large pages inside [start, start + size)
// with large pages (a hint: the memory and its contents stay as they are,
// and where the system has no such pages or refuses, nothing happens).
void platformPreferLargePages(void* start, size_t size);

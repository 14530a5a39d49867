// What the machine says about itself, asked of Linux.
#include "console/platform_sys.h"
#include "console/platform_sys_testing.h"

#include <pwd.h>
#include <sys/mman.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <vector>

namespace {

// While non-null, every public query answers from this instead of the machine; platformUseFixed
// stores the pointer itself, so the caller keeps the object alive while it is set.
const PlatformFixed* g_fixed = nullptr;

// Empty when uname fails, so processorFamily then matches no family and fails.
std::string machineName() {
  struct utsname u;
  if (uname(&u) != 0) return std::string();
  return u.machine;
}

bool processorFamily(int32_t& v) {
  const std::string m = machineName();
  if (m == "x86_64" || m == "x86" || m == "i386" || m == "i486" || m == "i586" || m == "i686") {
    v = 10;
    return true;
  }
  // The prefix test also takes "ppc64" and "ppc64le"; a machine name not listed here leaves `v`
  // untouched and fails.
  if (m.compare(0, 3, "ppc") == 0 || m.compare(0, 7, "powerpc") == 0) {
    v = 2;
    return true;
  }
  if (m == "m68k") {
    v = 1;
    return true;
  }
  return false;
}

// The processor clock in hertz: the highest frequency of cpufreq when the
// kernel exposes it, else the first "cpu MHz" line of /proc/cpuinfo.
bool clockHertz(double& hz) {
  {
    std::ifstream f("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    double khz = 0;
    // The file holds kilohertz, so 2400000 gives 2.4e9 Hz; a missing, unreadable or zero value
    // falls through to /proc/cpuinfo.
    if (f >> khz && khz > 0) {
      hz = khz * 1000.0;
      return true;
    }
  }
  std::ifstream f("/proc/cpuinfo");
  std::string line;
  while (std::getline(f, line)) {
    if (line.compare(0, 7, "cpu MHz") != 0) continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    char* end = nullptr;
    double mhz = std::strtod(line.c_str() + colon + 1, &end);
    // A line with no number after the colon, or a zero value, is skipped and the next "cpu MHz"
    // line is tried.
    if (end != line.c_str() + colon + 1 && mhz > 0) {
      hz = mhz * 1e6;
      return true;
    }
  }
  return false;
}

// Major, minor and patch numbers at the head of the kernel release
// ("6.1.0-18-amd64"); `count` says how many were found.
void kernelNumbers(long nums[3], int& count) {
  count = 0;
  struct utsname u;
  if (uname(&u) != 0) return;
  const char* p = u.release;
  // Stops at a part that does not start with a digit or is not followed by a dot: "5.10-rc1" gives
  // 5 and 10, count 2.
  while (count < 3) {
    if (*p < '0' || *p > '9') break;
    char* end = nullptr;
    nums[count++] = std::strtol(p, &end, 10);
    p = end;
    if (*p != '.') break;
    ++p;
  }
}

bool clip32(double v, int32_t& out) {
  // NaN and negative values fail; anything above INT32_MAX is clipped before the cast so it cannot
  // overflow, the rest rounds to nearest.
  if (!(v >= 0)) return false;
  out = v > 2147483647.0 ? 2147483647 : static_cast<int32_t>(std::lround(v));
  return true;
}

bool machineGestalt(const std::string& sel, int32_t& v) {
  if (sel == "sysa") return processorFamily(v);
  if (sel == "mclk" || sel == "pclk") {
    double hz = 0;
    if (!clockHertz(hz)) return false;
    // A 2.4e9 Hz clock gives 2400 for "mclk"; "pclk" keeps hertz, so any clock above about 2.147
    // GHz clips to 2147483647.
    return clip32(sel == "mclk" ? hz / 1e6 : hz, v);
  }
  if (sel == "sys1" || sel == "sys2" || sel == "sys3" || sel == "sysv") {
    long n[3];
    int count = 0;
    kernelNumbers(n, count);
    if (sel == "sysv") {
      if (count < 2) return false;
      long patch = count > 2 ? n[2] : 0;
      // Example: 5.15.3 gives 5*256 + 15*16 + 3 = 1523, and 6.1 with no patch gives 1552; only
      // minor and patch are capped at 15.
      const double packed = static_cast<double>(n[0]) * 256.0 +
                            static_cast<double>(n[1] > 15 ? 15 : n[1]) * 16.0 +
                            static_cast<double>(patch > 15 ? 15 : patch);
      return clip32(packed, v);
    }
    // "sys1" to "sys3" map to indices 0 to 2; a release with fewer numbers fails rather than
    // reading an unset entry.
    int k = sel[3] - '1';
    if (k >= count) return false;
    return clip32(static_cast<double>(n[k]), v);
  }
  return false;  // "cput" and anything unknown
}

}  // namespace

void platformUseFixed(const PlatformFixed* fixed) { g_fixed = fixed; }

// With fixed answers set, a selector missing from the map fails even where the machine could
// answer.
bool platformGestalt(const std::string& selector, int32_t& answer) {
  if (g_fixed) {
    auto it = g_fixed->gestalt.find(selector);
    if (it == g_fixed->gestalt.end()) return false;
    answer = it->second;
    return true;
  }
  return machineGestalt(selector, answer);
}

bool platformHostName(std::string& host) {
  if (g_fixed) {
    if (!g_fixed->hostKnown) return false;
    host = g_fixed->host;
    return true;
  }
  char buf[256];
  if (gethostname(buf, sizeof buf) != 0) return false;
  // gethostname may leave a truncated name unterminated, so the last byte is forced to a
  // terminator.
  buf[sizeof buf - 1] = '\0';
  host = buf;
  return !host.empty();
}

bool platformLoginName(std::string& login) {
  if (g_fixed) {
    login = g_fixed->login;
    return !login.empty();
  }
  char buf[256];
  if (getlogin_r(buf, sizeof buf) == 0 && buf[0] != '\0') {
    login = buf;
    return true;
  }
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when no size is known, hence the 16384-byte fallback.
  std::vector<char> pwbuf(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd pw;
  struct passwd* found = nullptr;
  if (getpwuid_r(geteuid(), &pw, pwbuf.data(), pwbuf.size(), &found) == 0 && found &&
      found->pw_name && found->pw_name[0] != '\0') {
    login = found->pw_name;
    return true;
  }
  return false;
}

PlatformClock platformClock() {
  if (g_fixed) return g_fixed->clock;
  PlatformClock c;
  std::time_t t = std::time(nullptr);
  struct tm lt;
  // On failure the defaults of PlatformClock (2000-01-01 00:00:00) are returned.
  if (localtime_r(&t, &lt) == nullptr) return c;
  c.year = lt.tm_year + 1900;
  c.month = lt.tm_mon + 1;
  c.day = lt.tm_mday;
  c.hour = lt.tm_hour;
  c.minute = lt.tm_min;
  c.second = lt.tm_sec;
  return c;
}

void platformPreferLargePages(void* start, size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr uintptr_t kHuge = uintptr_t(1) << 21;
  const uintptr_t b = reinterpret_cast<uintptr_t>(start);
  const uintptr_t e = b + size;
  // Start is rounded up and end down to 2 MiB: start 0x1f0000 and size 0x400000 advise [0x200000,
  // 0x400000); a range holding no whole page gives first >= last and nothing is asked.
  const uintptr_t first = (b + kHuge - 1) & ~(kHuge - 1), last = e & ~(kHuge - 1);
  if (first < last) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)start;
  (void)size;
#endif
}

// The memory a map run takes whatever the grid box stored: boxes far beyond
// the globe (the menus refuse them, a caller's values may still hold them),
// each run in a child process whose address space is limited and whose peak
// resident memory is measured.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <string>

#include "tests/projection/map_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#define MECSEL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MECSEL_TEST_ASAN 1
#endif
#endif

namespace {

class MapRunMemory : public MapTest {};

#ifndef MECSEL_TEST_ASAN
// The address space the process holds now, in bytes.
long long addressSpace() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  long long pages = 0;
  if (f) {
    if (std::fscanf(f, "%lld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return pages * sysconf(_SC_PAGESIZE);
}
#endif

// The resident memory the process holds now, in KiB.
long residentKiB() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  long long pages = 0, resident = 0;
  if (f) {
    if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<long>(resident * sysconf(_SC_PAGESIZE) / 1024);
}

// What a map run may take beyond what the process held before it: the
// fit's lattices hold at most a million points (some 10 bytes each, their
// cells a few times more), the grid at most two million points.
constexpr long long kRunBytes = 512LL << 20;

}  // namespace

// Each box with each projection whose fit takes another path (the spherical
// Mercator, whose poles run off; the oblique equal-area, bounded; the
// oblique stereographic, whose antipode runs off): the runs end normally
// (status 0; an exception thrown ends the child with 4), within an address
// space of what
// the process held plus 512 MiB (not under AddressSanitizer, which reserves
// its shadow memory), and its peak resident memory stays below that too.
// Before the bounds were held, 0..1e16 aborted on a lattice size that
// overflowed and latitudes of -1e8..1e8 took 13.9 GB.
TEST_F(MapRunMemory, EveryRunIsBoundedWhateverTheBox) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float lonmin, lonmax, latmin, latmax;
  } boxes[] = {
      {0, 1e16f, -80, 80},
      {-80, 80, -1e8f, 1e8f},
      {-80, 80, -2147483648.0f, 89},
      {-1e30f, 1e30f, -1e30f, 1e30f},
      {0, 1e16f, 0, 1e-30f},
      {1e8f, 1e8f + 1e4f, -90, 90},
      {-3600, 3600, -90, 90},
      {0, kInf, -80, 80},
      {kNan, 80, -80, 80},
      {-80, 80, -kInf, kInf},
  };
  const int32_t projections[] = {15, 6, 8};
  for (const auto& b : boxes) {
    std::ostringstream box;
    box << b.lonmin << " " << b.lonmax << " " << b.latmin << " " << b.latmax;
    SCOPED_TRACE(box.str());
    const long before = residentKiB();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
#ifndef MECSEL_TEST_ASAN
      const rlimit limit{static_cast<rlim_t>(addressSpace() + kRunBytes),
                         static_cast<rlim_t>(addressSpace() + kRunBytes)};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
#endif
      try {
        for (const int32_t iproj : projections) {
          useProjection(iproj);
          storeBox(b.lonmin, b.lonmax, b.latmin, b.latmax);
          // RUN without the point and line-file dialogues, the plot closed.
          input("340\nn\n343\nn\n1000\n20\n99\n");
          callMap(3, false, 0);
          driverLog().clear();
          cap.clear();
        }
      } catch (...) {
        _exit(4);
      }
      _exit(0);
    }
    int status = 0;
    rusage use{};
    ASSERT_EQ(wait4(pid, &status, 0, &use), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_LT(use.ru_maxrss - before, kRunBytes / 1024);
  }
}

// Benchmark of the catalogue reader and writers on a full store: writes a
// synthetic catalogue of `nfpsmax` events in the FPFIT and HASH layouts,
// reads each back with extraction tests on (bounds, a great-circle polygon,
// rake intervals on both planes), then writes the store in every kind of
// output. Prints events per second. Run on demand; not a test.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "catalogue/reader.h"
#include "catalogue/records.h"
#include "catalogue/seistest.h"
#include "catalogue/store.h"
#include "catalogue/writer.h"
#include "console/iocom.h"
#include "console/registry.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "console/unitio_testing.h"
#include "geometry/angles.h"

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed seconds since t0, as a double.
double since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Fills the store with random events of a plausible range.
void synthesise(int32_t idfps) {
  // A fixed seed gives the same catalogue on every run, so timings can be compared between runs.
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> u(0.0f, 1.0f);
  for (int32_t i = 0; i < nfpsmax; ++i) {
    fpsblk.iyear1[i] = 1980 + static_cast<int32_t>(u(rng) * 40);
    fpsblk.imonth1[i] = 1 + static_cast<int32_t>(u(rng) * 12);
    fpsblk.iday1[i] = 1 + static_cast<int32_t>(u(rng) * 28);
    fpsblk.ihour1[i] = static_cast<int32_t>(u(rng) * 24);
    fpsblk.imn1[i] = static_cast<int32_t>(u(rng) * 60);
    fpsblk.sec1[i] = u(rng) * 59.0f;
    fpsblk.rlat1[i] = -60.0f + u(rng) * 120.0f;
    fpsblk.rlong1[i] = -120.0f + u(rng) * 240.0f;
    fpsblk.depth1[i] = u(rng) * 40.0f;
    fpsblk.rmag1[i] = u(rng) * 6.0f;
    // Strike, dip and rake are truncated to whole degrees, and only plane index 0 is filled.
    fpsblk.strike1[0][i] = static_cast<float>(static_cast<int>(u(rng) * 360.0f));
    fpsblk.dip1[0][i] = static_cast<float>(static_cast<int>(u(rng) * 90.0f));
    fpsblk.rake1[0][i] = static_cast<float>(static_cast<int>(-180.0f + u(rng) * 360.0f));
    fpsblk.qual1[i] = u(rng) * 0.9f;
    fpsblk.qual2[i] = u(rng) * 0.9f;
    fpsblk.qual3[i] = u(rng) * 0.9f;
    fpsblk.ratio1[i] = u(rng) * 0.9f;
    fpsblk.ipick1[i] = static_cast<int32_t>(u(rng) * 99);
    fpsblk.ipick2[i] = static_cast<int32_t>(u(rng) * 99);
    fpsblk.isp1[i] = static_cast<int32_t>(u(rng) * 99);
    fpsblk.azgap1[i] = static_cast<float>(static_cast<int>(u(rng) * 360.0f));
    fpsblk.dnst1[i] = u(rng) * 99.0f;
    fpsblk.rmstt[i] = u(rng) * 0.9f;
    fpsblk.exy1[i] = u(rng) * 9.0f;
    fpsblk.ez1[i] = u(rng) * 9.0f;
    fpsblk.estrike1[i] = static_cast<float>(static_cast<int>(u(rng) * 30.0f));
    fpsblk.edip1[i] = static_cast<float>(static_cast<int>(u(rng) * 30.0f));
    fpsblk.erake1[i] = static_cast<float>(static_cast<int>(u(rng) * 30.0f));
    fpsblk.cmtyp1[i] = 'L';
    fpsblk.cflag1[i] = 'A';
    fpsblk.cflag2[i] = ' ';
    // Ids 1000000 + i are distinct for every event.
    fpsblk.id1[i] = 1000000 + i;
  }
  // The store is marked full, so each writer and the file hold nfpsmax events.
  fpsblk.nfps = nfpsmax;
  fpsblk.idfps = idfps;
}

// This turns on the tests for latitude -50..50, longitude -100..100 and depth 0..35. It sets a
// four-vertex polygon with great-circle edges, and spolygontst runs only after the vertices and
// count are set. It adds rake intervals on both planes, -180..0 and 20..180, with lrakeboth.
void extractionTests() {
  Seistest2& t = seistest2;
  t.ltestall = true;
  t.ltestlat = t.ltestlong = t.ltestdepth = true;
  t.latmin = -50;
  t.latmax = 50;
  t.longmin = -100;
  t.longmax = 100;
  t.depmin = 0;
  t.depmax = 35;
  t.ltestpoly = true;
  t.lpolygc = true;
  const float lon[4] = {-90, 90, 90, -90}, lat[4] = {-45, -45, 45, 45};
  for (int j = 0; j < 4; ++j) {
    t.vrtxlong[j] = lon[j];
    t.vrtxlat[j] = lat[j];
  }
  t.nvrtx = 4;
  int32_t ierr;
  spolygontst(ierr);
  t.ltestrake[0] = t.ltestrake[1] = true;
  t.rakemin[0] = -180;
  t.rakemax[0] = 0;
  t.rakemin[1] = 20;
  t.rakemax[1] = 180;
  t.lrakeboth = true;
}

// Runs `call` with `answers` as the keyboard and the console thrown away.
template <class F>
double timed(const std::string& answers, F call) {
  // Only call() is inside the timing. The console streams are set back with nullptr afterwards.
  std::istringstream in(answers);
  std::ostringstream out;
  consoleSetStreams(&in, &out);
  const Clock::time_point t0 = Clock::now();
  call();
  const double s = since(t0);
  consoleSetStreams(nullptr, nullptr);
  return s;
}

void report(const char* what, double s, int32_t n) {
  // The rate is n divided by the seconds, printed after the label and the time.
  std::printf("%-34s %8.3f s  %12.0f events/s\n", what, s, n / s);
}

}  // namespace

int main(int argc, char** argv) {
  // Output goes to the first argument's directory, or to /tmp when none is given.
  const std::string dir = argc > 1 ? argv[1] : "/tmp";
  std::ostringstream sink;
  std::istringstream none;
  // The start-up runs with empty input and discarded output. The reader is reset the same way the
  // test fixture does it.
  consoleSetStreams(&none, &sink);
  iocom.lpause = false;
  trigoset();
  initfio(1, 2, openmode::kAsk);
  fpsreadex1(1, setupmode::kReset);
  consoleSetStreams(nullptr, nullptr);

  const struct {
    int32_t idfps;
    const char* name;
    int32_t read, record, table;
  } kinds[] = {{1, "FPFIT", 1000, 1000, 2000}, {2, "HASH", 1001, 1001, 2001}};
  for (const auto& k : kinds) {
    const std::string file = dir + "/bench-" + k.name + ".txt";
    synthesise(k.idfps);
    // The catalogue file, written with the record formatter.
    {
      std::ofstream f(file, std::ios::binary);
      std::string line;
      for (int32_t i = 0; i < nfpsmax; ++i) {
        // Each event is formatted with the layout of the current kind and written as one line.
        formatRecord(*layoutOf(k.idfps), i, line);
        f << line << '\n';
      }
    }
    extractionTests();
    // The answers are the reader command and then the file path. Because the extraction tests are
    // on, the read keeps only the events that pass them.
    double s = timed(std::to_string(k.read) + "\n" + file + "\n",
                     [] { fpsreadex1(1, setupmode::kEdit); });
    // The kept count shows how much the extraction tests removed.
    std::printf("%s: %d read, %d kept\n", k.name, nfpsmax, fpsblk.nfps);
    report((std::string("read + extract ") + k.name).c_str(), s, nfpsmax);

    // The writers on the whole store, without extraction.
    seistest2.ltestall = false;
    // This read runs with ltestall off, so the writers get the whole file back in the store; its
    // time is not reported.
    timed(std::to_string(k.read) + "\n" + file + "\n", [] { fpsreadex1(1, setupmode::kEdit); });
    for (int32_t cmd : {k.record, k.table}) {
      const std::string out = dir + "/bench-out-" + std::to_string(cmd) + ".txt";
      std::remove(out.c_str());
      // The answers are the writer command, the output path, then y and 99. The file is removed
      // both before and after, so each run starts with no output file.
      s = timed(std::to_string(cmd) + "\n" + out + "\ny\n99\n",
                [] { fpswrite1(1, setupmode::kEdit); });
      // The rate uses fpsblk.nfps, the number of events actually in the store.
      report((std::string("write ") + std::to_string(cmd) + " " + k.name).c_str(), s, fpsblk.nfps);
      std::remove(out.c_str());
    }
    std::remove(file.c_str());
  }
  return 0;
}

// Files of random bytes, biased toward what a column file is made of: the
// read never writes outside the caller's array and always ends.
#include <fstream>
#include <random>

#include "console/setupmode.h"
#include "tests/readfile/readfile_fixture.h"

namespace {

// Builds a file of 0 to 400 characters. Each character is a raw byte from 0 to 255 with chance 1
// in 20 (odd gives 0 out of 0..19); otherwise it is drawn from the alphabet, where repeated
// characters such as spaces and newlines are picked more often.
std::string randomFile(std::mt19937& rng) {
  static const std::string alphabet = "0123456789      ,,..''\"\"//\n\n\n\t\r-+eEdxN";
  std::uniform_int_distribution<int> len(0, 400), pick(0, static_cast<int>(alphabet.size()) - 1),
      raw(0, 255), odd(0, 19);
  std::string s;
  for (int n = len(rng); n > 0; --n)
    s += odd(rng) == 0 ? static_cast<char>(raw(rng)) : alphabet[pick(rng)];
  return s;
}

TEST(RandomFiles, ReadStaysInsideTheArray) {
  const std::string path = makeTempDir() + "/random.dat";
  // The fixed seed makes every run produce the same 400 files, so the round number in a failure
  // message identifies the file.
  std::mt19937 rng(20151117);
  constexpr float kGuard = -12345.0f;
  for (int round = 0; round < 400; ++round) {
    writeFileBytes(path, randomFile(rng));
    ConsoleCapture cap("99\n99\n");
    iocom.lpause = false;
    readrealsetup = Readrealsetup();
    // The layout varies with the round: capacity cycles through 1..5, skip count through 0..2, and
    // the second file column through 1..4.
    const int32_t ndatmax = 1 + round % 5, ncolmax = 2;
    int32_t ierr = 9, nldisp = 3, iskip = round % 3, ititle = iskip > 0 ? 1 : 0;
    int32_t iheader = iskip > 1 ? 2 : 0, nvar = 2, ndat = -1, ncolused = 0;
    int32_t jcol[2] = {1, 2}, jfcol[2] = {1, 1 + round % 4};
    std::string title(20, ' '), fname = path;
    std::string nam[2] = {"X-long    ", "Y-lat     "};
    std::string rnam[2] = {std::string(10, ' '), std::string(10, ' ')};
    // The buffer is one column larger than ndatmax x ncolmax, and every element starts as kGuard.
    // The loop below asserts that the entries past ndatmax*ncolmax still hold kGuard.
    std::vector<float> buf(static_cast<size_t>(ndatmax) * (ncolmax + 1), kGuard);
    readreal6(ierr, title, fname, "random", 12, nldisp, iskip, ititle, iheader, jcol, jfcol, nam,
              nvar, 2, buf.data(), rnam, ndat, ncolused, ndatmax, ncolmax, 1, setupmode::kStore);
    for (int32_t i = ndatmax * ncolmax; i < ndatmax * (ncolmax + 1); ++i)
      ASSERT_EQ(buf[i], kGuard) << "round " << round;
    ASSERT_TRUE(ierr == 0 || ierr == 1) << "round " << round;
    if (ierr == 0) {
      ASSERT_GE(ndat, 0);
      ASSERT_LE(ndat, ndatmax);
    }
    // Unit 12 is the unit passed to readreal6, and it must be closed after every round, whichever
    // ierr came back.
    ASSERT_FALSE(unitIsConnected(12)) << "round " << round;
    ASSERT_EQ(title.size(), 20u);
  }
}

}  // namespace

// Random answer streams into the real program. Each run types answers drawn
// from the menu commands, edge numbers, numbers longer than any answer
// buffer, yes/no letters, file names (a refused one sometimes followed by
// RETURN) and noise, some with blanks and tabs before them, sometimes from
// a command file too, and its input ends at a random point.
// A sound run ends by itself (status 0 after a quit, 1 at the end of the
// keyboard input, 3 when an output file could not be written, say past the
// run's file-size limit), quickly, with bounded output and no sanitizer
// report.
//
// MECSEL_FUZZ_RUNS and MECSEL_FUZZ_SEED give a longer run or another seed;
// a failing run prints its seed and its input.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "console/unitio.h"
#include "tests/support/console_capture.h"

namespace {

const std::string kExe = buildPath("program/mecsel");

const std::vector<std::string> kCommands = {
    // main menu
    "1000", "1100", "1200", "330", "10", "20", "2001", "2002", "3000", "7", "13", "23", "5000",
    // command-file menu
    "5001", "5002", "5003",
    // reader, extraction set-up, writer
    "4", "5", "11", "21", "1001", "100", "110", "200", "210", "250", "251", "252", "253", "261",
    "262", "263", "300", "310", "500", "501", "510", "520", "530", "540", "550", "600", "610",
    "620", "630", "12", "22", "2000", "2100", "2200", "1300",
    // map, grid, projections, symbols, stereonets, plot parameters
    "1", "2", "3", "6", "8", "9", "14", "15", "30", "31", "32", "33", "34", "40", "50", "60",
    "70", "80", "90", "110", "120", "130", "140", "150", "200", "300", "340", "341", "342",
    "343", "400", "900", "99", "0"};

const std::vector<std::string> kEdges = {
    "-2147483648", "2147483647", "-2147483647", "2147483646", "2147483648", "-2147483649",
    "99999999999", "-1", "0", "1", "-99", "1e38", "-1e38", "3.4e39", "1e-45", "nan", "inf",
    "-inf", "0.5", "-0.0", "360", "-360", "90", "-90", "180", "1000000",
    // text heights below twice the least, alignment codes naming no place,
    // tick sizes and angles of view beyond their ranges or at their edges
    "0.02", "0.03", "4", "-8", "1e30", "-3e38", "179.99999", "1e-40", "0.0015"};

const std::vector<std::string> kWords = {"",  "",    "y", "n", "Y", "N", "h", "x", "1",
                                         "0", " ",  "\t", ",", "/", "'q'", "L", "P", "A",
                                         "abc", "1,2", "1 2 3"};

const std::vector<std::string> kFiles = {"fpfit3.txt", "hash3.txt", "poly.txt", "points.dat",
                                         "out.txt",    "plot.ps",   "missing.txt", "cmd.txt",
                                         "sub/x.txt",  "/dev/null", ".",
                                         "few.txt",    "colors.txt", "nodir/x.txt"};

// A number longer than 20 characters: digits, a point, an exponent.
std::string longNumber(std::mt19937& g) {
  const int n = std::uniform_int_distribution<int>(21, 6000)(g);
  std::string s = std::uniform_int_distribution<int>(0, 1)(g) ? "-" : "";
  s += std::uniform_int_distribution<int>(0, 1)(g) ? "0." : "";
  for (int i = 0; i < n; ++i) s += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(g));
  if (std::uniform_int_distribution<int>(0, 1)(g))
    s += "e" + std::to_string(std::uniform_int_distribution<int>(-7000, 7000)(g));
  return s;
}

std::string pick(std::mt19937& g, const std::vector<std::string>& v) {
  return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(g)];
}

std::string bareAnswer(std::mt19937& g) {
  const int k = std::uniform_int_distribution<int>(0, 99)(g);
  if (k < 4) return longNumber(g);
  if (k < 45) return pick(g, kCommands);
  if (k < 60) return pick(g, kEdges);
  if (k < 80) return pick(g, kWords);
  if (k < 92) return pick(g, kFiles);
  if (k < 97) return std::to_string(std::uniform_int_distribution<int32_t>()(g));
  // Noise: printable bytes and a few others.
  std::string s;
  const int n = std::uniform_int_distribution<int>(1, 30)(g);
  for (int i = 0; i < n; ++i) s += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(g));
  for (char& c : s)
    if (c == '\n') c = ' ';
  return s;
}

// An answer, sometimes after blanks and tabs; sometimes a name that cannot
// be opened followed by RETURN.
std::string answer(std::mt19937& g) {
  const int k = std::uniform_int_distribution<int>(0, 99)(g);
  if (k < 3) return "nodir/y.txt\n";
  std::string lead;
  if (k < 18)
    for (int i = std::uniform_int_distribution<int>(1, 40)(g); i > 0; --i)
      lead += std::uniform_int_distribution<int>(0, 1)(g) ? ' ' : '\t';
  return lead + bareAnswer(g);
}

std::string stream(std::mt19937& g, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += answer(g) + "\n";
  // Sometimes the last line has no line feed.
  if (!s.empty() && std::uniform_int_distribution<int>(0, 4)(g) == 0) s.pop_back();
  return s;
}

int envInt(const char* name, int def) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : def;
}

TEST(ConsoleFuzz, RandomAnswerStreamsEndCleanly) {
  const int runs = envInt("MECSEL_FUZZ_RUNS", 40);
  const unsigned seed = static_cast<unsigned>(envInt("MECSEL_FUZZ_SEED", 20140514));
  std::mt19937 g(seed);
  const std::string data = MECSEL_TEST_DATA;
  for (int run = 0; run < runs; ++run) {
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/fpfit3.txt", readFileBytes(data + "/catalogue/fpfit3.txt"));
    writeFileBytes(dir + "/hash3.txt", readFileBytes(data + "/catalogue/hash3.txt"));
    writeFileBytes(dir + "/points.dat", readFileBytes(data + "/readfile/points.dat"));
    writeFileBytes(dir + "/poly.txt", "4 1\n-90 -45\n90 -45\n90 45\n-90 45\n");
    writeFileBytes(dir + "/few.txt", "-5 1\n0 0\n");
    writeFileBytes(dir + "/colors.txt", readFileBytes(data + "/plot/colors4.txt"));
    writeFileBytes(dir + "/cmd.txt", stream(g, std::uniform_int_distribution<int>(0, 40)(g)));
    // The header's RETURN pause, then the answers; sometimes a command file
    // first. The input ends wherever the stream ends.
    std::string input = "\n";
    if (std::uniform_int_distribution<int>(0, 3)(g) == 0) input += "5000\n5001\ncmd.txt\n";
    input += stream(g, std::uniform_int_distribution<int>(0, 120)(g));
    const ProgramRun r = runProgram(kExe, dir, input, RunLimits{60});
    const bool sanitizer = r.output.find("runtime error") != std::string::npos ||
                           r.output.find("Sanitizer") != std::string::npos;
    const bool ended = r.status == 0 || r.status == 1 || r.status == kStatusOutputFailed;
    const bool ok = ended && !sanitizer && r.output.size() < 20000000;
    EXPECT_TRUE(ok) << "seed " << seed << " run " << run << " status " << r.status
                    << "\ninput:\n" << input << "\ncommand file:\n" << readFileBytes(dir + "/cmd.txt")
                    << "\nlast output:\n"
                    << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
    std::error_code ec;
    if (ok) std::filesystem::remove_all(dir, ec);
  }
}

}  // namespace

// Random answer streams that follow the prompts, into the real program:
// grid boxes whose longitude bounds are often equal (or whole turns apart)
// with line files drawn over them, and extraction polygons whose vertices,
// typed or read from files, often repeat their neighbour or make a polygon
// that is not convex. Whatever the stream, nothing it reaches waits for
// RETURN: each run ends at its 9999 with status 0, the start-up pause its
// only one, at the keyboard or from a command file.
//
// MECSEL_FUZZ_RUNS and MECSEL_FUZZ_SEED give a longer run or another seed;
// a failing run prints its seed and its input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/answers_fixture.h"
#include "tests/support/console_capture.h"

namespace {

int envInt(const char* name, int def) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : def;
}

std::string pick(std::mt19937& g, const std::vector<std::string>& v) {
  return v[std::uniform_int_distribution<size_t>(0, v.size() - 1)(g)];
}

int upTo(std::mt19937& g, int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); }

// A run's stream, at the keyboard (after the start-up pause) or in a
// command file; its result judged.
void runStream(const std::string& dir, const std::string& commands, bool commandFile,
               unsigned seed, int run) {
  writeFileBytes(dir + "/cmd.txt", commands + "5000\n5003\n");
  const ProgramRun r = runProgram(answers::kExe, dir,
                                  commandFile ? answers::viaCommandFile(0) : "\n" + commands + "9999\n",
                                  RunLimits{60});
  const bool sanitizer = r.output.find("runtime error") != std::string::npos ||
                         r.output.find("Sanitizer") != std::string::npos;
  const bool ok = r.status == 0 && countOf(r.output, "HIT RETURN") == 1 &&
                  countOf(r.output, "END OF INPUT") == 0 && !sanitizer;
  EXPECT_TRUE(ok) << "seed " << seed << " run " << run << " status " << r.status
                  << (commandFile ? " (command file)" : "") << "\ncommands:\n"
                  << commands << "\nlast output:\n"
                  << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
}

// Grid boxes of equal or whole-turn longitude bounds (and of one
// latitude), then a RUN drawing line files of every sort over them: the
// clipped IGN file, selection polygons closed by their first vertex, with a
// repeated vertex, round the globe, of more points than the curve buffer,
// and an empty file; clipping switched on and off.
TEST(TypedBoxesAndPolygons, GridBoxesOfOneMeridianWithLineFiles) {
  const int runs = envInt("MECSEL_FUZZ_RUNS", 12);
  const unsigned seed = static_cast<unsigned>(envInt("MECSEL_FUZZ_SEED", 20570301));
  std::mt19937 g(seed);
  const std::vector<std::string> lons = {"7", "10", "-350", "3600", "-3600", "45",
                                         "-180", "180", "170", "-170", "0", "360"};
  const std::vector<std::string> lats = {"7", "45", "-80", "80", "0", "10", "-10"};
  std::string ring;
  for (int j = 0; j < 1000; ++j)
    ring += std::to_string(j % 360 - 180) + " " + std::to_string((j % 7) - 3) + "\n";
  const std::vector<std::string> files = {"2\nign.txt\n",      "6\nclosed.txt\n",
                                          "6\nrepeat.txt\n",   "6\nband.txt\n",
                                          "6\nbig.txt\n",      "6\nempty.txt\n",
                                          "4\nempty.txt\n",    "10\ny\n",
                                          "10\nn\n",           "11\n5\n"};
  for (int run = 0; run < runs; ++run) {
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/ign.txt", "10    7.0000    7.0000\n10    8.0000    8.0000\n");
    writeFileBytes(dir + "/closed.txt", "5 1 1 10\n8 43\n11 43\n11 47\n8 47\n8 43\n");
    writeFileBytes(dir + "/repeat.txt", "5 1 1 10\n6 43\n10 43\n10 43\n10 47\n6 47\n");
    writeFileBytes(dir + "/band.txt", "4 2 1 10\n-180 -10\n180 -10\n180 10\n-180 10\n");
    writeFileBytes(dir + "/big.txt", "1000 1 1 1\n" + ring);
    writeFileBytes(dir + "/empty.txt", "");
    std::string c = "2001\n341\nn\n342\nn\n343\nn\n320\n";
    for (int k = 1 + upTo(g, 6); k > 0; --k) {
      const int which = upTo(g, 4);
      c += std::to_string(which < 2 ? 21 + which : 9 + which) + "\n" +
           pick(g, which < 2 ? lons : lats) + "\n";
    }
    // The longitude bounds equal, often.
    if (upTo(g, 2) == 0) {
      const std::string m = pick(g, lons);
      c += "21\n" + m + "\n22\n" + m + "\n";
    }
    c += "99\n";
    if (upTo(g, 3) == 0) c += "15\nn\n";
    c += "1000\n\nmap.ps\n";
    for (int k = upTo(g, 6); k > 0; --k) c += pick(g, files);
    c += "99\n20\n\n99\n";
    runStream(dir, c, upTo(g, 3) == 0, seed, run);
  }
}

// The extraction polygon edited at random: counts, vertices typed from a
// few values (so that they often repeat their neighbour, or turn the
// polygon inside out), its sides' kind switched, polygon files read (the
// issue's file with a repeated vertex, a pentagon with a vertex inside, a
// star, a square closed by its first vertex, first lines with a comment or a
// byte-order mark); the menu left and entered again, then a catalogue read
// through the polygon in effect.
TEST(TypedBoxesAndPolygons, ExtractionPolygonsTypedAndRead) {
  const int runs = envInt("MECSEL_FUZZ_RUNS", 12);
  const unsigned seed = static_cast<unsigned>(envInt("MECSEL_FUZZ_SEED", 20570302));
  std::mt19937 g(seed);
  const std::vector<std::string> values = {"0", "10", "6", "43", "47", "60", "-10", "5", "180"};
  // Each file with the number of vertices it leaves in effect (0: refused).
  const struct {
    const char* name;
    const char* bytes;
    int count;
  } files[] = {
      {"repeat.txt", "5 2\n6 43\n10 43\n10 43\n10 47\n6 47\n", 4},
      {"pentagon.txt", "5 2\n0 0\n10 0\n10 10\n5 3\n0 10\n", 0},
      {"star.txt", "5 1\n0 10\n6 -8\n-9.5 3\n9.5 3\n-6 -8\n", 0},
      {"closed.txt", "5 1\n6 43\n10 43\n10 47\n6 47\n6 43\n", 4},
      {"comment.txt", "# square\n4 2\n0 0\n10 0\n10 10\n0 10\n", 0},
      {"bom.txt", "\xEF\xBB\xBF" "4 2\r\n0 0\r\n10 0\r\n10 10\r\n0 10\r\n", 0},
  };
  for (int run = 0; run < runs; ++run) {
    const std::string dir = makeTempDir();
    for (const auto& f : files) writeFileBytes(dir + "/" + f.name, f.bytes);
    writeFileBytes(dir + "/hash3.txt",
                   readFileBytes(std::string(MECSEL_TEST_DATA) + "/catalogue/hash3.txt"));
    std::string c = "1000\n100\n10\ny\n250\ny\n";
    int count = 3;  // the vertices in use, which the vertex commands reach
    for (int k = 2 + upTo(g, 14); k > 0; --k) {
      switch (upTo(g, 6)) {
        case 0:
          count = 3 + upTo(g, 4);
          c += "253\n" + std::to_string(count) + "\n";
          break;
        case 1: {
          const auto& f = files[upTo(g, static_cast<int>(std::size(files)))];
          c += "252\n" + std::string(f.name) + "\n";
          if (f.count > 0) count = f.count;
          break;
        }
        case 2:
          c += "251\n" + std::string(upTo(g, 2) ? "y" : "n") + "\n";
          break;
        case 3:
          // Leaving and entering again settles the polygon, which may
          // drop a repeat: the count is then not known, so 253 sets it.
          count = 3 + upTo(g, 4);
          c += "99\n100\n253\n" + std::to_string(count) + "\n";
          break;
        default:
          c += std::to_string(261 + upTo(g, count)) + "\n" + pick(g, values) + "\n" +
               pick(g, values) + "\n";
          break;
      }
    }
    c += "99\n1001\nhash3.txt\n";
    runStream(dir, c, upTo(g, 3) == 0, seed, run);
  }
}

}  // namespace

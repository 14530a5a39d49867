// Random answer streams into the real program. Each run of the first test
// types answers drawn from the menu commands, edge numbers, numbers longer
// than any answer buffer, yes/no letters, file names (a refused one
// sometimes followed by RETURN) and noise, some with blanks and tabs before
// them, sometimes from a command file too, and its input ends at a random
// point. The second test answers each question as it comes (it watches the
// program wait for its input): an entry the menu lists, a number within
// the range a question shows, at its bounds or one step beyond, values
// chosen by what is asked (colour counts and indices, longitude bounds
// equal to the one before, latitudes past the poles, polygon vertices equal
// to their neighbour, counts of vertices), a file of the folder (polygon
// and colour files among them), RETURN at a pause.
// A sound run ends by itself (status 0 after a quit, 1 at the end of the
// keyboard input, 3 when an output file could not be written, say past the
// run's file-size limit), quickly, with bounded output and no sanitizer
// report.
//
// MECSEL_FUZZ_RUNS and MECSEL_FUZZ_SEED give a longer run or another seed
// (MECSEL_FUZZ_ANSWERS the answers of a prompt-aware stream); a failing run
// prints its seed and its input.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "console/unitio.h"
#include "tests/support/child_process.h"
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
    "343", "400", "900", "99", "0",
    // colour count and table, grid bounds, polygon set-up
    "52", "320", "330", "21", "22", "250", "253", "262"};

const std::vector<std::string> kEdges = {
    "-2147483648", "2147483647", "-2147483647", "2147483646", "2147483648", "-2147483649",
    "99999999999", "-1", "0", "1", "-99", "1e38", "-1e38", "3.4e39", "1e-45", "nan", "inf",
    "-inf", "0.5", "-0.0", "360", "-360", "90", "-90", "180", "1000000",
    // text heights below twice the least, alignment codes naming no place,
    // tick sizes and angles of view beyond their ranges or at their edges
    "0.02", "0.03", "4", "-8", "1e30", "-3e38", "179.99999", "1e-40", "0.0015",
    // colour counts and indices, equal longitude bounds, latitudes past the
    // poles, counts of vertices
    "2", "3", "5", "10", "12", "13", "7 7", "10 -350", "3600 -3600", "91", "-91", "100",
    "-100", "90.0001", "101", "102", "0 0"};

const std::vector<std::string> kWords = {"",  "",    "y", "n", "Y", "N", "h", "x", "1",
                                         "0", " ",  "\t", ",", "/", "'q'", "L", "P", "A",
                                         "abc", "1,2", "1 2 3"};

const std::vector<std::string> kFiles = {"fpfit3.txt", "hash3.txt", "poly.txt", "points.dat",
                                         "out.txt",    "plot.ps",   "missing.txt", "cmd.txt",
                                         "sub/x.txt",  "/dev/null", ".",
                                         "few.txt",    "colors.txt", "nodir/x.txt",
                                         "polyrep.txt", "colors13.txt", "demo.fpfit"};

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

// The files of a run's folder that the answers name.
void writeRunFiles(const std::string& dir) {
  const std::string data = MECSEL_TEST_DATA;
  writeFileBytes(dir + "/fpfit3.txt", readFileBytes(data + "/catalogue/fpfit3.txt"));
  writeFileBytes(dir + "/hash3.txt", readFileBytes(data + "/catalogue/hash3.txt"));
  writeFileBytes(dir + "/points.dat", readFileBytes(data + "/readfile/points.dat"));
  writeFileBytes(dir + "/poly.txt", "4 1\n-90 -45\n90 -45\n90 45\n-90 45\n");
  // A polygon with a vertex repeated, closed by its first vertex.
  writeFileBytes(dir + "/polyrep.txt", "6 2\n6 43\n10 43\n10 43\n10 47\n6 47\n6 43\n");
  writeFileBytes(dir + "/few.txt", "-5 1\n0 0\n");
  writeFileBytes(dir + "/colors.txt", readFileBytes(data + "/plot/colors4.txt"));
  const std::string examples = std::string(MECSEL_SOURCE_DIR) + "/examples/";
  writeFileBytes(dir + "/demo.fpfit", readFileBytes(examples + "demo_catalogue.fpfit"));
  writeFileBytes(dir + "/demo.hash", readFileBytes(examples + "demo_catalogue.hash"));
  std::string thirteen = "13\n";
  for (int k = 0; k <= 12; ++k) thirteen += std::to_string(k) + " 10 20 30 c\n";
  writeFileBytes(dir + "/colors13.txt", thirteen);
}

TEST(ConsoleFuzz, RandomAnswerStreamsEndCleanly) {
  const int runs = envInt("MECSEL_FUZZ_RUNS", 40);
  const unsigned seed = static_cast<unsigned>(envInt("MECSEL_FUZZ_SEED", 20140514));
  std::mt19937 g(seed);
  for (int run = 0; run < runs; ++run) {
    const std::string dir = makeTempDir();
    writeRunFiles(dir);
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

// ---- answers chosen by the question asked ------------------------------

// What a prompt-aware stream met, for the closing line of the test.
struct Tally {
  long streams = 0, answers = 0, pauses = 0, mapRuns = 0, pages = 0;
};

// The console lines of a text, the last one without its line feed.
std::vector<std::string> tailLines(const std::string& text, size_t count) {
  std::vector<std::string> all;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    all.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (all.size() > count) all.erase(all.begin(), all.end() - static_cast<long>(count));
  return all;
}

bool has(const std::string& s, const char* what) { return s.find(what) != std::string::npos; }

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Chooses answers from what the program last wrote.
class Answerer {
 public:
  // Two streams in three first read a catalogue (3 events, or the demo's
  // 44), one in two of those opens a plot, and one in two draws its beach
  // balls, so that maps and nets are drawn.
  explicit Answerer(std::mt19937& g) : g_(g) {
    if (percent() < 67) {
      const bool hash = percent() < 50;
      const bool demo = percent() < 50;
      const char* file = demo ? (hash ? "demo.hash" : "demo.fpfit") : (hash ? "hash3.txt" : "fpfit3.txt");
      script_ = {"1000", hash ? "1001" : "1000", file, "99"};
      const bool open = percent() < 50;
      if (open) script_.insert(script_.end(), {"10", "", "plot.ps"});
      if (percent() < 50) {
        script_.insert(script_.end(), {"3000", "1000"});
        if (open)
          script_.push_back("0");
        else
          script_.insert(script_.end(), {"", "bb.ps"});
      }
    }
  }

  std::string next(const std::string& shown) {
    const std::vector<std::string> l = tailLines(shown, 80);
    if (l.empty()) return "";
    noteVertices(l);
    const std::string& last = l.back();
    // A pause (the start-up one ends in a rule after its line).
    if (has(last, "HIT RETURN") || (l.size() > 1 && has(l[l.size() - 2], "HIT RETURN")))
      return "";
    if (!script_.empty()) {
      const std::string a = script_.front();
      script_.erase(script_.begin());
      return a;
    }
    if (has(last, "CR = Return")) return percent() < 90 ? "" : pick(g_, kWords);
    for (size_t i = l.size() > 4 ? l.size() - 4 : 0; i < l.size(); ++i)
      if (l[i] == " Enter your choice") return menuAnswer(l);
    // The question: its "Enter ..." or "Choose ..." line, or a yes/no
    // question's line.
    std::string q;
    bool yesNo = false;
    for (size_t i = l.size(); i-- > 0 && l.size() - i <= 8;) {
      if (has(l[i], "(0/1)(n/y)")) yesNo = true;
      if (l[i].rfind(" Enter", 0) == 0 || l[i].rfind(" Choose", 0) == 0) {
        q = l[i];
        break;
      }
    }
    if (yesNo) return pick(g_, {"y", "n", "", "y", "n", "1", "0", "x", "h"});
    const std::string ql = lower(q);
    if (has(ql, "file name") || q.rfind(" Choose", 0) == 0) {
      if (has(ql, "plot") && percent() < 85) return pick(g_, {"plot.ps", "map.ps", "bb.ps"});
      return percent() < 95 ? pick(g_, kFiles) : "";
    }
    double lo = 0, hi = 0;
    bool ranged = false;
    for (size_t i = l.size() > 4 ? l.size() - 4 : 0; i < l.size(); ++i) {
      std::smatch m;
      static const std::regex range(R"(inside\s*\[\s*(-?[0-9.eE+]+)\s*,\s*(-?[0-9.eE+]+)\s*\])");
      if (std::regex_search(l[i], m, range)) {
        lo = std::atof(m[1].str().c_str());
        hi = std::atof(m[2].str().c_str());
        ranged = true;
      }
    }
    const int k = percent();
    if (has(ql, "longitude") || has(ql, "latitude")) {
      // A vertex asked for: its neighbour's coordinate, repeated.
      if (vertex_ > 0 && k < 50) {
        const auto& v = vertices_;
        const int n = static_cast<int>(v.size());
        const int near = (vertex_ - 1 + (percent() < 50 ? 1 : n - 1)) % (n > 0 ? n : 1);
        if (n > 0) return has(ql, "longitude") ? v[static_cast<size_t>(near)].first
                                               : v[static_cast<size_t>(near)].second;
      }
      if (has(ql, "longitude")) {
        // Bounds equal to the one typed before, or its turn away.
        if (k < 35 && !lastLongitude_.empty()) return lastLongitude_;
        if (k < 70) return remember(pick(g_, {"7", "10", "-350", "3600", "-3600", "0", "360", "-360", "180", "-180"}));
      } else if (k < 60) {
        return pick(g_, {"90", "-90", "91", "-91", "100", "-100", "1e30", "-1e30", "89.9999", "90.0001", "45", "0"});
      }
    }
    if ((has(ql, "color") || has(ql, "colour")) && k < 60)
      return pick(g_, {"1", "2", "3", "4", "5", "10", "12", "13", "0", "-1", "99"});
    if (has(ql, "vertices") && k < 60) return pick(g_, {"3", "4", "5", "100", "101", "2", "0"});
    return number(ranged, lo, hi);
  }

 private:
  int percent() { return std::uniform_int_distribution<int>(0, 99)(g_); }

  std::string remember(const std::string& lon) {
    lastLongitude_ = lon;
    return lon;
  }

  // The entries the menu lists (a run of dots, then its number), mostly one
  // of them, sometimes a number or word of the edges.
  std::string menuAnswer(const std::vector<std::string>& l) {
    size_t start = 0;
    for (size_t i = l.size(); i-- > 0;)
      if (l[i].rfind(" @ subroutine", 0) == 0 || l[i].rfind(" @ main program", 0) == 0) {
        start = i;
        break;
      }
    static const std::regex entry(R"(\.\s*(-?[0-9]{1,5})(\s|$))");
    std::vector<std::string> entries;
    for (size_t i = start; i < l.size(); ++i)
      for (std::sregex_iterator it(l[i].begin(), l[i].end(), entry), end; it != end; ++it)
        if ((*it)[1].str() != "9999") entries.push_back((*it)[1].str());
    const int k = std::uniform_int_distribution<int>(0, 999)(g_);
    // A RUN (1000 of the map and beach-ball menus) a little more often.
    if (k < 80 && std::find(entries.begin(), entries.end(), "1000") != entries.end()) return "1000";
    if (!entries.empty() && k < 960) return pick(g_, entries);
    if (k < 963) return "9999";
    if (k < 980) return "99";
    return percent() < 50 ? pick(g_, kEdges) : pick(g_, kWords);
  }

  // A number for a question: within the range it shows, at its bounds, one
  // step beyond, RETURN, or an edge.
  std::string number(bool ranged, double lo, double hi) {
    const int k = percent();
    if (ranged) {
      const bool whole = lo == static_cast<long long>(lo) && hi == static_cast<long long>(hi);
      auto text = [whole](double v) {
        return whole ? std::to_string(static_cast<long long>(v)) : std::to_string(v);
      };
      if (k < 40) {
        if (whole && hi - lo < 1e9)
          return text(static_cast<double>(std::uniform_int_distribution<long long>(
              static_cast<long long>(lo), static_cast<long long>(hi))(g_)));
        return std::to_string(std::uniform_real_distribution<double>(lo, hi)(g_));
      }
      if (k < 50) return text(lo);
      if (k < 60) return text(hi);
      if (k < 66) return text(lo - 1);
      if (k < 72) return text(hi + 1);
    }
    if (k < 80) return "";
    if (k < 83) return longNumber(g_);
    return percent() < 80 ? pick(g_, kEdges) : pick(g_, kWords);
  }

  // The polygon's vertices as its menu lists them ("   k   lon   lat"), and
  // the vertex a question is about ("vertex number =   k").
  void noteVertices(const std::vector<std::string>& l) {
    static const std::regex row(R"(^\s+([0-9]+)\s+(-?[0-9.]+)\s+(-?[0-9.]+)$)");
    static const std::regex which(R"(vertex number =\s*(-?[0-9]+))");
    bool table = false;
    for (const std::string& s : l) {
      std::smatch m;
      if (has(s, "Vertex # longitud latitude")) {
        table = true;
        vertices_.clear();
      } else if (table && std::regex_match(s, m, row)) {
        vertices_.push_back({m[2].str(), m[3].str()});
      } else {
        table = false;
      }
      if (std::regex_search(s, m, which)) vertex_ = std::atoi(m[1].str().c_str());
    }
  }

  std::mt19937& g_;
  std::vector<std::string> script_;
  std::string lastLongitude_;
  std::vector<std::pair<std::string, std::string>> vertices_;
  int vertex_ = 0;
};

// One prompt-aware stream: the program is answered question by question
// (it is given an answer only once it waits for one), `count` answers in
// all, then its input ends. Returns what went wrong, or nothing.
std::string promptAwareStream(std::mt19937& g, const std::string& dir, int count, Tally& tally,
                              std::string& typed) {
  ChildOptions o = childIn(dir);
  o.outputPipe = true;
  ChildProcess child(kExe, o);
  if (!child.started()) return "the program did not start";
  Answerer answerer(g);
  std::string shown;    // what the program wrote, its last 64 KiB
  std::string pending;  // a line not yet ended, for the counts
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  auto take = [&](const std::string& got) {
    if (got.empty()) return;
    // The counts are made on whole lines only.
    pending += got;
    const size_t end = pending.rfind('\n');
    if (end != std::string::npos) {
      const std::string lines = pending.substr(0, end + 1);
      tally.pauses += countOf(lines, "HIT RETURN");
      tally.mapRuns += countOf(lines, " PLOTTING INFORMATION");
      tally.pages += countOf(lines, " PLOTTING Page");
      pending.erase(0, end + 1);
    }
    shown += got;
    if (shown.size() > 131072) shown.erase(0, shown.size() - 65536);
  };
  int answers = 0;
  while (answers < count) {
    take(child.readOutput());
    if (child.ended()) break;
    if (std::chrono::steady_clock::now() > deadline) return "no answer asked for 120 s";
    if (!child.readingInput()) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    // Waiting: all it wrote before is read once the pipe is empty.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    const std::string more = child.readOutput();
    if (!more.empty() || !child.readingInput()) {
      take(more);
      continue;
    }
    const std::string a = answerer.next(shown);
    typed += a + "\n";
    if (!child.send(a + "\n")) break;
    ++answers;
  }
  tally.answers += answers;
  child.endInput();
  const bool ended = waitUntil(
      [&] {
        take(child.readOutput());
        return child.ended();
      },
      60);
  if (!ended) {
    child.signal(SIGKILL);
    child.wait(5);
    return "did not end after its input";
  }
  const std::string log = readFileBytes(o.log);
  if (has(log, "runtime error") || has(log, "Sanitizer") || has(shown, "runtime error"))
    return "sanitizer report:\n" + log.substr(0, 6000);
  const int s = child.status();
  if (s != 0 && s != 1 && s != kStatusOutputFailed)
    return "status " + std::to_string(s) + " signal " + std::to_string(child.endSignal()) +
           "\n" + log.substr(0, 3000);
  return std::string();
}

TEST(ConsoleFuzz, PromptAwareStreamsEndCleanly) {
  if (!ChildProcess::canTellReading()) GTEST_SKIP() << "cannot tell when the program waits";
  const int runs = envInt("MECSEL_FUZZ_RUNS", 12);
  const int count = envInt("MECSEL_FUZZ_ANSWERS", 300);
  const unsigned seed = static_cast<unsigned>(envInt("MECSEL_FUZZ_SEED", 20140514));
  std::mt19937 g(seed);
  Tally tally;
  for (int run = 0; run < runs; ++run) {
    const std::string dir = makeTempDir();
    writeRunFiles(dir);
    writeFileBytes(dir + "/cmd.txt", stream(g, std::uniform_int_distribution<int>(0, 40)(g)));
    std::string typed;
    const std::string wrong = promptAwareStream(g, dir, count, tally, typed);
    ++tally.streams;
    EXPECT_EQ(wrong, "") << "seed " << seed << " run " << run << "\\nanswers:\\n" << typed;
    std::error_code ec;
    if (wrong.empty()) std::filesystem::remove_all(dir, ec);
  }
  std::cout << "prompt-aware streams " << tally.streams << ", answers " << tally.answers
            << ", pauses " << tally.pauses << ", map runs " << tally.mapRuns
            << ", beach-ball pages " << tally.pages << std::endl;
}

}  // namespace

// The demo of the README. Its first set-up command ends with the command
// line that runs mecsel on examples/demo_answers.txt from a scratch folder
// beside examples/; this test takes that command line from the README
// itself and runs it in a temporary tree laid out the same way (build/ and
// examples/ side by side, as links), then checks what the demo promises.
// The README's first map recipe is taken from the README and run in the
// same way, and its contents list is held to its sections.
//
// The expected facts come from the catalogue's construction
// (examples/make_demo_catalogue.py) and from the catalogue file read here
// independently of the program: 44 events, of which the 36 inside latitude
// 43..47 and longitude 5..11 pass the demo's extraction tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kSource = MECSEL_SOURCE_DIR;
const std::string kBuild = MECSEL_BUILD_DIR;

std::string trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The first command of the README's set-up: its first indented line.
std::string firstReadmeCommand() {
  for (const std::string& line : fileLines(kSource + "/README.md"))
    if (line.compare(0, 4, "    ") == 0 && line.find_first_not_of(' ') != std::string::npos)
      return trim(line);
  return "";
}

// One event of the demo catalogue, read from its HASH columns.
struct Event {
  std::string label;  // "YYYY-MM-DD HH:MM", as the beach balls show it
  int id;
  double lat, lon;
  int strike, dip, rake;
};

int field(const std::string& line, size_t first, size_t width) {
  return std::atoi(line.substr(first - 1, width).c_str());
}

std::vector<Event> readCatalogue(const std::string& path) {
  std::vector<Event> v;
  for (const std::string& line : fileLines(path)) {
    if (line.size() < 114) continue;
    Event e;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", field(line, 1, 4),
                  field(line, 6, 2), field(line, 9, 2), field(line, 12, 2), field(line, 15, 2));
    e.label = buf;
    e.id = field(line, 25, 8);
    e.lat = std::atof(line.substr(33, 9).c_str());
    e.lon = std::atof(line.substr(43, 10).c_str());
    e.strike = field(line, 70, 4);
    e.dip = field(line, 75, 3);
    e.rake = field(line, 79, 4);
    v.push_back(e);
  }
  return v;
}

std::string fixedInt(int v, int width) {  // v right-justified with a trailing point
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*d.", width - 1, v);
  return buf;
}

// A tree like the source tree in a fresh folder: build/ and examples/ side
// by side, as links; "" when it cannot be made.
std::string treeLikeTheSource() {
  const std::string root = makeTempDir();
  if (root.empty() || symlink(kBuild.c_str(), (root + "/build").c_str()) != 0 ||
      symlink((kSource + "/examples").c_str(), (root + "/examples").c_str()) != 0)
    return "";
  return root;
}

TEST(DemoRun, TheReadmeCommandLeavesTheDemoOutputs) {
  // The README's first command builds the program and then runs the demo.
  const std::string first = firstReadmeCommand();
  ASSERT_EQ(first.compare(0, 15, "apt-get update "), 0) << first;
  const size_t start = first.find("mkdir -p demo-run && cd demo-run && ");
  ASSERT_NE(start, std::string::npos) << first;
  const std::string demo = first.substr(start);
  // It feeds the answer file of examples/ to the program's standard input.
  const size_t lt = demo.find(" < ../");
  ASSERT_NE(lt, std::string::npos) << demo;
  const std::string answersRel = demo.substr(lt + 6);
  EXPECT_EQ(answersRel, "examples/demo_answers.txt");
  const std::string answers = readFileBytes(kSource + "/" + answersRel);
  ASSERT_FALSE(answers.empty()) << answersRel;

  // The catalogue, read here: 44 events, 36 inside the extraction box.
  const std::vector<Event> all = readCatalogue(kSource + "/examples/demo_catalogue.hash");
  ASSERT_EQ(all.size(), 44u);
  std::vector<Event> kept;
  for (const Event& e : all)
    if (e.lat >= 43.0 && e.lat <= 47.0 && e.lon >= 5.0 && e.lon <= 11.0) kept.push_back(e);
  ASSERT_EQ(kept.size(), 36u);

  // A tree like the source tree: build/ and examples/ side by side.
  const std::string root = treeLikeTheSource();
  ASSERT_FALSE(root.empty());
  const std::string cmd = "cd '" + root + "' && ( " + demo + " ) > '" + root + "/console.txt' 2>&1";
  const int st = std::system(cmd.c_str());
  const std::string console = readFileBytes(root + "/console.txt");
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << console;
  const Lines out = splitLines(console);
  const std::string run = root + "/demo-run/";

  // Every output that the README names is there and not empty, and the
  // answer file names the three that the run writes.
  const std::string readme = readFileBytes(kSource + "/README.md");
  const Lines answerLines = splitLines(answers);
  for (const char* name : {"demo_plot.ps", "demo_events.tab", "demo_sish.txt", "tracet7_ini.txt"}) {
    EXPECT_FALSE(readFileBytes(run + name).empty()) << name;
    EXPECT_NE(readme.find(std::string("`") + name + "`"), std::string::npos) << name;
  }
  for (const char* name : {"demo_plot.ps", "demo_events.tab", "demo_sish.txt"})
    EXPECT_TRUE(hasLine(answerLines, name)) << name;

  // The reader's summary: 44 lines read, 36 kept.
  EXPECT_TRUE(hasLine(out, " | Nb of data |         44 |         36 |")) << console;
  // The listing shows one line per kept event, with the event identifier.
  for (const Event& e : kept) {
    char buf[64];
    std::snprintf(buf, sizeof buf, " | %.8s | %3.0f. | %4.0f. | %15d |", e.label.c_str(), e.lat,
                  e.lon, e.id);
    EXPECT_TRUE(hasLine(out, buf)) << buf;
  }

  // The tabulated catalogue: two header lines, then the kept events in
  // catalogue order, the identifier in the seventh column of HASH order.
  const Lines tab = fileLines(run + "demo_events.tab");
  ASSERT_EQ(tab.size(), 2 + kept.size());
  EXPECT_EQ(splitAt(tab[1], '\t')[6], "'ID'");
  for (size_t i = 0; i < kept.size(); ++i) {
    const Lines cols = splitAt(tab[2 + i], '\t');
    ASSERT_EQ(cols.size(), 21u) << tab[2 + i];
    EXPECT_EQ(std::atoi(cols[6].c_str()), kept[i].id) << tab[2 + i];
  }

  // The Si-Sh file: a header and one record per kept event, with its date,
  // time and first nodal plane. The regime follows the catalogue's bands of
  // longitude: reverse faults (dip 30-60, rake 70-110) west of 7 E have T,
  // sigma 3, as their steepest axis (3); strike slip (dip 70-89, rake within
  // 15 of 0 or 180) between 7 and 9 E has B, sigma 2 (2); normal faults east
  // of 9 E have P, sigma 1 (1).
  const Lines sh = fileLines(run + "demo_sish.txt");
  ASSERT_EQ(sh.size(), 1 + kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    const Event& e = kept[i];
    const std::string& r = sh[1 + i];
    ASSERT_EQ(r.size(), 113u) << r;
    EXPECT_EQ(r.substr(0, 22), " " + e.label.substr(0, 10) + "      " + e.label.substr(11));
    EXPECT_EQ(r.substr(43, 6), fixedInt(e.strike, 6)) << r;
    EXPECT_EQ(r.substr(49, 5), fixedInt(e.dip, 5)) << r;
    EXPECT_EQ(r.substr(54, 6), fixedInt(e.rake, 6)) << r;
    const int regime = e.lon < 7.0 ? 3 : e.lon < 9.0 ? 2 : 1;
    EXPECT_EQ(r.substr(99, 3), " " + std::to_string(regime) + " ") << r;
  }

  // The plot: one map page and two pages of beach balls (20 nets to a
  // page, 36 nets), a net label for every kept event, and Ghostscript
  // reads it through.
  const std::string ps = readFileBytes(run + "demo_plot.ps");
  EXPECT_EQ(countOf(ps, "\n%%Page: "), 3);
  EXPECT_NE(ps.find("\n%%Pages:   3\n"), std::string::npos);
  EXPECT_NE(ps.find("(Number of data: 36)"), std::string::npos);
  for (const Event& e : kept) EXPECT_EQ(countOf(ps, "(" + e.label + ")"), 1) << e.label;
  for (const Event& e : all) {
    const bool isKept =
        std::any_of(kept.begin(), kept.end(), [&](const Event& k) { return k.id == e.id; });
    if (!isKept) {
      EXPECT_EQ(ps.find("(" + e.label + ")"), std::string::npos) << e.label;
    }
  }
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(run + "demo_plot.ps"));
}

// The lines of the README's indented block that begins with the line
// `first`, without their indent (none when there is no such block).
Lines readmeBlock(const std::string& first) {
  Lines block;
  for (const std::string& line : fileLines(kSource + "/README.md")) {
    if (block.empty() && line != "    " + first) continue;
    if (line.compare(0, 4, "    ") != 0) break;
    block.push_back(line.substr(4));
  }
  return block;
}

// The anchor a Markdown renderer gives a heading: lower case, letters,
// digits, hyphens and underscores kept, every blank a hyphen, the rest
// dropped.
std::string anchorOf(const std::string& heading) {
  std::string a;
  for (unsigned char c : heading) {
    if (std::isalnum(c) || c == '-' || c == '_') a += static_cast<char>(std::tolower(c));
    else if (c == ' ') a += '-';
  }
  return a;
}

// The contents list, after the set-up, names every section that follows it,
// in their order, each linked to its heading's anchor.
TEST(Readme, ContentsListsEverySectionAfterIt) {
  const Lines readme = fileLines(kSource + "/README.md");
  const auto contents = std::find(readme.begin(), readme.end(), "## Contents");
  ASSERT_NE(contents, readme.end());
  // The set-up (with its two commands) comes before it.
  const auto setUp = std::find(readme.begin(), readme.end(), "## Set-up on a fresh Debian machine");
  EXPECT_LT(setUp, contents);
  std::vector<std::pair<std::string, std::string>> listed;  // text, anchor
  std::vector<std::string> headings;
  bool inList = true;
  for (auto it = contents + 1; it != readme.end(); ++it) {
    if (it->compare(0, 3, "## ") == 0) {
      inList = false;
      headings.push_back(it->substr(3));
      continue;
    }
    if (!inList || it->compare(0, 3, "- [") != 0) continue;
    const size_t close = it->find("](#");
    const size_t end = it->find(')', close);
    ASSERT_NE(close, std::string::npos) << *it;
    ASSERT_NE(end, std::string::npos) << *it;
    listed.emplace_back(it->substr(3, close - 3), it->substr(close + 3, end - close - 3));
  }
  ASSERT_FALSE(headings.empty());
  ASSERT_EQ(listed.size(), headings.size());
  for (size_t i = 0; i < headings.size(); ++i) {
    EXPECT_EQ(listed[i].first, headings[i]);
    EXPECT_EQ(listed[i].second, anchorOf(headings[i])) << headings[i];
  }
}

// The first map recipe, run as the README gives it from the top of a tree
// like the source tree: its answers stay in step, every event of the demo
// catalogue lies in the grid box it sets and is drawn, the plot is the one
// page of that box, Ghostscript reads it and makes the PNG image of it,
// and the picture the README shows next to the recipe is a PNG of the same
// name in examples/.
TEST(Readme, FirstMapRecipeDrawsTheMapItShows) {
  REQUIRE_GHOSTSCRIPT();  // the recipe's last step runs it
  const Lines block = readmeBlock("mkdir -p first-map && cd first-map");
  ASSERT_GE(block.size(), 3u);
  std::string script;
  for (const std::string& line : block) script += line + "\n";
  ASSERT_NE(script.find("../build/program/mecsel < first_map.txt > first_map.log"),
            std::string::npos)
      << script;
  ASSERT_NE(script.find(" ../examples/demo_catalogue.hash "), std::string::npos) << script;
  ASSERT_NE(script.find("-sOutputFile=first_map.png first_map.ps"), std::string::npos) << script;

  // The picture the README shows is a PNG in examples/ under that name.
  const std::string readme = readFileBytes(kSource + "/README.md");
  EXPECT_NE(readme.find("](examples/first_map.png)"), std::string::npos);
  const std::string kPngSignature = "\x89PNG\r\n\x1a\n";
  EXPECT_EQ(readFileBytes(kSource + "/examples/first_map.png").substr(0, 8), kPngSignature);

  // Every event of the catalogue lies inside the box of the recipe's grid
  // menu, latitudes 42 to 48 and longitudes 4 to 12.
  const std::vector<Event> all = readCatalogue(kSource + "/examples/demo_catalogue.hash");
  ASSERT_EQ(all.size(), 44u);
  for (const Event& e : all) {
    EXPECT_TRUE(e.lat > 42.0 && e.lat < 48.0 && e.lon > 4.0 && e.lon < 12.0) << e.id;
  }

  const std::string root = treeLikeTheSource();
  ASSERT_FALSE(root.empty());
  writeFileBytes(root + "/recipe.sh", script);
  const std::string cmd = "cd '" + root + "' && bash -e recipe.sh > console.txt 2>&1";
  const int st = std::system(cmd.c_str());
  const std::string run = root + "/first-map/";
  const std::string log = readFileBytes(run + "first_map.log");
  ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0)
      << readFileBytes(root + "/console.txt") << log;
  EXPECT_EQ(fileNames(run), (Lines{"first_map.log", "first_map.png", "first_map.ps",
                                   "first_map.txt", "tracet7_ini.txt"}));

  // In step, nothing refused (the searches of "Replayed runs"), all 44
  // events read and kept, none left off the map.
  for (const char* bad : {"ERROR", "WARNING", "REFUSED", "END OF INPUT", "nb of events"})
    EXPECT_EQ(countOf(log, bad), 0) << bad << "\n" << log;
  EXPECT_TRUE(hasLine(splitLines(log), " | Nb of data |         44 |         44 |")) << log;

  // One page: the 44 events, the grid's labels with one decimal, latitudes
  // 42 to 48 every degree and longitudes 4 to 12 every 2 degrees.
  const std::string ps = readFileBytes(run + "first_map.ps");
  EXPECT_EQ(countOf(ps, "\n%%Page: "), 1);
  EXPECT_NE(ps.find("(Number of data: 44)"), std::string::npos);
  for (int lat = 42; lat <= 48; ++lat)
    EXPECT_NE(ps.find("(" + std::to_string(lat) + ".0)"), std::string::npos) << lat;
  for (int lon = 4; lon <= 12; lon += 2)
    EXPECT_NE(ps.find("(" + std::to_string(lon) + ".0)"), std::string::npos) << lon;
  EXPECT_TRUE(ghostscriptReads(run + "first_map.ps"));
  EXPECT_EQ(readFileBytes(run + "first_map.png").substr(0, 8), kPngSignature);
}

}  // namespace

// Line ends of the files the program reads and of its command files.
//
// A data file saved with carriage returns alone (classic Mac text) or with
// carriage returns and line feeds reads as the same file with line feeds:
// the whole run (its console and every file it writes) is the same, byte
// for byte, for the catalogues, the extraction polygon file, each line-file
// format and the point file. A command file line too long is refused and
// named, and the command file goes on with the next line.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kExe = buildPath("program/mecsel");

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// What a run writes, with the clock masked; on the console, up to the
// closing banner's picture (which the clock chooses).
std::string masked(std::string text) {
  static const std::regex clock("[0-9]{2}:[0-9]{2}:[0-9]{2}");
  const size_t end = text.find("EXECUTION TERMINATED AT");
  if (end != std::string::npos) text.resize(end);
  return std::regex_replace(text, clock, "TIME");
}

struct EndsCase {
  const char* name;
  std::vector<std::string> data;  // files of tests/data, copied with their line ends changed
  std::string answers;            // the keyboard's answers
  std::vector<std::string> outputs;  // the files the run writes
  const char* shows;              // a console line that shows the data were read
};

void PrintTo(const EndsCase& c, std::ostream* os) { *os << c.name; }

// The map of the start-up box with one line file of each type drawn, no
// epicentres, no points.
std::string lineFileMap(int type, const std::string& file, const std::string& pauses = "") {
  return "\n2001\n341\nn\n342\nn\n343\nn\n1000\n\nmap.ps\n" + std::to_string(type) + "\n" + file +
         "\n" + pauses + "99\n20\n\n99\n9999\n";
}

const EndsCase kEndsCases[] = {
    {"FpfitCatalogue",
     {"catalogue/fpfit3.txt"},
     "\n1000\n1000\nfpfit3.txt\n1100\n1200\n1000\nout.txt\ny\n99\n9999\n",
     {"out.txt"},
     " | Nb of data |          3 |          3 |"},
    {"HashCatalogue",
     {"catalogue/hash3.txt"},
     "\n1000\n1001\nhash3.txt\n1100\n1200\n1001\nout.txt\ny\n99\n9999\n",
     {"out.txt"},
     " | Nb of data |          3 |          3 |"},
    // The polygon round the second event (120.25 E, 12.5 S) keeps it alone.
    {"PolygonFile",
     {"catalogue/fpfit3.txt", "catalogue/polygon4.txt"},
     "\n1000\n100\n10\ny\n250\ny\n252\npolygon4.txt\n99\n1000\nfpfit3.txt\n1100\n9999\n",
     {},
     " | Nb of data |          3 |          1 |"},
    {"UtigLines", {"projection/utig.txt"}, lineFileMap(1, "utig.txt"), {"map.ps"},
     " total nb of plotted curves =       2"},
    {"IgnLines", {"projection/ign.txt"}, lineFileMap(2, "ign.txt"), {"map.ps"},
     " total nb of plotted curves =       4"},
    {"GebcoLines", {"projection/gebco.txt"}, lineFileMap(3, "gebco.txt"), {"map.ps"},
     " total nb of plotted curves =       2"},
    {"UsgsLines", {"projection/usgs.txt"}, lineFileMap(4, "usgs.txt"), {"map.ps"},
     " total nb of plotted curves =       5"},
    // Two polygons across the box's edges: a warning with a pause each.
    {"GshhsLines", {"projection/gshhs.txt"}, lineFileMap(5, "gshhs.txt", "\n\n"), {"map.ps"},
     " total nb of plotted curves =       2"},
    {"SelectionPolygonLines", {"projection/selection_gc.txt"},
     lineFileMap(6, "selection_gc.txt"), {"map.ps"}, " total nb of plotted curves =       1"},
    {"PointFile",
     {"projection/points.txt"},
     "\n2001\n341\nn\n342\nn\n340\nn\n1000\n\nmap.ps\n53\n-1\n200\npoints.txt\n\n\n\n99\n20\n\n"
     "99\n9999\n",
     {"map.ps"},
     " Title: Points"},
};

struct RunOutput {
  std::string console;
  std::vector<std::string> outputs;
};

// The case's run in `dir` on its data files with every line feed turned
// into `end`. Every file is taken away after it (the settings files the
// run writes too), so that each run starts alike.
RunOutput runWithLineEnds(const EndsCase& c, const std::string& dir, const std::string& end) {
  for (const std::string& rel : c.data) {
    const std::string lf = readFileBytes(std::string(MECSEL_TEST_DATA) + "/" + rel);
    EXPECT_EQ(lf.find('\r'), std::string::npos) << rel << " must have line feeds alone";
    EXPECT_NE(lf.find('\n'), std::string::npos) << rel;
    writeFileBytes(dir + "/" + rel.substr(rel.rfind('/') + 1), replaceAll(lf, "\n", end));
  }
  ProgramRun r = runProgram(kExe, dir, c.answers, RunLimits{60});
  EXPECT_EQ(r.status, 0) << r.output;
  RunOutput out{masked(r.output), {}};
  for (const std::string& name : c.outputs) {
    const std::string path = dir + "/" + name;
    out.outputs.push_back(masked(readFileBytes(path)));
    EXPECT_FALSE(out.outputs.back().empty()) << name;
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".ps") == 0 && haveGhostscript()) {
      EXPECT_TRUE(ghostscriptReads(path)) << name;
    }
  }
  for (const std::string& name : fileNames(dir)) std::remove((dir + "/" + name).c_str());
  return out;
}

class LineEnds : public ::testing::TestWithParam<EndsCase> {};

TEST_P(LineEnds, CarriageReturnsAloneOrWithLineFeedsReadAsLineFeeds) {
  const EndsCase& c = GetParam();
  // One directory for the three runs: the names the console shows are the
  // same.
  const std::string dir = makeTempDir();
  const RunOutput lf = runWithLineEnds(c, dir, "\n");
  EXPECT_TRUE(hasLine(splitLines(lf.console), c.shows)) << lf.console;
  EXPECT_EQ(lf.console.find("END OF INPUT"), std::string::npos) << lf.console;
  for (const char* end : {"\r", "\r\n"}) {
    const RunOutput other = runWithLineEnds(c, dir, end);
    EXPECT_EQ(other.console, lf.console) << (end[1] ? "CR LF" : "CR");
    EXPECT_EQ(other.outputs, lf.outputs) << (end[1] ? "CR LF" : "CR");
  }
}

INSTANTIATE_TEST_SUITE_P(DataFiles, LineEnds, ::testing::ValuesIn(kEndsCases),
                         [](const ::testing::TestParamInfo<EndsCase>& i) { return i.param.name; });

// ---- command-file lines too long ---------------------------------------------

const std::string kLong(70000, '7');

struct LongCase {
  const char* name;
  std::string commands;    // the command file: lines of 70,000 bytes among them
  std::vector<int> lines;  // their numbers
  const char* question;    // the question they answer, asked again after each
};

void PrintTo(const LongCase& c, std::ostream* os) { *os << c.name; }

// After the long line, the catalogue is read and written to out.txt, then
// the command file quits.
const std::string kReadAndWrite = "1000\nfpfit3.txt\n1200\n1000\nout.txt\ny\n99\n5000\n5003\n";

const LongCase kLongCases[] = {
    {"MenuChoice", "1000\n" + kLong + "\n" + kReadAndWrite, {2}, " Enter your choice"},
    {"FirstLine", kLong + "\n1000\n" + kReadAndWrite, {1}, " Enter your choice"},
    {"YesNo", "7\n" + kLong + "\nn\n1000\n" + kReadAndWrite, {2},
     " write extracted data to si-sh file ?"},
    // Two long lines in a row, the second with a carriage return and line
    // feed.
    {"TwoLines", "1000\n" + kLong + "\n" + kLong + "\r\n" + kReadAndWrite, {2, 3},
     " Enter your choice"},
};

class CommandFileLongLine : public ::testing::TestWithParam<LongCase> {};

TEST_P(CommandFileLongLine, IsNamedPassedOverAndTheLinesAfterItRun) {
  const LongCase& c = GetParam();
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  writeFileBytes(dir + "/cmd.txt", c.commands);
  ProgramRun r = runProgram(kExe, dir, "\n5000\n5001\ncmd.txt\n", RunLimits{60});
  const std::string tail = r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000 : 0);
  EXPECT_EQ(r.status, 0) << tail;
  const Lines l = r.lines();
  for (int n : c.lines) {
    const std::string said = " LINE " + std::to_string(n) + " OF COMMAND FILE " + dir +
                             "/cmd.txt HAS MORE THAN 65536 CHARACTERS ==> LINE REFUSED";
    const int refused = findLine(l, said);
    ASSERT_GE(refused, 1) << tail;
    EXPECT_EQ(countLine(l, said), 1);
    // Said right after the question it answered, which is asked again; no
    // RETURN pause.
    EXPECT_EQ(l[refused - 1], c.question);
    EXPECT_EQ(l[refused + 1], c.question);
    EXPECT_EQ(findLine(l, " ===> HIT RETURN TO CONTINUE", refused), -1);
  }
  size_t said = 0;
  for (const std::string& line : l) said += line.find("LINE REFUSED") != std::string::npos;
  EXPECT_EQ(said, c.lines.size());
  // The lines after it ran: the catalogue read and written, the command
  // file's quit reached.
  EXPECT_EQ(fileLines(dir + "/out.txt"), fileLines(dir + "/fpfit3.txt"));
  EXPECT_EQ(r.output.find("END OF INPUT"), std::string::npos) << tail;
  EXPECT_GE(findLine(l, " @ PROGRAM mecsel"), 0);
}

INSTANTIATE_TEST_SUITE_P(CommandFiles, CommandFileLongLine, ::testing::ValuesIn(kLongCases),
                         [](const ::testing::TestParamInfo<LongCase>& i) { return i.param.name; });

}  // namespace

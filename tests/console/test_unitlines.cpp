// Line reading of file units: lines split at line feeds, carriage returns
// with their line feeds and carriage returns alone, across the unit's
// blocks, a last line without a line end kept, and a line longer than
// kUnitLineMax reported as a read failure without reading the file any
// further. The same reading of files held in memory. The keyboard and
// command files split only at line feeds (a carriage return before one
// dropped); there a line too long is refused and the reading goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "console/opener.h"
#include "console/prompts.h"
#include "console/unitio.h"
#include "console/unitio_testing.h"
#include "tests/console/files_fixture.h"
#include "tests/support/console_capture.h"

namespace {

constexpr int kUnit = 41;

struct Outcome {
  std::vector<std::string> lines;
  bool failed = false;
  bool ended = false;
};

Outcome readAll(const std::string& path) {
  Outcome o;
  EXPECT_TRUE(unitConnect(kUnit, path, UnitMode::Read)) << path;
  std::string rec;
  while (unitRead(kUnit, rec)) o.lines.push_back(rec);
  o.failed = unitReadFailed(kUnit);
  o.ended = unitInputEnded(kUnit);
  // Asking again changes nothing.
  EXPECT_FALSE(unitRead(kUnit, rec));
  EXPECT_EQ(unitReadFailed(kUnit), o.failed);
  unitClose(kUnit);
  return o;
}

std::string fileOf(const std::string& bytes) {
  const std::string path = makeTempDir() + "/lines.txt";
  writeText(path, bytes);
  return path;
}

struct SplitCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
  bool failed;
  // What the keyboard gives instead: the lines kept and the count of lines
  // refused (a line too long is passed over and the reading goes on).
  std::vector<std::string> keyboardLines;
  int refused;
};

const std::vector<SplitCase>& splitCases() {
  static const std::string max(kUnitLineMax, 'x');
  static const std::vector<SplitCase> cases = {
      {"empty file", "", {}, false, {}, 0},
      {"plain lines", "a\nbb\n", {"a", "bb"}, false, {"a", "bb"}, 0},
      {"no final line feed", "a\nbb", {"a", "bb"}, false, {"a", "bb"}, 0},
      {"CRLF, last line without its line feed", "a\r\nbb\r\nc\r", {"a", "bb", "c"}, false,
       {"a", "bb", "c"}, 0},
      {"a lone CR ends a file line only", "a\rb\r\r\n", {"a", "b", ""}, false, {"a\rb\r"}, 0},
      {"CR line ends", "a\rbb\r\rc", {"a", "bb", "", "c"}, false, {"a\rbb\r\rc"}, 0},
      {"CR LF is one line end", "a\r\n\r\nb\r\n", {"a", "", "b"}, false, {"a", "", "b"}, 0},
      {"LF then CR is two", "a\n\rb\n\r", {"a", "", "b", ""}, false, {"a", "\rb", ""}, 0},
      {"a first CR", "\rx\n", {"", "x"}, false, {"\rx"}, 0},
      {"empty lines", "\n\n\r\n", {"", "", ""}, false, {"", "", ""}, 0},
      {"a line of the longest length", max + "\n" + max, {max, max}, false, {max, max}, 0},
      {"the longest length with a CR", max + "\r\nz", {max, "z"}, false, {max, "z"}, 0},
      {"the longest length with a last CR", max + "\r", {max}, false, {max}, 0},
      {"a CR inside one byte too far", max + "\ry\n", {max, "y"}, false, {}, 1},
      {"CR lines of the longest length", max + "\r" + max + "\r", {max, max}, false, {}, 1},
      {"one byte too long", "ok\n" + max + "y\nz\n", {"ok"}, true, {"ok", "z"}, 1},
      {"one byte too long at the end", "ok\n" + max + "y", {"ok"}, true, {"ok"}, 1},
      {"two long lines among others", "a\n" + max + max + "\r\nb\n" + max + "yy\n\nc", {"a"}, true,
       {"a", "b", "", "c"}, 2},
  };
  return cases;
}

TEST(UnitLines, SplitAtLineFeeds) {
  for (const auto& c : splitCases()) {
    const Outcome o = readAll(fileOf(c.bytes));
    EXPECT_EQ(o.lines, c.lines) << c.what;
    EXPECT_EQ(o.failed, c.failed) << c.what;
    EXPECT_TRUE(o.ended) << c.what;
  }
}

// A file held in memory gives the same lines, failures and ends as the same
// bytes in a file, through the file opener too.
TEST(UnitLines, MemoryFileReadsAsTheFile) {
  std::vector<std::string> contents;
  for (const auto& c : splitCases()) contents.push_back(c.bytes);
  std::string blocks;
  for (int n = 0; blocks.size() < 300000; ++n)
    blocks += std::string(static_cast<size_t>(n % 500), 'a') + (n % 3 ? "\n" : "\r\n");
  contents.push_back(blocks);
  std::string crBlocks;
  for (int n = 0; crBlocks.size() < 300000; ++n)
    crBlocks += std::string(static_cast<size_t>(n % 500), 'a') + (n % 4 ? "\r" : "\r\n");
  contents.push_back(crBlocks);
  const std::string name = "/no/such/dir/memory.txt";
  for (const std::string& bytes : contents) {
    unitSetMemoryFile(name, bytes.data(), bytes.size());
    ASSERT_TRUE(unitIsMemoryFile(name));
    const Outcome m = readAll(name);
    const Outcome f = readAll(fileOf(bytes));
    EXPECT_EQ(m.lines, f.lines);
    EXPECT_EQ(m.failed, f.failed);
    EXPECT_EQ(m.ended, f.ended);
  }
  // A rewind starts again from the first line.
  const std::string bytes = "one\ntwo\n";
  unitSetMemoryFile(name, bytes.data(), bytes.size());
  ConsoleCapture cap;
  std::string fname = name;
  ASSERT_TRUE(opef2(fname, "memory", kUnit, "old", openmode::kGiven));
  std::string rec;
  ASSERT_TRUE(unitRead(kUnit, rec));
  ASSERT_TRUE(unitRead(kUnit, rec));
  EXPECT_EQ(rec, "two");
  ASSERT_TRUE(unitRewind(kUnit));
  ASSERT_TRUE(unitRead(kUnit, rec));
  EXPECT_EQ(rec, "one");
  unitClose(kUnit);
  unitClearMemoryFile(name);
  EXPECT_FALSE(unitIsMemoryFile(name));
  EXPECT_FALSE(unitConnect(kUnit, name, UnitMode::Read));
}

// The keyboard (unit 5) hands out the same lines, but a line too long is
// refused with a message and the lines after it are still read.
TEST(KeyboardLines, LongLinesAreRefusedAndReadingGoesOn) {
  const std::string message =
      " LINE OF MORE THAN 65536 CHARACTERS ON THE KEYBOARD ==> LINE REFUSED";
  for (const auto& c : splitCases()) {
    ConsoleCapture cap(c.bytes);
    std::vector<std::string> lines;
    int refused = 0;
    std::string rec;
    for (int reads = 0; reads < 20; ++reads) {
      if (unitRead(5, rec)) {
        lines.push_back(rec);
      } else if (unitInputEnded(5)) {
        break;
      } else {
        ++refused;
        EXPECT_EQ(rec, "") << c.what;
      }
    }
    EXPECT_TRUE(unitInputEnded(5)) << c.what;
    EXPECT_EQ(lines, c.keyboardLines) << c.what;
    EXPECT_EQ(refused, c.refused) << c.what;
    EXPECT_EQ(countLine(cap.lines(), message), c.refused) << c.what;
  }
}

// A prompt reads on after a refused line: it asks its question again,
// without the read-failure report and its RETURN pause.
TEST(KeyboardLines, PromptAsksAgainAfterARefusedLine) {
  ConsoleCapture cap(std::string(10 << 20, '7') + "\n42\n");
  int32_t v = 3;
  int ierr = 0;
  inintegdef(v, "nb of things", v, ierr);
  EXPECT_EQ(v, 42);
  const auto l = cap.lines();
  const int refused = findLine(l, " LINE OF MORE THAN 65536 CHARACTERS ON THE KEYBOARD ==> LINE REFUSED");
  ASSERT_GE(refused, 0);
  EXPECT_GE(findLine(l, " Enter nb of things", refused), 0);
  EXPECT_EQ(findLine(l, " could not read nb of things"), -1);
  EXPECT_EQ(countLine(l, " New value =            42"), 1);
}

// Lines of every length from 0 to 299, repeated until they fill several
// blocks: each comes back whole, wherever the block ends fall.
TEST(UnitLines, LinesAcrossBlockEnds) {
  std::vector<std::string> want;
  std::string bytes;
  for (int n = 0; bytes.size() < 700000; ++n) {
    std::string l(static_cast<size_t>(n % 300), static_cast<char>('a' + n % 26));
    if (n % 7 == 0) l += std::to_string(n);
    want.push_back(l);
    bytes += l + (n % 5 == 0 ? "\r\n" : n % 5 == 1 ? "\r" : "\n");
  }
  const Outcome o = readAll(fileOf(bytes));
  EXPECT_FALSE(o.failed);
  ASSERT_EQ(o.lines.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) ASSERT_EQ(o.lines[k], want[k]) << "line " << k + 1;
}

// A carriage return that is the last byte of the unit's first fill
// (kUnitLineMax plus one block): its line feed, in the next fill, belongs to
// it; a line that follows a carriage return alone there starts a new line.
TEST(UnitLines, CarriageReturnAtTheEndOfAFill) {
  const size_t fill = 2 * kUnitLineMax;
  std::string head;
  std::vector<std::string> lines;
  while (head.size() + 1001 < fill - 1) {
    lines.push_back(std::string(1000, 'h'));
    head += lines.back() + "\r";
  }
  const std::string last(fill - 1 - head.size(), 'z');
  head += last;
  lines.push_back(last);
  ASSERT_EQ(head.size(), fill - 1);
  std::vector<std::string> crlf = lines, cr = lines;
  crlf.push_back("next");
  cr.push_back("next");
  EXPECT_EQ(readAll(fileOf(head + "\r\nnext\r")).lines, crlf);
  EXPECT_EQ(readAll(fileOf(head + "\rnext")).lines, cr);
  cr.insert(cr.end() - 1, "");
  EXPECT_EQ(readAll(fileOf(head + "\r\rnext")).lines, cr);
}

// A command file reads its lines as the keyboard does: only a line feed
// ends one, and a line too long is refused, named by its number in the
// file, and the reading goes on after it.
TEST(CommandFileLines, ReadAsTheKeyboardWithEachRefusedLineNamed) {
  for (const auto& c : splitCases()) {
    const std::string path = fileOf(c.bytes);
    ConsoleCapture cap;
    ASSERT_TRUE(unitConnect(kUnit, path, UnitMode::Read));
    unitTakeAnswers(kUnit);
    std::vector<std::string> lines;
    std::vector<int> refusedAt;
    std::string rec;
    for (int reads = 0; reads < 20; ++reads) {
      if (unitRead(kUnit, rec)) {
        lines.push_back(rec);
      } else if (unitInputEnded(kUnit)) {
        break;
      } else {
        refusedAt.push_back(static_cast<int>(lines.size() + refusedAt.size()) + 1);
      }
    }
    EXPECT_TRUE(unitInputEnded(kUnit)) << c.what;
    EXPECT_FALSE(unitReadFailed(kUnit)) << c.what;
    unitClose(kUnit);
    EXPECT_EQ(lines, c.keyboardLines) << c.what;
    ASSERT_EQ(static_cast<int>(refusedAt.size()), c.refused) << c.what;
    for (int n : refusedAt)
      EXPECT_EQ(countLine(cap.lines(), " LINE " + std::to_string(n) + " OF COMMAND FILE " + path +
                                           " HAS MORE THAN 65536 CHARACTERS ==> LINE REFUSED"),
                1)
          << c.what << " line " << n;
    EXPECT_EQ(static_cast<int>(cap.lines().size()), c.refused) << c.what;
  }
}

TEST(UnitLines, TenMegabytesWithoutALineFeedFailAtOnce) {
  const Outcome o = readAll(fileOf(std::string(10 << 20, 'x')));
  EXPECT_TRUE(o.lines.empty());
  EXPECT_TRUE(o.failed);
}

TEST(UnitLines, EndlessInputFails) {
  struct stat st;
  if (stat("/dev/zero", &st) != 0) GTEST_SKIP() << "no /dev/zero";
  // Without a bound this read would fill the memory.
  const Outcome o = readAll("/dev/zero");
  EXPECT_TRUE(o.lines.empty());
  EXPECT_TRUE(o.failed);
}

TEST(UnitLines, RewindClearsAFailure) {
  const std::string path = fileOf("first\n" + std::string(kUnitLineMax + 1, 'x') + "\n");
  ASSERT_TRUE(unitConnect(kUnit, path, UnitMode::Read));
  std::string rec;
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_TRUE(unitRead(kUnit, rec));
    EXPECT_EQ(rec, "first");
    EXPECT_FALSE(unitReadFailed(kUnit));
    EXPECT_FALSE(unitRead(kUnit, rec));
    EXPECT_TRUE(unitReadFailed(kUnit));
    EXPECT_TRUE(unitRewind(kUnit));
    EXPECT_FALSE(unitReadFailed(kUnit));
    EXPECT_FALSE(unitInputEnded(kUnit));
  }
  unitClose(kUnit);
}

TEST(UnitLines, ViewAndCopyAgree) {
  const std::string path = fileOf("one\r\ntwo\n\nthree");
  ASSERT_TRUE(unitConnect(kUnit, path, UnitMode::Read));
  ASSERT_TRUE(unitConnect(kUnit + 1, path, UnitMode::Read));
  const char* p;
  size_t n;
  std::string rec;
  int count = 0;
  while (unitReadView(kUnit, p, n)) {
    ASSERT_TRUE(unitRead(kUnit + 1, rec));
    EXPECT_EQ(std::string(p, n), rec);
    ++count;
  }
  EXPECT_FALSE(unitRead(kUnit + 1, rec));
  EXPECT_EQ(count, 4);
  // Units that are not read files give nothing.
  EXPECT_FALSE(unitReadView(kUnit + 2, p, n));
  EXPECT_FALSE(unitReadFailed(kUnit + 2));
  unitCloseAll();
}

// The console shows the two single-byte signs as UTF-8 wherever they stand
// in a line; every other byte goes out as it is.
TEST(ConsoleLines, DegreeAndSectionBytesShowAsUtf8) {
  ConsoleCapture cap;
  unitWrite(6, std::string("\xA1" "a\xA4\xA4" "b\xA1\xA2 "));
  unitWrite(6, std::string("plain"));
  unitWrite(6, std::string());
  EXPECT_EQ(cap.text(), "\xC2\xB0" "a\xC2\xA7\xC2\xA7" "b\xC2\xB0\xA2 \nplain\n\n");
}

}  // namespace

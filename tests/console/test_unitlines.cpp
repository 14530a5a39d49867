// Line reading of file units: lines split at line feeds across the unit's
// blocks, a carriage return before the line feed dropped, a last line
// without a line feed kept, and a line longer than kUnitLineMax reported as
// a read failure without reading the file any further.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "console/unitio.h"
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

TEST(UnitLines, SplitAtLineFeeds) {
  const std::string max(kUnitLineMax, 'x');
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> lines;
    bool failed;
  } cases[] = {
      {"empty file", "", {}, false},
      {"plain lines", "a\nbb\n", {"a", "bb"}, false},
      {"no final line feed", "a\nbb", {"a", "bb"}, false},
      {"CRLF, last line without its line feed", "a\r\nbb\r\nc\r", {"a", "bb", "c"}, false},
      {"only the CR before the LF is dropped", "a\rb\r\r\n", {"a\rb\r"}, false},
      {"empty lines", "\n\n\r\n", {"", "", ""}, false},
      {"a line of the longest length", max + "\n" + max, {max, max}, false},
      {"the longest length with a CR", max + "\r\nz", {max, "z"}, false},
      {"the longest length with a last CR", max + "\r", {max}, false},
      {"a CR inside one byte too far", max + "\ry\n", {}, true},
      {"one byte too long", "ok\n" + max + "y\nz\n", {"ok"}, true},
      {"one byte too long at the end", "ok\n" + max + "y", {"ok"}, true},
  };
  for (const auto& c : cases) {
    const Outcome o = readAll(fileOf(c.bytes));
    EXPECT_EQ(o.lines, c.lines) << c.what;
    EXPECT_EQ(o.failed, c.failed) << c.what;
    EXPECT_TRUE(o.ended) << c.what;
  }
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
    bytes += l + (n % 5 == 0 ? "\r\n" : "\n");
  }
  const Outcome o = readAll(fileOf(bytes));
  EXPECT_FALSE(o.failed);
  ASSERT_EQ(o.lines.size(), want.size());
  for (size_t k = 0; k < want.size(); ++k) ASSERT_EQ(o.lines[k], want[k]) << "line " << k + 1;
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

}  // namespace

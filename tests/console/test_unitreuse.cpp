// Buffers the file units pass on: the block of a closed write unit is used
// by the next one, and the line buffer of a closed read unit by the next
// read unit. Whatever the earlier file left in them, each file gets its own
// bytes and lines only.
#include <gtest/gtest.h>

#include <string>

#include "console/unitio.h"
#include "tests/console/files_fixture.h"
#include "tests/support/console_capture.h"

namespace {

TEST(UnitReuse, EachWrittenFileHasItsOwnBytes) {
  const std::string dir = makeTempDir();
  // A first file of several blocks, then shorter ones in turn.
  const std::string big(3 << 20, 'A');
  const struct {
    const char* name;
    std::string line;
    int lines;
  } files[] = {{"a.txt", big, 1}, {"b.txt", "short", 2}, {"c.txt", "", 3}, {"d.txt", "xy", 1}};
  for (const auto& f : files) {
    ASSERT_TRUE(unitConnect(41, dir + "/" + f.name, UnitMode::Write));
    for (int k = 0; k < f.lines; ++k) ASSERT_TRUE(unitWrite(41, f.line));
    ASSERT_TRUE(unitClose(41));
  }
  for (const auto& f : files) {
    std::string want;
    for (int k = 0; k < f.lines; ++k) want += f.line + "\n";
    EXPECT_EQ(readFileBytes(dir + "/" + f.name), want) << f.name;
  }
}

// Two files written line for line in turn (a map and its Si-Sh file), one
// of them closed and its unit connected again to a third file: every line
// reaches the file its unit was connected to when it was written.
TEST(UnitReuse, LinesInTurnToTwoUnitsReachTheirOwnFiles) {
  const std::string dir = makeTempDir();
  ASSERT_TRUE(unitConnect(41, dir + "/map.txt", UnitMode::Write));
  ASSERT_TRUE(unitConnect(42, dir + "/sish.txt", UnitMode::Write));
  std::string map, sish, third;
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(unitWrite(41, "m" + std::to_string(k)));
    ASSERT_TRUE(unitWrite(42, "s" + std::to_string(k)));
    map += "m" + std::to_string(k) + "\n";
    sish += "s" + std::to_string(k) + "\n";
  }
  ASSERT_TRUE(unitClose(41));
  ASSERT_TRUE(unitConnect(41, dir + "/third.txt", UnitMode::Write));
  for (int k = 3; k < 6; ++k) {
    ASSERT_TRUE(unitWriteBuilt<8>(42, [k](char* p) {
      *p++ = 's';
      *p++ = static_cast<char>('0' + k);
      return p;
    }));
    ASSERT_TRUE(unitWrite(41, "t" + std::to_string(k)));
    sish += "s" + std::to_string(k) + "\n";
    third += "t" + std::to_string(k) + "\n";
  }
  ASSERT_TRUE(unitClose(42));
  ASSERT_TRUE(unitClose(41));
  EXPECT_EQ(readFileBytes(dir + "/map.txt"), map);
  EXPECT_EQ(readFileBytes(dir + "/sish.txt"), sish);
  EXPECT_EQ(readFileBytes(dir + "/third.txt"), third);
}

TEST(UnitReuse, EachReadFileGivesItsOwnLines) {
  const std::string dir = makeTempDir();
  writeText(dir + "/long.txt", std::string(100000, 'L') + "\n" + std::string(60000, 'M'));
  writeText(dir + "/short.txt", "s1\ns2");
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_TRUE(unitConnect(42, dir + "/long.txt", UnitMode::Read));
    std::string rec;
    EXPECT_FALSE(unitRead(42, rec));  // longer than a unit hands out
    unitClose(42);
    ASSERT_TRUE(unitConnect(42, dir + "/short.txt", UnitMode::Read));
    ASSERT_TRUE(unitRead(42, rec));
    EXPECT_EQ(rec, "s1");
    ASSERT_TRUE(unitRead(42, rec));
    EXPECT_EQ(rec, "s2");
    EXPECT_FALSE(unitRead(42, rec));
    EXPECT_TRUE(unitInputEnded(42));
    unitClose(42);
  }
}

}  // namespace

namespace {

// A record built for the console, which has no block to build in, is
// built in the writer's own buffer and reaches the console whole; a
// builder that writes nothing writes no line.
TEST(UnitBuilt, ConsoleRecordIsBuiltInTheBufferAndNothingIsNoLine) {
  ConsoleCapture cap;
  EXPECT_TRUE(unitWriteBuilt<kUnitBuiltMax>(6, [](char* p) {
    for (int k = 0; k < 100; ++k) *p++ = static_cast<char>('a' + k % 26);
    return p;
  }));
  EXPECT_FALSE(unitWriteBuilt<8>(6, [](char*) -> char* { return nullptr; }));
  std::string want;
  for (int k = 0; k < 100; ++k) want += static_cast<char>('a' + k % 26);
  EXPECT_EQ(cap.text(), want + "\n");
}

}  // namespace

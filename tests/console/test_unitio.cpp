// Output files: block-gathered writes, and the replacing of an old file only
// once the new one is written whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/unitio.h"
#include "console/unitio_testing.h"
#include "tests/console/files_fixture.h"
#include "tests/support/console_capture.h"

namespace {

constexpr int kUnit = 31;

std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

mode_t modeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Lines of 100 characters numbered from 0, `n` of them: several blocks.
std::string writeLines(int n) {
  std::string all;
  for (int i = 0; i < n; ++i) {
    std::string rec = std::to_string(i);
    rec.resize(99, '.');
    unitWrite(kUnit, rec);
    all += rec + "\n";
  }
  return all;
}

struct Restore {
  ~Restore() { unitFailWritesAfter(-1); }
};

TEST(UnitOutput, ManyBlocksArriveInOrder) {
  const std::string dir = makeTempDir();
  ASSERT_TRUE(unitConnect(kUnit, dir + "/out.txt", UnitMode::Write));
  const std::string want = writeLines(30000);  // 3 MB, beyond one block
  EXPECT_TRUE(unitClose(kUnit));
  EXPECT_EQ(readFileBytes(dir + "/out.txt"), want);
  EXPECT_EQ(entries(dir), std::vector<std::string>{"out.txt"});
}

// A write that fails part of the way, at the first block, at a later one, or
// at the last block sent by the close.
TEST(UnitOutput, FailedWriteLeavesTheOldFileAndNoTemporary) {
  Restore restore;
  for (long long after : {0LL, 100LL, 1500000LL, 2999999LL}) {
    const std::string dir = makeTempDir();
    const std::string path = dir + "/cat.txt";
    writeText(path, "the old catalogue\n");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(unitConnect(kUnit, path, UnitMode::Write));
    unitFailWritesAfter(after);
    writeLines(30000);
    EXPECT_FALSE(unitClose(kUnit)) << after;
    unitFailWritesAfter(-1);
    EXPECT_EQ(readFileBytes(path), "the old catalogue\n") << after;
    EXPECT_EQ(modeOf(path), 0640u) << after;
    EXPECT_EQ(entries(dir), std::vector<std::string>{"cat.txt"}) << after;
  }
}

TEST(UnitOutput, DiscardedUnitLeavesTheOldFile) {
  const std::string dir = makeTempDir();
  writeText(dir + "/f.txt", "old\n");
  ASSERT_TRUE(unitConnect(kUnit, dir + "/f.txt", UnitMode::Write));
  unitWrite(kUnit, "new");
  unitDiscard(kUnit);
  EXPECT_FALSE(unitIsConnected(kUnit));
  EXPECT_EQ(readFileBytes(dir + "/f.txt"), "old\n");
  EXPECT_EQ(entries(dir), std::vector<std::string>{"f.txt"});
}

// A new name is taken only by the whole file, at the close: while the unit
// is open nothing stands at the name but the temporary beside it, so a
// write that fails, or a unit discarded, leaves the file that another writer
// put at the name meanwhile byte for byte (nothing is ever removed by the
// name).
TEST(UnitOutput, NewNameIsTakenOnlyByTheWholeFile) {
  Restore restore;
  for (const bool discard : {true, false}) {
    const std::string dir = makeTempDir();
    const std::string path = dir + "/new.txt";
    ASSERT_TRUE(unitConnect(kUnit, path, UnitMode::Write));
    writeLines(30000);
    const std::vector<std::string> open = entries(dir);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].rfind(".new.txt.mecsel-", 0), 0u) << open[0];
    writeText(path, "another writer's file\n");
    if (discard) {
      unitDiscard(kUnit);
    } else {
      unitFailWritesAfter(0);
      EXPECT_FALSE(unitClose(kUnit));
      unitFailWritesAfter(-1);
    }
    EXPECT_EQ(readFileBytes(path), "another writer's file\n") << discard;
    EXPECT_EQ(entries(dir), std::vector<std::string>{"new.txt"}) << discard;
  }
}

TEST(UnitOutput, SuccessfulWriteReplacesTheFileKeepingItsPermissions) {
  const std::string dir = makeTempDir();
  const std::string path = dir + "/cat.txt";
  writeText(path, "the old catalogue, longer than the new one\n");
  ASSERT_EQ(chmod(path.c_str(), 0604), 0);
  ASSERT_TRUE(unitConnect(kUnit, path, UnitMode::Write));
  unitWrite(kUnit, "new");
  EXPECT_TRUE(unitClose(kUnit));
  EXPECT_EQ(readFileBytes(path), "new\n");
  EXPECT_EQ(modeOf(path), 0604u);
  EXPECT_EQ(entries(dir), std::vector<std::string>{"cat.txt"});
}

TEST(UnitOutput, NewFileTakesTheUsualPermissions) {
  const std::string dir = makeTempDir();
  const mode_t old = umask(022);
  ASSERT_TRUE(unitConnect(kUnit, dir + "/new.txt", UnitMode::Write));
  EXPECT_TRUE(unitClose(kUnit));
  umask(old);
  EXPECT_EQ(modeOf(dir + "/new.txt"), 0644u);
}

TEST(UnitOutput, OpenedAndClosedWithoutWritingLeavesAnEmptyFile) {
  const std::string dir = makeTempDir();
  writeText(dir + "/old.txt", "something\n");
  for (const char* name : {"/old.txt", "/fresh.txt"}) {
    ASSERT_TRUE(unitConnect(kUnit, dir + name, UnitMode::Write));
    EXPECT_TRUE(unitClose(kUnit));
    struct stat st;
    ASSERT_EQ(stat((dir + name).c_str(), &st), 0) << name;
    EXPECT_EQ(st.st_size, 0) << name;
  }
  EXPECT_EQ(entries(dir), (std::vector<std::string>{"fresh.txt", "old.txt"}));
}

// Devices are written in place: never renamed over, and a failure is still
// a failure.
TEST(UnitOutput, DevicesAreWrittenInPlace) {
  struct stat st;
  if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "no /dev/full";
  ASSERT_TRUE(unitConnect(kUnit, "/dev/null", UnitMode::Write));
  unitWrite(kUnit, "into nothing");
  EXPECT_TRUE(unitClose(kUnit));
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  ASSERT_TRUE(unitConnect(kUnit, "/dev/full", UnitMode::Write));
  unitWrite(kUnit, "no room");
  EXPECT_FALSE(unitClose(kUnit));
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(UnitOutput, SymbolicLinkIsWrittenThroughAndStaysALink) {
  const std::string dir = makeTempDir();
  writeText(dir + "/target.txt", "old\n");
  ASSERT_EQ(symlink("target.txt", (dir + "/link.txt").c_str()), 0);
  ASSERT_TRUE(unitConnect(kUnit, dir + "/link.txt", UnitMode::Write));
  unitWrite(kUnit, "new");
  EXPECT_TRUE(unitClose(kUnit));
  struct stat st;
  ASSERT_EQ(lstat((dir + "/link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(readFileBytes(dir + "/target.txt"), "new\n");
}

TEST(UnitOutput, ReadOnlyFileIsNotOpened) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes any file";
  const std::string dir = makeTempDir();
  writeText(dir + "/ro.txt", "keep\n");
  ASSERT_EQ(chmod((dir + "/ro.txt").c_str(), 0444), 0);
  EXPECT_FALSE(unitConnect(kUnit, dir + "/ro.txt", UnitMode::Write));
  EXPECT_EQ(unitConnectReason(), "Permission denied");
  EXPECT_EQ(readFileBytes(dir + "/ro.txt"), "keep\n");
}

}  // namespace

// Output files where the plain temporary-and-rename case does not reach:
// symbolic links, names at the length limit, devices, pipes and the
// process's own descriptors, one file asked for by two outputs, and the
// report of failed files at the end of a run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "console/fields.h"
#include "console/platform_files.h"
#include "console/unitio.h"
#include "console/unitio_testing.h"
#include "tests/console/files_fixture.h"
#include "tests/support/console_capture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kUnit = 32;
constexpr int kOther = 33;

struct Restore {
  ~Restore() {
    unitFailWritesAfter(-1);
    unitCloseAll();
    unitResetOutputFailed();
  }
};

// Every name in `dir` and the directories below it, relative to `dir`.
std::vector<std::string> tree(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().lexically_relative(dir).string());
  std::sort(names.begin(), names.end());
  return names;
}

bool isLink(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Lines of text, 3 MB in all: several blocks.
void writeMuch(int unit) {
  const std::string rec(99, 'x');
  for (int i = 0; i < 30000; ++i) unitWrite(unit, rec);
}

// A link written through: the link's final target changes, through a
// temporary beside that target, and every link stays a link. Links are set
// up as (link name, what it points to), made in order, relative to the test
// directory.
struct LinkCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> links;
  const char* open;    // the name given to the unit
  const char* target;  // the file that must receive the output
};

const LinkCase kLinkCases[] = {
    {"same directory", {{"link.txt", "target.txt"}}, "link.txt", "target.txt"},
    {"two levels into another directory",
     {{"other/hop.txt", "../final/target.txt"}, {"link.txt", "other/hop.txt"}},
     "link.txt",
     "final/target.txt"},
    {"through a linked directory",
     {{"dirlink", "final"}, {"link.txt", "dirlink/target.txt"}},
     "link.txt",
     "final/target.txt"},
};

void setUpLinks(const std::string& dir, const LinkCase& c) {
  fs::create_directories(dir + "/other");
  fs::create_directories(dir + "/final");
  for (const auto& l : c.links) ASSERT_EQ(symlink(l.second, (dir + "/" + l.first).c_str()), 0);
}

// A failed write leaves the target as it was; a whole one replaces it with
// the target's permissions. Either way every link stays a link and nothing
// else is left.
TEST(UnitOutputLinks, WriteThroughALinkChangesOnlyTheTarget) {
  Restore restore;
  for (const LinkCase& c : kLinkCases) {
    const std::string dir = makeTempDir();
    setUpLinks(dir, c);
    const std::string target = dir + "/" + c.target;
    writeText(target, "the old target, longer than the new one\n");
    ASSERT_EQ(chmod(target.c_str(), 0604), 0);
    const std::vector<std::string> before = tree(dir);

    ASSERT_TRUE(unitConnect(kUnit, dir + "/" + c.open, UnitMode::Write)) << c.name;
    unitFailWritesAfter(100000);
    writeMuch(kUnit);
    EXPECT_FALSE(unitClose(kUnit)) << c.name;
    unitFailWritesAfter(-1);
    EXPECT_EQ(readFileBytes(target), "the old target, longer than the new one\n") << c.name;
    EXPECT_EQ(tree(dir), before) << c.name;

    ASSERT_TRUE(unitConnect(kUnit, dir + "/" + c.open, UnitMode::Write)) << c.name;
    // The temporary stands beside the target, not beside the link.
    bool besideTarget = false;
    for (const auto& e : fs::directory_iterator(fs::path(target).parent_path()))
      besideTarget |= e.path().filename().string().rfind(".target.txt.mecsel-", 0) == 0;
    EXPECT_TRUE(besideTarget) << c.name;
    unitWrite(kUnit, "new");
    EXPECT_TRUE(unitClose(kUnit)) << c.name;
    EXPECT_EQ(readFileBytes(target), "new\n") << c.name;
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u) << c.name;
    for (const auto& l : c.links) EXPECT_TRUE(isLink(dir + "/" + l.first)) << c.name;
    EXPECT_EQ(tree(dir), before) << c.name;
  }
}

TEST(UnitOutputLinks, LinkToAMissingNameCreatesItsTarget) {
  Restore restore;
  const std::string dir = makeTempDir();
  ASSERT_EQ(symlink("made.txt", (dir + "/link.txt").c_str()), 0);
  ASSERT_TRUE(unitConnect(kUnit, dir + "/link.txt", UnitMode::Write));
  unitWrite(kUnit, "made");
  EXPECT_TRUE(unitClose(kUnit));
  EXPECT_TRUE(isLink(dir + "/link.txt"));
  EXPECT_EQ(readFileBytes(dir + "/made.txt"), "made\n");
  // The same failed: no target is left.
  fs::remove(dir + "/made.txt");
  ASSERT_TRUE(unitConnect(kUnit, dir + "/link.txt", UnitMode::Write));
  unitDiscard(kUnit);
  EXPECT_EQ(tree(dir), std::vector<std::string>{"link.txt"});
}

TEST(UnitOutputLinks, LoopOfLinksIsNotOpened) {
  Restore restore;
  const std::string dir = makeTempDir();
  ASSERT_EQ(symlink("b", (dir + "/a").c_str()), 0);
  ASSERT_EQ(symlink("a", (dir + "/b").c_str()), 0);
  EXPECT_FALSE(unitConnect(kUnit, dir + "/a", UnitMode::Write));
  EXPECT_EQ(tree(dir), (std::vector<std::string>{"a", "b"}));
}

// A name that cannot be opened is refused with the system's reason, for
// writing and for reading: a directory, a name in a missing directory, a
// name of 256 bytes, a loop of links (nothing is made at any of them), and a
// file missing from a directory that is there.
TEST(UnitOutputRefused, RefusalSaysWhy) {
  Restore restore;
  const std::string dir = makeTempDir();
  ASSERT_EQ(mkdir((dir + "/adir").c_str(), 0755), 0);
  ASSERT_EQ(symlink("loop", (dir + "/loop").c_str()), 0);
  struct Case {
    std::string name;
    UnitMode mode;
    const char* reason;
  };
  const std::string longName = std::string(256, 'n');
  for (const Case& c : {Case{"adir", UnitMode::Write, "Is a directory"},
                        Case{"adir", UnitMode::Read, "Is a directory"},
                        Case{"nodir/x.txt", UnitMode::Write, "No such file or directory"},
                        Case{"nodir/x.txt", UnitMode::Read, "No such file or directory"},
                        Case{longName, UnitMode::Write, "File name too long"},
                        Case{longName, UnitMode::Read, "File name too long"},
                        Case{"loop", UnitMode::Write, "Too many levels of symbolic links"},
                        Case{"loop", UnitMode::Read, "Too many levels of symbolic links"},
                        Case{"missing.txt", UnitMode::Read, "No such file or directory"}}) {
    EXPECT_FALSE(unitConnect(kUnit, dir + "/" + c.name, c.mode)) << c.name.substr(0, 20);
    EXPECT_EQ(unitConnectReason(), c.reason) << c.name.substr(0, 20);
    EXPECT_TRUE(unitTakeConnectNote().empty());
  }
  EXPECT_EQ(tree(dir), (std::vector<std::string>{"adir", "loop"}));
  // A connect that succeeds leaves no reason behind.
  ASSERT_TRUE(unitConnect(kUnit, dir + "/ok.txt", UnitMode::Write));
  EXPECT_EQ(unitConnectReason(), "");
  EXPECT_TRUE(unitClose(kUnit));
}

// Base names of 248 to 255 bytes: the temporary's name, made of a dot, the
// base name and ".mecsel-" with six characters, must be cut to fit in 255
// bytes, or there is no temporary and the old file is at the mercy of the
// write.
TEST(UnitOutputLongNames, TemporaryFitsAndAFailedWriteKeepsTheOldFile) {
  Restore restore;
  for (size_t len = 248; len <= 255; ++len) {
    const std::string dir = makeTempDir();
    const std::string base = std::string(len - 4, 'n') + ".txt";
    const std::string path = dir + "/" + base;
    writeText(path, "the old file\n");
    ASSERT_TRUE(unitConnect(kUnit, path, UnitMode::Write)) << len;
    const std::vector<std::string> open = tree(dir);
    ASSERT_EQ(open.size(), 2u) << len;
    const std::string& tmp = open[0] == base ? open[1] : open[0];
    EXPECT_LE(tmp.size(), 255u) << len;
    EXPECT_EQ(tmp.rfind("." + base.substr(0, 200), 0), 0u) << tmp;
    EXPECT_EQ(tmp.size() - tmp.rfind(".mecsel-"), 14u) << tmp;
    unitFailWritesAfter(200000);
    writeMuch(kUnit);
    EXPECT_FALSE(unitClose(kUnit)) << len;
    unitFailWritesAfter(-1);
    EXPECT_EQ(readFileBytes(path), "the old file\n") << len;
    EXPECT_EQ(tree(dir), std::vector<std::string>{base}) << len;
    // And written whole, it replaces the old file.
    ASSERT_TRUE(unitConnect(kUnit, path, UnitMode::Write)) << len;
    unitWrite(kUnit, "new");
    EXPECT_TRUE(unitClose(kUnit)) << len;
    EXPECT_EQ(readFileBytes(path), "new\n") << len;
    EXPECT_EQ(tree(dir), std::vector<std::string>{base}) << len;
  }
}

TEST(UnitOutputLongNames, TemporaryNameIsCutBetweenCharacters) {
  // One byte, then 130 characters of two bytes: 261 bytes. The 240 bytes
  // that fit would end inside a character; 239 are kept.
  std::string base = "a";
  for (int i = 0; i < 130; ++i) base += "\xC3\xA9";
  const std::string t = platformTemporaryTemplate("/d", base, 255);
  EXPECT_EQ(t, "/d/." + base.substr(0, 239) + ".mecsel-XXXXXX");
  // A short name is kept whole.
  EXPECT_EQ(platformTemporaryTemplate(".", "map.ps", 255), "./.map.ps.mecsel-XXXXXX");
}

// Where no temporary can be made the old file is not touched: the unit is
// connected with every write failing, and the note says why. The superuser
// writes into any directory, so only a user meets this in the process; the
// end-to-end test covers both.
TEST(UnitOutputRefused, ReadOnlyDirectoryKeepsTheOldFileWithoutAWrite) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into any directory";
  Restore restore;
  const std::string dir = makeTempDir();
  const std::string path = dir + "/kept.txt";
  writeText(path, "every byte of the old file\n");
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  const bool connected = unitConnect(kUnit, path, UnitMode::Write);
  const std::vector<Line> note = unitTakeConnectNote();
  EXPECT_TRUE(connected);
  EXPECT_FALSE(unitGood(kUnit));
  EXPECT_FALSE(unitWrite(kUnit, "new"));
  EXPECT_FALSE(unitClose(kUnit));
  chmod(dir.c_str(), 0755);
  EXPECT_EQ(readFileBytes(path), "every byte of the old file\n");
  ASSERT_EQ(note.size(), 3u);
  EXPECT_EQ(note[0].str(), " NO TEMPORARY FILE CAN BE MADE IN " + fs::canonical(dir).string());
  EXPECT_EQ(note[1].str(), "   (Permission denied)");
  EXPECT_TRUE(unitAnyOutputFailed());
}

// One file, one output: a second output to a file already open for writing
// is refused, by its name, through a link, through another hard link, and
// for a new name still to be written; the first output is not disturbed.
TEST(UnitOutputOneFile, SecondOutputToTheSameFileIsRefused) {
  Restore restore;
  struct Case {
    const char* first;
    const char* second;
  };
  for (const Case& c : {Case{"old.txt", "old.txt"}, Case{"old.txt", "link.txt"},
                        Case{"link.txt", "old.txt"}, Case{"hard.txt", "old.txt"},
                        Case{"new.txt", "new.txt"}, Case{"new.txt", "./new.txt"}}) {
    const std::string dir = makeTempDir();
    writeText(dir + "/old.txt", "old\n");
    ASSERT_EQ(symlink("old.txt", (dir + "/link.txt").c_str()), 0);
    ASSERT_EQ(link((dir + "/old.txt").c_str(), (dir + "/hard.txt").c_str()), 0);
    ASSERT_TRUE(unitConnect(kUnit, dir + "/" + c.first, UnitMode::Write)) << c.first;
    unitDescribe(kUnit, "extracted si-sh output");
    EXPECT_FALSE(unitConnect(kOther, dir + "/" + c.second, UnitMode::Write)) << c.second;
    const std::vector<Line> note = unitTakeConnectNote();
    ASSERT_EQ(note.size(), 3u) << c.second;
    EXPECT_EQ(note[0].str(),
              " FILE " + dir + "/" + c.second + " IS ALREADY OPEN FOR ANOTHER OUTPUT:");
    EXPECT_EQ(note[1].str(), " unit 32, extracted si-sh output");
    EXPECT_EQ(note[2].str(), " ===> ONE FILE CANNOT TAKE TWO OUTPUTS");
    EXPECT_FALSE(unitIsConnected(kOther));
    unitWrite(kUnit, std::string("first to ") + c.first);
    EXPECT_TRUE(unitClose(kUnit)) << c.first;
    EXPECT_EQ(readFileBytes(dir + "/" + c.first), std::string("first to ") + c.first + "\n");
    // Once closed, the file is free for the next output.
    ASSERT_TRUE(unitConnect(kOther, dir + "/" + c.second, UnitMode::Write)) << c.second;
    unitWrite(kOther, "second");
    EXPECT_TRUE(unitClose(kOther));
    EXPECT_EQ(readFileBytes(dir + "/" + c.second), "second\n");
  }
  EXPECT_FALSE(unitAnyOutputFailed());
}

TEST(UnitOutputOneFile, DevicesTakeSeveralOutputs) {
  Restore restore;
  ASSERT_TRUE(unitConnect(kUnit, "/dev/null", UnitMode::Write));
  EXPECT_TRUE(unitConnect(kOther, "/dev/null", UnitMode::Write));
  EXPECT_TRUE(unitTakeConnectNote().empty());
  EXPECT_TRUE(unitClose(kUnit));
  EXPECT_TRUE(unitClose(kOther));
}

// The process's own descriptors are written where they stand: a file behind
// /dev/fd/N or /proc/self/fd/N keeps what it holds and receives the output
// after it.
TEST(UnitOutputDevices, OwnDescriptorIsWrittenOnWithoutTruncating) {
  Restore restore;
  for (const std::string prefix : {"/proc/self/fd/", "/dev/fd/"}) {
    const std::string dir = makeTempDir();
    const std::string log = dir + "/log.txt";
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "the console so far\n", 19), 19);
    ASSERT_TRUE(unitConnect(kUnit, prefix + std::to_string(fd), UnitMode::Write)) << prefix;
    unitWrite(kUnit, "the output");
    EXPECT_TRUE(unitClose(kUnit));
    ASSERT_EQ(write(fd, "the console goes on\n", 20), 20);
    close(fd);
    EXPECT_EQ(readFileBytes(log), "the console so far\nthe output\nthe console goes on\n")
        << prefix;
    EXPECT_EQ(tree(dir), std::vector<std::string>{"log.txt"}) << prefix;
  }
}

TEST(UnitOutputDevices, PipeIsWrittenAndStaysAPipe) {
  Restore restore;
  const std::string dir = makeTempDir();
  const std::string fifo = dir + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int rd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(rd, 0);
  ASSERT_TRUE(unitConnect(kUnit, fifo, UnitMode::Write));
  unitWrite(kUnit, "through the pipe");
  EXPECT_TRUE(unitClose(kUnit));
  char buf[64] = {};
  EXPECT_EQ(read(rd, buf, sizeof buf), 17);
  close(rd);
  EXPECT_EQ(std::string(buf), "through the pipe\n");
  struct stat st;
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(tree(dir), std::vector<std::string>{"pipe"});
}

// The end of a run names every file that could not be written, and the run
// ends with its own status.
TEST(UnitOutputEnd, CloseAllNamesEveryFailedFile) {
  Restore restore;
  ConsoleCapture con;
  const std::string dir = makeTempDir();
  ASSERT_TRUE(unitConnect(kUnit, dir + "/a.txt", UnitMode::Write));
  ASSERT_TRUE(unitConnect(kOther, dir + "/b.txt", UnitMode::Write));
  unitWrite(kOther, "b is fine");
  unitFailWritesAfter(0);
  unitWrite(kUnit, "a fails");
  unitFlush(kUnit);
  unitFailWritesAfter(-1);
  EXPECT_FALSE(unitAnyOutputFailed());
  unitCloseAll();
  EXPECT_TRUE(unitAnyOutputFailed());
  const auto l = con.lines();
  expectBlock(l, {" THE FILE COULD NOT BE WRITTEN: " + dir + "/a.txt", " ====> DATA ARE UNSAVED"});
  EXPECT_EQ(countLine(l, " ====> DATA ARE UNSAVED"), 1);
  EXPECT_EQ(readFileBytes(dir + "/b.txt"), "b is fine\n");
  EXPECT_EQ(tree(dir), std::vector<std::string>{"b.txt"});
}

void stopAfterAFailedFile(int status) {
  DeathConsole con("");
  const std::string dir = makeTempDir();
  unitConnect(kUnit, dir + "/a.txt", UnitMode::Write);
  unitDiscard(kUnit);
  stopRun(status);
}

TEST(UnitOutputEndDeath, StatusSaysAnOutputFailed) {
  EXPECT_EXIT(stopAfterAFailedFile(0), ::testing::ExitedWithCode(kStatusOutputFailed), "");
  EXPECT_EXIT(stopAfterAFailedFile(1), ::testing::ExitedWithCode(kStatusOutputFailed), "");
  // A run stopped after an error keeps its own status.
  EXPECT_EXIT(stopAfterAFailedFile(2), ::testing::ExitedWithCode(2), "");
  EXPECT_EXIT(
      {
        DeathConsole con("");
        stopRun(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// An output complete only at its close (a plot) that is still open when the
// run stops is dropped: the old file at its name keeps every byte, a new
// name is not made, a device keeps what was sent; each is named with what is
// left of it. Outputs complete at every record are written as they stand.
// The mark goes with the unit's close. The status is the stop's own, or says
// that an output failed for a quit or the end of the input.
struct DropCase {
  const char* name;   // the marked output's name in the test directory, or a device
  bool exists;        // an old file stands at it
  int status;         // the stop's status
  int exitStatus;     // the run's
  const char* left;   // the note's second line
};

const DropCase kDropCases[] = {
    {"plot.ps", true, 2, 2, " ====> THE OLD FILE IS KEPT"},
    {"plot.ps", false, 2, 2, " ====> NO FILE IS MADE"},
    {"/dev/null", false, 2, 2, " ====> WHAT WAS SENT IS INCOMPLETE"},
    {"plot.ps", true, 0, kStatusOutputFailed, " ====> THE OLD FILE IS KEPT"},
    {"plot.ps", false, 1, kStatusOutputFailed, " ====> NO FILE IS MADE"},
};

// What a test case does in the child: the marked unit written a little,
// a record file beside it, and an earlier marked unit closed before a
// plain output took its number.
void stopWithAnOutputOpen(const DropCase& c, const std::string& dir) {
  DeathConsole con("");
  const std::string path = c.name[0] == '/' ? c.name : dir + "/" + c.name;
  unitConnect(kUnit, dir + "/closed.ps", UnitMode::Write);
  unitCompleteOnlyAtClose(kUnit, "PLOT");
  unitWrite(kUnit, "closed whole");
  unitClose(kUnit);
  unitConnect(kOther, dir + "/records.txt", UnitMode::Write);
  unitWrite(kOther, "record 1");
  unitConnect(kOther + 1, path, UnitMode::Write);
  unitCompleteOnlyAtClose(kOther + 1, "PLOT");
  unitWrite(kOther + 1, "the first page, without its end");
  unitFlush(kOther + 1);
  unitConnect(kUnit, dir + "/plain.txt", UnitMode::Write);
  unitWrite(kUnit, "plain");
  stopRun(c.status);
}

TEST(UnitOutputEndDeath, OutputCompleteOnlyAtItsCloseIsDroppedAtAStop) {
  for (const DropCase& c : kDropCases) {
    SCOPED_TRACE(std::string(c.name) + " status " + std::to_string(c.status));
    const std::string dir = makeTempDir();
    const std::string old = "%!the old plot\n";
    std::vector<std::string> names = {"closed.ps", "plain.txt", "records.txt"};
    if (c.exists) {
      writeFileBytes(dir + "/" + c.name, old);
      names.push_back(c.name);
      std::sort(names.begin(), names.end());
    }
    const std::string shown = c.name[0] == '/' ? c.name : dir + "/" + c.name;
    EXPECT_EXIT(stopWithAnOutputOpen(c, dir), ::testing::ExitedWithCode(c.exitStatus),
                "^ THE PLOT IS NOT WRITTEN: " + shown + "\n" + c.left + "\n$");
    if (c.exists) {
      EXPECT_EQ(readFileBytes(dir + "/" + c.name), old);
    }
    EXPECT_EQ(tree(dir), names);
    EXPECT_EQ(readFileBytes(dir + "/records.txt"), "record 1\n");
    EXPECT_EQ(readFileBytes(dir + "/plain.txt"), "plain\n");
    EXPECT_EQ(readFileBytes(dir + "/closed.ps"), "closed whole\n");
  }
}

}  // namespace

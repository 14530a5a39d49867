// No output lost, run as a user would meet it: the program in a child
// process under a file-size limit (no signal ignored for it), in a directory
// it may not write to, killed by a signal while it writes, ending at the end
// of its input after a failed write, asked for one file by two outputs, and
// writing to /dev/stdout while its console goes to a file. Old files keep
// every byte, no temporary is left, and every failure is named on the
// console.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/unitio.h"
#include "tests/support/child_process.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace fs = std::filesystem;

namespace {

const std::string kExe = buildPath("program/mecsel");
constexpr long long kLimit = 200 * 1024;
constexpr int kSeconds = 60;  // a bound, never reached by a working run

// The test catalogue of 3 events, `times` times over (142 bytes an event).
std::string catalogue(int times) {
  const std::string three = readFileBytes(std::string(MECSEL_TEST_DATA) + "/catalogue/fpfit3.txt");
  std::string all;
  all.reserve(three.size() * times);
  for (int i = 0; i < times; ++i) all += three;
  return all;
}

// One run of the program in `dir` with all of `input`, to its end.
struct Outcome {
  int status = -1;
  int signal = 0;
  std::string log;
  std::vector<std::string> lines;
};

Outcome run(const std::string& dir, const std::string& input, long long fileLimit = 0,
        bool unprivileged = false) {
  ChildOptions o;
  o.dir = dir;
  o.log = makeTempDir() + "/log";
  o.fileLimit = fileLimit;
  o.unprivileged = unprivileged;
  ChildProcess p(kExe, o);
  Outcome r;
  EXPECT_TRUE(p.started());
  p.send(input);
  p.endInput();
  EXPECT_TRUE(p.wait(kSeconds)) << "the run did not end";
  r.status = p.status();
  r.signal = p.endSignal();
  EXPECT_TRUE(r.status != 126 && r.status != 127)
      << "the child could not be set up or the program not started (as user "
      << kUnprivilegedId << ", it must reach " << dir << ")";
  r.log = readFileBytes(o.log);
  r.lines = splitLines(r.log);
  return r;
}

std::string tail(const std::string& log) {
  return log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
}

// Read 2100 events, write them as FPFIT records to `name` (about 300 KB),
// RETURN at the pause of the error report, leave the writer, quit.
std::string writeCatalogueTo(const std::string& name) {
  return "\n1000\n1000\nbig.txt\n1200\n1000\n" + name + "\n\n99\n9999\n";
}

// Mend 1: a directory the user may not write to holds a file the user may
// write. No temporary can be made beside it, so the file is not written at
// all (written in place, a failed write would leave a fragment of it), and
// the console says why. The superuser writes into any directory: run as
// root, the program runs as an unprivileged user.
TEST(OutputSafety, ReadOnlyDirectoryKeepsTheOldFileAndSaysWhy) {
  const std::string dir = makeTempDir();
  const std::string old = "the old output of 40 bytes, every one..\n";
  writeFileBytes(dir + "/big.txt", catalogue(700));
  writeFileBytes(dir + "/out.txt", old);
  ASSERT_EQ(chmod((dir + "/out.txt").c_str(), 0666), 0);
  ASSERT_EQ(chmod((dir + "/big.txt").c_str(), 0644), 0);
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  const Outcome r = run(dir, writeCatalogueTo("out.txt"), kLimit, true);
  chmod(dir.c_str(), 0755);
  const std::string real = fs::canonical(dir).string();
  EXPECT_EQ(r.status, kStatusOutputFailed) << tail(r.log);
  const int at = expectBlock(r.lines, {" NO TEMPORARY FILE CAN BE MADE IN " + real,
                                       "   (Permission denied)",
                                       " ===> FILE " + real + "/out.txt IS KEPT AS IT WAS;"
                                       " NOTHING IS WRITTEN TO IT"});
  EXPECT_GE(findLine(r.lines, " ====> DATA ARE UNSAVED", at), 0) << tail(r.log);
  EXPECT_FALSE(hasLine(r.lines, " WRITING COMPLETED"));
  EXPECT_EQ(readFileBytes(dir + "/out.txt"), old);
  EXPECT_EQ(fileNames(dir), sorted({"big.txt", "out.txt"}));
}

// Mends 1 and 4: under a file-size limit the write fails (the limit's
// signal does not end the run) and the old file stays whole, also for base
// names of 248 to 255 bytes, whose temporary's name must be cut to fit.
TEST(OutputSafety, FileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  for (const size_t len : {7, 248, 251, 255}) {
    const std::string dir = makeTempDir();
    const std::string base = std::string(len - 4, 'o') + ".txt";
    const std::string old = "the old file\n";
    writeFileBytes(dir + "/big.txt", catalogue(700));
    writeFileBytes(dir + "/" + base, old);
    const Outcome r = run(dir, writeCatalogueTo(base), kLimit);
    EXPECT_EQ(r.signal, 0) << len;
    EXPECT_EQ(r.status, kStatusOutputFailed) << len << tail(r.log);
    // The write was tried: a temporary could be made, whatever the length.
    EXPECT_EQ(r.log.find(" NO TEMPORARY FILE CAN BE MADE IN"), std::string::npos) << len;
    EXPECT_TRUE(hasLine(r.lines, " ====> DATA ARE UNSAVED")) << len;
    EXPECT_FALSE(hasLine(r.lines, " WRITING COMPLETED")) << len;
    EXPECT_EQ(readFileBytes(dir + "/" + base), old) << len;
    EXPECT_EQ(fileNames(dir), sorted({"big.txt", base})) << len;
  }
}

// Mend 3: the input ends while the Si-Sh file and the plot, both too large
// for the limit, are still open. Their failures are named after the end of
// input, the old files stay, and the status says that an output failed.
TEST(OutputSafety, EndOfInputNamesEveryFailedWrite) {
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/big.txt", catalogue(700));
  writeFileBytes(dir + "/sish.txt", "the old Si-Sh file\n");
  writeFileBytes(dir + "/map.ps", "the old map\n");
  const Outcome r = run(dir,
                    "\n1000\n1000\nbig.txt\n"
                    "7\ny\n2001\nsish.txt\n"  // the Si-Sh file on
                    "340\nn\n343\nn\n"
                    "1000\n\nmap.ps\n",  // the map run with its plot; then the input ends
                    kLimit);
  const std::string real = fs::canonical(dir).string();
  EXPECT_EQ(r.status, kStatusOutputFailed) << tail(r.log);
  const int end = findLine(r.lines, " END OF INPUT ON THE KEYBOARD ==> STOPPING EXECUTION");
  ASSERT_GE(end, 0) << tail(r.log);
  for (const char* name : {"/sish.txt", "/map.ps"})
    expectBlock(r.lines, {" THE FILE COULD NOT BE WRITTEN: " + real + name, " ====> DATA ARE UNSAVED"},
                end);
  EXPECT_EQ(readFileBytes(dir + "/sish.txt"), "the old Si-Sh file\n");
  EXPECT_EQ(readFileBytes(dir + "/map.ps"), "the old map\n");
  EXPECT_EQ(fileNames(dir), sorted({"big.txt", "sish.txt", "map.ps", "tracet7_ini.txt"}));
}

// Mend 4: SIGTERM, SIGINT or SIGHUP while the writer writes about 8 MB
// through its temporary (or has it written and waits to close it) removes
// the temporary; the process then ends by the signal. An old file keeps
// every byte, a new name is not left behind.
TEST(OutputSafety, SignalDuringALargeWriteLeavesNoTemporary) {
  struct Case {
    int sig;
    const char* name;
    bool exists;
  };
  const std::string big = catalogue(20000);
  for (const Case& c : {Case{SIGTERM, "out.txt", true}, Case{SIGINT, "out.txt", true},
                        Case{SIGHUP, "out.txt", true}, Case{SIGTERM, "new.txt", false}}) {
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/big.txt", big);
    std::vector<std::string> before = {"big.txt"};
    if (c.exists) {
      writeFileBytes(dir + "/" + c.name, "the old output\n");
      before.push_back(c.name);
    }
    ChildOptions o;
    o.dir = dir;
    o.log = makeTempDir() + "/log";
    ChildProcess p(kExe, o);
    ASSERT_TRUE(p.started());
    // The input stays open: the run waits at its next question instead of
    // ending.
    p.send("\n1000\n1000\nbig.txt\n1200\n1000\n" + std::string(c.name) + "\n");
    const std::string prefix = "." + std::string(c.name) + ".mecsel-";
    const auto temporaryWritten = [&] {
      for (const auto& e : fs::directory_iterator(dir)) {
        std::error_code ec;
        const auto size = fs::file_size(e.path(), ec);
        if (!ec && size > 0 && e.path().filename().string().rfind(prefix, 0) == 0) return true;
      }
      return false;
    };
    // Until the temporary has data, or the writer has written all and asks
    // whether to close the file (its temporary still there).
    waitUntil(
        [&] {
          return temporaryWritten() ||
                 readFileBytes(o.log).find(" close output file ?") != std::string::npos;
        },
        kSeconds);
    EXPECT_TRUE(temporaryWritten()) << "no temporary " << prefix << "* written\n"
                                    << tail(readFileBytes(o.log));
    p.signal(c.sig);
    ASSERT_TRUE(p.wait(kSeconds));
    EXPECT_EQ(p.endSignal(), c.sig) << c.name << " " << p.status();
    EXPECT_EQ(fileNames(dir), sorted(before)) << c.sig << " " << c.name;
    if (c.exists) {
      EXPECT_EQ(readFileBytes(dir + "/" + c.name), "the old output\n") << c.sig;
    }
  }
}

// Mend 5: the plot is asked for the file that the Si-Sh output has open. It
// is refused with a note that names the Si-Sh output; the next name is
// taken, and both files are whole at the end.
TEST(OutputSafety, OneFileIsRefusedToASecondOutput) {
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  const Outcome r = run(dir,
                    "\n1000\n1000\nfpfit3.txt\n"
                    "7\ny\n2001\nsame.txt\n"
                    "340\nn\n343\nn\n"
                    "1000\n\nsame.txt\n"  // the plot on the Si-Sh file: refused
                    "\n"                  // the pause of the opener's warning
                    "map.ps\n"            // the next name
                    "20\n\n99\n9999\n");
  const std::string real = fs::canonical(dir).string();
  EXPECT_EQ(r.status, 0) << tail(r.log);
  expectBlock(r.lines, {" FILE " + real + "/same.txt IS ALREADY OPEN FOR ANOTHER OUTPUT:",
                        " unit 22, extracted si-sh output",
                        " ===> ONE FILE CANNOT TAKE TWO OUTPUTS"});
  // The Si-Sh file: its header line (the title of each column cut or padded
  // to the column's width) and the three records.
  const std::vector<std::string> sish = splitLines(readFileBytes(dir + "/same.txt"));
  ASSERT_EQ(sish.size(), 4u);
  EXPECT_EQ(sish[0],
            "       Date       Time Latitu Longitu Depth Strik  Dip  Rake S1_azi S1_pl S2_azi"
            " S2_pl S3_azi S3_pl Sv AzSHmx ivqual");
  for (size_t i = 1; i < sish.size(); ++i) EXPECT_EQ(sish[i].size(), 113u) << sish[i];
  EXPECT_EQ(readFileBytes(dir + "/map.ps").substr(0, 2), "%!");
  EXPECT_EQ(fileNames(dir), sorted({"fpfit3.txt", "same.txt", "map.ps", "tracet7_ini.txt"}));
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir + "/map.ps"));
}

// Mend 6: the Si-Sh output named /dev/stdout while the console goes to a
// file. The file is written on, never truncated: the console text before the
// Si-Sh records stays, and no hole of zero bytes stands in its place.
TEST(OutputSafety, DevStdoutAddsToTheRedirectedLog) {
  const std::string dir = makeTempDir();
  copyTestData(dir, "catalogue/fpfit3.txt");
  const std::string rest = "340\nn\n343\nn\n1000\n\nmap.ps\n20\n\n99\n9999\n";
  const Outcome r = run(dir, "\n1000\n1000\nfpfit3.txt\n7\ny\n2001\n/dev/stdout\n" + rest);
  EXPECT_EQ(r.status, 0) << tail(r.log);
  EXPECT_EQ(r.log.find('\0'), std::string::npos);
  // The same run with the Si-Sh file on disk prints the same start-up (but
  // for the clock).
  const std::string dir2 = makeTempDir();
  copyTestData(dir2, "catalogue/fpfit3.txt");
  const Outcome ref = run(dir2, "\n1000\n1000\nfpfit3.txt\n7\ny\n2001\nsish.txt\n" + rest);
  const int startUp = findLine(ref.lines, " FAST QUIT...................9999");
  ASSERT_GT(startUp, 0);
  ASSERT_GT(static_cast<int>(r.lines.size()), startUp);
  for (int i = 0; i <= startUp; ++i) {
    if (ref.lines[i].find("Starting on") == std::string::npos) {
      EXPECT_EQ(r.lines[i], ref.lines[i]) << "line " << i;
    }
  }
  // The Si-Sh lines are in the log, as in the file of the other run.
  const std::vector<std::string> sish = splitLines(readFileBytes(dir2 + "/sish.txt"));
  ASSERT_EQ(sish.size(), 4u);
  const int at = expectBlock(r.lines, sish);
  EXPECT_GE(at, 0);
  // The run's end follows: the last line of the closing banner.
  ASSERT_FALSE(r.lines.empty());
  EXPECT_EQ(r.lines.back(), " " + std::string(50, '@'));
  EXPECT_EQ(fileNames(dir), sorted({"fpfit3.txt", "map.ps", "tracet7_ini.txt"}));
}

}  // namespace

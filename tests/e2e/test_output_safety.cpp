// No output lost, run as a user would meet it: the program in a child
// process under a file-size limit (no signal ignored for it), in a directory
// it may not write to, killed by a signal while it writes, ending at the end
// of its input after a failed write, asked for one file by two outputs, and
// writing to /dev/stdout while its console goes to a file. Old files keep
// every byte, no temporary is left, and every failure is named on the
// console.
#include <fcntl.h>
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
  ChildOptions o = childIn(dir);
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

// A directory the user may not write to holds a file the user may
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

// Under a file-size limit the write fails (the limit's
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

// The input ends while the Si-Sh file and the plot, both too large
// for the limit, are still open. The plot is closed as its close command
// closes it, which names its failure; the Si-Sh file's failure is named
// after the end of input. The old files stay, and the status says that an
// output failed.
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
  const int plot = expectBlock(r.lines, {" THE POSTSCRIPT PLOT FILE COULD NOT BE WRITTEN:",
                                         " " + real + "/map.ps",
                                         " ===> THE OLD FILE IS KEPT"});
  EXPECT_LT(plot, end);
  expectBlock(r.lines, {" THE FILE COULD NOT BE WRITTEN: " + real + "/sish.txt",
                        " ====> DATA ARE UNSAVED"},
              end);
  EXPECT_EQ(readFileBytes(dir + "/sish.txt"), "the old Si-Sh file\n");
  EXPECT_EQ(readFileBytes(dir + "/map.ps"), "the old map\n");
  EXPECT_EQ(fileNames(dir), sorted({"big.txt", "sish.txt", "map.ps", "tracet7_ini.txt"}));
}

// A temporary of `name` (".NAME.mecsel-...") in `dir` with data in it.
bool temporaryWritten(const std::string& dir, const std::string& name) {
  const std::string prefix = "." + name + ".mecsel-";
  for (const auto& e : fs::directory_iterator(dir)) {
    std::error_code ec;
    const auto size = fs::file_size(e.path(), ec);
    if (!ec && size > 0 && e.path().filename().string().rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// A signal whose default ends the process, while the writer writes
// about 8 MB through its temporary (or has it written and waits to close
// it), removes the temporary; the process then ends by the signal. An old
// file keeps every byte, a new name is not left behind (no empty file
// stands at it). Every such signal: those of the terminal and of kill, the
// timers, the user signals, a real-time signal.
TEST(OutputSafety, SignalDuringALargeWriteLeavesNoTemporary) {
  struct Case {
    int sig;
    const char* name;
    bool exists;
  };
  const std::string big = catalogue(20000);
  for (const Case& c :
       {Case{SIGTERM, "out.txt", true}, Case{SIGINT, "out.txt", true},
        Case{SIGHUP, "out.txt", true}, Case{SIGTERM, "new.txt", false},
        Case{SIGQUIT, "out.txt", true}, Case{SIGQUIT, "new.txt", false},
        Case{SIGUSR1, "out.txt", true}, Case{SIGUSR1, "new.txt", false},
        Case{SIGUSR2, "new.txt", false}, Case{SIGALRM, "out.txt", true},
        Case{SIGALRM, "new.txt", false}, Case{SIGVTALRM, "new.txt", false},
        Case{SIGPROF, "new.txt", false}, Case{SIGPOLL, "new.txt", false},
        Case{SIGXCPU, "new.txt", false}, Case{SIGRTMIN + 1, "new.txt", false}}) {
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/big.txt", big);
    std::vector<std::string> before = {"big.txt"};
    if (c.exists) {
      writeFileBytes(dir + "/" + c.name, "the old output\n");
      before.push_back(c.name);
    }
    ChildOptions o = childIn(dir);
    ChildProcess p(kExe, o);
    ASSERT_TRUE(p.started());
    // The input stays open: the run waits at its next question instead of
    // ending.
    p.send("\n1000\n1000\nbig.txt\n1200\n1000\n" + std::string(c.name) + "\n");
    // Until the temporary has data, or the writer has written all and asks
    // whether to close the file (its temporary still there).
    waitUntil(
        [&] {
          return temporaryWritten(dir, c.name) ||
                 readFileBytes(o.log).find(" close output file ?") != std::string::npos;
        },
        kSeconds);
    EXPECT_TRUE(temporaryWritten(dir, c.name)) << "no temporary of " << c.name << " written\n"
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

// SIGPIPE, from the console: the console is a pipe whose reader quits while
// the writer writes (`mecsel < answers | head`). The run is not killed: the
// console's write fails, and the run ends as at the end of its input, with
// status 1 and a line on the standard error; the output written whole
// replaces the old file and no temporary is left.
TEST(OutputSafety, ConsolePipeClosedEndsTheRunAsTheEndOfInput) {
  const std::string dir = makeTempDir();
  const int events = 3 * 20000;
  writeFileBytes(dir + "/big.txt", catalogue(20000));
  writeFileBytes(dir + "/out.txt", "the old output\n");
  ChildOptions o = childIn(dir);
  o.outputPipe = true;
  ChildProcess p(kExe, o);
  ASSERT_TRUE(p.started());
  p.send("\n1000\n1000\nbig.txt\n1200\n1000\nout.txt\n");
  // The console is read until the write is under way, then its reader quits.
  std::string console;
  waitUntil(
      [&] {
        console += p.readOutput();
        return temporaryWritten(dir, "out.txt") ||
               console.find(" close output file ?") != std::string::npos;
      },
      kSeconds);
  p.closeOutput();
  // More answers, so that the console is written to again whatever the
  // writer had done.
  p.send("\n99\n");
  ASSERT_TRUE(p.wait(kSeconds));
  EXPECT_EQ(p.endSignal(), 0);
  EXPECT_EQ(p.status(), 1) << readFileBytes(o.log);
  EXPECT_EQ(readFileBytes(o.log),
            " THE CONSOLE OUTPUT COULD NOT BE WRITTEN ==> STOPPING EXECUTION\n");
  EXPECT_EQ(fileLines(dir + "/out.txt").size(), static_cast<size_t>(events));
  EXPECT_EQ(fileNames(dir), sorted({"big.txt", "out.txt"}));
}

// SIGPIPE, from an output: the catalogue is written into a FIFO whose
// reader quits. The write fails and is reported; the run goes on to its end
// and says with its status that an output failed.
TEST(OutputSafety, FifoWhoseReaderQuitsFailsTheWriteAndSaysSo) {
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/big.txt", catalogue(20000));
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
  // A reader is there before the writer opens the FIFO.
  const int reader = open((dir + "/fifo").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  ChildOptions o = childIn(dir);
  ChildProcess p(kExe, o);
  ASSERT_TRUE(p.started());
  p.send("\n1000\n1000\nbig.txt\n1200\n1000\nfifo\n");
  char buf[4096];
  EXPECT_TRUE(waitUntil([&] { return read(reader, buf, sizeof buf) > 0; }, kSeconds));
  close(reader);
  // The pause of the write's error report, then leave.
  p.send("\n99\n9999\n");
  p.endInput();
  ASSERT_TRUE(p.wait(kSeconds));
  const std::string log = readFileBytes(o.log);
  EXPECT_EQ(p.endSignal(), 0);
  EXPECT_EQ(p.status(), kStatusOutputFailed) << tail(log);
  const std::vector<std::string> lines = splitLines(log);
  EXPECT_TRUE(hasLine(lines, " ====> DATA ARE UNSAVED")) << tail(log);
  EXPECT_FALSE(hasLine(lines, " WRITING COMPLETED"));
  EXPECT_EQ(fileNames(dir), sorted({"big.txt", "fifo"}));
}

// A file this run did not write is never
// removed. Run 1 opens X.txt as its new Si-Sh output; while it is open,
// another writer writes X.txt whole (a second run of the program that ends
// with status 0, or a copy made over the name); then run 1 is killed, or
// ends with its own write failed. X.txt keeps the other writer's bytes.
TEST(OutputSafety, AnotherWritersFileIsNeverRemoved) {
  struct Case {
    const char* name;
    bool secondRun;  // else a copy of another file over the name
    bool killed;     // else run 1's write fails under a file-size limit
  };
  for (const Case& c : {Case{"second run, killed", true, true},
                        Case{"second run, failed write", true, false},
                        Case{"copy, killed", false, true},
                        Case{"copy, failed write", false, false}}) {
    SCOPED_TRACE(c.name);
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/big.txt", catalogue(700));
    copyTestData(dir, "catalogue/fpfit3.txt");
    ChildOptions o = childIn(dir);
    if (!c.killed) o.fileLimit = kLimit;
    ChildProcess first(kExe, o);
    ASSERT_TRUE(first.started());
    first.send("\n1000\n1000\nbig.txt\n7\ny\n13\nX.txt\n");
    ASSERT_TRUE(waitUntil(
        [&] { return readFileBytes(o.log).find("opened : T") != std::string::npos; }, kSeconds))
        << tail(readFileBytes(o.log));
    if (c.secondRun) {
      const Outcome second = run(dir, "\n1000\n1000\nfpfit3.txt\n1200\n1000\nX.txt\n\n99\n9999\n");
      ASSERT_EQ(second.status, 0) << tail(second.log);
    } else {
      writeFileBytes(dir + "/X.txt", "another file, copied over the name\n");
    }
    const std::string theirs = readFileBytes(dir + "/X.txt");
    ASSERT_FALSE(theirs.empty());
    if (c.killed) {
      first.signal(SIGTERM);
      ASSERT_TRUE(first.wait(kSeconds));
      EXPECT_EQ(first.endSignal(), SIGTERM);
    } else {
      // The map writes its Si-Sh records, too many for the limit; closing
      // the Si-Sh file (23) reports the failed write.
      first.send("2001\n340\nn\n343\nn\n1000\n\nmap.ps\n99\n23\n\n");
      first.endInput();
      ASSERT_TRUE(first.wait(kSeconds));
      const std::string log = readFileBytes(o.log);
      EXPECT_EQ(first.status(), kStatusOutputFailed) << tail(log);
      EXPECT_TRUE(hasLine(splitLines(log), " THE FILE COULD NOT BE WRITTEN")) << tail(log);
    }
    EXPECT_EQ(readFileBytes(dir + "/X.txt"), theirs);
    for (const std::string& f : fileNames(dir))
      EXPECT_EQ(f.find(".mecsel-"), std::string::npos) << f;
  }
}

// An open that fails says why, in the system's
// words, under the name: for an output (a directory, a missing directory, a
// name of 256 bytes, a loop of links, a file the user may not write) and for
// an input (the same, and a file the user may not read). Run as an
// unprivileged user, for whom permissions count.
TEST(OutputSafety, RefusedOpenSaysWhy) {
  struct Refusal {
    std::string name;
    const char* reason;
  };
  const std::string longName = std::string(252, 'n') + ".txt";
  const std::vector<Refusal> common = {
      {"adir", "Is a directory"},
      {"nodir/x.txt", "No such file or directory"},
      {longName, "File name too long"},
      {"loop", "Too many levels of symbolic links"},
  };
  struct Side {
    const char* what;
    std::string start;  // the answers up to the first name
    const char* last;   // the fifth name, a file the user may not open that way
    std::string end;    // the answers after the fifth refusal's pause
  };
  const std::vector<Side> sides = {
      {"output", "\n1000\n1000\nfpfit3.txt\n1200\n1000\n", "ro.txt", "99\n9999\n"},
      {"input", "\n1000\n1000\n", "secret.txt", "99\n9999\n"},
  };
  for (const Side& side : sides) {
    SCOPED_TRACE(side.what);
    const std::string dir = makeTempDir();
    copyTestData(dir, "catalogue/fpfit3.txt");
    ASSERT_EQ(mkdir((dir + "/adir").c_str(), 0755), 0);
    ASSERT_EQ(symlink("loop", (dir + "/loop").c_str()), 0);
    writeFileBytes(dir + "/ro.txt", "read only\n");
    writeFileBytes(dir + "/secret.txt", "not to be read\n");
    ASSERT_EQ(chmod((dir + "/ro.txt").c_str(), 0444), 0);
    ASSERT_EQ(chmod((dir + "/secret.txt").c_str(), 0), 0);
    ASSERT_EQ(chmod((dir + "/fpfit3.txt").c_str(), 0644), 0);
    ASSERT_EQ(chmod(dir.c_str(), 0777), 0);
    std::vector<Refusal> refusals = common;
    refusals.push_back({side.last, "Permission denied"});
    std::string answers = side.start;
    for (const Refusal& f : refusals) answers += f.name + "\n\n";  // the name, the pause
    const Outcome r = run(dir, answers + side.end, 0, true);
    EXPECT_EQ(r.status, 0) << tail(r.log);
    const std::string real = fs::canonical(dir).string();
    int at = 0;
    for (size_t i = 0; i < refusals.size(); ++i) {
      at = expectBlock(r.lines,
                       {" COULD NOT OPEN FILE " + real + "/" + refusals[i].name,
                        std::string("   (") + refusals[i].reason + ")",
                        i + 1 < refusals.size() ? " ===> RETRYING" : " ===> FILE NOT OPENED"},
                       at);
      ASSERT_GE(at, 0) << refusals[i].name << "\n" << tail(r.log);
    }
    EXPECT_EQ(readFileBytes(dir + "/ro.txt"), "read only\n");
    chmod((dir + "/secret.txt").c_str(), 0644);
    EXPECT_EQ(fileNames(dir), sorted({"adir", "fpfit3.txt", "loop", "ro.txt", "secret.txt"}));
  }
}

// A refused write of the settings file says why where it happens: the note
// that another output has the file stands in the warning of the write, not
// under a later question.
TEST(OutputSafety, RefusedSettingsWriteSaysWhyWhereItHappens) {
  const std::string dir = makeTempDir();
  const Outcome r = run(dir,
                        "\n13\ntracet7_ini.txt\n"  // the Si-Sh output takes the settings file
                        "10\n\n"                   // the plot: default settings, to be written
                        "\n"                       // the pause of the refused write
                        "map.ps\n20\n\n9999\n");
  EXPECT_EQ(r.status, 0) << tail(r.log);
  const int at = expectBlock(
      r.lines, {" FILE tracet7_ini.txt IS ALREADY OPEN FOR ANOTHER OUTPUT:",
                " unit 22, extracted si-sh output", " ===> ONE FILE CANNOT TAKE TWO OUTPUTS",
                " COULD NOT WRITE FILE tracet7_ini.txt", " ===> settings used for this plot only"});
  ASSERT_GE(at, 0) << tail(r.log);
  EXPECT_EQ(countLine(r.lines, " ===> ONE FILE CANNOT TAKE TWO OUTPUTS"), 1);
  EXPECT_LT(at, findLine(r.lines, " OPENING postcript plot FILE"));
}

// The plot is asked for the file that the Si-Sh output has open. It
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

// The Si-Sh output named /dev/stdout while the console goes to a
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

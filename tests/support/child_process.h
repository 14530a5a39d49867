// A program of the build run as a child process that a test drives while it
// runs: its standard input is a pipe the test writes to, its standard output
// and error go to a log file (or its standard output to a pipe the test
// reads), and it may run under a file-size limit or as an unprivileged user.
// Every signal is at its default action in the child (none ignored, none
// blocked), whatever the test process does with them, and it writes no core
// file.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

struct ChildOptions {
  std::string dir;             // working directory
  std::string log;             // standard output and error (created afresh)
  long long fileLimit = 0;     // RLIMIT_FSIZE in bytes (0: none)
  // When the test runs as root: the child runs as user and group 65534, so
  // that permissions apply to it (a copy of the program is made where that
  // user can run it). A normal user runs the child as itself.
  bool unprivileged = false;
  // A file read as the standard input instead of the pipe (e.g. /dev/zero);
  // send() then has nowhere to write.
  std::string input;
  // The standard output goes to a pipe that the test reads (readOutput) and
  // may close (closeOutput); the standard error still goes to the log.
  bool outputPipe = false;
};

// The options of a child that runs in `dir`, with its log in a fresh
// temporary directory of its own.
ChildOptions childIn(const std::string& dir);

class ChildProcess {
 public:
  ChildProcess(const std::string& exe, const ChildOptions& options);
  ~ChildProcess();  // a child still running is killed
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  // Writes to the child's standard input (false when it no longer reads).
  bool send(const std::string& input);
  // Closes the child's standard input: it meets the end of its input.
  void endInput();
  void signal(int sig);
  // With outputPipe: what the child has written to its standard output
  // since the last call, without waiting; and the pipe's end closed, so
  // that the child's next writes there fail.
  std::string readOutput();
  void closeOutput();
  // Waits at most `seconds` for the child to end; false (and the child
  // killed) when it did not.
  bool wait(int seconds);
  // Without waiting: whether the child has ended (its status then kept,
  // as wait keeps it).
  bool ended();
  // Whether the child is blocked reading its standard input (Linux: the
  // system call it waits in, from /proc); false where that cannot be told.
  bool readingInput() const;
  // Whether readingInput can tell at all on this system.
  static bool canTellReading();
  // After wait: the exit status, or -1 when the child did not exit; the
  // signal that ended it, or 0.
  int status() const { return status_; }
  int endSignal() const { return signal_; }
  // After wait: the child's peak resident memory, in KiB.
  long maxRssKiB() const { return maxRss_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int status_ = -1;
  int signal_ = 0;
  long maxRss_ = -1;
  bool reaped_ = false;
  std::string copyDir_;
};

// Polls `ready` every few milliseconds for at most `seconds`; true as soon as
// it holds.
bool waitUntil(const std::function<bool()>& ready, double seconds);

// The uid and gid the unprivileged child runs as (when the test is root).
constexpr unsigned kUnprivilegedId = 65534;

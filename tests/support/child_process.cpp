/*
 * Runs a built program as a child process that the test feeds and watches. The constructor
 * prepares every buffer and pipe before fork. The child then redirects its standard descriptors,
 * changes directory, applies limits, drops privileges when asked, resets signal dispositions and
 * the mask, and execs, exiting with 126 on a set-up failure or 127 when exec fails. The parent
 * keeps the write end of the input pipe and a non-blocking read end of the output pipe. wait and
 * ended reap the child at most once, recording its status, signal and peak memory. The destructor
 * closes both pipes, kills and reaps any unreaped child, and removes the program copy.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/support/console_capture.h"

namespace {

// A copy of `exe` that user 65534 may run, in a fresh directory of its own.
std::string unprivilegedCopy(const std::string& exe, std::string& copyDir) {
  copyDir = makeTempDir();
  // An empty path makes the constructor return without starting a child.
  if (copyDir.empty()) return std::string();
  const std::string copy = copyDir + "/" + std::filesystem::path(exe).filename().string();
  std::error_code ec;
  std::filesystem::copy_file(exe, copy, ec);
  if (ec) return std::string();
  // Mode 0755 on both the directory and the copy lets user 65534 enter the directory and execute
  // the program.
  chmod(copy.c_str(), 0755);
  chmod(copyDir.c_str(), 0755);
  return copy;
}

}  // namespace

ChildOptions childIn(const std::string& dir) {
  ChildOptions o;
  o.dir = dir;
  o.log = makeTempDir() + "/log";
  return o;
}

ChildProcess::ChildProcess(const std::string& exe, const ChildOptions& o) {
  // Only a root test drops privileges; any other user runs the child as itself.
  const bool drop = o.unprivileged && geteuid() == 0;
  std::string program = exe;
  if (drop) program = unprivilegedCopy(exe, copyDir_);
  if (program.empty()) return;
  int pipefd[2];
  // With O_CLOEXEC, the child's inherited copies of the pipe ends close at exec. Otherwise a write
  // end still open in the child would keep its standard input from ever reaching end of file.
  if (pipe2(pipefd, O_CLOEXEC) != 0) return;
  int outfd[2] = {-1, -1};
  if (o.outputPipe && pipe2(outfd, O_CLOEXEC) != 0) {
    close(pipefd[0]);
    close(pipefd[1]);
    return;
  }
  // Everything the child needs is ready before the fork: between the fork
  // and the exec it only makes system calls.
  std::vector<char> path(program.begin(), program.end());
  path.push_back('\0');
  char* const argv[] = {path.data(), nullptr};
  const pid_t pid = fork();
  if (pid == 0) {
    const int log = open(o.log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = o.input.empty() ? pipefd[0] : open(o.input.c_str(), O_RDONLY);
    const int out = o.outputPipe ? outfd[1] : log;
    // dup2 clears close-on-exec on descriptors 0, 1 and 2, so only these survive the exec.
    // Standard error always goes to the log.
    if (log < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(log, 2) < 0) _exit(126);
    if (chdir(o.dir.c_str()) != 0) _exit(126);
    if (o.fileLimit > 0) {
      struct rlimit r;
      r.rlim_cur = r.rlim_max = static_cast<rlim_t>(o.fileLimit);
      if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(126);
    }
    // Groups are cleared and the gid is set before setuid, because after setuid the process can no
    // longer change them.
    if (drop && (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 ||
                 setuid(kUnprivilegedId) != 0))
      _exit(126);
    struct rlimit noCore {};
    setrlimit(RLIMIT_CORE, &noCore);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    // Ignored dispositions and the blocked mask survive exec, so each signal is reset here rather
    // than inherited from the test process.
    for (int sig = 1; sig < NSIG; ++sig)
      if (sig != SIGKILL && sig != SIGSTOP) sigaction(sig, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execv(argv[0], argv);
    _exit(127);
  }
  // The parent must close the child's ends, or the read end would never see end of file.
  close(pipefd[0]);
  if (outfd[1] >= 0) close(outfd[1]);
  if (pid < 0) {
    close(pipefd[1]);
    if (outfd[0] >= 0) close(outfd[0]);
    return;
  }
  pid_ = pid;
  in_ = pipefd[1];
  out_ = outfd[0];
  // Non-blocking reads let readOutput return what is available without waiting.
  if (out_ >= 0) fcntl(out_, F_SETFL, fcntl(out_, F_GETFL) | O_NONBLOCK);
  // With a file as input, the pipe is unused and is closed at once, so send returns false.
  if (!o.input.empty()) endInput();
}

ChildProcess::~ChildProcess() {
  endInput();
  closeOutput();
  if (pid_ > 0 && !reaped_) {
    // Killing and then reaping with a blocking wait leaves no zombie.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (!copyDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(copyDir_, ec);
  }
}

bool ChildProcess::send(const std::string& input) {
  if (in_ < 0) return false;
  // A child that has ended makes the write fail instead of raising SIGPIPE
  // in the test.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &old);
  size_t done = 0;
  // Partial writes are resumed. After a failed write (EPIPE once the child is gone), the result is
  // false.
  while (done < input.size()) {
    const ssize_t k = write(in_, input.data() + done, input.size() - done);
    if (k <= 0) break;
    done += static_cast<size_t>(k);
  }
  sigaction(SIGPIPE, &old, nullptr);
  return done == input.size();
}

void ChildProcess::endInput() {
  if (in_ >= 0) close(in_);
  in_ = -1;
}

std::string ChildProcess::readOutput() {
  std::string got;
  char buf[65536];
  ssize_t n;
  while (out_ >= 0 && (n = read(out_, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  return got;
}

void ChildProcess::closeOutput() {
  if (out_ >= 0) close(out_);
  out_ = -1;
}

void ChildProcess::signal(int sig) {
  if (pid_ > 0 && !reaped_) kill(pid_, sig);
}

bool ChildProcess::wait(int seconds) {
  if (pid_ <= 0) return false;
  if (reaped_) return true;
  int st = 0;
  struct rusage ru {};
  const bool ended = waitUntil(
      [&] { return wait4(pid_, &st, WNOHANG, &ru) == pid_; }, seconds);
  if (!ended) {
    kill(pid_, SIGKILL);
    wait4(pid_, &st, 0, &ru);
  }
  reaped_ = true;
  maxRss_ = ru.ru_maxrss;
  // A child ended by a signal gets status -1.
  status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  signal_ = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
  return ended;
}

bool ChildProcess::ended() {
  if (pid_ <= 0) return false;
  if (reaped_) return true;
  int st = 0;
  struct rusage ru {};
  if (wait4(pid_, &st, WNOHANG, &ru) != pid_) return false;
  reaped_ = true;
  maxRss_ = ru.ru_maxrss;
  status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  signal_ = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
  return true;
}

namespace {

// The system call a process waits in and its first argument, from
// /proc/<pid>/syscall ("0 0x0 ..." is read(0, ...) on Linux x86-64 and
// arm64 alike: read is call 0 on x86-64, 63 on arm64).
bool waitsReadingFd0(pid_t pid) {
  std::FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/syscall").c_str(), "r");
  if (!f) return false;
  char call[32] = {0}, arg[32] = {0};
  const int n = std::fscanf(f, "%31s %31s", call, arg);
  std::fclose(f);
  // The first argument must be 0x0, meaning file descriptor 0.
  if (n != 2 || std::string(arg) != "0x0") return false;
#if defined(__aarch64__)
  return std::string(call) == "63";
#else
  return std::string(call) == "0";
#endif
}

}  // namespace

bool ChildProcess::readingInput() const {
  if (pid_ <= 0 || reaped_) return false;
  return waitsReadingFd0(pid_);
}

bool ChildProcess::canTellReading() {
  std::FILE* f = std::fopen("/proc/self/syscall", "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool waitUntil(const std::function<bool()>& ready, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    if (ready()) return true;
    // ready is tried before the deadline check, so even with 0 seconds it is tried once.
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

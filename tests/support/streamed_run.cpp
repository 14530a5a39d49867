#include "tests/support/streamed_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace {

// Sends the pieces to `fd` and closes it; stops early when the program no
// longer reads (its end of the pipe closed).
void feed(int fd, const std::vector<InputPiece>& input) {
  for (const InputPiece& piece : input) {
    for (size_t k = 0; k < piece.times; ++k) {
      const char* p = piece.text.data();
      size_t n = piece.text.size();
      while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
          ::close(fd);
          return;
        }
        p += w;
        n -= static_cast<size_t>(w);
      }
    }
  }
  ::close(fd);
}

// Starts `exe` in `dir` on the standard input `inFd` (closed here), output
// to dir/.stdout; `feedFd` >= 0 is the writing end of a pipe fed with `input`.
StreamedRun run(const std::string& exe, const std::string& dir, int inFd, int feedFd,
                const std::vector<InputPiece>& input, int seconds) {
  StreamedRun r;
  const std::string out = dir + "/.stdout";
  const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // A write to a pipe that the program closed must not end the test.
  struct sigaction ignore = {}, old = {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &old);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    if (::chdir(dir.c_str()) != 0 || ::dup2(inFd, 0) < 0 || ::dup2(outFd, 1) < 0 ||
        ::dup2(outFd, 2) < 0)
      ::_exit(127);
    ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(inFd);
  ::close(outFd);
  std::thread feeder;
  if (feedFd >= 0) {
    if (pid > 0)
      feeder = std::thread(feed, feedFd, std::cref(input));
    else
      ::close(feedFd);
  }
  if (pid > 0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int st = 0;
    struct rusage ru = {};
    for (;;) {
      const pid_t w = ::wait4(pid, &st, WNOHANG, &ru);
      if (w == pid) break;
      if (w < 0 && errno != EINTR) break;
      if (std::chrono::steady_clock::now() >= until) {
        ::kill(pid, SIGKILL);
        r.killed = true;
        while (::wait4(pid, &st, 0, &ru) < 0 && errno == EINTR) {
        }
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (WIFEXITED(st)) r.run.status = WEXITSTATUS(st);
    r.maxRssKiB = ru.ru_maxrss;
  }
  if (feeder.joinable()) feeder.join();
  ::sigaction(SIGPIPE, &old, nullptr);
  r.run.output = readFileBytes(out);
  return r;
}

}  // namespace

StreamedRun runProgramPiped(const std::string& exe, const std::string& dir,
                            const std::vector<InputPiece>& input, int seconds) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return StreamedRun();
  return run(exe, dir, fds[0], fds[1], input, seconds);
}

StreamedRun runProgramFrom(const std::string& exe, const std::string& dir,
                           const std::string& inputPath, int seconds) {
  const int fd = ::open(inputPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return StreamedRun();
  return run(exe, dir, fd, -1, {}, seconds);
}

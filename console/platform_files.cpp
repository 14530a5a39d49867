// The file system under the output files, asked of Linux.
#include "console/platform_files.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Links followed before a name counts as a loop (the kernel's own bound).
constexpr int kMaxLinks = 40;

// The files to remove when a signal ends the run: fixed storage, so that the
// signal handler reads it without taking locks or memory.
constexpr int kListed = 64;
struct Listed {
  volatile sig_atomic_t live;
  char name[PATH_MAX];
};
Listed g_listed[kListed];

// The signals whose default action ends the process and that come from
// outside the program's own instructions (another process, the terminal, a
// timer, a limit): held back while the list and the file system change
// together. The real-time signals are added at run time.
const int kEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM,
    SIGPROF, SIGPOLL, SIGXCPU,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};
// The faults, raised by the program's own instructions (or abort): never
// held back, but they too remove the temporaries before the process ends.
const int kFaultSignals[] = {SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE, SIGSEGV, SIGSYS};

// The signals of kEndingSignals and the real-time ones.
const sigset_t& endingSignals() {
  static const sigset_t set = [] {
    sigset_t s;
    sigemptyset(&s);
    for (int sig : kEndingSignals) sigaddset(&s, sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigaddset(&s, sig);
    return s;
  }();
  return set;
}

std::string errorText(int e) { return std::strerror(e); }

// Holds the ending signals back while the list and the file system are
// changed together (a file made but not yet listed, or renamed but still
// listed).
class SignalsHeld {
 public:
  SignalsHeld() { sigprocmask(SIG_BLOCK, &endingSignals(), &old_); }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

Listed* freeSlot(const std::string& name) {
  if (name.size() >= sizeof(Listed::name)) return nullptr;
  for (Listed& l : g_listed)
    if (!l.live) return &l;
  return nullptr;
}

void list(Listed* slot, const std::string& name) {
  std::memcpy(slot->name, name.c_str(), name.size() + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  slot->live = 1;
}

void unlist(const std::string& name) {
  for (Listed& l : g_listed)
    if (l.live && name == l.name) l.live = 0;
}

extern "C" void removeListedAndEnd(int sig) {
  for (Listed& l : g_listed)
    if (l.live) unlink(l.name);
  struct sigaction dfl;
  std::memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  // Delivered, with the default action, as soon as the handler returns.
  raise(sig);
}

void splitPath(const std::string& p, std::string& dir, std::string& base) {
  const size_t slash = p.rfind('/');
  if (slash == std::string::npos) {
    dir = ".";
    base = p;
  } else {
    dir = slash == 0 ? std::string("/") : p.substr(0, slash);
    base = p.substr(slash + 1);
  }
}

std::string joinPath(const std::string& dir, const std::string& base) {
  return dir == "/" ? "/" + base : dir + "/" + base;
}

// The directory of this process's descriptors, as realpath gives it.
bool isOwnDescriptorDir(const std::string& dir) {
  return dir == "/proc/self/fd" || dir == "/proc/" + std::to_string(getpid()) + "/fd";
}

bool descriptorNumber(const std::string& base, int& fd) {
  if (base.empty() || base.size() > 9) return false;
  fd = 0;
  for (char c : base) {
    if (c < '0' || c > '9') return false;
    fd = fd * 10 + (c - '0');
  }
  return true;
}

bool readLink(const std::string& path, std::string& target) {
  std::vector<char> buf(PATH_MAX + 1);
  const ssize_t n = readlink(path.c_str(), buf.data(), buf.size());
  if (n < 0 || static_cast<size_t>(n) >= buf.size()) {
    if (n >= 0) errno = ENAMETOOLONG;
    return false;
  }
  target.assign(buf.data(), static_cast<size_t>(n));
  if (target.empty()) errno = ENOENT;
  return !target.empty();
}

// The permissions of a new file: those that open(2) gives with 0666.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

long nameMaxOf(const std::string& dir) {
  const long n = pathconf(dir.c_str(), _PC_NAME_MAX);
  return n > 0 ? n : 255;
}

}  // namespace

bool platformResolveOutput(const std::string& name, PlatformOutputTarget& target,
                           std::string& why) {
  std::string p = name;
  for (int level = 0; level <= kMaxLinks; ++level) {
    std::string dir, base;
    splitPath(p, dir, base);
    if (base.empty() || base == "." || base == "..") {
      why = errorText(EISDIR);
      return false;
    }
    char real[PATH_MAX];
    if (!realpath(dir.c_str(), real)) {
      why = errorText(errno);
      return false;
    }
    const std::string rdir = real;
    int fd = -1;
    if (isOwnDescriptorDir(rdir) && descriptorNumber(base, fd)) {
      const int flags = fcntl(fd, F_GETFL);
      if (flags == -1 || (flags & O_ACCMODE) == O_RDONLY) {
        why = errorText(EBADF);
        return false;
      }
      target.kind = PlatformOutputTarget::Kind::Descriptor;
      target.descriptor = fd;
      target.path = joinPath(rdir, base);
      return true;
    }
    const std::string full = joinPath(rdir, base);
    struct stat st;
    if (lstat(full.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        why = errorText(errno);
        return false;
      }
      target.kind = PlatformOutputTarget::Kind::New;
      target.path = full;
      return true;
    }
    if (S_ISLNK(st.st_mode)) {
      std::string link;
      if (!readLink(full, link)) {
        why = errorText(errno);
        return false;
      }
      p = link[0] == '/' ? link : joinPath(rdir, link);
      continue;
    }
    if (S_ISDIR(st.st_mode)) {
      why = errorText(EISDIR);
      return false;
    }
    target.kind = S_ISREG(st.st_mode) ? PlatformOutputTarget::Kind::Regular
                                      : PlatformOutputTarget::Kind::Special;
    target.path = full;
    target.device = st.st_dev;
    target.inode = st.st_ino;
    return true;
  }
  why = errorText(ELOOP);
  return false;
}

bool platformFileIdentity(const std::string& path, unsigned long long& device,
                          unsigned long long& inode) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  device = st.st_dev;
  inode = st.st_ino;
  return true;
}

bool platformIsConsoleFile(unsigned long long device, unsigned long long inode) {
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == device &&
        st.st_ino == inode)
      return true;
  }
  return false;
}

bool platformMayWrite(const std::string& path, std::string& why) {
  if (access(path.c_str(), W_OK) == 0) return true;
  why = errorText(errno);
  return false;
}

bool platformMayRead(const std::string& path, std::string& why) {
  // Without waiting for a writer (a FIFO) and without taking a terminal.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = errorText(errno);
    return false;
  }
  struct stat st;
  const bool dir = fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
  close(fd);
  if (dir) why = errorText(EISDIR);
  return !dir;
}

std::string platformStandardInputError() {
  const int err = errno;
  if (!std::ferror(stdin) || err == 0) return std::string();
  return std::strerror(err);
}

std::string platformDirectoryOf(const std::string& path) {
  std::string dir, base;
  splitPath(path, dir, base);
  return dir;
}

std::string platformTemporaryTemplate(const std::string& dir, const std::string& base,
                                      size_t nameMax) {
  static const char kTail[] = ".mecsel-XXXXXX";
  const size_t fixed = 1 + sizeof kTail - 1;
  size_t keep = nameMax > fixed ? nameMax - fixed : 0;
  if (keep >= base.size()) {
    keep = base.size();
  } else {
    // Not inside a character of several bytes (UTF-8).
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  }
  return joinPath(dir, "." + base.substr(0, keep) + kTail);
}

int platformMakeTemporary(const std::string& target, bool exists, std::string& tmp,
                          std::string& why) {
  struct stat st {};
  if (exists && stat(target.c_str(), &st) != 0) {
    why = errorText(errno);
    return -1;
  }
  std::string dir, base;
  splitPath(target, dir, base);
  const std::string tmpl =
      platformTemporaryTemplate(dir, base, static_cast<size_t>(nameMaxOf(dir)));
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  SignalsHeld held;
  Listed* slot = freeSlot(tmpl);
  if (!slot) {
    why = errorText(tmpl.size() >= sizeof(Listed::name) ? ENAMETOOLONG : EMFILE);
    return -1;
  }
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    why = errorText(errno);
    return -1;
  }
  list(slot, name.data());
  if (exists) {
    if (fchmod(fd, st.st_mode & 07777) != 0) { /* the temporary keeps its own mode */ }
    if (fchown(fd, st.st_uid, st.st_gid) != 0) { /* owned by the user who writes it */ }
  } else if (fchmod(fd, newFileMode()) != 0) {
    /* the temporary keeps its own mode */
  }
  tmp = name.data();
  return fd;
}

bool platformReplace(const std::string& tmp, const std::string& target) {
  SignalsHeld held;
  if (rename(tmp.c_str(), target.c_str()) != 0) return false;
  unlist(tmp);
  return true;
}

void platformRemove(const std::string& tmp) {
  SignalsHeld held;
  unlink(tmp.c_str());
  unlist(tmp);
}

int platformOpenSpecial(const std::string& path, std::string& why) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) why = errorText(errno);
  return fd;
}

int platformDuplicate(int fd, std::string& why) {
  const int d = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (d < 0) why = errorText(errno);
  return d;
}

int platformOpenAppend(const std::string& path, std::string& why) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) why = errorText(errno);
  return fd;
}

bool platformWriteAll(int fd, const char* p, size_t n, long long& budget) {
  while (n > 0) {
    size_t chunk = n;
    if (budget >= 0 && static_cast<unsigned long long>(budget) < chunk) {
      chunk = static_cast<size_t>(budget);
      if (chunk == 0) {
        errno = ENOSPC;
        return false;
      }
    }
    const ssize_t k = write(fd, p, chunk);
    if (k < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (budget >= 0) budget -= k;
    p += k;
    n -= static_cast<size_t>(k);
  }
  return true;
}

bool platformClose(int fd) { return close(fd) == 0; }

void platformFilesStartUp() {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &sa, nullptr);
  sigaction(SIGPIPE, &sa, nullptr);

  sa.sa_handler = removeListedAndEnd;
  sa.sa_mask = endingSignals();
  const auto install = [&sa](int sig) {
    struct sigaction old;
    // A signal ignored from the start (nohup) stays ignored; a handler of
    // the runtime (a sanitizer's report of a fault) is kept.
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) return;
    sigaction(sig, &sa, nullptr);
  };
  for (int sig : kEndingSignals) install(sig);
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) install(sig);
  for (int sig : kFaultSignals) install(sig);
}

#include "tests/support/console_capture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <gtest/gtest.h>

#include "console/iocom.h"
#include "console/unitio.h"
#include "console/unitio_testing.h"

int ConsoleCapture::alive_ = 0;

ConsoleCapture::ConsoleCapture(const std::string& input) : in_(input) {
  if (alive_ > 0)
    ADD_FAILURE() << "a console capture inside another: use the one alive (ConsoleTest::quietly)";
  ++alive_;
  iocom = Iocom();
  unitResetOutputFailed();
  consoleSetStreams(&in_, &out_);
}

ConsoleCapture::~ConsoleCapture() {
  end();
  --alive_;
}

void ConsoleCapture::end() {
  unitCloseAll();
  consoleSetStreams(nullptr, nullptr);
  iocom = Iocom();
}

void ConsoleCapture::restart(const std::string& input) {
  end();
  in_.clear();
  in_.str(input);
  out_.clear();
  out_.str("");
  unitResetOutputFailed();
  consoleSetStreams(&in_, &out_);
}

void ConsoleCapture::feed(const std::string& more) {
  std::string rest;
  std::getline(in_, rest, '\0');
  in_.clear();
  in_.str(rest + more);
}

std::vector<std::string> ConsoleCapture::lines() const { return splitLines(out_.str()); }

int findLine(const std::vector<std::string>& lines, const std::string& line, int from) {
  for (int i = std::max(from, 0); i < static_cast<int>(lines.size()); ++i)
    if (lines[i] == line) return i;
  return -1;
}

bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
  return findLine(lines, line) >= 0;
}

int countLine(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

::testing::AssertionResult hasLines(const std::vector<std::string>& lines,
                                    const std::vector<std::string>& want) {
  for (const std::string& w : want)
    if (!hasLine(lines, w)) return ::testing::AssertionFailure() << "missing line [" << w << "]";
  return ::testing::AssertionSuccess();
}

int expectBlock(const std::vector<std::string>& lines, const std::vector<std::string>& block,
                int from) {
  const int at = findLine(lines, block.at(0), from);
  EXPECT_GE(at, 0) << "missing: [" << block.front() << "]";
  if (at < 0) return -1;
  for (size_t k = 1; k < block.size(); ++k) {
    const size_t i = static_cast<size_t>(at) + k;
    EXPECT_TRUE(i < lines.size() && lines[i] == block[k])
        << "line " << k << " of the block after [" << block.front() << "]: expected [" << block[k]
        << "], got [" << (i < lines.size() ? lines[i] : std::string("end of output")) << "]";
  }
  return at;
}

int countOf(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

std::vector<std::string> splitAt(const std::string& s, char sep) {
  std::vector<std::string> v;
  size_t p = 0;
  while (p < s.size()) {
    size_t q = s.find(sep, p);
    if (q == std::string::npos) q = s.size();
    v.push_back(s.substr(p, q - p));
    p = q + 1;
  }
  return v;
}

std::vector<std::string> splitLines(const std::string& s) { return splitAt(s, '\n'); }

std::vector<std::string> fileLines(const std::string& path) {
  return splitLines(readFileBytes(path));
}

std::vector<std::string> fileNames(const std::string& dir) {
  std::vector<std::string> v;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    v.push_back(e.path().filename().string());
  return sorted(v);
}

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

std::string readFileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return std::string();
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

namespace {

// Removes a directory and all below it. A test may have left a directory
// read-only: the owner gets every right back on the directories first, so
// that their entries can go.
void removeTree(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec, ignored;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->symlink_status(ignored).type() == fs::file_type::directory)
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(dir, ignored);
}

// The temporary directories made during a test, removed when it ends. With
// MECSEL_KEEP_TEMP set, those of a failed test are kept and named. A death
// test's child process never sees its test end: what it made itself is
// removed when it exits.
class TempDirRemoval : public ::testing::EmptyTestEventListener {
 public:
  void add(const std::string& dir) { made_.push_back(Made{dir, getpid()}); }
  void OnTestEnd(const ::testing::TestInfo& test) override {
    const bool keep = test.result()->Failed() && std::getenv("MECSEL_KEEP_TEMP") != nullptr;
    for (const Made& m : made_) {
      if (keep)
        std::cerr << "kept " << m.dir << "\n";
      else
        removeTree(m.dir);
    }
    made_.clear();
  }
  // Removes what this process made (a forked child also holds what its
  // parent made before the fork, which stays).
  void removeOwn() {
    for (const Made& m : made_)
      if (m.pid == getpid()) removeTree(m.dir);
    made_.clear();
  }

 private:
  struct Made {
    std::string dir;
    pid_t pid;
  };
  std::vector<Made> made_;
};

TempDirRemoval& tempDirRemoval() {
  static TempDirRemoval* const removal = [] {
    auto* r = new TempDirRemoval;
    ::testing::UnitTest::GetInstance()->listeners().Append(r);  // which then owns it
    std::atexit([] { tempDirRemoval().removeOwn(); });
    return r;
  }();
  return *removal;
}

}  // namespace

std::string makeTempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/mecsel-test-XXXXXX";
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  char* d = mkdtemp(buf.data());
  if (d == nullptr) return std::string();
  // Only a directory made while a test runs has an end to be removed at.
  if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
    tempDirRemoval().add(d);
  return std::string(d);
}

std::vector<std::string> ProgramRun::lines() const { return splitLines(output); }

void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string buildPath(const std::string& rel) {
#ifdef MECSEL_BINARY_DIR
  return std::string(MECSEL_BINARY_DIR) + "/" + rel;
#else
  return rel;
#endif
}

namespace {

// With MECSEL_RECORD_RUNS naming a directory, each program run is kept there
// before it starts (its directory with the answers and input files, and how
// it was started), so that tests/tools/answer_diff.sh can replay the runs of
// the suite with two builds and compare what they write.
void recordRun(const std::string& exe, const std::string& dir, const std::string& limit,
               const std::string& timeout) {
  const char* root = std::getenv("MECSEL_RECORD_RUNS");
  if (root == nullptr || *root == '\0') return;
  namespace fs = std::filesystem;
  static int serial = 0;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "run";
  for (char& c : name)
    if (c == '/') c = '_';
  const fs::path rec = fs::path(root) / (name + "." + std::to_string(getpid()) + "." +
                                         std::to_string(++serial));
  std::error_code ec;
  fs::create_directories(rec, ec);
  fs::copy(dir, rec / "files", fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
  std::string rel = exe;
  const std::string build = buildPath("");
  if (rel.compare(0, build.size(), build) == 0) rel = rel.substr(build.size());
  std::ofstream(rec / "run") << "dir=" << dir << "\nexe=" << rel << "\nlimit=" << limit
                             << "\ntimeout=" << timeout << "\n";
}

}  // namespace

ProgramRun runProgram(const std::string& exe, const std::string& dir, const std::string& input,
                      const RunLimits& limits) {
  ProgramRun r;
  const std::string in = dir + "/.stdin";
  const std::string out = dir + "/.stdout";
  writeFileBytes(in, input);
  // A file size limit makes writes beyond it fail as on a full disk (the
  // program ignores the signal the limit raises, so the write returns an
  // error); a time limit kills the program and caps its output at 64 MiB.
  std::string limit;
  if (limits.fileKiB > 0)
    limit = "ulimit -f " + std::to_string(limits.fileKiB) + "; ";
  else if (limits.seconds > 0)
    limit = "ulimit -f 65536; ";
  const std::string timeout =
      limits.seconds > 0 ? "timeout -s KILL " + std::to_string(limits.seconds) + " " : "";
  const std::string cmd = "cd '" + dir + "' && (" + limit + "exec " + timeout + "'" + exe +
                          "') < '" + in + "' > '" + out + "' 2>&1";
  recordRun(exe, dir, limit, timeout);
  int st = std::system(cmd.c_str());
  if (st != -1 && WIFEXITED(st)) r.status = WEXITSTATUS(st);
  r.output = readFileBytes(out);
  return r;
}

void copyTestData(const std::string& dir, const std::string& rel) {
  const size_t slash = rel.rfind('/');
  const std::string name = slash == std::string::npos ? rel : rel.substr(slash + 1);
  writeFileBytes(dir + "/" + name, readFileBytes(std::string(MECSEL_TEST_DATA) + "/" + rel));
}

ScratchDir::ScratchDir() {
  char buf[4096];
  old_ = getcwd(buf, sizeof buf) ? buf : "/";
  dir_ = makeTempDir();
  entered_ = !dir_.empty() && chdir(dir_.c_str()) == 0;
}

ScratchDir::~ScratchDir() {
  if (chdir(old_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << old_;
}

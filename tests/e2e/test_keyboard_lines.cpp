// Answer lines of the keyboard are bounded as file lines are: a line longer
// than kUnitLineMax is refused with a message (no RETURN pause), the prompt
// asks its question again and the next answer works; memory stays bounded
// whatever arrives, even an input that never ends.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/console_capture.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kExe = buildPath("program/mecsel");
const std::string kRefused =
    " LINE OF MORE THAN 65536 CHARACTERS ON THE KEYBOARD ==> LINE REFUSED";

struct FedRun {
  bool ended = false;  // ended by itself within the time allowed
  int status = -1;
  long maxRssKiB = -1;
  std::string output;
  Lines lines() const { return splitLines(output); }
};

// Runs the program with its standard input fed by `feed` (then closed), or
// read from `inputFile`; the program is killed after `seconds`.
FedRun runFed(const std::function<void(ChildProcess&)>& feed, int seconds,
           const std::string& inputFile = "") {
  ChildOptions o;
  o.dir = makeTempDir();
  o.log = o.dir + "/.console";
  o.input = inputFile;
  ChildProcess child(kExe, o);
  EXPECT_TRUE(child.started());
  if (feed) feed(child);
  child.endInput();
  FedRun r;
  r.ended = child.wait(seconds);
  r.status = child.status();
  r.maxRssKiB = child.maxRssKiB();
  r.output = readFileBytes(o.log);
  return r;
}

// `times` blocks of `bytes` each, written as the program reads them.
void sendRepeated(ChildProcess& c, const std::string& bytes, int times) {
  for (int k = 0; k < times; ++k)
    if (!c.send(bytes)) return;
}

// Peak memory allowed to a run whatever its input: the program itself takes
// a few megabytes (tens under the sanitizers), far below the input lengths
// used here (10 MiB on one line, 100 MB without any line end).
long memoryBoundKiB() {
  static const long base = [] {
    const FedRun r = runFed([](ChildProcess& c) { c.send("\n9999\n"); }, 60);
    EXPECT_EQ(r.status, 0);
    return r.maxRssKiB;
  }();
  return base + 32 * 1024;
}

std::string tail(const std::string& s) { return s.substr(s.size() > 3000 ? s.size() - 3000 : 0); }

struct Case {
  const char* name;
  const char* before;    // answers before the long line (after the start pause)
  const char* question;  // the question the long line answers
  const char* after;     // the next answer, then the run's end
  const char* echo;      // the echo of that answer
};

const Case kCases[] = {
    {"MainMenu", "", " Enter your choice", "9999\n", " New value =          9999"},
    {"MenuWithDefault", "1000\n", " Enter your choice", "99\n9999\n",
     " New value =            99"},
    {"YesNo", "7\n", " write extracted data to si-sh file ?", "y\n9999\n", " New value =  Yes"},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeyboardLongLine : public ::testing::TestWithParam<Case> {};

// Ten mebibytes on one line: refused, asked again, and the next answer is
// taken.
TEST_P(KeyboardLongLine, IsRefusedAndTheNextAnswerWorks) {
  const Case& c = GetParam();
  const FedRun r = runFed(
      [&c](ChildProcess& p) {
        p.send(std::string("\n") + c.before);
        sendRepeated(p, std::string(1 << 20, 'x'), 10);
        p.send(std::string("\n") + c.after);
      },
      120);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.status, 0) << tail(r.output);
  const Lines l = r.lines();
  EXPECT_EQ(countLine(l, kRefused), 1) << tail(r.output);
  const int refused = findLine(l, kRefused);
  ASSERT_GE(refused, 1);
  // Refused right after the question (and its default lines), which is
  // asked again and answered.
  int asked = -1;
  for (int i = refused - 1; i >= 0 && i >= refused - 4 && asked < 0; --i)
    if (l[i] == c.question) asked = i;
  EXPECT_GE(asked, 0) << tail(r.output);
  const int again = findLine(l, c.question, refused);
  ASSERT_GT(again, refused);
  EXPECT_GE(findLine(l, c.echo, again), 0);
  // No RETURN pause is added by the refusal.
  EXPECT_EQ(findLine(l, " ===> HIT RETURN TO CONTINUE", refused), -1);
  EXPECT_LT(r.maxRssKiB, memoryBoundKiB());
}

INSTANTIATE_TEST_SUITE_P(Prompts, KeyboardLongLine, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// 100 MB without a line end, then the end of the input: the line is refused
// as it arrives, and the run ends in order at the end of the input.
TEST(KeyboardEndlessLine, PipeEndsTheRunInOrderWithBoundedMemory) {
  const FedRun r = runFed(
      [](ChildProcess& p) {
        p.send("\n");
        sendRepeated(p, std::string(1 << 20, '\0'), 100);
      },
      180);
  ASSERT_TRUE(r.ended);
  EXPECT_EQ(r.status, 1);
  const Lines l = r.lines();
  EXPECT_EQ(countLine(l, kRefused), 1) << tail(r.output);
  const int refused = findLine(l, kRefused);
  EXPECT_GE(findLine(l, " Enter your choice", refused), 0);
  EXPECT_GE(findLine(l, " END OF INPUT ON THE KEYBOARD ==> STOPPING EXECUTION", refused), 0);
  EXPECT_LT(r.maxRssKiB, memoryBoundKiB());
}

// An input that never ends: the program keeps reading (it is still running
// when stopped) and its memory stays bounded.
TEST(KeyboardEndlessLine, DevZeroKeepsMemoryBounded) {
  struct stat st;
  if (stat("/dev/zero", &st) != 0) GTEST_SKIP() << "no /dev/zero";
  const FedRun r = runFed(nullptr, 5, "/dev/zero");
  EXPECT_FALSE(r.ended);
  EXPECT_LT(r.maxRssKiB, memoryBoundKiB());
  EXPECT_LT(r.output.size(), 100000u);
}

}  // namespace

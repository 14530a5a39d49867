/*
 * Tests the file registry held in the shared fiocom state. initfio declares how many input and
 * output slots there are and prints a status listing of every slot. opefin and opefou connect a
 * slot's name to its unit, and clofin and clofou close it again, each printing a report. Since
 * fiocom outlives a test, every test calls initfio before using slots. The death tests check exit
 * code 2 and the error box printed when a count is too large or a given input file is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "console/iocom.h"
#include "console/registry.h"
#include "console/unitio.h"
#include "tests/console/files_fixture.h"
#include "tests/support/console_capture.h"

namespace {

// The rule line of every listing is a space and 43 dashes; kBlank40 is an empty 40-column field,
// the width to which explanations and file names are padded.
const std::string kRule = " " + std::string(43, '-');
const std::string kBlank40(40, ' ');

// The six lines a slot shows in the listing; the defaults are those of a fresh slot: blank
// explanation, blank name, not opened ('F').
std::vector<std::string> slotBlock(int index, int unit, const std::string& expl = kBlank40,
                                   const std::string& name = kBlank40, char open = 'F') {
  return {" FILE INDEX   =  " + std::to_string(index), "  explanation : " + expl,
          "     filename = " + name, std::string("       opened : ") + open,
          "         unit = " + std::to_string(unit), " --------------"};
}

// The status listing after initfio(1, 2): input slot 1 on unit 11, output slots 1 and 2 on units
// 21 and 22. The same listing is expected alone when a slot index is out of range.
std::vector<std::string> startupListing() {
  std::vector<std::string> v = {kRule, "              I/O FILES STATUS              ", kRule,
                                " NUMBER OF  INPUT FILES   =  1", kRule};
  for (auto& s : slotBlock(1, 11)) v.push_back(s);
  v.push_back(kRule);
  v.push_back(" NUMBER OF OUTPUT FILES   =  2");
  v.push_back(kRule);
  for (auto& s : slotBlock(1, 21)) v.push_back(s);
  for (auto& s : slotBlock(2, 22)) v.push_back(s);
  return v;
}

TEST(Registry, StartupDeclarationListsOneInputAndTwoOutputFilesAllClosed) {
  ConsoleCapture cap;
  // fiocom is reset to a default-constructed value so that this test sees the counts set by
  // initfio alone.
  fiocom = Fiocom();
  initfio(1, 2, openmode::kAsk);
  std::vector<std::string> want = {" " + std::string(50, '@'), " @ subroutine initfio    ",
                                   " @" + std::string(49, '='), kRule,
                                   "        INITIALIZING I/O FILES              ", kRule};
  for (auto& s : startupListing()) want.push_back(s);
  EXPECT_EQ(cap.lines(), want);
  EXPECT_EQ(fiocom.nfin, 1);
  EXPECT_EQ(fiocom.nfou, 2);
}

// With no input files declared, input slot 1 is still given unit 11, closed and nameless, but the
// listing shows no input block.
TEST(Registry, NoInputFileStillResetsInputSlotOne) {
  ConsoleCapture cap;
  fiocom.iuinf[1] = 99;
  fiocom.iopin[1] = true;
  fiocom.infnam[1] = "stale";
  initfio(0, 2, openmode::kAsk);
  EXPECT_EQ(fiocom.iuinf[1], 11);
  EXPECT_FALSE(fiocom.iopin[1]);
  EXPECT_EQ(fiocom.infnam[1], "");
  const auto lines = cap.lines();
  EXPECT_TRUE(hasLine(lines, " NUMBER OF  INPUT FILES   =  0"));
  EXPECT_FALSE(hasLine(lines, "         unit = 11"));
  EXPECT_TRUE(hasLine(lines, "         unit = 22"));
}

// The file is named relative to a scratch working directory, so that the
// 40-column name field holds it whole whatever the temporary folder's length.
TEST(Registry, OutputFileOpensWritesClosesAndStaysOnDisk) {
  ScratchDir scratch;
  ASSERT_TRUE(scratch.entered());
  const std::string path = "sish.txt";
  ConsoleCapture cap;
  initfio(1, 2, openmode::kAsk);
  // The name is placed in the slot before opening, and the capture gives no keyboard input, so
  // with kRetry opefou opens that name.
  fiocom.oufnam[2] = path;
  cap.clear();
  ASSERT_TRUE(opefou(2, "extracted si-sh output", openmode::kRetry));
  EXPECT_TRUE(fiocom.iopou[2]);
  EXPECT_EQ(fiocom.oufnam[2], path);
  auto lines = cap.lines();
  EXPECT_EQ(lines[0], kRule);
  EXPECT_EQ(lines[1], " OPENING OUTPUT FILE  2");
  EXPECT_EQ(lines[2], kRule);
  // The 22-character explanation is padded with 18 spaces to the 40-column field.
  EXPECT_TRUE(hasLine(lines, "  explanation : extracted si-sh output                  "));
  EXPECT_TRUE(hasLine(lines, "       opened : T"));
  ASSERT_TRUE(unitWrite(fiocom.iouf[2], "line"));

  cap.clear();
  clofou(2, openmode::kAsk);
  EXPECT_FALSE(fiocom.iopou[2]);
  EXPECT_EQ(readFileBytes(path), "line\n");
  lines = cap.lines();
  // The 8-character name plus 32 spaces fills the 40-column name field before " CLOSED".
  EXPECT_EQ(lines[1], " OUTPUT FILE sish.txt" + std::string(32, ' ') + " CLOSED");
  // The name stays in the slot and is offered again.
  EXPECT_EQ(fiocom.oufnam[2], path);

  cap.clear();
  // Closing a slot already closed only prints a notice between two rules.
  clofou(2, openmode::kAsk);
  lines = cap.lines();
  EXPECT_EQ(lines[0], kRule);
  EXPECT_EQ(lines[1], " OUTPUT FILE sish.txt" + std::string(32, ' ') + " ALREADY CLOSED !");
  EXPECT_EQ(lines[2], kRule);
}

TEST(Registry, InputFileOpensForReading) {
  const std::string dir = makeTempDir();
  const std::string path = dir + "/cat.fpfit";
  writeText(path, "record\n");
  ConsoleCapture cap;
  initfio(1, 2, openmode::kAsk);
  fiocom.infnam[1] = path;
  ASSERT_TRUE(opefin(1, "FPFIT input", openmode::kRetry));
  std::string rec;
  ASSERT_TRUE(unitRead(fiocom.iuinf[1], rec));
  EXPECT_EQ(rec, "record");
  EXPECT_TRUE(hasLine(cap.lines(), " OPENING  INPUT FILE  1"));
  clofin(1, openmode::kAsk);
  EXPECT_FALSE(fiocom.iopin[1]);
  // clofin disconnects the unit itself, not only the slot's open flag.
  EXPECT_FALSE(unitIsConnected(fiocom.iuinf[1]));
}

// A second opefou on an open slot prints a notice and then the whole status listing; the new name
// is never created and the first explanation stays.
TEST(Registry, OpeningAnOpenSlotOnlyReportsIt) {
  const std::string dir = makeTempDir();
  ConsoleCapture cap;
  initfio(1, 2, openmode::kAsk);
  fiocom.oufnam[2] = dir + "/a.txt";
  ASSERT_TRUE(opefou(2, "extracted si-sh output", openmode::kRetry));
  cap.clear();
  fiocom.oufnam[2] = dir + "/b.txt";
  EXPECT_TRUE(opefou(2, "another", openmode::kRetry));
  const auto lines = cap.lines();
  EXPECT_EQ(lines[0], kRule);
  EXPECT_EQ(lines[1], " OUTPUT FILE  2 ALREADY OPENED !");
  EXPECT_EQ(lines[2], kRule);
  EXPECT_EQ(lines[3], kRule);
  EXPECT_EQ(lines[4], "              I/O FILES STATUS              ");
  EXPECT_FALSE(std::filesystem::exists(dir + "/b.txt"));
  EXPECT_EQ(fiocom.oufexpl[2], "extracted si-sh output                  ");
}

// Input index 0, output index 3, and input index 2 when only one input is declared each print the
// startup listing and nothing more; opefin returns false.
TEST(Registry, IndexOutOfRangeOnlyLists) {
  ConsoleCapture cap;
  initfio(1, 2, openmode::kAsk);
  for (int k = 0; k < 3; ++k) {
    cap.clear();
    if (k == 0) clofin(0, openmode::kAsk);
    if (k == 1) clofou(3, openmode::kAsk);
    if (k == 2) {
      EXPECT_FALSE(opefin(2, "x", openmode::kRetry));
    }
    EXPECT_EQ(cap.lines(), startupListing()) << k;
  }
}

// The capture supplies ten empty lines for any prompt; an existing file given as a new output is
// refused, its bytes left unchanged and the slot left closed.
TEST(Registry, NewOutputOverAnExistingGivenNameIsRefusedAndTheSlotStaysClosed) {
  const std::string dir = makeTempDir();
  const std::string path = dir + "/exists.txt";
  writeText(path, "precious\n");
  ConsoleCapture cap(std::string(10, '\n'));
  initfio(1, 2, openmode::kAsk);
  fiocom.oufnam[1] = path;
  EXPECT_FALSE(opefou(1, "FPFIT output", openmode::kRetry));
  EXPECT_FALSE(fiocom.iopou[1]);
  EXPECT_EQ(readFileBytes(path), "precious\n");
  EXPECT_TRUE(hasLine(cap.lines(), " COULD NOT OPEN FILE " + path));
}

// With kAsk the path is read from the keyboard. It is longer than 40 characters, so the listing
// and the close report show its first 40, while the slot and unit 22 hold it whole.
TEST(Registry, LongChosenPathShowsCutButTheFileIsOpenUnderItsFullPath) {
  const std::string dir = makeTempDir() + "/long-directory-name-for-the-registry-test";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/si-sh-output-of-the-map.txt";
  ASSERT_GT(path.size(), 40u);
  ConsoleCapture cap(path + "\n");
  initfio(1, 2, openmode::kAsk);
  ASSERT_TRUE(opefou(2, "extracted si-sh output", openmode::kAsk));
  EXPECT_EQ(fiocom.oufnam[2], path);
  EXPECT_EQ(unitPath(22), path);
  EXPECT_TRUE(hasLine(cap.lines(), "     filename = " + path.substr(0, 40)));
  ASSERT_TRUE(unitWrite(22, "data"));
  cap.clear();
  clofou(2, openmode::kAsk);
  EXPECT_EQ(cap.lines()[1], " OUTPUT FILE " + path.substr(0, 40) + " CLOSED");
  EXPECT_EQ(readFileBytes(path), "data\n");
}

// The regex ends with $, so nothing may follow the box of 36 asterisks: two input files against a
// maximum of one.
TEST(RegistryDeath, TooManyInputFilesEndsTheRunAfterTheCountBox) {
  EXPECT_EXIT(
      {
        DeathConsole con("");
        initfio(2, 2, openmode::kAsk);
      },
      ::testing::ExitedWithCode(2),
      " \\*{36}\n \\*\\*\\*           ERROR              \\*\\*\\*\n \\*{36}\n"
      "     number of  input files   =  2\n max number of  input files   =  1\n \\*{36}\n$");
}

// Three output files against a maximum of two; the box names output files.
TEST(RegistryDeath, TooManyOutputFilesNamesOutputFiles) {
  EXPECT_EXIT(
      {
        DeathConsole con("");
        initfio(1, 3, openmode::kAsk);
      },
      ::testing::ExitedWithCode(2),
      "     number of output files   =  3\n max number of output files   =  2\n");
}

// With kGiven a missing input file is not asked for again: the system's reason and unit 11 are
// printed, then the run stops with code 2.
TEST(RegistryDeath, ModeOneMissingInputFileStops) {
  const std::string dir = makeTempDir();
  EXPECT_EXIT(
      {
        DeathConsole con("\n");
        initfio(1, 2, openmode::kAsk);
        fiocom.infnam[1] = dir + "/nothing.fpfit";
        opefin(1, "FPFIT input", openmode::kGiven);
      },
      ::testing::ExitedWithCode(2),
      "COULD NOT OPEN FILE [^\n]*/nothing.fpfit\n   \\(No such file or directory\\)\n"
      " for unit =   11\n ===> STOPPING EXECUTION\n");
}

}  // namespace

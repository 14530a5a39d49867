// The console kit's file operations as the main menu uses them: the
// command-file menu (5000), the Si-Sh file (13, 23, and 9999 before the
// closing banner).
#include <gtest/gtest.h>

#include "console/cmdfile.h"
#include "console/endbanner.h"
#include "console/iocom.h"
#include "console/lengths.h"
#include "console/opener.h"
#include "console/platform_sys_testing.h"
#include "console/prompts.h"
#include "console/registry.h"
#include "console/unitio.h"
#include "tests/console/files_fixture.h"
#include "tests/support/console_capture.h"

namespace {

std::string g_cmdfname;

// One pass of a main menu reduced to these blocks.
void pass() {
  int32_t command = 0;
  int ierr = 0;
  ininteg1(command, "your choice", ierr);
  if (command == 5000) altsio(15, g_cmdfname, command, openmode::kAsk);
  if (command == 13 && !fiocom.iopou[2]) {
    opefou(2, "extracted si-sh output", openmode::kAsk);
  } else if ((command == 23 || command == 9999) && fiocom.iopou[2]) {
    clofou(2, openmode::kAsk);
  }
  if (command == 9999) {
    maintail("mecsel     ", " 2.4", "2013-03-12");
    stopRun(0);
  }
  if (command == 1000 && fiocom.iopou[2]) unitWrite(fiocom.iouf[2], "si-sh record");
}

// The files are named relative to a scratch working directory, so that the
// registry's 40-column name field shows the Si-Sh file's name whole whatever
// the temporary folder's length.
TEST(SessionDeath, CommandFileQuitClosesTheSiShFileThenPrintsTheBanner) {
  ScratchDir scratch;
  ASSERT_TRUE(scratch.entered());
  const std::string sish = "sish.txt";
  const std::string cmd = "session.cmd";
  // From the file: open the Si-Sh file by name, write a record, quit.
  writeText(cmd, "13\n" + sish + "\n1000\n5000\n5003\n");
  EXPECT_EXIT(
      {
        PlatformFixed fixed;
        fixed.clock.second = 3;
        platformUseFixed(&fixed);
        DeathConsole con("5000\n5001\n" + cmd + "\n");
        initfio(1, 2, openmode::kAsk);
        for (;;) pass();
      },
      ::testing::ExitedWithCode(0),
      "Command file [^\n]*session.cmd closed.*OUTPUT FILE sish.txt +CLOSED"
      ".*@ PROGRAM mecsel.*THAT'S ALL FOLKS");
  EXPECT_EQ(readFileBytes(sish), "si-sh record\n");
}

TEST(Session, CommandFileHandsBackTheKeyboardWithExit5002) {
  const std::string dir = makeTempDir();
  const std::string sish = dir + "/sish.txt";
  const std::string cmd = dir + "/session.cmd";
  writeText(cmd, "13\n" + sish + "\n5000\n5002\n");
  ConsoleCapture cap("5000\n5001\n" + cmd + "\n23\n");
  initfio(1, 2, openmode::kAsk);
  for (int i = 0; i < 4; ++i) pass();  // 5000, 13, 5000 (5002), 23 at the keyboard
  EXPECT_FALSE(iocom.lcmdf);
  EXPECT_FALSE(fiocom.iopou[2]);
  EXPECT_EQ(fiocom.oufnam[2], sish);
  EXPECT_TRUE(hasLine(cap.lines(), " OUTPUT FILE " + textFit(sish, 40) + " CLOSED"));
}

}  // namespace

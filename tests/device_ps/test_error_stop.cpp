// An error stop with the plot open. The run stops at the STOP question of a
// range check (a subplot number outside 1..35) while a page is being drawn:
// the plot being written is dropped, so the old file at its name keeps every
// byte (and Ghostscript still reads it) and a new name is not made; no
// temporary is left; the console says that the plot is not written; the
// status is the error stop's. The Si-Sh file, complete at each record, is
// kept as written.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "console/registry.h"
#include "console/setupmode.h"
#include "console/unitio_testing.h"
#include "plot/plot.h"
#include "tests/device_ps/ps_fixture.h"
#include "tests/support/ghostscript.h"

namespace {

class PsErrorStop : public PsTest {
 protected:
  // A whole plot of one line at `name`, closed by its close command.
  void wholePlot(const std::string& name) {
    cap.feed("\n\n");  // default settings; RETURN to close
    std::string n = name;
    plinit(n, setupmode::kStore);
    line();
    plend();
  }
  static void line() {
    float x[] = {1.0f, 5.0f}, y[] = {1.0f, 5.0f};
    usline(x, y, 2);
  }
};

// The run in the child: the plot opened by its name with the default
// settings, a line drawn; the Si-Sh file opened by its name with a record
// written; then a subplot number out of range, whose STOP question takes its
// default (stop) from the empty answer.
void errorStopWhileDrawing(const std::string& plot, const std::string& sish) {
  std::istringstream in("\n\n");
  iocom = Iocom();
  unitResetOutputFailed();
  consoleSetStreams(&in, &std::cerr);
  std::string name = plot;
  plinit(name, setupmode::kStore);
  float x[] = {2.0f, 6.0f}, y[] = {1.0f, 3.0f};
  usline(x, y, 2);
  initfio(1, 2, openmode::kAsk);
  fiocom.oufnam[2] = sish;
  opefou(2, "extracted si-sh output", openmode::kGiven);
  unitWrite(fiocom.iouf[2], "si-sh record");
  int32_t s = 36;
  ssubplot(s, setupmode::kStore);
}

TEST_F(PsErrorStop, OldPlotFileKeptNewNameNotMadeSiShFileKept) {
  wholePlot("map.ps");
  const std::string old = readFileBytes(dir_ + "/map.ps");
  ASSERT_NE(old.find("%%EOF"), std::string::npos);
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "old file" : "new name");
    const std::string plot = dir_ + (exists ? "/map.ps" : "/new.ps");
    const std::string sish = dir_ + "/sish.txt";
    std::remove(sish.c_str());  // status "new"
    EXPECT_EXIT(errorStopWhileDrawing(plot, sish), ::testing::ExitedWithCode(2),
                " EXECUTION STOPPED AFTER ERROR\n \\*{43}\n"
                " THE PLOT IS NOT WRITTEN: " + plot + "\n" +
                (exists ? " ====> THE OLD FILE IS KEPT\n$" : " ====> NO FILE IS MADE\n$"));
    EXPECT_EQ(readFileBytes(dir_ + "/map.ps"), old);
    EXPECT_EQ(readFileBytes(sish), "si-sh record\n");
    EXPECT_EQ(fileNames(dir_), sorted({"map.ps", "sish.txt", "tracet7_ini.txt"}));
  }
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(dir_ + "/map.ps"));
}

}  // namespace

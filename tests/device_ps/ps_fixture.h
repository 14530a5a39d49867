// Shared set-up of the PostScript driver tests: the driver installed, a
// temporary working directory, console capture, fresh blocks and a plot file
// on the plot file unit.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "console/unitio.h"
#include "console/unitnumbers.h"
#include "device_ps/ps_driver.h"
#include "device_ps/psparams.h"
#include "geometry/angles.h"
#include "plot/device.h"
#include "tests/support/blocks.h"
#include "tests/support/console_test.h"

// A small colour table: 0 white, 1 black, 2 dark red, 3 blue, 8 light grey.
inline void setColourTable(bool colour) {
  plt2blk = Plt2blk();
  for (int i = 0; i <= kMaxColor; ++i) plt2blk.red[i] = plt2blk.green[i] = plt2blk.blue[i] = 0.0f;
  plt2blk.red[0] = plt2blk.green[0] = plt2blk.blue[0] = 100.0f;
  plt2blk.red[2] = 50.0f;
  plt2blk.blue[3] = 100.0f;
  plt2blk.red[8] = plt2blk.green[8] = plt2blk.blue[8] = 75.0f;
  plt2blk.nbcolor = colour ? kMaxColor : 1;
  plt2blk.icolorplot = colour ? 1 : 0;
  plt2blk.ilinecolor = 1;
  plt2blk.ifillstyle = 1;
  plt2blk.ifillcolor = 8;
  plt2blk.itextcolor = 1;
  plt2blk.just = -1;
}

class PsTest : public ConsoleTest {
 protected:
  void SetUp() override {
    installDriver(psDriver());
    scratch_ = std::make_unique<ScratchDir>();
    dir_ = scratch_->path();
    ASSERT_TRUE(scratch_->entered());
    trigoset();
    psparams = Psparams();
    resetPlotBlocks();
    setColourTable(true);
    cap.clear();
  }
  void TearDown() override {
    ConsoleTest::TearDown();
    scratch_.reset();
  }

  // A plot file on the plot file unit in dialect `type`, as the opening leaves it just
  // before its header: page 1, no path open, the dialect's fonts, the text
  // height and font of the plot-parameter reset.
  void openRaw(int32_t type, const std::string& name = "plot.ps") {
    path_ = dir_ + "/" + name;
    psparams.psunit = unitno::kPlotFile;
    ASSERT_TRUE(unitConnect(unitno::kPlotFile, path_, UnitMode::Write));
    psparams.ipstype = type;
    psparams.porient = "P  ";
    psparams.npage = 1;
    psparams.pathOpen = 0;
    psfillfonts(type);
    device().scm2de();
    device().intstextsize(0.5f);
    psparams.ipsfont = 1;
    plt2blk.icurcolor = 1;
  }
  // Closes the raw plot file and gives back its lines.
  std::vector<std::string> closeRaw() {
    unitClose(unitno::kPlotFile);
    return fileLines(path_);
  }
  // The settings file written by hand.
  void writeSettingsFile(const std::string& bytes) {
    FILE* f = fopen((dir_ + "/tracet7_ini.txt").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fputs(bytes.c_str(), f);
    fclose(f);
  }
  std::string settingsBytes() const { return readFileBytes(dir_ + "/tracet7_ini.txt"); }

  std::unique_ptr<ScratchDir> scratch_;
  std::string dir_, path_;
};

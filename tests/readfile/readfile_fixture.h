// Shared pieces of the column-data reader tests.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "console/lengths.h"
#include "console/unitio.h"
#include "readfile/readfile.h"
#include "tests/support/console_test.h"

inline std::string dataFile(const std::string& name) {
  return std::string(MECSEL_TEST_DATA) + "/readfile/" + name;
}

// The four header values as returned to the caller and as stored in the
// block: lines to show, dataless lines, title line, column-name line.
inline void expectGeometry(int32_t nldisp, int32_t iskip, int32_t ititle, int32_t iheader,
                           const std::vector<int32_t>& want) {
  const std::vector<int32_t> got = {nldisp, iskip, ititle, iheader};
  const std::vector<int32_t> stored = {readrealsetup.nldisp, readrealsetup.iskip,
                                       readrealsetup.ititle, readrealsetup.iheader};
  EXPECT_EQ(got, want);
  EXPECT_EQ(stored, want);
}

// Every test starts from the block as the program starts it.
class ReadfileTest : public ConsoleTest {
 protected:
  void SetUp() override { readrealsetup = Readrealsetup(); }
  void TearDown() override {
    ConsoleTest::TearDown();
    readrealsetup = Readrealsetup();
  }
  static void openOn12(const std::string& name) {
    ASSERT_TRUE(unitConnect(12, dataFile(name), UnitMode::Read)) << name;
  }
  static std::string nextLine(int unit) {
    std::string s;
    unitRead(unit, s);
    return s;
  }
};

// A beach-ball run written by the PostScript driver, then read by
// Ghostscript.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "console/setupmode.h"
#include "device_ps/ps_driver.h"
#include "geometry/angles.h"
#include "plot/plot.h"
#include "stereo/beachball.h"
#include "stereo/stereoproj.h"
#include "tests/support/console_capture.h"
#include "tests/support/ghostscript.h"

namespace {

// Works in a fresh temporary directory so that any relative files land there, and returns to the
// old directory before the Ghostscript check.
TEST(BeachBallPs, TwoPagesReadByGhostscript) {
  installDriver(psDriver());
  char buf[4096];
  // If getcwd fails, "/" is used as the directory to return to.
  const std::string oldDir = getcwd(buf, sizeof buf) ? buf : "/";
  const std::string dir = makeTempDir();
  ASSERT_FALSE(dir.empty());
  ASSERT_EQ(chdir(dir.c_str()), 0);
  const std::string file = dir + "/balls.ps";
  {
    // Menu: run; default driver settings; the plot file; page 2 a new page;
    // exit. Then the close waits for RETURN.
    ConsoleCapture cap("1000\n\n" + file + "\n0\n99\n\n");
    iocom.lpause = false;
    // Resets the angle, colour, symbol, projection and beach-ball blocks, so the run starts from
    // defaults whatever earlier tests left.
    trigoset();
    smaininfo2("mecsel", " 1.0", "2024-01-01");
    scolortable(setupmode::kReset);
    float size = 0;
    ssymbolsize(size, setupmode::kReset);
    int32_t p = 1;
    sspro(p, setupmode::kReset);
    fpsbchbll(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, FixedTexts(nullptr, 16), 0,
              0, 2, 1, setupmode::kReset);
    const int n = 23;
    std::vector<float> s1, d1, r1, s2, d2, r2;
    std::string labels;
    // Twenty-three mechanisms cycle through the three kinds. The run spills onto a second page,
    // which is checked through " PLOTTING Page 2/2".
    for (int i = 0; i < n; ++i) {
      // Normal, reverse and strike-slip mechanisms (with their auxiliary planes).
      const float m[3][6] = {{0, 45, -90, 180, 45, -90},
                             {30, 30, 90, 210, 60, 90},
                             {10, 90, 0, 100, 90, 180}};
      const float* k = m[i % 3];
      s1.push_back(k[0]);
      d1.push_back(k[1]);
      r1.push_back(k[2]);
      s2.push_back(k[3]);
      d2.push_back(k[4]);
      r2.push_back(k[5]);
      // Labels run from "2020-01-10 12:00" to "2020-01-32 12:00". Each is padded to 16 characters
      // and appended to one block that FixedTexts reads 16 characters at a time. The last label
      // (day 32) must appear in the file, which shows page 2 was written.
      std::string l = "2020-01-" + std::to_string(10 + i) + " 12:00";
      l.resize(16, ' ');
      labels += l;
    }
    fpsbchbll(s1.data(), d1.data(), r1.data(), s2.data(), d2.data(), r2.data(),
              FixedTexts(labels.data(), 16), n, n, 2, 1, setupmode::kEdit);
    EXPECT_TRUE(iocom.lplotf);
    EXPECT_EQ(bbsettings.bbplotname, file);
    // Closing the plot consumes the final empty answer.
    plend();
    EXPECT_NE(cap.text().find(" PLOTTING Page 2/2"), std::string::npos);
  }
  const std::string ps = readFileBytes(file);
  // A PostScript file starts with "%!". On failure the first 200 bytes are shown.
  EXPECT_EQ(ps.compare(0, 2, "%!"), 0) << ps.substr(0, 200);
  EXPECT_NE(ps.find("2020-01-32 12:00"), std::string::npos);
  ASSERT_EQ(chdir(oldDir.c_str()), 0);
  REQUIRE_GHOSTSCRIPT();
  EXPECT_TRUE(ghostscriptReads(file));
}

}  // namespace

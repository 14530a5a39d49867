// Writes that fail part of the way (the file size limit stands in for a full
// disk): the old file is left whole, no temporary is left beside it, and the
// failure is reported.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "console/unitio.h"
#include "tests/support/console_capture.h"

namespace {

const std::string kExe = buildPath("program/mecsel");
constexpr long kLimitKiB = 200;

// 2100 events (about 300 KB of records, more than the limit).
std::string bigCatalogue() {
  const std::string three =
      readFileBytes(std::string(MECSEL_TEST_DATA) + "/catalogue/fpfit3.txt");
  std::string all;
  for (int i = 0; i < 700; ++i) all += three;
  return all;
}

// The names in `dir` but those of the run's own standard input and output.
std::vector<std::string> filesBesideTheRun(const std::string& dir) {
  std::vector<std::string> v = fileNames(dir);
  v.erase(std::remove_if(v.begin(), v.end(),
                         [](const std::string& n) { return n == ".stdin" || n == ".stdout"; }),
          v.end());
  return v;
}

TEST(FailedWrites, CatalogueWriteKeepsTheOldFileAndSaysSo) {
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/big.txt", bigCatalogue());
  writeFileBytes(dir + "/out.txt", "the old output\n");
  chmod((dir + "/out.txt").c_str(), 0640);
  ProgramRun r = runProgram(kExe, dir,
                            "\n"
                            "1000\n1000\nbig.txt\n"  // read the 2100 events
                            "1200\n1000\nout.txt\n"  // write them as FPFIT records
                            "\n"                     // the pause of the error report
                            "99\n9999\n",
                            RunLimits{0, kLimitKiB});
  EXPECT_EQ(r.status, kStatusOutputFailed) << r.output;
  const auto l = r.lines();
  EXPECT_TRUE(hasLine(l, " ====> DATA ARE UNSAVED")) << r.output;
  EXPECT_FALSE(hasLine(l, " WRITING COMPLETED"));
  EXPECT_EQ(readFileBytes(dir + "/out.txt"), "the old output\n");
  struct stat st;
  ASSERT_EQ(stat((dir + "/out.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(filesBesideTheRun(dir), sorted({"big.txt", "out.txt"}));
}

TEST(FailedWrites, SiShFileKeepsTheOldFileAndSaysSo) {
  const std::string dir = makeTempDir();
  writeFileBytes(dir + "/big.txt", bigCatalogue());
  writeFileBytes(dir + "/sish.txt", "the old Si-Sh file\n");
  writeFileBytes(dir + "/map.ps", "the old map\n");
  ProgramRun r = runProgram(kExe, dir,
                            "\n"
                            "1000\n1000\nbig.txt\n"
                            "7\ny\n"
                            "2001\nsish.txt\n"
                            "340\nn\n343\nn\n"
                            "1000\n\nmap.ps\n"
                            "20\n\n"
                            "\n"      // the pause of the plot file's report
                            "99\n"
                            "9999\n"  // closes the Si-Sh file
                            "\n",     // the pause of its report
                            RunLimits{0, kLimitKiB});
  EXPECT_EQ(r.status, kStatusOutputFailed) << r.output;
  const auto l = r.lines();
  EXPECT_TRUE(hasLine(l, " THE FILE COULD NOT BE WRITTEN")) << r.output;
  EXPECT_TRUE(hasLine(l, " ====> DATA ARE UNSAVED"));
  EXPECT_TRUE(hasLine(l, " THE POSTSCRIPT PLOT FILE COULD NOT BE WRITTEN:"));
  EXPECT_TRUE(hasLine(l, " ===> THE OLD FILE IS KEPT"));
  EXPECT_EQ(readFileBytes(dir + "/sish.txt"), "the old Si-Sh file\n");
  EXPECT_EQ(readFileBytes(dir + "/map.ps"), "the old map\n");
  EXPECT_EQ(filesBesideTheRun(dir), sorted({"big.txt", "sish.txt", "map.ps", "tracet7_ini.txt"}));
}

}  // namespace

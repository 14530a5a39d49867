/*
 * Tests of maintail's closing banner and of the picture printed after it. The clock is fixed
 * through platformUseFixed, so the seconds, which choose the picture, are known. Each drawing
 * routine is also run on its own to check its line count, its width and its blank indent.
 */
#include <gtest/gtest.h>

#include "console/endbanner.h"
#include "console/platform_sys_testing.h"
#include "tests/console/files_fixture.h"
#include "tests/support/console_capture.h"

namespace {

// The console shows the section sign as UTF-8.
const std::string kSect = "\xC2\xA7";

std::string rep(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

// Fixes the clock at 23:59:second and runs maintail. It restores the real clock with nullptr
// before returning the captured lines, so no other test sees the fixed time. The blanks around
// "mecsel" are trimmed in the banner.
std::vector<std::string> closingAt(int second) {
  PlatformFixed fixed;
  fixed.clock = {2013, 3, 12, 23, 59, second};
  platformUseFixed(&fixed);
  ConsoleCapture cap;
  maintail("  mecsel   ", " 2.4", "2013-03-12");
  platformUseFixed(nullptr);
  return cap.lines();
}

TEST(EndBanner, BannerLinesNameVersionAndTime) {
  const auto lines = closingAt(41);
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[0], " " + std::string(50, '@'));
  EXPECT_EQ(lines[1], " @ PROGRAM mecsel");
  EXPECT_EQ(lines[2], " @ Version:  2.4");
  EXPECT_EQ(lines[3], " @ EXECUTION TERMINATED AT: 23:59:41");
  EXPECT_EQ(lines[4], " @" + std::string(49, '-'));
  EXPECT_EQ(lines.back(), " " + std::string(50, '@'));
}

// A line that only the expected picture has, its line count, and its indent.
struct PictureCase {
  int second;
  std::string line;
  size_t count;
};

// Seconds 14 and 59 expect the same picture, so two last digits can share one drawing; 10 and 1
// show that only the last digit counts.
TEST(EndBanner, PictureChosenByTheLastDigitOfTheSeconds) {
  const PictureCase cases[] = {
      {10, std::string(8, ' ') + " &     &&                  &&     & ", 18},
      {1, std::string(21, ' ') + "T E N E T", 5},
      {52, std::string(19, ' ') + "| 3 | 5 | 7 |", 7},
      {3, std::string(4, ' ') + "|            THAT'S ALL FOLKS !            |", 8},
      {14, std::string(19, ' ') + "O   O   O   O", 4},
      {25, std::string(15, ' ') + "=====================", 12},
      {36, std::string(13, ' ') + " /===================/   ", 16},
      {47, " " + rep(kSect, 14) + "\\===========\\===========\\===========", 10},
      {58, " " + rep(kSect, 11) + "/===========/===========/==============", 10},
      {59, std::string(19, ' ') + "O   O   O   O", 4},
  };
  for (const auto& c : cases) {
    const auto lines = closingAt(c.second);
    // Banner (5 lines), a line of three blanks, the picture, three blanks,
    // the closing row.
    ASSERT_EQ(lines.size(), 5 + 1 + c.count + 1 + 1) << c.second;
    EXPECT_EQ(lines[5], "   ");
    EXPECT_EQ(lines[6 + c.count], "   ");
    EXPECT_TRUE(hasLine(lines, c.line)) << c.second;
  }
}

// Sweeps every last digit: the THAT'S ALL FOLKS box must appear for 3 and for no other digit.
TEST(EndBanner, OnlySecondsEndingInThreeGiveTheFolksBox) {
  for (int s = 0; s < 10; ++s) {
    const bool folks = hasLine(closingAt(s),
                               "    |            THAT'S ALL FOLKS !            |");
    EXPECT_EQ(folks, s == 3) << s;
  }
}

TEST(EndBanner, EveryPictureLineHasItsWidthAfterItsIndent) {
  struct Pic {
    void (*draw)();
    int lines, width, indent;
  } pics[] = {{happyface, 18, 36, 8},   {sator, 5, 9, 21},         {carmag33, 7, 13, 19},
              {endfun1, 8, 44, 4},      {tetrakis, 4, 13, 19},     {tetratemple1, 12, 21, 15},
              {tetratemple2, 16, 25, 13}, {offsetnf, 10, 50, 1},   {offsetrf, 10, 50, 1}};
  for (const auto& p : pics) {
    ConsoleCapture cap;
    p.draw();
    auto lines = cap.lines();
    ASSERT_EQ(static_cast<int>(lines.size()), p.lines + 2);
    for (int i = 1; i <= p.lines; ++i) {
      std::string l = lines[i];
      // Count the section sign (two bytes on the console) as one character.
      size_t at;
      while ((at = l.find(kSect)) != std::string::npos) l.replace(at, 2, "S");
      EXPECT_EQ(static_cast<int>(l.size()), p.indent + p.width) << i << ": " << l;
      EXPECT_EQ(l.substr(0, p.indent), std::string(p.indent, ' '));
    }
  }
}

}  // namespace

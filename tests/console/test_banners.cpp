/*
 * Checks the console banners against captured output. It covers the menu heads and tails, the
 * routine banners (printed only when iocom.lwito[2] is set), and the error and warning frames with
 * their pause lines. It also covers the stop questions, which either resume or end the process
 * with code 2, and the listing printed when the standard units are set up. Each ConsoleCapture
 * supplies the keyboard input and collects the lines written, so the iocom flags set in one test
 * affect only the calls made after them.
 */
#include <gtest/gtest.h>

#include "console/banners.h"
#include "console/iocom.h"
#include "console/setupmode.h"
#include "tests/support/console_capture.h"

namespace {

using Lines = std::vector<std::string>;
// The 51-column line of '@' that frames the menu and routine banners.
const std::string kAt = " " + std::string(50, '@');

TEST(Banners, MenuBanners) {
  ConsoleCapture cap;
  RoutineId id("trigoset", " 7.2", "2012-05-04");
  submenuhead(id);
  mainmenuhead(id);
  menutail();
  Lines want = {kAt, " @ subroutine trigoset   ", " @" + std::string(49, '='),
                kAt, " @ main program trigoset   ", " @" + std::string(49, '='), kAt};
  EXPECT_EQ(cap.lines(), want);
}

TEST(Banners, RoutineBannersOnlyAtMaximumLevel) {
  ConsoleCapture cap;
  RoutineId id("trigoset", " 7.2", "2012-05-04");
  // Both calls print nothing while iocom.lwito[2] is false.
  subhead(id);
  subtail(id);
  EXPECT_TRUE(cap.lines().empty());
  iocom.lwito[2] = true;
  subhead(id);
  subtail(id);
  Lines want = {kAt, " @ subroutine  trigoset   ", " @ version  7.2 on 2012-05-04", kAt,
                kAt, " @ exiting trigoset   ", kAt};
  EXPECT_EQ(cap.lines(), want);
}

TEST(Banners, ErrorAndWarningFrames) {
  // Each newline answers one of the pause prompts.
  ConsoleCapture cap("\n\n");
  errorhead("inintegvind", "1.3 ", "08-03-2000");
  errortail00();
  Lines l = cap.lines();
  ASSERT_EQ(l.size(), 11u);
  // All nine frame lines are 51 columns wide, whatever the routine name.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(l[i].size(), 51u) << i;
  EXPECT_EQ(l[3], " ***          subroutine   inintegvind          ***");
  EXPECT_EQ(l[5], " ***                   ERROR                    ***");
  EXPECT_EQ(l[9], " ===> HIT RETURN TO CONTINUE");
  EXPECT_EQ(l[10], " " + std::string(50, '*'));
  cap.clear();
  iocom.lcmdf = true;
  // The name is cut to 13 characters in the frame, and a running command file changes the pause
  // text to "RESUME COMMANDS".
  warninghead("averyveryverylongname", "", "");
  warningtail00();
  l = cap.lines();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[1], " ///          subroutine averyveryvery          ///");
  EXPECT_EQ(l[2], " ///                  WARNING                   ///");
  EXPECT_EQ(l[4], " ===> HIT RETURN TO RESUME COMMANDS");
  EXPECT_EQ(l[5], " " + std::string(50, '/'));
}

TEST(Banners, TailsWithoutPause) {
  ConsoleCapture cap;
  // With pausing off, neither tail waits; warningtail0 also prints its OUTDATED notice.
  iocom.lpause = false;
  errortail00();
  warningtail0();
  Lines l = cap.lines();
  ASSERT_EQ(l.size(), 17u);
  EXPECT_EQ(l[8], " OUTDATED    warningtail0");
  EXPECT_EQ(l[16], " " + std::string(50, '/'));
}

TEST(StopQuestions, RecoverableErrorResumes) {
  ConsoleCapture cap("\n\n");
  // Code 0 asks STOP? with the default No, so a blank answer resumes.
  errortail01(0);
  Lines l = cap.lines();
  EXPECT_EQ(l[0], " RECOVERABLE ERROR ====> CAN RESUME EXECUTION");
  EXPECT_EQ(l[1], " " + std::string(42, '.'));
  EXPECT_EQ(l[2], " STOP ?");
  EXPECT_EQ(l[5], " Default = No ");
  EXPECT_EQ(l[6], " New value =  No ");
  EXPECT_EQ(l[8], " RESUMING EXECUTION");
  EXPECT_EQ(l[9], " ===> HIT RETURN TO CONTINUE");
  EXPECT_EQ(l[10], " " + std::string(43, '*'));
}

TEST(StopQuestions, TwilightZoneAndPauseWhateverTheFlag) {
  ConsoleCapture cap("n\n\n");
  // Code 1 pauses even with lpause off, after printing the face drawing and the twilight-zone
  // line.
  iocom.lpause = false;
  errortail01(1);
  Lines l = cap.lines();
  // The sad face goes first: a line of three blanks, 18 lines, three blanks.
  EXPECT_EQ(l[0], "   ");
  EXPECT_EQ(l[1], "                    &&&&&&&&&&&&            ");
  EXPECT_EQ(l[19], "   ");
  EXPECT_EQ(l[20], " UNRECOVERABLE ERROR =====> QUITTING ADVISED");
  bool twilight = false, paused = false;
  for (auto& s : l) {
    if (s == " ENTERING THE TWILIGHT ZONE OF COMPUTING !") twilight = true;
    if (s == " ===> HIT RETURN TO CONTINUE") paused = true;
  }
  EXPECT_TRUE(twilight);
  EXPECT_TRUE(paused);
}

TEST(StopQuestions, ErrorStopCodes) {
  {
    ConsoleCapture cap;
    // Code 3 prints nothing and needs no input.
    errorstop(3);
    EXPECT_TRUE(cap.lines().empty());
  }
  {
    ConsoleCapture cap("\n");
    errorstop(0);
    EXPECT_EQ(cap.lines().back(), " RESUMING EXECUTION");
  }
  // Codes 1 and 2, and a "y" to the stop question, all end the process with exit code 2.
  EXPECT_EXIT(
      {
        ConsoleCapture cap("\n");
        errorstop(1);
      },
      ::testing::ExitedWithCode(2), "");
  EXPECT_EXIT(
      {
        ConsoleCapture cap;
        errorstop(2);
      },
      ::testing::ExitedWithCode(2), "");
  EXPECT_EXIT(
      {
        ConsoleCapture cap("y\n");
        errortail01(0);
      },
      ::testing::ExitedWithCode(2), "");
}

TEST(StandardUnits, SetUpAndListing) {
  ConsoleCapture cap;
  // Edit mode lists the units and six flags between the routine banners.
  initsio2(setupmode::kEdit);
  Lines l = cap.lines();
  ASSERT_GE(l.size(), 19u);
  EXPECT_EQ(l[1], " @ subroutine initsio2   ");
  EXPECT_EQ(l[3], " INITIALIZING INPUT/OUTPUT");
  EXPECT_EQ(l[7], " INPUT/OUTPUT SET UP:");
  EXPECT_EQ(l[8], " standard  input unit        =  5");
  EXPECT_EQ(l[11], " error    output unit        =  6");
  const char* flags[] = {" T", " T", " F", " F", " F", " T"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(l[12 + i].substr(l[12 + i].size() - 2), flags[i]);
  EXPECT_EQ(l[18], " " + std::string(50, '@'));
  cap.clear();
  initsio2(setupmode::kReset);
  // Reset mode prints only four lines.
  EXPECT_EQ(cap.lines().size(), 4u);
}

}  // namespace

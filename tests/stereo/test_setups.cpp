// Set-ups of stereonet drawing: great-circle points, axis symbols, frame.
#include <cstring>

#include "console/setupmode.h"
#include "tests/stereo/stereo_fixture.h"

namespace {

using StereoSetups = StereoTest;

TEST_F(StereoSetups, GreatCircleCountModes) {
  int32_t n = 7;
  // The reset ignores the caller's 7 and writes the default 40 back.
  sdspgc(n, setupmode::kReset);
  EXPECT_EQ(n, 40);
  EXPECT_EQ(dspgcbk.npgc, 40);
  EXPECT_TRUE(hasLine(" INITIALIZING GREAT CIRCLE PARAMETERS"));
  EXPECT_FALSE(has("your choice"));

  // Modes 0 and 1 store the caller's value as it is, even beyond 1000.
  n = 1500;
  sdspgc(n, setupmode::kStore);
  EXPECT_EQ(dspgcbk.npgc, 1500);
  n = 3;
  // The fetch mode overwrites the caller's 3 with the stored 1500.
  sdspgc(n, setupmode::kFetch);
  EXPECT_EQ(n, 1500);

  // Mode 6: the menu on the caller's value, no initialisation line.
  cap.clear();
  // The answers are: 10 selects the count, 1001 is refused, 77 is accepted, 99 exits. The count
  // line is therefore shown twice, first with 12 and then with 77.
  input("10\n1001\n77\n99\n");
  n = 12;
  sdspgc(n, 6);
  EXPECT_EQ(n, 77);
  EXPECT_EQ(dspgcbk.npgc, 77);
  EXPECT_FALSE(has("INITIALIZING"));
  EXPECT_TRUE(hasLine(" nb of points to draw ..........10 12"));
  EXPECT_TRUE(hasLine(" nb of points to draw ..........10 77"));
  EXPECT_TRUE(hasLine("       GREAT CIRCLES PARAMETERS: "));
  EXPECT_TRUE(has("outside"));  // 1001 refused
  // The menu closes with a rule, not with the menu tail line.
  const auto lines = cap.lines();
  auto exitLine = std::find(lines.begin(), lines.end(), " EXIT ..........................99");
  ASSERT_NE(exitLine, lines.end());
  // The closing rule is a space followed by 43 dashes, and the line after it carries no "@@@@"
  // tail.
  EXPECT_EQ(*(exitLine + 1), " " + std::string(43, '-'));
  EXPECT_EQ((exitLine + 2)->find("@@@@"), std::string::npos);
}

TEST_F(StereoSetups, FrameCircleCount) {
  input("99\n");
  int32_t n = 0;
  // The reset sets 200 before the menu opens, and 99 leaves at once. The menu still ends with a
  // space followed by 50 "@".
  srepstereonp(n, setupmode::kResetEdit);
  EXPECT_EQ(n, 200);
  EXPECT_EQ(stefram2.npcircle, 200);
  EXPECT_TRUE(hasLine(" INITIALIZING STEREO FRAME: number of points"));
  EXPECT_TRUE(hasLine(" STEREO FRAME NUMBER OF POINT:              "));
  EXPECT_TRUE(hasLine(" nb of points to draw ..........10   200"));
  EXPECT_TRUE(hasLine(" @" + std::string(49, '@')));
}

TEST_F(StereoSetups, AxisSymbolOutOfRangeWarnsOnceAndResets) {
  int32_t s = 150, a = 5;
  // The range is [-99,101]. Only the out-of-range member is reset (standard to 1, alternate to
  // -1): a = 5 is kept, with one warning per call.
  sdspaxsymb(s, a, setupmode::kStore);
  EXPECT_EQ(s, 1);
  EXPECT_EQ(a, 5);
  EXPECT_EQ(dspaxbk.istdsymb, 1);
  EXPECT_EQ(dspaxbk.ialtsymb, 5);
  EXPECT_EQ(count("WARNING"), 1);
  EXPECT_TRUE(hasLine(" Standard  symbol =  150"));
  EXPECT_TRUE(hasLine(" outside [  -99 ,  101 ]"));
  EXPECT_TRUE(hasLine(" ==> RESETTING TO:"));
  EXPECT_TRUE(hasLine(" Standard  symbol =    1"));

  cap.clear();
  s = 4;
  a = -100;
  sdspaxsymb(s, a, setupmode::kStore);
  EXPECT_EQ(dspaxbk.ialtsymb, -1);
  EXPECT_TRUE(hasLine(" Alternate symbol = -100"));
  EXPECT_TRUE(hasLine(" Alternate symbol =   -1"));

  // Modes 6 and 7 take the pair unchecked.
  s = 150;
  a = -150;
  // Mode 7 stores 150 and -150 without any range check.
  sdspaxsymb(s, a, 7);
  EXPECT_EQ(dspaxbk.istdsymb, 150);
  EXPECT_EQ(dspaxbk.ialtsymb, -150);
}

TEST_F(StereoSetups, AxisSymbolSetUpModeStoresNothing) {
  dspaxbk.istdsymb = 3;
  dspaxbk.ialtsymb = -3;
  input("10\n6\n99\n");
  int32_t s = 0, a = 101;
  // This mode edits and returns the caller's pair but leaves the stored pair at 3 and -3. 101 is
  // accepted without warning as the top of the range, and no "currently stored" block is shown.
  sdspaxsymb(s, a, setupmode::kEditUnstored);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(a, 101);
  EXPECT_EQ(dspaxbk.istdsymb, 3);
  EXPECT_EQ(dspaxbk.ialtsymb, -3);
  EXPECT_TRUE(hasLine(" set up:"));
  EXPECT_FALSE(has("currently stored:"));
  EXPECT_TRUE(hasLine(" standard  type =    0"));
  EXPECT_TRUE(hasLine(" alternate type =  101"));
  EXPECT_TRUE(hasLine(" arrow    ................ 101"));
  EXPECT_TRUE(hasLine(" square   ..................40"));  // the symbol catalogue
  EXPECT_TRUE(hasLine(" SET UP IS OK ==> EXIT ........ 99"));
  EXPECT_FALSE(has("WARNING"));
}

// The axis named by the caller stands under the title at every showing of
// the menu (here three: before 10, before 20, before 99); without a name
// the menu is as before.
TEST_F(StereoSetups, AxisSymbolMenuNamesItsAxisAtEveryShowing) {
  // 10/3 sets the standard symbol, 20/-3 the alternate, and 99 exits, so the menu is shown three
  // times. Without a name, the hemisphere line directly follows the title.
  input("10\n3\n20\n-3\n99\n");
  int32_t s = 1, a = -1;
  sdspaxsymb(s, a, setupmode::kEditUnstored, "for the T axis (tension, sigma 3)");
  EXPECT_EQ(countLine(" for the T axis (tension, sigma 3)"), 3);
  const int title = findLine(" STEREOPLOT AXIS SYMBOLS");
  ASSERT_GE(title, 0);
  EXPECT_EQ(lines()[title + 1], " for the T axis (tension, sigma 3)");
  EXPECT_EQ(lines()[title + 2], " Standard  symbol <-> standard hemisphere");
  EXPECT_EQ(s, 3);
  EXPECT_EQ(a, -3);
  input("99\n");
  sdspaxsymb(s, a, setupmode::kEditUnstored);
  EXPECT_EQ(lines()[findLine(" STEREOPLOT AXIS SYMBOLS") + 1],
            " Standard  symbol <-> standard hemisphere");
  EXPECT_FALSE(has(" axis ("));
}

TEST_F(StereoSetups, AxisSymbolMenuShowsStoredPair) {
  int32_t s = 0, a = 0;
  // The reset installs the pair 1 and -1 regardless of the caller's zeros.
  sdspaxsymb(s, a, setupmode::kReset);
  EXPECT_TRUE(hasLine(" INITIALIZING STEREOPLOT AXIS SYMBOLS"));
  EXPECT_EQ(dspaxbk.istdsymb, 1);
  EXPECT_EQ(dspaxbk.ialtsymb, -1);
  input("20\n-4\n99\n");
  s = 3;
  a = -3;
  // The edit mode shows the stored pair next to the caller's pair. 20/-4 changes the alternate,
  // and 99 stores both, so the standard becomes the caller's 3.
  sdspaxsymb(s, a, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" currently stored:"));
  EXPECT_TRUE(hasLine(" standard  type =    1"));
  EXPECT_TRUE(hasLine(" ready to store:"));
  EXPECT_TRUE(hasLine(" standard  type =    3"));
  EXPECT_TRUE(hasLine(" STORE AND EXIT ............... 99"));
  EXPECT_EQ(dspaxbk.istdsymb, 3);
  EXPECT_EQ(dspaxbk.ialtsymb, -4);
}

TEST_F(StereoSetups, AxisSymbolMenuBodyHiddenFromCommandFiles) {
  input("99\n");
  // With this flag cleared, the menu body is not printed, but the routine's name and the prompt
  // still are.
  iocom.lwito[1] = false;
  int32_t s = 3, a = -3;
  sdspaxsymb(s, a, setupmode::kEdit);
  EXPECT_TRUE(has("sdspaxsymb"));
  EXPECT_FALSE(has("STEREOPLOT AXIS SYMBOLS"));
  EXPECT_TRUE(has("your choice"));
}

TEST_F(StereoSetups, FrameResetModes) {
  stefram2.llabel[3] = true;
  stefram2.label[3] = "Custom";
  // npcircle stays 0 here: only the reset below sets it.
  srepstereo0(setupmode::kResetAll);  // labels 3 to 6 cleared only, silently
  EXPECT_EQ(text(), "");
  EXPECT_FALSE(stefram2.llabel[3]);
  EXPECT_EQ(stefram2.label[3], "None           ");
  EXPECT_EQ(stefram2.npcircle, 0);

  srepstereo0(setupmode::kReset);
  EXPECT_TRUE(hasLine(" INITIALIZING STEREO FRAME"));
  EXPECT_EQ(stefram2.npcircle, 200);
  EXPECT_TRUE(stefram2.ldrawaxis);
  EXPECT_TRUE(stefram2.ldrawtics);
  const bool flags[6] = {true, true, false, false, false, false};
  const char* labels[6] = {"North", "East", "None", "None", "None", "None"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(stefram2.llabel[i], flags[i]) << i;
    // Every stored label is padded with spaces to 15 characters.
    EXPECT_EQ(stefram2.label[i], std::string(labels[i]) + std::string(15 - std::strlen(labels[i]), ' '));
  }
}

TEST_F(StereoSetups, FrameMenu) {
  srepstereo0(setupmode::kReset);
  // The draw-axis line shows T before the answer n and F after it, and the point count goes from
  // 200 to 300.
  input("20\nn\n10\n10\n300\n99\n99\n");
  srepstereo0(setupmode::kEdit);
  EXPECT_TRUE(hasLine(" position   :     label     :?:command"));
  EXPECT_TRUE(hasLine(" X axis     :North          :T:..1"));
  EXPECT_TRUE(hasLine(" Upper Left :None           :F:..6"));
  EXPECT_TRUE(hasLine(" nb of points to draw ..........10     200"));
  EXPECT_TRUE(hasLine(" draw axis......................20 T"));
  EXPECT_TRUE(hasLine(" draw axis......................20 F"));
  EXPECT_TRUE(hasLine(" draw tics......................30 T"));
  EXPECT_FALSE(stefram2.ldrawaxis);
  EXPECT_EQ(stefram2.npcircle, 300);
  EXPECT_TRUE(hasLine(" nb of points to draw ..........10     300"));
}

TEST_F(StereoSetups, LabelIndexOutOfRange) {
  srepstereo0(setupmode::kReset);
  stefram2.label[5] = "Sixth          ";
  stefram2.llabel[5] = true;
  input("99\n");
  std::string t(35, ' ');
  int32_t flag = 0, index = 9;
  // Index 9 is clamped to 6, the top of [1,6]. The fetch then copies label 6's text, padded to t's
  // own length of 35 rather than the stored 15, and its flag 1.
  srepstereolabel1(t, flag, index, setupmode::kFetch);
  EXPECT_TRUE(hasLine(" label number =    9"));
  EXPECT_TRUE(hasLine(" label number must be in [1,6]"));
  EXPECT_TRUE(hasLine(" ==> label number reset to =    6"));
  EXPECT_EQ(index, 6);
  // Then the menu on label 6 with its stored text and flag.
  EXPECT_TRUE(hasLine(" label position        : Upper Left "));
  EXPECT_TRUE(has(" label text............2 Sixth"));
  EXPECT_EQ(t, "Sixth" + std::string(30, ' '));
  EXPECT_EQ(flag, 1);
  EXPECT_TRUE(stefram2.llabel[5]);
}

TEST_F(StereoSetups, LabelFlagOutOfRange) {
  srepstereo0(setupmode::kReset);
  input("99\n");
  std::string t = "Top";
  int32_t flag = 4, index = 3;
  // Flag 4 is reset to 0. "Top" is stored under label 3 (element 2), padded to 15 characters and
  // with the flag false.
  srepstereolabel1(t, flag, index, setupmode::kStore);
  EXPECT_TRUE(hasLine(" draw or not (0/1) =    4"));
  EXPECT_TRUE(hasLine(" should be in [0,1]"));
  EXPECT_TRUE(hasLine(" ==>reset to =    0"));
  EXPECT_TRUE(has("STEREO FRAME LABELS"));  // the menu follows
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(stefram2.label[2], "Top            ");
  EXPECT_FALSE(stefram2.llabel[2]);
}

TEST_F(StereoSetups, ChangingTheIndexStoresUnderTheNewIndex) {
  srepstereo0(setupmode::kReset);
  input("2\nNorthward\n1\n3\n99\n");
  std::string t(35, ' ');
  int32_t flag = 0, index = 1;
  // The text edited while on label 1 is stored under the new index 3, taking label 1's fetched
  // flag, and label 1 keeps "North".
  srepstereolabel1(t, flag, index, setupmode::kFetchEdit);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(stefram2.label[2], "Northward      ");
  EXPECT_TRUE(stefram2.llabel[2]);
  EXPECT_EQ(stefram2.label[0], "North          ");
}

TEST_F(StereoSetups, LabelReset) {
  std::string t(8, 'x');
  int32_t flag = 0, index = 2;
  // Label 2's default "East" is padded to t's length of 8, and to 15 in the store.
  srepstereolabel1(t, flag, index, setupmode::kReset);
  EXPECT_TRUE(hasLine(" INITIALIZING STEREO FRAME LABEL"));
  EXPECT_EQ(t, "East    ");
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(stefram2.label[1], "East           ");
  EXPECT_TRUE(stefram2.llabel[1]);
}

}  // namespace

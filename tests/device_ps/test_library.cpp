// The driver under the plot library: opening, drawing and closing as the
// figure commands and the main menu do it.

#include "console/setupmode.h"
#include "plot/attributes.h"
#include "plot/lifecycle.h"
#include "plot/primitives.h"
#include "plot/subplots.h"
#include "tests/device_ps/ps_fixture.h"
#include "tests/support/recorder.h"

using Lines = std::vector<std::string>;

class PsLibrary : public PsTest {
 protected:
  void SetUp() override {
    PsTest::SetUp();
    scolortable(setupmode::kReset);
    cap.clear();
  }
};

// mecsel's table: every operation set.
TEST(PsDriverTable, IsComplete) { EXPECT_EQ(missingOperations(psDriver()), std::vector<std::string>()); }

TEST_F(PsLibrary, EmptyPlotOpenedAndClosed) {
  // Use the default settings, pick the file at the keyboard, RETURN to close.
  std::string chosen = dir_ + "/empty.ps";
  cap.feed("\n" + chosen + "\n\n");
  std::string name = "seis.ps";
  plinit(name, setupmode::kFetchEdit);
  EXPECT_TRUE(iocom.lplotf);
  EXPECT_EQ(name, chosen);
  plend();
  EXPECT_FALSE(iocom.lplotf);
  EXPECT_EQ(fileLines(chosen),
            (Lines{"%!", "% Initialize coordinate system and scales", "%%Pages: (atend)",
                   "%%BoundingBox: 0 0 595 842", " 0.000  0.000  0.000 setrgbcolor",
                   "% Ready to go", "%%Page:   1   1", "0.57 setlinewidth", "showpage",
                   "%%End Page", "%%Trailer", "%%Pages:   1", "%%EOF"}));
  EXPECT_EQ(settingsBytes(), "  F   1 P    2\n \n");
  EXPECT_TRUE(hasLine(" The PostScript plot file is closed"));
}

TEST_F(PsLibrary, UserUnitsReachTheFileInPoints) {
  writeSettingsFile("  F   1 P    1\n \n");
  std::string chosen = dir_ + "/draw.ps";
  cap.feed("\n" + chosen + "\n\n");
  std::string name = "seis.ps";
  plinit(name, setupmode::kFetchEdit);
  // Subplot 1 (current after the opening): origin (10, 10) cm, 1 user
  // unit = 1 cm.
  float x0 = 10.0f, y0 = 10.0f, xx = 1.0f, xy = 0.0f, yx = 0.0f, yy = 1.0f;
  sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
  float x[] = {0.0f, 1.0f}, y[] = {0.0f, 2.0f};
  usline(x, y, 2);
  ustext2(0.0f, 0.0f, "O(0)  ");
  plend();
  Lines l = fileLines(chosen);
  ASSERT_GT(l.size(), 10u);
  Lines body(l.begin() + 50, l.end());
  EXPECT_EQ(body, (Lines{"0.57 slw", "np", "283.50 283.50 M", "311.85 340.20 L", "sk",
                         "283.50 283.50 M", "14 HPP sym", "(O\\(0\\)) show", "showpage",
                         "%%End Page", "%%Trailer", "%%Pages:   1", "%%EOF"}));
}

// The recorder and the PostScript driver in one executable: the plot library
// draws the same line through whichever is installed. Subplot 1 at origin
// (10, 10) cm, 1 user unit = 1 cm, 28.35 device units per cm for both: the
// points (0, 0) and (1, 2) reach the device at (283.5, 283.5) and
// (311.85, 340.2).
TEST_F(PsLibrary, RecorderAndPostScriptInstalledInTurn) {
  float x0 = 10.0f, y0 = 10.0f, xx = 1.0f, xy = 0.0f, yx = 0.0f, yy = 1.0f;
  float x[] = {0.0f, 1.0f}, y[] = {0.0f, 2.0f};
  std::string name = "seis.ps";

  installDriver(recorderDriver());
  recorderScale = 28.35f;
  driverLog().clear();
  plinit(name, setupmode::kFetchEdit);
  ASSERT_TRUE(iocom.lplotf);
  sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
  usline(x, y, 2);
  plend();
  const std::vector<RecordedLine> lines = recordedLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].x, (std::vector<float>{283.5f, 311.85f}));
  EXPECT_EQ(lines[0].y, (std::vector<float>{283.5f, 340.2f}));
  EXPECT_EQ(driverOps().front(), "intplinit");
  EXPECT_EQ(driverOps().back(), "intplend");
  const size_t logged = driverLog().size();

  installDriver(psDriver());
  writeSettingsFile("  F   1 P    1\n \n");
  std::string chosen = dir_ + "/draw.ps";
  cap.feed("\n" + chosen + "\n\n");
  plinit(name, setupmode::kFetchEdit);
  ASSERT_TRUE(iocom.lplotf);
  sus2cm1(x0, y0, xx, xy, yx, yy, setupmode::kStore);
  usline(x, y, 2);
  plend();
  EXPECT_EQ(driverLog().size(), logged);  // the recorder heard nothing more
  Lines l = fileLines(chosen);
  ASSERT_GT(l.size(), 50u);
  EXPECT_EQ(Lines(l.begin() + 50, l.begin() + 54),
            (Lines{"0.57 slw", "np", "283.50 283.50 M", "311.85 340.20 L"}));
}

// Opening, paging and closing plots, and the plot-parameter reset.
#include "console/fields.h"
#include "console/setupmode.h"
#include "tests/plot/plot_fixture.h"

namespace {

class Lifecycle : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    startUp();
  }
};

TEST_F(Lifecycle, OpeningCallsTheDriverInOrderAndResetsAttributes) {
  // Attributes away from their defaults, the colour table edited.
  plt2blk.just = 7;
  plt2blk.ifillstyle = 0;
  plt2blk.red[3] = 12;
  int32_t two = 2;
  ssubplot(two, setupmode::kStore);
  float a = 3, b = 4, c = 2, d = 0, e = 0, f = 2;
  sus2cm1(a, b, c, d, e, f, setupmode::kStore);
  std::string name = "seis.ps";
  plinit(name, setupmode::kFetchEdit);
  EXPECT_TRUE(iocom.lplotf);
  EXPECT_EQ(driverOps(), (std::vector<std::string>{"intplinit", "scm2de", "intslinewidth",
                                                   "intstextsize", "stextfont"}));
  EXPECT_EQ(driverLog()[0].text, "seis.ps");
  EXPECT_EQ(driverLog()[0].n, 2);
  EXPECT_NEAR(driverLog()[2].v, 0.567f, 1e-5);
  EXPECT_EQ(driverLog()[3].v, 0.5f);
  EXPECT_EQ(driverLog()[4].n, 1);
  EXPECT_EQ(plt2blk.just, -1);
  EXPECT_EQ(plt2blk.ifillstyle, 1);
  EXPECT_EQ(plt2blk.ilinecolor, 1);
  EXPECT_EQ(plt2blk.ifillcolor, 8);
  EXPECT_EQ(plt2blk.itextcolor, 1);
  EXPECT_EQ(plt2blk.isymbol, 1);
  EXPECT_EQ(plt2blk.symbolsize, 0.4f);
  EXPECT_EQ(plt2blk.textangle, 0.0f);
  EXPECT_EQ(plt2blk.red[3], 12.0f);  // colour table untouched
  EXPECT_EQ(plt1blk.isub, 1);
  EXPECT_EQ(plt1blk.ustocm[1][0], 2.0f);  // subplot 2 kept its transform...
  EXPECT_NEAR(plt1blk.us0tode[1][0], 3 * 28.35f, 1e-3);  // ...and got its device one
  EXPECT_TRUE(hasLine(" INITIALISING FILL COLOR TO: Grey20  "));
  EXPECT_TRUE(hasLine("  2: US <-> CM unchanged"));
  EXPECT_FALSE(has("WARNING"));
}

// A plot opened with fewer colours than its default fill colour, 8, takes
// the fill colour into range (8 modulo the count + 1, 0 becoming 1) at
// every opening, said in one line after its initialising line, without a
// pause; the line and text colours, 1, are in range for every count.
TEST_F(Lifecycle, OpeningWithFewColoursTakesTheFillColourIntoRange) {
  const struct {
    int32_t nb, fill;
  } cases[] = {{1, 1}, {2, 2}, {3, 1}, {4, 3}, {5, 2}, {6, 1}, {7, 1}, {8, 8}, {12, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nb);
    int32_t nb = c.nb;
    quietly([&nb] { scolornb(nb, setupmode::kStore); });
    for (int opening = 0; opening < 2; ++opening) {
      input("", Pauses::Wait);
      std::string name = "p";
      plinit(name, setupmode::kFetchEdit);
      EXPECT_EQ(plt2blk.ifillcolor, c.fill);
      EXPECT_EQ(plt2blk.ilinecolor, 1);
      EXPECT_EQ(plt2blk.itextcolor, 1);
      const int init = findLine(" INITIALISING FILL COLOR TO: Grey20  ");
      ASSERT_GE(init, 0);
      const std::string taken =
          " FILL COLOR nb      8 ABOVE THE" + fld::I(c.nb, 4) + " COLORS ===> TAKEN AS" +
          fld::I(c.fill, 4);
      EXPECT_EQ(lines()[init + 1] == taken, c.fill != 8) << lines()[init + 1];
      EXPECT_EQ(count("TAKEN AS"), c.fill != 8 ? 1 : 0);
      EXPECT_FALSE(has("HIT RETURN"));
      quietly([] { plend(); });
    }
  }
}

TEST_F(Lifecycle, OtherOpeningModeResetsTableAndTransforms) {
  plt2blk.red[3] = 12;
  int32_t two = 2;
  ssubplot(two, setupmode::kStore);
  float a = 3, b = 4, c = 2, d = 0, e = 0, f = 2;
  sus2cm1(a, b, c, d, e, f, setupmode::kStore);
  std::string name = "p";
  plinit(name, setupmode::kStore);
  EXPECT_EQ(plt2blk.red[3], 0.0f);
  EXPECT_EQ(plt2blk.green[3], 50.0f);
  EXPECT_EQ(plt1blk.ustocm[1][0], 1.0f);
  EXPECT_EQ(plt1blk.us0tocm[1][0], 10.0f);
  EXPECT_TRUE(has("Initializing /anglerad/ block"));
}

TEST_F(Lifecycle, OpenTwiceAndCloseTwiceOnlyWarn) {
  std::string name = "a";
  plinit(name, setupmode::kFetchEdit);
  plt2blk.just = 5;
  driverLog().clear();
  input("");
  std::string other = "b";
  plinit(other, setupmode::kFetchEdit);
  EXPECT_TRUE(driverLog().empty());
  EXPECT_EQ(other, "b");
  EXPECT_EQ(plt2blk.just, 5);
  EXPECT_TRUE(hasLine(" Plot file or window is already opened"));
  EXPECT_TRUE(hasLine(" ==> appending to current plot file/window"));
  plend();
  EXPECT_EQ(driverOps(), std::vector<std::string>{"intplend"});
  EXPECT_FALSE(iocom.lplotf);
  plend();
  EXPECT_EQ(driverOps(), std::vector<std::string>{"intplend"});
  EXPECT_TRUE(hasLine(" The plot window or file is already closed"));
  EXPECT_FALSE(iocom.lplotf);
}

TEST_F(Lifecycle, NewPageChoices) {
  std::string name = "a";
  plinit(name, setupmode::kFetchEdit);
  plt2blk.just = 5;
  plt2blk.red[4] = 7;
  driverLog().clear();
  input("\n");
  newpage();
  EXPECT_EQ(driverOps(), std::vector<std::string>{"intnewpage"});
  EXPECT_EQ(plt2blk.just, 5);
  EXPECT_TRUE(hasLine(" close the window / file and open a new one .1"));

  driverLog().clear();
  input("3\n2\n");
  newpage();
  EXPECT_TRUE(driverLog().empty());

  input("1\n");
  newpage();
  ASSERT_GE(driverLog().size(), 2u);
  EXPECT_EQ(driverLog()[0].op, "intplend");
  EXPECT_EQ(driverLog()[1].op, "intplinit");
  EXPECT_EQ(driverLog()[1].text, "Next_plot" + std::string(11, ' '));
  EXPECT_EQ(plt2blk.just, -1);
  EXPECT_EQ(plt2blk.red[4], 7.0f);
  EXPECT_TRUE(iocom.lplotf);
}

TEST_F(Lifecycle, ResetWithNoPlotAndQuietModes) {
  plt2blk.just = 5;
  int32_t four = 4;
  ssubplot(four, setupmode::kStore);
  splotparam2(setupmode::kNewPlot);
  EXPECT_TRUE(hasLine("  1: CM <-> DE: untouched (plot file closed)"));
  EXPECT_TRUE(hasLine("     US <-> DE: untouched (plot file closed)"));
  EXPECT_EQ(plt1blk.isub, 1);
  EXPECT_EQ(plt2blk.just, 5);
  EXPECT_TRUE(driverLog().empty());
  input("");
  splotparam2(setupmode::kFetch);
  EXPECT_EQ(text(), "");
}

// With no driver installed nothing is drawn: the opening says so and the plot
// stays closed, so that the drawing routines refuse; the reset of a closed
// plot (which sets the font) runs as without a plot.
TEST_F(Lifecycle, WithoutADriverThePlotStaysClosed) {
  installDriver(nullDriver());
  std::string name = "seis.ps";
  plinit(name, setupmode::kFetchEdit);
  EXPECT_FALSE(iocom.lplotf);
  EXPECT_TRUE(hasLine(" No output device is installed: the plot stays closed"));
  float x[] = {0.0f, 1.0f}, y[] = {0.0f, 1.0f};
  usline(x, y, 2);
  splotparam2(setupmode::kReset);
  EXPECT_FALSE(iocom.lplotf);
  EXPECT_TRUE(driverLog().empty());
}

// The completeness check names each member a table leaves null.
TEST(DriverTable, TheCheckNamesEveryNullMember) {
  EXPECT_EQ(missingOperations(DeviceDriver()),
            (std::vector<std::string>{"intplinit", "intplend", "intnewpage", "scm2de",
                                      "intslinewidth", "intstextsize", "stextfont", "deline",
                                      "deplot", "depolygon", "detext2"}));
  DeviceDriver partial = recorderDriver();
  partial.deplot = nullptr;
  partial.detext2 = nullptr;
  EXPECT_EQ(missingOperations(partial), (std::vector<std::string>{"deplot", "detext2"}));
}

// The attribute menu's entries that do nothing in the state they are chosen
// in: with the plot closed, 50 (listed) and each attribute entry (listed
// with a plot open); with it open, 11 (line styles). Each says so in one
// line without a pause and changes nothing; the entries that act, and
// numbers the menu does not list, say nothing.
TEST_F(Lifecycle, EntriesThatDoNothingSaySo) {
  const int32_t attributes[] = {10, 11, 12, 20, 21, 30, 31, 32, 33, 34, 40, 41};
  for (const int32_t entry : attributes) {
    SCOPED_TRACE(entry);
    input(std::to_string(entry) + "\n99\n", Pauses::Wait);
    splotparam2(setupmode::kEdit);
    EXPECT_EQ(countLine(" THE PLOT IS CLOSED ==> ENTRY " + std::to_string(entry) +
                        " DOES NOTHING"),
              1);
    EXPECT_EQ(count("DOES NOTHING"), 1);
    EXPECT_FALSE(has("HIT RETURN"));
    // The menu was shown again, then left.
    EXPECT_EQ(count("SETTING PLOT ATTRIBUTES"), 2);
  }
  input("50\n99\n");
  splotparam2(setupmode::kEdit);
  EXPECT_TRUE(hasLine(
      " THE PLOT IS CLOSED ==> ENTRY 50 DOES NOTHING (52, THEN 100, SETS THE NB OF COLORS)"));
  EXPECT_EQ(plt2blk.nbcolor, 12);
  // Numbers it does not list, and 1, say nothing.
  input("13\n60\n1\n\n99\n");
  splotparam2(setupmode::kEdit);
  EXPECT_FALSE(has("DOES NOTHING"));

  std::string name = "a";
  quietly([&name] { plinit(name, setupmode::kFetchEdit); });
  input("11\n12\n\n50\n99\n99\n", Pauses::Wait);
  splotparam2(setupmode::kEdit);
  EXPECT_EQ(countLine(" LINE STYLES ARE NOT SUPPORTED ==> ENTRY 11 DOES NOTHING"), 1);
  EXPECT_EQ(count("DOES NOTHING"), 1);
  EXPECT_TRUE(has("SETTING THE NUMBER OF COLORS:"));
  EXPECT_FALSE(has("HIT RETURN"));
}

// Lowering the number of colours at 50 with the switch on "initial" (its
// reset to 4 under the fill colour 8 in effect, then 99): the fill colour
// is taken into range as in any lowering, cancelled (98) or not.
TEST_F(Lifecycle, TheResetOfTheNumberOfColoursTakesTheColoursIntoRange) {
  for (const char* leave : {"99", "98"}) {
    SCOPED_TRACE(leave);
    quietly([this] { startUp(); });
    std::string name = "a";
    quietly([&name] { plinit(name, setupmode::kFetchEdit); });
    input(std::string("1\nn\n50\n") + leave + "\n99\n", Pauses::Wait);
    splotparam2(setupmode::kEdit);
    EXPECT_EQ(plt2blk.nbcolor, 4);
    EXPECT_EQ(plt2blk.ifillcolor, 3);
    EXPECT_TRUE(hasLine(" FILL COLOR nb      8 ABOVE THE   4 COLORS ===> TAKEN AS   3"));
    EXPECT_FALSE(has("HIT RETURN"));
    quietly([] { plend(); });
  }
}

TEST(DriverTable, TheNullAndRecordingDriversAreComplete) {
  EXPECT_TRUE(missingOperations(nullDriver()).empty());
  EXPECT_TRUE(missingOperations(recorderDriver()).empty());
}

TEST_F(Lifecycle, AttributeMenu) {
  // Plot closed: the closed note; 10 and 50 do nothing, 52 works.
  input("10\n50\n52\n99\n99\n");
  splotparam2(setupmode::kEdit);
  EXPECT_TRUE(hasLine(" THE PLOT IS CLOSED:"));
  EXPECT_FALSE(has("LINE ATTRIBUTES:"));
  EXPECT_TRUE(has("SETTING COLOR TABLE"));
  EXPECT_FALSE(has("SETTING THE NUMBER OF COLORS"));

  // Plot open: initial parameters, then the text height offered at 0.5.
  std::string name = "a";
  plinit(name, setupmode::kFetchEdit);
  float h = 1.5f;
  stextsize(h, setupmode::kStore);
  input("1\nn\n31\n\n99\n");
  splotparam2(setupmode::kEdit);
  EXPECT_TRUE(hasLine("  from currently stored..... 1 T"));
  EXPECT_TRUE(hasLine("  from initialisation....... 1 F"));
  EXPECT_TRUE(hasLine("  from currently stored..... 1 F"));
  EXPECT_EQ(plt2blk.textsize, 0.5f);

  // Command file: no menu body, choices still work.
  input("51\n2\n99\n99\n");
  iocom.lwito[1] = false;
  splotparam2(setupmode::kEdit);
  EXPECT_FALSE(has("SETTING PLOT ATTRIBUTES"));
  EXPECT_TRUE(hasLine(" |   2 |Red       |   50.0 |    0.0 |    0.0 |"));
  EXPECT_TRUE(has("SETTING RGB COLORS:"));
}

}  // namespace

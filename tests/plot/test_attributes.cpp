// Line, fill and text attributes, colour indices and the colour table.
#include <algorithm>
#include <fstream>
#include <iterator>

#include "console/setupmode.h"
#include "tests/plot/plot_fixture.h"

namespace {

// Every test here starts from the start-up colour table and symbol size with a plot open, so
// attribute calls reach the recording driver, and the log and console capture begin empty.
class Attributes : public PlotTest {
 protected:
  // The base SetUp must run first: it installs the recorder and resets the blocks that startUp and
  // openPlot then fill.
  void SetUp() override {
    PlotTest::SetUp();
    startUp();
    openPlot();
  }
};

// In these cases 0.01, 1000.5 and -3 are out of range and reset to 0.02 with a warning, while
// 0.011 and 1000 are kept; the stored value is also written back into the argument.
TEST_F(Attributes, LineThicknessChecksAndSendsDeviceUnits) {
  struct Case {
    float in, stored;
    bool warned;
  } cases[] = {{0.01f, 0.02f, true}, {0.011f, 0.011f, false}, {1000.0f, 1000.0f, false},
               {1000.5f, 0.02f, true}, {-3.0f, 0.02f, true}};
  for (const Case& c : cases) {
    // A fresh input captures the console afresh, so has() sees only this case's output.
    input("");
    driverLog().clear();
    float w = c.in;
    slinewidth(w, setupmode::kStore);
    EXPECT_EQ(plt2blk.linewidth, c.stored) << c.in;
    EXPECT_EQ(w, c.stored);
    EXPECT_EQ(has("LINE THICKNESS OUT OF RANGE:"), c.warned) << c.in;
    // Each store with the plot open sends exactly one driver call.
    ASSERT_EQ(driverOps(), std::vector<std::string>{"intslinewidth"});
    // The driver gets centimetres times the recorder scale: 0.02 cm gives 0.02 × 28.35 = 0.567
    // device units.
    EXPECT_NEAR(driverLog()[0].v, c.stored * 28.35f, 1e-4);
  }
  input("");
  float w = 0.01f;
  slinewidth(w, setupmode::kStore);
  // The reset value is echoed with three decimals.
  EXPECT_TRUE(hasLine(" ==> RESET line thickness =    0.020"));
  EXPECT_NEAR(driverLog().back().v, 0.567f, 1e-5);
  // A mode outside 0..5 tests, stores and sends nothing.
  input("");
  driverLog().clear();
  w = 5.0f;
  // The echo names the mode; w keeps 5, and the width left by the reset above, 0.02, stays.
  slinewidth(w, 6);
  EXPECT_TRUE(hasLine(" inter =      6"));
  EXPECT_TRUE(hasLine(" ===> NO ACTION"));
  EXPECT_EQ(w, 5.0f);
  EXPECT_EQ(plt2blk.linewidth, 0.02f);
  EXPECT_TRUE(driverLog().empty());
}

TEST_F(Attributes, TextHeightWithOpenAndClosedPlot) {
  float h = 0.02f;
  slinewidth(h, setupmode::kFetch);
  // The least height its question takes, 0.02, is taken as it is; below
  // it, the least height with a warning.
  h = 0.02f;
  // Exactly the least height is accepted without a warning.
  stextsize(h, setupmode::kStore);
  EXPECT_EQ(plt2blk.textsize, 0.02f);
  EXPECT_FALSE(has("TEXT HEIGHT (cm) OUT OF RANGE:"));
  h = 0.0199f;
  stextsize(h, setupmode::kStore);
  EXPECT_EQ(plt2blk.textsize, 0.02f);
  EXPECT_TRUE(has("TEXT HEIGHT (cm) OUT OF RANGE:"));
  input("");
  // Too large a height is not clamped to a maximum but reset to 0.5, and the argument receives
  // that value.
  h = 1500;
  stextsize(h, setupmode::kStore);
  EXPECT_EQ(h, 0.5f);
  EXPECT_TRUE(hasLine(" ==> RESET text height =    0.500"));

  // After plend a store still updates the block but sends nothing to the driver, and the console
  // says so with the mode echoed.
  plend();
  driverLog().clear();
  input("");
  h = 0.3f;
  stextsize(h, setupmode::kStore);
  EXPECT_EQ(plt2blk.textsize, 0.3f);
  EXPECT_TRUE(driverLog().empty());
  EXPECT_TRUE(hasLine(" inter =      1"));
  EXPECT_TRUE(hasLine(" ===> Value stored but no further call to lib"));
  // The line width is stored with the plot closed but not sent.
  float w = 0.1f;
  slinewidth(w, setupmode::kStore);
  EXPECT_EQ(plt2blk.linewidth, 0.1f);
  EXPECT_TRUE(driverLog().empty());
}

// The stored style is 0 or 1 in these cases: 5 and -3 give 1, while 4 and 0 give 0.
TEST_F(Attributes, FillStyleAlignmentAndAngle) {
  struct Case {
    int32_t in, out;
  } fills[] = {{5, 1}, {4, 0}, {-3, 1}, {0, 0}};
  for (const Case& c : fills) {
    int32_t v = c.in;
    sfillstyle(v, setupmode::kStore);
    EXPECT_EQ(plt2blk.ifillstyle, c.out) << c.in;
  }
  input("");
  int32_t v = 5;
  // The fill style stays 0, the value left by the last case.
  sfillstyle(v, 7);  // outside the rule: range warning first, then no action
  EXPECT_TRUE(has("===> RESET style nb ="));
  EXPECT_TRUE(has("===> NO ACTION"));
  EXPECT_EQ(plt2blk.ifillstyle, 0);

  // Alignments -4, 12 and 0 become -1 and 8 becomes 1, while -11 and 6 are stored as given.
  Case aligns[] = {{-4, -1}, {8, 1}, {12, -1}, {0, -1}, {-11, -11}, {6, 6}};
  for (const Case& c : aligns) {
    int32_t j = c.in;
    stextalign(j, setupmode::kStore);
    EXPECT_EQ(plt2blk.just, c.out) << c.in;
  }
  input("");
  int32_t j = 99;
  // Fetch overwrites the argument with the stored 6 from the last case and prints nothing.
  stextalign(j, setupmode::kFetch);
  EXPECT_EQ(j, 6);
  EXPECT_EQ(text(), "");

  float a = 400.0f;
  // No range is applied to the angle: 400 is stored as given.
  stextangle(a, setupmode::kStore);
  EXPECT_EQ(plt2blk.textangle, 400.0f);
}

TEST_F(Attributes, EditBoxesOfferTheValueAndTakeTheAnswer) {
  input("0.5\n");
  float w = 0.1f;
  // The prompt shows the present 0.100 and the answer 0.5 replaces it.
  slinewidth(w, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" present value in cm .......     0.100"));
  EXPECT_EQ(plt2blk.linewidth, 0.5f);
  input("\n");
  int32_t j = 3;
  // The alignment dialogue draws the positions around a text string and suggests the current 3;
  // the empty answer keeps it.
  stextalign(j, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" " + std::string("   5<==textstring==6==============>7       ")));
  EXPECT_TRUE(hasLine(" suggested new value:      3"));
  EXPECT_EQ(plt2blk.just, 3);
}

// With 12 colours the table has indices 0 to 12; as the cases show, 17 gives 4 (17 mod 13), while
// 13 and -4 both give 1. Only the out-of-range cases warn.
TEST_F(Attributes, ColourIndicesWrapIntoTheTable) {
  struct Case {
    int32_t in, out;
    bool warned;
  } cases[] = {{0, 0, false}, {-4, 1, true}, {17, 4, true}, {13, 1, true}, {12, 12, false}};
  for (const Case& c : cases) {
    input("");
    int32_t k = c.in;
    slinecolor(k, setupmode::kStore);
    EXPECT_EQ(plt2blk.ilinecolor, c.out) << c.in;
    EXPECT_EQ(has("===> RESET color nb    ="), c.warned) << c.in;
    // Below the table the warning names its lowest index.
    EXPECT_EQ(hasLine(" when min color nb      = 0"), c.in < 0) << c.in;
  }
  // Mode 6: range test, no action, nothing stored, the argument tested.
  input("");
  int32_t k = 2;
  // The fill colour keeps 8, its start-up default.
  sfillcolor(k, 6);
  EXPECT_TRUE(has("===> NO ACTION"));
  EXPECT_EQ(plt2blk.ifillcolor, 8);
  // The dialogue lists the table and takes 0..nbcolor.
  input("13\n0\n");
  k = 5;
  stextcolor(k, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" Black   .................  1"));
  EXPECT_TRUE(hasLine(" TEXT COLOR"));
  EXPECT_EQ(plt2blk.itextcolor, 0);
}

// The start-up table holds 12 colours at indices 0 to 12, with names padded to eight characters
// and components in percent.
TEST_F(Attributes, DefaultColourTable) {
  EXPECT_EQ(plt2blk.nbcolor, 12);
  EXPECT_EQ(plt2blk.icolorplot, 1);
  EXPECT_EQ(pltcharblk.colornam[0], "White-bk");
  EXPECT_EQ(pltcharblk.colornam[8], "Grey20  ");
  EXPECT_EQ(plt2blk.red[2], 50.0f);
  EXPECT_EQ(plt2blk.blue[2], 0.0f);
  EXPECT_EQ(plt2blk.green[12], 30.0f);
  // 99 leaves the menu after it is shown.
  input("99\n");
  scolortable(setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" |index|      name|   red% | green% |  blue% |"));
  EXPECT_TRUE(hasLine(" |   0 |  White-bk|  100.0 |  100.0 |  100.0 |"));
  EXPECT_TRUE(hasLine(" |  12 |  Grey70  |   30.0 |   30.0 |   30.0 |"));
  EXPECT_TRUE(hasLine(" Current nb of colors:   12"));
}

// The count is bounded to 1..12: 20 is refused with the maximum named and 12 kept, and 0 becomes
// 1, which switches icolorplot to 0.
TEST_F(Attributes, NumberOfColoursAndItsNewTestOfTheIndices) {
  int32_t n = 20;
  scolornb(n, setupmode::kStore);
  EXPECT_EQ(plt2blk.nbcolor, 12);
  EXPECT_TRUE(has("max nb of color  =  12"));
  n = 0;
  scolornb(n, setupmode::kStore);
  EXPECT_EQ(plt2blk.nbcolor, 1);
  EXPECT_EQ(plt2blk.icolorplot, 0);
  EXPECT_TRUE(hasLine(" min nb of color  = 1"));

  // Lowering the count takes fill colour 8 into range as 8 modulo (count + 1), 0 becoming 1: with
  // 4 colours 8 mod 5 = 3, and with 7 colours 8 mod 8 = 0 gives 1. Line colour 1 is in range for
  // both.
  struct Case {
    int32_t nb, fill;
  } cases[] = {{4, 3}, {7, 1}};
  for (const Case& c : cases) {
    n = 12;
    scolornb(n, setupmode::kStore);
    int32_t f = 8, l = 1;
    sfillcolor(f, setupmode::kStore);
    slinecolor(l, setupmode::kStore);
    input("");
    n = c.nb;
    scolornb(n, setupmode::kStore);
    EXPECT_EQ(plt2blk.ifillcolor, c.fill) << c.nb;
    EXPECT_EQ(plt2blk.ilinecolor, 1);
    EXPECT_TRUE(has("The nb of colors has been reduced"));
  }
  // Mode 5 sets 4 colours and tests nothing.
  n = 12;
  scolornb(n, setupmode::kStore);
  int32_t f = 10;
  sfillcolor(f, setupmode::kStore);
  // Fill 10 is above the new 4 colours yet is kept, unlike the lowering in store mode.
  scolornb(n, setupmode::kReset);
  EXPECT_EQ(plt2blk.nbcolor, 4);
  EXPECT_EQ(plt2blk.ifillcolor, 10);
  // Mode 0 with 1: black and white; 98 in the menu cancels.
  input("\n");
  // One colour in the edit dialogue announces a black and white plot.
  n = 1;
  scolornb(n, setupmode::kEdit);
  EXPECT_TRUE(has("==> Black & White plot"));
  // In the menu, 10 picks the number entry, 6 is typed and 98 cancels, so the count of 1 set above
  // stays.
  input("10\n6\n98\n");
  n = 0;
  scolornb(n, setupmode::kFetchEdit);
  EXPECT_EQ(plt2blk.nbcolor, 1);
}

// Index 13 ends as 0, red 120 is reset to 100 and blue -5 to 0, while green 10 is in range; the
// name keeps only its first eight characters.
TEST_F(Attributes, OneColourEntry) {
  int32_t k = 13;
  std::string name = "Mauve";
  name.resize(35, ' ');
  float r = 120, g = 10, b = -5;
  scolorrgb(k, name, r, g, b, setupmode::kStore);
  EXPECT_EQ(k, 0);  // the background is overwritten
  EXPECT_EQ(plt2blk.red[0], 100.0f);
  EXPECT_EQ(plt2blk.blue[0], 0.0f);
  EXPECT_EQ(pltcharblk.colornam[0], "Mauve   ");
  EXPECT_EQ(count("==> RESET"), 3);  // index, red, blue
  k = -2;
  // A negative index ends as 1.
  scolorrgb(k, name, r, g, b, setupmode::kStore);
  EXPECT_EQ(k, 1);
  // Mode 3 fetches and stores back unchanged.
  k = 8;
  r = g = b = 0;
  // Fetch fills the arguments from entry 8 and writes the eight-character name into the start of
  // name, leaving its length of 35.
  scolorrgb(k, name, r, g, b, setupmode::kFetch);
  EXPECT_EQ(r, 80.0f);
  EXPECT_EQ(name.substr(0, 8), "Grey20  ");
  EXPECT_EQ(name.size(), 35u);
  // Mode 4 with 3 colours: entries 0 and 1 reset, 2 to 4 kept. 98 cancels.
  int32_t three = 3;
  scolornb(three, setupmode::kStore);
  input("98\n");
  k = 2;
  // The Mauve stored into entry 0 above is replaced by the start-up White-bk even though the menu
  // is cancelled.
  scolorrgb(k, name, r, g, b, setupmode::kResetEdit);
  EXPECT_EQ(pltcharblk.colornam[1], "Black   ");
  EXPECT_EQ(pltcharblk.colornam[0], "White-bk");
  EXPECT_EQ(plt2blk.red[2], 50.0f);
}

// The two colour menus that close on "98" and "99": the full layout, line by
// line, between the banner head and the prompt.
TEST_F(Attributes, ColourMenusCloseWithCancelAndUpdate) {
  // The box rows: a line of 50 '@', the routine-name row and a row of 49 '='; the same '@' line
  // closes the box.
  const std::string at = " " + std::string(50, '@');
  const std::string dash = " " + std::string(43, '-');
  auto framed = [&](const std::string& name, std::vector<std::string> body) {
    std::vector<std::string> l = {at, " @ subroutine " + name, " @" + std::string(49, '=')};
    l.insert(l.end(), body.begin(), body.end());
    l.push_back(at);
    return l;
  };
  // Only the first n captured lines are compared, so whatever the console prints after the prompt
  // does not matter.
  auto head = [&](size_t n) {
    std::vector<std::string> l = cap.lines();
    if (l.size() > n) l.resize(n);
    return l;
  };

  int32_t k = 2;
  std::string name = "Mauve";
  float r = 62.5f, g = 0.0f, b = 100.0f;
  // Entry 2 is set first so that the menu shows Mauve and 62.5/0/100 as the current values.
  scolorrgb(k, name, r, g, b, setupmode::kStore);
  input("98\n");
  std::string edited(35, ' ');
  // The blank name is replaced by the current one before the menu, so the current and new rows
  // agree; 98 then cancels.
  scolorrgb(k, edited, r, g, b, setupmode::kFetchEdit);
  const std::vector<std::string> rgb =
      framed("scolorrgb  ",
             {" SETTING RGB COLORS:", dash, " max nb of colors ................  12",
              " current nb of colors ............  12", " color index ...................10   2",
              " current color name .............. Mauve   ",
              " new    color  name ............20 Mauve" + std::string(30, ' '), dash,
              "        |   red% | green% |  blue% |", " current|   62.5 |    0.0 |  100.0 |",
              "     new|   62.5 |    0.0 |  100.0 |", dash, " modify rgb setting ............30",
              " CANCEL AND EXIT ...............98", " UPDATE AND EXIT ...............99"});
  EXPECT_EQ(head(rgb.size()), rgb);

  input("98\n");
  int32_t nb = 5;
  // The new count 5 is offered in the menu, but 98 cancels before it is applied.
  scolornb(nb, setupmode::kEdit);
  const std::vector<std::string> count =
      framed("scolornb   ",
             {" SETTING THE NUMBER OF COLORS:", dash, " max nb of colors ................  12",
              " current nb of colors ............  12", " new nb of colors to apply .....10   5",
              dash, " CANCEL AND EXIT ...............98", " UPDATE AND EXIT ...............99"});
  EXPECT_EQ(head(count.size()), count);
  EXPECT_EQ(plt2blk.nbcolor, 12);  // cancelled
}

class ColourTableFile : public Attributes {
 protected:
  // Each call writes colors.txt in a new temporary directory and returns its path.
  std::string write(const std::string& content) {
    const std::string path = makeTempDir() + "/colors.txt";
    std::ofstream(path) << content;
    return path;
  }
  // Item 300 of the colour-table menu on `path`, then 99.
  void readFile(const std::string& path) {
    // The path answers the file-name question, and 99 updates and exits the menu.
    input("300\n" + path + "\n99\n");
    scolortable(setupmode::kFetchEdit);
  }
};

TEST_F(ColourTableFile, GoodFileSetsNumberAndEntries) {
  // The file shows what the reader accepts: commas as separators, an entry spread over two lines,
  // a quoted name with a space, trailing words after the name, and names longer than eight
  // characters cut.
  readFile(write("4\n0 100 100 100 White\n1 0 0 0 Black\n2,100,0,0,Red\n"
                 "3 0\n 100 0 'Pale green'  trailing words\n4 0 0 100 Blue12345678\n"));
  EXPECT_EQ(plt2blk.nbcolor, 4);
  EXPECT_EQ(plt2blk.red[2], 100.0f);
  EXPECT_EQ(plt2blk.green[3], 100.0f);
  EXPECT_EQ(pltcharblk.colornam[3], "Pale gre");
  EXPECT_EQ(pltcharblk.colornam[4], "Blue1234");
  // The reported count is the header's 4, not the five entries 0 to 4.
  EXPECT_TRUE(hasLine(" Actually read   :    4 DATA"));
  EXPECT_TRUE(has("is closed"));
}

TEST_F(ColourTableFile, FourColoursAtFullIntensity) {
  readFile(std::string(MECSEL_TEST_DATA) + "/plot/colors4.txt");
  EXPECT_EQ(plt2blk.nbcolor, 4);
  EXPECT_EQ(plt2blk.icolorplot, 1);
  const float want[5][3] = {{100, 100, 100}, {0, 0, 0}, {100, 0, 0}, {0, 100, 0}, {0, 0, 100}};
  for (int k = 0; k <= 4; ++k) {
    EXPECT_EQ(plt2blk.red[k], want[k][0]) << k;
    EXPECT_EQ(plt2blk.green[k], want[k][1]) << k;
    EXPECT_EQ(plt2blk.blue[k], want[k][2]) << k;
  }
  EXPECT_EQ(pltcharblk.colornam[0], "White   ");
  EXPECT_EQ(pltcharblk.colornam[8], "Grey20  ");  // beyond the file: kept
  EXPECT_EQ(plt2blk.ifillcolor, 3);  // 8 is above the new number: 8 modulo 5
}

// The file saved with carriage returns alone (classic Mac text), or with
// carriage returns and line feeds, reads as the same file with line feeds:
// the same table and the same console lines.
TEST_F(ColourTableFile, EveryKindOfLineEndReadsTheSameTable) {
  // Load the reference file as raw bytes; it must hold only line feeds for the rewrites below to
  // test anything.
  std::string lf;
  {
    std::ifstream in(std::string(MECSEL_TEST_DATA) + "/plot/colors4.txt", std::ios::binary);
    lf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_EQ(lf.find('\r'), std::string::npos);
  // Copy of the file with each line feed replaced by the given line end.
  const auto withEnds = [&lf](const std::string& end) {
    std::string s;
    for (char c : lf) s += c == '\n' ? end : std::string(1, c);
    return s;
  };
  // One name for the three files: the console lines name it.
  const std::string path = write(lf);
  struct Read {
    std::string console;
    std::vector<float> rgb;
    std::vector<std::string> names;
    int32_t nb;
  };
  const auto readAs = [&](const std::string& bytes) {
    // Binary and truncating, so the bytes land as given and a shorter content leaves no tail of
    // the previous one.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    // From the file's read on (the menu before it shows the table in
    // effect); a new input captures the console afresh.
    readFile(path);
    const std::string t = text();
    // find returns npos when the path is absent; std::min then clamps to the size, and substr
    // yields an empty string instead of throwing.
    Read r{t.substr(std::min(t.size(), t.find(path))), {}, {}, plt2blk.nbcolor};
    for (int k = 0; k <= 4; ++k) {
      r.rgb.insert(r.rgb.end(), {plt2blk.red[k], plt2blk.green[k], plt2blk.blue[k]});
      r.names.push_back(pltcharblk.colornam[k]);
    }
    return r;
  };
  const Read want = readAs(lf);
  EXPECT_EQ(want.nb, 4);
  EXPECT_EQ(want.names[4], "Blue    ");
  // Carriage returns alone, then carriage return plus line feed, each compared with the line-feed
  // read.
  for (const char* end : {"\r", "\r\n"}) {
    const Read got = readAs(withEnds(end));
    EXPECT_EQ(got.console, want.console) << end[1];
    EXPECT_EQ(got.rgb, want.rgb);
    EXPECT_EQ(got.names, want.names);
    EXPECT_EQ(got.nb, want.nb);
  }
}

// A file whose count, an index or a component lies outside the range its
// question takes is refused whole at its read, without a pause: the first
// value outside and its range are said, and the table is left as it was.
TEST_F(ColourTableFile, ValueOutsideItsRangeRefusesTheFile) {
  // A header line, four valid entries 0 to 3 and a last line under test; with a count of 4 the
  // index range is [0,4].
  const auto table = [](const std::string& count, const std::string& last) {
    std::string s = count + "\n";
    for (int k = 0; k < 4; ++k) s += std::to_string(k) + " 1 2 3 c" + std::to_string(k) + "\n";
    return s + last + "\n";
  };
  // Thirteen colours exceed the maximum of 12.
  std::string thirteen = "13\n";
  for (int k = 0; k <= 12; ++k) thirteen += std::to_string(k) + " 1 2 3 c\n";
  struct Case {
    std::string content;
    std::vector<std::string> said;
  } cases[] = {
      {thirteen, {" nb of colors =           13", " ==> OUTSIDE [1,12]"}},
      {"0\n0 1 1 1 a\n1 1 1 1 b\n", {" nb of colors =            0", " ==> OUTSIDE [1,12]"}},
      {table("4", "9 7 7 7 nine"), {" color index =            9", " ==> OUTSIDE [0,4]"}},
      {table("4", "-1 7 7 7 m"), {" color index =           -1", " ==> OUTSIDE [0,4]"}},
      {table("4", "4 100.5 0 0 over"),
       {" red component (%) =  100.500    ", " ==> OUTSIDE [0,100]"}},
      {table("4", "4 0 0 -0.5 under"),
       {" blue component (%) = -.500000    ", " ==> OUTSIDE [0,100]"}},
  };
  for (const Case& c : cases) {
    // Snapshots of the block and of name 4 show afterwards that the table was left unchanged.
    const Plt2blk before = plt2blk;
    const std::string name4 = pltcharblk.colornam[4];
    readFile(write(c.content));
    const auto lines = cap.lines();
    // The line after the offending value names the range it breaks.
    const int at = findLine(lines, c.said[0]);
    ASSERT_GE(at, 0) << c.content << text();
    EXPECT_EQ(lines[at + 1], c.said[1]) << c.content;
    EXPECT_TRUE(has("===> COLOR TABLE LEFT UNCHANGED")) << c.content;
    EXPECT_FALSE(has("HIT RETURN")) << c.content;
    EXPECT_FALSE(has("WARNING")) << c.content;
    EXPECT_EQ(plt2blk.nbcolor, before.nbcolor);
    EXPECT_EQ(plt2blk.red[4], before.red[4]);
    EXPECT_EQ(pltcharblk.colornam[4], name4);
  }
}

TEST_F(ColourTableFile, ShortOrMalformedFileLeavesTheTable) {
  struct Case {
    const char* content;
    bool atEnd;
    const char* counter;
  } cases[] = {{"3\n0 1 1 1 a\n1 1 1 1 b\n2 1 1 1 c\n", true, "    5"},
               {"", true, "    1"},
               {"x\n", false, "    1"},
               {"3\n0 1 1 1 a\n1 one 1 1 b\n", false, "    3"},
               {"3\n0 1 1 1 a\n1 1 1 /\n", false, "    3"},
               {"3\n0 1 1 1 'open\n", false, "    2"}};
  for (const Case& c : cases) {
    const Plt2blk before = plt2blk;
    const std::string name0 = pltcharblk.colornam[0];
    readFile(write(c.content));
    // Refused at its read without a pause; only a file that ends early says
    // so, and the read counter follows at once.
    EXPECT_FALSE(has("ERROR")) << c.content;
    EXPECT_FALSE(has("WARNING")) << c.content;
    EXPECT_FALSE(has("HIT RETURN")) << c.content;
    EXPECT_EQ(has("END OF FILE REACHED UNEXPECTEDLY"), c.atEnd) << c.content;
    const auto lines = cap.lines();
    const auto at = std::find(lines.begin(), lines.end(),
                              std::string(" WHILE READING LINE NUMBER ") + c.counter);
    ASSERT_NE(at, lines.end()) << c.content;
    if (!c.atEnd) {
      // For a malformed file, the counter line follows a frame row made only of spaces, '@' and
      // '='.
      EXPECT_EQ((at - 1)->find_first_not_of(" @="), std::string::npos) << c.content;
    }
    EXPECT_TRUE(has("===> COLOR TABLE LEFT UNCHANGED")) << c.content;
    EXPECT_EQ(plt2blk.nbcolor, before.nbcolor);
    EXPECT_EQ(plt2blk.red[0], before.red[0]);
    EXPECT_EQ(pltcharblk.colornam[0], name0);
  }
}

// The directory name is well over 25 characters, so the full path must survive both the read and
// the closing message.
TEST_F(ColourTableFile, LongPathIsNotCut) {
  const std::string dir = makeTempDir() + "/a_directory_name_much_longer_than_25_characters";
  ASSERT_EQ(system(("mkdir -p '" + dir + "'").c_str()), 0);
  std::ofstream(dir + "/t.txt") << "1\n0 1 2 3 bg\n1 4 5 6 fg\n";
  readFile(dir + "/t.txt");
  // A count of 1 reads entries 0 and 1, so red[1] takes the 4 from the second line.
  EXPECT_EQ(plt2blk.nbcolor, 1);
  EXPECT_EQ(plt2blk.red[1], 4.0f);
  EXPECT_TRUE(has(dir + "/t.txt is closed"));
}

}  // namespace

// Whole-program runs of the pauses that the inventory of pauses
// (tests/program/pauses.md) marks as reached by a typed answer or by a file
// a user writes, and of the messages it lists as said without a pause. Each
// run types what reaches the place, and RETURN only where the place waits
// for it; it ends at its 9999 with the closing banner, having waited for
// RETURN as often as the case says (the start-up pause included): the
// answers stayed in step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/answers_fixture.h"

namespace {

using answers::File;
using answers::Lines;

struct Case {
  const char* name;                // named in tests/program/pauses.md
  std::vector<std::string> data;   // test data files copied into the run's folder
  std::vector<File> made;          // files written there
  std::string input;               // the keyboard's answers
  Lines said;                      // console lines, in this order
  int pauses;                      // RETURN pauses in all, the start-up one included
};

// The first record of fpfit3.txt with the letters N (latitude) and W
// (longitude) a user may well write.
std::string northWestRecord() {
  std::string l = fileLines(std::string(MECSEL_TEST_DATA) + "/catalogue/fpfit3.txt").at(0);
  l[22] = 'N';
  l[32] = 'W';
  return l + "\n";
}

// A colour table of `n` colours with one more record than the count asks
// for never read: indices 0..min(n,12), the last record as given.
std::string colourTable(int n, const std::string& last) {
  std::string s = std::to_string(n) + "\n";
  const int records = n < 1 ? 1 : (n > 12 ? 12 : n);
  for (int k = 0; k < records; ++k) s += std::to_string(k) + " 10 20 30 c" + std::to_string(k) + "\n";
  return s + last + "\n";
}

// A point file: a title, the column names, then `n` data lines.
std::string pointFile(int n) {
  std::string s = "'Many points'\n'Lon' 'Lat'\n";
  for (int k = 0; k < n; ++k) s += std::to_string(k % 360 - 180) + " " + std::to_string(k % 90) + "\n";
  return s;
}

// The map run of the point dialogue: the map menu without line files, RUN,
// the plot opened on map.ps, the point file `name` named at 200, then
// `header` (the header set-up's answers and its 99, and what comes before
// the mapping's 99), the mapping's 99, `read` (the answers of the reading
// and of what follows it), and after the point menu's 99 the plot closed
// and the run ended.
std::string pointRun(const std::string& name, const std::string& header, const std::string& read) {
  return "\n2001\n340\nn\n1000\n\nmap.ps\n200\n" + name + "\n" + header + "99\n" + read +
         "99\n20\n\n99\n9999\n";
}

const Case kCases[] = {
    // ---- the question's own refusal of the answer just typed: RETURN, then
    // the question again
    {"StartUpOnly", {}, {}, "\n9999\n", {" @ PROGRAM mecsel"}, 1},
    {"UnreadableNumber",
     {},
     {},
     "\nabc\n\n9999\n",
     {" could not read your choice", " ==> RETRYING", " New value =          9999"},
     2},
    {"IntegerOutsideItsRange",
     {},
     {},
     "\n3000\n300\n7\n\n\n99\n9999\n",
     {" projection number =            7", " outside [1,4]", " New value =             4"},
     2},
    {"RealOutsideItsRange",
     {},
     {},
     "\n2001\n315\n10\n200\n\n\n99\n99\n9999\n",
     {" Major size =  200.000    ", " outside [   0.00, 100.00]", " New value =  0.400000    "},
     2},
    // A number single precision cannot hold is no number the question reads.
    {"TextAngleNotANumber",
     {},
     {},
     "\n10\n\np.ps\n330\n33\n1e39\n\n45\n99\n20\n\n9999\n",
     {" could not read text angle in degrees", " New value =   45.0000    "},
     2},
    {"YesNoLetter",
     {},
     {},
     "\n7\nx\n\nn\n9999\n",
     {" incorrect answer: x", " ==> WILL ASK QUESTION AGAIN", " New value =  No "},
     2},
    {"NameThatCannotBeOpened",
     {"catalogue/fpfit3.txt"},
     {},
     "\n1000\n11\nnodir/x.txt\n\nfpfit3.txt\n1000\n99\n9999\n",
     {" ===> RETRYING", " | Nb of data |          3 |          3 |"},
     2},
    {"UnknownProjectionNumber",
     {},
     {},
     "\n2001\n300\n26\n\n19\n99\n99\n99\n99\n9999\n",
     {" UNKNOWN ANSWER !", " ==> BACK TO MENU WITHOUT ACTION", " ALBERS SPHERICAL EARTH"},
     2},
    {"UnknownEllipsoidNumber",
     {},
     {},
     "\n2001\n300\n16\n99\n10\n\n3\n99\n99\n99\n9999\n",
     {" NEITHER IN [1,9] NOR = 99", " ==> BACK TO MENU WITHOUT ACTION",
      "  Ellipsoid number  =   3"},
     2},
    {"CloseOfThePlot",
     {},
     {},
     "\n10\n\np.ps\n20\n\n9999\n",
     {" Enter CR = Return to close the PostScript file", " The PostScript plot file is closed"},
     1},
    // ---- a file refused at its read, the reader's question after it
    {"CatalogueLineThatCannotBeRead",
     {"readfile/points.dat"},
     {},
     "\n1000\n1000\npoints.dat\n\n2\n99\n9999\n",
     {"   WHILE READING      1 th DATA", "   Try again on same file ......1",
      " New value =             2"},
     2},
    {"PointFileDataLineThatCannotBeRead",
     {},
     {{"bad.dat", "'T'\n'a' 'b'\n1 2\nx y\n"}},
     pointRun("bad.dat", "99\n", "1000\n\n\n99\n"),
     {" WHILE READING   2 th DATA LINE", " WHILE READING DATA", " INPUT FILE HAS NOT BEEN READ",
      " ====> SKIPPING PLOT"},
     3},
    // The title is read for the mapping's display and again for the data:
    // each failure has its pause, then the reading's, before its question.
    {"PointFileTitleLineBeyondItsEnd",
     {},
     {{"four.dat", "'T'\n'a' 'b'\n1 2\n3 4\n"}},
     pointRun("four.dat", "110\n6\n120\n6\n99\n\n\n", "\n99\n"),
     {" READING ERROR WHILE SKIPPING   5 th LINE", " ==> COULD NOT READ TITLE",
      " WHILE READING COLUMN HEADERS", " INPUT FILE HAS NOT BEEN READ"},
     4},
    {"PointFileNamesLineBeyondItsEnd",
     {},
     {{"four.dat", "'T'\n'a' 'b'\n1 2\n3 4\n"}},
     pointRun("four.dat", "110\n6\n130\n6\n99\n\n\n", "\n99\n"),
     {" WHILE SKIPPING   5 th LINE", " COULD NOT READ COLUMN HEADERS",
      " WHILE READING COLUMN HEADERS", " INPUT FILE HAS NOT BEEN READ"},
     4},
    // Shown again after each answer of the header set-up until the count of
    // lines to display is lowered.
    {"PointFileShorterThanItsDisplay",
     {},
     {{"short.dat", "'T'\n'a' 'b'\n1 2\n"}},
     pointRun("short.dat", "\n100\n3\n99\n", "1000\n"),
     {" REACHED END OF FILE", " WHILE READING   4 th LINE", " NB OF DATA =      1"},
     2},
    // A first line longer than any line the reader takes: the display fails,
    // then the reading, before its question.
    {"PointFileLineTooLong",
     {},
     {{"long.dat", std::string(70000, 'x') + "\n1 2\n3 4\n5 6\n"}},
     "\n2001\n340\nn\n1000\n\nmap.ps\n200\nlong.dat\n\n99\n\n99\n99\n20\n\n99\n9999\n",
     {" WHILE READING   1 th LINE", " WHILE READING HEADER LINES", " INPUT FILE HAS NOT BEEN READ"},
     3},
    // ---- said without a pause: the answers after it are the next questions'
    {"PlotAlreadyOpenOrClosed",
     {},
     {},
     "\n10\n\np.ps\n10\n20\n\n20\n9999\n",
     {" Plot file or window is already opened", " ==> appending to current plot file/window",
      " The PostScript plot file is closed", " The plot window or file is already closed"},
     1},
    {"NothingToList", {}, {}, "\n1100\n9999\n", {" NO LISTING PROCEDURE FOR THIS", " ==> NO ACTION"}, 1},
    {"NoFormatForTheDataInStore",
     {},
     {},
     "\n1200\n1000\n99\n9999\n",
     {" NO WRITING PROCEDURE FOR THIS", " ====> DATA ARE UNSAVED", " New value =            99"},
     1},
    {"NoCommandFileToEnd",
     {},
     {},
     "\n5000\n5002\n5000\n5003\n",
     {" NO OPEN COMMAND FILE", " ==> NO ACTION", " NO OPEN COMMAND FILE"},
     1},
    {"CommandFileAlreadyOpen",
     {},
     {{"cmd.txt", "5000\n5001\n9999\n"}},
     "\n5000\n5001\ncmd.txt\n",
     {" COMMAND FILE ALREADY OPEN", " ==> NO ACTION", " New value =          9999"},
     1},
    {"FpfitLettersNorthAndWest",
     {},
     {{"nw.txt", northWestRecord()}},
     "\n1000\n1000\nnw.txt\n99\n9999\n",
     {" latitude hemisphere = N", " => Assuming = North", " longitude direction = W",
      " => Assuming = East", " | Nb of data |          1 |          1 |"},
     1},
    {"FrohlichTestsOnAtTheRead",
     {"catalogue/fpfit3.txt"},
     {},
     "\n1000\n100\n600\ny\n99\n1000\nfpfit3.txt\n99\n9999\n",
     {" NO FROHLICH TESTS WITH THESE DATA", " | Nb of data |          3 |          3 |"},
     1},
    {"PointFileWithoutTitleOrNames",
     {"readfile/points.dat"},
     {},
     pointRun("points.dat", "120\n0\n130\n0\n99\n", "1000\n"),
     {" ==> NOT ATTEMPTING TO READ TITLE", " ==> NOT ATTEMPTING TO READ HEADERS",
      " NB OF DATA =      3"},
     1},
    // The names line left below the dataless lines: the data read from line
    // 2 fail (their pauses), and the same file tried again resets it.
    {"DatalessLinesLoweredBelowTheNamesLine",
     {},
     {{"four.dat", "'T'\n'a' 'b'\n1 2\n3 4\n"}},
     pointRun("four.dat", "110\n1\n99\n", "1000\n\n\n1\n110\n2\n99\n99\n1000\n"),
     {" WHILE READING DATA", " iheader =   2 > iskip =   1", " ===> RESET iheader =   0",
      " ==> NOT ATTEMPTING TO READ HEADERS", " NB OF DATA =      2"},
     3},
    {"PointFileLongerThanTheArray",
     {},
     {{"many.dat", pointFile(1001)}},
     pointRun("many.dat", "99\n", "1000\n"),
     {" The array size has been reached", " ==> the data may not have been fully read"},
     1},
    {"ColourFileThatEndsEarly",
     {},
     {{"colours.txt", "3\n0 1 1 1 a\n1 1 1 1 b\n"}},
     "\n330\n52\n300\ncolours.txt\n99\n99\n9999\n",
     {" END OF FILE REACHED UNEXPECTEDLY", " ===> COLOR TABLE LEFT UNCHANGED"},
     1},
    {"ColourFileValueOutsideItsRange",
     {},
     {{"colours.txt", colourTable(4, "4 10 120 30 too-green")}},
     "\n330\n52\n300\ncolours.txt\n99\n99\n9999\n",
     {" green component (%) =  120.000     OUTSIDE [0,100]",
      " ==> RESET green component (%) = 100.0"},
     1},
    {"ColourFileCountOutsideItsRange",
     {},
     {{"colours.txt", colourTable(13, "12 1 1 1 last")}},
     "\n330\n52\n300\ncolours.txt\n99\n99\n9999\n",
     {" max nb of color  =  12", " ===> RESET nb of color =  12"},
     1},
    {"PlotFileNeverNamed",
     {},
     {},
     "\n10\n\n\n\n\n\n\n\n\n\n\n\n9999\n",
     {" ===> FILE NOT OPENED", " NO POSTSCRIPT PLOT FILE IS OPEN", " ===> the plot stays closed"},
     6},
};

class PauseRun : public ::testing::TestWithParam<Case> {};

TEST_P(PauseRun, EndsInANormalRun) {
  const Case& c = GetParam();
  std::string dir;
  const ProgramRun r = answers::runIn(dir, c.data, c.made, c.input);
  answers::expectInStep(r);
  answers::expectInOrder(r, c.said);
  EXPECT_EQ(countLine(r.lines(), " @ PROGRAM mecsel"), 1) << r.output;
  EXPECT_EQ(countOf(r.output, "HIT RETURN"), c.pauses) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseRun, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return i.param.name; });

// A catalogue of more records than the store holds: the store is filled,
// and what may be left unread is said without a pause.
TEST(PauseRunLarge, CatalogueLongerThanTheStore) {
  const std::string record =
      fileLines(std::string(MECSEL_TEST_DATA) + "/catalogue/fpfit3.txt").at(0) + "\n";
  std::string big;
  big.reserve(record.size() * 180001);
  for (int k = 0; k < 180001; ++k) big += record;
  std::string dir;
  const ProgramRun r = answers::runIn(dir, {}, {{"big.txt", big}}, "\n1000\n1000\nbig.txt\n99\n9999\n");
  answers::expectInStep(r);
  answers::expectInOrder(r, {" | Nb of data |     180000 |     180000 |",
                             " data may not have been fully read"});
  answers::expectOnlyTheStartUpPause(r);
}

}  // namespace

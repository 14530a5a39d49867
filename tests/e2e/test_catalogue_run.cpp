// A whole run from a command file: read a FPFIT catalogue with a latitude
// test, write it as tabulated text, list it and quit from the command-file
// menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/console_capture.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kExe = buildPath("program/mecsel");

TEST(CatalogueRun, ReadExtractWriteTabulatedListAndQuit) {
  const std::string dir = makeTempDir();
  // Three events: latitudes 34.5, -12.5 and 45.2; the test keeps 0..40.
  copyTestData(dir, "catalogue/fpfit3.txt");
  writeFileBytes(dir + "/cmd.txt",
                 "1000\n"         // main menu: read and extract
                 "100\n"          // reader: extraction criteria
                 "10\ny\n"        // general switch on
                 "100\ny\n"       // latitude test on
                 "110\n0\n40\n"   // latitude bounds
                 "99\n"           // leave the set-up
                 "1000\n"         // read the FPFIT file and leave the reader
                 "fpfit3.txt\n"
                 "1200\n"         // main menu: write
                 "2000\n"         // tabulated, FPFIT order
                 "out.tab\n"
                 "y\n"            // close the output file
                 "99\n"
                 "1100\n"         // main menu: list
                 "5000\n"
                 "5003\n");       // leave the command file and quit
  ProgramRun r = runProgram(kExe, dir, "\n5000\n5001\ncmd.txt\n");
  EXPECT_EQ(r.status, 0) << r.output;
  Lines l = r.lines();

  // The summary: 3 read, 1 retained.
  EXPECT_TRUE(hasLine(l, " | Nb of data |          3 |          1 |")) << r.output;

  // The tabulated file, written by hand from the FPFIT record of the kept
  // event: 2003-01-05 07:04 12.34 s, 34 deg 30.00' N, 118 deg 15.00' W ...
  const std::string tab = readFileBytes(dir + "/out.tab");
  const std::string deg = "\xA1";
  const std::string want =
      " 'out.tab                                 '\n"
      " 'Year'\t'Month'\t'Day'\t'Hour'\t'mn'\t'seconds'\t'latitude(" + deg + ")'\t'hemis'\t"
      "'latitude(')'\t'longitude(" + deg + ")'\t'hemis'\t'longitude(')'\t'depth'\t'magn'\t"
      "'#PS'\t'azgap'\t'dist'\t'RMStt'\t'Eh'\t'Ev'\t'Magtype'\t'Dip_dir'\t'Dip'\t'Rake'\t"
      "'misfit1'\t'#picks'\t'misfit2'\t'stndist'\t'ratio_p'\t'Estrike'\t'Edip'\t'Erake'\t"
      "'Cvgc'\t'mult'\t'ID'\n"
      "2003\t 1\t 5\t 7\t 4\t 12.34\t 34\t \t30.00\t 118\t \t15.00\t  10.50\t 2.50\t 25\t  90\t"
      "  5.2\t 0.12\t  0.5\t  0.8\tD\t135\t45\t -90\t0.12\t 30\t 0.05\t0.45\t0.33\t10\t 5\t15\t"
      " \t*\t1234567890\n";
  EXPECT_EQ(tab, want);

  // The listing: banner, frame, title, column titles and the one event line.
  const std::string rule = " |" + std::string(43, '-') + "|";
  EXPECT_TRUE(hasLine(l, rule));
  EXPECT_TRUE(hasLine(l, " |               EXTRACTED DATA              |"));
  EXPECT_TRUE(hasLine(l, " |   date   |  lat |  long |     label       |"));
  EXPECT_TRUE(hasLine(l, " | 2003-01- |  35. | -118. |      1234567890 |"));

  // 5003 closes the command file, then the run ends with the closing banner.
  EXPECT_TRUE(hasLine(l, " @ PROGRAM mecsel"));
}

// A catalogue of 50 events round the square of longitudes and latitudes 10
// to 20: 10 inside it, 10 beyond each of its four sides (far enough that
// the great-circle sides, which bow out by less than 0.2 degree, leave them
// outside). Each is the first record of fpfit3.txt with its epicentre
// replaced: north and east, degrees and minutes.
std::string squareCatalogue() {
  const std::string templ =
      fileLines(std::string(MECSEL_TEST_DATA) + "/catalogue/fpfit3.txt").at(0);
  std::vector<std::pair<double, double>> at;  // longitude, latitude
  for (int k = 0; k < 10; ++k) at.push_back({11.5 + 0.8 * k, 12.0 + 0.6 * k});
  for (int k = 0; k < 10; ++k) {
    const double v = 11.0 + 0.8 * k;
    at.insert(at.end(), {{5.0, v}, {25.0, v}, {v, 5.0}, {v, 25.0}});
  }
  std::string cat;
  for (const auto& p : at) {
    char epi[20];
    const int lon = static_cast<int>(p.first), lat = static_cast<int>(p.second);
    std::snprintf(epi, sizeof epi, "%3d %5.2f%4dE%5.2f", lat, (p.second - lat) * 60.0, lon,
                  (p.first - lon) * 60.0);
    cat += templ.substr(0, 19) + epi + templ.substr(38) + "\n";
  }
  return cat;
}

// The extraction polygon entered counter-clockwise keeps the 10 events
// inside; entered clockwise it keeps none, and the set-up says so, with
// what it keeps, before the read and without a pause.
TEST(CatalogueRun, ClockwisePolygonIsSaidAndKeepsWhatItKept) {
  const struct {
    const char* name;
    bool gc;
    bool clockwise;
    const char* kept;  // the summary's count row
    const char* note;  // the line of what is kept, nullptr for none
  } cases[] = {
      {"straight", false, false, " | Nb of data |         50 |         10 |", nullptr},
      {"straight clockwise", false, true, " | Nb of data |         50 |          0 |",
       " ==> THE TEST KEEPS NO EVENT"},
      {"great circles", true, false, " | Nb of data |         50 |         10 |", nullptr},
      {"great circles clockwise", true, true, " | Nb of data |         50 |          0 |",
       " ==> THE TEST KEEPS ONLY THE POLYGON"},
  };
  for (const auto& c : cases) {
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/square.txt", squareCatalogue());
    const char* vertices = c.clockwise ? "261\n10\n20\n262\n20\n20\n263\n20\n10\n264\n10\n10\n"
                                       : "261\n10\n10\n262\n20\n10\n263\n20\n20\n264\n10\n20\n";
    ProgramRun r = runProgram(kExe, dir,
                              std::string("\n1000\n100\n10\ny\n250\ny\n251\n") +
                                  (c.gc ? "y" : "n") + "\n253\n4\n" + vertices +
                                  "99\n1000\nsquare.txt\n9999\n",
                              RunLimits{60});
    EXPECT_EQ(r.status, 0) << c.name << r.output;
    const Lines l = r.lines();
    const int summary = findLine(l, c.kept);
    EXPECT_GE(summary, 0) << c.name << r.output;
    const int note = findLine(l, " THE VERTICES RUN CLOCKWISE:");
    EXPECT_EQ(countLine(l, " THE VERTICES RUN CLOCKWISE:"), c.clockwise ? 1 : 0) << c.name;
    if (c.note) {
      EXPECT_GE(findLine(l, c.note, note), 0) << c.name;
      EXPECT_LT(note, summary) << c.name;
    }
    EXPECT_FALSE(hasLine(l, " ===> HIT RETURN TO CONTINUE")) << c.name;
  }
}

// A latitude or depth test that no event can pass (its minimum above its
// maximum) keeps none of the 50 events, and leaving the extraction menu
// says so before the read, naming the test, without a pause; bounds the
// other way round keep the events between them (10.5 to 18.5: by the
// square's construction the 10 inside, at latitudes 12 to 17.4, and the 10
// on each of the sides east and west, at 11 to 18.2).
TEST(CatalogueRun, ATestNoEventCanPassIsSaidBeforeTheRead) {
  const struct {
    const char* name;
    const char* test;
    const char* kept;
    const char* note;  // nullptr for none
  } cases[] = {
      {"latitude", "100\ny\n110\n50\n20\n", " | Nb of data |         50 |          0 |",
       " LATITUDE MINIMUM ABOVE MAXIMUM: NO EVENT CAN PASS"},
      {"depth", "300\ny\n310\n40\n10\n", " | Nb of data |         50 |          0 |",
       " DEPTH MINIMUM ABOVE MAXIMUM: NO EVENT CAN PASS"},
      {"latitude the right way", "100\ny\n110\n10.5\n18.5\n",
       " | Nb of data |         50 |         30 |", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = makeTempDir();
    writeFileBytes(dir + "/square.txt", squareCatalogue());
    ProgramRun r = runProgram(kExe, dir,
                              std::string("\n1000\n100\n10\ny\n") + c.test +
                                  "99\n1000\nsquare.txt\n9999\n",
                              RunLimits{60});
    EXPECT_EQ(r.status, 0) << r.output;
    const Lines l = r.lines();
    const int summary = findLine(l, c.kept);
    EXPECT_GE(summary, 0) << r.output;
    EXPECT_EQ(countOf(r.output, "NO EVENT CAN PASS"), c.note ? 1 : 0);
    if (c.note) {
      const int note = findLine(l, c.note);
      EXPECT_GE(note, 0);
      EXPECT_LT(note, summary);
    }
    EXPECT_FALSE(hasLine(l, " ===> HIT RETURN TO CONTINUE"));
  }
}

// The first line of a tabulated text written from the standard input holds
// the output file's absolute path, the name typed at the prompt made
// absolute against the run's folder, in a field of 40 characters: a short
// path filled with blanks, a long one cut to its first 40 characters.
TEST(CatalogueRun, TabulatedTextFirstLineHoldsTheAbsolutePathIn40Characters) {
  std::string dir = makeTempDir();
  char real[PATH_MAX];
  ASSERT_NE(realpath(dir.c_str(), real), nullptr);
  dir = real;
  copyTestData(dir, "catalogue/fpfit3.txt");
  const std::string folder = "a-folder-whose-name-is-rather-long";
  ASSERT_EQ(mkdir((dir + "/" + folder).c_str(), 0755), 0);
  const struct {
    std::string typed;  // the name answered at the writer's prompt
    std::string path;   // the file it names
  } cases[] = {{"short.tab", dir + "/short.tab"},
               {folder + "/long.tab", dir + "/" + folder + "/long.tab"}};
  ASSERT_LT(cases[0].path.size(), 40u);
  ASSERT_GT(cases[1].path.size(), 40u);
  std::string answers = "\n1000\n1000\nfpfit3.txt\n1200\n";
  for (const auto& c : cases) answers += "2000\n" + c.typed + "\ny\n";
  ProgramRun r = runProgram(kExe, dir, answers + "99\n9999\n", RunLimits{60});
  EXPECT_EQ(r.status, 0) << r.output;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Lines tab = fileLines(c.path);
    ASSERT_EQ(tab.size(), 5u);  // the name, the titles, the 3 events
    const std::string field =
        c.path.size() >= 40 ? c.path.substr(0, 40) : c.path + std::string(40 - c.path.size(), ' ');
    EXPECT_EQ(tab[0], " '" + field + "'");
  }
}

}  // namespace

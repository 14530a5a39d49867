// Settings file, opening dialogue, file headers, pages and closing.

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "console/iocom.h"
#include "console/setupmode.h"
#include "console/unitio.h"
#include "console/unitio_testing.h"
#include "console/unitnumbers.h"
#include "plot/lifecycle.h"
#include "tests/device_ps/ps_fixture.h"

using Lines = std::vector<std::string>;

namespace {

// The colour-1 line that every coloured header writes before "% Ready to go".
const std::string kBlack = " 0.000  0.000  0.000 setrgbcolor";  // colour 1
// The record written for the defaults: no overlay, 1 copy, portrait, NeWS (type 2).
const std::string kDefaultRecord = "  F   1 P    2";

// The lines the Compressed header writes after "%% Define macros etc", read from the test data
// directory.
Lines prologue() {
  return fileLines(std::string(MECSEL_TEST_DATA) + "/device_ps/compressed_prologue.txt");
}

// a is taken by value, so the caller's vector is left unchanged.
Lines cat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

class PsOpen : public PsTest {
 protected:
  // Opens a plot named `plot.ps` without asking its name, answering the
  // console with `answers`.
  void open(const std::string& answers, int32_t mode = setupmode::kStore) {
    // The answers are queued before the opening, because intplinit reads its whole dialogue from
    // the console.
    cap.feed(answers);
    name_ = dir_ + "/plot.ps";
    // kStore opens name_ as given. kFetchEdit would ask for the name first, as
    // AskedNameComesBackAsThePathOpened shows.
    device().intplinit(name_, mode);
    // The rest of the plot library's opening that reaches the driver,
    // without the line width (which would add a line to every file).
    device().scm2de();
    device().intstextsize(0.5f);
    int32_t font = 1;
    device().stextfont(font, setupmode::kReset);
  }
  // The file is read from plot.ps directly, so tests that open other names use unitClose and
  // fileLines instead.
  Lines closeAndRead(const std::string& answer = "\n") {
    cap.feed(answer);
    device().intplend();
    return fileLines(dir_ + "/plot.ps");
  }
  std::string name_;
};

TEST_F(PsOpen, NoSettingsFileUsesDefaultsAndCreatesIt) {
  // With no settings file, one RETURN takes the defaults; the driver writes kDefaultRecord and a
  // blank line and reports it.
  open("\n");
  EXPECT_EQ(settingsBytes(), kDefaultRecord + "\n \n");
  EXPECT_TRUE(hasLine(" tracet7_ini.txt updated or created"));
  // The summary lines are matched with their exact padding.
  for (const std::string& l :
       {" " + std::string(38, '-'), " " + std::string(9, ' ') + "Default Settings:" + std::string(12, ' '),
        std::string(" Overlay ?  = No "), std::string(" # Copies   =   1"),
        std::string(" System     = Portrait"), std::string(" PostScript = NeWS                ")})
    EXPECT_TRUE(hasLine(l)) << l;
  EXPECT_EQ(plt2blk.icurcolor, 1);
  EXPECT_EQ(psparams.npage, 1);
  EXPECT_EQ(psparams.psunit, unitno::kPlotFile);
  EXPECT_EQ(name_, dir_ + "/plot.ps");
  Lines l = closeAndRead();
  // A NeWS portrait file without a line-width line, since open leaves the width unset.
  EXPECT_EQ(l, (Lines{"%!", "% Initialize coordinate system and scales", "%%Pages: (atend)",
                      "%%BoundingBox: 0 0 595 842", kBlack, "% Ready to go", "%%Page:   1   1",
                      "showpage", "%%End Page", "%%Trailer", "%%Pages:   1", "%%EOF"}));
  EXPECT_TRUE(hasLine(" Ready to close the PostScript plot file"));
  EXPECT_TRUE(hasLine(" The PostScript plot file is closed"));
}

TEST_F(PsOpen, ValidSettingsFileIsLeftUntouched) {
  // A record that reads is not rewritten: the second line "anything" survives byte for byte.
  const std::string bytes = "  T   3 LA4  1\nanything\n";
  writeSettingsFile(bytes);
  open("y\n");
  EXPECT_EQ(settingsBytes(), bytes);
  EXPECT_FALSE(hasLine(" tracet7_ini.txt updated or created"));
  EXPECT_TRUE(hasLine(" Overlay ?  = Yes"));
  EXPECT_TRUE(hasLine(" # Copies   =   3"));
  EXPECT_TRUE(hasLine(" System     = Landscape A4"));
  EXPECT_TRUE(hasLine(" PostScript = Compressed          "));
  // An overlay in the Compressed dialect: no header, Compressed font names.
  EXPECT_EQ(psparams.fonts[0], "HPP" + std::string(19, ' '));
  EXPECT_EQ(psparams.fonts[15], "SBI" + std::string(19, ' '));
  device().detext2(10.0f, 10.0f, "A");
  // An overlay in the Compressed dialect starts at "% Ready to go" with no header before it. The
  // text sets its position and font before the colour and the string.
  EXPECT_EQ(closeAndRead(), (Lines{"% Ready to go", "10.00 10.00 M", "14 HPP sym", kBlack,
                                   "(A) show", "showpage", "%%End Page", "%%Trailer", "%%Pages:   1",
                                   "%%EOF"}));
}

TEST_F(PsOpen, CompressedLandscapeA4ThreeCopies) {
  writeSettingsFile("  F   3 LA4  1\n \n");
  open("\n");
  // unitClose skips intplend, so the file holds only the header the opening wrote.
  unitClose(unitno::kPlotFile);
  Lines expect = cat({"%!", "%%Pages: (atend)", "%%BoundingBox: 0 0 595 842",
                      "%% Define macros etc"},
                     prologue());
  // Three copies give the /#copies line; landscape A4 translates by the A4 width of 595 before the
  // rotation.
  expect = cat(expect, {"% Initialize coordinate system and scales", "/#copies   3 def",
                        " 595 0 translate 90 rotate", kBlack, "% Ready to go", "%%Page:   1   1"});
  EXPECT_EQ(fileLines(name_), expect);
}

TEST_F(PsOpen, HeaderVariants) {
  struct Case {
    std::string record;
    bool colour;
    Lines expect;
  } cases[] = {
      // One copy or none: no copies line; US Letter keeps the A4 box.
      {"  F   1 LUS  1", false,
       cat(cat({"%!", "%%Pages: (atend)", "%%BoundingBox: 0 0 595 842", "%% Define macros etc"},
               prologue()),
           {"% Initialize coordinate system and scales", " 612 0 translate 90 rotate",
            "% Ready to go", "%%Page:   1   1"})},
      {"  F  -4 P    1", true,
       cat(cat({"%!", "%%Pages: (atend)", "%%BoundingBox: 0 0 595 842", "%% Define macros etc"},
               prologue()),
           {"% Initialize coordinate system and scales", kBlack, "% Ready to go",
            "%%Page:   1   1"})},
      // Copies are never written in the NeWS dialect.
      {"  F   5 LUS  2", true,
       {"%!", "% Initialize coordinate system and scales", "%%Pages: (atend)",
        "%%BoundingBox: 0 0 595 842", " 612 0 translate 90 rotate", kBlack, "% Ready to go",
        "%%Page:   1   1"}},
      // An unknown orientation: neither box nor rotation.
      {"  F   1 XYZ  2", false,
       {"%!", "% Initialize coordinate system and scales", "%%Pages: (atend)", "% Ready to go",
        "%%Page:   1   1"}},
      {"  T   1 P    2", true, {"% Ready to go"}},
  };
  // Each case opens plot.ps again, replacing the previous case's file.
  for (const auto& c : cases) {
    writeSettingsFile(c.record + "\n \n");
    // The colour flag decides the kBlack line: the cases with the single-colour table have none.
    setColourTable(c.colour);
    open("\n");
    unitClose(unitno::kPlotFile);
    EXPECT_EQ(fileLines(name_), c.expect) << c.record;
    cap.clear();
  }
}

// The Illustrator dialect (type 3) writes its full header and trailer even when the record says
// overlay.
TEST_F(PsOpen, IllustratorHeaderAndTrailerEvenForOverlay) {
  writeSettingsFile("  T   2 LUS  3\n \n");
  open("\n");
  // A page break gives the "gsave showpage" block and the page-2 line before the trailer.
  device().intnewpage();
  Lines l = closeAndRead();
  Lines expect{"%!PS-Adobe-2.0 EPSF-1.2",
               "%%Title: " + name_,
               "%%DocumentProcessColors: Black",
               "%%DocumentFonts: Helvetica",
               "%%DocumentProcSets: Adobe_packedarray 1.0 0",
               "%%DocumentProcSets: Adobe_cmykcolor 1.1 0",
               "%%DocumentProcSets: Adobe_cshow 1.1 0",
               "%%DocumentProcSets: Adobe_customcolor 1.0 0",
               "%%DocumentProcSets: Adobe_Illustrator881 1.19 0",
               "%%BoundingBox: 0 0 595 842",
               "%AI3_IncludePlacedImages",
               "%%TemplateBox:297.5 421 297.5 421",
               "%%TileBox: 10 10 585 832",
               "%%DocumentPreview: None",
               "%%EndComments",
               "%%EndProlog",
               "%%BeginSetup",
               "Adobe_cshow /initialize get exec",
               "Adobe_customcolor /initialize get exec",
               "Adobe_Illustrator881 /initialize get exec",
               "%%EndSetup",
               " 612 0 translate 90 rotate",
               " 0.00 G",
               " 0.00 g",
               kBlack,
               "gsave showpage",
               "%%End Page",
               "grestore",
               "%%Page:   2   2",
               "%%PageTrailer",
               "%%Trailer",
               "Adobe_Illustrator881 /terminate get exec",
               "Adobe_customcolor /terminate get exec",
               "Adobe_cshow /terminate get exec",
               "Adobe_packedarray /terminate get exec",
               "%%EOF"};
  EXPECT_EQ(l, expect);
  // Font names are held padded to 22 characters, 9 + 13 here and 3 + 19 in the Compressed dialect.
  EXPECT_EQ(psparams.fonts[0], "Helvetica" + std::string(13, ' '));
}

TEST_F(PsOpen, OutOfRangeTypeReadsAsNews) {
  // Types 7 and 0 lie outside 1..3 and are used as NeWS, but the record itself read, so the file
  // is left as it was.
  for (const char* rec : {"  F   1 P    7\n \n", "  F   1 P    0\n \n"}) {
    writeSettingsFile(rec);
    open("\n");
    unitClose(unitno::kPlotFile);
    EXPECT_EQ(psparams.ipstype, kPsNews);
    EXPECT_TRUE(hasLine(" PostScript = NeWS                "));
    EXPECT_EQ(settingsBytes(), rec);
    cap.clear();
  }
}

TEST_F(PsOpen, UnreadableSettingsFileIsReplacedByDefaults) {
  // These inputs are not read as a record: an empty file, a blank line, X in the overlay column, a
  // letter in the copies field, '+' or a letter in the type column.
  for (const char* bytes : {"", "\n", "  X   1 P    2\n", "  F   a P    2\n", "  F   1 P    +\n",
                            "  F   1 P   x2\n"}) {
    writeSettingsFile(bytes);
    open("\n");
    unitClose(unitno::kPlotFile);
    EXPECT_EQ(psparams.ipstype, kPsNews) << bytes;
    EXPECT_EQ(psparams.porient, "P  ") << bytes;
    EXPECT_EQ(settingsBytes(), kDefaultRecord + "\n \n") << bytes;
    EXPECT_TRUE(hasLine(" tracet7_ini.txt updated or created")) << bytes;
    cap.clear();
  }
}

TEST_F(PsOpen, ShortOrLooseRecordsReadAsTheColumnsSay) {
  // Blanks inside numeric fields are ignored; a period may precede T.
  writeSettingsFile(" .t 1 1 LUS  3 trailing\n");
  open("\n");
  unitClose(unitno::kPlotFile);
  EXPECT_EQ(psparams.ipstype, kPsIllustrator);
  EXPECT_EQ(psparams.porient, "LUS");
  EXPECT_TRUE(hasLine(" # Copies   =  11"));
  EXPECT_TRUE(hasLine(" Overlay ?  = Yes"));
  EXPECT_FALSE(hasLine(" tracet7_ini.txt updated or created"));
}

TEST_F(PsOpen, SettingsDialogueRewritesFile) {
  // The answers are: no defaults, overlay left at No, 3 copies, "Lus" refused, "lus" taken, and
  // type 1.
  open("n\n\n3\nLus\nlus\n1\n");
  EXPECT_TRUE(hasLine(" Unknown command ==> Asking again"));
  EXPECT_TRUE(hasLine(" " + std::string(7, ' ') + "Updating Default Settings:" + std::string(6, ' ')));
  EXPECT_TRUE(hasLine(" " + std::string(39, '-')));
  EXPECT_TRUE(hasLine(" (plotvek) Is this an overlay? ?"));
  EXPECT_TRUE(hasLine(" Enter (plotvek) number of copies:"));
  for (const char* l : {" Page orientation...Command", " Portrait.................P",
                        " Landscape US Letter....LUS", " Landscape A4...........LA4",
                        " Enter (plotvek) command", " choose Postscript type",
                        " NeWS                   2"})
    EXPECT_TRUE(hasLine(l)) << l;
  EXPECT_TRUE(hasLine(" Compressed             1"));
  EXPECT_TRUE(hasLine(" Illustrator v.2 = 88   3"));
  EXPECT_TRUE(hasLine(" tracet7_ini.txt updated or created"));
  EXPECT_EQ(settingsBytes(), "  F   3 LUS  1\n \n");
  unitClose(unitno::kPlotFile);
  Lines l = fileLines(name_);
  ASSERT_GT(l.size(), 50u);
  EXPECT_EQ(l[47], "/#copies   3 def");
  EXPECT_EQ(l[48], " 612 0 translate 90 rotate");
}

TEST_F(PsOpen, DialogueKeepingEveryDefaultStillRewrites) {
  // Keeping every default through the dialogue still writes the file, so the second line "keep" is
  // replaced.
  writeSettingsFile("  F   1 P    2\nkeep\n");
  open("n\n\n\n\n\n");
  EXPECT_TRUE(hasLine(" tracet7_ini.txt updated or created"));
  EXPECT_EQ(settingsBytes(), kDefaultRecord + "\n \n");
}

TEST_F(PsOpen, OrientationAnswers) {
  struct Case {
    std::string answers, porient;
  } cases[] = {
      {"portrait\n", "P  "}, {"pa4\n", "P  "},     {"LA4x\n", "LA4"},
      {"\n", "LUS"},         {"la4\n", "LA4"},     {"Lus\n\nLUS\n", "LUS"},
      {"lA4\nP\n", "P  "},
  };
  for (const auto& c : cases) {
    writeSettingsFile("  F   1 LUS  2\n \n");
    // The answers are: no defaults, overlay and copies kept, then the orientation answers, then
    // RETURN for the type.
    open("n\n\n\n" + c.answers + "\n");
    unitClose(unitno::kPlotFile);
    EXPECT_EQ(psparams.porient, c.porient) << c.answers;
    cap.clear();
  }
  // After an unknown answer the orientation in effect is still the default
  // offered, and RETURN takes it (the settings' LUS, or P without them).
  for (const bool withSettings : {true, false}) {
    if (withSettings)
      writeSettingsFile("  F   1 LUS  2\n \n");
    else
      std::remove(kPsSettingsFile);
    cap.clear();
    // "20" is refused once and the question comes back with the same default, so the default line
    // appears twice; the next RETURN takes it.
    open("n\n\n\n20\n\n\n");
    unitClose(unitno::kPlotFile);
    const std::string def = withSettings ? " Default = LUS" : " Default = P";
    EXPECT_EQ(countLine(def), 2) << def;
    EXPECT_FALSE(hasLine(" Default = 20"));
    EXPECT_EQ(countLine(" Unknown command ==> Asking again"), 1);
    EXPECT_EQ(psparams.porient, withSettings ? "LUS" : "P  ");
  }
}

// A number of copies outside 1..999 (the widest count the header and the
// settings file write) is refused at its question without a pause and the
// question asked again offering the count in effect: RETURN keeps it (1 with
// no settings file, then the count the file holds), another count is taken.
TEST_F(PsOpen, CopiesOutsideTheirFieldAreRefusedAndAskedAgain) {
  struct Case {
    std::string answers, record;
    std::vector<std::string> refused;  // the answers named refused, in I12
  } cases[] = {{"1000\n\n", "  F   1 P    1", {"        1000"}},
               {"-5\n0\n7\n", "  F   7 P    1", {"          -5", "           0"}},
               {"2147483647\n\n", "  F   7 P    1", {"  2147483647"}},
               {"999\n", "  F 999 P    1", {}}};
  // The cases depend on their order: each one's RETURN keeps the count written by the one before
  // (none before the first, so 1; 7 after the second).
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answers);
    // The answers are: no defaults, overlay kept, the copy answers, RETURN for the orientation,
    // and type 1.
    open("n\n\n" + c.answers + "\n1\n");
    unitClose(unitno::kPlotFile);
    EXPECT_EQ(settingsBytes(), c.record + "\n \n");
    const Lines l = lines();
    size_t said = 0;
    // Each refusal line follows the echo of the refused answer, which must match the next expected
    // I12 field.
    for (size_t i = 0; i + 1 < l.size(); ++i) {
      if (l[i + 1] != " ==> OUTSIDE [1,999] REFUSED, KEEPING THE VALUE IN EFFECT") continue;
      ASSERT_LT(said, c.refused.size());
      EXPECT_EQ(l[i], " number of copies = " + c.refused[said++]);
    }
    EXPECT_EQ(said, c.refused.size());
    EXPECT_FALSE(has("HIT RETURN"));
    EXPECT_FALSE(has("WARNING"));
    cap.clear();
  }
  // The last case writes 999, which must fill the three-digit copies field of the header.
  EXPECT_EQ(fileLines(name_)[47], "/#copies 999 def");
}

TEST_F(PsOpen, CommandFileLevelShowsNoSummary) {
  // With iocom.lwito[1] false the opening shows a trace line instead of the settings summary.
  iocom.lwito[1] = false;
  open("\n");
  EXPECT_FALSE(hasLine(" Overlay ?  = No "));
  EXPECT_TRUE(has("@ subroutine intplinit"));
  // One question mark: the yes/no prompt's own.
  EXPECT_TRUE(hasLine(" (plotvek) Use default settings ?"));
  // The prompt's text carries no question mark of its own, so exactly one follows it.
  EXPECT_FALSE(has("? ?"));
  cap.clear();
  closeAndRead();
  EXPECT_FALSE(hasLine(" Ready to close the PostScript plot file"));
  EXPECT_TRUE(hasLine(" The PostScript plot file is closed"));
}

TEST_F(PsOpen, UnwritableSettingsFileIsReportedNotClaimed) {
  // A directory at the settings file's name makes the rewrite fail.
  ASSERT_EQ(mkdir((dir_ + "/tracet7_ini.txt").c_str(), 0755), 0);
  open("\n");
  EXPECT_FALSE(hasLine(" tracet7_ini.txt updated or created"));
  EXPECT_TRUE(hasLine(" COULD NOT WRITE FILE tracet7_ini.txt"));
  // The plot is opened all the same, with the settings in memory.
  EXPECT_EQ(psparams.ipstype, kPsNews);
  EXPECT_EQ(closeAndRead().front(), "%!");
}

TEST_F(PsOpen, FailedPlotFileWritesAreReportedAtTheClose) {
  struct stat st;
  // Only the device itself: a plain file of that name would take the writes.
  if (stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode)) GTEST_SKIP() << "no /dev/full device";
  cap.feed("\n");
  std::string name = "/dev/full";
  device().intplinit(name, setupmode::kStore);
  float x[] = {0.0f, 1.0f}, y[] = {0.0f, 1.0f};
  // Two thousand lines are written to /dev/full, which refuses writes.
  for (int i = 0; i < 2000; ++i) device().deline(x, y, 2);
  cap.feed("\n");
  device().intplend();
  EXPECT_FALSE(hasLine(" The PostScript plot file is closed"));
  EXPECT_TRUE(hasLine(" THE POSTSCRIPT PLOT FILE COULD NOT BE WRITTEN:"));
  EXPECT_TRUE(hasLine(" /dev/full"));
}

// A plot whose writes fail (past a byte budget, as on a full disk) says at
// its close what is left at its name: the old file untouched, no new file,
// or, for a device written directly, what was sent.
TEST_F(PsOpen, FailedCloseSaysWhatIsLeftAtTheName) {
  const struct {
    const char* name;
    bool exists;
    const char* left;
  } cases[] = {{"plot.ps", true, " ===> THE OLD FILE IS KEPT"},
               {"plot.ps", false, " ===> NO FILE IS MADE"},
               {"/dev/null", false, " ===> WHAT WAS SENT IS INCOMPLETE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.exists ? " (old file)" : ""));
    const std::string path = c.name[0] == '/' ? c.name : dir_ + "/" + c.name;
    // The file is removed first, so the cases without an old file really start with none.
    if (c.name[0] != '/') std::remove(path.c_str());
    if (c.exists) writeFileBytes(path, "%!the old plot\n");
    cap.clear();
    cap.feed("\n");
    std::string name = path;
    ASSERT_TRUE(device().intplinit(name, setupmode::kStore));
    // Writes fail once 100 bytes have gone out; -1 below lifts the limit again.
    unitFailWritesAfter(100);
    float x[] = {0.0f, 1.0f}, y[] = {0.0f, 1.0f};
    for (int i = 0; i < 2000; ++i) device().deline(x, y, 2);
    cap.feed("\n");
    device().intplend();
    unitFailWritesAfter(-1);
    expectBlock({" THE POSTSCRIPT PLOT FILE COULD NOT BE WRITTEN:", " " + path, c.left});
    EXPECT_FALSE(has("missing or incomplete"));
    if (c.exists) {
      EXPECT_EQ(readFileBytes(path), "%!the old plot\n");
    } else if (c.name[0] != '/') {
      EXPECT_EQ(readFileBytes(path), "");
      struct stat st;
      EXPECT_NE(stat(path.c_str(), &st), 0);
    }
  }
  // The failed-output state is cleared so it does not carry over into later tests.
  unitResetOutputFailed();
}

TEST_F(PsOpen, LongPlotFileNameIsNeverCut) {
  // A 120-character directory and a 131-character file name give a path over 250 characters, which
  // must come back whole and appear in the Illustrator title.
  std::string sub = dir_ + "/" + std::string(120, 'd');
  ASSERT_EQ(mkdir(sub.c_str(), 0755), 0);
  writeSettingsFile("  F   1 P    3\n \n");
  std::string name = sub + "/" + std::string(130, 'n') + ".ps";
  const std::string given = name;
  cap.feed("\n");
  device().intplinit(name, setupmode::kStore);
  EXPECT_EQ(name, given);
  unitClose(unitno::kPlotFile);
  Lines l = fileLines(given);
  ASSERT_GT(l.size(), 1u);
  EXPECT_EQ(l[1], "%%Title: " + given);
}

TEST_F(PsOpen, AskedNameComesBackAsThePathOpened) {
  std::string chosen = dir_ + "/chosen.ps";
  std::string name = "seis.ps";
  // The first RETURN takes the default settings; the next line answers the file-name question that
  // kFetchEdit asks.
  cap.feed("\n" + chosen + "\n");
  device().intplinit(name, setupmode::kFetchEdit);
  EXPECT_EQ(name, chosen);
  unitClose(unitno::kPlotFile);
  EXPECT_EQ(fileLines(chosen).front(), "%!");
}

TEST_F(PsOpen, NoFileOpenedIsReportedNotClaimed) {
  std::string name = "seis.ps";
  // Ten RETURNs answer every question with no file name, so nothing is opened; the later line and
  // close must do nothing and claim nothing.
  cap.feed("\n\n\n\n\n\n\n\n\n\n");
  device().intplinit(name, setupmode::kFetchEdit);
  EXPECT_TRUE(hasLine(" NO POSTSCRIPT PLOT FILE IS OPEN"));
  float x[] = {0.0f}, y[] = {0.0f};
  device().deline(x, y, 1);
  cap.feed("\n");
  device().intplend();
  EXPECT_FALSE(hasLine(" The PostScript plot file is closed"));
}

TEST_F(PsOpen, PlotStaysClosedWhenNoFileIsOpened) {
  std::string name = "seis.ps";
  cap.feed("\n\n\n\n\n\n\n\n\n\n");
  // Through the plot library the failed opening leaves lplotf false and the plot unit unconnected.
  plinit(name, setupmode::kFetchEdit);
  EXPECT_FALSE(iocom.lplotf);
  EXPECT_TRUE(hasLine(" ===> the plot stays closed"));
  EXPECT_FALSE(unitIsConnected(unitno::kPlotFile));
}

TEST_F(PsOpen, PagesAndTrailer) {
  open("\n");
  device().deplot(1.0f, 1.0f, 0);
  device().deplot(2.0f, 2.0f, 1);
  device().intnewpage();
  device().intnewpage();
  device().deplot(3.0f, 3.0f, 0);
  device().deplot(4.0f, 4.0f, 1);
  Lines l = closeAndRead();
  // The NeWS header takes the first seven lines, up to "%%Page:   1   1".
  Lines tail(l.begin() + 7, l.end());
  // Each page break writes its showpage block even for an empty page, so two breaks give three
  // pages in the trailer count.
  EXPECT_EQ(tail, (Lines{"newpath", "1.00 1.00 moveto", "2.00 2.00 lineto", "stroke",
                         "gsave showpage", "%%End Page", "grestore", "%%Page:   2   2",
                         "gsave showpage", "%%End Page", "grestore", "%%Page:   3   3", "newpath",
                         "3.00 3.00 moveto", "4.00 4.00 lineto", "stroke", "showpage",
                         "%%End Page", "%%Trailer", "%%Pages:   3", "%%EOF"}));
}

TEST_F(PsOpen, PageNumbersBeyondTheirField) {
  open("\n");
  // The page number is written in a three-digit field, so the break to page 1000 overflows it into
  // asterisks.
  psparams.npage = 999;
  device().intnewpage();
  Lines l = closeAndRead();
  EXPECT_EQ(l[10], "%%Page: *** ***");
  EXPECT_EQ(l[14], "%%Pages: ***");
}

TEST_F(PsOpen, Scm2de) {
  open("\n");
  unitClose(unitno::kPlotFile);
  // 28.35 device units per cm on the diagonal, with no shear.
  EXPECT_FLOAT_EQ(plt1blk.cmtodelength, 28.35f);
  EXPECT_EQ(plt1blk.cmtode[0], 28.35f);
  EXPECT_EQ(plt1blk.cmtode[1], 0.0f);
  EXPECT_EQ(plt1blk.cmtode[2], 0.0f);
  EXPECT_EQ(plt1blk.cmtode[3], 28.35f);
  for (int s = 1; s <= kNbSubplot; ++s) {
    // Every subplot's origin offset is set to (5, -5) before scm2de runs again.
    plt1blk.cm0tode[s - 1][0] = 5.0f;
    plt1blk.cm0tode[s - 1][1] = -5.0f;
  }
  device().scm2de();
  float x[] = {1.0f}, y[] = {1.0f};
  for (int s = 1; s <= kNbSubplot; ++s) {
    plt1blk.isub = s;
    float xo[1], yo[1];
    cm2de(xo, yo, x, y, 1);
    // (1, 1) cm maps to (28.35, 28.35) in every subplot, so the second scm2de leaves the offsets
    // at zero.
    EXPECT_FLOAT_EQ(xo[0], 28.35f);
    EXPECT_FLOAT_EQ(yo[0], 28.35f);
  }
}

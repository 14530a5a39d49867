// The mapping dialogue.
#include "console/setupmode.h"
#include "tests/readfile/readfile_fixture.h"

namespace {

// The point plotter's arguments: two variables of 10-character names into a
// two-column array.
class MappingDialogue : public ReadfileTest {
 protected:
  // Each call queues the answers, opens the file on unit 12 only when a name is given (otherwise
  // the routine is told "none.dat"), and presets ierr_ to 9 so that any value seen after the call
  // was written by scol2var2.
  void run(const std::string& answers, int32_t ialter, int32_t inter, const char* file = nullptr) {
    input(answers);
    if (file) openOn12(file);
    ierr_ = 9;
    scol2var2(ierr_, jcol_, jfcol_, nam_, nvar_, nvarmax_, rnam_, ncolused_, ncolmax_,
              file ? file : "none.dat", 12, ialter, inter);
    lines_ = lines();
  }
  // The mapping arrays have room for four variables while nvarmax_ allows two, so entries 3 and 4
  // stay as spares.
  int32_t jcol_[4] = {1, 2, 0, 0}, jfcol_[4] = {1, 2, 0, 0};
  std::string nam_[4] = {"X-long    ", "Y-lat     ", "", ""};
  // The third name "sentinel" lies beyond the ncolmax_ = 2 array columns; tests check it to show
  // that only the first two names are written.
  std::string rnam_[3] = {std::string(10, ' '), std::string(10, ' '), "sentinel"};
  // ncolused_ starts at -1 so that any count seen afterwards was written by the call.
  int32_t nvar_ = 2, nvarmax_ = 2, ncolused_ = -1, ncolmax_ = 2, ierr_ = 0;
  std::vector<std::string> lines_;
};

TEST_F(MappingDialogue, PointPlotterTableAtLevelOne) {
  readrealsetup.ititle = 1;
  readrealsetup.iheader = 2;
  run("\n", 1, setupmode::kEdit, "points.dat");
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(ncolused_, 2);
  EXPECT_EQ(readrealsetup.nfcol, 2);
  // Array column names come from the file's name line, padded to 10 characters.
  EXPECT_EQ(rnam_[0], "Longitude ");
  EXPECT_EQ(rnam_[1], "Latitude  ");
  EXPECT_EQ(rnam_[2], "sentinel");
  const auto& l = lines_;
  EXPECT_TRUE(hasLines(l, {
                     " Input file name: points.dat",
                     " Title: Test points",
                     " Could read up to     :   2",
                     " Planning to read     :   2",
                     " Can read up to       :  99",
                     " ilist                :   0",
                 }));
  const int r = findLine(l, " |--|----------|--|----------|--|----------|");
  ASSERT_GE(r, 0);
  expectBlock(l, {" |--|----------|--|----------|--|----------|",
                  " | 1|X-long    | 1|Longitude | 1|Longitude | 1",
                  " | 2|Y-lat     | 2|Latitude  | 2|Latitude  | 2",
                  " ------------------------------------------- |",
                  " Command to modify correspondance <----------+",
                  " Change listing type .............300"});
  // Column 46 holds the bar and the plus.
  EXPECT_EQ(l[r + 3][45], '|');
  EXPECT_EQ(l[r + 4][45], '+');
  // The stored mapping.
  EXPECT_EQ(readrealsetup.nvar, 2);
  // Stored variable names are 11 characters wide, one more than the 10-character names passed in.
  EXPECT_EQ(readrealsetup.namvar[0], "X-long     ");
  EXPECT_EQ(readrealsetup.jfcol[1], 2);
  EXPECT_EQ(nextLine(12), "'Test points'");
}

TEST_F(MappingDialogue, LevelOneEditsOnlyTheFileColumn) {
  readrealsetup.ititle = 1;
  readrealsetup.iheader = 2;
  // 2 picks the second row, 3 is its new file column, 99 leaves.
  run("2\n3\n99\n", 1, setupmode::kEdit, "points.dat");
  EXPECT_EQ(jfcol_[1], 3);
  // At level 1 the array column is not asked for, so it stays 2.
  EXPECT_EQ(jcol_[1], 2);
  // nfcol here is 3, the largest of the file columns {1, 3} now in use.
  EXPECT_EQ(readrealsetup.nfcol, 3);
  // The array column takes the name of the file column it now reads, "Depth".
  EXPECT_EQ(rnam_[1], "Depth     ");
  const auto& l = lines_;
  EXPECT_TRUE(hasLines(l, {
                     " Modifying correspondance",
                     "  Variable name  = Y-lat     ",
                     "  Array col name = Latitude  ",
                     "  File col nb    =   2",
                     "  File col name  = Latitude   ",
                     " Enter New file column nb",
                 }));
  EXPECT_FALSE(hasLine(l, " Enter New array column nb"));
  EXPECT_FALSE(hasLine(l, " Enter New variable name"));
  EXPECT_TRUE(hasLine(l, " | 2|Y-lat     | 2|Depth     | 3|Depth     | 2"));
  EXPECT_EQ(readrealsetup.jfcol[1], 3);
}

TEST_F(MappingDialogue, LevelZeroOnlyRedraws) {
  // Level 0 without a file: the answer 1 only redraws the table, which is why its first row
  // appears twice, and 99 leaves.
  run("1\n99\n", 0, setupmode::kEdit, nullptr);
  const auto& l = lines_;
  // Without a file the array column names fall back to "File.col.N".
  EXPECT_EQ(countLine(l, " | 1|X-long    | 1|File.col.1| 1|File.col.1|"), 2);
  EXPECT_TRUE(hasLine(l, " " + std::string(43, '-')));
  EXPECT_FALSE(hasLine(l, " Modifying correspondance"));
  // Without a file: the title and the header warnings.
  EXPECT_TRUE(hasLines(l, {
                     " Input file is not opened",
                     " ===> cannot read title",
                     " setting title = Untitled" + std::string(42, ' '),
                     " ===> cannot read header",
                 }));
}

TEST_F(MappingDialogue, TooManyVariablesWarn) {
  nvar_ = 3;
  // The store mode asks nothing; 3 variables exceed nvarmax_ = 2, so the count is cut to 2 with a
  // three-line warning.
  run("", 1, setupmode::kStore, nullptr);
  EXPECT_EQ(nvar_, 2);
  EXPECT_TRUE(hasLines(lines_, {
                          " Trying to set nvar =   3 variables",
                          " Max nb of variables =   2",
                          " ===> RESET nvar =   2",
                      }));
}

TEST_F(MappingDialogue, ColumnsOutOfRangeAreReset) {
  jfcol_[1] = 120;
  jcol_[0] = 5;
  // File column 120 is out of range and becomes 1; array column 5 exceeds ncolmax_ = 2 and becomes
  // 2.
  run("", 1, setupmode::kStore, nullptr);
  EXPECT_EQ(jfcol_[1], 1);
  EXPECT_EQ(readrealsetup.nfcol, 1);
  EXPECT_EQ(jcol_[0], 2);
  EXPECT_EQ(ncolused_, 2);
  // After the resets both variables store into array column 2, so column 1 has no variable and is
  // named "Nodata.1", while column 2 takes the name of file column 1.
  EXPECT_EQ(rnam_[0], "Nodata.1  ");
  EXPECT_EQ(rnam_[1], "File.col.1");  // both variables land in column 2
  EXPECT_EQ(rnam_[2], "sentinel");
  const auto& l = lines_;
  EXPECT_TRUE(hasLines(l, {
                     "     file col nb to read = 120",
                     " ====> RESET file col nb =   1",
                     "     array col nb to store  =   5",
                     " max array col nb available =   2",
                     " ==> RESET array col nb =   2",
                 }));
}

TEST_F(MappingDialogue, ColumnsBelowOneAreResetToOne) {
  jfcol_[0] = 0;
  jcol_[1] = -3;
  // A file column of 0 and an array column of -3 are both raised to 1.
  run("", 1, setupmode::kStore, nullptr);
  EXPECT_EQ(jfcol_[0], 1);
  EXPECT_EQ(jcol_[1], 1);
  EXPECT_EQ(rnam_[2], "sentinel");
}

TEST_F(MappingDialogue, ResetWithoutFile) {
  // The reset mode without a file empties the mapping: no variables, no columns used, no file
  // columns.
  run("", 1, setupmode::kReset, nullptr);
  EXPECT_EQ(ierr_, 0);
  EXPECT_EQ(nvar_, 0);
  EXPECT_EQ(ncolused_, 0);
  EXPECT_EQ(readrealsetup.nfcol, 0);
  EXPECT_EQ(readrealsetup.nvar, 0);
  // Defaults are stored for more entries than the two variables passed in: names "Variable.N " at
  // the 11-character width, array column min(N, ncolmax_) and file column N.
  EXPECT_EQ(readrealsetup.namvar[0], "Variable.1 ");
  EXPECT_EQ(readrealsetup.jcol[5], 2);  // min(6, ncolmax)
  EXPECT_EQ(readrealsetup.jfcol[5], 6);
  // The argument names are overwritten with defaults even though nvar_ ends at 0.
  EXPECT_EQ(nam_[1], "Variable.2");
  EXPECT_EQ(rnam_[0], "Nodata.1  ");
  EXPECT_EQ(rnam_[1], "Nodata.2  ");
  const auto& l = lines_;
  EXPECT_TRUE(hasLines(l, {
                     " INITIALIZING VARIABLES<->COLUMNS",
                     " Input file not yet open",
                     " ===> initializing header",
                 }));
  EXPECT_FALSE(hasLine(l, " ===> initializing title = Untitled" + std::string(42, ' ')));
  // A reset shows no menu, so the listing command never appears.
  EXPECT_FALSE(hasLine(l, " Change listing type .............300"));
}

TEST_F(MappingDialogue, StoredModeBringsBackTheMapping) {
  // The first run stores variable 2 reading file column 3; the arguments are then changed so that
  // the fetch below must undo them.
  run("2\n3\n99\n", 1, setupmode::kEdit, "points.dat");
  jfcol_[1] = 2;
  nvar_ = 1;
  run("", 1, setupmode::kFetch, "points.dat");
  EXPECT_EQ(nvar_, 2);
  EXPECT_EQ(jfcol_[1], 3);
}

TEST_F(MappingDialogue, LevelFourChangesTheCount) {
  // Level 4 offers 200 to change the number of variables; the answer 0 empties the mapping in both
  // the arguments and the stored block.
  run("200\n0\n99\n", 4, setupmode::kEdit, nullptr);
  EXPECT_EQ(nvar_, 0);
  EXPECT_EQ(ncolused_, 0);
  EXPECT_EQ(readrealsetup.nfcol, 0);
  EXPECT_EQ(readrealsetup.nvar, 0);
  EXPECT_TRUE(hasLine(lines_, " Change nb of variables to read...200"));
  // The count 1 then 2 again: variable 2 takes its defaults.
  run("200\n2\n99\n", 4, setupmode::kEdit, nullptr);
  EXPECT_EQ(nvar_, 2);
  EXPECT_EQ(nam_[0], "Variable.1");
  EXPECT_EQ(nam_[1], "Variable.2");
}

TEST_F(MappingDialogue, LevelFourEditsEverything) {
  ncolmax_ = 2;
  // At level 4 the chosen row asks for a name, an array column and a file column in turn: "East",
  // 2 and 1, then 99 leaves.
  run("1\nEast\n2\n1\n99\n", 4, setupmode::kEdit, nullptr);
  // The new name is padded to 10 characters.
  EXPECT_EQ(nam_[0], "East      ");
  EXPECT_EQ(jcol_[0], 2);
  EXPECT_EQ(jfcol_[0], 1);
}

TEST_F(MappingDialogue, ArrayStatusTable) {
  // 300 changes the listing type, 1 picks the array status table, 99 leaves.
  run("300\n1\n99\n", 1, setupmode::kEdit, nullptr);
  const auto& l = lines_;
  const int t = findLine(l, " |               ARRAY STATUS              |");
  ASSERT_GE(t, 0);
  const int r = findLine(l, " |--|----------|---------------------------|", t);
  ASSERT_GE(r, 0);
  // One row per array column up to ncolmax_, each with its current name.
  EXPECT_EQ(l[r + 1], " | 1|File.col.1|");
  EXPECT_EQ(l[r + 2], " | 2|File.col.2|");
  EXPECT_EQ(l[r + 3], " |-----------------------------------------|");
  // The next call starts with the table hidden.
  run("\n", 1, setupmode::kEdit, nullptr);
  EXPECT_FALSE(hasLine(lines_, " |               ARRAY STATUS              |"));
}

TEST_F(MappingDialogue, UnreadableNamesAreAnError) {
  readrealsetup.ititle = 1;
  readrealsetup.iheader = 2;
  jfcol_[1] = 5;  // names sought beyond the end of the file
  run("\n", 1, setupmode::kEdit, "three_lines.dat");
  // The name line cannot supply a fifth column, so the call fails with ierr_ = 1.
  EXPECT_EQ(ierr_, 1);
  EXPECT_TRUE(hasLine(lines_, " COULD NOT READ COLUMN HEADERS"));
  EXPECT_TRUE(hasLine(lines_, " IN FILE: three_lines.dat"));
  // The stored file column names keep their "File.col.N " defaults, 11 characters wide, for every
  // column.
  EXPECT_EQ(readrealsetup.namfcol[4], "File.col.5 ");
  EXPECT_EQ(readrealsetup.namfcol[0], "File.col.1 ");
}

TEST_F(MappingDialogue, NoNameLineKeepsDefaultNames) {
  readrealsetup.ititle = 0;
  readrealsetup.iheader = 0;
  // Title and name lines both 0: nothing is read from the file before the data.
  run("\n", 1, setupmode::kEdit, "points.dat");
  EXPECT_EQ(ierr_, 0);
  EXPECT_TRUE(hasLine(lines_, " Title: Untitled"));
  EXPECT_EQ(rnam_[0], "File.col.1");
}

}  // namespace

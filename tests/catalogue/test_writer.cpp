// The writer's menu, its four outputs and their failures, and the listings.
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include "catalogue/listing.h"
#include "console/fields.h"
#include "console/lengths.h"
#include "catalogue/writer.h"
#include "catalogue_fixture.h"
#include "console/setupmode.h"

namespace {

// stat succeeding is enough to show that the writer created the file.
bool exists(const std::string& p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

}  // namespace

using Writer = CatalogueTest;

TEST_F(Writer, RecordsComeBackByteForByte) {
  const struct {
    const char* fixture;
    int read, write;
  } cases[] = {{"fpfit3.txt", 1000, 1000}, {"hash3.txt", 1001, 1001}};
  for (const auto& c : cases) {
    readCatalogue(data(c.fixture), c.read);
    const std::string out = path(std::string("out-") + c.fixture);
    // The script gives the format command, the file name, and a blank line that takes the default
    // answer to the question after writing, which closes the file as the iopou[1] check shows. The
    // closing 99 lets fpswrite1 return.
    inputMore(std::to_string(c.write) + "\n" + out + "\n\n99\n");
    fpswrite1(1, setupmode::kEdit);
    EXPECT_EQ(readFileBytes(out), readFileBytes(data(c.fixture))) << c.fixture;
    EXPECT_TRUE(hasLine(" WRITING COMPLETED"));
    EXPECT_TRUE(hasLine(" NUMBER OF SAVED DATA =      3"));
    // Output unit 1 must be closed once the run ends.
    EXPECT_FALSE(fiocom.iopou[1]);
  }
}

// The line endings of a catalogue and the blocks it is read in leave no
// trace in the store: each file written back is the fixture it was made from.
TEST_F(Writer, LineEndingsAndBlocksLeaveTheStoreUnchanged) {
  auto crlf = [](const std::string& s) {
    std::string r;
    for (char c : s) r += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return r;
  };
  // Drops the last byte; applied twice to CRLF text, it removes the final "\r\n".
  auto noFinal = [](std::string s) {
    s.pop_back();
    return s;
  };
  auto times = [](const std::string& s, int n) {
    std::string r;
    for (int k = 0; k < n; ++k) r += s;
    return r;
  };
  for (const auto& f : {std::make_pair("fpfit3.txt", 1000), std::make_pair("hash3.txt", 1001)}) {
    const std::string lf = readFileBytes(data(f.first));
    // 1200 events fill several read blocks of the file.
    const std::string many = times(lf, 400);
    const struct {
      const char* what;
      std::string bytes, written;
    } cases[] = {
        {"CRLF", crlf(lf), lf},
        {"no final line feed", noFinal(lf), lf},
        {"CRLF, no final line feed", noFinal(noFinal(crlf(lf))), lf},
        {"1200 events", many, many},
        {"1200 events, CRLF, no final line feed", noFinal(noFinal(crlf(many))), many},
    };
    for (const auto& c : cases) {
      readCatalogue(writeFile("in.txt", c.bytes), f.second);
      const std::string out = path("out.txt");
      inputMore(std::to_string(f.second) + "\n" + out + "\n\n99\n");
      fpswrite1(1, setupmode::kEdit);
      // The written file always uses LF endings and ends with a line feed, whatever form it was
      // read in.
      EXPECT_EQ(readFileBytes(out), c.written) << f.first << ": " << c.what;
    }
  }
}

TEST_F(Writer, TabulatedOutputAndAppendWithoutClose) {
  readCatalogue(data("hash3.txt"), 1001);
  const std::string out = path("t.tab");
  // Written twice without closing in between: one file with both outputs.
  inputMore("2001\n" + out + "\nn\n2001\ny\n99\n");
  fpswrite1(1, setupmode::kEdit);
  // The name as it appears, padded to 40 columns, in the name line and the messages.
  const std::string name = textFit(out, 40);
  const std::string header =
      " '" + name + "'\n" +
      " 'Year'\t'Month'\t'Day'\t'Hour'\t'mn'\t'seconds'\t'ID'\t'latitude'\t'longitude'\t"
      "'depth'\t'magn'\t'Strike'\t'Dip'\t'Rake'\t'RMS_p1'\t'RMS_p2'\t'#_P'\t'misfit_P'\t"
      "'#_S/P'\t'misfit_S/P'\t'qual'\n";
  const std::string data =
      "2003\t 1\t 5\t 7\t 4\t12.345\t12345678\t 34.50000\t-118.25000\t 10.500\t 2.500\t"
      "  45\t 45\t -90\t 12\t  5\t  30\t 0.12\t   5\t 0.33\tA\n"
      "1999\t12\t31\t23\t59\t59.990\t       7\t-12.50000\t 120.25000\t  5.000\t 4.100\t"
      " 280\t 90\t 180\t  0\t  0\t   9\t 0.50\t   0\t 0.90\tD\n"
      "2010\t 6\t15\t 0\t 0\t 0.000\t      42\t 45.20000\t   7.50000\t 33.000\t 1.000\t"
      "   0\t  0\t   0\t  0\t  0\t   0\t 0.00\t   0\t 0.00\t \n";
  // Each write adds its own name and title lines, so the file holds two full copies.
  EXPECT_EQ(readFileBytes(out), header + data + header + data);
  EXPECT_TRUE(hasLine(" TABULATED HASH ORIGINAL ORDER"));
  EXPECT_TRUE(hasLine(" FILE " + name + " IS STILL OPEN"));
  EXPECT_TRUE(hasLine(" output file " + name + " closed"));
}

TEST_F(Writer, EmptyStoreWritesOnlyTheHeaderLines) {
  // An empty file gives a store with no events.
  readCatalogue(writeFile("empty.txt", ""), 1000);
  const std::string out = path("e.tab");
  inputMore("2000\n" + out + "\n\n99\n");
  fpswrite1(1, setupmode::kEdit);
  const std::string bytes = readFileBytes(out);
  // Only the name line and the title line are written.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 2);
  EXPECT_NE(bytes.find("'latitude(\xA1)'"), std::string::npos);
  EXPECT_TRUE(hasLine(" NUMBER OF SAVED DATA =      0"));
}

TEST_F(Writer, RefusedWriteOpensNoFileAndLeavesAnExistingOneAlone) {
  readCatalogue(data("fpfit3.txt"), 1000);
  const std::string keep = writeFile("keep.txt", "precious\n");
  // FPFIT data offered to the HASH record writer (1001), the tabulated HASH writer (2001) and
  // command 3000; each combination is refused.
  for (int cmd : {1001, 2001, 3000}) {
    // Were the file opened, the chooser would take the name and replace the
    // file; refused, the name is read as the next choice, whose leading
    // slash leaves the default 99.
    inputMore(std::to_string(cmd) + "\n" + keep + "\n");
    fpswrite1(1, setupmode::kEdit);
    EXPECT_EQ(readFileBytes(keep), "precious\n");
    // The refused write leaves unit 1 closed and the existing file untouched.
    EXPECT_FALSE(fiocom.iopou[1]);
    EXPECT_FALSE(hasLine(" OPENING OUTPUT FILE  1"));
    for (const std::string& l :
         {std::string(" FORMAT COMMAND =") + fld::I(cmd, 7), std::string(" DATA TYPE ID   =      1"),
          std::string(" NO WRITING PROCEDURE FOR THIS"), std::string(" FORMAT - DATA TYPE COMBINATION"),
          std::string(" ==> NO ACTION"), std::string(" OUTPUT FILE HAS NOT BEEN WRITTEN"),
          std::string(" ====> DATA ARE UNSAVED")})
      EXPECT_EQ(countLine(l), 1) << l;
  }
}

TEST_F(Writer, NoDataMenuAndRefusal) {
  const std::string out = path("never.txt");
  // No catalogue has been read, so the data type is 0 and the command is refused before the file
  // is created.
  inputMore("1000\n" + out + "\n99\n");
  fpswrite1(1, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" CANNOT WRITE THIS DATA TYPE"));
  EXPECT_TRUE(hasLine(" DATA TYPE ID   =      0"));
  EXPECT_FALSE(exists(out));
}

TEST_F(Writer, OpenAndCloseCommands) {
  readCatalogue(data("fpfit3.txt"), 1000);
  const std::string out = path("o.txt");
  // Closes with nothing open, opens, opens again while open, then closes. The file is created,
  // only one opening is reported, and unit 1 ends closed.
  inputMore("22\n12\n" + out + "\n12\n22\n99\n");
  fpswrite1(1, setupmode::kEdit);
  EXPECT_EQ(countLine(" OPENING OUTPUT FILE  1"), 1);
  EXPECT_EQ(textFit(fiocom.oufexpl[1], 11), "data output");
  EXPECT_FALSE(fiocom.iopou[1]);
  EXPECT_TRUE(exists(out));
  EXPECT_TRUE(hasLine(" OPEN  DATA OUTPUT FILE .......12 " + textFit(out, 40)));
  EXPECT_TRUE(hasLine("  FPFIT .....................1000"));
  EXPECT_TRUE(hasLine("  Tabulated FPFIT order .....2000"));
}

TEST_F(Writer, FailedWriteIsReportedAsUnsaved) {
  readCatalogue(data("fpfit3.txt"), 1000);
  // A file size limit below one record makes the write fail (EFBIG) on an
  // ordinary file of the test's own directory.
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // SIGXFSZ is ignored so that going over the limit makes the write fail with an error instead of
  // ending the test process.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // 100 bytes is less than one 141-column FPFIT record, so the first record already goes over the
  // limit.
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  inputMore("1000\n" + path("limited.txt") + "\n99\n");
  fpswrite1(1, setupmode::kEdit);
  // The limit and the handler are restored before the checks, so the rest of the run is not
  // limited.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(hasLine(" WRITING COMPLETED"));
  EXPECT_TRUE(hasLine(" ====> DATA ARE UNSAVED"));
  EXPECT_TRUE(hasLine("   closing the file"));
  EXPECT_FALSE(fiocom.iopou[1]);
}

TEST_F(Writer, ListingShowsTheWriterTitle) {
  readCatalogue(data("hash3.txt"), 1001);
  inputMore("1100\n99\n");
  fpswrite1(1, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" |   date   |  lat |  long |     ID          |"));
  // Latitude 34.5 is listed as "35." and longitude -118.25 as "-118.", each rounded with no
  // decimals.
  EXPECT_TRUE(hasLine(" | 2003-01- |  35. | -118. |        12345678 |"));
  inputMore("");
  // A data type of 0 makes the store look empty of any known type, so the listing is refused.
  fpsblk.idfps = 0;
  inputMore("1100\n99\n");
  fpswrite1(1, setupmode::kEdit);
  EXPECT_TRUE(hasLine(" NO LISTING PROCEDURE FOR THIS"));
  EXPECT_TRUE(hasLine(" COMMAND      =   1100"));
  EXPECT_FALSE(hasLine(" |              EXTRACTED DATA              |"));
}

using Listing = CatalogueTest;

TEST_F(Listing, EmptyStoreGivesTheWarningInsideTheFrame) {
  inputMore("");
  fpslist(RoutineId("mecsel", " 2.4", "2013-03-12"), 1100);
  const std::vector<std::string> v = lines();
  const std::string rule = " |-------------------------------------------|";
  ASSERT_GE(v.size(), 8u);
  // The first three lines come before the frame; the header box fills v[3]..v[5], and the frame's
  // closing rule is the last line.
  EXPECT_EQ(v[3], rule);
  EXPECT_EQ(v[4], " |               EXTRACTED DATA              |");
  EXPECT_EQ(v[5], rule);
  EXPECT_EQ(v.back(), rule);
  EXPECT_TRUE(hasLine(" DATA TYPE ID =      0"));
  EXPECT_TRUE(hasLine(" COMMAND      =   1100"));
  EXPECT_TRUE(hasLine(" ==> NO ACTION"));
}

TEST_F(Listing, ColumnsAndRounding) {
  fpsblk.idfps = 1;
  fpsblk.nfps = 4;
  const struct {
    float lat, lon;
    int64_t id;
    const char* line;
  } ev[] = {
      {43.6f, -3.87f, 7, " | 2001-01- |  44. |   -4. |               7 |"},
      {-90.0f, -180.0f, 1234567890, " | 2001-01- | -90. | -180. |      1234567890 |"},
      {0.5f, -0.5f, 9876543210LL, " | 2001-01- |   1. |   -1. |      9876543210 |"},
      {100.0f, 1000.0f, 0, " | 2001-01- | 100. | 1000. |               0 |"},
  };
  for (int i = 0; i < 4; ++i) {
    fpsblk.iyear1[i] = 2001;
    fpsblk.imonth1[i] = 1;
    fpsblk.iday1[i] = 15;
    fpsSetLabels(i);
    fpsblk.rlat1[i] = ev[i].lat;
    fpsblk.rlong1[i] = ev[i].lon;
    fpsblk.id1[i] = ev[i].id;
  }
  inputMore("");
  fpslist(RoutineId("mecsel", " 2.4", "2013-03-12"), 1100);
  const std::vector<std::string> v = lines();
  // With four events, the rows sit at v[8]..v[11], followed by one closing rule.
  ASSERT_EQ(v.size(), 3u + 5u + 4u + 1u);
  EXPECT_EQ(v[6], " |   date   |  lat |  long |     label       |");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[8 + i], ev[i].line);
  fpsblk.rlat1[0] = 1000.0f;
  inputMore("");
  fpslist(RoutineId("mecsel", " 2.4", "2013-03-12"), 1100);
  // A latitude of 1000 does not fit its column and is shown as asterisks.
  EXPECT_EQ(lines()[8].substr(13, 6), " **** ");
}

// A session as a command file drives it (menus hidden): extraction criteria
// set in their menu, an FPFIT read, the tabulated output and the listing.
TEST_F(Writer, ReadExtractWriteTabulatedAndList) {
  // Clearing lwito[1] hides the menus, as when running from a command file.
  iocom.lwito[1] = false;
  const std::string out = path("session.tab");
  inputMore("100\n10\ny\n100\ny\n110\n0\n50\n99\n1000\n" + data("fpfit3.txt") + "\n");
  fpsreadex1(1, setupmode::kEdit);
  // With the latitude window set from 0 to 50 by the script, only two of the fixture's three
  // events are kept.
  ASSERT_EQ(fpsblk.nfps, 2);
  EXPECT_TRUE(hasLine(" |  Latitude  |      0.000 |     50.000 |"));
  // The "y" closes the file after writing, and 1100 then lists the kept events.
  inputMore("2000\n" + out + "\ny\n1100\n99\n");
  fpswrite1(1, setupmode::kEdit);
  const std::string bytes = readFileBytes(out);
  const std::string lines34 =
      "2003\t 1\t 5\t 7\t 4\t 12.34\t 34\t \t30.00\t 118\t \t15.00\t  10.50\t 2.50\t 25\t"
      "  90\t  5.2\t 0.12\t  0.5\t  0.8\tD\t135\t45\t -90\t0.12\t 30\t 0.05\t0.45\t0.33\t"
      "10\t 5\t15\t \t*\t1234567890\n"
      "2010\t 6\t15\t 0\t 0\t  0.00\t 45\t \t12.00\t   7\tE\t30.00\t  33.00\t 1.00\t  0\t"
      "   0\t  0.0\t 0.00\t  0.0\t  0.0\t \t370\t89\t 180\t0.00\t  0\t 0.00\t0.00\t0.00\t"
      " 0\t 0\t 0\t \t \t        42\n";
  ASSERT_GT(bytes.size(), lines34.size());
  // The name and title lines come first, so only the tail is compared with the two data lines.
  EXPECT_EQ(bytes.substr(bytes.size() - lines34.size()), lines34);
  EXPECT_EQ(bytes.substr(0, 2 + 40 + 2), " '" + textFit(out, 40) + "'\n");
  for (const char* l : {" | 2003-01- |  35. | -118. |      1234567890 |",
                        " | 2010-06- |  45. |    8. |              42 |"})
    EXPECT_TRUE(hasLine(l)) << l;
  // The menu is hidden, so its open-file line is never printed.
  EXPECT_FALSE(hasLine(" OPEN  DATA OUTPUT FILE .......12 " + textFit(out, 40)));
}

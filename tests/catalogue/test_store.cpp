/*
 * Checks that fpsSetLabels(i) builds three strings from entry i's year, month, day, hour and
 * minute: a "YYYY-MM-DD" date, an "HH:MM" time, and a label joining them with one blank. Each
 * field has a fixed width, and a value that does not fit that width is written as asterisks.
 */
#include <gtest/gtest.h>

#include "catalogue/store.h"
#include "catalogue/store_testing.h"

TEST(Store, LabelsFromDateAndTime) {
  fpsblk.iyear1[0] = 2010;
  fpsblk.imonth1[0] = 12;
  fpsblk.iday1[0] = 31;
  fpsblk.ihour1[0] = 0;
  fpsblk.imn1[0] = 5;
  fpsSetLabels(0);
  EXPECT_EQ(fpsDate(0), "2010-12-31");
  EXPECT_EQ(fpsTime(0), "00:05");
  EXPECT_EQ(fpsLabel(0), "2010-12-31 00:05");
}

// The year has four columns including the sign, so -999 fits and -1000 does not. Month 99 and day
// 0 fit two digits and print as they are, with no calendar range check.
TEST(Store, LabelFieldsThatDoNotFitShowAsterisks) {
  const struct {
    int32_t y, mo, d, h, mn;
    const char* label;
  } cases[] = {
      {999, 1, 5, 7, 4, " 999-01-05 07:04"},
      {-999, 1, 5, 7, 4, "-999-01-05 07:04"},
      {10000, 1, 5, 7, 4, "****-01-05 07:04"},
      {-1000, 1, 5, 7, 4, "****-01-05 07:04"},
      {2003, -1, 100, 7, 4, "2003-**-** 07:04"},
      {2003, 1, 5, -7, 100, "2003-01-05 **:**"},
      {2003, 99, 0, 0, 0, "2003-99-00 00:00"},
  };
  for (const auto& c : cases) {
    fpsblk.iyear1[0] = c.y;
    fpsblk.imonth1[0] = c.mo;
    fpsblk.iday1[0] = c.d;
    fpsblk.ihour1[0] = c.h;
    fpsblk.imn1[0] = c.mn;
    fpsSetLabels(0);
    EXPECT_EQ(fpsLabel(0), c.label);
    // The date is the label's first ten characters and the time is the five characters after the
    // blank at index 10.
    EXPECT_EQ(fpsDate(0), std::string(c.label, 10));
    EXPECT_EQ(fpsTime(0), std::string(c.label + 11, 5));
  }
}

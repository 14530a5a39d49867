#include <gtest/gtest.h>

#include "catalogue/store.h"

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

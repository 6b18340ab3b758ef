// The year's arithmetic: projections grown by class and rounded, last year's
// months, the weekly rate carried into January, the average price, and the
// names of the summary tables.
#include "yearend/year_rollover.h"

#include <gtest/gtest.h>

#include "yearend/closed_year_files.h"

namespace tillora::yearend {
namespace {

TEST(YearRolloverTest, ProjectionsGrowByTheClassRateRoundedToWholePieces) {
  struct Case {
    double month;
    int growth;
    double projected;
  } cases[] = {
      {25, 10, 28},  // 27.5 rounded up
      {25, 0, 25},   // no growth: the month itself
      {4, 10, 4},    // 4.4
      {5, 10, 6},    // 5.5 is exactly half: up
      {15, 10, 17},  // 16.5, exact in whole numbers where 15 * 1.1 is not
      {50, 1, 51},   // 50.5
      {10, -50, 5},  // a class expected to sell less
      {-5, 10, -6},  // returns outweighing sales: half away from zero
      {0, 999, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Projection(c.month, c.growth), c.projected) << c.month << " at " << c.growth << " %";
  }
}

TEST(YearRolloverTest, LastYearIsThisYearAndBkorderTheRateOfTheLastTwoWeeks) {
  SoldThisYear sold;
  sold.months = {4, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0, 12};
  struct Case {
    double week52, week53, bkorder;
  } cases[] = {{7, 4, 5}, {7, 5, 6}, {0, 1, 0}, {0, 0, 0}, {-3, 0, -1}};
  for (const Case& c : cases) {
    sold.week52 = c.week52;
    sold.week53 = c.week53;
    NextYear next = RollOver(sold, 10);
    EXPECT_EQ(next.bkorder, c.bkorder) << c.week52 << " + " << c.week53;
    EXPECT_EQ(next.last_year, sold.months);
    EXPECT_EQ(next.projected[2], 28);
    EXPECT_EQ(next.projected[11], 13);  // 13.2
  }
}

TEST(YearRolloverTest, TheAveragePriceIsZeroWithoutSales) {
  EXPECT_EQ(AveragePrice(72.5, 29), 2.5);
  EXPECT_EQ(AveragePrice(10, 3), 3.33);
  EXPECT_EQ(AveragePrice(20, 3), 6.67);
  EXPECT_EQ(AveragePrice(0, 0), 0);
  EXPECT_EQ(AveragePrice(15, 0), 0);
  EXPECT_EQ(AveragePrice(15, -2), 0);
}

TEST(ClosedYearFilesTest, TwoDigitsTakeTheirCenturyFromTheWindow) {
  struct Case {
    int digits, this_year;
    const char* file;
  } cases[] = {
      {93, 2026, "SL1-1993.DBF"}, {26, 2026, "SL1-2026.DBF"}, {25, 2026, "SL1-2025.DBF"},
      {75, 2026, "SL1-2075.DBF"}, {76, 2026, "SL1-1976.DBF"}, {0, 2026, "SL1-2000.DBF"},
      {93, 1994, "SL1-1993.DBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClosedYearFile("SL1", YearOfTwoDigits(c.digits, c.this_year)), c.file)
        << c.digits << " in " << c.this_year;
  }
}

}  // namespace
}  // namespace tillora::yearend

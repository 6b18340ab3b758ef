// The sales week of a date: the week field and the month field a sale counts in.
#include "rules/sales_week.h"

#include <gtest/gtest.h>

namespace tillora::rules {
namespace {

Date Ymd(int y, int m, int d) {
  return Date::FromYmd(y, m, d);
}

TEST(SalesWeekTest, AWeekRunsFromMondayToSunday) {
  // 9 March 2026 is a Monday.
  for (int day = 9; day <= 15; ++day) {
    EXPECT_EQ(WeekStart(Ymd(2026, 3, day)), Ymd(2026, 3, 9)) << "March " << day;
  }
  EXPECT_EQ(WeekStart(Ymd(2026, 3, 16)), Ymd(2026, 3, 16));
  EXPECT_EQ(WeekStart(Ymd(2026, 1, 1)), Ymd(2025, 12, 29));  // across the year's end
  EXPECT_TRUE(WeekStart(Date()).IsBlank());
}

TEST(SalesWeekTest, TheFirstWeekIsTheOneHoldingTheFirstOfJanuary) {
  struct Case {
    int year;
    Date first_monday;
  } cases[] = {
      {2026, Ymd(2025, 12, 29)},  // 1 January a Thursday
      {2024, Ymd(2024, 1, 1)},    // a Monday
      {2023, Ymd(2022, 12, 26)},  // a Sunday: six days back
      {2022, Ymd(2021, 12, 27)},  // a Saturday
  };
  for (const Case& c : cases) EXPECT_EQ(FirstSalesWeek(c.year), c.first_monday) << c.year;
}

TEST(SalesWeekTest, EachDateCountsInItsWeekAndMonth) {
  struct Case {
    int year;  // of the sales year (the system date's year)
    Date sale;
    int week;   // WKn
    int month;  // JANACT ... DECACT
  } cases[] = {
      // 2026 begins on a Thursday; its first week on Monday 29 December 2025.
      {2026, Ymd(2025, 12, 29), 1, 12},  // the first week's December days count in December
      {2026, Ymd(2026, 1, 1), 1, 1},
      {2026, Ymd(2026, 1, 4), 1, 1},  // the first Sunday
      {2026, Ymd(2026, 1, 5), 2, 1},
      {2026, Ymd(2026, 3, 15), 11, 3},  // a Sunday stays in the week of the Monday before
      {2026, Ymd(2026, 3, 16), 12, 3},
      {2026, Ymd(2026, 12, 14), 51, 12},
      {2026, Ymd(2026, 12, 21), 52, 12},
      {2026, Ymd(2026, 12, 28), 53, 12},
      {2026, Ymd(2027, 1, 3), 53, 12},   // week 53 counts in December, even in January
      {2026, Ymd(2027, 1, 4), 53, 12},   // week 54 is taken as 53
      {2026, Ymd(2027, 6, 1), 53, 12},   // and so is any later week
      {2026, Ymd(2025, 12, 20), 1, 12},  // before the first week: as its Monday
      {2026, Date(), 1, 12},             // the blank date too
      // 2012, a leap year beginning on a Sunday: 31 December lies in week 54.
      {2012, Ymd(2011, 12, 26), 1, 12},
      {2012, Ymd(2012, 1, 1), 1, 1},
      {2012, Ymd(2012, 2, 29), 10, 2},
      {2012, Ymd(2012, 12, 31), 53, 12},
      // 2024 begins on a Monday: week 53 starts on 30 December.
      {2024, Ymd(2024, 1, 1), 1, 1},
      {2024, Ymd(2024, 12, 29), 52, 12},
      {2024, Ymd(2024, 12, 30), 53, 12},
      {2024, Ymd(2024, 11, 30), 48, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.year << ": " << c.sale.ToDtos());
    SalesWeek w = SalesWeekOf(c.sale, FirstSalesWeek(c.year));
    EXPECT_EQ(w.xwk, c.week - 1);
    EXPECT_EQ(w.month, c.month);
  }
}

}  // namespace
}  // namespace tillora::rules

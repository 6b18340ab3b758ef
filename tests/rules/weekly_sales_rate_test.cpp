// The weekly sales rate: the last three weeks' average, or early in January
// the rate carried over from the year before.
#include "rules/weekly_sales_rate.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "data/engine/workspace.h"
#include "data/layouts.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace tillora::rules {
namespace {

Date Ymd(int y, int m, int d) {
  return Date::FromYmd(y, m, d);
}

class WeeklySalesRateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db::CreateTable(*fs_, clock_, dir_.file("INV.DBF"), *data::LayoutFor("INV")).ok());
    ASSERT_TRUE(inv_.Use(dir_.file("INV.DBF")).ok());
    ASSERT_TRUE(inv_.AppendBlank().ok());
  }

  // One item with these week sales and carried-over rate.
  int RateOf(const std::map<int, double>& weeks, double bkorder, Date today) {
    for (int n = 1; n <= data::kInvWeeks; ++n) {
      auto it = weeks.find(n);
      EXPECT_TRUE(
          inv_.Put(data::InvWeekField(n), db::Value::Number(it == weeks.end() ? 0 : it->second))
              .ok());
    }
    EXPECT_TRUE(inv_.Put("BKORDER", db::Value::Number(bkorder)).ok());
    return WeeklySalesRate(inv_, today);
  }

  testing::TempDir dir_;
  VirtualClock clock_{Ymd(2026, 12, 20)};
  std::unique_ptr<FileSystem> fs_ = NewPosixFileSystem();
  db::Workspace ws_{*fs_, clock_};
  db::WorkArea& inv_ = ws_.Select(1);
};

TEST_F(WeeklySalesRateTest, TheWeeksAveragedAreLastWeekAndTheTwoBefore) {
  // The first week of 2026 begins on Monday 29 December 2025.
  struct Case {
    Date today;
    int weeks[3];
    bool carried_over;
  } cases[] = {
      {Ymd(2026, 12, 20), {50, 49, 48}, false},  // a Sunday: last week began on 7 December
      {Ymd(2026, 12, 21), {51, 50, 49}, false},
      {Ymd(2026, 3, 16), {11, 10, 9}, false},
      {Ymd(2026, 1, 29), {4, 3, 2}, false},
      {Ymd(2026, 1, 22), {3, 2, 2}, false},  // the same week twice; WK1 is never read
      {Ymd(2026, 1, 15), {2, 2, 2}, true},   // k = 1 in January
      {Ymd(2026, 1, 8), {2, 2, 2}, true},    // k = 0, raised to 1
      {Ymd(2026, 1, 1), {2, 2, 2}, true},    // last week lies before the first
      {Ymd(2026, 12, 31), {52, 51, 50}, false},
      {Ymd(2025, 1, 2), {2, 2, 2}, true},  // 2025's first week began on 30 December 2024
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.today.ToDtos());
    RateWeeks r = RateWeeksOn(c.today);
    EXPECT_EQ(r.weeks[0], c.weeks[0]);
    EXPECT_EQ(r.weeks[1], c.weeks[1]);
    EXPECT_EQ(r.weeks[2], c.weeks[2]);
    EXPECT_EQ(r.carried_over, c.carried_over);
  }
}

TEST_F(WeeklySalesRateTest, TheAverageIsRoundedHalfAwayFromZero) {
  Date today = Ymd(2026, 12, 20);
  EXPECT_EQ(RateOf({{50, 3}, {49, 2}, {48, 4}}, 0, today), 3);
  EXPECT_EQ(RateOf({{50, 1}, {49, 1}, {48, 2}}, 0, today), 1);           // 1.33
  EXPECT_EQ(RateOf({{50, 2}, {49, 2}, {48, 1}}, 0, today), 2);           // 1.67
  EXPECT_EQ(RateOf({{50, 0}, {49, 1}, {48, 0}}, 0, today), 0);           // 0.33
  EXPECT_EQ(RateOf({{50, 1}, {49, 0}, {48, 0}, {47, 9}}, 9, today), 0);  // only three weeks count
  EXPECT_EQ(RateOf({{50, -3}, {49, -2}, {48, -2}}, 0, today), -2);       // returns: -2.33
}

TEST_F(WeeklySalesRateTest, EarlyInJanuaryWithoutSalesTheCarriedOverRateApplies) {
  Date jan8 = Ymd(2026, 1, 8);
  EXPECT_EQ(RateOf({}, 4, jan8), 4);
  // Once any of the first three weeks holds a sale, the average is used.
  EXPECT_EQ(RateOf({{2, 3}}, 4, jan8), 3);  // WK2 three times over
  EXPECT_EQ(RateOf({{1, 6}}, 4, jan8), 0);  // WK1 is not averaged
  EXPECT_EQ(RateOf({{3, 5}}, 4, jan8), 0);
  // Later in the month the carried-over rate no longer applies.
  EXPECT_EQ(RateOf({}, 4, Ymd(2026, 1, 22)), 0);
}

}  // namespace
}  // namespace tillora::rules

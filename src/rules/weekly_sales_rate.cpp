/*
 * Picks three week fields from the date alone, then averages one item's sales in them, so one
 * RateWeeks can serve many items.
 */
#include "rules/weekly_sales_rate.h"

#include <algorithm>

#include "data/layouts.h"
#include "rules/sales_week.h"

namespace tillora::rules {
namespace {

constexpr char kCarriedOverRate[] = "BKORDER";

double WeekSales(const db::WorkArea& inv, int week) {
  return inv.Get(data::InvWeekPos(week)).number();
}

}  // namespace

RateWeeks RateWeeksOn(Date today) {
  Date first = FirstSalesWeek(today.year());
  Date last_week = WeekStart(today - 7);
  int k = last_week < first ? -1 : (last_week - first) / 7;
  // Week k + 1 must be a week field: k + 1 reaches 53 at most.
  k = std::clamp(k, 1, data::kInvWeeks - 1);
  RateWeeks r;
  // Week numbers start at 1, so k + 1 is last week: k = 10 gives weeks 11, 10 and 9, while k = 2
  // gives 3, 2 and 2.
  r.weeks[0] = k + 1;
  r.weeks[1] = std::max(k - 1, 1) + 1;
  r.weeks[2] = std::max(k - 2, 1) + 1;
  // k is already clamped, so raw values of -1 and 0 count here too.
  r.carried_over = k == 1 && today.month() == 1;
  return r;
}

int WeeklySalesRate(const db::WorkArea& inv, const RateWeeks& weeks) {
  if (weeks.carried_over && WeekSales(inv, 1) + WeekSales(inv, 2) + WeekSales(inv, 3) == 0) {
    return static_cast<int>(inv.Get(kCarriedOverRate).number());
  }
  double sum = 0;
  for (int week : weeks.weeks) sum += WeekSales(inv, week);
  return static_cast<int>(db::RoundHalfAway(sum / 3, 0));
}

int WeeklySalesRate(const db::WorkArea& inv, Date today) {
  return WeeklySalesRate(inv, RateWeeksOn(today));
}

}  // namespace tillora::rules

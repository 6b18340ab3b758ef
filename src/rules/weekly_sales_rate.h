// An item's weekly sales rate: what the weekly ordering methods order from and
// what the overstock report allows for.
//
// Week n's sales are in WKn; week 1 begins on the Monday on or before
// 1 January of the current year (sales_week.h). The rate is the average of the
// last three whole weeks before the current one, rounded to a whole number.
// Early in January, while the new year's first weeks hold no sales, it is the
// rate the year-end closing carried over into BKORDER.
#pragma once

#include "data/engine/work_area.h"
#include "platform/date.h"

namespace tillora::rules {

// The three week fields the rate averages on `today`, as week numbers (1 ...
// 53). With k the number of whole weeks from the first week's Monday to the
// Monday of the week before today's (at least 1, at most 52), they are k + 1,
// max(k, 2) and max(k - 1, 2): last week and the two before it, away from the
// start of the year; in its first weeks the same week counts more than once,
// and WK1 is never among them.
struct RateWeeks {
  int weeks[3] = {2, 2, 2};
  // k is 1 and today is in January: the carried-over rate applies while
  // WK1 + WK2 + WK3 is 0.
  bool carried_over = false;
};
RateWeeks RateWeeksOn(Date today);

// The weekly sales rate of the item under `inv`'s record pointer on `today`
// (`inv` has the inventory layout): BKORDER when `weeks` says the carried-over
// rate may apply and WK1 + WK2 + WK3 is 0, otherwise the average of the three
// weeks' sales rounded half away from zero.
int WeeklySalesRate(const db::WorkArea& inv, const RateWeeks& weeks);
int WeeklySalesRate(const db::WorkArea& inv, Date today);

}  // namespace tillora::rules

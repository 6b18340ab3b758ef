// The sales week: which week field (WK1 ... WK53) and which month field
// (JANACT ... DECACT) a sale is counted in.
//
// Weeks run Monday to Sunday. The sales year begins with the week that holds
// 1 January of the current year, so its first Monday (XDATE) may lie in the
// December before. Week n of the year begins on XDATE + 7 * (n - 1).
#pragma once

#include "platform/date.h"

namespace tillora::rules {

// The Monday on or before `d` (a Sunday goes back six days); the blank date
// stays blank.
Date WeekStart(Date d);

// XDATE: the Monday of the first sales week of `year`, the week holding
// 1 January of that year.
Date FirstSalesWeek(int year);

struct SalesWeek {
  int xwk = 0;    // XWK: the week number less one, 0 ... 52; the sale goes into WK(xwk + 1)
  int month = 1;  // 1 ... 12: the month field JANACT ... DECACT the sale goes into
};

// Where a sale dated `sale` is counted in the sales year whose first week
// begins on `first_week` (XDATE): week (WeekStart(sale) - first_week) / 7 + 1,
// a number above 53 taken as 53, in the month of `sale`, except that weeks 52
// and 53 always count in December (even for a date in the next January). A
// date before the first week, or the blank date, counts as the first week's
// Monday, as sales entry books it.
// REQUIRES: first_week is a Monday (FirstSalesWeek).
SalesWeek SalesWeekOf(Date sale, Date first_week);

}  // namespace tillora::rules

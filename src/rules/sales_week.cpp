#include "rules/sales_week.h"

#include "data/layouts.h"

namespace tillora::rules {
namespace {

constexpr int kFirstDecemberWeek = 52;  // weeks 52 and 53 count in December

}  // namespace

Date WeekStart(Date d) {
  int dow = d.DayOfWeek();  // 1 = Sunday ... 7 = Saturday; 0 for the blank date
  if (dow == 0) return d;
  return dow == 1 ? d - 6 : d - (dow - 2);
}

Date FirstSalesWeek(int year) {
  return WeekStart(Date::FromYmd(year, 1, 1));
}

SalesWeek SalesWeekOf(Date sale, Date first_week) {
  if (sale.IsBlank() || sale < first_week) sale = first_week;
  int week = (WeekStart(sale) - first_week) / 7 + 1;
  if (week > data::kInvWeeks) week = data::kInvWeeks;
  return {week - 1, week >= kFirstDecemberWeek ? 12 : sale.month()};
}

}  // namespace tillora::rules

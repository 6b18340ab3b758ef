/*
 * Turns dates into month names and display text, finds the start of a week and measures spans in
 * weeks.
 */
#include "screen/date_utils.h"

#include <array>
#include <cstdio>

#include "rules/sales_week.h"

namespace tillora::ui {

std::string CMONTHN(int n) {
  static constexpr std::array<const char*, 12> kNames = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  if (n < 1 || n > 12) return "";
  return kNames[n - 1];
}

std::string FORMDATE(Date d) {
  if (d.IsBlank()) return "";
  char tail[24];
  std::snprintf(tail, sizeof tail, " %2d, %04d", d.day(), d.year());
  return CMONTHN(d.month()) + tail;
}

Date BOW(Date d) {
  return rules::WeekStart(d);
}

double INWEEKS(Date start, Date end) {
  if (start > end) return -1;
  // Both end days count: a Monday to the Sunday after it is 7 / 7 = 1.0, and a single day is 1 /
  // 7.
  return (end - start + 1) / 7.0;
}

}  // namespace tillora::ui

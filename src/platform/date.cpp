/*
 * Converts calendar dates to day numbers and back, so a date is stored as one integer and its
 * year, month and day are worked out on request. Nonblank text and year-month-day input pass the
 * same validity check before conversion. The day number 0 means blank, and the getters test for it
 * before decoding.
 */
#include "platform/date.h"

#include <cstdio>

namespace tillora {
namespace {

// Day numbers are Julian Day Numbers (JDN), which are far from 0 for any date a
// shop will see, so 0 can stand for the blank date.
int32_t ToJdn(int y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end and January and February belong
  // to the year before. For 2000-01-01, a is 1, yy 6799 and mm 10, which gives 2451545.
  int a = (14 - m) / 12;
  int yy = y + 4800 - a;
  int mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

void FromJdn(int32_t jdn, int* y, int* m, int* d) {
  int a = jdn + 32044;
  // Undoes ToJdn from the largest unit down: 146097 days in 400 years, then 1461 in four, then
  // months from March.
  int b = (4 * a + 3) / 146097;
  int c = a - 146097 * b / 4;
  int dd = (4 * c + 3) / 1461;
  int e = c - 1461 * dd / 4;
  int mm = (5 * e + 2) / 153;
  *d = e - (153 * mm + 2) / 5 + 1;
  *m = mm + 3 - 12 * (mm / 10);
  *y = 100 * b + dd - 4800 + mm / 10;
}

}  // namespace

bool Date::IsValidYmd(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

int Date::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

Date Date::FromYmd(int year, int month, int day) {
  if (!IsValidYmd(year, month, day)) return Date();
  return Date(ToJdn(year, month, day));
}

std::optional<Date> Date::FromDtos(std::string_view text) {
  if (text.find_first_not_of(' ') == std::string_view::npos) return Date();
  if (text.size() != 8) return std::nullopt;
  int parts[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    for (int k = 0; k < widths[i]; ++k, ++pos) {
      char c = text[pos];
      if (c < '0' || c > '9') return std::nullopt;
      parts[i] = parts[i] * 10 + (c - '0');
    }
  }
  // Tested here because FromYmd turns a bad date into the blank one; "20230230" must give nullopt
  // instead.
  if (!IsValidYmd(parts[0], parts[1], parts[2])) return std::nullopt;
  return FromYmd(parts[0], parts[1], parts[2]);
}

int Date::year() const {
  if (IsBlank()) return 0;
  int y, m, d;
  FromJdn(day_number_, &y, &m, &d);
  return y;
}

int Date::month() const {
  if (IsBlank()) return 0;
  int y, m, d;
  FromJdn(day_number_, &y, &m, &d);
  return m;
}

int Date::day() const {
  if (IsBlank()) return 0;
  int y, m, d;
  FromJdn(day_number_, &y, &m, &d);
  return d;
}

int Date::DayOfWeek() const {
  if (IsBlank()) return 0;
  // JDN 0 mod 7 is a Monday; shift so that Sunday is 1.
  return (day_number_ + 1) % 7 + 1;
}

std::string Date::ToDtos() const {
  if (IsBlank()) return std::string(8, ' ');
  int y, m, d;
  FromJdn(day_number_, &y, &m, &d);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
  return buf;
}

}  // namespace tillora

// Calendar dates as xBase keeps them: a day number, with a distinct blank date.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tillora {

class Date {
 public:
  Date() = default;  // the blank (empty) date
  // REQUIRES: a valid Gregorian date; returns the blank date otherwise.
  static Date FromYmd(int year, int month, int day);
  // "YYYYMMDD"; all blanks (or empty) gives the blank date; anything else that is
  // not a valid date gives nullopt.
  static std::optional<Date> FromDtos(std::string_view text);
  static Date FromDayNumber(int32_t day_number) { return Date(day_number); }

  bool IsBlank() const { return day_number_ == 0; }
  int year() const;
  int month() const;
  int day() const;
  // 1 = Sunday ... 7 = Saturday (xBase DOW()); 0 for the blank date.
  int DayOfWeek() const;
  // "YYYYMMDD", or eight blanks for the blank date (xBase DTOS()).
  std::string ToDtos() const;
  // Days since an arbitrary fixed origin; 0 is reserved for the blank date.
  int32_t day_number() const { return day_number_; }

  // Date arithmetic; the blank date stays blank.
  Date operator+(int days) const { return IsBlank() ? Date() : Date(day_number_ + days); }
  Date operator-(int days) const { return *this + (-days); }
  int operator-(Date other) const { return day_number_ - other.day_number_; }
  auto operator<=>(const Date&) const = default;

  static bool IsValidYmd(int year, int month, int day);
  static int DaysInMonth(int year, int month);

 private:
  explicit Date(int32_t day_number) : day_number_(day_number) {}
  int32_t day_number_ = 0;
};

struct DateTime {
  Date date;
  int seconds = 0;  // seconds since midnight
};

}  // namespace tillora

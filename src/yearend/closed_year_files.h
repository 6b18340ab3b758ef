// The closed-year summary tables: one per location and year, named after
// both, in the data folder.
#pragma once

#include <string>
#include <string_view>

namespace tillora::yearend {

// The year the two digits typed for the year to close stand for: the year of
// the program's two-digit-year window around `this_year` that ends in them
// (in 2026: 26 is 2026, 93 is 1993).
int YearOfTwoDigits(int two_digits, int this_year);

// The summary table of `year` for location `code`: the code, "-", the four
// digits of the year and ".DBF" ("SL1-2026.DBF"; "SL1-1993.DBF" for 1993, as
// the tables of those years were always named).
std::string ClosedYearFile(std::string_view code, int year);

// The summary tables the review lists: every location's, of any century.
inline constexpr std::string_view kClosedYearPattern = "???-????.DBF";

}  // namespace tillora::yearend

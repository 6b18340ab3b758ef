/*
 * Turns typed digits into a full year, and a location code with a year into a table name.
 */
#include "yearend/closed_year_files.h"

#include "screen/console/picture.h"

namespace tillora::yearend {

int YearOfTwoDigits(int two_digits, int this_year) {
  return con::CenturyYear(two_digits, this_year);
}

std::string ClosedYearFile(std::string_view code, int year) {
  return std::string(code) + "-" + std::to_string(year) + ".DBF";
}

}  // namespace tillora::yearend

// Money at the point of sale: whole cents, so that every total adds up to the
// cent (0.10 + 0.20 is 0.30, and a day of sales sums exactly); rates in
// thousandths of a percent, the three decimals of the rate fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tillora::pos {

using Cents = int64_t;
using MilliPercent = int64_t;  // 7.25 % is 7250

// An amount (a number with two decimals, as fields and entries hold it) in
// cents, rounded half away from zero.
Cents CentsOf(double amount);
// A rate (three decimals) in thousandths of a percent, rounded the same way.
MilliPercent MilliPercentOf(double rate);
// `rate` of `base`, rounded to the cent half away from zero (half up for the
// amounts of a sale, which are never below 0).
Cents PercentOf(Cents base, MilliPercent rate);

// The amount as a number again (for an entry field or a table field).
double AsNumber(Cents amount);
// The amount of a text such as "   12.50" or "-3.5": blanks around it, an
// optional sign, digits and at most two decimals. 0 for any other text.
Cents ParseCents(std::string_view text);

// The amount with two decimals right-aligned in `width` columns, wider when
// it needs more ("    18.50"), and without leading blanks ("18.50").
std::string MoneyText(Cents amount, int width);
std::string MoneyTrimmed(Cents amount);

}  // namespace tillora::pos

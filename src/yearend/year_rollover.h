// The arithmetic of the year-end closing, without screens: what one item's
// year of sales becomes for the next year, and the average price its summary
// keeps.
#pragma once

#include <array>

#include "data/table_rewrite.h"
#include "platform/status.h"

namespace tillora::yearend {

// What an item sold in the year being closed.
struct SoldThisYear {
  std::array<double, 12> months{};  // JANACT ... DECACT
  double week52 = 0;                // WK52
  double week53 = 0;                // WK53
};

// What the next year starts with.
struct NextYear {
  std::array<double, 12> projected{};  // JANPRO ... DECPRO
  std::array<double, 12> last_year{};  // JANLST ... DECLST
  double bkorder = 0;                  // BKORDER, the weekly rate for January's orders
};

// A month's sales grown by `growth_percent` (the INC of the item's class, 0
// without one): month x (1 + growth / 100), rounded to a whole number half
// away from zero. Worked out in whole numbers, so 25 at 10 % is exactly 27.5
// and becomes 28.
double Projection(double month, int growth_percent);

// Each projection is that month grown by `growth_percent`; last year's months
// are this year's; BKORDER is the whole part of (WK52 + WK53) / 2, the
// average of the year's last two weeks.
NextYear RollOver(const SoldThisYear& sold, int growth_percent);

// The summary's AVPRICE: gross / total to two decimals when more than 0
// pieces were sold, else 0.
double AveragePrice(double gross, double total);

// Closes the year of `item`, an inventory record being rewritten: the
// projections, last year's months and BKORDER of RollOver; WK1 ... WK53,
// YTD1 ... YTD4, PRICE1 ... PRICE4, YTDTOTAL, YTDGROSS and JANACT ... DECACT
// become 0. No other field changes. InvalidArgument, with nothing changed,
// when a projection is too large for its field (the message names the item
// and the field).
Status CloseItemYear(data::RecordEdit& item, int growth_percent);

}  // namespace tillora::yearend

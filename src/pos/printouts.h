// The printed forms of the point of sale, as lines of text each printed on a
// new line: the invoice and the sales slip of a sale, the audit trail of
// sales (print type 3) and the day's exit totals. What goes to the printer
// after them (a page eject) is the caller's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/date.h"
#include "pos/pos_state.h"

namespace tillora::pos {

// "hh:mm" of a time of day given in seconds since midnight.
std::string HourMinute(int seconds);

// What a printed form shows of the sale being rung up.
struct PrintedSale {
  const PosSettings& settings;
  const Sale& sale;
  const SaleTotals& totals;
  Date day;         // PLDATE
  int seconds = 0;  // the time of day it is printed at
};

// One copy (from 1) of the 80-column invoice.
std::vector<std::string> InvoiceLines(const PrintedSale& printed, int copy);
// The 40-column sales slip; without a page eject it ends with four empty
// lines.
std::vector<std::string> SlipLines(const PrintedSale& printed);

// The heading of the audit trail of sales, printed once per Point Of Sale
// choice before its first sale.
std::vector<std::string> JournalHeading(std::string_view location, Date day);
// One saved sale in the audit trail.
std::vector<std::string> JournalEntry(const PrintedSale& printed);

// The exit totals of the day's sales, printed on leaving the mode; without a
// page eject they end with five empty lines.
std::vector<std::string> ExitTotalsLines(const PosSettings& settings, const DayTotals& totals,
                                         std::string_view location, Date today, int seconds);

}  // namespace tillora::pos

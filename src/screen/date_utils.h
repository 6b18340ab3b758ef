// Month names and the date helpers of reports and orders.
#pragma once

#include <string>

#include "platform/date.h"

namespace tillora::ui {

// "January" ... "December" for 1-12; "" for any other number.
std::string CMONTHN(int n);

// The date as "May 17, 1993": full month name, a blank, the day as two
// characters (a leading blank below 10), ", ", the four-digit year. "" for
// the blank date.
std::string FORMDATE(Date d);

// The Monday of d's week (weeks run Monday to Sunday): the sales week's start,
// rules::WeekStart. The blank date stays blank.
Date BOW(Date d);

// -1 when start is after end, otherwise (end - start + 1) / 7 as a fraction.
double INWEEKS(Date start, Date end);

}  // namespace tillora::ui

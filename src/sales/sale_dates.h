// The dates sales entry shows and prints.
#pragma once

#include <string>

#include "platform/date.h"

namespace tillora::sales {

// "December 14": the month name and day number of the Monday of d's week, as
// the week confirmations name a sales week.
std::string WeekOfText(Date d);

// The long form of a date upper-cased, as audit trails print it
// ("DECEMBER 14, 2026").
std::string UpperLongDate(Date d);

}  // namespace tillora::sales

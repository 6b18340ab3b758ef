// The weekly sales history of an item: its 53 week fields, each labelled with
// the Monday that begins the week.
#pragma once

#include <string>

#include "data/engine/work_area.h"
#include "platform/date.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// The label of week `week` (1 ... 53) of the sales year `year`: the month name
// and day of its Monday, XDATE + 7 x (week - 1), e.g. "December 28".
std::string WeekLabel(int year, int week);

// The weekly form on the current record of `inv`: WK1 ... WK53 in three
// framed columns, read with F10 ending the form. Each field is written into
// the record as it is left, so Escape keeps the weeks already changed. The
// monthly and year-to-date figures are not touched.
void WEEKDATES(shell::App& app, db::WorkArea& inv);

}  // namespace tillora::inventory

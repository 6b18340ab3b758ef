// The label mark PRTFLAG of items: one toggled, or every one set at once.
// No screen is involved.
#pragma once

#include <cstdint>
#include <functional>

#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::inventory {

// Gives PRTFLAG of every record of the table open in `inv`, in record order
// and those marked deleted included, the value `mark`; after each record
// whose number is a multiple of 10, `progress` is told its number. Ends on
// the last record. The first failed write is returned, the records before it
// keeping their new mark.
Status SetAllMarks(db::WorkArea& inv, bool mark, const std::function<void(uint32_t)>& progress);

// Turns the mark of the current record over; its new value.
Result<bool> ToggleMark(db::WorkArea& inv);

}  // namespace tillora::inventory

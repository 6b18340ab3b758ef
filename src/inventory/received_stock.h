// Stock received as the browse grid's QTY RECVD column books it, when the
// user asked for the column's entries to count as received.
#pragma once

#include "data/engine/work_area.h"
#include "platform/date.h"
#include "platform/status.h"

namespace tillora::inventory {

// `received` pieces come into stock on `day` (rules::ReceiveIntoStock): ONHAND
// of the current record grows by them and LASTSHIP becomes `day`.
// InvalidArgument, with nothing
// written, when the new on-hand quantity does not fit ONHAND; else
// WorkArea::Put's failures.
Status AddReceivedToOnHand(db::WorkArea& inv, double received, Date day);

}  // namespace tillora::inventory

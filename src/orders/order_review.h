// SCAN5: the lines of an order in the order module's grid, to review and edit
// the order quantities and package sizes, or to enter the quantities
// received when the shipment arrives.
#pragma once

#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::orders {

enum class ReviewMode {
  kReview,     // ANSFL7 1: every line; QTY and PACK can be changed
  kReceiving,  // ANSFL7 5: the lines with an order quantity; RECEIVED can be changed
};

// Orders the order file open in `order` by the work index "order" after the
// current sort order: "PROD+PLU" by product name, "VAL(PLU)" by numeric code,
// "PLU" by alpha code. It is built anew each time.
Status IndexOrderLines(shell::App& app, db::WorkArea& order);

// SCAN5 on the order file open in `order` (ordered by IndexOrderLines), from
// its first line. The caller saves and restores the screen and switches
// confirm-on-entry on around it. Each change is written at once through the
// change journal, and refused with its reason (nothing written) when a figure
// would not fit its field:
//   QTY (ORDQTY): OQITEMS and RECVD := ORDQTY x PKG pieces (ORDQTY when PKG
//     is 0), ORDERCOST := pieces x UNITCOST;
//   PACK (PKG): the same three with the new package size, and the item of the
//     same code in the inventory takes the new PKG too (none when the code is
//     no longer there);
//   RECEIVED (RECVD): ORDERCOST := UNITCOST x RECVD.
void SCAN5(shell::App& app, db::WorkArea& order, ReviewMode mode);

// The submenu's Review and the first step of receiving: the wait box
// " Getting Data" while the lines are ordered, then SCAN5 on a cleared screen
// with confirm-on-entry on; the screen is given back afterwards. A failure is
// shown; false then.
bool ShowOrderLines(shell::App& app, db::WorkArea& order, ReviewMode mode);

}  // namespace tillora::orders

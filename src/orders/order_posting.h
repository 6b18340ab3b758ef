// XUPD: posting an order to the inventory's on-order figures, once; the
// order's WASREAD date guards against posting it twice.
#pragma once

#include <functional>

#include "data/change_journal.h"
#include "data/engine/work_area.h"
#include "platform/date.h"
#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::orders {

// Adds to `change` the posting of the order open in `order` (read in record
// order) to the inventory open in `inv` (its alpha-code index in front): each
// item whose code (the whole 10 characters) an order line with OQITEMS above
// 0 names takes the pieces of all such lines onto ONORDER, with ORDATE today
// (rules::PlaceOnOrder); a code no longer in the inventory is passed over.
// Every order line, ordered or not, gets WASREAD := today. `each` is called
// after each order line. Nothing is written: the change is whole or not made.
Status PlanPosting(db::WorkArea& order, db::WorkArea& inv, Date today, data::ChangeJournal& change,
                   const std::function<void()>& each);

// The submenu's "Update To Records" on the order file `file`: when it was
// posted before (the first line's WASREAD is not empty), a beep and "WARNING!
// - " + location + " INVENTORY ALREADY UPDATED - DO IT AGAIN ?"; then a beep
// and "Updating " + location + " On-Order Figures - Do You Want To Proceed
// ?"; No or Escape to either ends. Then the posting under the progress box,
// made through the change journal as one change: after a stop at any moment
// each item has been posted once or not at all, and WASREAD says which. A
// failure is shown. A browse-only user is told so and posts nothing.
void XUPD(shell::App& app, const std::string& file);

}  // namespace tillora::orders

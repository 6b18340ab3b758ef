// Receiving an order into stock: the submenu's " Enter As Shipment ", which
// books the goods of an order straight from the order file, once the
// received quantities are corrected.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/change_journal.h"
#include "data/engine/work_area.h"
#include "platform/date.h"
#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::orders {

// The options of a receipt, as the user gave them.
struct ReceivingOptions {
  bool print = false;      // PRINTIT: print a record of the shipment
  bool mark = false;       // SETFLAGS: mark the received items for labels
  bool add_costs = false;  // ADCOSTS: spread extra costs over the pieces received
  double costs = 0;        // ADJTOTAL: the costs to spread, 0 - 99999.99
};

// RECEIVED, the pieces of all lines of the order open in `order` (RECVD),
// and E, the cost each piece carries: the costs over those pieces when costs
// are added, they are above 0 and so are the pieces; 0 otherwise.
struct ReceivedPieces {
  double pieces = 0;
  double cost_per_piece = 0;
};
Result<ReceivedPieces> CountReceived(db::WorkArea& order, const ReceivingOptions& options);

// Adds to `change` the receipt of the order open in `order` (read in record
// order) into the inventory open in `inv` (its alpha-code index in front):
// each item whose code (the whole 10 characters) a line with RECVD above 0
// names receives the pieces of all such lines (rules::ReceiveOrder, with
// `share` per piece when costs are added); a code no longer in the inventory
// is passed over. Every line gets SREAD := today. For the printed record,
// each line received adds to `printed` the item's code, name and size (blank
// when it is not in the inventory) and the pieces. `each` is called after
// each order line. Nothing is written: the change is whole or not made.
Status PlanReceiving(db::WorkArea& order, db::WorkArea& inv, const ReceivingOptions& options,
                     double share, Date today, data::ChangeJournal& change,
                     std::vector<std::string>* printed, const std::function<void()>& each);

// What the receiving dialog asks the order module to do next.
enum class AfterReceiving {
  kSubmenu,  // back to the order submenu
  kLeave,    // the printer was not ready and no retry wanted: the module ends
};

// The receiving dialog on the order file `file`: the received quantities in
// SCAN5, "Record Shipment In Master Inventory ?", the warning when it was
// recorded before (the first line's SREAD is not empty), the options, the
// printer check, the marks cleared when items are to be marked, then the
// receipt under the progress box, made through the change journal as one
// change (after a stop at any moment each item has received the goods once
// or not at all, and SREAD says which), and the printed record. A
// browse-only user is told so and receives nothing.
AfterReceiving EnterAsShipment(shell::App& app, const std::string& file);

}  // namespace tillora::orders

// Shipments received: " Shipment " of the Inventory pull-down.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::stock {

// Receives items one at a time until Escape or an empty code: each entry
// confirms or corrects the item's wholesale and adjusted cost and adds the
// quantity received to its stock (rules::ReceiveShipment), optionally
// marking the items received for label printing (every other mark of the
// location is cleared first) and printing an audit trail of the entries.
void SHIPMENT(shell::App& app);

}  // namespace tillora::stock

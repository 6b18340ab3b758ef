// The inventory report: every item's base stock, on-order and on-hand
// quantities with a blank to write the counted quantity on, and the stock
// valued at adjusted cost and at retail price; for the current location or,
// when there are several, for all of them, per location or combined.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// ONHAND.
void ONHAND(shell::App& app);

}  // namespace tillora::reports

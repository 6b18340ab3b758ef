// On-hand adjustments: " Adjust " of the Inventory pull-down.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::stock {

// Corrects the quantity on hand of items one at a time by a signed quantity
// (rules::AdjustOnHand) until Escape or an empty code, with an optional audit
// trail that warns of a quantity left below zero. Escape on a quantity ends
// the adjustments at once, without ejecting the page.
void INVREAD(shell::App& app);

}  // namespace tillora::stock

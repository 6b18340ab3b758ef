// Transfers between locations: " Transfer " of the Inventory pull-down.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::stock {

// Moves stock of one item at a time from one location's inventory to
// another's, matched by code, until Escape or an empty code
// (rules::MoveStock, made in both tables at once through the change
// journal). Only locations of the location list are used. The from- and
// to-location typed are offered again for the next transfer.
void TRANS(shell::App& app);

}  // namespace tillora::stock

// Customer returns: " Returns " of the Inventory pull-down.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::stock {

// Takes back one item a customer returned: the quantity goes back into stock
// and the sale comes out of the item's sales figures at the price it was sold
// for (rules::ReturnSale), chosen from the prices on record when there are
// several, or typed when there is none. One item per run; no printout.
void STOCKRETUR(shell::App& app);

}  // namespace tillora::stock

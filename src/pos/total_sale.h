// F7: the sale totalled, cash tendered and change, and the invoice or sales
// slip printed.
#pragma once

#include "pos/pos_state.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// Shows the sale's entries, subtotal, charges, taxes and total; for a cash
// sale reads the amount tendered and shows the change. Then, for invoices and
// sales slips, unless Escape was pressed, the form is printed once the
// printer is ready (the retry question of printouts), and the sale counts as
// printed. Changes no stored data and no day total.
void TotalSale(shell::App& app, PosMode& mode);

}  // namespace tillora::pos

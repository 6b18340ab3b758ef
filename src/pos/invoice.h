// PRNTSTAT: the invoice (print type 1) or the sales slip (print type 2) of
// the sale being rung up, in as many copies as set up.
#pragma once

#include "pos/pos_state.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// Prints the sale of `mode` with `totals`: each copy from 1 to the copies
// set up (at least one), with a page eject after each when page eject is on.
// Refused with a message when the print type is not 1 or 2 ("Statement
// Printing Has Not Been Selected.") or the printer is not ready ("Printer Not
// Ready"); a print job that fails is shown. True when every copy was printed.
bool PRNTSTAT(shell::App& app, const PosMode& mode, const SaleTotals& totals);

}  // namespace tillora::pos

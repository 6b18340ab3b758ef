// The sale form's key loop: one sale after another until F10.
#pragma once

#include "platform/status.h"
#include "pos/pos_state.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// Rings up sales on the sale form with `tables` open: each sale starts on a
// cleared form and lives until it is saved (F9), cancelled (Escape) or
// dropped (F10). F10 stores the next invoice number and the tax and charge
// selection in the location's record and returns. A failure of the tables
// is returned.
Status RingUpSales(shell::App& app, PosMode& mode, PosTables& tables);

}  // namespace tillora::pos

// The stock movements subsystem: shipments received, on-hand adjustments,
// transfers between locations and customer returns.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::stock {

// Adds SHIPMENT, INVREAD, TRANS and STOCKRETUR to the routine table.
void AddStockRoutines(shell::App& app);

}  // namespace tillora::stock

// The Inventory pull-down of the menu bar.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// The Inventory pull-down: runs one choice and returns to the bar.
void LIS(shell::App& app);

// Adds the Inventory subsystem's routines to the routine table.
void AddInventoryRoutines(shell::App& app);

}  // namespace tillora::inventory

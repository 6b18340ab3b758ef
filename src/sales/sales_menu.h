// The Sales pull-down of the menu bar.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::sales {

// The Sales pull-down: runs one choice and returns to the bar.
void INVMOD(shell::App& app);

// Adds the Sales subsystem's routines to the routine table.
void AddSalesRoutines(shell::App& app);

}  // namespace tillora::sales

// The Inventory pull-down of the menu bar.
#pragma once

#include "shell/pull_down.h"

namespace tillora::inventory {

// Its choices: where they are, what they say and which routine each runs.
extern const shell::PullDownMenu kInventoryMenu;

// The Inventory pull-down: runs one choice and returns to the bar.
void LIS(shell::App& app);

// Adds the Inventory subsystem's routines to the routine table.
void AddInventoryRoutines(shell::App& app);

}  // namespace tillora::inventory

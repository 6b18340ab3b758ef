// The Sales pull-down of the menu bar.
#pragma once

#include "shell/pull_down.h"

namespace tillora::sales {

// Its choices: where they are, what they say and which routine each runs.
extern const shell::PullDownMenu kSalesMenu;

// The Sales pull-down: runs one choice and returns to the bar.
void INVMOD(shell::App& app);

// Adds the Sales subsystem's routines to the routine table.
void AddSalesRoutines(shell::App& app);

}  // namespace tillora::sales

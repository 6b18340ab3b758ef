// The Reports pull-down of the menu bar.
#pragma once

#include "shell/pull_down.h"

namespace tillora::reports {

// Its choices: where they are, what they say and which report each runs.
extern const shell::PullDownMenu kReportsMenu;

// The Reports pull-down: runs the chosen report and returns to the bar.
void COMP(shell::App& app);

// Adds the Reports subsystem's routines to the routine table.
void AddReportRoutines(shell::App& app);

}  // namespace tillora::reports

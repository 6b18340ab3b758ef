// The Reports pull-down of the menu bar.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// The Reports pull-down: runs the chosen report and returns to the bar.
void COMP(shell::App& app);

// Adds the Reports subsystem's routines to the routine table.
void AddReportRoutines(shell::App& app);

}  // namespace tillora::reports

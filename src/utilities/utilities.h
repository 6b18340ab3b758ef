// The Utilities subsystem: export, backup and restore, printing to a text
// file and the text-file viewer, reached from the Utility pull-down.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::utilities {

// Adds EXPORT, BU, RESTORE, PRTFILE and FLBROWSE to the routine table.
void AddUtilityRoutines(shell::App& app);

}  // namespace tillora::utilities

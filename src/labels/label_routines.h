// The labels and bar codes subsystem in the routine table.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::labels {

// Adds LAB and LASERLABEL to the routine table.
void AddLabelRoutines(shell::App& app);

}  // namespace tillora::labels

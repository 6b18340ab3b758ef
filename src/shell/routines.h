// Running routines by name.
#pragma once

#include <string_view>

namespace tillora::shell {

class App;

// Runs the routine registered under `name`; nothing when there is none (a
// subsystem that is not part of this build).
void RunRoutine(App& app, std::string_view name);

// Adds the shell's own routines (the Utility, Access and Exit pull-downs, the
// help and look-up keys) to the routine table.
void AddShellRoutines(App& app);

}  // namespace tillora::shell

// Running routines by name.
#pragma once

#include <string_view>

#include "shell/routine_table.h"

namespace tillora::shell {

class App;

// The routine registered under `name`. When there is none (a part of the
// program that is not built yet) the message "This Choice Is Not Available
// Yet" is shown and nullptr returned, so a choice never ends silently.
const Routine* AvailableRoutine(App& app, std::string_view name);

// Runs the routine registered under `name`; for a name with none, the message
// of AvailableRoutine.
void RunRoutine(App& app, std::string_view name);

// Adds the shell's own routines (the Utility, Access and Exit pull-downs and
// the Utility choices the shell carries out, the customer look-up key) to the
// routine table.
void AddShellRoutines(App& app);

}  // namespace tillora::shell

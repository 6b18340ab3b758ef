// Puts the program together: every subsystem's routines in the routine table.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora {

void AddAllRoutines(shell::App& app);

}  // namespace tillora

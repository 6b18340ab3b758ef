// Start-up: from an empty or existing data folder to the first showing of the
// menu bar.
#pragma once

namespace tillora::shell {

class App;

// Runs the start-up steps. False when the program is to end instead of
// entering the main loop (three wrong passwords, the quit question, or a table
// that cannot be read).
bool StartUp(App& app);

}  // namespace tillora::shell

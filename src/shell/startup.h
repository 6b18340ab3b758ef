// Start-up: from an empty or existing data folder to the first showing of the
// menu bar.
#pragma once

namespace tillora::shell {

class App;

// The console as every routine expects it: no bell, light-bar menus
// that wrap, messages on row 23, the help and look-up keys bound, the box
// settings and the colour set of the terminal.
void PrepareSession(App& app);

// Runs the start-up steps. False when the program is to end instead of
// entering the main loop (three wrong passwords, the quit question, or a table
// that cannot be read).
bool StartUp(App& app);

}  // namespace tillora::shell

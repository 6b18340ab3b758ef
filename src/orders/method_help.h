// The help the help key shows while the order method menu is up (ORHELP2 is
// set): what each of the five ordering methods does.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::orders {

// A box at rows 3-23, columns 2-76 with the methods from row 4, column 3 and
// "Press a key..." on row 22; any key closes it.
void ShowMethodHelp(shell::App& app);

}  // namespace tillora::orders

// The work area of the screen below the menu bar, as the utilities clear it.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::utilities {

// BOXLINE2 at row 3, column 1 (the bar's bottom edge), then rows 4 to
// `last_row` cleared in the current colour.
void ClearWorkArea(shell::App& app, int last_row = 24);

}  // namespace tillora::utilities

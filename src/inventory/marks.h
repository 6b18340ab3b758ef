// " Set Marks " of the Sales pull-down: every item of the location marked or
// unmarked at once.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// Asks whether to mark or unmark all items (Escape changes nothing), then
// sets the mark of every record of the current location's inventory, deleted
// ones included, showing each tenth record number as it goes.
void FLAGOFF(shell::App& app);

}  // namespace tillora::inventory

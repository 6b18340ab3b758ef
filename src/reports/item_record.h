// The printed record of one item with its sales history (F4 of the item
// browse).
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// PREC: prints the current record of the inventory open in the current work
// area; the area, its order and its record pointer stay as they are.
void PREC(shell::App& app);

}  // namespace tillora::reports

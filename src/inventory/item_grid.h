// The browse grid: the location's items in rows, their fields in 29 columns,
// every cell but the mark editable in place.
#pragma once

#include "data/engine/work_area.h"
#include "inventory/item_views.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// Browse: the grid on the current location's inventory, opened in the sort
// order from the first item, with a full field needing Enter to be left, until
// F10 or Escape. F2 starts the edit screen on top of it.
void BRWS(shell::App& app);

// T_BRWS: the grid on the inventory open in `inv`, from its current record.
// `second` when F2 of the edit screen started it: its F2 then returns to the
// edit screen (kBack) and F10 or Escape end both views (kEndBoth); otherwise
// F10 or Escape clear the screen and end it.
ViewEnd T_BRWS(shell::App& app, db::WorkArea& inv, bool second);

// The grid as F2 of the edit screen starts it: T_BRWS(app, inv, true).
ViewEnd GridView(shell::App& app, db::WorkArea& inv);

}  // namespace tillora::inventory

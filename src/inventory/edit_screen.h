// The edit screen: one item at a time on the item form, with keys to move
// through the inventory, edit, delete, compare locations, mark, and open the
// history and the note.
#pragma once

#include <cstdint>

#include "data/engine/work_area.h"
#include "inventory/item_views.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// EDREC: the edit screen on record `saverec` of the inventory open in `inv`
// in the sort order (all three indexes attached), until F10 or Escape, which
// clear the screen. F2 starts the browse grid on top of it.
void EDREC(shell::App& app, db::WorkArea& inv, uint32_t saverec);

// The edit screen as F2 of the browse grid starts it, on the grid's current
// record: its F2 returns to the grid (kBack), F10 and Escape end both views
// (kEndBoth). The record it leaves current is the grid's.
ViewEnd EditScreenView(shell::App& app, db::WorkArea& inv);

}  // namespace tillora::inventory

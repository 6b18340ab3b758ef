// Opening the current location's inventory for the item screens.
#pragma once

#include <string>

#include "data/engine/work_area.h"
#include "platform/status.h"
#include "shell/globals.h"

namespace tillora::inventory {

// The work area the item screens keep the inventory in. The look-up key (F3)
// works on the current area, so the screens leave this one selected.
inline constexpr int kInventoryArea = 1;

// Opens the current location's inventory LISTFL in `area` with all three of
// its indexes attached, the one of the user's sort order (INDXFL) first so
// that it sets the record order, and goes to the first record. With all three
// attached every write keeps them current. WorkArea::Use's failures (NotFound
// for a missing table or index); InvalidArgument when INDXFL is not one of the
// location's three indexes.
Status OpenInventory(const shell::Globals& g, db::WorkArea& area);

// The same with `first`, one of NAMEINDX, ALPHAINDX or CODEINDX, setting the
// order. The other two follow it: NAMEINDX, ALPHAINDX, CODEINDX; ALPHAINDX,
// NAMEINDX, CODEINDX; CODEINDX, ALPHAINDX, NAMEINDX.
Status OpenInventory(const shell::Globals& g, db::WorkArea& area, const std::string& first);

// True when the inventory open in `area` has its three indexes attached with
// `first` (one of NAMEINDX, ALPHAINDX, CODEINDX) in front: its key sets the
// order. Reordering reads every index file again, so callers skip it then.
bool OrderedBy(const shell::Globals& g, const db::WorkArea& area, const std::string& first);

// Puts `first` in front of the inventory's three indexes, the other two
// following as OpenInventory attaches them, on the open inventory in `area`;
// the record pointer stays on its record. WorkArea::SetIndex's failures;
// InvalidArgument as for OpenInventory.
Status OrderInventory(const shell::Globals& g, db::WorkArea& area, const std::string& first);

}  // namespace tillora::inventory

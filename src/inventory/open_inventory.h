// Opening the current location's inventory for the item screens.
#pragma once

#include <string>

#include "data/engine/work_area.h"
#include "platform/status.h"
#include "shell/globals.h"

namespace tillora::inventory {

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

}  // namespace tillora::inventory

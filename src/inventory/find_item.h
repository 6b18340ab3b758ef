// Finding one item: the FIND BY menu of Find Item, and the search by name or
// code that the edit screen and the browse grid also use for F3.
#pragma once

#include <cstdint>

#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// Find Item: the "FIND BY" menu (Code, Name, First Item, Last Item, Quit)
// over the current location's inventory, repeated after a search that found
// nothing; the item chosen is shown in the edit screen, and Find Item ends
// when the edit screen is left.
void FINDREC(shell::App& app);

enum class FindBy { kName, kCode };

struct Search {
  bool found = false;    // FND
  uint32_t saverec = 0;  // SAVEREC: the item found, else the record the search started on
};

// GETRECORD: asks for a name (30 characters) or code (10) in upper case, F3
// offering the item look-up that types the chosen item's name or code, and
// searches the name or alpha-code index for the first item whose name or
// code begins with the text typed (blanks around it dropped). Not found: the
// text + " Not Found" message. An empty text searches nothing and shows
// nothing; the first item of that index is then SAVEREC. Sets SAVEREC and
// leaves the inventory open in `inv` (kInventoryArea) in the sort order, on
// SAVEREC. Failures to open or search the inventory are returned (the table
// may then be closed).
Result<Search> GETRECORD(shell::App& app, db::WorkArea& inv, FindBy by);

}  // namespace tillora::inventory

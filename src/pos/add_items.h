// Adding lines to the sale: items of the inventory by code (F4) and items
// that are not kept in stock (F6).
#pragma once

#include "data/engine/work_area.h"
#include "platform/status.h"
#include "pos/pos_state.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// F4: item codes read (F3 looks one up) and each item's line added, with its
// price (offered as UNITPRICE), quantity (offered as 1) and, while a tax is
// applied, whether it is taxable (offered as the item's TAXABLE; not taxable
// otherwise), until Escape or until the sale holds its most lines. `inv` is
// the inventory with the code index controlling.
Status AddStockItems(shell::App& app, PosMode& mode, db::WorkArea& inv);

// F6: one item not kept in stock, with a code and name typed in; a line of a
// price below 0.01 is not taxable, one without a name is refused.
void AddNonStockItem(shell::App& app, PosMode& mode);

}  // namespace tillora::pos

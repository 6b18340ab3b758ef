// F6 of the edit screen: the item's stock at every store location.
#pragma once

#include <string>

#include "data/engine/work_area.h"
#include "inventory/stock_at_locations.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// The line a location gets in the comparison, from column 2: its code and
// the item's on-hand, base stock, on-order and last shipment, or why there
// is nothing to show.
std::string ComparisonLine(const LocationStock& stock);

// The comparison for the current record of `inv`: on a cleared screen, the
// item's title and one line per location of the location list; with fewer
// than two locations, two beeps and a message instead. The inventory (which
// is closed meanwhile, every location's table being read) is opened again in
// the sort order on the same record, and the screen given back.
void CompareLocations(shell::App& app, db::WorkArea& inv);

}  // namespace tillora::inventory

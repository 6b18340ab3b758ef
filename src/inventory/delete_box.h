// Deleting and un-deleting an item: the table's deletion mark, which keeps the
// item until the next re-index packs the table.
#pragma once

#include "data/engine/work_area.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// The delete box: " DELETE " (" UN-DELETE " for a record marked deleted) and
// " CANCEL " in a box from row 12, column 28 to row 14, column 52. The first
// turns the deletion mark of the current record of `inv` over; Cancel or
// Escape changes nothing.
void RECDELETE(shell::App& app, db::WorkArea& inv);

// F5 of the edit screen and the grid: the delete box for a user of access
// level 3, else "Sorry - You Do Not Have The Access"; then the row-0 marker.
void DeleteKey(shell::App& app, db::WorkArea& inv);

// Row 0: "-TO BE DELETED-" centred in the frame colour when the current
// record is marked deleted, else 15 blanks in its place.
void ShowDeletedMarker(shell::App& app, const db::WorkArea& inv);

}  // namespace tillora::inventory

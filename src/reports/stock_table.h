// The work table of the inventory report over all locations, "TEMP.DBF": the
// stock of every location's items side by side, or combined per item code. No
// screen is involved.
#pragma once

#include <string_view>

#include "data/engine/work_area.h"
#include "data/engine/workspace.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::reports {

inline constexpr std::string_view kStockTable = "TEMP.DBF";
// The work table as gathered, while the combined one is written from it.
inline constexpr std::string_view kGatheredTable = "TEMPLOC.DBF";

// Creates the work table empty (replacing an earlier one); every open table
// is closed first.
Status CreateStockTable(db::Workspace& ws);

// Appends every record of `inventory` (a location's inventory table) to the
// open work table `stock`, the new records getting LOC := `code`. When the
// inventory cannot be read, the records it had added are marked deleted, so
// that DropEmptyLines removes them, and the failure is returned.
Status AppendLocationStock(db::WorkArea& stock, std::string_view inventory, std::string_view code);

// Combines the records of each item code (upper-cased, so "a12" and "A12" are
// one item): the first record of the code in table order gets the sums of
// ONHAND, BASTOCK and ONORDER and the averages of ADJCOST and UNITPRICE over
// the code's records (an average only when its sum is above 0; otherwise the
// first record's own value stays), and keeps its own PROD, CLASS, SIZE and
// LOC; the others are removed, and so are records marked deleted (stock left
// out), which take no part, and the lines DropEmptyLines drops. The combined
// table is written anew under its own name from the gathered one
// (kGatheredTable, erased afterwards) and opened again in `stock`. A sum
// wider than its field is not stored: InvalidArgument naming the code, and
// the table stays as gathered (it is then not to be reported). Memory: about
// 62 bytes per record, and 28 more while the codes are sorted.
Status CombineStock(db::WorkArea& stock);

// Marks deleted the records whose code and name are both blank, then removes
// every marked record for good and writes the table out. Indexes are
// detached.
Status DropEmptyLines(db::WorkArea& stock);

// Erases the work table, and the gathered one, where they exist.
void RemoveStockTable(FileSystem& fs);

}  // namespace tillora::reports

// Rebuilding a location's inventory indexes, and the test that tells whether
// they need it.
#pragma once

#include <string_view>

#include "data/engine/workspace.h"
#include "platform/status.h"

namespace tillora::data {

// The data work of RE_INDEX: opens xloc + "INV", removes the three index
// files, packs the table (records marked for deletion are removed for good),
// builds the name, numeric-code and alpha-code indexes from scratch, all from
// the same pass over the table (WorkArea::PackAndIndex), and closes the
// table. The old index files go before the pack, so that a stop anywhere
// leaves each index either missing, refused as unfinished or built for the
// table as it is. The table is opened in the area that already holds it, else
// in a free area, so that the caller's other tables stay open. The first
// failure is returned, with the table closed.
Status RebuildLocationIndexes(db::Workspace& ws, std::string_view xloc);

// Whether two key expressions are the same, ignoring case and surrounding
// blanks.
bool SameKeyExpression(std::string_view a, std::string_view b);

// Whether the index file `index` (with its extension) can serve the table
// `table` as it is: the file opens as a sound, finished index, its key
// expression is `key` (SameKeyExpression), and it holds
// exactly one entry for each record of the table. Deleted records count: an
// index holds them until a pack removes them. Meant for the location indexes,
// which are not unique. Opens the table in a free area and closes it again,
// changing nothing but what every open does (finishing a cut-off rewrite).
// The table's own failure when it cannot be opened: then no index can be
// rebuilt either.
Result<bool> IndexFitsTable(db::Workspace& ws, std::string_view table, std::string_view index,
                            std::string_view key);

// Start-up's test of a location's indexes: whether all three fit its
// inventory; the inventory's failure when it cannot be opened.
Result<bool> LocationIndexesUsable(db::Workspace& ws, std::string_view xloc);

}  // namespace tillora::data

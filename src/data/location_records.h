// What creating and deleting a store location does to the tables: the records
// of the location list and a location's product line. No screen is involved;
// each call opens what it needs in a free work area and closes it again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/engine/workspace.h"
#include "platform/status.h"

namespace tillora::data {

// The codes of the location list in record order, as stored (three
// characters, blank-padded).
Result<std::vector<std::string>> LocationCodes(db::Workspace& ws);
// The number of records in the location list.
Result<uint32_t> CountLocations(db::Workspace& ws);

// Appends a location record holding only `code`: every other field starts
// blank, 0 or false.
Status AddLocationRecord(db::Workspace& ws, std::string_view code);
// Removes the last record of the location list for good (the one a location
// being set up has just added) and packs the list.
Status DropLastLocationRecord(db::Workspace& ws);

// The inventory fields a copied product line starts afresh in: stock
// (RECVD, ONHAND, ONORDER, BKORDER), the dates (LASTUPD, ORDATE, LASTSHIP,
// BKRECV), this and last year's monthly sales, the four price slots with
// their quantities, YTDTOTAL, YTDGROSS, the weeks and the mark PRTFLAG. Name,
// code, class, size, pack, costs, prices, base stock, projections, supplier,
// notes, re-order figures and the taxable flag stay.
const std::vector<std::string>& ProductLineResetFields();

// Appends every record of location `source`'s inventory (notes included) to
// location `target`'s, then gives every record of the target the blank value
// of each field in ProductLineResetFields. The target's indexes are not
// attached: rebuild them afterwards. NotFound when either table is missing.
Status CopyProductLine(db::Workspace& ws, std::string_view source, std::string_view target);

// Deletes location `code`: its record (the first whose LOC matches, ignoring
// case) is removed and the list packed, all tables are closed, and the files
// code + "INV.DBF", "INV.DBT", "NAME.NTX", "CODE.NTX", "ALPHA.NTX" are erased
// where they exist. Order files and closed-year tables stay.
Status DeleteLocation(db::Workspace& ws, std::string_view code);

}  // namespace tillora::data

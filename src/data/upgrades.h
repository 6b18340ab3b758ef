// Upgrades of tables written by older versions of the program.
//
// Both upgrades build the new table completely under a work name before they
// touch the original, and the original is only ever replaced by rename, never
// erased first. If a step fails, the original is back in place (and the Status
// says why); if the process dies part-way, the items are always on disk as one
// complete table (see RecoverInventoryUpgrade).
#pragma once

#include <string_view>

#include "data/engine/workspace.h"
#include "platform/status.h"

namespace tillora::data {

// True when the inventory xloc + "INV.DBF" is not in the current layout: not
// its 123 fields, or one of them not at its place with its type, width and
// decimals. NotFound when it is missing.
Result<bool> InventoryNeedsUpgrade(db::Workspace& ws, std::string_view xloc);

// Converts the inventory of `xloc` to the current layout, keeping every record
// and its memo text: "TEMP999.DBF" (+ ".DBT") is created with the "INV"
// layout, every record is appended from the old table matching fields by name
// (fields the old table lacks stay blank or 0), ADJCOST := UNITCOST in every
// record when the old table has no ADJCOST, and all tables are closed. The location's three index
// files are erased (they belong to the old table; SKEY rebuilds them). Then the files change places
// by rename, one at a time, in an order that keeps a complete table on disk throughout:
//   1. xloc + "INV.DBF"  -> xloc + "OLD.DBF"   (the old table moves aside ...
//   2. xloc + "INV.DBT"  -> xloc + "OLD.DBT"    ... with its memo file)
//   3. "TEMP999.DBT"     -> xloc + "INV.DBT"
//   4. "TEMP999.DBF"     -> xloc + "INV.DBF"   (the upgraded table in place)
//   5. xloc + "OLD.DBT" and "OLD.DBF" are erased.
// A failed rename undoes the ones before it. Closes every open table.
Status UpgradeInventory(db::Workspace& ws, std::string_view xloc);

// Brings an inventory upgrade that the process did not live to finish to an
// end, from whatever step it stopped at: with the upgraded table in place the
// old one (xloc + "OLD") is erased; otherwise the old table is put back, to be
// upgraded again. Does nothing when no upgrade was under way. Call it before
// testing whether the inventory file exists.
Status RecoverInventoryUpgrade(db::Workspace& ws, std::string_view xloc);

// True when field 2 of tilloc.dbf is not LOCLINE1 (the older format).
// NotFound when it is missing.
Result<bool> LocationListNeedsUpgrade(db::Workspace& ws);

// Converts tilloc.dbf to the "TILLOC" layout: the new list is built as
// "temp-z99.dbf", the old records are appended (fields matched by name), every
// record gets the start values of a location (PutLocationStartValues) except
// that an INVOICE above 0 is kept, and the new list is renamed over
// tilloc.dbf. On failure the work file is erased and the old list is
// untouched. Closes every open table.
Status UpgradeLocationList(db::Workspace& ws);

}  // namespace tillora::data

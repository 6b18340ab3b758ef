// The item form's working copy of one inventory record: what the form shows
// and edits, kept apart from the record until it is written back.
#pragma once

#include <array>

#include "data/engine/value.h"
#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::inventory {

// One value per field, named "X" + the field's name; the month fields and the
// four price slots are arrays indexed by month - 1 and slot - 1. Each value has
// its field's type, width and decimals, so that an entry form reads it with
// the field's picture.
struct ItemCopy {
  // "INITIAL": texts blank to their field's width, numbers 0, dates blank,
  // XPRTFLAG and XTAXABLE false, XNOTES empty.
  ItemCopy();

  db::Value XPROD, XPLU, XCLASS, XSIZE;
  db::Value XPKG;  // pieces per package
  db::Value XUNITCOST, XUNITPRICE, XBASTOCK, XONHAND, XLASTUPD;
  db::Value XONORDER, XORDATE, XLASTSHIP, XBKORDER, XBKRECV;
  std::array<db::Value, 12> XPRO;   // XJANPRO ... XDECPRO (September's field is SEPRO)
  std::array<db::Value, 12> XACT;   // XJANACT ... XDECACT
  std::array<db::Value, 4> XYTD;    // XYTD1 ... XYTD4
  std::array<db::Value, 4> XPRICE;  // XPRICE1 ... XPRICE4
  db::Value XYTDTOTAL, XYTDGROSS, XPRTFLAG;
  std::array<db::Value, 12> XLST;  // XJANLST ... XDECLST
  db::Value XRECVD, XSUPPLIER, XNOTES, XROP, XROQ, XADJCOST, XTAXABLE;

  // "RETRIEVE": the copy of the current record of `inv` (the phantom record
  // at the end gives the blank copy). A field the table lacks stays blank.
  static ItemCopy Retrieve(const db::WorkArea& inv);

  // "REPLACE": writes the copy into the current record of `inv`: every field
  // above except BKORDER, NOTES, YTDTOTAL and YTDGROSS (nor are the weeks and
  // STOCKAD, which the copy does not hold, touched). A pack quantity of 0 is
  // stored as 1, and XPKG becomes 1; with an adjusted cost of 0 the wholesale
  // cost is stored as ADJCOST (XADJCOST stays 0). WorkArea::Put's failures
  // (InvalidArgument on the phantom record); the fields before a failed one
  // stay written.
  Status Replace(db::WorkArea& inv);
};

}  // namespace tillora::inventory

// Editing one cell of the item grid, with what a change of certain columns
// sets off: received quantities booked into stock, the year-to-date figures
// recomputed, the monthly-sales check.
#pragma once

#include <cstddef>

#include "data/engine/work_area.h"
#include "screen/console/browse_grid.h"
#include "screen/console/key.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// What one key did to the highlighted cell.
struct CellEdit {
  bool edited = false;     // an entry was read in the cell
  bool stored = false;     // a changed value was written
  bool key_moved = false;  // the change moved the record in the sort order
  bool checked = false;    // the monthly-sales check ran: the move the entry ended with is dropped
  int exit_key = 0;        // the key that ended the entry (Escape: nothing written)
};

// The cell editing of one run of the grid over the inventory in `inv`: the
// browse-only message and the QTY RECVD question come once per run.
class GridCells {
 public:
  GridCells(shell::App& app, db::WorkArea& inv) : app_(app), inv_(inv) {}

  // Enter or a data key on column `column` (0-based in kGridColumns) of the
  // current record, whose cell is at `place`: for a user of access level 2
  // or more the cell is edited in place with the column's template (a data
  // key being its first keystroke; a full cell waits for Enter, however the
  // grid was started). A changed value is written at once,
  // except a code another item has ("Already Exists"), or a quantity or
  // price that would give a gross or an on-hand figure too large to store,
  // which are refused with the old value kept. At level 1 the first such key
  // of the run says "Sorry - You Have Browse Priviledges Only". Other keys,
  // and the mark column, edit nothing.
  CellEdit Edit(const con::Key& key, size_t column, const con::BrowseGrid::Place& place);

 private:
  bool Store(size_t column, const db::Value& old, const db::Value& value, CellEdit* edit);
  bool BookReceived(const db::Value& old, const db::Value& received);
  bool RecomputeYearToDate(size_t column, const db::Value& old);

  shell::App& app_;
  db::WorkArea& inv_;
  bool noedit_ = true;        // NOEDIT: the browse-only message is still to be shown
  bool warned_once_ = false;  // WARNEDONCE: the QTY RECVD question was asked
  bool addit_ = false;        // ADDIT: its answer, to add received quantities to on hand
};

}  // namespace tillora::inventory

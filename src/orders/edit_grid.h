// The order module's browse-and-edit grid, as the order review (SCAN5) and
// the class percentages (SCAN2) show it: the title on row 0, the editing rule
// centred in a line on row 1, the records in columns in rows 3-23 inside the
// grid frame, the key line on row 24; cells of the editable columns edited in
// place, each change written at once.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/engine/value.h"
#include "data/engine/work_area.h"

namespace tillora::shell {
class App;
}

namespace tillora::orders {

struct GridColumnDesign {
  std::string heading;
  std::string field;
  std::string picture;  // how the cell is shown and, when editable, typed
  bool editable = false;
};

struct GridDesign {
  std::string routine;  // the routine the help key names while the grid runs
  std::string title;    // row 0, centred
  std::string rule;     // row 1, centred in a line of "─"
  std::string keys;     // row 24 (inventory::ShowKeyLine)
  std::vector<std::pair<int, char>> key_marks;
  std::vector<GridColumnDesign> columns;
  // Right, Left, Home, End, Ctrl-Left, Ctrl-Right, Ctrl-Home and Ctrl-End
  // move between the columns; otherwise the highlight stays in the first.
  bool column_moves = true;
  // F6 locks the columns left of the highlight (the first four only) or
  // releases them.
  bool lock = false;
  // F1: message boxes shown in turn, each up to nine lines.
  std::vector<std::vector<std::string>> help;
};

// Called when the value of an editable cell of the current record was
// changed to `typed` (column is the 0-based index in GridDesign::columns);
// writes it with what follows from it. False when it was refused (the caller
// said why): the record keeps its old values.
using StoreCell = std::function<bool(size_t column, const db::Value& typed)>;

// Runs the grid on the table open in `area`, from its first record in the
// area's order (its filter and index), until Escape or F10, which clear the
// screen. Keys: Down, Up, PgDn (then a full repaint), PgUp, Ctrl-PgUp,
// Ctrl-PgDn, the column moves the grid design allows, Ins (insert mode, shown at row
// 0, column 60), F1, F6 when locking is allowed. Enter or a data key on an
// editable column edits the cell in place with the column's picture (a data
// key being its first keystroke); a user of access level 1 edits nothing
// (told once: ISDATA). Up or Down ending the entry then move. An entry ended
// by any key but Escape with the value changed goes to `store`, and the row
// is drawn again.
void RunEditGrid(shell::App& app, db::WorkArea& area, const GridDesign& design,
                 const StoreCell& store);

}  // namespace tillora::orders

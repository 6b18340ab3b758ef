// The record pick list: the user picks one record of a table from a list of
// ten rows in a box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "data/engine/expression.h"
#include "data/engine/work_area.h"
#include "platform/status.h"
#include "screen/kit.h"

namespace tillora::ui {

// The table to pick from: "%" + file [+ "%" + index] opens that table in the
// current work area (it stays open); any other text is the alias of an open
// table; a number is a work area.
using PickSource = std::variant<std::string, int>;
// A limit of the list: a seek key in the controlling index, or a record
// number; none for the first or last record.
using PickLimit = std::variant<std::monostate, std::string, int>;

// Lets the user pick a record of the source table, showing `expression` (an
// expression over its fields) for each record, with `title` on the box's top
// line. The list runs from `first` (the nearest record at or after the key)
// to `last` (the record with the key, else the one before where it would be)
// and starts at `first`, or at the current record when no first is given.
// Keys: Up/Down, PgUp/PgDn (ten), Home, End, letters and digits search the
// controlling index by key prefix, F1 shows help (the location help while
// LOCHELP is set), Enter picks, Escape cancels. The table's area is selected
// and left on the picked (highlighted) record.
//
// Returns the key that ended the list (Enter or Escape), also the console's
// last key; 0 at once when the area holds no table or the alias is unknown.
// A table that cannot be opened, an expression that does not compile, or a
// key limit on a table without index is the failed Status.
Result<int> SMALL(Kit& kit, std::string_view expression, std::string_view title,
                  const PickSource& source, const PickLimit& first = {},
                  const PickLimit& last = {});

// A running pick list, as its scroll steps see it.
struct PickList {
  db::WorkArea& area;
  db::Expression expression;
  int width;  // w: characters of the expression shown; the highlight is w + 1 wide
  int col;    // first column of the list (rows 7-16)
  uint32_t first;
  uint32_t last;
  int row = 7;  // row of the highlight, on the current record
};

// n times: unless the current record is the list's first, moves one record
// back and shows it on the row above the highlight, scrolling the list down
// when the highlight is on the top row (7).
void SC_UPARR(Kit& kit, PickList& list, int n);
// n times: unless the current record is the list's last, moves one record on
// and shows it on the row below, scrolling the list up when the highlight is
// on the bottom row (16).
void SC_DNARR(Kit& kit, PickList& list, int n);

}  // namespace tillora::ui

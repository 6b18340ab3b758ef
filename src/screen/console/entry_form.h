// Entry forms: fields placed on the screen and read as one form.
//
//   db::Value qty = db::Value::Number(1, 6, 0);
//   GetField field;
//   field.row = 10, field.col = 20, field.name = "XQTY", field.value = &qty;
//   field.picture = "999999", field.range = {{1, 999999}};
//   std::vector<GetField> form = {field};
//   ReadResult r = ReadForm(con, form);
//   if (r.exit_key != keys::kEscape) ...
//
// Keys: typing (insert or overwrite by settings().insert; Ins flips that one
// setting for every form), Left/Right, Home/End, Ctrl-Left/Ctrl-Right,
// Backspace, Del, Ctrl-Y (clear to the end), Ctrl-T (delete the word right);
// Enter, Down and Tab go to the next field, Up and Shift-Tab to the previous
// one; Enter (or Down, Tab) past the last field and Up (or Shift-Tab) before
// the first end the form, as do PgDn, PgUp and Ctrl-W. A field typed full
// moves on by itself unless settings().confirm asks for Enter.
//
// Leaving a field checks it first (not on Escape): an impossible date shows
// "Invalid date" on row 0, a changed number outside `range` shows
// "Range: lo - hi" there, and `valid` may refuse the value; a refused field
// keeps the cursor and starts again at its first position. The note goes at
// the next key.
//
// When the variables change: by default every variable is stored when the
// form ends by any key but Escape; after Escape every variable is as it was
// (the dialog kit's "Escape leaves the rest unchanged"). With
// FormOptions::store_on_leave each variable is stored as its field is left
// (accepted), so the fields already left keep their edits after Escape and a
// hot key run from a later field sees them; only the field being edited when
// Escape is pressed keeps its old value.
//
// The form does not show the insert mode: a form that shows it binds Ins to a
// routine that flips the mode and draws the indicator (TOG_INSERT).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/engine/value.h"
#include "screen/console/console.h"

namespace tillora::con {

struct GetField {
  int row = 0, col = 0;
  std::string name;            // variable name, for hot keys and help ("ALOC")
  db::Value* value = nullptr;  // the variable read; stored as the options say
  std::string picture;         // template and functions, e.g. "!!!", "@K !!!!!!!!", "9999.99"
  std::function<bool(const db::Value&)> valid;     // a refused value keeps the cursor in the field
  std::optional<std::pair<double, double>> range;  // numeric range, message on row 0 when refused
  bool hidden = false;  // typed characters are not shown (password fields)
};

struct FormOptions {
  // Stores each variable as its field is left, rather than all of them when
  // the form ends.
  bool store_on_leave = false;
};

struct ReadResult {
  int exit_key = 0;      // the key that ended the form (the last character typed when a
                         // full last field ended it); 0 when no field could be read
  bool updated = false;  // a variable took a different value
};

// Draws every field (the unselected colour, pair 5), then reads them as one
// form from field `start` (1-based), the field being edited in the enhanced
// colour. Fields without a value are skipped. Keys already in the type-ahead
// are read as if typed; hot keys run with the current field's name as the
// variable being read. The cursor is on while reading and as the caller had it
// afterwards.
ReadResult ReadForm(Console& con, std::vector<GetField>& fields, int start = 1,
                    const FormOptions& options = {});

// The insert-mode indicator: "Ins" on row 0 at column 60 while insert mode is
// on, three blanks when it is off, in the standard colour.
void ShowInsertMode(Console& con);

}  // namespace tillora::con

/*
 * Lets the user take lines out of the sale in a scrolling window. Each pass of the loop draws the
 * window, waits for one key, changes the cursor or the list, and calls Follow so that the next
 * Draw finds the cursor's line inside the window. Deletions act on the sale's own lines at once,
 * and only Escape brings back the copy made at the start.
 */
#include "pos/delete_lines.h"

#include <algorithm>
#include <string>

#include "inventory/screen_parts.h"
#include "pos/sale_form.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "shell/app.h"

namespace tillora::pos {
namespace {

using shell::App;
namespace keys = con::keys;

// The window over the item area and the cursor in it.
struct LineWindow {
  int top_row;       // first row of the window
  int rows;          // rows it shows
  size_t first = 0;  // the line on its top row
  size_t line = 0;   // the cursor's line
  int col = 0;       // the cursor's column in the line

  // Scrolls so that the cursor's line is shown.
  void Follow() {
    if (line < first) first = line;
    if (line >= first + static_cast<size_t>(rows)) first = line - static_cast<size_t>(rows) + 1;
  }
};

void Draw(App& app, const PosSettings& settings, const SaleLines& lines, const LineWindow& w) {
  ClearItemArea(app, settings);
  for (int r = 0; r < w.rows && w.first + static_cast<size_t>(r) < lines.size(); ++r) {
    app.con.Say(w.top_row + r, 2, lines[w.first + static_cast<size_t>(r)].substr(0, 77));
  }
  app.con.MoveCursor(w.top_row + static_cast<int>(w.line - w.first), 2 + w.col);
}

}  // namespace

void DeleteLines(App& app, PosMode& mode) {
  SaleLines& lines = mode.sale.lines;
  if (lines.empty()) return;
  inventory::ShowKeyLine(app, "F1 Help    F4 Delete Item At Cursor    F10 Exit",
                         {{52, '\x19'}, {54, '\x18'}});
  const SaleLines before = lines;
  const FormRows rows = RowsOf(mode.settings.client_database);
  LineWindow w{rows.first_line, kLastLineRow - rows.first_line + 1};
  w.line = lines.size() - 1;
  w.Follow();
  con::Console::ReadingScope reading(app.con, "SALEMEMO");
  con::Console::HotKeyPause no_lookup(app.con, keys::kF3);
  const bool cursor = app.con.cursor_visible();
  app.con.SetCursorVisible(true);
  for (bool done = false; !done;) {
    Draw(app, mode.settings, lines, w);
    const con::Key key = app.con.WaitKey();  // F1 runs the help of SALEMEMO
    switch (key.code) {
      case keys::kUp:
        if (w.line > 0) --w.line;
        break;
      case keys::kDown:
        // Written as line + 1, since size() - 1 would wrap round once the list is empty.
        if (w.line + 1 < lines.size()) ++w.line;
        break;
      case keys::kLeft:
        w.col = std::max(0, w.col - 1);
        break;
      case keys::kHome:
      case keys::kRight:
      case keys::kEnd:
      case keys::kPgUp:
      case keys::kPgDn:
      case keys::kDel:
      case keys::kIns:
      case keys::kTab:
      case ' ':
        w.col = 0;
        break;
      case keys::kF4:
        // The loop goes on after the last remaining line is deleted, and then there is nothing at
        // the cursor to erase.
        if (!lines.empty()) {
          lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(w.line));
          // Deleting the bottom line moves the cursor up: of 3 lines with the cursor on index 2, 2
          // remain and it goes to 1. Deleting the only line leaves it at 0.
          if (w.line > 0 && w.line >= lines.size()) --w.line;
          w.col = 0;
        }
        break;
      case keys::kF10:
        done = true;
        break;
      case keys::kEscape:
        lines = before;
        done = true;
        break;
      default:
        break;
    }
    w.Follow();
  }
  app.con.SetCursorVisible(cursor);
  SHOWITEMS(app, mode.settings, lines);
  ShowSaleKeys(app, mode.settings);
}

}  // namespace tillora::pos

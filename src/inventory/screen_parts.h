// Pieces the item screens share: their key lines, their own key waits, hot
// keys bound for a while, and the colour given back afterwards.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "screen/console/browse_grid.h"
#include "screen/console/console.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// Row 24 (or `row`) as the item screens show their keys: the row is
// cleared, `text` is written from column 1 in the frame colour (C2) with
// every key name in it ("F" and its digits, or "ESC", at the start of a
// word) in bright white, and each of `marks` (column, code page 437
// character) in the frame colour.
//
//   ShowKeyLine(app, "F1Help   F10Exit", {{20, '\x18'}, {23, '\x19'}});
void ShowKeyLine(shell::App& app, std::string_view text,
                 std::initializer_list<std::pair<int, char>> marks = {}, int row = 24);

// The next key of a screen's own key loop. The screens answer F1 and F3
// themselves, so the program-wide help and look-up keys do not run while it
// waits; other hot keys do.
con::Key WaitCommandKey(shell::App& app);

// After the current record of `grid` moved in its order (its key changed,
// or a search went to it): the grid is drawn again around it, lowered on the
// page as far as the records before it allow, so that no page row stays
// blank that a record could fill. `source` is the grid's own.
void RedrawAround(con::BrowseGrid& grid, con::BrowseSource& source);

// Binds `code` to `handler` for the scope; the binding it had (or none)
// comes back at the end.
class HotKeyBinding {
 public:
  HotKeyBinding(con::Console& con, int code, con::HotKeyHandler handler);
  ~HotKeyBinding();
  HotKeyBinding(const HotKeyBinding&) = delete;
  HotKeyBinding& operator=(const HotKeyBinding&) = delete;

 private:
  con::Console& con_;
  int code_;
  con::Console::HotKeyPause kept_;
};

// For its scope entry fields beep at a key their template refuses (and when
// typed full): the item forms' fields keep a value they cannot store and say
// so with the bell.
class FieldBell {
 public:
  explicit FieldBell(con::Console& con) : con_(con), kept_(con.settings().bell) {
    con_.settings().bell = true;
  }
  ~FieldBell() { con_.settings().bell = kept_; }
  FieldBell(const FieldBell&) = delete;
  FieldBell& operator=(const FieldBell&) = delete;

 private:
  con::Console& con_;
  bool kept_;
};

// The current colour, with all its pairs, set again at the end of the scope.
class KeptColour {
 public:
  explicit KeptColour(con::Console& con);
  ~KeptColour();
  KeptColour(const KeptColour&) = delete;
  KeptColour& operator=(const KeptColour&) = delete;

 private:
  con::Console& con_;
  std::string colour_;
};

}  // namespace tillora::inventory

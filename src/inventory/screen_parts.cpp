#include "inventory/screen_parts.h"

#include <algorithm>

#include "screen/console/colour.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "shell/app.h"

namespace tillora::inventory {
namespace {

constexpr int kKeyColumn = 1;

// The length of the key name at `at` of `text`; 0 when none starts there.
size_t KeyNameAt(std::string_view text, size_t at) {
  if (at > 0 && text[at - 1] != ' ') return 0;
  if (text.substr(at, 3) == "ESC") return 3;
  if (text[at] != 'F') return 0;
  size_t end = at + 1;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
  return end > at + 1 ? end - at : 0;
}

}  // namespace

void ShowKeyLine(shell::App& app, std::string_view text,
                 std::initializer_list<std::pair<int, char>> marks, int row) {
  KeptColour kept(app.con);
  ui::C1(app.kit);
  app.con.Clear(row, 0, row, 79);
  ui::C2(app.kit);
  app.con.Say(row, kKeyColumn, text);
  const uint8_t white = con::ParseColourPair("W+/W", 0);
  for (size_t at = 0; at < text.size(); ++at) {
    if (size_t n = KeyNameAt(text, at)) {
      app.con.Say(row, kKeyColumn + static_cast<int>(at), text.substr(at, n), white);
      at += n - 1;
    }
  }
  for (const auto& [col, ch] : marks) app.con.Say(row, col, std::string(1, ch));
}

con::Key WaitCommandKey(shell::App& app) {
  con::Console::HotKeyPause no_help(app.con, con::keys::kF1);
  con::Console::HotKeyPause no_lookup(app.con, con::keys::kF3);
  return app.con.WaitKey();
}

void RedrawAround(con::BrowseGrid& grid, con::BrowseSource& source) {
  grid.RefreshAll();
  grid.ForceStable();
  const int rows = grid.rows();
  const int row = grid.row_pos() - 1;
  const int after = source.Skip(rows - 1 - row);
  source.Skip(-after);
  const int blank = rows - 1 - row - after;
  if (blank <= 0) return;
  const int before = -source.Skip(-(row + blank));
  source.Skip(before);
  const int lower = std::min(blank, before - row);
  // Up to the top row and past it scrolls the page down; as many Downs
  // come back to the record, `lower` rows further down the page.
  for (int i = 0; i < row + lower; ++i) grid.Up();
  for (int i = 0; i < row + lower; ++i) grid.Down();
}

HotKeyBinding::HotKeyBinding(con::Console& con, int code, con::HotKeyHandler handler)
    : con_(con), code_(code), kept_(con, code) {
  con_.SetHotKey(code_, std::move(handler));
}

HotKeyBinding::~HotKeyBinding() {
  con_.ClearHotKey(code_);  // kept_ then binds the earlier handler again
}

KeptColour::KeptColour(con::Console& con) : con_(con), colour_(ui::FullColourText(con.colour())) {}

KeptColour::~KeptColour() {
  con_.SetColour(colour_);
}

}  // namespace tillora::inventory

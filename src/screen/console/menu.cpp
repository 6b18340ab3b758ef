/*
 * Runs a light-bar menu over prompts placed anywhere on the screen. After painting them all, the
 * loop moves one highlight, redrawing just the prompt left and the prompt entered, and replaces
 * the message each time. The first-letter test used here is shared with the pick list.
 */
#include "screen/console/menu.h"

#include <algorithm>

#include "screen/console/picture.h"

namespace tillora::con {
namespace {

void ShowMessage(Console& con, std::string_view message) {
  const ConsoleSettings& settings = con.settings();
  int row = settings.message_row;
  // A message row off the screen turns messages off altogether.
  if (!ScreenBuffer::InRange(row, 0)) return;
  con.screen().Fill(row, 0, row, ScreenBuffer::kCols - 1, ' ', con.standard());
  int col = settings.message_centre
                ? std::max(0, (ScreenBuffer::kCols - static_cast<int>(message.size())) / 2)
                : 0;
  con.screen().Text(row, col, message, con.standard());
}

}  // namespace

bool IsFirstLetter(const Key& key, std::string_view text) {
  if (!key.printable()) return false;
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  return ToUpper(static_cast<uint8_t>(text[first])) == ToUpper(static_cast<uint8_t>(key.code));
}

int MenuTo(Console& con, const std::vector<MenuPrompt>& prompts, int start,
           std::string_view variable) {
  const int n = static_cast<int>(prompts.size());
  if (n == 0) return 0;
  Console::ReadingScope reading(con, std::string(variable));
  auto draw = [&](int i, uint8_t attr) {
    con.screen().Text(prompts[i].row, prompts[i].col, prompts[i].text, attr);
  };
  for (int i = 0; i < n; ++i) draw(i, con.standard());

  int current = std::clamp(start, 1, n) - 1;
  auto highlight = [&](int i) {
    // The old prompt must be repainted before current changes, or its highlight would stay behind.
    draw(current, con.standard());
    current = i;
    draw(current, con.enhanced());
    ShowMessage(con, prompts[current].message);
    con.MoveCursor(prompts[current].row, prompts[current].col);
  };
  highlight(current);

  // A reference, so a change to the setting made during a key wait counts for the next arrow key.
  const bool& wrap = con.settings().wrap;
  for (;;) {
    Key key = con.WaitKey();
    switch (key.code) {
      case keys::kUp:
      case keys::kLeft:
        // Adding n keeps the remainder from going negative: from prompt 0 of 5, (0 + 5 - 1) % 5 is
        // 4.
        if (current > 0 || wrap) highlight((current + n - 1) % n);
        break;
      case keys::kDown:
      case keys::kRight:
        if (current < n - 1 || wrap) highlight((current + 1) % n);
        break;
      case keys::kHome:
        highlight(0);
        break;
      case keys::kEnd:
        highlight(n - 1);
        break;
      case keys::kEnter:
      case keys::kPgUp:
      case keys::kPgDn:
        return current + 1;
      case keys::kEscape:
        return 0;
      default:
        // The search starts at the first prompt whatever is highlighted, so of two prompts with
        // the same letter the earlier one is chosen.
        for (int i = 0; i < n; ++i) {
          if (IsFirstLetter(key, prompts[i].text)) {
            highlight(i);
            return i + 1;
          }
        }
        break;
    }
  }
}

}  // namespace tillora::con

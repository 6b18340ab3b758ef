// The light-bar menu: prompts at fixed places, one of them highlighted, each
// with a message shown while it is highlighted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/console/console.h"

namespace tillora::con {

struct MenuPrompt {
  int row = 0;
  int col = 0;
  std::string text;     // code page 437
  std::string message;  // shown on settings().message_row while highlighted; "" clears it
};

// Shows the prompts (standard colour; the highlighted one in the enhanced
// colour) and runs the light bar from prompt `start` (1-based, clamped).
// Returns the chosen prompt's number, 0 on Escape (and at once when there are
// no prompts).
//
// Up/Left go to the previous prompt and Down/Right to the next, from the last
// to the first and back when settings().wrap is on; Home/End go to the first
// and last. Enter, PgUp or PgDn choose the highlighted prompt; a key equal to
// the first non-blank character of a prompt (letters in either case) chooses
// the first such prompt at once. The message row is cleared before each
// message, which starts at column 0 or is centred (settings().message_centre).
// Key waits run hot keys with `variable` as the variable being read.
int MenuTo(Console& con, const std::vector<MenuPrompt>& prompts, int start,
           std::string_view variable);

// True when `key` types the first non-blank character of `text`, ASCII
// letters matching in either case: the first-letter choice of menus and lists.
bool IsFirstLetter(const Key& key, std::string_view text);

}  // namespace tillora::con

// Direct video primitives: fast writes straight into the console's cell
// buffer. They never move the cursor or scroll; cells off the screen (rows
// 0-24, columns 0-79) are skipped, so corners off the screen or reversed are
// harmless.
//
// Frame text: up to nine code page 437 characters, in the order top-left,
// top, top-right, right, bottom-right, bottom, bottom-left, left, then the
// fill character. An empty frame is "┌─┐│┘─└│ " (single lines, blank fill);
// missing edge characters are blanks; a frame without a ninth character has
// no fill and leaves the inside of the box as it is.
//
// Shadow positions, as on a numeric keypad: 1 below-left, 3 below-right,
// 7 above-left, 9 above-right, anything else none. Shadow cells keep their
// characters and get the shadow attribute (7 when a negative one is given).
#pragma once

#include <optional>
#include <string_view>

#include "screen/console/console.h"

namespace tillora::ui {

// Every cell of the rectangle gets `attr`, and with `fill` also the first
// character of it. Nothing happens when bottom < top or right < left.
void ATT(con::Console& con, int top, int left, int bottom, int right, int attr,
         std::optional<std::string_view> fill = std::nullopt);

// Writes `text` from (row, col) on, each character with `attr`.
void PRNT(con::Console& con, int row, int col, std::string_view text, int attr = 0);

// Draws a framed box in `attr` at once, then its shadow.
void BXX(con::Console& con, int top, int left, int bottom, int right, int attr, int shadow_pos,
         int shadow_attr, std::string_view frame = {});

// Brings a box's corners into the screen as XBXX does: a top beyond row 24
// becomes 0, a left beyond column 79 becomes 0, a bottom beyond row 24 or
// above the top becomes 24, a right beyond column 79 or left of the left
// becomes 79. (Corners above or left of the screen stay; drawing clips them.)
void BringIntoScreen(int* top, int* left, int* bottom, int* right);

// Draws the same box as BXX with the explode animation: the corners are first
// brought into the screen (BringIntoScreen); the box then grows from
// its centre cell in fill characters, pausing briefly after each step while
// `delay` is above 0, and gets its frame and shadow. A frame without a fill
// character has nothing to grow: the box is drawn at once.
void XBXX(con::Console& con, int top, int left, int bottom, int right, int attr, int shadow_pos,
          int shadow_attr, std::string_view frame, int delay);

// Gives back a region saved row by row (character, attribute per cell) from
// rows top-bottom and columns left-right, ring by ring from the outside in,
// pausing briefly after each ring while `delay` is above 0. Cells beyond the
// end of `saved` stay as they are.
void IMBOX(con::Console& con, int top, int left, int bottom, int right, std::string_view saved,
           int delay);

}  // namespace tillora::ui

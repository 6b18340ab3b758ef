// Centred message boxes.
#pragma once

#include <string>
#include <vector>

#include "screen/kit.h"

namespace tillora::ui {

// A message box of up to 9 lines (code page 437; more are not shown) with
// "Press a key..." on its last inner row; waits for any key. Layout: width w =
// the longest line + 1, at least 16; rows 8 to 8 + lines + 3; left column
// INT((79 - w) / 2 - 1), right column left + w + 2; colour C_POPCOL; line k at
// row 8 + k, column left + 2. The box is closed and the cursor switched on.
void MSG(Kit& kit, const std::vector<std::string>& lines);

// The same box with up to 8 lines and no key prompt (rows 8 to 8 + lines +
// 1); it waits `seconds` (0: for ever) or until a key is pressed.
void MSG(Kit& kit, double seconds, const std::vector<std::string>& lines);

// How to freeze the browse grid's columns, as a message box; then cursor off.
void MSGFREEZE(Kit& kit);

}  // namespace tillora::ui

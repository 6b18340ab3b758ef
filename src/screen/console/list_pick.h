// A pick list: one line of a list of texts chosen in a window.
#pragma once

#include <string>
#include <vector>

#include "screen/console/console.h"

namespace tillora::con {

// Chooses one line of `items` in a window; returns its 1-based number, 0 on Escape.
//
// The window (rows top-bottom, columns left-right) shows as many items as it
// has rows, each cut or padded to its width, in the standard colour; the
// highlighted one fills the width in the enhanced colour. Up/Down move one
// item, PgUp/PgDn one window, Home/Ctrl-PgUp and End/Ctrl-PgDn go to the first
// and last item; a character key moves to the next item (after the current
// one, wrapping) whose first non-blank character it types; Enter chooses.
// An empty list shows an empty window and returns 0 at the first key.
// Key waits run hot keys.
int ListPick(Console& con, int top, int left, int bottom, int right,
             const std::vector<std::string>& items, int start = 1);

}  // namespace tillora::con

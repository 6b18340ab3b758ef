// F5: deleting lines of the sale in a window over the item area.
#pragma once

#include "pos/pos_state.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// The lines shown over the item area (columns 2-78), the cursor on the last
// one. Up and Down move the cursor from line to line (the window scrolls),
// Left a column back, Home and Right, End, PgUp, PgDn, Delete, Space, Insert
// and Tab to the start of the line; F4 deletes the line under the cursor; F1
// shows help; F10 ends keeping the deletions, Escape ends dropping them.
// Every other key is ignored, so that no key can change the text of a line.
// Nothing happens without lines. Afterwards the item area and the key line
// are shown again.
void DeleteLines(shell::App& app, PosMode& mode);

}  // namespace tillora::pos

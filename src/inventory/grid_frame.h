// What the browse grid draws around its columns: the frame, the title line
// naming the highlighted item, the key line, and its two help pages.
#pragma once

#include "data/engine/work_area.h"

namespace tillora::shell {
class App;
}

namespace tillora::inventory {

// The frame, in the current (grid) colour: a double top at row 2 under the
// title line of row 1, joined to the rule under the headings at row 4.
void DrawGridFrame(shell::App& app);

// FLINE: the grid's key line on row 24.
void FLINE(shell::App& app);

// TOPLINE: row 1 names the current record of `inv` (name, size, code)
// centred in a rule; row 0 shows whether it is marked deleted.
void TOPLINE(shell::App& app, const db::WorkArea& inv);

// F1: the two help pages of the grid.
void ShowGridHelp(shell::App& app);

}  // namespace tillora::inventory

// The product classes' expected sales growth: P_INC brings the class table
// into line with the inventory's classes and lets the user set each class's
// percent increase in SCAN2. The monthly ordering method and the year-end
// closing both run it before they apply the rates.
#pragma once

#include "data/engine/work_area.h"

namespace tillora::shell {
class App;
}

namespace tillora::orders {

// Clears row 0 and, under the wait box " Getting Product Class Information",
// creates the class table when missing and refreshes it from the current
// location's inventory (RefreshClassTable); then SCAN2 on it, on a cleared
// screen with confirm-on-entry on, the screen given back afterwards. Returns
// with all tables closed; a failure is shown.
void P_INC(shell::App& app);

// The percent increase of each class in the order module's grid, from the
// first row of the class table open in `classes`: only "% INC" (INC, 0-999)
// can be changed, each change written at once.
void SCAN2(shell::App& app, db::WorkArea& classes);

}  // namespace tillora::orders

// The day's totals of point-of-sale mode: shown with R, printed on leaving.
#pragma once

#include "pos/pos_state.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// R: the day's sales, charges, taxes and receipts by method of payment in a
// box, until a key is pressed.
void ShowDayTotals(shell::App& app, const PosMode& mode);

// The exit totals, printed when they are due: exit totals on and sales above
// 0 saved since the mode started. While the printer is not ready the user is
// asked to try again; No leaves them unprinted. A print job that fails is
// shown.
void PrintExitTotals(shell::App& app, const PosMode& mode);

}  // namespace tillora::pos

// The wait box shown while a long task runs.
#pragma once

#include <string_view>

#include "screen/kit.h"

namespace tillora::ui {

// With `on`: opens the wait box (rows 10-12, columns 20-60, or the corners
// given) in C_POPCOL with `message` at (top + 1, left + 1), then restores the
// caller's colour; its handle is kept in `wait_box`. A wait box still open is
// closed first, since only one can be open. The box is on the terminal when
// PLSWAIT returns. Without `on`: closes the open wait box, if any.
void PLSWAIT(Kit& kit, bool on, std::string_view message = "Please wait...");
void PLSWAIT(Kit& kit, bool on, std::string_view message, int top, int left, int bottom, int right);

}  // namespace tillora::ui

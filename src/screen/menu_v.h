// The vertical choice menu in a box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/kit.h"

namespace tillora::ui {

// Offers up to 15 choices on a light bar in a box and returns the number of
// the one chosen, 0 on Escape; 0 at once with fewer than two choices. Layout,
// with n choices and L the longest: rows 5 to 6 + n, left column
// INT((79 - L) / 2 - 1), right column left + L + 2; colour C_POPCOL; `title`
// on the top frame line at column left + 1; choice k at (5 + k, left + 2); no
// message line. Closes the box and switches the cursor on.
int MENU_V(Kit& kit, std::string_view title, const std::vector<std::string>& choices);

}  // namespace tillora::ui

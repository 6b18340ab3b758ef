// The yes/no question box.
#pragma once

#include <string_view>

#include "screen/kit.h"

namespace tillora::ui {

// Asks `question` in a box with two answers side by side on a light bar
// (Left/Right or Up/Down, Enter) and returns true when the first answer is
// chosen; Escape counts as the second. Defaults: answers " YES " and " NO ",
// top row 12, left column INT(35 - LEN(question) / 2). Layout: p = 2 +
// LEN(yes) + 2 + LEN(no) + 2, q = 2 + LEN(question) + 2, w = max(p, q); rows
// top to top + 3, columns left to left + w; the question at (top + 1, left +
// 1); the first answer at (top + 2, INT(left + INT((w - (p - 4)) / 2))), the
// second LEN(yes) + 2 columns further. Colour C_POPCOL. Closes the box,
// switches the cursor off and restores the colour.
bool MSG_YN(Kit& kit, std::string_view question);
bool MSG_YN(Kit& kit, std::string_view question, std::string_view yes, std::string_view no);
bool MSG_YN(Kit& kit, std::string_view question, std::string_view yes, std::string_view no, int top,
            int left);
bool MSG_YN(Kit& kit, std::string_view question, int top, int left);
bool MSG_YN(Kit& kit, std::string_view question, int top, int left, std::string_view yes,
            std::string_view no);

}  // namespace tillora::ui

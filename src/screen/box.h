// Pop-up boxes that save what they cover and give it back when closed.
//
// A box handle is one text: the colour current before the box with all its
// pairs spelt out ("W/B,R/W,N/N,N/N,N/W"), padded or cut to 30 characters; the saved region's top,
// left, bottom and right as four 2-character numbers (" 8", "12"); then the region's cells row by
// row, character and attribute per cell. The region is the box and the side of it where the shadow
// falls, limited to the screen. Boxes nest and are closed in reverse order of opening.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "screen/kit.h"

namespace tillora::ui {

// Saves the region, sets the colour to `colour` (default: the current one),
// and draws the box in its standard attribute with the frame C_FRAME, the
// shadow position `shadow` (default C_SHADPOS) and C_SHADATT, exploding when
// C_XPLODE is set. The box's colour stays current. Corners off the screen are
// first brought into it (BringIntoScreen), so the region saved is the one
// drawn on.
std::string MAKEBOX(Kit& kit, int top, int left, int bottom, int right,
                    std::optional<std::string_view> colour = std::nullopt,
                    std::optional<int> shadow = std::nullopt);

// Gives the saved region back with the implode animation and restores the
// colour the handle holds. A text that is not a box handle changes nothing.
void UNBOX(Kit& kit, std::string_view handle);

}  // namespace tillora::ui

// The light bar of the kit's questions and menus, which have no message line.
#pragma once

#include <string_view>
#include <vector>

#include "screen/console/console.h"
#include "screen/console/menu.h"

namespace tillora::ui {

// MenuTo from the first prompt, leaving the message row as it is.
int LightBar(con::Console& con, const std::vector<con::MenuPrompt>& prompts,
             std::string_view variable);

}  // namespace tillora::ui

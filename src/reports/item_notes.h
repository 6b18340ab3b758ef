// An item's notes as the catalogue and the item record print them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tillora::reports {

// The lines of `notes` (memo text) wrapped at 76 columns, without the empty
// ones.
std::vector<std::string> NoteLines(std::string_view notes);

}  // namespace tillora::reports

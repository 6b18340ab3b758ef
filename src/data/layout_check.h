// Whether a table opened from the shop's folder has the fields the program
// reads, before any of them is read: a table made or changed by another tool
// may lack one or hold it in another type, and reading it then would give
// blanks or zeros without a word.
#pragma once

#include <string_view>

#include "data/engine/work_area.h"
#include "platform/status.h"

namespace tillora::data {

// Checks the table open in `area` (the file `file`) against the layout `kind`
// by field name and type; the order and any further fields do not matter.
// Corruption naming the file and the first field missing or of another type.
// With `older_layout`, fields the table lacks are let pass (a table in an
// older layout, which an upgrade brings to the current one by name and type),
// but a field it shares with the layout must still be of the same type.
Status CheckLayoutFields(const db::WorkArea& area, std::string_view file, std::string_view kind,
                         bool older_layout = false);

}  // namespace tillora::data

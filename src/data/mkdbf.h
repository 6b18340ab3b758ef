// Creating an empty table with one of the program's layouts.
#pragma once

#include <string_view>

#include "data/engine/workspace.h"
#include "platform/status.h"

namespace tillora::data {

// Closes every open table, then creates `file` (".DBF" added when the name has
// no extension) empty with the layout `kind` names (see LayoutFor), replacing
// an existing one, together with its empty .DBT memo file when the layout has a
// memo field. InvalidArgument for an unknown kind; a failure to close the open
// tables is returned before anything is created.
Status MKDBF(db::Workspace& ws, std::string_view kind, std::string_view file);

}  // namespace tillora::data

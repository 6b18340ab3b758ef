// Rebuilding a location's inventory indexes.
#pragma once

#include <string_view>

#include "data/engine/workspace.h"
#include "platform/status.h"

namespace tillora::data {

// The data work of RE_INDEX: opens xloc + "INV", packs it (records marked for
// deletion are removed for good), builds the name, numeric-code and
// alpha-code indexes from scratch and closes the table. The table is opened in
// the area that already holds it, else in a free area, so that the caller's
// other tables stay open. The first failure is returned, with the table closed.
Status RebuildLocationIndexes(db::Workspace& ws, std::string_view xloc);

}  // namespace tillora::data

// What a restore does to the shop's tables besides copying the location's
// files: the check of the files on the medium, the location's record and its
// index files. No screen is involved.
#pragma once

#include <string_view>

#include "data/engine/workspace.h"
#include "data/location_files.h"
#include "platform/status.h"

namespace tillora::utilities {

// OK when `table` (a path on the medium) opens as a table together with its
// memo file; otherwise the failure, naming the file. The table is closed
// again.
Status CheckReadableTable(db::Workspace& ws, std::string_view table);

// Appends a record for `code` to the location list, with the start values of
// a new shop's first location (data::PutLocationStartValues), unless the list
// has one. True when one was added.
Result<bool> AddLocationIfMissing(db::Workspace& ws, std::string_view code);

// Erases the location's three index files where they exist; the location
// rebuilds them when it is chosen.
Status EraseIndexFiles(FileSystem& fs, const data::LocationFiles& files);

}  // namespace tillora::utilities

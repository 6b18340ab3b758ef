// The index part of the folder check (see folder_check.h).
#pragma once

#include <string>
#include <string_view>

#include "data/folder_check.h"
#include "data/table_check.h"
#include "platform/file_system.h"

namespace tillora::data {

// Checks the index file `path` in itself (it opens as a sound, finished
// index) and, when `table` is given, against that table named `table_name`:
// its key expression fits the table and, unless `expected_key` is empty, is
// the one the program builds the index on; each entry points at a record of
// the table and holds that record's key; each record has exactly one entry,
// or in a unique index each key of the table has one. With no table the
// summary says so.
void CheckIndex(FileSystem& fs, const std::string& path, const TableContent* table,
                const std::string& table_name, std::string_view expected_key, FileReport* report);

}  // namespace tillora::data

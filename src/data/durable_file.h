// Small files of the data folder written whole and made durable, read whole,
// and emptied before they are erased: the change journal and the plan of a
// file swap, which a stop of the program must find either complete or gone.
#pragma once

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::data {

// Creates (or empties) `name`, writes `bytes` and syncs it.
Status WriteDurably(FileSystem& fs, std::string_view name, std::string_view bytes);

// Every byte of `name`.
Result<std::string> ReadWhole(FileSystem& fs, std::string_view name);

// Empties `name` and makes that durable, then erases it; nothing to do when
// there is none. (Emptied first: should the disk bring back the name of an
// erased file after a power cut, an empty file is one that says nothing.)
Status EmptyAndErase(FileSystem& fs, std::string_view name);

}  // namespace tillora::data

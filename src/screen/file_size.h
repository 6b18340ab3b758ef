// The size of a file, as the backup asks for it.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/engine/value.h"
#include "platform/file_system.h"

namespace tillora::ui {

// The file's size in bytes; -1 when the name holds "*" or "?" or is empty,
// when no such file exists (a folder is no file), or, for the Value form, when
// the name is not text.
int64_t FILESIZE(FileSystem& fs, std::string_view name);
int64_t FILESIZE(FileSystem& fs, const db::Value& name);

}  // namespace tillora::ui

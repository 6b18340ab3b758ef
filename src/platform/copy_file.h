// The one way files are copied, shared by every FileSystem implementation so
// that a wrapper's faults reach the copy's writes and rename too.
#pragma once

#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora {

// Copies the bytes of `from` to `to` through `fs`: they go to a temporary file
// in the target's folder ("<to>.~<pid>-<n>"), which is synced and then renamed
// over `to`. On any failure the temporary file is erased again and `to` is as
// it was. The source is opened shared (it fails with Busy while another open
// holds it exclusively).
Status CopyThroughTemporary(FileSystem& fs, std::string_view from, std::string_view to);

}  // namespace tillora

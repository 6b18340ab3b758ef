// Drives A: and B:, the removable media of backup and restore: the folders
// the settings drive_a and drive_b name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"
#include "shell/settings.h"

namespace tillora::shell {
class App;
}

namespace tillora::utilities {

struct Drive {
  std::string letter;  // "A:" or "B:", as the messages name the drive
  std::string folder;  // the folder standing for it

  // The path of `name` (or of a wildcard pattern) on the drive.
  std::string File(std::string_view name) const;
};

// Drive A: for `choice` 1, B: for 2.
Drive DriveFor(const shell::Settings& settings, int choice);

// The drive stands for a folder of its own: not an empty setting, and not the
// data folder (the current directory), where a backup would copy the tables
// onto themselves and offer them for deletion. When it does not, a message
// says which setting to mend; false then.
bool DriveIsApart(shell::App& app, const Drive& drive);

// The bytes free on the drive. A drive that cannot be read (no such folder, a
// medium taken out) is the failed Status.
Result<uint64_t> ReadFreeSpace(FileSystem& fs, const Drive& drive);

}  // namespace tillora::utilities

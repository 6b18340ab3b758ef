#include "utilities/drives.h"

namespace tillora::utilities {

std::string Drive::File(std::string_view name) const {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path.push_back('/');
  return path + std::string(name);
}

Drive DriveFor(const shell::Settings& settings, int choice) {
  if (choice == 2) return {"B:", settings.drive_b};
  return {"A:", settings.drive_a};
}

Result<uint64_t> ReadFreeSpace(FileSystem& fs, const Drive& drive) {
  // A folder that cannot be listed cannot be read, whatever its free space.
  auto listed = fs.List(drive.File("*.*"));
  if (!listed.ok()) return listed.status();
  return fs.FreeSpace(drive.folder.empty() ? "." : drive.folder);
}

}  // namespace tillora::utilities

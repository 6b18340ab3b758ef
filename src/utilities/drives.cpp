#include "utilities/drives.h"

#include <filesystem>
#include <system_error>

#include "screen/kit.h"
#include "screen/message.h"
#include "shell/app.h"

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

bool DriveIsApart(shell::App& app, const Drive& drive) {
  std::error_code ec;
  bool same = drive.folder.empty() || std::filesystem::equivalent(drive.folder, ".", ec);
  if (!same) return true;  // a folder that does not exist is reported when it is read
  std::string setting = drive.letter == "B:" ? "drive_b" : "drive_a";
  ui::BEEP(app.kit, 1);
  ui::MSG(app.kit, {"Drive " + drive.letter + " Stands For The Data Folder Itself", " ",
                    "Set " + setting + " In tillora.ini To The Folder", "Of A Removable Disk", " ",
                    "Cannot Proceed"});
  return false;
}

Result<uint64_t> ReadFreeSpace(FileSystem& fs, const Drive& drive) {
  // A folder that cannot be listed cannot be read, whatever its free space.
  auto listed = fs.List(drive.File("*.*"));
  if (!listed.ok()) return listed.status();
  return fs.FreeSpace(drive.folder.empty() ? "." : drive.folder);
}

}  // namespace tillora::utilities

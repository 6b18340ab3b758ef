// The settings file tillora.ini in the program's directory: what the platform
// must supply and the tables do not hold.
//
//   ; comment             # comment
//   printer_port = |lp    a device (/dev/usb/lp0), a file, or "|" + a spooler command
//   default_login = TILLORA   user name and password of a newly created configuration
//   drive_a = /media/floppy   the folder that stands for drive A:
//   drive_b = /media/floppy1  the folder that stands for drive B:
//
// Keys are case-insensitive; "[section]" lines and unknown keys are ignored. A
// missing file or key takes the built-in default.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tillora::shell {

struct Settings {
  std::string printer_port = "|lp";
  std::string default_login = "TILLORA";
  std::string drive_a = "/media/floppy";
  std::string drive_b = "/media/floppy1";
};

inline constexpr char kSettingsFile[] = "tillora.ini";

// Reads the settings file; lines it cannot use are described in `problems`
// (line number and why) and otherwise ignored.
Settings LoadSettings(FileSystem& fs, std::vector<std::string>* problems = nullptr);

// The default log-in value as stored: trimmed, upper case, at most 10 characters.
std::string NormalisedLogin(const std::string& value);

}  // namespace tillora::shell

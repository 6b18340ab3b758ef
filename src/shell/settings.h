// The settings files tillora.ini: what the platform must supply and the tables
// do not hold.
//
//   ; comment             # comment
//   printer_port = |lp    a device (/dev/usb/lp0), a file, or "|" + a spooler command
//   default_login = ...   user name and password of a newly created configuration
//   drive_a = /media/floppy   the folder that stands for drive A:
//   drive_b = /media/floppy1  the folder that stands for drive B:
//
// The program reads the one installed beside it, then the one in the shop's
// folder, whose keys override. Keys are case-insensitive; "[section]" lines
// and unknown keys are ignored. There is no built-in log-in value: without one
// in a settings file a new configuration table cannot be created.
#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tillora::shell {

struct Settings {
  std::string printer_port = "|lp";
  std::string default_login;  // "" when no settings file gives one
  std::string drive_a = "/media/floppy";
  std::string drive_b = "/media/floppy1";
};

inline constexpr char kSettingsFile[] = "tillora.ini";

// Reads the settings files in order, each key of a later one overriding an
// earlier one; missing files are skipped. Lines that cannot be used are
// described in `problems` (file, line number and why) and otherwise ignored.
Settings LoadSettings(FileSystem& fs, const std::vector<std::string>& files,
                      std::vector<std::string>* problems = nullptr);

// The default log-in value as stored: trimmed, upper case, at most 10 characters.
std::string NormalisedLogin(const std::string& value);

}  // namespace tillora::shell

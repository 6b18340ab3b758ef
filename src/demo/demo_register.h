// The demo shop's cash-register report: today's item sales of the main
// store, polled from the register into a folder of its own and not yet
// imported.
#pragma once

#include <string>
#include <vector>

#include "demo/demo_catalogue.h"
#include "demo/demo_random.h"
#include "platform/date.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace tillora::demo {

// The folder of the register's files, in the shop's folder.
inline constexpr std::string_view kRegisterFolder = "REGISTER";

// Creates the folder when it is missing and writes "ZRP" + MMDD + ".DAT" into
// it: the sales of `today` of about twenty of the items at their regular
// prices. Returns the file's path.
Result<std::string> WriteRegisterFile(FileSystem& fs, const std::vector<DemoItem>& items,
                                      Date today, DemoRandom& random);

}  // namespace tillora::demo

// Printing from point-of-sale mode: forms of a few lines sent as one print
// job each, to the printer or to the file printer output is redirected to.
#pragma once

#include <string>
#include <vector>

#include "platform/status.h"

namespace tillora::shell {
class App;
}

namespace tillora::pos {

// Whether a printout can go ahead without asking: printer output is
// redirected to a file, or the printer is ready.
bool PrinterAvailable(shell::App& app);

// A print job of `lines` (each on a new line) and, with `eject`, a form feed,
// to the printer only (not the screen). The job's first failure.
Status PrintLines(shell::App& app, const std::vector<std::string>& lines, bool eject);

}  // namespace tillora::pos

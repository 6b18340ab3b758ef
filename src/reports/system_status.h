// The box of facts about the current location and the machine (Utility
// " Get Info ").
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// STATUS.
void STATUS(shell::App& app);

}  // namespace tillora::reports

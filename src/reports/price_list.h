// The price list with stock counts, for fast reference (Sales " Fast List ").
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// PLIST.
void PLIST(shell::App& app);

}  // namespace tillora::reports

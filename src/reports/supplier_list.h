// The supplier list: which supplier handles which item.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// SUPPLIERS.
void SUPPLIERS(shell::App& app);

}  // namespace tillora::reports

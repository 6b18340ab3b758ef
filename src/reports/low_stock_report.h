// The low stock report: items at or below their base stock or re-order point.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// LOWSTOCK.
void LOWSTOCK(shell::App& app);

}  // namespace tillora::reports

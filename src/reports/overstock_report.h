// The overstock report: items holding more than their base stock and two
// weeks of recent sales, with the cost of the excess per class.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// OVERSTOCK.
void OVERSTOCK(shell::App& app);

}  // namespace tillora::reports

// The stock value audit: the stock on hand of every item valued at adjusted
// cost and at retail price, by class or in the current sort order.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// AUDIT.
void AUDIT(shell::App& app);

}  // namespace tillora::reports

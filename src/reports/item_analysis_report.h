// The item analysis: per item the margin, the average margin rate, the cost
// of the stock on hand, the stock turnover and the item's share of sales and
// of inventory cost, ranked by gross sales or grouped by product class.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// ANALYSIS.
void ANALYSIS(shell::App& app);

}  // namespace tillora::reports

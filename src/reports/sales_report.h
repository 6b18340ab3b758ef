// The sales volume report: every item's sales this year by month beside last
// year's, grouped by product class, with each item's and class's share of
// the year's gross.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// SALES: the report of the year to date. With `FINALREP` (the year-end
// closing) it is titled as the year's final sales report.
void SALES(shell::App& app, bool FINALREP = false);

}  // namespace tillora::reports

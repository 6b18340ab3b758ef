// The sales volume report: every item's sales this year by month beside last
// year's, grouped by product class, with each item's and class's share of
// the year's gross.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// SALES: the report of the year to date. The year-end closing prints it as
// the year's final sales report (FINALREP): `final_report` then.
void SALES(shell::App& app, bool final_report = false);

}  // namespace tillora::reports

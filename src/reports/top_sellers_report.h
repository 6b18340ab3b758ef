// The top 20 % report: the best-selling fifth of the items, by units or by
// money, for the year to date or for one month.
#pragma once

namespace tillora::shell {
class App;
}

namespace tillora::reports {

// TOP20: asks for the period and the kind of ranking and prints the report,
// as often as the user asks, until Quit or Escape.
void TOP20(shell::App& app);

}  // namespace tillora::reports

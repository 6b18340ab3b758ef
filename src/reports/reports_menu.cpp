#include "reports/reports_menu.h"

#include <array>

#include "shell/app.h"
#include "shell/locations.h"
#include "shell/pull_down.h"

namespace tillora::reports {

using shell::App;

void COMP(App& app) {
  con::Console::RoutineScope scope(app.con, "COMP");
  static constexpr std::array<const char*, 9> kReports = {"sales",     "onhand",   "combined",
                                                          "top20",     "analysis", "audit",
                                                          "overstock", "lowstock", "suppliers"};
  shell::PullDownFrame frame{11, 11, 23, {9, 13}, 11};
  int choice = shell::PullDown(
      app, frame,
      {{4, " Sales     ", "   Print a sales volume report"},
       {5, " Inventory ", "   Print an inventory report for location " + app.g.XLOC},
       {6, " Combined  ", "   Print a combined sales & inventory report"},
       {7, " Top 20%   ", "   Print a sales report of your best performing products"},
       {8, " Analysis  ", "   Print an item analysis report"},
       {10, " Value     ", "   Print an audit report of stock value"},
       {11, " Overstock ", "   Print a list of items that may be overstocked"},
       {12, " Low Stock ", "   Print a list of items that are low in stock"},
       {14, " Suppliers ", "   Print a list of suppliers and the products they handle"}});
  if (choice > 0) shell::CHKPROC(app, kReports[choice - 1]);
}

void AddReportRoutines(App& app) {
  app.routines.Add("COMP", COMP);
}

}  // namespace tillora::reports

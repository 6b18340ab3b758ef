#include "reports/reports_menu.h"

#include <array>

#include "shell/app.h"

namespace tillora::reports {
namespace {

using shell::App;
using shell::Guard;

// Every report runs through the empty-inventory guard.
constexpr std::array<shell::MenuChoice, 9> kChoices = {{
    {4, " Sales     ", "   Print a sales volume report", "SALES", Guard::kInventory},
    {5, " Inventory ", "   Print an inventory report for location &xloc", "ONHAND",
     Guard::kInventory},
    {6, " Combined  ", "   Print a combined sales & inventory report", "COMBINED",
     Guard::kInventory},
    {7, " Top 20%   ", "   Print a sales report of your best performing products", "TOP20",
     Guard::kInventory},
    {8, " Analysis  ", "   Print an item analysis report", "ANALYSIS", Guard::kInventory},
    {10, " Value     ", "   Print an audit report of stock value", "AUDIT", Guard::kInventory},
    {11, " Overstock ", "   Print a list of items that may be overstocked", "OVERSTOCK",
     Guard::kInventory},
    {12, " Low Stock ", "   Print a list of items that are low in stock", "LOWSTOCK",
     Guard::kInventory},
    {14, " Suppliers ", "   Print a list of suppliers and the products they handle", "SUPPLIERS",
     Guard::kInventory},
}};

}  // namespace

const shell::PullDownMenu kReportsMenu{"COMP", 11, 11, 23, kChoices};

void COMP(App& app) {
  con::Console::RoutineScope scope(app.con, "COMP");
  if (const shell::MenuChoice* choice = shell::PullDown(app, kReportsMenu)) {
    shell::RunChoice(app, *choice);
  }
}

void AddReportRoutines(App& app) {
  app.routines.Add("COMP", COMP);
}

}  // namespace tillora::reports

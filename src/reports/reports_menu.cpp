/*
 * Offers the reports as a pull-down menu and registers the routines by name. COMP shows the menu
 * and hands the chosen entry to RunChoice. Each entry carries a routine name, and
 * AddReportRoutines adds a function under that same name, so the two lists must be changed
 * together.
 */
#include "reports/reports_menu.h"

#include <array>

#include "reports/catalogue.h"
#include "reports/combined_report.h"
#include "reports/inventory_report.h"
#include "reports/item_analysis_report.h"
#include "reports/item_record.h"
#include "reports/low_stock_report.h"
#include "reports/overstock_report.h"
#include "reports/price_list.h"
#include "reports/sales_report.h"
#include "reports/stock_value_report.h"
#include "reports/supplier_list.h"
#include "reports/system_status.h"
#include "reports/top_sellers_report.h"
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

// The menu bears the name COMP, the same one under which the routine that shows it is registered.
const shell::PullDownMenu kReportsMenu{"COMP", 11, 11, 23, kChoices};

void COMP(App& app) {
  // The scope covers the chosen report as well, so the scope that RunReport opens for a report
  // lies inside this one.
  con::Console::RoutineScope scope(app.con, "COMP");
  // A null choice means nothing was picked, and COMP then returns without running anything.
  if (const shell::MenuChoice* choice = shell::PullDown(app, kReportsMenu)) {
    shell::RunChoice(app, *choice);
  }
}

// The names are plain strings that the compiler does not compare with those in kChoices. They can
// differ from the labels: " Inventory " stands for ONHAND and " Value " for AUDIT.
void AddReportRoutines(App& app) {
  app.routines.Add("COMP", COMP);
  // The lambda fixes the call to SALES with the App alone; the other routines are handed over
  // directly.
  app.routines.Add("SALES", [](App& a) { SALES(a); });
  app.routines.Add("ONHAND", ONHAND);
  app.routines.Add("OVERSTOCK", OVERSTOCK);
  app.routines.Add("LOWSTOCK", LOWSTOCK);
  app.routines.Add("AUDIT", AUDIT);
  app.routines.Add("SUPPLIERS", SUPPLIERS);
  app.routines.Add("TOP20", TOP20);
  app.routines.Add("ANALYSIS", ANALYSIS);
  app.routines.Add("COMBINED", COMBINED);
  // The lists of the Sales pull-down, the item browse and the Utility pull-down.
  app.routines.Add("PLIST", PLIST);
  app.routines.Add("CATALOG", CATALOG);
  // Unlike the list reports, PREC opens no table itself, so whoever runs it by name must have the
  // inventory open on an item.
  app.routines.Add("PREC", PREC);
  app.routines.Add("STATUS", STATUS);
}

}  // namespace tillora::reports

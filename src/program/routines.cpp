/*
 * Fills the routine table by handing the same App to each subsystem's own add function in turn. A
 * further subsystem needs its include and its call here, or this function leaves its routines out.
 */
#include "program/routines.h"

#include "inventory/inventory_menu.h"
#include "labels/label_routines.h"
#include "orders/order_menu.h"
#include "pos/pos.h"
#include "reports/reports_menu.h"
#include "sales/sales_menu.h"
#include "shell/app.h"
#include "shell/routines.h"
#include "stock/stock_routines.h"
#include "utilities/utilities.h"
#include "yearend/yearend_routines.h"

namespace tillora {

void AddAllRoutines(shell::App& app) {
  shell::AddShellRoutines(app);
  inventory::AddInventoryRoutines(app);
  sales::AddSalesRoutines(app);
  reports::AddReportRoutines(app);
  labels::AddLabelRoutines(app);
  stock::AddStockRoutines(app);
  pos::AddPosRoutines(app);
  orders::AddOrderRoutines(app);
  yearend::AddYearEndRoutines(app);
  utilities::AddUtilityRoutines(app);
}

}  // namespace tillora

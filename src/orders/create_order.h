// Creating an order from the inventory, without screens: one order line for
// every item of the chosen supplier (or of all), its quantity worked out by
// the chosen method, and the month's projection written back for a monthly
// order of January, October, November or December.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/engine/work_area.h"
#include "data/engine/workspace.h"
#include "orders/class_rates.h"
#include "orders/order_methods.h"
#include "platform/date.h"
#include "platform/status.h"
#include "reports/item_fields.h"
#include "rules/weekly_sales_rate.h"

namespace tillora::orders {

// What the user chose for an order.
struct OrderRequest {
  Method method = Method::kOneWeek;  // CALTYPE
  int month = 0;                     // OM: 1-12 for a monthly-sales order, 0 otherwise
  double placing_cost = 0;           // PLCOST: cost of placing one order (Just-In-Time)
  double overhead = 0;               // INVOVERHEAD: percent of inventory cost spent on overhead
  std::string supplier;              // XSPL: the supplier's 22 characters; blank for all
};

// What one item's order line works out to.
struct ItemOrder {
  double raw = 0;  // the quantity in pieces the method gives, before packages
  OrderAmount amount;
  // A monthly order of January, October, November or December: the month's
  // sales grown by the class's rate, rounded, which becomes the item's
  // projection for that month.
  std::optional<double> projection;
};

// The order line of the item under `inv`'s record pointer (the inventory
// layout), read through `item` (made over `inv`), `factor` being its class's growth factor
// (ClassRates::Factor) and `weeks` the weeks of the weekly sales rate A on the order's day
// (rules::RateWeeksOn). With H on hand, T on hand plus on order and B the base
// stock:
//   1 week:  WeeklyQuantity(H, B, A); 2 weeks: the same doubled;
//   monthly: A := factor x the month's sales (JANACT, this year's, for
//            January; the month of last year, FEBLST ... DECLST, otherwise);
//            January and October to December order A whatever the stock,
//            the other months MonthlyQuantity(T, B, A);
//   Just-In-Time: EOQ(H, 52 x A, placing cost, UNITCOST, overhead);
//   re-order points: ReorderPointQuantity(H, ROP, ROQ, B);
// then RoundToPackages with PKG and UNITCOST.
ItemOrder OrderForItem(const db::WorkArea& inv, const reports::ItemFields& item,
                       const OrderRequest& request, const rules::RateWeeks& weeks, double factor);

// Writes the order file `file` afresh (data::NewTable, so an older order of
// that name stays as it was until the new one is complete) from the inventory
// open in `inv`, read in record order: for every item of the request's
// supplier (all items when it is blank; the 22 characters compared whole) and
// not marked deleted, in that order, a line with the item's SUPPLIER, CLASS,
// PROD, PLU, SIZE, PKG, UNITCOST, BASTOCK, ONHAND, ONORDER, LASTSHIP, ROP and
// ROQ, ORDQTY, OQITEMS, RECVD (the pieces expected) and ORDERCOST from
// OrderForItem, and ORMON the month's name for a monthly order. Every such
// item gets a line, also with a quantity of 0. A projection OrderForItem gives
// is written into the item's field of that month at once. `each` is called
// for every item that gets a line, after it. A figure too wide for its field
// (a line's cost, a projection) is InvalidArgument naming the item, and the
// new order is not written.
Status CreateOrder(db::Workspace& ws, db::WorkArea& inv, const ClassRates& rates,
                   std::string_view file, const OrderRequest& request, Date today,
                   const std::function<void()>& each);

}  // namespace tillora::orders

/*
 * Lists the items that have run down to their base stock or re-order point, in the user's sort
 * order. LOWSTOCK runs PrintLowStock through RunReport, which shows a returned failure. The frame
 * is opened before the table, so a report that does not start ends without reading any. The
 * WorkOrder is then built and attached to the ItemFields, and its records are visited one by one.
 */
#include "reports/low_stock_report.h"

#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "screen/print_number.h"
#include "screen/report_frame.h"
#include "shell/app.h"

namespace tillora::reports {
namespace {

constexpr int kWidth = 95;

Status PrintLowStock(shell::App& app) {
  data::TableScope inv(app.db.Select(kItemArea));
  ui::ReportFrame report(app.kit, app.printer);
  if (!report.Open({.compressed = true})) return Status::OK();
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  ItemFields item(*inv);
  auto order = WorkOrder::Build(
      *inv, SortOrderKey(app), nullptr,
      ItemFields::Names({Field::kPlu, Field::kProd, Field::kSize, Field::kClass, Field::kBaStock,
                         Field::kOnHand, Field::kOnOrder, Field::kRop}));
  if (!order.ok()) return order.status();
  item.ReadHeldFrom(*order);

  report.Line();
  report.Line("LOW STOCK REPORT FOR LOCATION " + app.g.XLOC + " ON " + ReportDate(app));
  report.Line(Rule(kWidth));
  report.Line(
      "CODE       PRODUCT                                 CLASS            BASE      ONHAND    "
      "ONORDER");
  report.Line(Rule(kWidth));
  TILLORA_RETURN_IF_ERROR(order->Each(*inv, [&] {
    if (report.Cancelled()) return false;
    // Both tests below include equality, so an item with 0 on hand and a base stock of 0 is
    // listed. With 5 on hand, base stock 4 and re-order point 6, the second test lists it.
    double onhand = item.Num(Field::kOnHand);
    double bastock = item.Num(Field::kBaStock);
    // Stock on order does not take an item off the list.
    if (onhand <= bastock || onhand <= item.Num(Field::kRop)) {
      report.Line(item.Text(Field::kPlu) + " " + item.Text(Field::kProd) + " " +
                  item.Text(Field::kSize) + "   " + item.Text(Field::kClass) + "  " +
                  ui::NumberText(bastock, 6) + "      " + ui::NumberText(onhand, 6) + "     " +
                  ui::NumberText(item.Num(Field::kOnOrder), 6));
    }
    return true;
  }));
  return inv.Finish(report.Close());
}

}  // namespace

void LOWSTOCK(shell::App& app) {
  RunReport(app, "LOWSTOCK", [&] { return PrintLowStock(app); });
}

}  // namespace tillora::reports

/*
 * Lists the items with their suppliers, sorted by supplier or in the current sort order.
 * PrintSuppliers checks the printer, asks for the order, and then prints one line per item from a
 * work order holding the four fields shown.
 */
#include "reports/supplier_list.h"

#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "shell/app.h"
#include "shell/sort_order.h"

namespace tillora::reports {
namespace {

constexpr int kWidth = 79;

Status PrintSuppliers(shell::App& app) {
  if (!ui::PrinterReady(app.kit, app.printer)) return Status::OK();
  // Any sort order other than by name, the alphabetic code order included, is offered as "Item
  // Code".
  bool by_code = shell::CurrentSortOrder(app) != shell::SortOrder::kName;
  bool by_supplier = ui::MSG_YN(
      app.kit,
      by_code ? "  Sort By Supplier Or By Item Code ?" : "  Sort By Supplier Or By Item Name ?",
      " Supplier ", by_code ? " Item Code " : " Item Name ");
  if (!by_supplier && Escaped(app)) return Status::OK();
  data::TableScope inv(app.db.Select(kItemArea));
  ui::ReportFrame report(app.kit, app.printer);
  // The printer was already checked before the question, so opening the report does not check it
  // again.
  if (!report.Open({.check_printer = false})) return Status::OK();
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  ItemFields item(*inv);
  // No callback is passed, since this list has no totals to gather beforehand. SUPPLIER+PROD puts
  // each supplier's items in order of product name.
  auto order = WorkOrder::Build(
      *inv, by_supplier ? "SUPPLIER+PROD" : SortOrderKey(app), nullptr,
      ItemFields::Names({Field::kSupplier, Field::kProd, Field::kPlu, Field::kClass}));
  if (!order.ok()) return order.status();
  item.ReadHeldFrom(*order);

  report.Line();
  report.Line("SUPPLIERS FOR LOCATION " + app.g.XLOC + " AS OF " + ReportDate(app));
  report.Line(Rule(kWidth));
  report.Line("SUPPLIER               PRODUCT                        CODE       CLASS         ");
  report.Line(Rule(kWidth));
  // Every item, also those without a supplier.
  TILLORA_RETURN_IF_ERROR(order->Each(*inv, [&] {
    if (report.Cancelled()) return false;
    report.Line(item.Text(Field::kSupplier) + " " + item.Text(Field::kProd) + " " +
                item.Text(Field::kPlu) + " " + item.Text(Field::kClass));
    return true;
  }));
  // Nothing follows the last item, so complete and cancelled listings end the same way.
  return inv.Finish(report.Close());
}

}  // namespace

void SUPPLIERS(shell::App& app) {
  RunReport(app, "SUPPLIERS", [&] { return PrintSuppliers(app); });
}

}  // namespace tillora::reports

/*
 * Prints each item's code, name, size, stock and price in the user's sort order, leaving none out
 * for its stock or price. PLIST runs PrintPriceList through RunReport. The WorkOrder holds all six
 * fields a row uses, so the ItemFields need not go back to the table's record for them.
 */
#include "reports/price_list.h"

#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "screen/print_number.h"
#include "screen/report_frame.h"
#include "shell/app.h"
#include "shell/sort_order.h"
#include "shell/text.h"

namespace tillora::reports {
namespace {

Status PrintPriceList(shell::App& app) {
  data::TableScope inv(app.db.Select(kItemArea));
  ui::ReportFrame report(app.kit, app.printer);
  if (!report.Open({.wait_message = " Printing List - ESCAPE To Cancel "})) return Status::OK();
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  ItemFields item(*inv);
  auto order =
      WorkOrder::Build(*inv, SortOrderKey(app), nullptr,
                       ItemFields::Names({Field::kPlu, Field::kProd, Field::kSize,
                                          Field::kUnitPrice, Field::kOnHand, Field::kTaxable}));
  if (!order.ok()) return order.status();
  item.ReadHeldFrom(*order);

  // Two blanks and 77 hyphens make 79 columns, with the same indent as the titles and rows.
  std::string rule = "  " + std::string(Rule(77));
  report.Line("  PRICE LIST FOR LOCATION " + app.g.XLOC + " AS OF " + ReportDate(app));
  // The alpha and the numeric code order share the title "STOCK CODE"; only the order of the rows
  // tells them apart.
  report.Line(std::string("  SORTED BY ") + (shell::CurrentSortOrder(app) == shell::SortOrder::kName
                                                 ? "PRODUCT NAME"
                                                 : "STOCK CODE"));
  report.Line(rule);
  report.Line("  CODE         ITEM                                     IN STOCK    PRICE");
  report.Line(rule);
  TILLORA_RETURN_IF_ERROR(order->Each(*inv, [&] {
    if (report.Cancelled()) return false;
    // Only the code, name and size are put in capitals, so the tax mark after the price stays in
    // small letters. An untaxed item's row ends at the price.
    report.Line("  " +
                shell::Upper(item.Text(Field::kPlu) + "   " + item.Text(Field::kProd) + " " +
                             item.Text(Field::kSize) + "    ") +
                ui::NumberText(item.Num(Field::kOnHand), 6) + "    " +
                ui::NumberText(item.Num(Field::kUnitPrice), 7, 2) +
                (item.Flag(Field::kTaxable) ? " + tax" : ""));
    return true;
  }));
  return inv.Finish(report.Close());
}

}  // namespace

void PLIST(shell::App& app) {
  RunReport(app, "PLIST", [&] { return PrintPriceList(app); });
}

}  // namespace tillora::reports

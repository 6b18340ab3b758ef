/*
 * Lists the marked items with their stock and year-to-date sales on one line each, then their
 * totals. A callback sums the gross sales while the work order is built, so the percentages can be
 * worked out from the first printed line on. Printing then follows the order, passes over unmarked
 * items and adds up the retail value of the printed ones.
 */
#include "reports/combined_report.h"

#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "screen/message.h"
#include "screen/print_number.h"
#include "screen/report_frame.h"
#include "shell/app.h"

namespace tillora::reports {
namespace {

// Length of the ruled lines only; an item line gets its width from its own fields and gaps.
constexpr int kWidth = 120;

Status PrintCombined(shell::App& app) {
  if (!ui::PrinterReady(app.kit, app.printer)) return Status::OK();
  ui::MSG(app.kit, {"               REMINDER", " ", "Only Items Which Have Been Marked",
                    "Will Be Included In The Combined", "Report. Press ESCAPE If You Want To",
                    "Return To The Main Menu."});
  if (Escaped(app)) return Status::OK();
  data::TableScope inv(app.db.Select(kItemArea));
  ui::ReportFrame report(app.kit, app.printer);
  if (!report.Open({.check_printer = false, .compressed = true})) return Status::OK();
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  ItemFields item(*inv);
  double all = 0;
  double marked = 0;
  auto order = WorkOrder::Build(
      *inv, SortOrderKey(app),
      [&] {
        // Runs during Build, while `item` still reads the table. `all` takes in unmarked items
        // too, as it is the base of the percentages.
        double gross = item.Num(Field::kYtdGross);
        all += gross;
        if (item.Flag(Field::kPrtFlag)) marked += gross;
      },
      ItemFields::Names({Field::kPrtFlag, Field::kPlu, Field::kProd, Field::kSize, Field::kAdjCost,
                         Field::kUnitPrice, Field::kBaStock, Field::kOnHand, Field::kOnOrder,
                         Field::kYtdTotal, Field::kYtdGross}));
  if (!order.ok()) return order.status();
  // Has to follow the ok() test, since a failed Build leaves no order to read from.
  item.ReadHeldFrom(*order);

  report.Line();
  report.Line("COMBINED STOCK AND YEAR-TO-DATE SALES REPORT FOR LOCATION " + app.g.XLOC + " ON " +
              ReportDate(app));
  report.Line(Rule(kWidth));
  report.Line(
      "CODE       PRODUCT NAME                              COST   PRICE   BASE  ONHAND  ONORDER"
      "    SOLD       GROSS     %SALES");
  report.Line(Rule(kWidth));

  int printed = 0;
  double retail = 0;
  TILLORA_RETURN_IF_ERROR(order->Each(*inv, [&] {
    if (report.Cancelled()) return false;
    // True goes on to the next item, whereas the false above ends the walk.
    if (!item.Flag(Field::kPrtFlag)) return true;
    // The share is taken of the sales of marked and unmarked items together: a gross of 50 with
    // `all` at 200 is 25 percent, even if no other item is printed.
    double gross = item.Num(Field::kYtdGross);
    report.Line(item.Text(Field::kPlu) + " " + item.Text(Field::kProd) + "  " +
                item.Text(Field::kSize) + " " + ui::NumberText(item.Num(Field::kAdjCost), 7, 2) +
                " " + ui::NumberText(item.Num(Field::kUnitPrice), 7, 2) + " " +
                ui::NumberText(item.Num(Field::kBaStock), 6) + "  " +
                ui::NumberText(item.Num(Field::kOnHand), 6) + "   " +
                ui::NumberText(item.Num(Field::kOnOrder), 6) + " " +
                ui::NumberText(item.Num(Field::kYtdTotal), 7) + "   " +
                ui::NumberText(gross, 10, 2) + "    " + ui::NumberText(Percent(gross, all), 6, 2));
    ++printed;
    retail += item.Num(Field::kOnHand) * item.Num(Field::kUnitPrice);
    return true;
  }));
  // A cancelled report is closed without totals, because `printed` and `retail` would cover just
  // the items reached so far.
  if (report.cancelled()) return inv.Finish(report.Close());

  report.Line();
  report.Line(Count(printed) + " ITEMS REPORTED OUT OF A TOTAL INVENTORY OF " +
              Count(inv->RecCount()));
  report.Line("RETAIL VALUE OF THESE ITEMS IS " + Money(retail));
  report.Line("YEAR-TO-DATE GROSS FOR THESE ITEMS IS " + Money(marked));
  return inv.Finish(report.Close());
}

}  // namespace

void COMBINED(shell::App& app) {
  RunReport(app, "COMBINED", [&] { return PrintCombined(app); });
}

}  // namespace tillora::reports

/*
 * Lists the items with more stock, counting what is on order, than their base stock and two weeks
 * of sales, and adds up the cost of the excess. PrintOverstock goes through the inventory twice:
 * building the WorkOrder takes each item's weekly rate, and the visit by class and product then
 * prints the rows. A class is closed when the next one begins, and the last one after the visit.
 */
#include "reports/overstock_report.h"

#include <vector>

#include <string>

#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "rules/weekly_sales_rate.h"
#include "screen/print_number.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "shell/app.h"

namespace tillora::reports {
namespace {

constexpr int kWidth = 102;

// The class being added up. The started flag tells the state before the first item from a class
// whose name is blank.
struct ClassCost {
  std::string name;
  bool started = false;
  double cost = 0;
};

// A class without overstock gets no total. This also covers the first call, made before any item
// with a cost of 0.
void ClassEnd(ui::ReportFrame& report, const ClassCost& c) {
  if (c.cost <= 0) return;
  report.Line();
  report.Line("COST OF OVERSTOCK IN CLASS " + ui::ALLTRIM(c.name) + ": " + Money(c.cost));
  report.Line(Rule(kWidth));
  report.Line();
}

Status PrintOverstock(shell::App& app) {
  data::TableScope inv(app.db.Select(kItemArea));
  ui::ReportFrame report(app.kit, app.printer);
  if (!report.Open({.compressed = true})) return Status::OK();
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  ItemFields item(*inv);
  const rules::RateWeeks weeks = rules::RateWeeksOn(app.clock.Today());
  // Each item's weekly rate, taken in record order while the order is built.
  std::vector<double> rates;
  // Slot i belongs to record i + 1, and the visit finds it again by RecNo() - 1. That needs
  // exactly one push for each record in record order, since a skipped one would shift every later
  // rate.
  rates.reserve(inv->RecCount());
  auto order = WorkOrder::Build(
      *inv, "CLASS+PROD", [&] { rates.push_back(rules::WeeklySalesRate(*inv, weeks)); },
      ItemFields::Names({Field::kClass, Field::kProd, Field::kSize, Field::kPlu, Field::kBaStock,
                         Field::kOnHand, Field::kOnOrder, Field::kAdjCost}));
  if (!order.ok()) return order.status();
  item.ReadHeldFrom(*order);

  report.Line();
  report.Line("OVERSTOCK REPORT FOR LOCATION " + app.g.XLOC + " ON " + ReportDate(app));
  report.Line("LISTING BY PRODUCT CLASS");
  report.Line(
      "Note: Items with normal on-hand quantities may be listed as overstocked if they have");
  report.Line(
      "      not had sales in the last three weeks or have large amounts of stock on order.");
  report.Line(Rule(kWidth));
  report.Line(
      "CODE       PRODUCT                                 CLASS           BASE    ONORDER    "
      "ONHAND      OVER");
  report.Line(Rule(kWidth));

  ClassCost current;
  double total = 0;
  TILLORA_RETURN_IF_ERROR(order->Each(*inv, [&] {
    if (report.Cancelled()) return false;
    std::string name = item.Text(Field::kClass);
    // The order is by class first, so a new name means the previous class is complete. Its cost
    // must go into the total before current is replaced.
    if (!current.started || name != current.name) {
      ClassEnd(report, current);
      total += current.cost;
      current = {name, true, 0};
    }
    double onhand = item.Num(Field::kOnHand);
    double onorder = item.Num(Field::kOnOrder);
    double bastock = item.Num(Field::kBaStock);
    // With 30 on hand, 10 on order, base stock 20 and a weekly rate of 4, the excess is 30 + 10 -
    // 20 - 8 = 12. At an adjusted cost of 2.50 that adds 30.00 to the class.
    double excess = onhand + onorder - bastock - 2 * rates[inv->RecNo() - 1];
    if (excess > 0) {
      current.cost += excess * item.Num(Field::kAdjCost);
      report.Line(item.Text(Field::kPlu) + " " + item.Text(Field::kProd) + " " +
                  item.Text(Field::kSize) + "   " + name + " " + ui::NumberText(bastock, 6) +
                  "     " + ui::NumberText(onorder, 6) + "    " + ui::NumberText(onhand, 6) +
                  "    " + ui::NumberText(excess, 6));
    }
    return true;
  }));
  // A cancelled run prints no totals, as they would cover only the items reached so far.
  if (report.cancelled()) return inv.Finish(report.Close());
  // No change of class follows the last item, so its class is closed here.
  ClassEnd(report, current);
  total += current.cost;

  report.Line();
  report.Line();
  report.Line();
  report.Line("COST OF OVERSTOCK INVENTORY: " + Money(total));
  return inv.Finish(report.Close());
}

}  // namespace

void OVERSTOCK(shell::App& app) {
  RunReport(app, "OVERSTOCK", [&] { return PrintOverstock(app); });
}

}  // namespace tillora::reports

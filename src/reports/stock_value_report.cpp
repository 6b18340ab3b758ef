/*
 * Prints the stock on hand of each item valued at adjusted cost and at retail price, with totals
 * and, on request, class subtotals. PrintStockValue asks for the order first, then builds a work
 * order whose callback adds up the cost of the whole inventory, and finally prints the items from
 * that order. Each class subtotal shows its share of that cost, so the sum must be complete before
 * the first line is printed.
 */
#include "reports/stock_value_report.h"

#include <string>

#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "shell/app.h"

namespace tillora::reports {
namespace {

constexpr int kWidth = 122;
constexpr char kColumns[] =
    "CODE       PRODUCT                                 CLASS             ONHAND      COST       "
    "TOTAL      PRICE         TOTAL";
// Under the two value columns, which end at columns 96 and 121.
const std::string kDashes = std::string(87, ' ') + "----------               ----------";

// The two values of a subtotal or total line, each in 13 columns so that they
// end under the dashes.
std::string TwoValues(double cost, double retail) {
  // Two widths of 13 with 12 blanks between make 38 characters. Both callers put 84 characters in
  // front (68 + 16 and 76 + 8), so the values end after 97 and 122 characters, as the dashes do. A
  // changed label needs its blanks adjusted.
  return ui::NumberText(cost, 13, 2) + std::string(12, ' ') + ui::NumberText(retail, 13, 2);
}

// `started` is kept apart from the name because a first class with an empty name would otherwise
// look like the one already under way.
struct ClassValue {
  std::string name;
  bool started = false;
  double cost = 0;
  double retail = 0;
};

Status PrintStockValue(shell::App& app) {
  bool by_class = ui::MSG_YN(app.kit, "  Do You Want The Report Listed By Product Class ? ");
  // "No" and Escape both come back as false; only Escaped tells them apart, and Escape prints
  // nothing.
  if (!by_class && Escaped(app)) return Status::OK();
  data::TableScope inv(app.db.Select(kItemArea));
  ui::ReportFrame report(app.kit, app.printer);
  if (!report.Open({.compressed = true})) return Status::OK();
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  ItemFields item(*inv);
  double cost_total = 0;
  auto order = WorkOrder::Build(
      *inv, ListingKey(app, by_class),
      [&] { cost_total += item.Num(Field::kAdjCost) * item.Num(Field::kOnHand); },
      ItemFields::Names({Field::kClass, Field::kPlu, Field::kProd, Field::kSize, Field::kOnHand,
                         Field::kAdjCost, Field::kUnitPrice}));
  if (!order.ok()) return order.status();
  item.ReadHeldFrom(*order);

  report.Line();
  report.Line("INVENTORY AUDIT REPORT FOR LOCATION " + app.g.XLOC + " ON " + ReportDate(app));
  report.Line();
  report.Line(kColumns);
  report.Line(Rule(kWidth));

  ClassValue current;
  double retail_total = 0;
  // Reads `current` by reference, so it has to run before the next class overwrites it.
  auto class_end = [&] {
    report.Line(kDashes);
    report.Line(std::string(68, ' ') +
                "CLASS SUBTOTALS:" + TwoValues(current.cost, current.retail));
    report.Line("PERCENT OF INVENTORY COST: " + Money(Percent(current.cost, cost_total)));
  };
  TILLORA_RETURN_IF_ERROR(order->Each(*inv, [&] {
    // Asked before the item is printed, so a cancelled listing gets no further lines from here.
    if (report.Cancelled()) return false;
    std::string name = item.Text(Field::kClass);
    if (by_class && (!current.started || name != current.name)) {
      // The first class needs no heading of its own, as the column titles are already above it.
      // Later ones first close the class before them and then repeat the titles.
      if (current.started) {
        class_end();
        report.Line();
        report.Line(Rule(kWidth));
        report.Line(kColumns);
        report.Line(Rule(kWidth));
      }
      current = {name, true, 0, 0};
    }
    double onhand = item.Num(Field::kOnHand);
    double adjcost = item.Num(Field::kAdjCost);
    double price = item.Num(Field::kUnitPrice);
    report.Line(item.Text(Field::kPlu) + " " + item.Text(Field::kProd) + " " +
                item.Text(Field::kSize) + "   " + name + "     " + ui::NumberText(onhand, 6) +
                "   " + ui::NumberText(adjcost, 7, 2) + "  " +
                ui::NumberText(onhand * adjcost, 10, 2) + "    " + ui::NumberText(price, 7, 2) +
                "    " + ui::NumberText(onhand * price, 10, 2));
    // An item with 12 on hand, a cost of 2.50 and a price of 4.00 adds 30.00 here and 48.00 to the
    // retail sums. Without classes these sums still grow, but are not printed.
    current.cost += onhand * adjcost;
    current.retail += onhand * price;
    retail_total += onhand * price;
    return true;
  }));
  // The totals are left out after a cancel: `retail_total` then covers only the items printed,
  // while `cost_total` covers them all.
  if (report.cancelled()) return inv.Finish(report.Close());
  if (by_class && current.started) class_end();

  report.Line(kDashes);
  report.Line(std::string(76, ' ') + "TOTALS: " + TwoValues(cost_total, retail_total));
  for (int i = 0; i < 4; ++i) report.Line();
  return inv.Finish(report.Close());
}

}  // namespace

void AUDIT(shell::App& app) {
  RunReport(app, "AUDIT", [&] { return PrintStockValue(app); });
}

}  // namespace tillora::reports

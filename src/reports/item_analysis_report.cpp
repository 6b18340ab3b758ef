/*
 * Prints margin, turnover and the shares of sales and of inventory cost for each item, by falling
 * sales or by class. Build's callback sums the gross sales and the stock's cost first, as the
 * shares are measured against these totals. Analyse then derives the figures of one item and
 * ItemLine lays them out, while PrintAnalysis keeps the class sums in ClassFigures and prints them
 * when the class changes.
 */
#include "reports/item_analysis_report.h"

#include <string>

#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "rules/quotient.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/text.h"

namespace tillora::reports {
namespace {

using rules::Quotient;

constexpr int kWidth = 130;
// Printed behind a first part given by `column_block`, so its leading blanks do not start at the
// left edge.
constexpr char kFigureHeadings[] =
    "                              RETAIL     GROSS              AVG PT   UNIT     COST OF   "
    "STOCK    % OF     % OF";
constexpr char kColumns[] =
    "CODE       ITEM                                   PRICE      SALES     MARGIN   MARGIN   "
    "SALES    ONHAND    T/O      SALES    INV ";

// The figures of one item.
struct Analysis {
  double value = 0;     // V: cost of the stock on hand
  double turnover = 0;  // T
  double sales = 0;     // S: percent of all sales
  double stock = 0;     // I: percent of the inventory's cost
  double margin = 0;    // M: per unit sold
  double rate = 0;      // R: average margin rate, a fraction
};

// Example: 10 on hand at cost 6, 20 sold for 200 in all. The value is 60, the turnover 20 * 6 / 60
// = 2, the margin per unit (200 - 120) / 20 = 4 and the rate (10 - 6) / 10 = 0.4. With total sales
// of 1000 the item's share is 20 percent.
Analysis Analyse(const ItemFields& item, double sales_total, double inventory_total) {
  double onhand = item.Num(Field::kOnHand);
  double adjcost = item.Num(Field::kAdjCost);
  double sold = item.Num(Field::kYtdTotal);
  double gross = item.Num(Field::kYtdGross);
  double price = item.Num(Field::kUnitPrice);
  Analysis a;
  a.value = onhand * adjcost;
  // The cost stands above and below the line, so this comes to units sold per unit on hand. Stock
  // without a positive value gives 0 instead of a division by zero.
  a.turnover = a.value > 0 ? sold * adjcost / a.value : 0;
  a.sales = sales_total > 0 ? gross / sales_total * 100 : 0;
  a.stock = inventory_total > 0 ? a.value / inventory_total * 100 : 0;
  a.margin = Quotient(gross - sold * adjcost, sold);
  // With units sold, the rate rests on the average price they brought; without any, on the unit
  // price now set, such as (12 - 6) / 12 for a price of 12 and a cost of 6.
  if (sold > 0) {
    double average = gross / sold;
    a.rate = average > 0 ? (average - adjcost) / average : 0;
  } else {
    a.rate = adjcost > 0 ? Quotient(price - adjcost, price) : 0;
  }
  return a;
}

// Only the code, name and size are put in capitals. The widths and gaps belong to the headings in
// kColumns and must be changed with them.
std::string ItemLine(const ItemFields& item, const Analysis& a) {
  return shell::Upper(item.Text(Field::kPlu) + " " + item.Text(Field::kProd) + " " +
                      item.Text(Field::kSize) + " ") +
         ui::NumberText(item.Num(Field::kUnitPrice), 7, 2) + "  " +
         ui::NumberText(item.Num(Field::kYtdGross), 10, 2) + "  " + ui::NumberText(a.margin, 7, 2) +
         "    " + ui::NumberText(a.rate, 5, 2) + " " +
         ui::NumberText(item.Num(Field::kYtdTotal), 7) + " " + ui::NumberText(a.value, 10, 2) +
         "   " + ui::NumberText(a.turnover, 5, 1) + "    " + ui::NumberText(a.sales, 5, 1) + "   " +
         ui::NumberText(a.stock, 5, 1);
}

// `stock` adds up percentages Analyse has already worked out, so it is printed as it stands,
// whereas `gross` is an amount and is turned into a percentage at the end of the class.
struct ClassFigures {
  std::string name;
  bool started = false;
  int items = 0;
  double gross = 0;
  double stock = 0;  // the sum of its items' shares of the inventory's cost
};

Status PrintAnalysis(shell::App& app) {
  if (!ui::PrinterReady(app.kit, app.printer)) return Status::OK();
  if (!ui::CompressedPrintReminder(app.kit, app.printer)) return Status::OK();
  // Escape counts as Class.
  bool by_sales =
      ui::MSG_YN(app.kit, "  List By Sales Or By Product Class ?", " Sales ", " Class ");
  data::TableScope inv(app.db.Select(kItemArea));
  ui::ReportFrame report(app.kit, app.printer);
  // PrinterReady has already been asked above, so Open does not check again.
  if (!report.Open({.check_printer = false})) return Status::OK();
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  ItemFields item(*inv);
  // Both totals are complete once Build returns; Analyse needs them from the first item on.
  double sales_total = 0;
  double inventory_total = 0;
  // By sales, equal figures stay in table order.
  auto order = WorkOrder::Build(
      *inv, by_sales ? "DESCEND(YTDGROSS)" : "CLASS+PROD",
      [&] {
        sales_total += item.Num(Field::kYtdGross);
        inventory_total += item.Num(Field::kOnHand) * item.Num(Field::kAdjCost);
      },
      ItemFields::Names({Field::kClass, Field::kPlu, Field::kProd, Field::kSize, Field::kOnHand,
                         Field::kAdjCost, Field::kUnitPrice, Field::kYtdTotal, Field::kYtdGross}));
  if (!order.ok()) return order.status();
  item.ReadHeldFrom(*order);

  std::string date = ReportDate(app);
  report.Line(by_sales ? "ITEM ANALYSIS BY SALES (YTD) FOR LOCATION " + app.g.XLOC + " ON " + date
                       : "ITEM ANALYSIS BY PRODUCT CLASS (YTD) FOR LOCATION " + app.g.XLOC +
                             " TO " + date);
  auto column_block = [&](const std::string& first_heading) {
    report.Line();
    report.Line(Rule(kWidth));
    report.Line(first_heading + kFigureHeadings);
    report.Line(kColumns);
    report.Line(Rule(kWidth));
  };
  ClassFigures current;
  // Reads `current` by reference, so it must be called before the next class replaces the figures.
  auto class_end = [&] {
    report.Line();
    report.Line("> PRODUCTS IN CLASS " + ui::ALLTRIM(current.name) + ": " + Count(current.items));
    report.Line("> YEAR-TO-DATE GROSS........: " + Money(current.gross));
    report.Line("> PERCENT OF TOTAL SALES....: " + Money(Percent(current.gross, sales_total)));
    report.Line("> PERCENT OF TOTAL INVENTORY: " + Money(current.stock));
    report.Line();
  };
  // By sales one heading block serves the whole list, with 20 spaces where the class name would
  // stand.
  if (by_sales) column_block(std::string(20, ' '));

  double printed_value = 0;
  TILLORA_RETURN_IF_ERROR(order->Each(*inv, [&] {
    if (report.Cancelled()) return false;
    std::string name = item.Text(Field::kClass);
    // By sales the classes come mixed, so no breaks are made; the sums in `current` still run but
    // are not printed.
    if (!by_sales && (!current.started || name != current.name)) {
      if (current.started) class_end();
      current = {name, true, 0, 0, 0};
      column_block("CLASS: " + name);
    }
    Analysis a = Analyse(item, sales_total, inventory_total);
    report.Line(ItemLine(item, a));
    printed_value += a.value;
    ++current.items;
    current.gross += item.Num(Field::kYtdGross);
    current.stock += a.stock;
    return true;
  }));
  // After a cancel `printed_value` and the open class are incomplete, so no totals are printed.
  if (report.cancelled()) return inv.Finish(report.Close());
  // The last class has no successor to close it; `started` stays false when there were no items.
  if (!by_sales && current.started) class_end();

  report.Line();
  report.Line(Rule(kWidth));
  report.Line("YEAR-TO-DATE GROSS SALES : " + Money(sales_total));
  report.Line("COST OF ONHAND INVENTORY : " + Money(printed_value));
  return inv.Finish(report.Close());
}

}  // namespace

void ANALYSIS(shell::App& app) {
  RunReport(app, "ANALYSIS", [&] { return PrintAnalysis(app); });
}

}  // namespace tillora::reports

/*
 * Prints each inventory item's sales for the year, month by month beside last year's, grouped by
 * class. PrintSales works in two steps: building the work order adds up the year's gross, then the
 * order hands over the items class by class for printing. The total has to come first, because
 * item lines and class summaries both show shares of it. A class is summed while its items print,
 * and summarised when the next class begins or the list ends.
 */
#include "reports/sales_report.h"

#include <string>
#include <vector>

#include "data/layouts.h"
#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "screen/print_number.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/text.h"

namespace tillora::reports {
namespace {

constexpr int kWidth = 106;
constexpr char kMonths[] =
    "              JAN     FEB     MAR     APR     MAY     JUN     JUL     AUG     SEP     OCT"
    "     NOV     DEC";

// "THIS YEAR  " and the like, then twelve months of figures 6 wide, two
// blanks apart.
template <typename Month>
std::string MonthLine(std::string_view label, Month month) {
  // Twelve figures of 6 and eleven gaps of 2 take 94 characters, so the 96 reserved beyond the
  // label are enough. After a label of 11 the January figure ends at character 17, right under JAN
  // in kMonths; a label of another length would shift the whole row.
  std::string line(label);
  line.reserve(label.size() + 12 * 8);
  for (int m = 1; m <= 12; ++m) {
    if (m > 1) line += "  ";
    ui::AppendNumber(line, month(m), 6);
  }
  return line;
}

void PrintItem(ui::ReportFrame& report, const ItemFields& item, double sales_total) {
  std::string size = item.Text(Field::kSize);
  std::string line = shell::Upper(item.Text(Field::kProd));
  if (!ui::ALLTRIM(size).empty()) line += " " + size;
  line += "    ";
  line += shell::Upper(item.Text(Field::kPlu));
  line += "    ON HAND: ";
  line += Count(item.Num(Field::kOnHand));
  report.Line(line);
  double gross = item.Num(Field::kYtdGross);
  // When nothing was sold at all, the share is printed as 0 instead of being worked out from a
  // zero total.
  report.Line(
      "TOTAL SALES: " + Count(item.Num(Field::kYtdTotal)) + "    GROSS: " + Money(gross) +
      "    PERCENT OF ALL SALES : " + Money(sales_total > 0 ? Percent(gross, sales_total) : 0));
  report.Line(kMonths);
  report.Line(MonthLine("THIS YEAR  ", [&](int m) { return item.Act(m); }));
  report.Line(MonthLine("LAST YEAR  ", [&](int m) { return item.Lst(m); }));
  report.Line(Rule(kWidth));
}

// What PrintItem and the class lines read.
std::vector<std::string> PrintedFields() {
  // PrintSales reads the items from the work order, so a field newly printed there or in PrintItem
  // has to be added to this list as well.
  std::vector<std::string> fields =
      ItemFields::Names({Field::kClass, Field::kProd, Field::kSize, Field::kPlu, Field::kOnHand,
                         Field::kYtdTotal, Field::kYtdGross});
  for (int m = 1; m <= 12; ++m) {
    fields.push_back(data::InvMonthField(m));
    fields.push_back(data::InvLastYearField(m));
  }
  return fields;
}

// An `items` of 0 also means that no class has begun yet, so PrintSales tests it before it
// compares names.
struct ClassTotal {
  std::string name;
  int items = 0;
  double gross = 0;
};

void PrintClassHeading(ui::ReportFrame& report, const std::string& name) {
  report.Line();
  report.Line(Rule(kWidth));
  report.Line("CLASS: " + name);
  report.Line(Rule(kWidth));
  report.Line();
}

void PrintClassSummary(ui::ReportFrame& report, const ClassTotal& c, double sales_total) {
  report.Line("*** CLASS " + ui::ALLTRIM(c.name) + " HAS " + Count(c.items) +
              " ITEMS THAT GROSSED " + Money(c.gross));
  report.Line("*** PERCENT OF TOTAL SALES IS " + Money(Percent(c.gross, sales_total)));
  report.Line();
}

// `final_report` changes nothing but the title line; the figures are the same either way.
Status PrintSales(shell::App& app, bool final_report) {
  data::TableScope inv(app.db.Select(kItemArea));
  ui::ReportFrame report(app.kit, app.printer);
  if (!report.Open({.compressed = true})) return Status::OK();
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  ItemFields item(*inv);
  double sales_total = 0;
  auto order = WorkOrder::Build(
      *inv, "CLASS+PROD", [&] { sales_total += item.Num(Field::kYtdGross); }, PrintedFields());
  if (!order.ok()) return order.status();
  item.ReadHeldFrom(*order);

  std::string date = ReportDate(app);
  report.Line();
  report.Line(final_report
                  ? "YEAR END SALES REPORT FOR LOCATION " + app.g.XLOC + " ON " + date
                  : "YEAR-TO-DATE SALES REPORT FOR LOCATION " + app.g.XLOC + " TO " + date);
  report.Line("LISTING BY PRODUCT CLASS");
  report.Line();

  ClassTotal current;
  TILLORA_RETURN_IF_ERROR(order->Each(*inv, [&] {
    std::string name = item.Text(Field::kClass);
    // This relies on CLASS leading the sort key, so that a class's items come together. For
    // classes A, A, B the first item prints heading A, the second nothing, and the third the
    // summary of A with 2 items, then heading B. The summary must be printed before `current` is
    // replaced.
    if (current.items == 0 || name != current.name) {
      if (current.items > 0) PrintClassSummary(report, current, sales_total);
      current = {name, 0, 0};
      PrintClassHeading(report, name);
    }
    PrintItem(report, item, sales_total);
    ++current.items;
    current.gross += item.Num(Field::kYtdGross);
    return !report.Cancelled();
  }));
  // A cancelled listing ends here, without a summary of the half-printed class and without the
  // totals.
  if (report.cancelled()) return inv.Finish(report.Close());
  // No further item follows the last class to set off its summary; an empty table has none to
  // print.
  if (current.items > 0) PrintClassSummary(report, current, sales_total);

  report.Line();
  report.Line(Rule(kWidth));
  report.Line("ITEMS IN STOCK: " + Count(inv->RecCount()));
  report.Line("TOTAL GROSS SALES BASED ON AVAILABLE INFORMATION: " + Money(sales_total));
  return inv.Finish(report.Close());
}

}  // namespace

void SALES(shell::App& app, bool final_report) {
  RunReport(app, "SALES", [&] { return PrintSales(app, final_report); });
}

}  // namespace tillora::reports

/*
 * Prints the marked items of the current location as catalogue entries, under class headings if
 * wanted. The questions come first; then the item table is opened, a work order is built from it,
 * and the order's Each walks the items. ItemFields starts out bound to the table and is switched
 * to the order by ReadHeldFrom, so that call has to stand between Build and Each.
 */
#include "reports/catalogue.h"

#include <string>

#include "data/table_scope.h"
#include "reports/item_fields.h"
#include "reports/item_notes.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "screen/message.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "shell/app.h"
#include "shell/sort_order.h"
#include "shell/text.h"

namespace tillora::reports {
namespace {

constexpr int kWidth = 119;

// Without a code the last text line holds the price alone. The three blank lines part the entry
// from the next one.
void PrintEntry(ui::ReportFrame& report, const ItemFields& item) {
  report.Line(shell::Upper(ui::ALLTRIM(item.Text(Field::kProd))) + "  " +
              shell::Upper(ui::ALLTRIM(item.Text(Field::kSize))));
  for (const std::string& line : NoteLines(item.Text(Field::kNotes))) report.Line(line);
  std::string code = shell::Upper(ui::ALLTRIM(item.Text(Field::kPlu)));
  std::string price = "Price " + Money(item.Num(Field::kUnitPrice));
  report.Line(code.empty() ? price : "Item No. " + code + "    " + price);
  for (int i = 0; i < 3; ++i) report.Line();
}

Status PrintCatalogue(shell::App& app) {
  ui::MSG(app.kit, {"              REMINDER", " ", "Only Items Which Have Been Marked",
                    "Will Be Included In The Catalogue", "Output. Press ESCAPE If You Want To",
                    "Return To The Main Menu."});
  if (Escaped(app)) return Status::OK();
  if (!ui::PrinterReady(app.kit, app.printer)) return Status::OK();
  bool by_class = ui::MSG_YN(app.kit, "  Do You Want The Items Sorted By Class ?");
  // The question gives false for No and for Escape alike; the last key tells them apart, and No
  // goes on without classes.
  if (!by_class && Escaped(app)) return Status::OK();
  data::TableScope inv(app.db.Select(kItemArea));
  ui::ReportFrame report(app.kit, app.printer);
  // The printer was checked above, before the sort question, so Open is told not to check it
  // again.
  if (!report.Open(
          {.check_printer = false, .wait_message = " Creating Catalogue - ESCAPE To Cancel "})) {
    return Status::OK();
  }
  bool by_name = shell::CurrentSortOrder(app) == shell::SortOrder::kName;
  TILLORA_RETURN_IF_ERROR(inv->Use(app.g.LISTFL));
  ItemFields item(*inv);
  // Class has to lead the key, because a heading is printed wherever the class changes. Inside a
  // class the user's current sort order decides between name and code.
  auto order = WorkOrder::Build(
      *inv, by_class ? (by_name ? "CLASS+PROD" : "CLASS+PLU") : SortOrderKey(app), nullptr,
      ItemFields::Names({Field::kClass, Field::kPlu, Field::kProd, Field::kSize, Field::kUnitPrice,
                         Field::kPrtFlag}));
  if (!order.ok()) return order.status();
  item.ReadHeldFrom(*order);

  report.Line();
  report.Line("CATALOGUE LISTING FOR LOCATION " + app.g.XLOC + " ON " + ReportDate(app));
  report.Line(Rule(kWidth));
  report.Line();
  // Every class gets its heading, whether or not it has marked items.
  bool first = true;
  std::string last_class;
  TILLORA_RETURN_IF_ERROR(order->Each(*inv, [&] {
    std::string name = item.Text(Field::kClass);
    // `first` is needed for an empty class name, which would equal the initial `last_class` and
    // lose its heading.
    if (by_class && (first || name != last_class)) {
      report.Line("Product Class: " + name);
      report.Line();
      last_class = name;
    }
    first = false;
    // Returning false stops the walk.
    if (report.Cancelled()) return false;
    if (item.Flag(Field::kPrtFlag)) PrintEntry(report, item);
    return true;
  }));
  return inv.Finish(report.Close());
}

}  // namespace

void CATALOG(shell::App& app) {
  RunReport(app, "CATALOG", [&] { return PrintCatalogue(app); });
}

}  // namespace tillora::reports

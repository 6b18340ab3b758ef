/*
 * Adds up an order's cost by product class and shows the result on the screen, with a printed copy
 * on request. ORSTATS settles the questions first, then PackAndSummarise opens and compacts the
 * file and SummariseOrder collects the figures. The summary holds no reference to the table, so
 * the table is finished before SummaryLines turns the figures into text and ShowLines sends them
 * out through the printer object.
 */
#include "orders/order_summary.h"

#include "data/table_scope.h"
#include "orders/work_areas.h"
#include "reports/report_common.h"
#include "reports/work_order.h"
#include "screen/console/key.h"
#include "screen/kit.h"
#include "screen/print_number.h"
#include "screen/question.h"
#include "screen/report_frame.h"
#include "screen/text_utils.h"
#include "screen/wait_box.h"
#include "shell/app.h"
#include "shell/failure_box.h"

namespace tillora::orders {
namespace {

using shell::App;
namespace keys = con::keys;

constexpr char kIndent[] = "         ";

// Use must come first, as Pack and the summary work on the file open in the area. A failure in
// either step ends it before anything is counted.
Result<OrderSummary> PackAndSummarise(db::WorkArea& order, const std::string& file) {
  TILLORA_RETURN_IF_ERROR(order.Use(file));
  TILLORA_RETURN_IF_ERROR(order.Pack());
  return SummariseOrder(order);
}

// The lines to the screen and, for a copy, to the printer: the page is
// ejected after them. The print job's failure.
Status ShowLines(App& app, const std::vector<std::string>& lines, bool copy) {
  con::Printer& printer = app.printer;
  const bool printer_on = printer.printer_on();
  const bool echo = printer.screen_echo();
  // The lines reach the screen through the printer's echo, with or without a copy. Both switches
  // are put back at the end.
  printer.set_screen_echo(true);
  printer.set_printer_on(copy);
  Status s;
  for (const std::string& line : lines) {
    // A failed line does not stop the loop, so the screen still gets the rest; the first failure
    // is the one returned.
    Status printed = printer.Line(line);
    if (s.ok()) s = printed;
  }
  if (copy) {
    Status ejected = printer.Eject();
    if (s.ok()) s = ejected;
    printer.set_printer_on(false);
    // The job is ended even after a failed line or eject, so that it is not left open.
    Status ended = printer.EndJob();
    if (s.ok()) s = ended;
  }
  printer.set_printer_on(printer_on);
  printer.set_screen_echo(echo);
  return s;
}

}  // namespace

Result<OrderSummary> SummariseOrder(db::WorkArea& order) {
  OrderSummary summary;
  // Sorting by class makes the lines of a class neighbours, so comparing with the last entry is
  // enough. Classes A, A, B with costs 10, 5 and 20 give A 2 lines and 15, B 1 line and 20, total
  // 35.
  auto sorted = reports::WorkOrder::Build(order, "CLASS+PROD");
  if (!sorted.ok()) return sorted.status();
  TILLORA_RETURN_IF_ERROR(sorted->Each(order, [&] {
    if (order.Deleted() || order.Get("ORDQTY").number() <= 0) return true;
    const std::string cls = order.Get("CLASS").text();
    if (summary.classes.empty() || summary.classes.back().cls != cls) {
      summary.classes.push_back({cls, 0, 0});
    }
    const double cost = order.Get("ORDERCOST").number();
    ++summary.classes.back().lines;
    summary.classes.back().cost += cost;
    summary.total += cost;
    return true;
  }));
  return summary;
}

std::vector<std::string> SummaryLines(const OrderSummary& summary, const std::string& location,
                                      const std::string& file) {
  std::vector<std::string> lines = {
      std::string(kIndent) + "Order Summary For Location " + location + " / Order File " + file,
      std::string(kIndent) + "Total Order Cost - " + reports::Money(summary.total), "",
      std::string(kIndent) + "Class        Products    Order Cost      Percent Of Total",
      std::string(kIndent) + "---------------------------------------------------------"};
  for (const ClassCost& c : summary.classes) {
    // A class of blanks only is still an entry of its own; just its label is replaced, at the same
    // 13-character width.
    const bool blank = ui::ALLTRIM(c.cls).empty();
    lines.push_back(std::string(kIndent) + ui::ADDSPACE(blank ? "UNCLASSIFIED " : c.cls, 13) + " " +
                    ui::NumberText(c.lines, 6) + "     " + ui::NumberText(c.cost, 10, 2) +
                    "         " + ui::NumberText(reports::Percent(c.cost, summary.total), 6, 2));
  }
  return lines;
}

void ORSTATS(App& app, const std::string& file) {
  con::Console::RoutineScope scope(app.con, "ORSTATS");
  const bool copy = ui::MSG_YN(app.kit, "  Do You Want To Print A Hard Copy ? ");
  // A No and an Escape can only be told apart by the last key. Leaving here, or on the printer
  // check below, happens before the file is opened and compacted.
  if (app.con.LastKey() == keys::kEscape) return;
  if (copy && !ui::PrinterReady(app.kit, app.printer)) return;

  const con::ScreenBuffer screen = app.con.screen();
  const con::CursorState cursor = app.con.cursor();
  data::TableScope order(app.db.Select(kOrderArea));
  ui::PLSWAIT(app.kit, true, " Getting Data");
  Result<OrderSummary> summary = PackAndSummarise(*order, file);
  ui::PLSWAIT(app.kit, false);
  // Takes in the summary's own status, so `*summary` below is reached only when there is one.
  Status s = order.Finish(summary.status());
  if (!s.ok()) return shell::ShowFailure(app, s);

  app.con.ClearScreen();
  app.con.MoveCursor(0, 0);
  s = ShowLines(app, SummaryLines(*summary, app.g.XLOC, file), copy);
  // A print failure is reported, but the key wait and the return of the old screen still follow.
  if (!s.ok()) shell::ShowFailure(app, s, "The Summary Was Not Printed");
  (void)ShowLines(app, {"", std::string(kIndent) + "Press Any Key To Continue..."}, false);
  app.con.WaitKey();
  app.con.screen() = screen;
  app.con.SetCursorVisible(cursor.visible);
}

}  // namespace tillora::orders
